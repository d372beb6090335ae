// Small navigation fixtures built in code: floors and slopes as triangle
// meshes, a triangle builder that hands out what a test gives it, a tiled
// mesh over a box, and a reader of the polygons of built tile data.
#pragma once

#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Navigation/Detour/xDetourMeshTile.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Detour/xDetourTriangleBuilder.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/Recast.h>

#include <memory>
#include <vector>

namespace xDetourTest
{
// A quad from (x0, z0) to (x1, z1); the far edge (z1) is raised by rise.
inline std::unique_ptr<xSTriangleMesh> MakeQuad(float x0, float z0, float x1, float z1, float y, float rise = 0.0f)
{
    auto pMesh = std::make_unique<xSTriangleMesh>();
    xSVertex* pVertices = pMesh->SetVertexCount(4);
    pVertices[0].m_v3Position = xCVec3(x0, y, z0);
    pVertices[1].m_v3Position = xCVec3(x0, y + rise, z1);
    pVertices[2].m_v3Position = xCVec3(x1, y + rise, z1);
    pVertices[3].m_v3Position = xCVec3(x1, y, z0);
    xSTriangle* pTriangles = pMesh->SetTriangleCount(2);
    // Counter-clockwise seen from above, as Recast takes upward faces.
    pTriangles[0].Set(0, 1, 2);
    pTriangles[1].Set(0, 2, 3);
    return pMesh;
}

// A Recast configuration over a square floor from 0 to size, cells of 0.3 by 0.2.
inline rcConfig FloorConfig(float size)
{
    rcConfig oConfig{};
    oConfig.cs = 0.3f;
    oConfig.ch = 0.2f;
    oConfig.walkableSlopeAngle = 45.0f;
    oConfig.walkableHeight = 10;
    oConfig.walkableClimb = 4;
    oConfig.walkableRadius = 2;
    oConfig.maxEdgeLen = 40;
    oConfig.maxSimplificationError = 1.3f;
    oConfig.minRegionArea = 8;
    oConfig.mergeRegionArea = 20;
    oConfig.maxVertsPerPoly = 6;
    oConfig.detailSampleDist = 1.8f;
    oConfig.detailSampleMaxError = 0.2f;
    float const afMin[3] = {-1.0f, -1.0f, -1.0f}, afMax[3] = {size + 1.0f, 2.0f, size + 1.0f};
    rcVcopy(oConfig.bmin, afMin);
    rcVcopy(oConfig.bmax, afMax);
    rcCalcGridSize(oConfig.bmin, oConfig.bmax, oConfig.cs, &oConfig.width, &oConfig.height);
    return oConfig;
}

// Hands every tile the same meshes and marks; counts its calls.
class xCTestTriangleBuilder : public xIDetourMeshTileTriangleBuilder
{
public:
    void Build(xCParamInDetourTriangleBuilder& in, xCParamOutDetourTriangleBuilder& out) override
    {
        ++m_iCalls;
        m_vTileBounds.push_back(in.m_b3TileBounds);
        for (auto const& rEntry : m_vMeshes)
            out.AddMesh(*rEntry.first, xCMatrix4::Identity, rEntry.second);
        for (xCDetourAreaMarkBase const& rMark : m_vMarks)
            out.AddMarkArea(rMark);
    }

    void AddMesh(std::unique_ptr<xSTriangleMesh> mesh, xUInt8 flags) { m_vMeshes.emplace_back(std::move(mesh), flags); }

