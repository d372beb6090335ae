// Path searches and position queries against raw Detour doing the same
// calls: FindPath along a long corridor (two nearest-polygon searches,
// findPath, findStraightPath with options 3, on a query initialised once
// with 65,535 nodes); the world's FindFlagsFromPosition over three
// overlapping meshes, two of which have no polygon near the point, against
// the same per-call 2-node queries; 1,000 nearest-polygon searches against
// raw Detour on a kept query; and, reported alone, the hero's 16
// attempts of growing extents, an edit of the flags of many polygons and a
// re-sampling of a long path on the polygons.
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Navigation/Detour/xDetourAdapter.h"
#include "Common/Navigation/Detour/xDetourMeshTile.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Detour/xDetourRequest.h"
#include "Common/Navigation/Detour/xDetourTriangleBuilder.h"
#include "Common/Navigation/Detour/xDetourWorld.h"
#include "Tests/Navigation/xDetourTestFixtures.h"

#include <recastnavigation/DetourNavMeshQuery.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// A flat quad at height 0.
std::unique_ptr<xSTriangleMesh> MakeQuad(float x0, float z0, float x1, float z1)
{
    return xDetourTest::MakeQuad(x0, z0, x1, z1, 0.0f);
}

class xCQuadsBuilder : public xIDetourMeshTileTriangleBuilder
{
public:
    // Hands over all quads for each tile without looking at the tile's bounds. An empty list adds
    // nothing, so the quads have to be there before the tiles are built.
    void Build(xCParamInDetourTriangleBuilder&, xCParamOutDetourTriangleBuilder& out) override
    {
        for (auto const& pMesh : m_vpMeshes)
            out.AddMesh(*pMesh, xCMatrix4::Identity, 0x01);
    }
    std::vector<std::unique_ptr<xSTriangleMesh>> m_vpMeshes;
};

// A tiled mesh over the bounds with every tile built from the quads.
struct xSBenchMesh
{
    // Bounds, tile size and builder are in place before BuildGrid lays out the grid. No tile is
    // built yet: the caller first adds its quads to m_oBuilder and then calls BuildAll.
    xSBenchMesh(xCBox3 const& bounds, int tileSize)
    {
        _xInitTermDetourMemory(true);
        m_oMesh.m_b3WorldBounds = bounds;
        m_oMesh.m_iTileSize = tileSize;
        m_oMesh.SetTriangleBuilder(&m_oBuilder);
        m_oMesh.BuildGrid();
        m_oMesh.m_bEnabled = true;
    }
    // Each tile gets its index, is linked to the grid, built from the quads and then inserted, in
    // that order. Call it once, after BuildGrid has run in the constructor, as it appends to
    // m_vpTiles.
    void BuildAll()
    {
        for (int y = 0; y < m_oMesh.m_iTilesCountY; ++y)
            for (int x = 0; x < m_oMesh.m_iTilesCountX; ++x)
            {
                // Tiles are allocated one by one, so their addresses hold while the vector grows.
                // The mesh is linked to them by then.
                m_vpTiles.push_back(std::make_unique<xCDetourMeshTile>());
                xCDetourMeshTile& rTile = *m_vpTiles.back();
                rTile.SetIndex(xCInt2(x, y));
                rTile.LinkTile(m_oMesh);
                rTile.BuildTile(m_oMesh, xCDetourNavMeshBuildInfo());
                rTile.InsertInNavMesh(m_oMesh);
            }
    }
    // Takes the tiles out in the reverse order of BuildAll, first from the navigation mesh and
    // then from the grid. It happens in the body, while m_oMesh and all the tiles still exist.
    ~xSBenchMesh()
    {
        for (auto& pTile : m_vpTiles)
        {
            pTile->RemoveFromNavMesh(m_oMesh);
            pTile->UnlinkTile(m_oMesh);
        }
    }
    xCQuadsBuilder m_oBuilder;
    xCDetourNavMeshByTiles m_oMesh;
    std::vector<std::unique_ptr<xCDetourMeshTile>> m_vpTiles;
};

