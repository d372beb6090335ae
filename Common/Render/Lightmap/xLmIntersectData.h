// The segment test of the light-map baker: a segment in world space, and what
// a ray caster writes on a hit.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec3.h"

class xCLmTriangleObject;

struct xLmIntersectData
{
    xLmIntersectData(xCVec3 const& start, xCVec3 const& end, unsigned ignored);

    // normalise((1 - beta - gamma) N0 + beta N1 + gamma N2) over the hit
    // triangle's vertex normals; there must be a hit triangle.
    void ComputeNormal(xCVec3& out) const;

    xCVec3 m_v3Start;
    xCVec3 m_v3End;
    xCVec3 m_v3Delta;
    xCVec3 m_v3Direction;
    xFloat m_fLength;
    // A mesh-local triangle index, shared by every instance of the mesh; the
    // casters here do not read it.
    unsigned m_uIgnoredTriangle;
    xCVec3 m_v3HitPoint;
    xFloat m_fBeta;
    xFloat m_fGamma;
    xCLmTriangleObject const* m_pHitTriangle;
    // Whether any hit will do (shadow and exchange rays): a caster may then
    // answer the first it finds instead of the nearest.
    bool m_bAnyHit = false;
};
