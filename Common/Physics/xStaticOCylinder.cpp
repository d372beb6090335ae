// The static oriented cylinder: stored form, nearest point, bounds and drawing.
#include "Common/Physics/xStaticOCylinder.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xPartitioning.h"
#include "Common/Physics/xPhysicEngine.h"

// Describes a static cylinder by a matrix, a radius and two heights along the matrix's up row, and
// answers nearest-point and bounds queries from them. These fields are public, and a change to
// them reaches the partitioning agent only when UpdatePartitioningAgent runs. That method
// recomputes the aligned box through ComputeAABBox each time.
xREGISTER_CLASS(xCStaticOCylinder);

void xCStaticOCylinder::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }

xCStaticOCylinder::~xCStaticOCylinder()
{
    if (m_pEngine)
        m_pEngine->UnregisterObject(*this);
}

bool xCStaticOCylinder::Serialize(xISerializer& serializer)
{
    return xIPhysicalObject::Serialize(serializer) && m_m4Matrix.Serialize(serializer, "") &&
           serializer.Serialize(m_fRadius, "") && serializer.Serialize(m_fTop, "") &&
           serializer.Serialize(m_fBottom, "");
}

void xCStaticOCylinder::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const&) const
{
    if (m_bEnabled)
        renderer.DrawCylinder(m_fRadius, m_fTop, m_fBottom, m_m4Matrix, xCImDrawOpt(m_cDebugColor));
}

void xCStaticOCylinder::UpdatePartitioningAgent()
{
    if (!m_pAgent)
        return;
    xCBox3 oBox;
    ComputeAABBox(oBox);
    m_pAgent->UpdateBoundingAlignedBox(oBox);
}

void xCStaticOCylinder::ComputeNearestPoint(xCVec3 const& point, xCVec3& nearest) const
{
    // Splits the point into a height along the axis and a radial rest. The height is a true
    // distance only while the up row has unit length.
    xCVec3 const v3Origin = m_m4Matrix.GetTranslation();
    xCVec3 const v3Axis = m_m4Matrix.GetUp();
    xCVec3 const v3Local = point - v3Origin;
    float const fHeight = v3Local.Dot(v3Axis);
    xCVec3 const v3Radial = v3Local - v3Axis * fHeight;
    float const fRadial = v3Radial.GetNorm();
    if (fHeight <= m_fBottom || fHeight >= m_fTop)
    {
        // Beyond an end, or level with it. With the default sizes and an identity matrix, (0.2, 3,
        // 0) drops by 2.5 to (0.2, 0.5, 0) on the top cap, while (2, 3, 0) lies outside the radius
        // and goes to the rim at (0.5, 0.5, 0).
        float const fCap = fHeight <= m_fBottom ? m_fBottom : m_fTop;
        if (fRadial <= m_fRadius)
            nearest = point - v3Axis * (fHeight - fCap);
        else
            nearest = v3Origin + v3Axis * fCap + v3Radial * (m_fRadius / fRadial);
        return;
    }
    // The division below runs only when fRadial exceeds the radius, so with a radius of 0 or more
    // it never divides by zero.
    if (fRadial <= m_fRadius)
        nearest = point;
    else
        nearest = v3Origin + v3Axis * fHeight + v3Radial * (m_fRadius / fRadial);
}

void xCStaticOCylinder::ComputeAABBox(xCBox3& box) const
{
    // Bounds the box around the cylinder, not the round side itself, so a tilted cylinder may get
    // more room than it fills.
    box.Transform(m_m4Matrix, xCVec3(-m_fRadius, m_fBottom, -m_fRadius), xCVec3(m_fRadius, m_fTop, m_fRadius));
}
