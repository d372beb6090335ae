// The level navigation objects against raw Detour doing the same work: the
// registration of a 100-tile multi-tile object (grid link and insertion of
// built tiles) against dtNavMesh::init and 100 addTile of the same data; one
// area-mark apply against queryPolygons with setPolyFlags and setPolyArea
// over the same polygons; the crowd's Update of 128 agents against a raw
// dtCrowd::update; and, reported alone, the default builder's collection
// for one tile among 500 shape-list objects.
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Navigation/Detour/xDetourAdapter.h"
#include "Common/Navigation/Detour/xDetourCrowd.h"
#include "Common/Navigation/Detour/xDetourMeshTile.h"
#include "Common/Navigation/Detour/xDetourNavMesh.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Detour/xDetourSceneContext.h"
#include "Common/Navigation/Game/xDetourAreaMarkGo.h"
#include "Common/Navigation/Game/xDetourCollectors.h"
#include "Common/Navigation/Game/xDetourMultiTileNavMeshGo.h"
#include "Common/Physics/Game/xPhysicStaticShapeListGo.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Navigation/xDetourTestFixtures.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// A flat quad at height 0.
std::unique_ptr<xSTriangleMesh> MakeQuad(float x0, float z0, float x1, float z1)
{
    return xDetourTest::MakeQuad(x0, z0, x1, z1, 0.0f);
}

class xCFloorBuilder : public xIDetourMeshTileTriangleBuilder
{
public:
    // The input is ignored: every tile gets the whole floor, whatever its bounds. The quad stays
    // owned by the builder, which therefore has to live as long as tiles are built.
    void Build(xCParamInDetourTriangleBuilder&, xCParamOutDetourTriangleBuilder& out) override
    {
        out.AddMesh(*m_pFloor, xCMatrix4::Identity, 0x01);
    }
    // Reaches 1 m past the 48 m grid on each side, so the outer tiles see floor beyond the grid
    // instead of an edge right at its border.
    std::unique_ptr<xSTriangleMesh> m_pFloor = MakeQuad(-1.0f, -1.0f, 49.0f, 49.0f);
};

// A scene with the navigation context and a level holding a 10 x 10
// multi-tile object of 4.8 m tiles, built once.
struct xSLevel
{
    // Bounds and builder are set before the object enters the level, and the tiles are built last,
    // when object, level and scene are connected. 48 m of bounds at 4.8 m a tile gives 10 tiles
    // per axis, 100 in all.
    xSLevel()
    {
        xStartReflectionForTests();
        _xInitTermDetourMemory(true);
        m_oScene.AddSceneContext(m_oContext);
        m_pGo->GrabNavMesh().m_b3LocalBounds = xCBox3(xCVec3(0.0f, -1.0f, 0.0f), xCVec3(48.0f, 3.0f, 48.0f));
        m_pGo->GrabNavMesh().SetTriangleBuilder(&m_oBuilder);
        m_oLevel.AddGameObject(*m_pGo);
        m_oScene.AddLevel(m_oLevel, true);
        m_pGo->BuildAllTiles();
    }
    // Members are destroyed in reverse order: the level goes first, and the builder, the context
    // and the scene it was connected to follow. Keep this order when adding members.
    xCGameScene m_oScene;
    xCDetourSceneContext m_oContext;
    xCFloorBuilder m_oBuilder;
    xCGameLevel m_oLevel;
    xCBasicDetourMultiTileNavMeshGo* m_pGo = new xCBasicDetourMultiTileNavMeshGo();
};

// Built at the first call and shared afterwards. Some callers below ignore the result and call it
// just for its side effects, the start of the reflection and of the Detour memory.
xSLevel& Level()
{
    static xSLevel s_oLevel;
    return s_oLevel;
}

void BM_MultiTileRegistration(benchmark::State& state)
{
    xSLevel& rLevel = Level();
    for (auto _ : state)
    {
        state.PauseTiming();
        // Undoes the previous registration off the clock, so each pass times a full one. Every
        // pass ends registered, which leaves the shared level with a live mesh for the raw
        // benchmark.
        rLevel.m_pGo->OnGameUnregister();
        state.ResumeTiming();
        rLevel.m_pGo->OnGameRegister();
    }
    state.counters["inserted"] = double(rLevel.m_pGo->GetNavMesh().GetInsertedTileCount());
}
BENCHMARK(BM_MultiTileRegistration)->Unit(benchmark::kMicrosecond);

