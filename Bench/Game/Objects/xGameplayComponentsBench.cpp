// The detect component against the extent's own containment on the same
// points already in its frame, follow-path steps against position look-ups
// on the same paths, and spawn and deferred despawn cycles.
#include "Common/Game/Objects/xGoCptDetect.h"
#include "Common/Game/Objects/xGoCptFollowPath.h"
#include "Common/Game/Objects/xSpawnable.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xDynPosRotGo.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// Outside an unnamed namespace, as game classes are.
class xCDetectBenchGo : public xCDynPosRotGo
{
};

namespace
{
constexpr int c_iDetects = 10000;
constexpr int c_iPaths = 1000;

class xCDetectBench
{
public:
    // Places the target and the detector's owner in one level, so that the name "level:target" can
    // be resolved there. The name and the transform are set before the component's GameStart.
    xCDetectBench()
    {
        xStartReflectionForTests();
        m_oLevel.AddGameObject(m_oTarget);
        m_oLevel.AddGameObject(m_oOwner);
        m_oOwner.AddExistingComponent(m_oDetect, "detect"_xs);
        m_oDetect.SetTargetPtrName("level:target"_xs);
        m_oTarget.SetGoName("target"_xs);
        m_oDetect.m_m4Transform.SetTranslation(xCVec3(3.0f, 0.0f, -2.0f));
        m_oDetect.GameStart();
        // A grid with x from -3 to 3, y from 0 to 0.6 and z from -2 to 2; point 8 is (-2, 0.6, 1).
        // The volume's origin, (3, 0, -2), lies on one corner of it, so near and far points both
        // occur.
        for (int i = 0; i < c_iDetects; ++i)
            m_vPoints.push_back(xCVec3(float(i % 7) - 3.0f, float(i % 3) * 0.3f, float(i % 5) - 2.0f));
    }
    // The component stops while its owner and target are still in the level. Both objects are
    // members of this bench, so they are taken out before they are destroyed.
    ~xCDetectBench()
    {
        m_oDetect.GameStop();
        m_oLevel.RemoveGameObject(m_oOwner);
        m_oLevel.RemoveGameObject(m_oTarget);
    }