// A corridor one tile (2.4 m) wide along z: its floor runs past the grid.
xSBenchMesh& Corridor()
{
    // Built once at the first call and never deleted, so it lasts until the program ends and takes
    // no part in the destruction of statics.
    static xSBenchMesh* s_pMesh = [] {
        // With 2.4 m tiles the start lies in tile 0 and the end, 597 / 2.4 = 248.75, in tile 248.
        // The path crosses 249 tiles, which at one polygon each just fits the 250 entries of the
        // raw benchmark.
        auto* pMesh = new xSBenchMesh(xCBox3(xCVec3(0.0f, -1.0f, 0.0f), xCVec3(2.4f, 3.0f, 598.0f)), 8);
        pMesh->m_oBuilder.m_vpMeshes.push_back(MakeQuad(-3.0f, -3.0f, 5.4f, 601.0f));
        pMesh->BuildAll();
        return pMesh;
    }();
    return *s_pMesh;
}

// Both ends lie on the middle line of the corridor, 1 m from its ends, so the straight path has no
// corner to turn.
xCVec3 const c_v3Start(1.2f, 0.0f, 1.0f);
xCVec3 const c_v3End(1.2f, 0.0f, 597.0f);

void BM_RequestFindPath(benchmark::State& state)
{
    xSBenchMesh& rMesh = Corridor();
    xCDetourRequest oRequest;
    // Done once before the loop, so setting up the node pool is not measured. The request is kept
    // and reused by every search.
    if (!oRequest.Initialize(rMesh.m_oMesh))
        return state.SkipWithError("no query");
    xCDetourRequestProfile const oProfile;
    for (auto _ : state)
        benchmark::DoNotOptimize(oRequest.FindPath(c_v3Start, c_v3End, oProfile));
    state.counters["polys"] = double(oRequest.GetCorridor().GetCount());
    state.counters["points"] = double(oRequest.GetPointCount());
    // Tells a real path from a search that failed early and only looks fast. The counters describe
    // the last pass.
    state.counters["found"] = oRequest.GetState() == xSDetourRequestState::PathFound ? 1.0 : 0.0;
}
BENCHMARK(BM_RequestFindPath)->Unit(benchmark::kMicrosecond);

void BM_RawFindPath(benchmark::State& state)
{
    xSBenchMesh& rMesh = Corridor();
    dtNavMeshQuery oQuery;
    if (dtStatusFailed(oQuery.init(rMesh.m_oMesh.GetNavMesh(), c_iDetourMaxQueryNodes)))
        return state.SkipWithError("no query");
    dtQueryFilter const oFilter;
    float const afExt[3] = {1.0f, 1.0f, 1.0f};
    // 250 is the size of all three arrays and the limit passed to both path calls, so they have to
    // change together.
    dtPolyRef auPolys[250];
    float afPath[250 * 3];
    unsigned char au8Flags[250];
    int iPolys = 0, iPoints = 0;
    for (auto _ : state)
    {
        // Zero is Detour's null reference. Resetting both for each pass keeps a failed search from
        // reusing the polygon of the pass before.
        dtPolyRef uStart = 0, uEnd = 0;
        oQuery.findNearestPoly(&c_v3Start.m_fX, afExt, &oFilter, &uStart, nullptr);
        oQuery.findNearestPoly(&c_v3End.m_fX, afExt, &oFilter, &uEnd, nullptr);
        oQuery.findPath(uStart, uEnd, &c_v3Start.m_fX, &c_v3End.m_fX, &oFilter, auPolys, &iPolys, 250);
        // With both options set, Detour adds a point only where the area changes between two
        // polygons. The corridor has one area throughout, so the result stays at its two ends
        // however many polygons it crosses.
        oQuery.findStraightPath(&c_v3Start.m_fX, &c_v3End.m_fX, auPolys, iPolys, afPath, au8Flags, nullptr, &iPoints,
                                250, DT_STRAIGHTPATH_AREA_CROSSINGS | DT_STRAIGHTPATH_ALL_CROSSINGS);
        benchmark::DoNotOptimize(iPoints);
    }
    state.counters["polys"] = double(iPolys);
    state.counters["points"] = double(iPoints);
}
BENCHMARK(BM_RawFindPath)->Unit(benchmark::kMicrosecond);

