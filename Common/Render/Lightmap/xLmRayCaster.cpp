// The octree and brute-force light-map ray casters.
#include "Common/Render/Lightmap/xLmRayCaster.h"

#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Lightmap/xLmIntersectData.h"
#include "Common/Render/Lightmap/xLmMesh.h"

// Places mesh triangles in world space and casts segments against them, through an octree or by
// testing the whole list. Both casters take their triangles at construction, so triangles appended
// to the list later do not reach them. The brute-force cast writes to d only after a hit.
void xLmAppendWorldTriangles(xCLmMesh const& mesh, xCMatrix4 const& world, xCTVector<xCLmTriangleObject>& out)
{
    xCMatrix4 mNormal;
    // Keeps normals perpendicular to their surface under uneven scaling: doubling x in the world
    // halves the normal's x before it is normalised.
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
    xSLmHit oHit;
    if (!oHit.Test(m_vTriangles.GetData(), m_vTriangles.GetCount(), d))
        return false;
    oHit.WriteTo(d);
    return true;
}
