// Pooled small objects against the system heap, every object written as a
// caller would: single allocate-free pairs, batches of 1000 objects allocated
// and then freed in order or shuffled, and steady churn over 1000 live objects.
#include "Common/Kernel/Memory/xFreeAllocator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// Two adapters give the pool and the system heap the same constructor, Allocate and Deallocate, so
// each benchmark template runs identical work on either. A template makes its side for one object
// size, taken from the benchmark argument, and hands every object back to the side it came from.
// Orders and random steps are prepared before timing.
constexpr int c_iBatch = 1000;

class xCPoolSide
{
public:
    explicit xCPoolSide(std::size_t size) : m_oProxy(unsigned(size)) {}
    void* Allocate() { return m_oProxy.Allocate(); }
    void Deallocate(void* object) { m_oProxy.Deallocate(object); }

private:
    xCFreeAllocatorProxy m_oProxy;
};

// Keeps the size because malloc needs it at every call, while the pool's proxy is told once, in
// its constructor.
class xCMallocSide
{
public:
    explicit xCMallocSide(std::size_t size) : m_uSize(size) {}
    void* Allocate() { return std::malloc(m_uSize); }
    void Deallocate(void* object) { std::free(object); }

private:
    std::size_t m_uSize;
};

// Writes the whole object, so size must not exceed the one the side was made for. memset uses just
// the low byte of value, so a rising counter repeats after 256 objects.
void* AllocateWritten(auto& side, std::size_t size, int value)
{
    void* const pObject = side.Allocate();
    std::memset(pObject, value, size);
    return pObject;
}

// A fixed order of the batch's indices.
std::vector<int> ShuffledIndices(int count)
{
    std::vector<int> aIndices(count);
    for (int i = 0; i < count; ++i)
        aIndices[i] = i;
    // The generator's fixed seed makes runs comparable with each other.
    std::shuffle(aIndices.begin(), aIndices.end(), std::mt19937(12345));
    return aIndices;
}

template <class S>
void BM_Pair(benchmark::State& state)
{
    std::size_t const uSize = std::size_t(state.range(0));
    S oSide(uSize);
    // One pair before the timing keeps the cost of a first allocation out of the loop.
    oSide.Deallocate(oSide.Allocate());
    int iValue = 0;
    for (auto _ : state)
    {
        void* const pObject = AllocateWritten(oSide, uSize, ++iValue);
        benchmark::DoNotOptimize(pObject);
        oSide.Deallocate(pObject);
    }
}

template <class S>
void Batch(benchmark::State& state, std::vector<int> const& order)
{
    std::size_t const uSize = std::size_t(state.range(0));
    S oSide(uSize);
    std::vector<void*> aObjects(c_iBatch);
    int iValue = 0;
    for (auto _ : state)
    {
        for (void*& pObject : aObjects)
            pObject = AllocateWritten(oSide, uSize, ++iValue);
        benchmark::DoNotOptimize(aObjects.data());
        // The order must name each index of the batch exactly once: a repeated one would free an
        // object twice, a missing one would leak it.
        for (int iIndex : order)
            oSide.Deallocate(aObjects[iIndex]);
    }
    // One item is an allocation together with its free.
    state.SetItemsProcessed(state.iterations() * c_iBatch);
}

template <class S>
void BM_Batch(benchmark::State& state)
{
    std::vector<int> aOrder(c_iBatch);
    for (int i = 0; i < c_iBatch; ++i)
        aOrder[i] = i;
    Batch<S>(state, aOrder);
}

template <class S>
void BM_ShuffledBatch(benchmark::State& state)
{
    Batch<S>(state, ShuffledIndices(c_iBatch));
}

// 1000 objects live; each step frees one of them at random and allocates its successor.
template <class S>
void BM_Churn(benchmark::State& state)
{
    std::size_t const uSize = std::size_t(state.range(0));
    S oSide(uSize);
    std::vector<void*> aObjects(c_iBatch);
    for (void*& pObject : aObjects)
        pObject = AllocateWritten(oSide, uSize, 1);
    std::vector<int> aSteps;
    std::mt19937 oRandom(54321);
    // Drawn beforehand, so the random generator is not timed. An index may come up several times,
    // since each step refills the slot it empties.
    for (int i = 0; i < 4096; ++i)
        aSteps.push_back(int(oRandom() % c_iBatch));
    int iValue = 0;
    for (auto _ : state)
    {
        for (int iIndex : aSteps)
        {
            // Freeing first means that 999 objects are live when the successor is allocated.
            oSide.Deallocate(aObjects[iIndex]);
            aObjects[iIndex] = AllocateWritten(oSide, uSize, ++iValue);
        }
        benchmark::DoNotOptimize(aObjects.data());
    }
    // The slots hold the latest successors here, all still live.
    for (void* pObject : aObjects)
        oSide.Deallocate(pObject);
    state.SetItemsProcessed(state.iterations() * std::int64_t(aSteps.size()));
}

} // namespace

// Each work on both sides, named pool then heap.
#define X_POOL_BENCH(work, pool, heap)                                                                  \
    BENCHMARK(work<xCPoolSide>)->Name(pool)->Arg(16)->Arg(48)->Arg(128);                              \
    BENCHMARK(work<xCMallocSide>)->Name(heap)->Arg(16)->Arg(48)->Arg(128)

// Each use registers both sides at three sizes, so the four uses make 24 runs.
X_POOL_BENCH(BM_Pair, "BM_PoolPair", "BM_MallocPair");
X_POOL_BENCH(BM_Batch, "BM_PoolBatch", "BM_MallocBatch");
X_POOL_BENCH(BM_ShuffledBatch, "BM_PoolShuffledBatch", "BM_MallocShuffledBatch");
X_POOL_BENCH(BM_Churn, "BM_PoolChurn", "BM_MallocChurn");
