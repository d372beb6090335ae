// A scene triangle of the light-map baker, prepared for segment tests: its
// plane, a projection on two axes and the edges scaled for Cramer's rule.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Lightmap/xLmIntersectData.h"

class xCLmTriangleObject
{
public:
    // Extends the bounds by the three positions (a new object starts from an
    // empty box), keeps the normals and prepares the plane and projection. A
    // degenerate triangle gets a zero plane normal, and no segment hits it.
    void Set(xCVec3 p0, xCVec3 p1, xCVec3 p2, xCVec3 n0, xCVec3 n1, xCVec3 n2);

    // A segment that crosses the plane from the front side through the inside;
    // writes the hit point (also on a miss inside the plane), and on a hit the
    // weights and the triangle.
    bool Intersect(xLmIntersectData& d) const;
    // The same test without writing: on a hit, the fraction of the segment and
    // the weights of vertices 1 and 2.
    bool IntersectAt(xLmIntersectData const& d, xFloat& fraction, xFloat& beta, xFloat& gamma) const;

    xCVec3 m_v3PlaneNormal;
    xFloat m_fPlaneOffset = 0.0f;
    xFloat m_afP0Projected[2] = {0.0f, 0.0f};
    xCVec3 m_av3Normals[3];
    // (p1 - p0) and (p2 - p0) on the two axes, over the determinant they form.
    xFloat m_afScaledEdges[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int m_aiAxes[2] = {1, 2};
    xCBox3 m_oBounds = xCBox3::Inverted;

private:
    static constexpr xFloat c_fPlaneEpsilon = 1e-5f;
};

// The nearest hit so far of one segment, as a fraction of the segment.
struct xSLmHit
{
    // Keeps the nearest hit among the triangles that is nearer than the one
    // held (the first found when the segment asks for any hit); true when one was.
    bool Test(xCLmTriangleObject const* triangles, unsigned count, xLmIntersectData const& d);
    // The hit point, the weights and the triangle.
    void WriteTo(xLmIntersectData& d) const;

    xFloat m_fFraction = 2.0f;
    xFloat m_fBeta = 0.0f;
    xFloat m_fGamma = 0.0f;
    xCLmTriangleObject const* m_pTriangle = nullptr;
};

// Inline: the inner loop of every caster.
inline bool xCLmTriangleObject::IntersectAt(xLmIntersectData const& d, xFloat& fraction, xFloat& beta,
                                            xFloat& gamma) const
{
    xFloat const fS0 = m_v3PlaneNormal.Dot(d.m_v3Start) - m_fPlaneOffset;
    xFloat const fS1 = m_v3PlaneNormal.Dot(d.m_v3End) - m_fPlaneOffset;
    if (!((fS0 > c_fPlaneEpsilon && fS1 < -c_fPlaneEpsilon) || (fS0 < -c_fPlaneEpsilon && fS1 > c_fPlaneEpsilon)))
        return false;
    xFloat const fK = m_v3PlaneNormal.Dot(d.m_v3Delta);
    if (fK > -c_fPlaneEpsilon)
        return false;
    fraction = fS0 / -fK;
    xFloat const* const pStart = &d.m_v3Start.m_fX;
    xFloat const* const pDelta = &d.m_v3Delta.m_fX;
    xFloat const fU = pStart[m_aiAxes[0]] + fraction * pDelta[m_aiAxes[0]] - m_afP0Projected[0];
    xFloat const fV = pStart[m_aiAxes[1]] + fraction * pDelta[m_aiAxes[1]] - m_afP0Projected[1];
    beta = fU * m_afScaledEdges[3] - fV * m_afScaledEdges[2];
    gamma = fV * m_afScaledEdges[0] - fU * m_afScaledEdges[1];
    return beta > 0.0f && gamma > 0.0f && beta + gamma <= 1.0f;
}

inline bool xSLmHit::Test(xCLmTriangleObject const* triangles, unsigned count, xLmIntersectData const& d)
{
    bool bHit = false;
    for (unsigned i = 0; i < count; ++i)
    {
        xFloat fFraction, fBeta, fGamma;
        if (!triangles[i].IntersectAt(d, fFraction, fBeta, fGamma) || fFraction >= m_fFraction)
            continue;
        m_fFraction = fFraction;
        m_fBeta = fBeta;
        m_fGamma = fGamma;
        m_pTriangle = &triangles[i];
        bHit = true;
        if (d.m_bAnyHit)
            break;
    }
    return bHit;
}
