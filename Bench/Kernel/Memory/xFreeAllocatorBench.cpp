// Pooled small objects against the system heap: single allocate-free pairs and
// batches of 1000 objects allocated, then freed, for a few object sizes.
#include "Common/Kernel/Memory/xFreeAllocator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace
{
constexpr int c_iBatch = 1000;

void BM_PoolPair(benchmark::State& state)
{
    xCFreeAllocatorProxy oProxy(unsigned(state.range(0)));
    oProxy.Deallocate(oProxy.Allocate());
    for (auto _ : state)
    {
        void* const pObject = oProxy.Allocate();
        benchmark::DoNotOptimize(pObject);
        oProxy.Deallocate(pObject);
    }
}

void BM_MallocPair(benchmark::State& state)
{
    std::size_t const uSize = std::size_t(state.range(0));
    for (auto _ : state)
    {
        void* const pObject = std::malloc(uSize);
        benchmark::DoNotOptimize(pObject);
        std::free(pObject);
    }
}

void BM_PoolBatch(benchmark::State& state)
{
    xCFreeAllocatorProxy oProxy(unsigned(state.range(0)));
    std::vector<void*> aObjects(c_iBatch);
    for (auto _ : state)
    {
        for (void*& pObject : aObjects)
            pObject = oProxy.Allocate();
        benchmark::DoNotOptimize(aObjects.data());
        for (void* pObject : aObjects)
            oProxy.Deallocate(pObject);
    }
    state.SetItemsProcessed(state.iterations() * c_iBatch);
}

void BM_MallocBatch(benchmark::State& state)
{
    std::size_t const uSize = std::size_t(state.range(0));
    std::vector<void*> aObjects(c_iBatch);
    for (auto _ : state)
    {
        for (void*& pObject : aObjects)
            pObject = std::malloc(uSize);
        benchmark::DoNotOptimize(aObjects.data());
        for (void* pObject : aObjects)
            std::free(pObject);
    }
    state.SetItemsProcessed(state.iterations() * c_iBatch);
}
} // namespace

BENCHMARK(BM_PoolPair)->Arg(16)->Arg(48)->Arg(128);
BENCHMARK(BM_MallocPair)->Arg(16)->Arg(48)->Arg(128);
BENCHMARK(BM_PoolBatch)->Arg(16)->Arg(48)->Arg(128);
BENCHMARK(BM_MallocBatch)->Arg(16)->Arg(48)->Arg(128);
