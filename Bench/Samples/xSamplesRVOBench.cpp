// The velocity-obstacle test scene against plain code: one frame of 50, 100
// and 200 agents crossing a ring, through the scene's update and the agents'
// two array steps, against a loop that collects the same nodes into a reused
// vector and calls the same solver per agent (the work is quadratic by
// design); both count their allocations per frame after warm-up. Then one
// query of the positioning-node finder over 1,000 nodes.
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Navigation/Steering/xGlobalPositioningNode.h"
#include "Common/Navigation/Steering/xRVO.h"
#include "Common/Navigation/Steering/xSteering.h"
#include "Common/Samples/xGpnTestGo.h"
#include "Common/Samples/xRVOTestAgentGo.h"
#include "Common/Samples/xRVOTestSceneGo.h"
#include "Tests/Support/xAllocationCount.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// Runs the same ring-crossing crowd twice, once through game objects in a started scene and once
// through plain records, so the difference is the cost of the scene around the solver. RingPoint
// gives both versions the same starts and targets, and both advance by the same fixed step. Each
// runs its warm-up frames first, then reads the shared allocation counter before and after the
// timed loop. The last benchmark uses the same counter around repeated finder queries on a node
// cloud that is spawned once.
constexpr float c_fDt = 1.0f / 30.0f;
constexpr int c_iWarmUpFrames = 5;

// Agent i of n on a ring of radius 20, going to the opposite point.
xCVec3 RingPoint(int i, int n, float turn)
{
    // The turn is a fraction of the full circle added to the agent's own angle. Agent 0 starts at
    // (0, 0, 20) with turn 0, and turn 0.5 gives its target, (0, 0, -20) up to rounding, so every
    // path leads through the centre.
    float const a = 6.2831855f * (float(i) / float(n) + turn);
    return xCVec3(20.0f * std::sin(a), 0.0f, 20.0f * std::cos(a));
}

// A started scene holding a test scene and n agents.
struct xSAgentScene
{
    explicit xSAgentScene(int n)
    {
        xStartReflectionForTests();
        m_oLevel.AddGameObject(*new xCRVOTestSceneGo());
        for (int i = 0; i < n; ++i)
        {
            xCRVOTestAgentGo* const pAgent = new xCRVOTestAgentGo();
            pAgent->SetInitialPos(RingPoint(i, n, 0.0f));
            pAgent->m_v3Target = RingPoint(i, n, 0.5f);
            m_oLevel.AddGameObject(*pAgent);
        }
        // The level is filled before it joins the scene, and the scene starts last, so the test
        // scene and all agents are present at GameStart.
        m_pScene->AddLevel(m_oLevel, true);
        m_pScene->GameStart();
    }
    // Teardown reverses the setup: stop the game, take the level out of the scene, then empty it.
    // The scene would otherwise still refer to a level whose objects are gone.
    ~xSAgentScene()
    {
        m_pScene->GameStop();
        m_pScene->RemoveLevel(m_oLevel);
        m_oLevel.Clear();
    }
    void Frame()
    {
        m_oTime.Increment(c_fDt);
        m_pScene->_GameUpdate(m_oTime);
    }

    std::unique_ptr<xCGameScene> m_pScene = std::make_unique<xCGameScene>();
    xCGameLevel m_oLevel;
    xSTime m_oTime;
};

void BM_RVOTestSceneFrame(benchmark::State& state)
{
    xSAgentScene oScene(int(state.range(0)));
    for (int i = 0; i < c_iWarmUpFrames; ++i)
        oScene.Frame();
    // Read after the warm-up, so buffers that grow during the first frames do not count towards
    // the steady figure.
    long const lBefore = g_lBenchAllocations;
    long lFrames = 0;
    for (auto _ : state)
    {
        oScene.Frame();
        ++lFrames;
    }
    state.counters["allocs/frame"] = double(g_lBenchAllocations - lBefore) / double(lFrames);
}
BENCHMARK(BM_RVOTestSceneFrame)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// The same agents as plain records: move every agent, then publish.
struct xSPlainAgent
{
    xCGlobalPositioningNode m_oNode;
    xCRVOResult m_oSolver;
    xCVec3 m_v3Position, m_v3Target, m_v3Velocity = xCVec3::Null;
    bool m_bStopped = false;
};

