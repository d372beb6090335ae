// The tile build against raw Recast and Detour doing the same work: one tile
// at the default settings (16 cells, a border of 5) from 2,000 triangles and
// three marks, through BuildTileMesh and through the library's calls of the
// same pipeline ending in dtCreateNavMeshData (both with our masked
// marking); and a 3 x 3 ring rebuild of a 5 x 5 mesh against the raw remove,
// build and add of the same nine tiles. The "live" counter is the number of
// library blocks a build leaves behind: the tile data only.
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Navigation/Detour/xDetourAdapter.h"
#include "Common/Navigation/Detour/xDetourAlloc.h"
#include "Common/Navigation/Detour/xDetourBuildTileMesh.h"
#include "Common/Navigation/Detour/xDetourMeshTile.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Detour/xDetourTriangleBuilder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/RecastAlloc.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Blocks taken minus blocks freed through the hooks below. Only differences across one build are
// read, so the value at the start of a benchmark does not matter. It is a plain long, so the count
// holds for builds on one thread.
long g_lLiveBlocks = 0;

void* CountedAlloc(std::size_t size, dtAllocHint hint)
{
    void* const pBlock = xDetour::DtAlloc(size, hint);
    if (pBlock)
        ++g_lLiveBlocks;
    return pBlock;
}
// Recast's hint type differs from Detour's, so it is dropped here; going through CountedAlloc
// gives both libraries one counter and one free function.
void* CountedRcAlloc(std::size_t size, rcAllocHint)
{
    return CountedAlloc(size, DT_ALLOC_PERM);
}
void CountedFree(void* block)
{
    // Freeing null is allowed and must not lower the count, or it would hide a block that is still
    // live.
    if (block)
        --g_lLiveBlocks;
    xDetour::DtFree(block);
}
void InstallCountingHooks()
{
    dtAllocSetCustom(&CountedAlloc, &CountedFree);
    rcAllocSetCustom(&CountedRcAlloc, &CountedFree);
}

// A bumpy floor of side x side metres from the origin, 2 x n x n triangles.
std::unique_ptr<xSTriangleMesh> MakeFloor(float side, int n)
{
    auto pMesh = std::make_unique<xSTriangleMesh>();
    // n cells need n + 1 vertices along a side: n = 32 gives 33 x 33 = 1,089 vertices, stored row
    // by row along x.
    xSVertex* pVertices = pMesh->SetVertexCount(unsigned((n + 1) * (n + 1)));
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
        {
            float const fX = side * float(x) / float(n);
            float const fZ = side * float(z) / float(n);
            pVertices[z * (n + 1) + x].m_v3Position = xCVec3(fX, 0.1f * std::sin(fX) * std::cos(fZ), fZ);
        }
    xSTriangle* pTriangles = pMesh->SetTriangleCount(unsigned(2 * n * n));
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
        {
            // a is the corner at (x, z) and b the one a row further in z: with n = 32, x = 1 and z
            // = 2 give a = 67 and b = 100. Both triangles are wound so that their normals point
            // up; rcMarkWalkableTriangles tests the normal's y, so the opposite winding would
            // leave no walkable floor.
            unsigned const a = unsigned(z * (n + 1) + x), b = a + unsigned(n + 1);
            pTriangles[2 * (z * n + x)].Set(a, b, b + 1);
            pTriangles[2 * (z * n + x) + 1].Set(a, b + 1, a + 1);
        }
    return pMesh;
}

void AddMarks(xCParamOutDetourTriangleBuilder& out, float offset)
{
    // The boxes are placed from a tile corner at (offset, offset), fit in its 4.8 m side and do
    // not overlap. Their height of -1 to 1 reaches well past the floor's 0.1 m bumps.
    out.AddMarkArea(xCBox3(xCVec3(offset + 1.0f, -1.0f, offset + 1.0f), xCVec3(offset + 2.0f, 1.0f, offset + 2.0f)), 0x00, 0x3F);
    out.AddMarkArea(xCBox3(xCVec3(offset + 2.5f, -1.0f, offset + 0.5f), xCVec3(offset + 4.0f, 1.0f, offset + 3.0f)), 0x02, 0x02);
    out.AddMarkArea(xCBox3(xCVec3(offset + 0.0f, -1.0f, offset + 3.5f), xCVec3(offset + 4.8f, 1.0f, offset + 4.0f)), 0x04, 0x06);
}

