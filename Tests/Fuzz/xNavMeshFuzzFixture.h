// The navigation fuzz target's fixed scene, shared with its seeds: a 2 x 2
// tiled mesh over a floor of flag 0x01 with one marked square, its tiles
// built from ready input.
#pragma once

#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Navigation/Detour/xDetourMeshTile.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Detour/xDetourTriangleBuilder.h"

namespace xNavMeshFuzz
{
inline xCBox3 const c_oBounds{xCVec3(0.0f, -1.0f, 0.0f), xCVec3(9.6f, 3.0f, 9.6f)};

inline void MakeFloor(xSTriangleMesh& mesh)
{
    xSVertex* pVertices = mesh.SetVertexCount(4);
    pVertices[0].m_v3Position = xCVec3(-5.0f, 0.0f, -5.0f);
    pVertices[1].m_v3Position = xCVec3(-5.0f, 0.0f, 15.0f);
    pVertices[2].m_v3Position = xCVec3(15.0f, 0.0f, 15.0f);
    pVertices[3].m_v3Position = xCVec3(15.0f, 0.0f, -5.0f);
    xSTriangle* pTriangles = mesh.SetTriangleCount(2);
    pTriangles[0].Set(0, 1, 2);
    pTriangles[1].Set(0, 2, 3);
}

// Lays out the grid of a mesh over the fixed bounds.
inline void SetUpMesh(xCDetourNavMeshByTiles& mesh)
{
    mesh.m_b3WorldBounds = c_oBounds;
    mesh.BuildGrid();
}

// Builds a linked tile of the mesh from the floor and the marked square.
inline void BuildTile(xCDetourNavMeshByTiles& mesh, xCDetourMeshTile& tile)
{
    xSTriangleMesh oFloor;
    MakeFloor(oFloor);
    xCParamOutDetourTriangleBuilder oInput;
    oInput.AddMesh(oFloor, xCMatrix4::Identity, 0x01);
    oInput.AddMarkArea(xCBox3(xCVec3(3.0f, -1.0f, 3.0f), xCVec3(6.0f, 1.0f, 6.0f)), 0x02, 0x02);
    xCDetourNavMeshBuildInfo oInfo;
    oInfo.m_pInput = &oInput;
    tile.BuildTile(mesh, oInfo);
}
} // namespace xNavMeshFuzz
