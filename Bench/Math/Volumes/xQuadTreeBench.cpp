// The quad-trees' neighbour query at constant density: 1k, 10k, 100k and 1M
// agents of 0.5 m to 2.5 m, a quarter of an agent per square metre (the
// culling scene's density), so the neighbours found stay the same at every
// size. Counters give the neighbours found, the depth of the queries' cells
// and the agents held by the cells a query could walk (the ancestors' grow
// with the square root of the count: the cells skip them by their
// rectangles and by the ancestors they note as within reach).
//
// BM_FlatGridQuery is the yardstick of what any structure can do at these
// sizes: the same agents' boxes filed in a flat uniform grid indexed
// directly (cells the size of the largest agent, each agent in the cell of
// its minimum corner, boxes packed by cell), answering the same queries in
// the same order with the same answers. The tree reports only the agents of
// the query's cell, its descendants and its ancestors, so each grid entry
// carries its agent's cell path and the grid drops the overlaps of cells off
// that line. Both sides' answers are checked equal before timing.
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Volumes/xQuadTree.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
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

// What a game pays every frame besides its queries: a tenth of the agents
// move by a small step (a different tenth each iteration, back and forth, so
// the field stays as it was), then the tree reshapes.
void BM_QuadTree2MoveUpdate(benchmark::State& state)
{
    xSQuadTreeField<xCQuadTree2> oField(unsigned(state.range(0)));
    unsigned const uCount = unsigned(oField.m_apAgents.size());
    constexpr xFloat c_fStep = 0.05f;
    unsigned uRound = 0;
    for (auto _ : state)
    {
        unsigned const uTenth = uRound % 10;
        xFloat const fStep = (uRound / 10) % 2 == 0 ? c_fStep : -c_fStep;
        for (unsigned i = uTenth; i < uCount; i += 10)
        {
            auto* const pAgent = oField.m_apAgents[i];
            auto const& b = pAgent->GetBox();
            pAgent->UpdateBoundingAlignedBox(xCBox3(xCVec3(b.m_v2Min.m_fX + fStep, 0.0f, b.m_v2Min.m_fY + fStep),
                                                    xCVec3(b.m_v2Max.m_fX + fStep, 1.0f, b.m_v2Max.m_fY + fStep)));
        }
        oField.m_oTree.Update();
        ++uRound;
    }
    state.SetItemsProcessed(state.iterations() * int64_t(uCount / 10));
}
BENCHMARK(BM_QuadTree2MoveUpdate)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A cell's path from the root: two bits per level from the top, the depth in
// the low byte. Cells are on one line (one holds the other) when the paths
// agree over the shorter depth.
xUInt32 CellPath(xCQuadTree2Cell const& cell)
{
    xUInt32 uBits = 0, uDepth = 0;
    for (xCQuadTree2Cell const* pCell = &cell; pCell->GetParent(); pCell = pCell->GetParent())
    {
        uBits = (uBits >> 2) | (xUInt32(pCell->GetQuarter()) << 30);
        ++uDepth;
    }
    return (uBits & 0xFFFFFF00u) | uDepth;
}

inline bool OnOneLine(xUInt32 a, xUInt32 b)
{
    xUInt32 const uDepth = std::min(a & 0xFFu, b & 0xFFu);
    xUInt32 const uMask = uDepth ? ~0u << (32 - 2 * uDepth) : 0u;
    return ((a ^ b) & uMask) == 0;
}

struct xSFlatGrid
{
    struct xSEntry
    {
        xFloat m_fMinX, m_fMinZ, m_fMaxX, m_fMaxZ;
    };
    xFloat m_fOrigin = 0.0f, m_fInvCell = 0.0f, m_fReach = 0.0f;
    int m_iSide = 0;
    // Entries of cell c: m_auStart[c] to m_auStart[c + 1], row by row.
    std::vector<unsigned> m_auStart;
    std::vector<xSEntry> m_aoEntries;
    std::vector<xUInt32> m_auPaths;
    std::vector<unsigned> m_auIndices;
    // The queries, in the agents' order: their boxes, paths and entries.
    std::vector<xSEntry> m_aoQueries;
    std::vector<xUInt32> m_auQueryPaths;
    std::vector<unsigned> m_auQuerySlots;

    int Clamp(xFloat value) const { return std::clamp(int(std::floor((value - m_fOrigin) * m_fInvCell)), 0, m_iSide - 1); }

