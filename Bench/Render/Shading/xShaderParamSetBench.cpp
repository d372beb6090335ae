// Parameter-set lookup by render identifier against a hash map on the same
// ids, in sets of 10 and 30 parameters, and the cost of the index rebuild
// that the first lookup after an add pays.
#include "Common/Render/Shading/xShaderParamSet.h"

#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
// Names as shaders use them: the ids are spread as the checksum spreads them.
std::vector<xCGfxId> MakeIds(unsigned count)
{
    std::vector<xCGfxId> vIds;
    for (unsigned i = 0; i < count; ++i)
        vIds.emplace_back(xCTStr<char>(("u_param" + std::to_string(i)).c_str()));
    return vIds;
}

void FillSet(xCShaderParamSet& set, std::vector<xCGfxId> const& ids)
{
    for (xCGfxId const& rId : ids)
        set.AddParamFloat(rId);
}

// Every id of the set in turn, then one that is absent, as a back end asks
// for a variant's uniforms.
std::vector<xUInt32> MakeQueries(std::vector<xCGfxId> const& ids)
{
    std::vector<xUInt32> vQueries;
    for (xCGfxId const& rId : ids)
        vQueries.push_back(rId.GetId());
    vQueries.push_back(xCGfxId::BuildId("u_absent"));
    return vQueries;
}

void BM_SetFindById(benchmark::State& state)
{
    xStartReflectionForTests();
    std::vector<xCGfxId> const vIds = MakeIds(unsigned(state.range(0)));
    xCShaderParamSet oSet;
    FillSet(oSet, vIds);
    std::vector<xUInt32> const vQueries = MakeQueries(vIds);
    oSet._FindParam(vQueries[0]);
    for (auto _ : state)
        for (xUInt32 u32Id : vQueries)
            benchmark::DoNotOptimize(oSet._FindParam(u32Id));
    state.SetItemsProcessed(state.iterations() * std::int64_t(vQueries.size()));
}

void BM_UnorderedMapFindById(benchmark::State& state)
{
    xStartReflectionForTests();
    std::vector<xCGfxId> const vIds = MakeIds(unsigned(state.range(0)));
    xCShaderParamSet oSet;
    FillSet(oSet, vIds);
    std::unordered_map<std::uint32_t, xIShaderParam*> oMap;
    for (xIShaderParam* pParam : oSet.UiGetParams())
        oMap.emplace(pParam->GetId(), pParam);
    std::vector<xUInt32> const vQueries = MakeQueries(vIds);
    for (auto _ : state)
        for (xUInt32 u32Id : vQueries)
        {
            auto const it = oMap.find(u32Id);
            benchmark::DoNotOptimize(it == oMap.end() ? nullptr : it->second);
        }
    state.SetItemsProcessed(state.iterations() * std::int64_t(vQueries.size()));
}

// An add, then the lookup that rebuilds the index; timed by hand so that
// refilling the set between rounds is left out.
void BM_SetFindAfterAdd(benchmark::State& state)
{
    xStartReflectionForTests();
    std::vector<xCGfxId> const vIds = MakeIds(unsigned(state.range(0)));
    xCGfxId const oAdded("u_added");
    xCShaderParamSet oSet;
    for (auto _ : state)
    {
        oSet.Clear();
        FillSet(oSet, vIds);
        oSet._FindParam(oAdded);
        auto const oStart = std::chrono::steady_clock::now();
        oSet.AddParamFloat(oAdded);
        benchmark::DoNotOptimize(oSet._FindParam(oAdded));
        auto const oEnd = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(oEnd - oStart).count());
    }
}

// The rebuild alone, for comparison with the lookups it precedes.
void BM_SetRebuildFastKeys(benchmark::State& state)
{
    xStartReflectionForTests();
    std::vector<xCGfxId> const vIds = MakeIds(unsigned(state.range(0)));
    xCShaderParamSet oSet;
    FillSet(oSet, vIds);
    for (auto _ : state)
    {
        oSet._RebuildFastKeys();
        benchmark::ClobberMemory();
    }
}
} // namespace

BENCHMARK(BM_SetFindById)->Arg(10)->Arg(30);
BENCHMARK(BM_UnorderedMapFindById)->Arg(10)->Arg(30);
BENCHMARK(BM_SetFindAfterAdd)->Arg(10)->Arg(30)->UseManualTime();
BENCHMARK(BM_SetRebuildFastKeys)->Arg(10)->Arg(30);
