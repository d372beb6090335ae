// 500 blob shadows whose casters move every frame over a floor of the game's
// sphere-physics engine, against the floor of that work: 500 ray casts of
// the same rays through 500 ray-cast agents of the same engine.
#include "Bench/Support/xBenchArchiveRoot.h"
#include "Bench/Physics/xBenchEngineGame.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Volumes/xBox2.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Math/Volumes/xQuadTree.h"
#include "Common/Physics/Game/xGoCptShadow.h"
#include "Common/Physics/xPhysicEngine.h"
#include "Common/Physics/xStaticOBox.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// Moves 500 casters over a flat floor and times the shadow components' updates, then times bare
// ray casts from the same positions. Both benchmarks build the same field, the second with no
// shadows in it, and take positions from one function of caster and frame, so their rays match.
// The field wires tree, engine, floor and game together before the scene starts, and takes them
// apart in a fixed order. Each benchmark reports an error if a ray of the last frame missed the
// floor.
constexpr unsigned c_uCasters = 500;

class xCShadowHolderGo : public xCGameObject
{
public:
    // The component is a member, so it lives exactly as long as its holder and m_vpShadows can
    // point straight at it.
    xCShadowHolderGo() { AddExistingComponent(m_oShadow, "Shadow"_xs); }
    xCGoCptShadow m_oShadow;
};

// The caster u at frame f: on a 25 × 20 grid, swaying and bobbing.
xCVec3 CasterPos(unsigned u, unsigned f)
{
    // Climbs from 0 to 6.3 over 64 frames, then jumps back. Caster 26 at frame 10 has phase 1 and
    // stands at (-22, 2.5, -18). Across all frames x stays within -25 to 29.3 and z within -20 to
    // 18, inside the floor's 40 each way, and the height peaks at 5.15.
    float const fPhase = 0.1f * float(f % 64);
    return xCVec3(float(u % 25) * 2.0f - 25.0f + fPhase, 2.0f + 0.5f * fPhase, float(u / 25) * 2.0f - 20.0f);
}

// A floor whose top is at y = 0, a scene of one level of shadows on it.
class xCShadowField
{
public:
    explicit xCShadowField(unsigned shadows) : m_oRoot("xGoCptShadowBench")
    {
        m_pBlob = xCBenchArchiveRoot::NewBoxGeometry("blob.geo", xCVec3(-0.5f, 0.0f, -0.5f), xCVec3(0.5f, 0.01f, 0.5f),
                                                     m_oBlob);
        m_oTree.SetRootBounding(xCBox2(-64.0f, -64.0f, 64.0f, 64.0f));
        m_oEngine.SetPartitioning(&m_oTree);
        m_oFloor.SetTransformedOBox(
            xCMatrix4::Identity, xCOBox3(xCMatrix4::Identity, xCBox3(xCVec3(-40.0f, -1.0f, -40.0f), xCVec3(40.0f, 0.0f, 40.0f))));
        m_oEngine.RegisterObject(m_oFloor);
        // Set before the scene starts, so that the shadows can find the engine through their game.
        m_oGame.m_pEngine = &m_oEngine;
        m_pScene = std::make_unique<xCGameScene>();
        m_pScene->_SetGame(m_oGame);
        m_pLevel = std::make_unique<xCGameLevel>();
        for (unsigned u = 0; u < shadows; ++u)
        {
            xCShadowHolderGo* const pHolder = new xCShadowHolderGo();
            pHolder->m_oShadow.SetGeometryRef(m_oBlob);
            pHolder->m_oShadow.SetCasterPos(CasterPos(u, 0));
            m_pLevel->AddGameObject(*pHolder);
            // Plain pointers into the holders, valid only while the level keeps those objects.
            m_vpShadows.push_back(&pHolder->m_oShadow);
        }
        m_pScene->AddLevel(*m_pLevel, true);
        m_pScene->GameStart();
    }
    ~xCShadowField()
    {
        // The game stops and the level leaves the scene before either is deleted. The blob, the
        // floor and the partitioning follow once no shadow is left to use them.
        m_pScene->GameStop();
        m_pScene->RemoveLevel(*m_pLevel);
        m_pScene->_ClearGame();
        m_pScene.reset();
        m_pLevel.reset();
        m_pBlob.Release();
        m_oEngine.UnregisterObject(m_oFloor);
        m_oEngine.SetPartitioning(nullptr);
    }