    template <class TField>
    explicit xSFlatGrid(TField const& field)
    {
        unsigned const uCount = unsigned(field.m_apAgents.size());
        xFloat const fHalf = std::sqrt(xFloat(uCount) / c_fDensity) / 2.0f;
        // The widest agent: a box starting a cell before the query's can reach it.
        xFloat fWidest = 0.0f;
        for (auto const* pAgent : field.m_apAgents)
        {
            auto const& b = pAgent->GetBox();
            fWidest = std::max({fWidest, b.m_v2Max.m_fX - b.m_v2Min.m_fX, b.m_v2Max.m_fY - b.m_v2Min.m_fY});
        }
        m_fReach = fWidest;
        m_fOrigin = -fHalf;
        m_iSide = std::max(1, int(std::ceil(2.0f * fHalf / fWidest)));
        m_fInvCell = xFloat(m_iSide) / (2.0f * fHalf);
        std::vector<unsigned> auCell(uCount);
        m_auStart.assign(size_t(m_iSide) * m_iSide + 1, 0);
        for (unsigned i = 0; i < uCount; ++i)
        {
            auto const& b = field.m_apAgents[i]->GetBox();
            auCell[i] = unsigned(Clamp(b.m_v2Min.m_fY) * m_iSide + Clamp(b.m_v2Min.m_fX));
            ++m_auStart[auCell[i] + 1];
        }
        for (size_t c = 1; c < m_auStart.size(); ++c)
            m_auStart[c] += m_auStart[c - 1];
        std::vector<unsigned> auNext(m_auStart.begin(), m_auStart.end() - 1);
        m_aoEntries.resize(uCount);
        m_auPaths.resize(uCount);
        m_auIndices.resize(uCount);
        m_aoQueries.resize(uCount);
        m_auQueryPaths.resize(uCount);
        m_auQuerySlots.resize(uCount);
        for (unsigned i = 0; i < uCount; ++i)
        {
            auto const* pAgent = field.m_apAgents[i];
            auto const& b = pAgent->GetBox();
            unsigned const uSlot = auNext[auCell[i]]++;
            xSEntry const oEntry{b.m_v2Min.m_fX, b.m_v2Min.m_fY, b.m_v2Max.m_fX, b.m_v2Max.m_fY};
            m_aoEntries[uSlot] = oEntry;
            m_auPaths[uSlot] = CellPath(*pAgent->GetCell());
            m_auIndices[uSlot] = i;
            m_aoQueries[i] = oEntry;
            m_auQueryPaths[i] = m_auPaths[uSlot];
            m_auQuerySlots[i] = uSlot;
        }
    }

    // Reports the index of every other agent whose box meets query i's and
    // whose cell is on one line with the query's.
    template <class F>
    void Query(unsigned i, F&& report) const
    {
        xSEntry const q = m_aoQueries[i];
        xUInt32 const uPath = m_auQueryPaths[i];
        unsigned const uSelf = m_auQuerySlots[i];
        int const iX0 = Clamp(q.m_fMinX - m_fReach), iX1 = Clamp(q.m_fMaxX);
        int const iZ0 = Clamp(q.m_fMinZ - m_fReach), iZ1 = Clamp(q.m_fMaxZ);
        for (int z = iZ0; z <= iZ1; ++z)
        {
            unsigned const uRow = unsigned(z * m_iSide);
            unsigned const uEnd = m_auStart[uRow + unsigned(iX1) + 1];
            for (unsigned s = m_auStart[uRow + unsigned(iX0)]; s < uEnd; ++s)
            {
                xSEntry const& e = m_aoEntries[s];
                if (e.m_fMinX <= q.m_fMaxX && e.m_fMinZ <= q.m_fMaxZ && e.m_fMaxX >= q.m_fMinX &&
                    e.m_fMaxZ >= q.m_fMinZ && s != uSelf && OnOneLine(uPath, m_auPaths[s]))
                    report(s);
            }
        }
    }
};

struct xSFoundSet
{
    std::unordered_map<xIPartitioningAgent const*, unsigned> const* m_pIndices;
    std::vector<unsigned> m_auFound;
};

void CollectNearby(xIPartitioningTraverser& traverser, xIPartitioningAgent& agent)
{
    auto* const pSet = static_cast<xSFoundSet*>(traverser.GetUserData());
    pSet->m_auFound.push_back(pSet->m_pIndices->at(&agent));
}

// The grid and the tree give every query the same agents.
template <class TField>
void CheckGridAnswers(TField& field, xSFlatGrid const& grid)
{
    std::unordered_map<xIPartitioningAgent const*, unsigned> oIndices;
    for (unsigned i = 0; i < field.m_apAgents.size(); ++i)
        oIndices[field.m_apAgents[i]] = i;
    xSFoundSet oSet{&oIndices, {}};
    std::vector<unsigned> auGrid;
    for (unsigned i = 0; i < field.m_apAgents.size(); ++i)
    {
        oSet.m_auFound.clear();
        field.m_pTraverser->TraverseAgentNearbies(&CollectNearby, *field.m_apAgents[i], &oSet);
        auGrid.clear();
        grid.Query(i, [&](unsigned slot) { auGrid.push_back(grid.m_auIndices[slot]); });
        std::sort(oSet.m_auFound.begin(), oSet.m_auFound.end());
        std::sort(auGrid.begin(), auGrid.end());
        if (oSet.m_auFound != auGrid)
        {
            std::fprintf(stderr, "BM_FlatGridQuery: the grid and the tree disagree on query %u\n", i);
            std::abort();
        }
    }
}

void BM_FlatGridQuery(benchmark::State& state)
{
    xSQuadTreeField<xCQuadTree2> oField(unsigned(state.range(0)));
    xSFlatGrid const oGrid(oField);
    CheckGridAnswers(oField, oGrid);
    unsigned const uCount = unsigned(oField.m_apAgents.size());
    unsigned uFound = 0;
    for (auto _ : state)
    {
        uFound = 0;
        for (unsigned i = 0; i < uCount; ++i)
            oGrid.Query(i, [&uFound](unsigned) { ++uFound; });
        benchmark::DoNotOptimize(uFound);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(uCount));
    state.counters["found_per_query"] = double(uFound) / double(uCount);
    state.counters["ns_per_query"] =
        benchmark::Counter(double(state.iterations()) * double(uCount) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FlatGridQuery)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
} // namespace
