// Light-map scene triangles and their segment test.
#include "Common/Render/Lightmap/xLmTriangleObject.h"

#include "Common/Render/Lightmap/xLmIntersectData.h"

#include <cmath>

namespace
{
// The axis of the largest absolute component: x only when |x| > |y|, z when
// |z| is at least the larger of the two.
int DominantAxis(xCVec3 const& n)
{
    xFloat const fX = n.m_fX < 0.0f ? -n.m_fX : n.m_fX;
    xFloat const fY = n.m_fY < 0.0f ? -n.m_fY : n.m_fY;
    xFloat const fZ = n.m_fZ < 0.0f ? -n.m_fZ : n.m_fZ;
    // Ties go to the later axis: (1, 1, 0) gives y and (1, 1, 1) gives z.
    int const iAxis = fX > fY ? 0 : 1;
    return fZ >= (iAxis == 0 ? fX : fY) ? 2 : iAxis;
}
} // namespace

void xCLmTriangleObject::Set(xCVec3 p0, xCVec3 p1, xCVec3 p2, xCVec3 n0, xCVec3 n1, xCVec3 n2)
{
    // Extend only grows the bounds, so a second Set on the same object would keep the earlier
    // points inside them.
    m_oBounds.Extend(p0);
    m_oBounds.Extend(p1);
    m_oBounds.Extend(p2);
    m_av3Normals[0] = n0;
    m_av3Normals[1] = n1;
    m_av3Normals[2] = n2;
    xCVec3 const v3E1 = p1 - p0;
    xCVec3 const v3E2 = p2 - p0;
    // A degenerate triangle keeps a zero plane and zero edges: no segment crosses it.
    xCVec3 const v3Cross = v3E1.Cross(v3E2);
    xFloat const fSquare = v3Cross.GetSquareNorm();
    // Written as a negation so that a NaN square also takes the degenerate branch.
    if (!(fSquare > xCt::fInvSqRootableEpsilon))
    {
        m_v3PlaneNormal = xCVec3();
        m_fPlaneOffset = 0.0f;
        for (xFloat& f : m_afScaledEdges)
            f = 0.0f;
        return;
    }
    m_v3PlaneNormal = v3Cross / std::sqrt(fSquare);
    m_fPlaneOffset = m_v3PlaneNormal.Dot(p0);
    int const iAxis = DominantAxis(m_v3PlaneNormal);
    m_aiAxes[0] = (iAxis + 1) % 3;
    m_aiAxes[1] = (iAxis + 2) % 3;
    m_afP0Projected[0] = p0[m_aiAxes[0]];
    m_afP0Projected[1] = p0[m_aiAxes[1]];
    xFloat const fE1u = v3E1[m_aiAxes[0]];
    xFloat const fE1v = v3E1[m_aiAxes[1]];
    xFloat const fE2u = v3E2[m_aiAxes[0]];
    xFloat const fE2v = v3E2[m_aiAxes[1]];
    // This equals the cross product's component on the dropped axis, its largest, so it is not
    // zero here. Edges (2, 0, 0) and (0, 4, 0) drop z and give 8, and the scaled edges 0.25, 0, 0,
    // 0.5.
    xFloat const fDet = fE1u * fE2v - fE2u * fE1v;
    m_afScaledEdges[0] = fE1u / fDet;
    m_afScaledEdges[1] = fE1v / fDet;
    m_afScaledEdges[2] = fE2u / fDet;
    m_afScaledEdges[3] = fE2v / fDet;
}

bool xCLmTriangleObject::Intersect(xLmIntersectData& d) const
{
    xFloat fFraction = -1.0f;
    xFloat fBeta = 0.0f;
    xFloat fGamma = 0.0f;
    bool const bHit = IntersectAt(d, fFraction, fBeta, fGamma);
    // The fraction starts at -1 and can be set even when the test fails, so the hit point may
    // change on a false return; the weights and the triangle do not.
    if (fFraction >= 0.0f)
        d.m_v3HitPoint = d.m_v3Start + d.m_v3Delta * fFraction;
    if (!bHit)
        return false;
    d.m_fBeta = fBeta;
    d.m_fGamma = fGamma;
    // The pointer refers to this object, so the triangle must stay in place for as long as d is
    // read.
    d.m_pHitTriangle = this;
    return true;
}

void xSLmHit::WriteTo(xLmIntersectData& d) const
{
    // Needs a hit already found: RayCastNodes and the brute-force caster return before this call
    // on a miss.
    d.m_v3HitPoint = d.m_v3Start + d.m_v3Delta * m_fFraction;
    d.m_fBeta = m_fBeta;
    d.m_fGamma = m_fGamma;
    d.m_pHitTriangle = m_pTriangle;
}