    xCBenchArchiveRoot m_oRoot;
    xCTResourcePtr<xCGeometry> m_pBlob;
    xCResourceRef m_oBlob;
    xCQuadTree3 m_oTree{xCPhysicEngine::eAgentKindCount};
    xCPhysicEngine m_oEngine;
    xCStaticOBox m_oFloor;
    xCBenchEngineGame m_oGame;
    std::unique_ptr<xCGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
    std::vector<xCGoCptShadow*> m_vpShadows;
};

// Each frame every caster moves and its shadow's update casts again.
void BM_ShadowBlobs500(benchmark::State& state)
{
    xCShadowField oField(c_uCasters);
    // An error raised before the loop keeps its body from running, so no time is reported for
    // shadows that cast nothing.
    if (!oField.m_vpShadows[0]->GetRayCastAgent())
        state.SkipWithError("no ray-cast agent");
    xSTime oTime;
    unsigned uFrame = 0;
    for (auto _ : state)
    {
        // Counted up first, so the first timed frame is 1 and already differs from the frame 0
        // positions set at construction.
        ++uFrame;
        oTime.Increment(1.0f / 60.0f);
        for (unsigned u = 0; u < c_uCasters; ++u)
            oField.m_vpShadows[u]->SetCasterPos(CasterPos(u, uFrame));
        // Starts after the casters have moved, so each update works from this frame's position.
        for (xCGoCptShadow* pShadow : oField.m_vpShadows)
            pShadow->GameUpdate(oTime);
    }
    // Looks at the state left by the last frame only, which keeps the test out of the timing.
    for (xCGoCptShadow* pShadow : oField.m_vpShadows)
        if (pShadow->IsHiddenByMiss())
            state.SkipWithError("a shadow missed the floor");
    // Counts 500 items per frame, so the rate reads as shadows per second and compares directly
    // with the rays per second below.
    state.SetItemsProcessed(state.iterations() * c_uCasters);
}
BENCHMARK(BM_ShadowBlobs500)->Unit(benchmark::kMicrosecond);

// The same rays cast straight through agents of the same engine.
void BM_RayCasts500(benchmark::State& state)
{
    xCShadowField oField(0);
    std::vector<xCRayCastAgent*> vpAgents;
    for (unsigned u = 0; u < c_uCasters; ++u)
        vpAgents.push_back(oField.m_oEngine.CreateRayCastAgent());
    unsigned uFrame = 0;
    unsigned uHits = 0;
    for (auto _ : state)
    {
        ++uFrame;
        // Reset each frame, so after the loop it holds the last frame's hits and can be compared
        // with 500.
        uHits = 0;
        for (unsigned u = 0; u < c_uCasters; ++u)
        {
            // Frames start at 1 here too, so frame for frame these are the casters' positions of
            // the shadow benchmark.
            xCVec3 const vFrom = CasterPos(u, uFrame);
            float fFraction = 0.0f;
            if (vpAgents[u]->RayCast(vFrom, vFrom + xCVec3(0.0f, -xCGoCptShadow::c_fRayLength, 0.0f), &fFraction))
                ++uHits;
            benchmark::DoNotOptimize(fFraction);
        }
    }
    if (uHits != c_uCasters)
        state.SkipWithError("a ray missed the floor");
    // The agents came from this engine, so they are returned before oField goes out of scope.
    for (xCRayCastAgent* pAgent : vpAgents)
        oField.m_oEngine.DestroyRayCastAgent(*pAgent);
    state.SetItemsProcessed(state.iterations() * c_uCasters);
}
BENCHMARK(BM_RayCasts500)->Unit(benchmark::kMicrosecond);
} // namespace