void BM_RawInitAndAddTiles(benchmark::State& state)
{
    xSLevel& rLevel = Level();
    // A copy of the live mesh's parameters, so the raw mesh is initialised with the same origin,
    // tile size and limits.
    dtNavMeshParams const oParams = *rLevel.m_pGo->GetNavMesh().GetNavMesh()->getParams();
    std::vector<std::pair<unsigned char*, int>> vBlobs;
    // Collected before the timing starts. Tiles without data are left out, so the counter at the
    // end tells how many blobs a pass really adds and can be held against the count of the other
    // benchmark.
    for (xCDetourMeshTile* pTile : rLevel.m_pGo->m_vpTiles)
        if (pTile->GetData())
            vBlobs.emplace_back(const_cast<unsigned char*>(pTile->GetData()), pTile->GetDataSize());
    for (auto _ : state)
    {
        dtNavMesh* const pMesh = dtAllocNavMesh();
        pMesh->init(&oParams);
        // Flags of 0 leave out DT_TILE_FREE_DATA: the raw mesh does not own the blobs and
        // dtFreeNavMesh leaves them alone, so the next pass can add them again. The last reference
        // of 0 lets Detour choose the slot.
        for (auto const& rBlob : vBlobs)
            pMesh->addTile(rBlob.first, rBlob.second, 0, 0, nullptr);
        // Freeing is kept off the clock, as the unregistration is in the benchmark it is compared
        // with.
        state.PauseTiming();
        dtFreeNavMesh(pMesh);
        state.ResumeTiming();
    }
    state.counters["inserted"] = double(vBlobs.size());
}
BENCHMARK(BM_RawInitAndAddTiles)->Unit(benchmark::kMicrosecond);

// A mark over about 1,000 polygons: a 36 m floor of 1.2 m tiles (one or two
// polygons each) in a scene of its own, the mark touching what it covers.
struct xSMarked
{
    xSMarked()
    {
        Level();
        m_oScene.AddSceneContext(m_oContext);
        // 36 m at 1.2 m a tile makes 30 x 30 = 900 tiles, so even one polygon per tile comes close
        // to the wanted thousand.
        m_pGo->GrabNavMesh().m_iTileSize = 4;
        m_pGo->GrabNavMesh().m_b3LocalBounds = xCBox3(xCVec3(0.0f, -1.0f, 0.0f), xCVec3(36.0f, 3.0f, 36.0f));
        m_pGo->GrabNavMesh().SetTriangleBuilder(&m_oBuilder);
        // Position and local bounds add up to a box from 1 to 35 in x and z and from -1 to 1 in y.
        // BM_RawQueryAndSetFlags repeats this box by hand, so change both together.
        m_pMark->SetInitialPos(xCVec3(18.0f, 0.0f, 18.0f));
        xCDetourAreaMarkGoCpt& rCpt = m_pMark->GrabAreaMarkCpt();
        rCpt.m_b3LocalBounds = xCBox3(xCVec3(-17.0f, -1.0f, -17.0f), xCVec3(17.0f, 1.0f, 17.0f));
        // Polygons that merely overlap the box count too, which is also how queryPolygons selects.
        rCpt.m_bInsideOnly = false;
        rCpt.GrabAreaMark().m_bExtendByRadius = false;
        rCpt.GrabAreaMark().m_u8Flags = 0x02;
        rCpt.GrabAreaMark().m_u8FlagsMask = 0x02;
        m_oLevel.AddGameObject(*m_pGo);
        m_oLevel.AddGameObject(*m_pMark);
        m_oScene.AddLevel(m_oLevel, true);
        m_pGo->BuildAllTiles();
    }
    xCGameScene m_oScene;
    xCDetourSceneContext m_oContext;
    xCFloorBuilder m_oBuilder;
    xCGameLevel m_oLevel;
    xCBasicDetourMultiTileNavMeshGo* m_pGo = new xCBasicDetourMultiTileNavMeshGo();
    xCBasicDetourAreaMarkGo* m_pMark = new xCBasicDetourAreaMarkGo();
};

xSMarked& Marked()
{
    static xSMarked s_oMarked;
    return s_oMarked;
}

