// The worst tap of tap-to-move against raw Bullet and raw Detour doing the
// same work in one run: a far camera taps a wall far beyond the floor, so
// the walk back onto the floor casts some 350 rays, and the path search that
// follows fails its 16 attempts of growing extents (the end lies 4.95 m off
// the navigation mesh). The raw side casts the same segments through the
// Bullet world and makes the same nearest-polygon queries (and would make
// the same path and straight-path calls) with the same extents and filter.
// Reported alone: a corner turn that asks for a path every frame.
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Navigation/Detour/xDetourAdapter.h"
#include "Common/Navigation/Detour/xDetourMeshTile.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Detour/xDetourRequest.h"
#include "Common/Navigation/Detour/xDetourTriangleBuilder.h"
#include "Common/Physics/Bullet/xBulletWorld.h"
#include "Common/Physics/Game/xPhysicStaticBoxGo.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Kernel/Time/xTime.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/App/xKmGame.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Settings/xKmSku.h"
#include "Tests/Support/xStartReflection.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// The navigation floor: a flat quad at height 0 over z from 0 to 5.
std::unique_ptr<xSTriangleMesh> MakeQuad(float x0, float z0, float x1, float z1)
{
    auto pMesh = std::make_unique<xSTriangleMesh>();
    xSVertex* pVertices = pMesh->SetVertexCount(4);
    pVertices[0].m_v3Position = xCVec3(x0, 0.0f, z0);
    pVertices[1].m_v3Position = xCVec3(x0, 0.0f, z1);
    pVertices[2].m_v3Position = xCVec3(x1, 0.0f, z1);
    pVertices[3].m_v3Position = xCVec3(x1, 0.0f, z0);
    xSTriangle* pTriangles = pMesh->SetTriangleCount(2);
    pTriangles[0].Set(0, 1, 2);
    pTriangles[1].Set(0, 2, 3);
    return pMesh;
}

class xCQuadBuilder : public xIDetourMeshTileTriangleBuilder
{
public:
    void Build(xCParamInDetourTriangleBuilder&, xCParamOutDetourTriangleBuilder& out) override
    {
        out.AddMesh(*m_pMesh, xCMatrix4::Identity, 0x01);
    }
    std::unique_ptr<xSTriangleMesh> m_pMesh = MakeQuad(-6.0f, -1.0f, 6.0f, 6.0f);
};

struct xSNavFloor
{
    xSNavFloor()
    {
        _xInitTermDetourMemory(true);
        m_oMesh.m_b3WorldBounds = xCBox3(xCVec3(-4.8f, -1.0f, 0.0f), xCVec3(4.8f, 3.0f, 4.8f));
        m_oMesh.m_iTileSize = 16;
        m_oMesh.SetTriangleBuilder(&m_oBuilder);
        m_oMesh.BuildGrid();
        m_oMesh.m_bEnabled = true;
        for (int y = 0; y < m_oMesh.m_iTilesCountY; ++y)
            for (int x = 0; x < m_oMesh.m_iTilesCountX; ++x)
            {
                m_vpTiles.push_back(std::make_unique<xCDetourMeshTile>());
                xCDetourMeshTile& rTile = *m_vpTiles.back();
                rTile.SetIndex(xCInt2(x, y));
                rTile.LinkTile(m_oMesh);
                rTile.BuildTile(m_oMesh, xCDetourNavMeshBuildInfo());
                rTile.InsertInNavMesh(m_oMesh);
            }
    }
    xCQuadBuilder m_oBuilder;
    xCDetourNavMeshByTiles m_oMesh;
    std::vector<std::unique_ptr<xCDetourMeshTile>> m_vpTiles;
};

xSNavFloor& NavFloor()
{
    static xSNavFloor* s_pFloor = new xSNavFloor();
    return *s_pFloor;
}

// The hero's search: a request bound once to the bench's mesh.
bool MeshSearch(xCKmHeroGo&, xCDetourRequest& request, xCVec3 const& start, xCVec3 const& end,
                xCDetourRequestProfile const& profile)
{
    if (request.GetState() == xSDetourRequestState::NotAvailable && !request.Initialize(NavFloor().m_oMesh))
        return false;
    request.FindPath(start, end, profile, false);
    return request.GetState() == xSDetourRequestState::PathFound ||
           request.GetState() == xSDetourRequestState::PathFoundNearEnd;
}

xCVec3 const c_v3Eye(0.0f, 30.0f, 30.0f);
// The wall's face is at z = -39.9, far beyond the floor's end at z = -5.
xCVec3 const c_v3Aim(0.0f, 1.0f, -39.9f);