// The same pipeline through the library's calls only (and our masked marking).
xSDetourTileData RawBuild(rcConfig config, float const* tileMin, float const* tileMax, xSTriangleMesh const& mesh,
                          xCTVector<xCDetourAreaMarkBase> const& marks, int tileX, int tileY, float climb, float radius)
{
    rcContext oContext(false);
    // The grid is the tile plus a border on both sides: 16 + 2 x 5 = 26 cells. With the border,
    // erosion and the filters see the ground past the tile's edge. config is a copy, so the
    // caller's settings stay as they were.
    config.width = config.height = config.tileSize + 2 * config.borderSize;
    float const fBorder = float(config.borderSize) * config.cs;
    rcVcopy(config.bmin, tileMin);
    rcVcopy(config.bmax, tileMax);
    config.bmin[0] -= fBorder;
    config.bmin[2] -= fBorder;
    config.bmax[0] += fBorder;
    config.bmax[2] += fBorder;
    rcHeightfield* pHf = rcAllocHeightfield();
    rcCreateHeightfield(&oContext, *pHf, config.width, config.height, config.bmin, config.bmax, config.cs, config.ch);
    int const iVerts = int(mesh.GetNbVertices());
    int const iTris = int(mesh.GetNbTriangles());
    // Recast reads flat arrays, so the mesh is copied out first; this copy is part of each raw
    // build's time.
    std::vector<float> vfVerts(size_t(iVerts) * 3u);
    for (int i = 0; i < iVerts; ++i)
    {
        xCVec3 const& v = mesh.GetVertices()[i].m_v3Position;
        vfVerts[i * 3] = v.m_fX;
        vfVerts[i * 3 + 1] = v.m_fY;
        vfVerts[i * 3 + 2] = v.m_fZ;
    }
    std::vector<int> viTris(size_t(iTris) * 3u);
    for (int i = 0; i < iTris; ++i)
        for (unsigned k = 0; k < 3; ++k)
            viTris[i * 3 + int(k)] = int(mesh.GetTriangles()[i][k]);
    std::vector<unsigned char> vuAreas(size_t(iTris), 0);
    rcMarkWalkableTriangles(&oContext, config.walkableSlopeAngle, vfVerts.data(), iVerts, viTris.data(), iTris,
                            vuAreas.data());
    // Recast's own walkable value becomes 0x01, the area the engine side passes to AddMesh, so the
    // marks start from the same bits. 0 stays Recast's null area.
    for (unsigned char& rArea : vuAreas)
        rArea = rArea == RC_WALKABLE_AREA ? 0x01 : 0;
    rcRasterizeTriangles(&oContext, vfVerts.data(), iVerts, viTris.data(), vuAreas.data(), iTris, *pHf,
                         config.walkableClimb);
    // The order matters: this filter can make a low step walkable again, while the next two take
    // away ledges and spans with too little headroom. Run last, it could bring back what they
    // removed.
    rcFilterLowHangingWalkableObstacles(&oContext, config.walkableClimb, *pHf);
    rcFilterLedgeSpans(&oContext, config.walkableHeight, config.walkableClimb, *pHf);
    rcFilterWalkableLowHeightSpans(&oContext, config.walkableHeight, *pHf);
    rcCompactHeightfield* pChf = rcAllocCompactHeightfield();
    rcBuildCompactHeightfield(&oContext, config.walkableHeight, config.walkableClimb, *pHf, *pChf);
    rcFreeHeightField(pHf);
    // Erosion runs before the marks, so it does not widen an area that a mark clears.
    // walkableRadius counts cells; times the cell size it gives the marks a distance in metres.
    rcErodeWalkableArea(&oContext, config.walkableRadius, *pChf);
    for (xCDetourAreaMarkBase const& rMark : marks)
        xDetourApplyAreaMark(oContext, rMark, float(config.walkableRadius) * config.cs, *pChf);
    // Monotone regions need no distance field, so none is built. Border cells get regions that
    // yield no contours, so the polygons end at the tile's edge.
    rcBuildRegionsMonotone(&oContext, *pChf, config.borderSize, config.minRegionArea, config.mergeRegionArea);
    rcContourSet* pCset = rcAllocContourSet();
    rcBuildContours(&oContext, *pChf, config.maxSimplificationError, config.maxEdgeLen, *pCset);
    rcPolyMesh* pPmesh = rcAllocPolyMesh();
    rcBuildPolyMesh(&oContext, *pCset, config.maxVertsPerPoly, *pPmesh);
    rcPolyMeshDetail* pDmesh = rcAllocPolyMeshDetail();
    rcBuildPolyMeshDetail(&oContext, *pPmesh, *pChf, config.detailSampleDist, config.detailSampleMaxError, *pDmesh);
    // rcBuildPolyMesh leaves the flags at 0, and Detour's default query filter passes only
    // polygons that share a flag bit with it, so the area bits serve as flags too.
    for (int i = 0; i < pPmesh->npolys; ++i)
        pPmesh->flags[i] = pPmesh->areas[i];
    // Zeroed, so the fields not set below, such as the off-mesh connections, mean none.
    dtNavMeshCreateParams oParams{};
    oParams.verts = pPmesh->verts;
    oParams.vertCount = pPmesh->nverts;
    oParams.polys = pPmesh->polys;
    oParams.polyAreas = pPmesh->areas;
    oParams.polyFlags = pPmesh->flags;
    oParams.polyCount = pPmesh->npolys;
    oParams.nvp = pPmesh->nvp;
    oParams.detailMeshes = pDmesh->meshes;
    oParams.detailVerts = pDmesh->verts;
    oParams.detailVertsCount = pDmesh->nverts;
    oParams.detailTris = pDmesh->tris;
    oParams.detailTriCount = pDmesh->ntris;
    oParams.tileX = tileX;
    oParams.tileY = tileY;
    // These are the tile's own bounds again: rcBuildContours has moved them in by the border added
    // at the top.
    rcVcopy(oParams.bmin, pPmesh->bmin);
    rcVcopy(oParams.bmax, pPmesh->bmax);
    // Detour wants world units here while rcConfig counts cells, so the height is scaled back.
    // Climb and radius come in as parameters, free of the rounding to whole cells.
    oParams.walkableHeight = config.ch * float(config.walkableHeight);
    oParams.walkableRadius = radius;
    oParams.walkableClimb = climb;
    oParams.cs = config.cs;
    oParams.ch = config.ch;
    oParams.buildBvTree = true;
    xSDetourTileData oData;
    // A tile without walkable ground has no vertices, and dtCreateNavMeshData would refuse it.
    if (pPmesh->nverts > 0)
        dtCreateNavMeshData(&oParams, &oData.m_pData, &oData.m_iSize);
    // The tile data is a block of its own that points into none of these, so they can go now; the
    // caller frees m_pData with dtFree.
    rcFreeContourSet(pCset);
    rcFreePolyMesh(pPmesh);
    rcFreePolyMeshDetail(pDmesh);
    rcFreeCompactHeightfield(pChf);
    return oData;
}

