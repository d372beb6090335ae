// The thick poly-line: one width per point, kept in step with the points.
#include "Common/Math/PolyLines/xThickLine3d.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <algorithm>

// Keeps a list of widths parallel to the base class's points: an override that adds, inserts,
// removes or clears points makes the matching edit to the widths, so width i belongs to point i.
// Loading insists on equal counts, while the bounds and the edits by index accept a shorter width
// list. ComputeWidth needs a width at both ends of the segment.
xREGISTER_CLASS(xCThickLine3d);

void xCThickLine3d::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Soldiers path"_xs);
}

bool xCThickLine3d::Serialize(xISerializer& serializer)
{
    // The base part goes first, so on loading the points are already there when the widths are
    // counted against them.
    if (!xCLine3d::Serialize(serializer) ||
        !xSTSerialize<xCTVector<xFloat>>::Serialize(serializer, m_vfWidths, nullptr))
        return false;
    if (!serializer.IsSaving() && m_vfWidths.GetCount() != m_vv3Points.GetCount())
    {
        xLogText(xSLogLevel::Error, "xThickLine3d",
                 "xCThickLine3d: stored widths count does not match the points count");
        return false;
    }
    return true;
}

void xCThickLine3d::CopyFrom(xCLine3d const& other)
{
    xCLine3d::CopyFrom(other);
    if (xCThickLine3d const* pThick = dynamic_cast<xCThickLine3d const*>(&other))
        m_vfWidths = pThick->m_vfWidths;
    else
    {
        m_vfWidths.SetLength(m_vv3Points.GetCount(), true);
        for (xFloat& f : m_vfWidths)
            f = 1.0f;
    }
}

void xCThickLine3d::Clear()
{
    xCLine3d::Clear();
    m_vfWidths.Clear();
}

void xCThickLine3d::AddPoint(xCVec3 const& point)
{
    m_vfWidths.AddCopy(1.0f);
    xCLine3d::AddPoint(point);
}

// The widths can be fewer than the points (the straight-line builder leaves
// them): only a width that exists at the index moves.
void xCThickLine3d::InsertPoint(xUInt index, xCVec3 const& point)
{
    if (index <= m_vfWidths.GetCount())
        m_vfWidths.InsertCopy(index, 1.0f);
    xCLine3d::InsertPoint(index, point);
}

void xCThickLine3d::RemovePoint(xUInt index)
{
    if (index < m_vfWidths.GetCount())
        m_vfWidths.Remove(index);
    xCLine3d::RemovePoint(index);
}

void xCThickLine3d::ComputeBoundingBox(xCBox3& box) const
{
    // Points without a width do not count: with 5 points and 3 widths the last two leave the box
    // unchanged.
    xUInt const uCount = std::min(m_vv3Points.GetCount(), m_vfWidths.GetCount());
    if (uCount == 0)
    {
        box = xCBox3(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 0.0f));
        return;
    }
    for (xUInt i = 0; i < uCount; ++i)
    {
        // The width is used as a half extent: width 2 at x = 10 spans 8 to 12.
        xCVec3 const v3Half(m_vfWidths[i], m_vfWidths[i], m_vfWidths[i]);
        xCVec3 const v3Min = m_vv3Points[i] - v3Half;
        xCVec3 const v3Max = m_vv3Points[i] + v3Half;
        // The first cube replaces whatever the caller's box held; later ones only enlarge it.
        if (i == 0)
        {
            box = xCBox3(v3Min, v3Max);
            continue;
        }
        for (xUInt a = 0; a < 3; ++a)
        {
            box.m_v3Min[a] = std::min(box.m_v3Min[a], v3Min[a]);
            box.m_v3Max[a] = std::max(box.m_v3Max[a], v3Max[a]);
        }
    }
}

xFloat xCThickLine3d::ComputeWidth(xCLine3dPosition const& position) const
{
    xUInt const i = position.m_u32Segment;
    xFloat const t = position.m_fFraction;
    // Linear blend: widths 1 and 3 at fraction 0.25 give 0.75 + 0.75 = 1.5.
    return m_vfWidths[i] * (1.0f - t) + m_vfWidths[i + 1] * t;
}
