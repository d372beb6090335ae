// The quad-trees' neighbour query at constant density: 1k, 10k, 100k and 1M
// agents of 0.5 m to 2.5 m, a quarter of an agent per square metre (the
// culling scene's density), so the neighbours found stay the same at every
// size. Counters give the neighbours found, the depth of the queries' cells
// and the agents held by the cells a query could walk (the ancestors' grow
// with the square root of the count: the cells skip them by their
// rectangles and by the ancestors they note as within reach).
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Volumes/xQuadTree.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr xFloat c_fDensity = 0.25f;

template <class TTree>
struct xSQuadTreeField
{
    using xCCell = typename TTree::xCCell;

    TTree m_oTree{2};
    std::vector<typename TTree::xCAgent*> m_apAgents;
    xIPartitioningTraverser* m_pTraverser;

    explicit xSQuadTreeField(unsigned count)
    {
        xFloat const fHalf = std::sqrt(xFloat(count) / c_fDensity) / 2.0f;
        m_oTree.SetRootBounding(xCBox2(-fHalf, -fHalf, fHalf, fHalf));
        xCRandom oRandom(42);
        for (unsigned i = 0; i < count; ++i)
        {
            xCVec3 const c(oRandom.GetFloatAroundZero(fHalf), oRandom.GetFloat(0.0f, 10.0f),
                           oRandom.GetFloatAroundZero(fHalf));
            xCVec3 const e(oRandom.GetFloat(0.25f, 1.25f));
            auto* const pAgent = static_cast<typename TTree::xCAgent*>(m_oTree.CreateAgent(i % 2, nullptr));
            pAgent->Activate();
            pAgent->UpdateBoundingAlignedBox(xCBox3(c - e, c + e));
            m_apAgents.push_back(pAgent);
        }
        for (unsigned i = 0; i < 14; ++i)
            m_oTree.Update();
        m_pTraverser = m_oTree.CreateTraverser();
    }
    ~xSQuadTreeField()
    {
        m_oTree.DestroyTraverser(*m_pTraverser);
        for (auto* pAgent : m_apAgents)
            m_oTree.DestroyAgent(*pAgent);
    }

    // The agents held by the cells a query from agent walks: its cell's
    // subtree as far as the query box reaches, and its ancestors.
    double TestedBy(typename TTree::xCAgent const& agent) const
    {
        unsigned uTested = 0;
        for (xCCell const* pCell = agent.GetCell()->GetParent(); pCell; pCell = pCell->GetParent())
            uTested += pCell->GetOwnAgentCount();
        return double(uTested + Below(*agent.GetCell(), agent.GetBox()));
    }
    static unsigned Below(xCCell const& cell, typename TTree::xCBox const& q)
    {
        unsigned uTested = cell.GetOwnAgentCount();
        if (!cell.HasSubCells())
            return uTested;
        xCVec2 const c = cell.GetCenterXZ();
        bool const abX[2] = {q.m_v2Min.m_fX < c.m_fX, q.m_v2Max.m_fX >= c.m_fX};
        bool const abZ[2] = {q.m_v2Min.m_fY < c.m_fY, q.m_v2Max.m_fY >= c.m_fY};
        for (unsigned u = 0; u < 4; ++u)
            if (abX[u >> 1] && abZ[u & 1])
                uTested += Below(*cell.GetSubCell(xSQuadTreeQuarter::EType(u)), q);
        return uTested;
    }
};

void CountNearby(xIPartitioningTraverser& traverser, xIPartitioningAgent&)
{
    ++*static_cast<unsigned*>(traverser.GetUserData());
}

// One query per agent and iteration, reported per query.
void BM_QuadTree2Query(benchmark::State& state)
{
    xSQuadTreeField<xCQuadTree2> oField(unsigned(state.range(0)));
    unsigned uFound = 0;
    for (auto _ : state)
    {
        uFound = 0;
        for (auto* pAgent : oField.m_apAgents)
            oField.m_pTraverser->TraverseAgentNearbies(&CountNearby, *pAgent, &uFound);
        benchmark::DoNotOptimize(uFound);
    }
    double fTested = 0.0, fDepth = 0.0;
    for (auto* pAgent : oField.m_apAgents)
    {
        fTested += oField.TestedBy(*pAgent);
        for (auto const* pCell = pAgent->GetCell()->GetParent(); pCell; pCell = pCell->GetParent())
            fDepth += 1.0;
    }
    double const fCount = double(oField.m_apAgents.size());
    state.SetItemsProcessed(state.iterations() * int64_t(oField.m_apAgents.size()));
    state.counters["found_per_query"] = double(uFound) / fCount;
    state.counters["tested_per_query"] = fTested / fCount;
    state.counters["depth"] = fDepth / fCount;
    state.counters["ns_per_query"] =
        benchmark::Counter(double(state.iterations()) * fCount * 1e-9, benchmark::Counter::kIsRate |
                                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_QuadTree2Query)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
} // namespace
