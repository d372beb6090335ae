// The four cullers.
#include "Common/Render/Draw/xRenderCuller.h"

#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xFrustum.h"
#include "Common/Math/Volumes/xGeometry.h"

// Answers visibility questions by four kinds of region: frustum planes, the frustum plus hiding
// plane sets, a sphere, and a cone. The two frustum-based cullers take their planes from Setup, so
// it has to run for each new view before the tests; the sphere and cone cullers test against the
// shape their owner stored. The plane-sets culler also lets a callback refill its sets during
// Setup, reusing sets allocated earlier.
void xCFrustumRenderCuller::Setup(xCMatrix4 const&, xCFrustum const& frustum, xCVec3 const&, float, float)
{
    m_oPlanes = frustum;
}

bool xCFrustumRenderCuller::IsBoxCulled(xCBox3 const& box) const { return m_oPlanes.IsBoxOutside(box); }

bool xCFrustumRenderCuller::IsConeCulled(xCVec3 const& apex, xCVec3 const& direction, float length, float angle) const
{
    return m_oPlanes.IsConeOutside(apex, direction, length, angle);
}

bool xCFrustumRenderCuller::IsSphereCulled(xCVec3 const& centre, float radius) const
{
    return m_oPlanes.IsSphereOutside(centre, radius);
}

xCPlanesetsRenderCuller::~xCPlanesetsRenderCuller()
{
    // Covers the sets waiting for reuse as well, since the vector holds them past m_uSetCount.
    for (xCPlaneSet* pSet : m_vpSets)
        delete pSet;
}

xCPlaneSet& xCPlanesetsRenderCuller::AddPlaneSet()
{
    // Allocates only when every stored set is in use; otherwise the next waiting one is taken. Its
    // old planes are dropped below.
    if (m_uSetCount == m_vpSets.GetCount())
        m_vpSets.AddCopy(new xCPlaneSet());
    xCPlaneSet& rSet = *m_vpSets[m_uSetCount++];
    rSet.SetCount(0);
    return rSet;
}

void xCPlanesetsRenderCuller::RemovePlaneSet(unsigned index)
{
    if (index >= m_uSetCount)
        return;
    xCPlaneSet* const pRemoved = m_vpSets[index];
    for (unsigned i = index + 1; i < m_uSetCount; ++i)
        m_vpSets[i - 1] = m_vpSets[i];
    // The removed set moves to the first waiting place, so its storage is neither lost nor owned
    // twice: removing index 0 of A, B, C leaves B, C in use and A waiting.
    m_vpSets[--m_uSetCount] = pRemoved;
}

void xCPlanesetsRenderCuller::Setup(xCMatrix4 const& view, xCFrustum const& frustum, xCVec3 const& eye,
                                    float nearDistance, float farDistance)
{
    m_oFrustum = frustum;
    // Setup does not empty the sets itself; a callback that starts afresh calls ClearPlaneSets
    // before AddPlaneSet.
    if (!m_oFill.IsEmpty())
        m_oFill(xCRenderCullerSetupParam{view, frustum, eye, nearDistance, farDistance});
}

bool xCPlanesetsRenderCuller::IsBoxCulled(xCBox3 const& box) const
{
    if (m_oFrustum.IsBoxOutside(box))
        return true;
    // A shape must lie wholly inside one single set to be hidden; two sets that only cover it
    // together do not cull it. Sets without planes are passed over and hide nothing.
    for (unsigned i = 0; i < m_uSetCount; ++i)
        if (m_vpSets[i]->GetCount() != 0 && m_vpSets[i]->IsBoxInside(box))
            return true;
    return false;
}

bool xCPlanesetsRenderCuller::IsConeCulled(xCVec3 const& apex, xCVec3 const& direction, float length,
                                           float angle) const
{
    if (m_oFrustum.IsConeOutside(apex, direction, length, angle))
        return true;
    for (unsigned i = 0; i < m_uSetCount; ++i)
        if (m_vpSets[i]->GetCount() != 0 && m_vpSets[i]->IsConeInside(apex, direction, length, angle))
            return true;
    return false;
}

bool xCPlanesetsRenderCuller::IsSphereCulled(xCVec3 const& centre, float radius) const
{
    if (m_oFrustum.IsSphereOutside(centre, radius))
        return true;
    for (unsigned i = 0; i < m_uSetCount; ++i)
        if (m_vpSets[i]->GetCount() != 0 && m_vpSets[i]->IsSphereInside(centre, radius))
            return true;
    return false;
}

bool xCSphereRenderCuller::IsBoxCulled(xCBox3 const& box) const
{
    return !xGeometry::AABoxIntersectsSphere(box.m_v3Min, box.m_v3Max, m_v3Centre, m_fRadius);
}

bool xCSphereRenderCuller::IsConeCulled(xCVec3 const& apex, xCVec3 const& direction, float length, float angle) const
{
    return !xGeometry::SphereIntersectsCone(m_v3Centre, m_fRadius, apex, direction, length, angle);
}

bool xCSphereRenderCuller::IsSphereCulled(xCVec3 const& centre, float radius) const
{
    // Touching spheres are kept: radii 2 and 3 at distance 5 give 5 > 5, which is false.
    return (centre - m_v3Centre).GetNorm() > radius + m_fRadius;
}

bool xCConeRenderCuller::IsBoxCulled(xCBox3 const& box) const
{
    return !xGeometry::AABoxIntersectsCone(box.m_v3Min, box.m_v3Max, m_v3Apex, m_v3Direction, m_fLength, m_fAngle);
}

bool xCConeRenderCuller::IsSphereCulled(xCVec3 const& centre, float radius) const
{
    return !xGeometry::SphereIntersectsCone(centre, radius, m_v3Apex, m_v3Direction, m_fLength, m_fAngle);
}
