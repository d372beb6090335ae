// The plane-set test object.
#include "Common/Samples/xFrustumTestGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xPlaneSet.h"
#include "Common/Samples/xSamples.h"

namespace
{
// The set hidden behind the quad, false when it cannot be built.
bool BuildPlaneSet(xCFrustumTestGo const& test, xCMatrix4& m, xCPlaneSet& set)
{
    // The matrix goes back to the caller as well, because FillLine reads the quad's right and up
    // axes from it.
    m = xCMatrix4::Identity;
    m.SetOrientation(test.m_qQuadRot);
    m.SetTranslation(test.m_v3QuadPos);
    // Each slot gets a zero plane before the count is raised to the maximum, so no plane within
    // the count is left unset if the computation below gives up.
    for (xUInt i = 0; i < xCPlaneSet::c_uMaxPlanes; ++i)
        set.SetPlane(i, xCPlane(xCVec3::Null, 0.0f));
    set.SetCount(xCPlaneSet::c_uMaxPlanes);
    return set.ComputeFromXYQuad(test.m_v3EyePos, m, test.m_v2QuadSize);
}

// Drops x onto plane k by removing its signed distance along the normal, which must be of unit
// length. With normal (0, 1, 0) and distance 2, the point (3, 5, 1) is 3 above the plane and lands
// on (3, 2, 1).
xCVec3 Project(xCPlaneSet const& set, xUInt k, xCVec3 const& x)
{
    xCPlane const& p = set.GetPlane(k);
    return x - p.m_v3Normal * (p.m_v3Normal.Dot(x) - p.m_fDistance);
}

// The quad's outline, then a cross-bar on each side plane through the
// projection of the quad's centre mirrored away from the eye.
void FillLine(xCFrustumTestGo const& test, xCMatrix4 const& m, xCPlaneSet const& set,
              xCVec3 (&points)[xCFrustumTestGo::c_uLinePointCount])
{
    // The corners lie at Q plus or minus R and U, so m_v2QuadSize holds half extents: a size of 1
    // by 1 spans 2 by 2.
    xCVec3 const R = m.GetRight() * test.m_v2QuadSize.m_fX, U = m.GetUp() * test.m_v2QuadSize.m_fY;
    // F is the eye mirrored through the quad's centre. An eye at (1, 1, 1) and a quad at the
    // origin give (-1, -1, -1).
    xCVec3 const Q = test.m_v3QuadPos, F = Q * 2.0f - test.m_v3EyePos;
    auto K = [&](float a, float b) { return Project(set, 4, Q + R * a + U * b); };
    auto P = [&](xUInt k, xCVec3 const& x) { return Project(set, k, x); };
    // The order matters, since the points form one continuous strip. The first five close the
    // outline; each side then adds three points across its plane and the corner where the next
    // side starts, so 5 + 4 * 4 = 21. The sides run 2, 1, 3, 0 and end at the first corner again.
    xCVec3 const aPoints[xCFrustumTestGo::c_uLinePointCount] = {
        K(-1, 1),       K(-1, -1),    K(1, -1),       K(1, 1),   K(-1, 1),
        P(2, F - R),    P(2, F),      P(2, F + R),    K(1, 1),
        P(1, F + U),    P(1, F),      P(1, F - U),    K(1, -1),
        P(3, F + R),    P(3, F),      P(3, F - R),    K(-1, -1),
        P(0, F - U),    P(0, F),      P(0, F + U),    K(-1, 1)};
    for (unsigned i = 0; i < xCFrustumTestGo::c_uLinePointCount; ++i)
        points[i] = aPoints[i];
}
} // namespace

void xCFrustumTestGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Frustum test"_xs).Version(1, 0);
    xSamplesSetTestCategory(meta);
    xMETA_ATTRIBUTE(oClass, 0x000003B4u, m_v3EyePos);
    xMETA_ATTRIBUTE(oClass, 0x000003B5u, m_v3QuadPos);
    xMETA_ATTRIBUTE(oClass, 0x000003B6u, m_qQuadRot);
    xMETA_ATTRIBUTE(oClass, 0x000003B7u, m_v2QuadSize);
    xMETA_ATTRIBUTE(oClass, 0x000003B8u, m_v3InsideTestedPoint);
    xMETA_ATTRIBUTE(oClass, 0x000003B9u, m_b3InsideTestedBox);
}

bool xCFrustumTestGo::Serialize(xISerializer& serializer)
{
    // The order of the fields is the stored layout. The first failure ends the chain, and the
    // fields after it keep their values.
    return xCGameObject::Serialize(serializer) && m_v3EyePos.Serialize(serializer, "m_v3EyePos") &&
           m_v3QuadPos.Serialize(serializer, "m_v3QuadPos") && m_qQuadRot.Serialize(serializer, "m_qQuadRot") &&
           m_v2QuadSize.Serialize(serializer, "m_v2QuadSize") &&
           m_v3InsideTestedPoint.Serialize(serializer, "m_v3InsideTestedPoint") &&
           m_b3InsideTestedBox.Serialize(serializer, "m_b3InsideTestedBox");
}

// The array is written only on success, so a caller must not read it after false.
bool xCFrustumTestGo::ComputeLinePoints(xCVec3 (&points)[c_uLinePointCount]) const
{
    xCMatrix4 m;
    xCPlaneSet oSet;
    if (!BuildPlaneSet(*this, m, oSet))
        return false;
    FillLine(*this, m, oSet, points);
    return true;
}

void xCFrustumTestGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCMatrix4 m;
    xCPlaneSet oSet;
    // Without a plane set nothing is drawn, not even the eye, the point or the box.
    if (!BuildPlaneSet(*this, m, oSet))
        return;
    xCVec3 aPoints[c_uLinePointCount];
    FillLine(*this, m, oSet, aPoints);
    xCImDrawOpt const& rOpt = info.m_oDrawOpt;
    renderer.DrawLine3d(xCTBuffer<xCVec3 const>(aPoints, c_uLinePointCount), rOpt);
    renderer.DrawSphere(m_v3EyePos, 0.2f, rOpt);
    renderer.DrawSphere(m_v3InsideTestedPoint, 0.1f,
                        xCImDrawOpt(rOpt, oSet.IsPointOutside(m_v3InsideTestedPoint) ? xColors::Green : xColors::Red));
    renderer.DrawAABox(m_b3InsideTestedBox.m_v3Min, m_b3InsideTestedBox.m_v3Max,
                       xCImDrawOpt(oSet.IsBoxInside(m_b3InsideTestedBox) ? xColors::Green : xColors::Red));
}

xCVec3 _xCFrustmTestGo_GetEyeBoxHalfExtent(xCSubject const&) { return xCVec3(0.1f, 0.1f, 0.1f); }