// One tile's input: 2,000 triangles over the tile and its border, three marks.
struct xSOneTileInput
{
    xSOneTileInput()
    {
        m_oMesh.m_b3WorldBounds = xCBox3(xCVec3(0.0f, -1.0f, 0.0f), xCVec3(48.0f, 3.0f, 48.0f));
        m_oMesh.RefreshConfig();
        // 7.8 m is the tile's 4.8 m plus 1.5 m of border on each side, so the shifted floor runs
        // from -1.5 to 6.3.
        m_pFloor = MakeFloor(7.8f, 32);
        // 2,048 triangles from (-1.5, -1.5): the tile and its 5-cell border.
        xCMatrix4 oShift;
        oShift.SetTranslation(xCVec3(-1.5f, 0.0f, -1.5f));
        m_oShift = oShift;
        // RawBuild takes no transform, so its floor has the shift baked in; the engine side gets
        // m_pFloor and the matrix.
        m_oShifted.AddMesh(*m_pFloor, m_oShift, true);
        // m_oIn points into this object's own arrays, so an instance must not be copied or moved.
        m_oIn.m_pfTileMin = m_afMin;
        m_oIn.m_pfTileMax = m_afMax;
        AddMarks(m_oMarks, 0.0f);
    }
    xCDetourNavMeshByTiles m_oMesh;
    std::unique_ptr<xSTriangleMesh> m_pFloor;
    xCMatrix4 m_oShift;
    xSTriangleMesh m_oShifted;
    float m_afMin[3] = {0.0f, -1.0f, 0.0f};
    float m_afMax[3] = {4.8f, 3.0f, 4.8f};
    xCParamInBuildTileMesh m_oIn;
    xCParamOutDetourTriangleBuilder m_oMarks;
};