// Three meshes over the same 20 m square; the two newest only have floor
// on the far half, so a point on the near half asks all three.
struct xSThreeMeshes
{
    xSThreeMeshes()
    {
        xCBox3 const oBounds(xCVec3(0.0f, -1.0f, 0.0f), xCVec3(19.2f, 3.0f, 19.2f));
        for (int i = 0; i < 3; ++i)
        {
            m_vpMeshes.push_back(std::make_unique<xSBenchMesh>(oBounds, 16));
            xSBenchMesh& rMesh = *m_vpMeshes.back();
            // Only the first mesh has floor below z = 12. Registered last, the other two are the
            // newest and are asked before it.
            rMesh.m_oBuilder.m_vpMeshes.push_back(i == 0 ? MakeQuad(-1.0f, -1.0f, 20.0f, 20.0f)
                                                         : MakeQuad(-1.0f, 12.0f, 20.0f, 20.0f));
            rMesh.BuildAll();
            m_oWorld.RegisterNavMesh(rMesh.m_oMesh);
        }
    }
    // The world lets go of each mesh while it still exists: this body runs before the members are
    // destroyed.
    ~xSThreeMeshes()
    {
        for (auto& pMesh : m_vpMeshes)
            m_oWorld.UnregisterNavMesh(pMesh->m_oMesh);
    }
    xCDetourWorld m_oWorld;
    std::vector<std::unique_ptr<xSBenchMesh>> m_vpMeshes;
};

xSThreeMeshes& ThreeMeshes()
{
    static xSThreeMeshes* s_pMeshes = new xSThreeMeshes();
    return *s_pMeshes;
}

// With an extent of 1 m the search covers z from 2 to 4. The floor of the two newest meshes begins
// at 12, so they are asked in vain and the oldest one answers.
xCVec3 const c_v3Near(5.0f, 0.0f, 3.0f);
xCVec3 const c_v3Ext(1.0f, 2.0f, 1.0f);

void BM_WorldFindFlags(benchmark::State& state)
{
    xSThreeMeshes& rMeshes = ThreeMeshes();
    xUInt8 uFlags = 0;
    unsigned uRef = 0;
    bool bFound = false;
    for (auto _ : state)
    {
        bFound = rMeshes.m_oWorld.FindFlagsFromPosition(c_v3Near, c_v3Ext, uFlags, uRef);
        benchmark::DoNotOptimize(uFlags);
    }
    state.counters["found"] = bFound ? 1.0 : 0.0;
}
BENCHMARK(BM_WorldFindFlags)->Unit(benchmark::kMicrosecond);

void BM_RawFindFlags(benchmark::State& state)
{
    xSThreeMeshes& rMeshes = ThreeMeshes();
    dtQueryFilter const oFilter;
    unsigned short uFlags = 0;
    for (auto _ : state)
    {
        // Newest first, as the world walks them.
        for (int i = 2; i >= 0; --i)
        {
            // A new query for each mesh and pass, its allocation included in the time. The
            // nearest-polygon search uses no nodes, so the small pool does not limit it.
            dtNavMeshQuery oQuery;
            if (dtStatusFailed(oQuery.init(rMeshes.m_vpMeshes[i]->m_oMesh.GetNavMesh(), 2)))
                continue;
            dtPolyRef uRef = 0;
            // Finding no polygon is still a success here and leaves uRef at 0. It is getPolyFlags
            // below that fails on the null reference and sends the loop on to the next mesh.
            if (dtStatusFailed(oQuery.findNearestPoly(&c_v3Near.m_fX, &c_v3Ext.m_fX, &oFilter, &uRef, nullptr)))
                continue;
            if (dtStatusSucceed(rMeshes.m_vpMeshes[i]->m_oMesh.GetNavMesh()->getPolyFlags(uRef, &uFlags)))
                break;
        }
        benchmark::DoNotOptimize(uFlags);
    }
}
BENCHMARK(BM_RawFindFlags)->Unit(benchmark::kMicrosecond);

