// The extent object: its stored form, drawing and point queries in its frame.
#include "Common/Game/Objects/xExtentGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xOBox3.h"

// Answers point, clamping and random-point queries for a shape kept in the object's own frame.
// World points are brought into that frame by _ToLocal, the extent does the geometry there, and
// resulting points return through the initial matrix. Drawing and the bounding box use the same
// matrix, so they agree with the queries.
xREGISTER_CLASS(xCExtentGo);

void xCExtentGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Extent"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x0053C012, m_oExtent).SetUnit(xCUnit::M);
}

bool xCExtentGo::Serialize(xISerializer& serializer)
{
    return xCMatrixGo::Serialize(serializer) && m_oExtent.Serialize(serializer, nullptr);
}

void xCExtentGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    DrawExtent(renderer, info.m_oColor, info.m_bHighlighted || info.m_bSelected || info.m_bRunTimeState);
}

void xCExtentGo::DrawExtent(xCImRenderer const& renderer, xCColor const& color, bool highlighted) const
{
    m_oExtent.DebugDraw(renderer, m_m4Initial, xCImDrawOpt(color), highlighted);
}

void xCExtentGo::GetWorldOBox(xCOBox3& box) const
{
    // The bounds stay in the local frame and the matrix is handed over beside them, so the box
    // turns with the object.
    m_oExtent.ComputeBounding(box.m_b3Box);
    box.m_m4Transform = m_m4Initial;
}

// Changes the shape and leaves the matrix alone. _ToLocal inverts the matrix as an orthonormal
// one, which is correct only while it holds no scale.
void xCExtentGo::Scale(xCVec3 const& scale) { m_oExtent.Scale(scale); }

bool xCExtentGo::ContainsPoint(xCVec3 const& point) const { return m_oExtent.ContainsPoint(_ToLocal(point)); }

bool xCExtentGo::ContainsPoint(xCVec3 const& point, float margin) const
{
    return m_oExtent.ContainsPoint(_ToLocal(point), margin);
}

void xCExtentGo::ClampPoint(xCVec3& out, xCVec3 const& point, float margin) const
{
    xCVec3 v3Local;
    // The margin is applied in the local frame; out is written only at the end, after the point
    // has been read.
    m_oExtent.ClampPoint(v3Local, _ToLocal(point), margin);
    out = m_m4Initial.TransformPoint(v3Local);
}

void xCExtentGo::ComputeRandomPoint(xCVec3& out, xCRandom& random) const
{
    xCVec3 v3Local;
    m_oExtent.ComputeRandomPoint(v3Local, random);
    out = m_m4Initial.TransformPoint(v3Local);
}

void xCExtentGo::ComputeRandomPoint(xCVec3& out, xCRandom& random, float margin) const
{
    xCVec3 v3Local;
    m_oExtent.ComputeRandomPoint(v3Local, random, margin);
    out = m_m4Initial.TransformPoint(v3Local);
}

// A yes-or-no answer as a number, not a depth: a point just inside and one at the centre both give
// 1.
float xCExtentGo::ComputePenetration(xCVec3 const& point) const { return ContainsPoint(point) ? 1.0f : 0.0f; }