void BM_BuildTileMesh(benchmark::State& state)
{
    InstallCountingHooks();
    xSOneTileInput oInput;
    long lLive = 0;
    for (auto _ : state)
    {
        // Filling the builder is timed, as the vertex copy inside RawBuild is, but it comes before
        // lBefore, so its blocks stay out of the count.
        xCParamOutDetourTriangleBuilder oOut;
        oOut.AddMesh(*oInput.m_pFloor, oInput.m_oShift, 0x01);
        for (xCDetourAreaMarkBase const& rMark : oInput.m_oMarks.m_vAreaMarks)
            oOut.AddMarkArea(rMark);
        long const lBefore = g_lLiveBlocks;
        xSDetourTileData const oData = xCDetourMeshTile::BuildTileMesh(oInput.m_oIn, oInput.m_oMesh.GetConfig(), oOut);
        // Read before dtFree, so the tile data still counts. Each pass overwrites the value, so
        // the counter shows the last build and not a sum.
        lLive = g_lLiveBlocks - lBefore;
        benchmark::DoNotOptimize(oData.m_pData);
        dtFree(oData.m_pData);
    }
    state.counters["live"] = double(lLive);
    _xInitTermDetourMemory(true);
}
BENCHMARK(BM_BuildTileMesh)->Unit(benchmark::kMicrosecond);

void BM_RawRecastTile(benchmark::State& state)
{
    InstallCountingHooks();
    xSOneTileInput oInput;
    xCDetourNavMeshConfig const& rConfig = oInput.m_oMesh.GetConfig();
    long lLive = 0;
    for (auto _ : state)
    {
        long const lBefore = g_lLiveBlocks;
        xSDetourTileData const oData =
            RawBuild(rConfig.GetRcConfig(), oInput.m_afMin, oInput.m_afMax, oInput.m_oShifted,
                     oInput.m_oMarks.m_vAreaMarks, 0, 0, rConfig.m_fWalkableClimb, rConfig.m_fWalkableRadius);
        lLive = g_lLiveBlocks - lBefore;
        benchmark::DoNotOptimize(oData.m_pData);
        dtFree(oData.m_pData);
    }
    state.counters["live"] = double(lLive);
    _xInitTermDetourMemory(true);
}
BENCHMARK(BM_RawRecastTile)->Unit(benchmark::kMicrosecond);

// Every tile of a 5 x 5 mesh gets the same 2,000-triangle floor and marks.
class xCBenchBuilder : public xIDetourMeshTileTriangleBuilder
{
public:
    void Build(xCParamInDetourTriangleBuilder&, xCParamOutDetourTriangleBuilder& out) override
    {
        out.AddMesh(*m_pFloor, xCMatrix4::Identity, 0x01);
        for (xCDetourAreaMarkBase const& rMark : m_oMarks.m_vAreaMarks)
            out.AddMarkArea(rMark);
    }
    std::unique_ptr<xSTriangleMesh> m_pFloor = MakeFloor(24.0f, 32);
    xCParamOutDetourTriangleBuilder m_oMarks;
};

struct xSRing
{
    xSRing()
    {
        // 9.6 m is the corner of tile (2, 2), so the marks lie on the middle tile.
        AddMarks(m_oBuilder.m_oMarks, 9.6f);
        m_oMesh.m_b3WorldBounds = xCBox3(xCVec3(0.0f, -1.0f, 0.0f), xCVec3(24.0f, 3.0f, 24.0f));
        m_oMesh.SetTriangleBuilder(&m_oBuilder);
        m_oMesh.BuildGrid();
        // Tile (x, y) ends up at y * 5 + x, which the raw ring relies on. The destructor undoes
        // inserting and linking in reverse order.
        for (int i = 0; i < 25; ++i)
        {
            m_aoTiles[i].SetIndex(xCInt2(i % 5, i / 5));
            m_aoTiles[i].LinkTile(m_oMesh);
            m_aoTiles[i].BuildTile(m_oMesh, xCDetourNavMeshBuildInfo());
            m_aoTiles[i].InsertInNavMesh(m_oMesh);
        }
    }
    ~xSRing()
    {
        for (xCDetourMeshTile& rTile : m_aoTiles)
        {
            rTile.RemoveFromNavMesh(m_oMesh);
            rTile.UnlinkTile(m_oMesh);
        }
    }
    // Declared before the mesh, which is given a pointer to it, so the builder is destroyed after
    // the mesh.
    xCBenchBuilder m_oBuilder;
    xCDetourNavMeshByTiles m_oMesh;
    xCDetourMeshTile m_aoTiles[25];
};