// The hero on a physical floor (z from -5 to 5) before a far wall.
struct xSTapScene
{
    xSTapScene()
    {
        xStartReflectionForTests();
        g_sKmSku = "Android"_xs;
        m_oGame.GrabOptions().CreateDefault();
        m_oGame.GrabOptions().m_bOnScreenMovePad = false;
        m_pScene = std::make_unique<xCKmGameScene>();
        m_pScene->_SetGame(m_oGame);
        m_pLevel = std::make_unique<xCGameLevel>();
        m_pHero = new xCKmHeroGo;
        m_pHero->SetGoName("Hero"_xs);
        m_pHero->SetInitialPos(xCVec3(0.0f, 0.0f, 2.0f));
        auto box = [&](xCVec3 const& centre, xCVec3 const& half, xUInt16 group) {
            xCPhysicStaticBoxGo* const pBox = new xCPhysicStaticBoxGo;
            pBox->m_v3HalfExtent = half;
            pBox->SetInitialPos(centre);
            pBox->m_oFilter.Set(group, 0xFFFF);
            m_pLevel->AddGameObject(*pBox);
        };
        box(xCVec3(0.0f, -0.5f, 0.0f), xCVec3(20.0f, 0.5f, 5.0f), 0x2);
        box(xCVec3(0.0f, 5.0f, -40.0f), xCVec3(20.0f, 5.0f, 0.1f), 0x8);
        m_pLevel->AddGameObject(*m_pHero);
        m_pScene->AddLevel(*m_pLevel, true);
        m_pScene->GameStart();
        xCKmHeroGo::ms_pfTapPathSearch = &MeshSearch;
    }
    ~xSTapScene()
    {
        xCKmHeroGo::ms_pfTapPathSearch = nullptr;
        m_pScene->GameStop();
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        m_pScene->_ClearGame();
    }
    xCKmGame m_oGame;
    std::unique_ptr<xCKmGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
    xCKmHeroGo* m_pHero = nullptr;
};

bool Tap(xCKmHeroGo& hero)
{
    xCVec3 const v3Dir = (c_v3Aim - c_v3Eye).GetNormalized();
    return hero._RaycastTapRay(c_v3Eye, c_v3Eye + v3Dir * 100.0f, c_v3Eye, v3Dir, false);
}

void BM_HeroWorstTap(benchmark::State& state)
{
    xSTapScene oScene;
    xCKmHeroGo& rHero = *oScene.m_pHero;
    bool bWalk = false;
    for (auto _ : state)
    {
        bWalk = Tap(rHero);
        if (bWalk)
            rHero._PathfindingRequest();
        benchmark::DoNotOptimize(rHero.m_bPathfindingActive);
    }
    state.counters["walk"] = bWalk ? 1.0 : 0.0;
    state.counters["following"] = rHero.m_bPathfindingActive ? 1.0 : 0.0;
    state.counters["end_z"] = double(rHero.m_v3PathfindingTargetPos.m_fZ);
}
BENCHMARK(BM_HeroWorstTap)->Unit(benchmark::kMicrosecond);

// The same work by hand: the tap's ray, the same walk-back steps and down
// rays through the Bullet world, and the 16 nearest-polygon pairs (and the
// path calls whenever both ends are found) on the same mesh.
void BM_RawWorstTap(benchmark::State& state)
{
    xSTapScene oScene;
    xCBulletWorld* const pWorld = dynamic_cast<xCBulletWorld*>(oScene.m_pScene->GetPhysicWorld());
    if (!pWorld)
        return state.SkipWithError("no Bullet world");
    btCollisionWorld& rBullet = pWorld->GetDynamicsWorld();
    xSNavFloor& rFloor = NavFloor();
    dtNavMeshQuery oQuery;
    if (dtStatusFailed(oQuery.init(rFloor.m_oMesh.GetNavMesh(), c_iDetourMaxQueryNodes)))
        return state.SkipWithError("no query");
    dtQueryFilter oFilter;
    oFilter.setExcludeFlags(2);
    xCVec3 const v3Hero(0.0f, 0.0f, 2.0f);
    auto const cast = [&](xCVec3 const& a, xCVec3 const& b, short mask, btVector3& hit) {
        btVector3 const oFrom(a.m_fX, a.m_fY, a.m_fZ), oTo(b.m_fX, b.m_fY, b.m_fZ);
        btCollisionWorld::ClosestRayResultCallback oCallback(oFrom, oTo);
        oCallback.m_collisionFilterGroup = short(0xFFFF);
        oCallback.m_collisionFilterMask = mask;
        rBullet.rayTest(oFrom, oTo, oCallback);
        hit = oCallback.m_hitPointWorld;
        return oCallback.hasHit();
    };
    dtPolyRef auPolys[250];
    float afPath[250 * 3];
    unsigned char au8Flags[250];
    int iRays = 0;
    for (auto _ : state)
    {
        iRays = 0;
        xCVec3 const v3Dir = (c_v3Aim - c_v3Eye).GetNormalized();
        btVector3 oHit;
        ++iRays;
        if (!cast(c_v3Eye, c_v3Eye + v3Dir * 100.0f, 14, oHit))
            continue;
        xCVec3 v3Dest(oHit.x(), oHit.y(), oHit.z());
        float t = std::sqrt((v3Dest - c_v3Eye).GetSquareNorm());
        bool bFloor = false;
        while (t > 0.0f && !bFloor)
        {
            v3Dest.m_fZ += 0.1f;
            ++iRays;
            if (cast(v3Dest, v3Dest - xCVec3(0.0f, 10.0f, 0.0f), 6, oHit))
            {
                v3Dest = xCVec3(oHit.x(), oHit.y(), oHit.z());
                bFloor = true;
            }
            t -= 0.1f;
        }
        for (unsigned k = 1; k <= 16; ++k)
        {
            float const afExt[3] = {0.1f * float(k), 1.0f, 0.1f * float(k)};
            dtPolyRef uStart = 0, uEnd = 0;
            oQuery.findNearestPoly(&v3Hero.m_fX, afExt, &oFilter, &uStart, nullptr);
            oQuery.findNearestPoly(&v3Dest.m_fX, afExt, &oFilter, &uEnd, nullptr);
            if (!uStart || !uEnd)
                continue;
            int iPolys = 0, iPoints = 0;
            oQuery.findPath(uStart, uEnd, &v3Hero.m_fX, &v3Dest.m_fX, &oFilter, auPolys, &iPolys, 250);
            oQuery.findStraightPath(&v3Hero.m_fX, &v3Dest.m_fX, auPolys, iPolys, afPath, au8Flags, nullptr, &iPoints,
                                    250, DT_STRAIGHTPATH_AREA_CROSSINGS | DT_STRAIGHTPATH_ALL_CROSSINGS);
            benchmark::DoNotOptimize(iPoints);
            break;
        }
        benchmark::DoNotOptimize(v3Dest);
    }
    state.counters["rays"] = double(iRays);
}
BENCHMARK(BM_RawWorstTap)->Unit(benchmark::kMicrosecond);