void BM_AreaMarkApply(benchmark::State& state)
{
    xCDetourAreaMarkGoCpt& rCpt = Marked().m_pMark->GrabAreaMarkCpt();
    xUInt8 u8Value = 0x02;
    for (auto _ : state)
    {
        rCpt.ChangeAreaFlagsInBounds(u8Value, 0xFF, false);
        // Flips between 0x02 and 0x00, so each pass writes another value than the one before
        // instead of repeating it.
        u8Value ^= 0x02;
    }
    unsigned uCount = 0;
    rCpt.CountPolygonsInBounds(uCount, false);
    state.counters["polys"] = double(uCount);
}
BENCHMARK(BM_AreaMarkApply)->Unit(benchmark::kMicrosecond);

void BM_RawQueryAndSetFlags(benchmark::State& state)
{
    dtNavMesh& rMesh = *Marked().m_pGo->GrabNavMesh().GetNavMesh();
    // Centre 18 and half size 17 span 1 to 35, the world box of the mark.
    float const afCentre[3] = {18.0f, 0.0f, 18.0f}, afHalf[3] = {17.0f, 1.0f, 17.0f};
    // Its size is also the limit given to queryPolygons, which returns no more than that many
    // references. The two have to change together, and the counter shows how near the result
    // comes.
    std::vector<dtPolyRef> vRefs(1000);
    unsigned short uValue = 0x02;
    int iCount = 0;
    for (auto _ : state)
    {
        // A short-lived query, as every edit of the world makes.
        dtNavMeshQuery oQuery;
        // Two nodes are enough because queryPolygons walks the tiles and needs no graph search.
        // Allocating the query is part of the measured cost.
        oQuery.init(&rMesh, 2);
        dtQueryFilter const oFilter;
        oQuery.queryPolygons(afCentre, afHalf, &oFilter, vRefs.data(), &iCount, 1000);
        for (int i = 0; i < iCount; ++i)
        {
            unsigned char uArea = 0;
            rMesh.getPolyArea(vRefs[size_t(i)], &uArea);
            // Replaces bit 0x02 and keeps the rest: an area of 0x01 becomes 0x03 with a value of
            // 0x02, and 0x01 again on the next pass with a value of 0x00. The result is stored
            // both as area and as flags.
            unsigned char const uNew = (uArea & ~0x02) | (uValue & 0x02);
            rMesh.setPolyArea(vRefs[size_t(i)], uNew);
            rMesh.setPolyFlags(vRefs[size_t(i)], uNew);
        }
        uValue ^= 0x02;
    }
    state.counters["polys"] = double(iCount);
}
BENCHMARK(BM_RawQueryAndSetFlags)->Unit(benchmark::kMicrosecond);

// 128 agents walking across a single-mesh floor, in our crowd and a raw one.
struct xSCrowds
{
    xSCrowds()
    {
        Level();
        std::unique_ptr<xSTriangleMesh> const pFloor = MakeQuad(0.0f, 0.0f, 60.0f, 60.0f);
        xSTriangleMesh const* const apMeshes[] = {pFloor.get()};
        xCMatrix4 const* const apTransforms[] = {&xCMatrix4::Identity};
        rcConfig const oConfig = xDetourTest::FloorConfig(60.0f);
        m_oMesh.Build(xCTBuffer<xSTriangleMesh const* const>(apMeshes, 1),
                      xCTBuffer<xCMatrix4 const* const>(apTransforms, 1), oConfig);
        // The world gets its mesh before it is asked for a crowd. The mesh is also declared before
        // the world, so it is destroyed after it.
        m_oWorld.m_pSingleNavMesh = &m_oMesh;
        m_pCrowd = m_oWorld.CreateCrowd(m_oSettings, 128);
        m_pRaw = dtAllocCrowd();
        // Same capacity, radius and navigation mesh as the crowd above, so both move their agents
        // over identical polygons.
        m_pRaw->init(128, m_oSettings.GetRadius(), &m_oMesh.GrabNavMesh());
        dtNavMeshQuery oQuery;
        oQuery.init(&m_oMesh.GetNavMesh(), 2048);
        dtQueryFilter const oFilter;
        float const afExt[3] = {2.0f, 2.0f, 2.0f};
        for (int i = 0; i < 128; ++i)
        {
            // 16 columns by 8 rows, with targets mirrored through the middle of the floor. Agent 0
            // goes from (2, 2) to (58, 58), agent 127 from (54.5, 12.5) to (5.5, 47.5), so the
            // routes cross.
            xCVec3 const v3Start(2.0f + float(i % 16) * 3.5f, 0.0f, 2.0f + float(i / 16) * 1.5f);
            xCVec3 const v3Target(58.0f - float(i % 16) * 3.5f, 0.0f, 58.0f - float(i / 16) * 1.5f);
            m_pCrowd->AddAgent(m_aAgents[i], v3Start);
            m_aAgents[i].SetMoveTarget(v3Target);
            // Passing the address of m_fX relies on x, y and z lying next to each other as three
            // floats. The returned index names the agent in the move request below.
            int const iRaw = m_pRaw->addAgent(&v3Start.m_fX, &m_oSettings.GetParams());
            dtPolyRef uRef = 0;
            float afNearest[3];
            // Detour wants a target as a polygon and a point on it, so the position is first put
            // on the mesh.
            oQuery.findNearestPoly(&v3Target.m_fX, afExt, &oFilter, &uRef, afNearest);
            m_pRaw->requestMoveTarget(iRaw, uRef, afNearest);
        }
    }
    xCDetourNavMesh m_oMesh;
    xCDetourWorld m_oWorld;
    xCDetourCrowdAgentSettings m_oSettings;
    xCDetourCrowd* m_pCrowd = nullptr;
    dtCrowd* m_pRaw = nullptr;
    xCDetourCrowdAgent m_aAgents[128];
};