    xCGameLevel m_oLevel;
    xCDetectBenchGo m_oTarget;
    xCDetectBenchGo m_oOwner;
    xCGoCptDetect m_oDetect;
    std::vector<xCVec3> m_vPoints;
};

void BM_DetectComponent(benchmark::State& state)
{
    xCDetectBench oBench;
    for (auto _ : state)
    {
        int iIn = 0;
        for (xCVec3 const& rPoint : oBench.m_vPoints)
        {
            // Moving the target belongs to the measured work; BM_DetectPlainLoop does the same, so
            // its cost is on both sides.
            oBench.m_oTarget.SetPos(rPoint);
            iIn += oBench.m_oDetect.Detect() ? 1 : 0;
        }
        benchmark::DoNotOptimize(iIn);
    }
    state.SetItemsProcessed(state.iterations() * c_iDetects);
}
BENCHMARK(BM_DetectComponent);

// The plain loop of the same work: the same target moved to each point, its
// position read through a game-object pointer, brought into the volume's
// frame and tested. Checks first that it finds what Detect finds.
void BM_DetectPlainLoop(benchmark::State& state)
{
    xCDetectBench oBench;
    xCGameObject const* pTarget = &oBench.m_oTarget;
    // The transform and the extent are references to the component's own, so both sides test the
    // very same volume.
    xCMatrix4 const& m4 = oBench.m_oDetect.m_m4Transform;
    xCExtentUnion const& rExtent = oBench.m_oDetect.m_oExtent;
    auto const Plain = [&] {
        int iIn = 0;
        for (xCVec3 const& rPoint : oBench.m_vPoints)
        {
            oBench.m_oTarget.SetPos(rPoint);
            // Undoes the volume's rotation and translation before the test: a target at (3, 0, -2)
            // comes out at the frame's origin.
            iIn += rExtent.ContainsPoint(m4.OrthoNormInvTransformPoint(pTarget->GetPos())) ? 1 : 0;
        }
        return iIn;
    };
    int iDetected = 0;
    for (xCVec3 const& rPoint : oBench.m_vPoints)
    {
        oBench.m_oTarget.SetPos(rPoint);
        iDetected += oBench.m_oDetect.Detect() ? 1 : 0;
    }
    // Equal counts are not enough. If no point or every point were inside, a test with a constant
    // answer would agree too, so a mixed result is required.
    if (Plain() != iDetected || iDetected == 0 || iDetected == c_iDetects)
        state.SkipWithError("the plain loop and Detect disagree");
    for (auto _ : state)
    {
        // Makes the compiler assume the pointer may have changed, so it cannot tie the position
        // read inside Plain to the known target object.
        benchmark::DoNotOptimize(pTarget);
        benchmark::DoNotOptimize(Plain());
    }
    state.SetItemsProcessed(state.iterations() * c_iDetects);
}
BENCHMARK(BM_DetectPlainLoop);

// The floor: the same points brought into the extent's frame beforehand.
void BM_DetectFloorContainsPoint(benchmark::State& state)
{
    xCDetectBench oBench;
    // The transform is applied once per point before timing, which leaves only containment in the
    // loop: no target to move and no position to read.
    std::vector<xCVec3> vLocal;
    for (xCVec3 const& rPoint : oBench.m_vPoints)
        vLocal.push_back(oBench.m_oDetect.m_m4Transform.OrthoNormInvTransformPoint(rPoint));
    for (auto _ : state)
    {
        int iIn = 0;
        for (xCVec3 const& rPoint : vLocal)
            iIn += oBench.m_oDetect.m_oExtent.ContainsPoint(rPoint) ? 1 : 0;
        benchmark::DoNotOptimize(iIn);
    }
    state.SetItemsProcessed(state.iterations() * c_iDetects);
}
BENCHMARK(BM_DetectFloorContainsPoint);

// Builds the same set of paths for both follow-path benchmarks. The added points repeat every 11
// paths and the speeds run from 1 to 4; path 5 gets the point (5, 2, 1) and speed 2. Point and
// speed are set before OnGameRegister.
std::vector<std::unique_ptr<xCGoCptFollowPath>> NewPaths()
{
    xStartReflectionForTests();
    std::vector<std::unique_ptr<xCGoCptFollowPath>> vPaths;
    for (int i = 0; i < c_iPaths; ++i)
    {
        auto pPath = std::make_unique<xCGoCptFollowPath>();
        pPath->m_oPath.AddPoint(xCVec3(float(i % 11), 2.0f, 1.0f));
        pPath->SetSpeed(1.0f + float(i % 4));
        pPath->OnGameRegister();
        vPaths.push_back(std::move(pPath));
    }
    return vPaths;
}

void BM_FollowPathSteps(benchmark::State& state)
{
    auto vPaths = NewPaths();
    for (auto _ : state)
    {
        // Each path keeps its own progress between iterations, so the steps continue along the
        // path instead of repeating one position.
        for (auto& rpPath : vPaths)
            rpPath->Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(vPaths.back()->GetCurrentPoint());
    }
    state.SetItemsProcessed(state.iterations() * c_iPaths);
}
BENCHMARK(BM_FollowPathSteps);

// The floor: a position look-up on each path at a distance kept apart.
void BM_FollowPathFloorPositionAtLength(benchmark::State& state)
{
    auto vPaths = NewPaths();
    // Plays the part of the progress the components keep themselves; entry i belongs to path i.
    std::vector<float> vDistances(vPaths.size(), 0.0f);
    for (auto _ : state)
    {
        xCVec3 v3Last;
        for (size_t i = 0; i < vPaths.size(); ++i)
        {
            float& rDistance = vDistances[i];
            // A path of speed 4 advances 4 / 60, about 0.067, per iteration. Past the end the
            // distance returns to 0 and the excess is dropped, so the look-up never gets a
            // distance beyond the path's length.
            rDistance += 1.0f / 60.0f * vPaths[i]->GetSpeed();
            if (rDistance > vPaths[i]->GetPathLength())
                rDistance = 0.0f;
            v3Last = vPaths[i]->m_oPath.ComputePositionAtLength(rDistance);
        }
        // Only the last position is kept here, as BM_FollowPathSteps reads only its last path's
        // point.
        benchmark::DoNotOptimize(v3Last);
    }
    state.SetItemsProcessed(state.iterations() * c_iPaths);
}
BENCHMARK(BM_FollowPathFloorPositionAtLength);

void BM_SpawnAndDeferredDespawn(benchmark::State& state)
{
    xStartReflectionForTests();
    xCSpawnableSettings oSettings;
    xCSpawnData oData;
    xCSpawner oSpawner;
    for (auto _ : state)
    {
        // Each object is asked to despawn right after it is spawned, but the requests wait for
        // ProcessDespawnRequest. All 10000 are therefore pending at the end of this loop and are
        // handled in one go.
        for (int i = 0; i < 10000; ++i)
            oSpawner.SpawnObject(oSettings, oData)->Despawn();
        oSpawner.ProcessDespawnRequest();
    }
    // One item is a whole cycle, a spawn together with its deferred despawn.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SpawnAndDeferredDespawn);
} // namespace