// A 2 s corner turn: each frame of 1/60 s between 0.15 and 1.57 rad off the
// corner asks for the path again (reported alone, per frame).
void BM_HeroCornerTurnFrame(benchmark::State& state)
{
    xSTapScene oScene;
    xCKmHeroGo& rHero = *oScene.m_pHero;
    xSTime oFrame;
    oFrame.m_fDelta = 1.0f / 60.0f;
    for (auto _ : state)
    {
        state.PauseTiming();
        rHero.Teleport(xCVec3(0.0f, 0.0f, 2.0f), xCVec3(1.0f, 0.0f, 0.0f));
        rHero.m_v3PathfindingTargetPos = xCVec3(3.0f, 0.0f, 0.5f);
        rHero._PathfindingRequest();
        state.ResumeTiming();
        float fMove = 0.0f, fTurn = 0.0f;
        rHero._PathfindingUpdate(oFrame, fMove, fTurn);
        benchmark::DoNotOptimize(fTurn);
    }
    state.counters["following"] = rHero.m_bPathfindingActive ? 1.0 : 0.0;
}
BENCHMARK(BM_HeroCornerTurnFrame)->Unit(benchmark::kMicrosecond);
// The path part alone: the 16 failing attempts through the hero's request,
// and the 16 nearest-polygon pairs by hand.
void BM_HeroSixteenFailedAttempts(benchmark::State& state)
{
    xSTapScene oScene;
    xCKmHeroGo& rHero = *oScene.m_pHero;
    for (auto _ : state)
    {
        rHero.m_v3PathfindingTargetPos = xCVec3(0.0f, 0.0f, -4.95f);
        rHero._PathfindingRequest();
        benchmark::DoNotOptimize(rHero.m_bPathfindingActive);
    }
    state.counters["following"] = rHero.m_bPathfindingActive ? 1.0 : 0.0;
}
BENCHMARK(BM_HeroSixteenFailedAttempts)->Unit(benchmark::kMicrosecond);

void BM_RawSixteenFailedAttempts(benchmark::State& state)
{
    dtNavMeshQuery oQuery;
    if (dtStatusFailed(oQuery.init(NavFloor().m_oMesh.GetNavMesh(), c_iDetourMaxQueryNodes)))
        return state.SkipWithError("no query");
    dtQueryFilter oFilter;
    oFilter.setExcludeFlags(2);
    xCVec3 const v3Hero(0.0f, 0.0f, 2.0f);
    xCVec3 const v3End(0.0f, 0.0f, -4.95f);
    for (auto _ : state)
        for (unsigned k = 1; k <= 16; ++k)
        {
            float const afExt[3] = {0.1f * float(k), 1.0f, 0.1f * float(k)};
            dtPolyRef uStart = 0, uEnd = 0;
            oQuery.findNearestPoly(&v3Hero.m_fX, afExt, &oFilter, &uStart, nullptr);
            oQuery.findNearestPoly(&v3End.m_fX, afExt, &oFilter, &uEnd, nullptr);
            benchmark::DoNotOptimize(uEnd);
        }
}
BENCHMARK(BM_RawSixteenFailedAttempts)->Unit(benchmark::kMicrosecond);
} // namespace