void BM_RingRebuild(benchmark::State& state)
{
    xSRing oRing;
    // 12 / 4.8 = 2.5, so the point is the centre of tile (2, 2) and its ring is tiles 1 to 3 on
    // both axes.
    for (auto _ : state)
        benchmark::DoNotOptimize(oRing.m_oMesh.RebuildTilesAtPosition(xCVec3(12.0f, 0.0f, 12.0f)));
}
BENCHMARK(BM_RingRebuild)->Unit(benchmark::kMillisecond);

void BM_RawRingRebuild(benchmark::State& state)
{
    xSRing oRing;
    dtNavMesh& rNavMesh = *oRing.m_oMesh.GetNavMesh();
    rcConfig const& rConfig = oRing.m_oMesh.GetConfig().GetRcConfig();
    float const fClimb = oRing.m_oMesh.GetConfig().m_fWalkableClimb;
    float const fRadius = oRing.m_oMesh.GetConfig().m_fWalkableRadius;
    // The raw side owns the nine middle tiles' data from here on.
    std::vector<xCDetourMeshTile*> vpRing;
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x)
        {
            // The engine's tile must leave first, because addTile refuses a position that is
            // already taken.
            xCDetourMeshTile& rTile = oRing.m_aoTiles[y * 5 + x];
            rTile.RemoveFromNavMesh(oRing.m_oMesh);
            rTile.DestroyTile(oRing.m_oMesh);
            vpRing.push_back(&rTile);
        }
    std::vector<xSDetourTileData> vData(9);
    std::vector<dtTileRef> vRefs(9, 0);
    for (auto _ : state)
    {
        for (size_t i = 0; i < 9; ++i)
        {
            // A ref of 0 means no tile is in the mesh, as in the first pass. Removal comes before
            // dtFree because the mesh points into the data until then.
            if (vRefs[i])
                rNavMesh.removeTile(vRefs[i], nullptr, nullptr);
            dtFree(vData[i].m_pData);
            xCInt2 const& rIndex = vpRing[i]->GetIndex();
            float const fSide = float(rConfig.tileSize) * rConfig.cs;
            float const afMin[3] = {rConfig.bmin[0] + fSide * float(rIndex.m_iX), rConfig.bmin[1],
                                    rConfig.bmin[2] + fSide * float(rIndex.m_iY)};
            float const afMax[3] = {afMin[0] + fSide, rConfig.bmax[1], afMin[2] + fSide};
            vData[i] = RawBuild(rConfig, afMin, afMax, *oRing.m_oBuilder.m_pFloor, oRing.m_oBuilder.m_oMarks.m_vAreaMarks,
                                rIndex.m_iX, rIndex.m_iY, fClimb, fRadius);
            // addTile writes the ref only on success, so after a failed add it stays 0 and the
            // next pass removes nothing.
            vRefs[i] = 0;
            // Without DT_TILE_FREE_DATA in the flags the mesh does not own the block, so this
            // function has to free it.
            rNavMesh.addTile(vData[i].m_pData, vData[i].m_iSize, 0, 0, &vRefs[i]);
        }
    }
    // The last pass leaves its tiles in the mesh; they go before oRing is destroyed, so the mesh
    // never holds freed data.
    for (size_t i = 0; i < 9; ++i)
    {
        if (vRefs[i])
            rNavMesh.removeTile(vRefs[i], nullptr, nullptr);
        dtFree(vData[i].m_pData);
    }
}
BENCHMARK(BM_RawRingRebuild)->Unit(benchmark::kMillisecond);
} // namespace
