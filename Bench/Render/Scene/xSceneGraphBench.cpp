// The scene graph's step over 10,000 nodes, each carrying one object: world
// transforms and world bounds, with nothing moved, with every node moved, and
// hiding and showing the whole tree.
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"

#include <benchmark/benchmark.h>

namespace
{
// Measures the cost of stepping a two-level scene graph and of toggling its visibility from the
// root. A minimal object with fixed unit bounds is attached to each group and child node, so the
// graph has bounds to maintain. The fixture builds the tree and steps it once, and each benchmark
// then works on a fresh copy of that settled tree.
class xCBenchObject : public xI3dObject
{
public:
    xCBenchObject() { SetLocalBounds(xCBox3(xCVec3(-0.5f, -0.5f, -0.5f), xCVec3(0.5f, 0.5f, 0.5f))); }
    xUInt32 GetClassId() const override { return 0x16ABu; }
};

constexpr unsigned c_uGroups = 100;
constexpr unsigned c_uChildrenPerGroup = 99;

// 100 group nodes under the root, each with 99 children: 10,000 nodes.
struct xSBenchScene
{
    xSBenchScene()
    {
        for (unsigned g = 0; g < c_uGroups; ++g)
        {
            xCBasic3dGraphNode* const pGroup = new xCBasic3dGraphNode();
            pGroup->SetTranslation(xCVec3(float(g), 0.0f, 0.0f));
            pGroup->AttachObject(*new xCBenchObject());
            m_oGraph.GrabRootNode().AttachChild(*pGroup);
            // Kept so that the moving benchmark can reach the groups directly; the fixture does
            // not delete nodes through these pointers.
            m_apGroups[g] = pGroup;
            for (unsigned c = 0; c < c_uChildrenPerGroup; ++c)
            {
                xCBasic3dGraphNode* const pChild = new xCBasic3dGraphNode();
                pChild->SetTranslation(xCVec3(0.0f, float(c), 0.0f));
                pChild->SetRotation(xCQuaternion(0.0f, 0.38268343f, 0.0f, 0.92387953f));
                pChild->AttachObject(*new xCBenchObject());
                pGroup->AttachChild(*pChild);
            }
        }
        // This first step absorbs the work caused by building the tree, so the still benchmark
        // starts with nothing left to update.
        m_oGraph.StepRun(m_oTime);
    }

    xCSceneGraph m_oGraph;
    xCBasic3dGraphNode* m_apGroups[c_uGroups];
    xSTime m_oTime{};
};

void BM_SceneGraphStepStill(benchmark::State& state)
{
    xSBenchScene oScene;
    for (auto _ : state)
    {
        oScene.m_oGraph.StepRun(oScene.m_oTime);
        benchmark::ClobberMemory();
    }
    // Items are nodes: 100 groups × (99 children + the group itself) = 10,000, with the root left
    // out.
    state.SetItemsProcessed(state.iterations() * c_uGroups * (c_uChildrenPerGroup + 1));
}
BENCHMARK(BM_SceneGraphStepStill);

void BM_SceneGraphStepAllMoved(benchmark::State& state)
{
    xSBenchScene oScene;
    float fZ = 0.0f;
    for (auto _ : state)
    {
        // A new depth on each pass makes every translation differ from the last. Only the 100
        // groups are set; their children move through the parent transform.
        fZ += 1.0f;
        for (xCBasic3dGraphNode* pGroup : oScene.m_apGroups)
            pGroup->SetTranslation(xCVec3(pGroup->GetTranslation().m_fX, 0.0f, fZ));
        oScene.m_oGraph.StepRun(oScene.m_oTime);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * c_uGroups * (c_uChildrenPerGroup + 1));
}
BENCHMARK(BM_SceneGraphStepAllMoved);

// Every object moves between its class list and the non-renderable list twice.
void BM_SceneGraphHideShowAll(benchmark::State& state)
{
    xSBenchScene oScene;
    xI3dGraphNode& rRoot = oScene.m_oGraph.GrabRootNode();
    for (auto _ : state)
    {
        // Hiding and showing are timed as a pair, so each pass ends in the visible state the next
        // one starts from.
        rRoot.SetVisible(false);
        rRoot.SetVisible(true);
        benchmark::ClobberMemory();
    }
    // The factor 2 counts both changes, giving 20,000 items per pass.
    state.SetItemsProcessed(state.iterations() * c_uGroups * (c_uChildrenPerGroup + 1) * 2);
}
BENCHMARK(BM_SceneGraphHideShowAll);
} // namespace