xSCrowds& Crowds()
{
    static xSCrowds s_oCrowds;
    return s_oCrowds;
}

void BM_CrowdUpdate(benchmark::State& state)
{
    xCDetourCrowd& rCrowd = *Crowds().m_pCrowd;
    xSTime oTime;
    for (auto _ : state)
    {
        // The clock has to advance before each Update. The step of 1/60 s equals the one given to
        // the raw crowd.
        oTime.Increment(1.0f / 60.0f);
        rCrowd.Update(oTime);
    }
}
BENCHMARK(BM_CrowdUpdate)->Unit(benchmark::kMicrosecond);

void BM_RawCrowdUpdate(benchmark::State& state)
{
    dtCrowd& rCrowd = *Crowds().m_pRaw;
    // The crowd is shared and keeps its state, so each step continues from the last one and the
    // work changes as the agents approach their targets.
    for (auto _ : state)
        rCrowd.update(1.0f / 60.0f, nullptr);
}
BENCHMARK(BM_RawCrowdUpdate)->Unit(benchmark::kMicrosecond);

// 500 box shape lists on a grid of 2 m; one tile of 4.8 m in the middle.
void BM_DefaultBuilderOneTileAmong500(benchmark::State& state)
{
    // Called for the reflection it starts, which has to happen before the game objects below are
    // created.
    Level();
    // Kept for the program's life: the scene points at its objects until exit.
    static xCGameScene* const s_pScene = [] {
        xCGameScene* const pScene = new xCGameScene();
        for (int i = 0; i < 500; ++i)
        {
            xCPhysicStaticShapeListGo* const pGo = new xCPhysicStaticShapeListGo();
            pGo->GrabShapeList().SetShapeType(xSPhysCpntShapeType::eAutoBox);
            // 25 columns by 20 rows, so x runs to 48 and z to 38. Object 237 stands in column 12
            // and row 9, at (24, 0, 18).
            pGo->SetInitialPos(xCVec3(float(i % 25) * 2.0f, 0.0f, float(i / 25) * 2.0f));
            pScene->AddGameObject(*pGo);
        }
        return pScene;
    }();
    xCDetourMeshTileTriangleBuilderDefault oBuilder;
    oBuilder.m_pScene = s_pScene;
    xCDetourNavMeshByTiles oMesh;
    xCParamInDetourTriangleBuilder oIn;
    oIn.m_pNavMesh = &oMesh;
    // This is tile (4, 3) of a 4.8 m grid: 4 x 4.8 = 19.2 and 3 x 4.8 = 14.4. Few of the 500
    // objects stand near it, and the collection has to sort out the others.
    oIn.m_b3TileBounds = xCBox3(xCVec3(19.2f, -2.0f, 14.4f), xCVec3(24.0f, 3.0f, 19.2f));
    unsigned uMeshes = 0;
    for (auto _ : state)
    {
        // A new output for each pass, so the meshes of earlier passes do not pile up and the
        // counter holds the result of one tile.
        xCParamOutDetourTriangleBuilder oOut;
        oBuilder.Build(oIn, oOut);
        uMeshes = oOut.m_vpMeshes.GetCount();
    }
    state.counters["kept"] = double(uMeshes);
}
BENCHMARK(BM_DefaultBuilderOneTileAmong500)->Unit(benchmark::kMicrosecond);
} // namespace