void BM_PlainRVOFrame(benchmark::State& state)
{
    int const n = int(state.range(0));
    xCRVOSettings const oSettings;
    xCSteeringDef const oSteering;
    xCGlobalPositioningNode oRoot;
    // Declared after oRoot, so the agents and the nodes they hold are destroyed before the root
    // they were attached to. Each agent has its own heap allocation, which keeps the address of
    // its node fixed while this vector grows.
    std::vector<std::unique_ptr<xSPlainAgent>> vpAgents;
    for (int i = 0; i < n; ++i)
    {
        vpAgents.push_back(std::make_unique<xSPlainAgent>());
        xSPlainAgent& r = *vpAgents.back();
        r.m_v3Position = RingPoint(i, n, 0.0f);
        r.m_v3Target = RingPoint(i, n, 0.5f);
        r.m_oNode.SetPosition(r.m_v3Position);
        r.m_oNode.SetRadius(1.0f);
        r.m_oNode.SetVelocity(xCVec3::Null);
        r.m_oSolver.SetSettings(oSettings);
        r.m_oSolver.m_fRadius = 1.0f;
        r.m_oSolver.SetVelocityMax(5.0f);
        oRoot.AttachChild(r.m_oNode);
    }
    // Shared by all agents and frames; its storage is kept, so once it has grown to the crowd's
    // size, collecting needs no new memory for it.
    xCGlobalPositioningNode::xTResult vpNodes;
    // One frame in two passes. The first moves every agent while the nodes still show the previous
    // frame; the second publishes the new state. Merging them would let later agents see earlier
    // ones already moved, and the result would depend on their order.
    auto const Frame = [&] {
        for (auto& pAgent : vpAgents)
        {
            xSPlainAgent& r = *pAgent;
            xCVec3 const v3Desired = xComputeArrivalSpeedTo(r.m_v3Position, r.m_v3Target, 5.0f, oSteering.m_fRadius);
            r.m_oSolver.m_v3Position = r.m_v3Position;
            r.m_oSolver.SetCurrentVelocity(r.m_v3Velocity);
            r.m_oSolver.SetTargetVelocity(v3Desired);
            vpNodes.ClearKeepingStorage();
            // The whole tree is collected again for each agent, so 200 agents mean 200 collections
            // per frame.
            oRoot.GetAllGpn(vpNodes, nullptr, nullptr);
            // The solver lives as long as its agent, so the last frame's result is cleared before
            // new obstacles are computed.
            r.m_oSolver.ClearResult();
            r.m_oSolver.ComputeObstacles(vpNodes);
            xCVec3 const v3Best = r.m_oSolver.ComputeBestVelocity();
            // Only the fraction weight x step of the gap to the solver's choice is closed: a
            // weight of 6 would close a fifth of it per frame. The position then moves with the
            // blended velocity, not with the solver's.
            r.m_v3Velocity += (v3Best - r.m_v3Velocity) * (oSteering.m_fWeight * c_fDt);
            r.m_v3Position += r.m_v3Velocity * c_fDt;
            r.m_bStopped = std::sqrt(r.m_v3Velocity.m_fX * r.m_v3Velocity.m_fX +
                                     r.m_v3Velocity.m_fZ * r.m_v3Velocity.m_fZ) <= 0.1f;
        }
        for (auto& pAgent : vpAgents)
        {
            // An agent at 0.1 or less in the horizontal plane is published without a velocity; the
            // others publish the one they just moved with.
            if (pAgent->m_bStopped)
                pAgent->m_oNode.m_bHasVelocity = false;
            else
                pAgent->m_oNode.SetVelocity(pAgent->m_v3Velocity);
            pAgent->m_oNode.SetPosition(pAgent->m_v3Position);
        }
    };
    for (int i = 0; i < c_iWarmUpFrames; ++i)
        Frame();
    long const lBefore = g_lBenchAllocations;
    long lFrames = 0;
    for (auto _ : state)
    {
        Frame();
        ++lFrames;
    }
    state.counters["allocs/frame"] = double(g_lBenchAllocations - lBefore) / double(lFrames);
    // Nodes leave the tree while the root and all agents are still alive.
    for (auto& pAgent : vpAgents)
        pAgent->m_oNode.Detach();
}
BENCHMARK(BM_PlainRVOFrame)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// Kind 0 with both radii over a seeded cloud of 1,000 nodes.
void BM_GpnFinder1000(benchmark::State& state)
{
    xStartReflectionForTests();
    xCGpnTestGo oFinder;
    oFinder.m_uGpnCount = 1000;
    oFinder.m_fGpnSpawnRadius = 30.0f;
    oFinder.m_iGpnTestId = xSGpnTestId::eGpnAround;
    oFinder.m_fAroundRadiusMin = 2.0f;
    oFinder.m_fAroundRadiusMax = 10.0f;
    // Seeding comes before GameStart so that every run begins from the same random state and the
    // found count can be compared between runs.
    srand48(1);
    oFinder.GameStart();
    xSTime const oStep;
    // One query ahead of the counter read lets first-time allocations happen outside the measured
    // figure.
    oFinder.GameUpdate(oStep);
    long const lBefore = g_lBenchAllocations;
    for (auto _ : state)
    {
        oFinder.GameUpdate(oStep);
        benchmark::DoNotOptimize(oFinder.GetFound().GetCount());
    }
    state.counters["found"] = double(oFinder.GetFound().GetCount());
    state.counters["allocs/query"] = double(g_lBenchAllocations - lBefore) / double(state.iterations());
    oFinder.GameStop();
}
BENCHMARK(BM_GpnFinder1000)->Unit(benchmark::kMicrosecond);
} // namespace