// 1,000 nearest-polygon searches spread over one mesh of 36 tiles: the
// mesh's FindPolyRefFromPosition against raw Detour on a query kept between
// calls; both must find the same polygons before they are timed.
std::vector<xCVec3> const& NearestPoints()
{
    static std::vector<xCVec3> const s_vPoints = [] {
        std::vector<xCVec3> vPoints;
        // 31 columns from x = 0.3 to 18.3 and 33 rows from z = 0.2 to 18.76, inside the 19.2 m
        // bounds. Point 999 is column 7 of row 32, at (4.5, 0.4, 18.76). The height of 0.4 is
        // within the vertical extent of 2.
        for (int i = 0; i < 1000; ++i)
            vPoints.emplace_back(0.3f + 0.6f * float(i % 31), 0.4f, 0.2f + 0.58f * float(i / 31));
        return vPoints;
    }();
    return s_vPoints;
}

void BM_MeshNearestPoly1000(benchmark::State& state)
{
    xCDetourNavMeshByTiles const& rMesh = ThreeMeshes().m_vpMeshes[0]->m_oMesh;
    std::vector<xCVec3> const& vPoints = NearestPoints();
    std::vector<unsigned> vEngine(vPoints.size()), vRaw(vPoints.size());
    dtNavMeshQuery oQuery;
    if (dtStatusFailed(oQuery.init(rMesh.GetNavMesh(), 2)))
        return state.SkipWithError("no query");
    dtQueryFilter const oFilter;
    for (size_t i = 0; i < vPoints.size(); ++i)
    {
        dtPolyRef uRef = 0;
        oQuery.findNearestPoly(&vPoints[i].m_fX, &c_v3Ext.m_fX, &oFilter, &uRef, nullptr);
        vRaw[i] = uRef;
        rMesh.FindPolyRefFromPosition(vPoints[i], c_v3Ext, vEngine[i]);
    }
    // Also rejects a reference of 0, as two lists of misses would agree as well. Any difference
    // ends the benchmark before a time is taken.
    if (vEngine != vRaw || std::count(vRaw.begin(), vRaw.end(), 0u) != 0)
        return state.SkipWithError("the mesh and raw Detour find other polygons");
    for (auto _ : state)
    {
        for (size_t i = 0; i < vPoints.size(); ++i)
            rMesh.FindPolyRefFromPosition(vPoints[i], c_v3Ext, vEngine[i]);
        benchmark::DoNotOptimize(vEngine.data());
    }
}
BENCHMARK(BM_MeshNearestPoly1000)->Unit(benchmark::kMicrosecond);

void BM_RawNearestPoly1000(benchmark::State& state)
{
    dtNavMesh const* pNavMesh = ThreeMeshes().m_vpMeshes[0]->m_oMesh.GetNavMesh();
    std::vector<xCVec3> const& vPoints = NearestPoints();
    std::vector<unsigned> vRefs(vPoints.size());
    dtNavMeshQuery oQuery;
    // The query is initialised outside the loop and kept for all passes, so only the searches are
    // timed.
    if (dtStatusFailed(oQuery.init(pNavMesh, 2)))
        return state.SkipWithError("no query");
    dtQueryFilter const oFilter;
    for (auto _ : state)
    {
        for (size_t i = 0; i < vPoints.size(); ++i)
        {
            dtPolyRef uRef = 0;
            oQuery.findNearestPoly(&vPoints[i].m_fX, &c_v3Ext.m_fX, &oFilter, &uRef, nullptr);
            vRefs[i] = uRef;
        }
        benchmark::DoNotOptimize(vRefs.data());
    }
}
BENCHMARK(BM_RawNearestPoly1000)->Unit(benchmark::kMicrosecond);