    std::vector<std::pair<std::unique_ptr<xSTriangleMesh>, xUInt8>> m_vMeshes;
    std::vector<xCDetourAreaMarkBase> m_vMarks;
    std::vector<xCBox3> m_vTileBounds;
    int m_iCalls = 0;
};

struct xSPoly
{
    unsigned short m_uFlags;
    unsigned char m_uArea;
};

// The polygons of tile data, read through a Detour mesh of one tile.
inline std::vector<xSPoly> ReadPolys(unsigned char* data, int size)
{
    std::vector<xSPoly> vPolys;
    if (!data || size <= 0)
        return vPolys;
    dtMeshHeader const* pHeader = reinterpret_cast<dtMeshHeader const*>(data);
    dtNavMeshParams oParams{};
    oParams.orig[0] = pHeader->bmin[0] - 100.0f;
    oParams.orig[2] = pHeader->bmin[2] - 100.0f;
    oParams.tileWidth = oParams.tileHeight = 1000.0f;
    oParams.maxTiles = 1 << 10;
    oParams.maxPolys = 1 << 12;
    dtNavMesh oMesh;
    if (dtStatusFailed(oMesh.init(&oParams)))
        return vPolys;
    dtTileRef uRef = 0;
    if (dtStatusFailed(oMesh.addTile(data, size, 0, 0, &uRef)))
        return vPolys;
    dtMeshTile const* pTile = oMesh.getTileByRef(uRef);
    for (int i = 0; i < pTile->header->polyCount; ++i)
        vPolys.push_back({pTile->polys[i].flags, pTile->polys[i].getArea()});
    oMesh.removeTile(uRef, nullptr, nullptr);
    return vPolys;
}

// The flags of the polygon under a position of an inserted tile; -1 for none.
inline int FlagsAt(dtNavMesh const& mesh, float x, float z)
{
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
    {
        dtMeshTile const* pTile = mesh.getTile(i);
        if (!pTile || !pTile->header)
            continue;
        for (int p = 0; p < pTile->header->polyCount; ++p)
        {
            dtPoly const& rPoly = pTile->polys[p];
            bool bInside = false;
            for (int a = 0, b = rPoly.vertCount - 1; a < rPoly.vertCount; b = a++)
            {
                float const* va = &pTile->verts[rPoly.verts[a] * 3];
                float const* vb = &pTile->verts[rPoly.verts[b] * 3];
                if (((va[2] > z) != (vb[2] > z)) && (x < (vb[0] - va[0]) * (z - va[2]) / (vb[2] - va[2]) + va[0]))
                    bInside = !bInside;
            }
            if (bInside)
                return rPoly.flags;
        }
    }
    return -1;
}

// A tiled mesh over a box with its grid laid out, building from a test builder.
struct xSTestTiledMesh
{
    xSTestTiledMesh(xCBox3 const& bounds, int tileSize = 16, float cellSize = 0.3f)
    {
        m_oMesh.m_b3WorldBounds = bounds;
        m_oMesh.m_iTileSize = tileSize;
        m_oMesh.m_fCellSize = cellSize;
        m_oMesh.SetTriangleBuilder(&m_oBuilder);
        m_oMesh.BuildGrid();
    }
    ~xSTestTiledMesh()
    {
        for (auto& pTile : m_vpTiles)
        {
            pTile->RemoveFromNavMesh(m_oMesh);
            pTile->UnlinkTile(m_oMesh);
        }
    }
    // Makes, links and returns tile (x, y).
    xCDetourMeshTile& AddTile(int x, int y)
    {
        m_vpTiles.push_back(std::make_unique<xCDetourMeshTile>());
        xCDetourMeshTile& rTile = *m_vpTiles.back();
        rTile.SetIndex(xCInt2(x, y));
        rTile.LinkTile(m_oMesh);
        return rTile;
    }
    void AddAllTiles()
    {
        for (int y = 0; y < m_oMesh.m_iTilesCountY; ++y)
            for (int x = 0; x < m_oMesh.m_iTilesCountX; ++x)
                AddTile(x, y);
    }
    // Builds and inserts every tile; how many were inserted.
    int BuildAndInsertAll()
    {
        int iInserted = 0;
        for (auto& pTile : m_vpTiles)
        {
            pTile->BuildTile(m_oMesh, xCDetourNavMeshBuildInfo());
            iInserted += pTile->InsertInNavMesh(m_oMesh) ? 1 : 0;
        }
        return iInserted;
    }

    xCTestTriangleBuilder m_oBuilder;
    xCDetourNavMeshByTiles m_oMesh;
    std::vector<std::unique_ptr<xCDetourMeshTile>> m_vpTiles;
};
} // namespace xDetourTest
