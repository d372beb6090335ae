// Costs of the culling tests that run per drawable and frame: the frustum
// against boxes, transformed boxes, spheres and cones, and the transformed
// bounds of a box; a scene of 10,000 boxes and spheres; and the quad-trees'
// neighbour queries over 10,000 agents.
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xFrustum.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xQuadTree.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace
{
// Times frustum culling, box transforms and quad-tree work on repeatable scenes. SomeFrustum
// places a camera at (0, 2, 10) looking at the origin and takes the planes from the combined view
// and projection. Four frustum tests share the regular grid through RunOverBoxes; the 10k culling
// cases and the quad-tree cases share the scattered boxes of SceneBoxes. xSQuadTreeScene fills and
// settles a tree before the timed loop, so the query and move cases measure a tree already in use.
xCFrustum SomeFrustum()
{
    xCMatrix4 oView, oProjection, oViewProjection;
    oView.LookAtRH(xCVec3(0, 2, 10), xCVec3::Null, xCVec3::UnitY);
    oProjection.PerspectiveRH(1.0f, 1.5f, 0.5f, 200.0f, true);
    // The planes are taken from projection times view, so they lie in world space and the boxes
    // can be tested without being moved into view space first.
    oViewProjection.Mul(oProjection, oView);
    xCFrustum f;
    f.ComputePlanesFromMatrix(oViewProjection);
    return f;
}

// A grid of unit boxes, some in view and some not.
std::vector<xCBox3> SomeBoxes()
{
    std::vector<xCBox3> aBoxes;
    // 32 × 32 = 1024 boxes, their minimum corners 3 apart and running from -48 to 45 on x and z.
    for (xInt x = -16; x < 16; ++x)
        for (xInt z = -16; z < 16; ++z)
        {
            xCVec3 const v(static_cast<xFloat>(x) * 3.0f, 0.0f, static_cast<xFloat>(z) * 3.0f);
            aBoxes.emplace_back(v, v + xCVec3::UnitAll);
        }
    return aBoxes;
}

// Runs one culling test over the grid of boxes per iteration.
template <class TTest>
void RunOverBoxes(benchmark::State& state, TTest const& test)
{
    xCFrustum const f = SomeFrustum();
    std::vector<xCBox3> const aBoxes = SomeBoxes();
    for (auto _ : state)
    {
        // The sum depends on each test's result, so consuming it once after the inner loop keeps
        // all the tests alive at little cost.
        xUInt uCulled = 0;
        for (xCBox3 const& b : aBoxes)
            uCulled += test(f, b) ? 1u : 0u;
        benchmark::DoNotOptimize(uCulled);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(aBoxes.size()));
}

void BM_FrustumBoxOutside(benchmark::State& state)
{
    RunOverBoxes(state, [](xCFrustum const& f, xCBox3 const& b) { return f.IsBoxOutside(b); });
}
BENCHMARK(BM_FrustumBoxOutside);

void BM_FrustumTransformedBoxOutside(benchmark::State& state)
{
    xCMatrix4 m;
    m.SetRotation(xCVec3(0.3f, 0.7f, -0.2f));
    RunOverBoxes(state, [&m](xCFrustum const& f, xCBox3 const& b) { return f.IsBoxOutside(b, m); });
}
BENCHMARK(BM_FrustumTransformedBoxOutside);

void BM_FrustumSphereOutside(benchmark::State& state)
{
    // 0.87 is just above half the diagonal of a unit box, √3 / 2 ≈ 0.866, so the sphere encloses
    // the box. GetCenter runs inside the timed loop here.
    RunOverBoxes(state, [](xCFrustum const& f, xCBox3 const& b) { return f.IsSphereOutside(b.GetCenter(), 0.87f); });
}
BENCHMARK(BM_FrustumSphereOutside);

void BM_FrustumConeOutside(benchmark::State& state)
{
    // Normalised once, outside the timing; the cones differ only in position, which is the maximum
    // corner of each box.
    xCVec3 const vAxis = xCVec3(0.2f, -1.0f, 0.1f).GetNormalized();
    RunOverBoxes(state,
                 [&vAxis](xCFrustum const& f, xCBox3 const& b) { return f.IsConeOutside(b.m_v3Max, vAxis, 2.0f, 0.4f); });
}
BENCHMARK(BM_FrustumConeOutside);

void BM_Box3Transform(benchmark::State& state)
{
    xCMatrix4 m;
    m.SetRotation(xCVec3(0.3f, 0.7f, -0.2f));
    m.SetTranslation(xCVec3(1, 2, 3));
    xCBox3 const b(xCVec3(-1, -2, -3), xCVec3(1, 2, 3));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(m);
        xCBox3 w;
        w.Transform(m, b.m_v3Min, b.m_v3Max);
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_Box3Transform);

// 10,000 boxes of 0.5 to 2.5 m scattered over 200 m × 200 m around the camera.
std::vector<xCBox3> SceneBoxes()
{
    // The fixed seed makes each call return the same boxes in the same order. BM_QuadTreeMove10k
    // depends on this: it calls SceneBoxes again and pairs box i with agent i.
    xCRandom oRandom(42);
    std::vector<xCBox3> aBoxes;
    for (unsigned i = 0; i < 10000; ++i)
    {
        xCVec3 const c(oRandom.GetFloatAroundZero(100.0f), oRandom.GetFloat(0.0f, 10.0f),
                       oRandom.GetFloatAroundZero(100.0f));
        // Half the box's size: 0.25 to 1.25 on either side of the centre gives the edges of 0.5 to
        // 2.5.
        xCVec3 const e(oRandom.GetFloat(0.25f, 1.25f));
        aBoxes.emplace_back(c - e, c + e);
    }
    return aBoxes;
}

void BM_FrustumCull10kBoxes(benchmark::State& state)
{
    xCFrustum const f = SomeFrustum();
    std::vector<xCBox3> const aBoxes = SceneBoxes();
    for (auto _ : state)
    {
        xUInt uVisible = 0;
        for (xCBox3 const& b : aBoxes)
            uVisible += f.IsBoxOutside(b) ? 0u : 1u;
        benchmark::DoNotOptimize(uVisible);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(aBoxes.size()));
}
BENCHMARK(BM_FrustumCull10kBoxes);

void BM_FrustumCull10kSpheres(benchmark::State& state)
{
    xCFrustum const f = SomeFrustum();
    std::vector<xCBox3> const aBoxes = SceneBoxes();
    // Centres and radii are worked out before the loop, so only the sphere test itself is timed,
    // unlike in BM_FrustumSphereOutside.
    std::vector<std::pair<xCVec3, xFloat>> aSpheres;
    for (xCBox3 const& b : aBoxes)
        aSpheres.emplace_back(b.GetCenter(), b.GetRadius());
    for (auto _ : state)
    {
        xUInt uVisible = 0;
        for (auto const& s : aSpheres)
            uVisible += f.IsSphereOutside(s.first, s.second) ? 0u : 1u;
        benchmark::DoNotOptimize(uVisible);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(aSpheres.size()));
}
BENCHMARK(BM_FrustumCull10kSpheres);

// A tree over the scene's boxes, two agent types, reshaped until stable.
template <class TTree>
struct xSQuadTreeScene
{
    TTree m_oTree{2};
    // In the order of SceneBoxes, so an index here is also the index of the agent's box. The
    // agents come from m_oTree and are handed back to it in the destructor.
    std::vector<xIPartitioningAgent*> m_apAgents;
    xIPartitioningTraverser* m_pTraverser;

    xSQuadTreeScene()
    {
        // Covers the range of the box centres on x and z; a box near the rim can reach up to 1.25
        // beyond it.
        m_oTree.SetRootBounding(xCBox2(-100.0f, -100.0f, 100.0f, 100.0f));
        std::vector<xCBox3> const aBoxes = SceneBoxes();
        for (unsigned i = 0; i < aBoxes.size(); ++i)
        {
            // Types alternate between 0 and 1, matching the two types the tree is constructed
            // with.
            xIPartitioningAgent* pAgent = m_oTree.CreateAgent(i % 2, nullptr);
            pAgent->Activate();
            pAgent->UpdateBoundingAlignedBox(aBoxes[i]);
            m_apAgents.push_back(pAgent);
        }
        // Reshaping is spread over several updates, so they run here to keep the settling out of
        // the measured time.
        for (unsigned i = 0; i < 14; ++i)
            m_oTree.Update();
        m_pTraverser = m_oTree.CreateTraverser();
    }
    ~xSQuadTreeScene()
    {
        // The destructor body runs before the members are destroyed, so the tree still exists
        // while it takes back the traverser and the agents.
        m_oTree.DestroyTraverser(*m_pTraverser);
        for (xIPartitioningAgent* pAgent : m_apAgents)
            m_oTree.DestroyAgent(*pAgent);
    }
};

// Called for each neighbour found. The user data must point to an unsigned, as the &uFound passed
// by BM_QuadTreeQuery10k does; the agent itself isn't needed for counting.
void CountNearby(xIPartitioningTraverser& traverser, xIPartitioningAgent&)
{
    ++*static_cast<unsigned*>(traverser.GetUserData());
}

// One neighbour query per agent per iteration.
template <class TTree>
void BM_QuadTreeQuery10k(benchmark::State& state)
{
    xSQuadTreeScene<TTree> oScene;
    unsigned uFound = 0;
    for (auto _ : state)
    {
        // Restarted each iteration, so after the loop it holds the total of one pass. Without
        // this, found_per_query would grow with the number of iterations.
        uFound = 0;
        for (xIPartitioningAgent* pAgent : oScene.m_apAgents)
            oScene.m_pTraverser->TraverseAgentNearbies(&CountNearby, *pAgent, &uFound);
        benchmark::DoNotOptimize(uFound);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(oScene.m_apAgents.size()));
    state.counters["found_per_query"] = double(uFound) / double(oScene.m_apAgents.size());
}
BENCHMARK(BM_QuadTreeQuery10k<xCQuadTree2>);
BENCHMARK(BM_QuadTreeQuery10k<xCQuadTree3>);

// Every agent moves a little, as the objects of a physics step do.
template <class TTree>
void BM_QuadTreeMove10k(benchmark::State& state)
{
    xSQuadTreeScene<TTree> oScene;
    std::vector<xCBox3> const aBoxes = SceneBoxes();
    xFloat fOffset = 0.0f;
    for (auto _ : state)
    {
        // Climbs by 0.1 until it exceeds 0.5, then returns to 0. The offset is added to the
        // original boxes, not to the last position, so the agents never drift away from the scene
        // however long the run is.
        fOffset = fOffset > 0.5f ? 0.0f : fOffset + 0.1f;
        xCVec3 const v(fOffset, 0.0f, fOffset);
        for (unsigned i = 0; i < aBoxes.size(); ++i)
            oScene.m_apAgents[i]->UpdateBoundingAlignedBox(xCBox3(aBoxes[i].m_v3Min + v, aBoxes[i].m_v3Max + v));
        // Inside the timed loop, so the result covers both the 10,000 bounds updates and the
        // reshaping they cause.
        oScene.m_oTree.Update();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(aBoxes.size()));
}
BENCHMARK(BM_QuadTreeMove10k<xCQuadTree2>);
BENCHMARK(BM_QuadTreeMove10k<xCQuadTree3>);
} // namespace