// The hero's tap: up to 16 searches with extents growing by 1 m until one
// gives a path; the end lies 12 m off the corridor.
void BM_HeroGrowingExtents(benchmark::State& state)
{
    xSBenchMesh& rMesh = Corridor();
    xCDetourRequest oRequest;
    if (!oRequest.Initialize(rMesh.m_oMesh))
        return state.SkipWithError("no query");
    xCVec3 const v3Off(14.0f, 0.0f, 150.0f);
    int iAttempts = 0;
    for (auto _ : state)
    {
        // A new profile for each pass, so the extents of the pass before do not carry over.
        xCDetourRequestProfile oProfile;
        // The corridor ends at x = 2.4 and the target is at x = 14. Attempt 11 reaches x = 3 and
        // misses, attempt 12 reaches x = 2 and touches it. If all attempts fail, the counter ends
        // at 17.
        for (iAttempts = 1; iAttempts <= 16; ++iAttempts)
        {
            float const e = float(iAttempts);
            oProfile.SetEndPolyExtent(xCVec3(e, e, e));
            if (oRequest.FindPath(c_v3Start, v3Off, oProfile))
                break;
        }
        benchmark::DoNotOptimize(iAttempts);
    }
    state.counters["attempts"] = double(iAttempts);
}
BENCHMARK(BM_HeroGrowingExtents)->Unit(benchmark::kMicrosecond);

void BM_ChangeAreaFlagsInBounds(benchmark::State& state)
{
    xSBenchMesh& rMesh = Corridor();
    // Larger than the corridor by at least 1 m on each side, so no polygon is left out for lying
    // on the border.
    xCBox3 const oAll(xCVec3(-1.0f, -2.0f, -1.0f), xCVec3(4.0f, 4.0f, 599.0f));
    unsigned uCount = 0;
    rMesh.m_oMesh.CountPolygonsInBounds(oAll, false, false, uCount);
    xUInt8 u8Value = 0x02;
    for (auto _ : state)
    {
        rMesh.m_oMesh.ChangeAreaFlagsInBounds(oAll, u8Value, 0x02, false, false);
        u8Value ^= 0x02;
    }
    // The corridor is shared with the path benchmarks. After an odd number of passes bit 0x02 is
    // still set, so it is cleared here for whoever runs next.
    rMesh.m_oMesh.ChangeAreaFlagsInBounds(oAll, 0x00, 0x02, false, false);
    state.counters["polys"] = double(uCount);
}
BENCHMARK(BM_ChangeAreaFlagsInBounds)->Unit(benchmark::kMicrosecond);

// A 200 m straight path re-sampled every 2 m on the polygons.
void BM_ComputePathWithPolyHeight(benchmark::State& state)
{
    xSBenchMesh& rMesh = Corridor();
    xCDetourRequest oRequest;
    if (!oRequest.Initialize(rMesh.m_oMesh))
        return state.SkipWithError("no query");
    for (auto _ : state)
    {
        // The call replaces the points with its own result, so the two input points are put back
        // for each pass, off the clock. Without this, later passes would start from an already
        // sampled path.
        state.PauseTiming();
        oRequest.m_av3Points[0] = xCVec3(1.2f, 0.0f, 50.0f);
        oRequest.m_av3Points[1] = xCVec3(1.2f, 0.0f, 250.0f);
        oRequest.m_uPointCount = 2;
        state.ResumeTiming();
        oRequest.ComputePathWithPolyHeight();
    }
    state.counters["points"] = double(oRequest.GetPointCount());
}
BENCHMARK(BM_ComputePathWithPolyHeight)->Unit(benchmark::kMicrosecond);
} // namespace
