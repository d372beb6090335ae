// The kernel's start-up registry at the size of the whole system (about 130
// functions): sorting it, a start-up pass and a shut-down pass; and switch
// queries on a full command line.
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Application/xGlobalFunction.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// Far from every priority the units use, so that only these functions run.
constexpr unsigned c_uBand = 3000000000u;

unsigned g_uCalls = 0;
void Count(bool)
{
    ++g_uCalls;
}

std::vector<std::unique_ptr<xCGlobalFunction>> MakeFunctions(unsigned count)
{
    std::vector<std::unique_ptr<xCGlobalFunction>> v;
    unsigned uSeed = 12345;
    for (unsigned i = 0; i < count; ++i)
    {
        uSeed = uSeed * 1103515245u + 12345u;
        // Many equal priorities, as the units' labels give.
        v.emplace_back(new xCGlobalFunction(&Count, c_uBand + (uSeed >> 16) % 20, "Bench"));
    }
    return v;
}

void BM_Sort(benchmark::State& state)
{
    auto const v = MakeFunctions(unsigned(state.range(0)));
    for (auto _ : state)
        xCGlobalFunction::Sort();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Sort)->Arg(130)->Arg(1000);

void BM_StartAndStopPasses(benchmark::State& state)
{
    auto const v = MakeFunctions(unsigned(state.range(0)));
    xCGlobalFunction::Sort();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(xCGlobalFunction::InvokeAll(true, c_uBand, c_uBand + 99));
        benchmark::DoNotOptimize(xCGlobalFunction::InvokeAll(false, c_uBand, c_uBand + 99));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_StartAndStopPasses)->Arg(130);

void BM_CommandLineHas(benchmark::State& state)
{
    char const* const apArguments[] = {"-ord=5", "-zipsource=a", "-override@x", "-usecache", "-UseCookEntries",
                                       "-loc=FR", "-a", "-b", "-c", "-d", "-e", "-dev"};
    xCCommandLine const oLine(12, apArguments);
    xCTStr<char> const sName("-dev", true, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(oLine.Has(sName));
}
BENCHMARK(BM_CommandLineHas);
} // namespace
