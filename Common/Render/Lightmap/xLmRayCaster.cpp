// The octree and brute-force light-map ray casters.
#include "Common/Render/Lightmap/xLmRayCaster.h"

#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Lightmap/xLmIntersectData.h"
#include "Common/Render/Lightmap/xLmMesh.h"

void xLmAppendWorldTriangles(xCLmMesh const& mesh, xCMatrix4 const& world, xCTVector<xCLmTriangleObject>& out)
{
    xCMatrix4 mNormal;
    mNormal.InvertTranspose3x3(world);
    for (xCLmTriangle const& oTriangle : mesh.GetTriangles())
    {
        if (oTriangle.m_bRemoved)
            continue;
        xCVec3 av3P[3], av3N[3];
        for (int k = 0; k < 3; ++k)
        {
            xCLmCorner const& oCorner = mesh.GetCorners()[unsigned(oTriangle.m_aiCorners[k])];
            av3P[k] = world.TransformPoint(oCorner.m_v3Position);
            av3N[k] = mNormal.TransformVector(oCorner.m_v3Normal).GetNormalizedOr(1e-12f, xCVec3());
        }
        out.Add().Set(av3P[0], av3P[1], av3P[2], av3N[0], av3N[1], av3N[2]);
    }
}

xCLmOctreeRayCaster::xCLmOctreeRayCaster(xCTVector<xCLmTriangleObject> const& triangles)
{
    m_oRoot.Create(triangles, nullptr);
}

bool xCLmOctreeRayCaster::RayCast(xLmIntersectData& d)
{
    return m_oRoot.RayCast(d);
}

bool xCLmBruteForceRayCaster::RayCast(xLmIntersectData& d)
{
    xCLmTriangleObject const* pHit = nullptr;
    xFloat fBest = 2.0f;
    xFloat fBeta = 0.0f;
    xFloat fGamma = 0.0f;
    for (xCLmTriangleObject const& oTriangle : m_vTriangles)
    {
        xFloat fFraction, fB, fG;
        if (!oTriangle.IntersectAt(d, fFraction, fB, fG) || fFraction >= fBest)
            continue;
        fBest = fFraction;
        fBeta = fB;
        fGamma = fG;
        pHit = &oTriangle;
        if (d.m_bAnyHit)
            break;
    }
    if (!pHit)
        return false;
    d.m_v3HitPoint = d.m_v3Start + d.m_v3Delta * fBest;
    d.m_fBeta = fBeta;
    d.m_fGamma = fGamma;
    d.m_pHitTriangle = pHit;
    return true;
}
