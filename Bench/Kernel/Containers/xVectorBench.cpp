// xCTVector against std::vector: appending, removing the last element (also
// against a std::vector that shrinks by the same rule), removing the first
// element and inserting in the middle, for ints and a small struct.
// Only the operation is timed; filling the vector beforehand is not.
#include "Common/Kernel/Containers/xVector.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace
{

struct xSPoint
{
    float m_fX, m_fY, m_fZ;
    int m_iId;
};

template <class T>
T MakeElement(int i)
{
    if constexpr (std::is_same_v<T, int>)
        return i;
    else
        return T{float(i), 1.0f, 2.0f, i};
}

template <class T>
class xCEngineVector
{
public:
    void PushBack(T const& value) { m_oVector.AddCopy(value); }
    void PopBack() { m_oVector.RemoveLast(); }
    void PopFront() { m_oVector.Remove(0); }
    void InsertMiddle(T const& value) { m_oVector.InsertCopy(m_oVector.GetCount() / 2, value); }
    void const* Data() const { return m_oVector.GetData(); }
    unsigned Count() const { return m_oVector.GetCount(); }

private:
    xCTVector<T> m_oVector;
};

template <class T>
class xCStdVector
{
public:
    void PushBack(T const& value) { m_oVector.push_back(value); }
    void PopBack() { m_oVector.pop_back(); }
    void PopFront() { m_oVector.erase(m_oVector.begin()); }
    void InsertMiddle(T const& value) { m_oVector.insert(m_oVector.begin() + m_oVector.size() / 2, value); }
    void const* Data() const { return m_oVector.data(); }
    unsigned Count() const { return unsigned(m_oVector.size()); }

private:
    std::vector<T> m_oVector;
};

// std::vector made to shrink where xCTVector's rule shrinks: at half the
// capacity or less, to the count (8 at the least), and to nothing when empty.
// The fair peer of a removal run: the same storage calls at the same counts.
template <class T>
class xCStdShrinkingVector
{
public:
    void PushBack(T const& value) { m_oVector.push_back(value); }
    void PopBack()
    {
        m_oVector.pop_back();
        std::size_t const uCount = m_oVector.size();
        if (uCount <= m_oVector.capacity() / 2) [[unlikely]]
            Shrink(uCount);
    }
    void const* Data() const { return m_oVector.data(); }
    unsigned Count() const { return unsigned(m_oVector.size()); }
    unsigned Capacity() const { return unsigned(m_oVector.capacity()); }

private:
    [[gnu::noinline]] void Shrink(std::size_t count)
    {
        if (count == 0)
        {
            std::vector<T>().swap(m_oVector);
            return;
        }
        std::size_t const uWanted = count > 8 ? count : 8;
        if (m_oVector.capacity() / 2 < uWanted)
            return;
        std::vector<T> oSmaller;
        oSmaller.reserve(uWanted);
        oSmaller.assign(m_oVector.begin(), m_oVector.end());
        m_oVector.swap(oSmaller);
    }

    std::vector<T> m_oVector;
};

// Whether the two vectors hold the same capacity after every removal of a
// run from count elements; checked before the pair is timed.
template <class T>
bool ShrinkAlike(int count)
{
    xCTVector<T> oEngine;
    xCStdShrinkingVector<T> oPeer;
    for (int i = 0; i < count; ++i)
    {
        oEngine.AddCopy(MakeElement<T>(i));
        oPeer.PushBack(MakeElement<T>(i));
    }
    if (oEngine.GetCapacity() != oPeer.Capacity())
        return false;
    for (int i = 0; i < count; ++i)
    {
        oEngine.RemoveLast();
        oPeer.PopBack();
        if (oEngine.GetCapacity() != oPeer.Capacity())
            return false;
    }
    return true;
}

using xClock = std::chrono::steady_clock;

// Runs the operation count times on a vector that holds prefill elements,
// timing only the operation. Added elements are copied from a ready array,
// as they mostly are in the engine.
template <class V, class T, class F>
void Measure(benchmark::State& state, int prefill, F operation)
{
    int const iCount = int(state.range(0));
    std::vector<T> aSource;
    for (int i = 0; i < iCount || i < prefill; ++i)
        aSource.push_back(MakeElement<T>(i));
    T const* pSource = aSource.data();
    for (auto _ : state)
    {
        V oVector;
        for (int i = 0; i < prefill; ++i)
            oVector.PushBack(pSource[i]);
        auto const oStart = xClock::now();
        for (int i = 0; i < iCount; ++i)
        {
            operation(oVector, pSource[i]);
            // Needing each count in a register keeps the compiler from folding
            // a loop of removals into one step, without forcing the vector to memory.
            unsigned const uCount = oVector.Count();
            asm volatile("" : : "r"(uCount));
        }
        auto const oEnd = xClock::now();
        benchmark::DoNotOptimize(oVector.Data());
        state.SetIterationTime(std::chrono::duration<double>(oEnd - oStart).count());
    }
    state.SetItemsProcessed(state.iterations() * iCount);
}

template <class V, class T>
void PushBack(benchmark::State& state)
{
    Measure<V, T>(state, 0, [](V& v, T const& value) { v.PushBack(value); });
}

template <class V, class T>
void RemoveLast(benchmark::State& state)
{
    if constexpr (std::is_same_v<V, xCStdShrinkingVector<T>>)
        if (!ShrinkAlike<T>(int(state.range(0))))
        {
            state.SkipWithError("the peer does not shrink where the engine's vector does");
            return;
        }
    Measure<V, T>(state, int(state.range(0)), [](V& v, T const&) { v.PopBack(); });
}

template <class V, class T>
void RemoveFront(benchmark::State& state)
{
    Measure<V, T>(state, int(state.range(0)), [](V& v, T const&) { v.PopFront(); });
}

template <class V, class T>
void InsertMiddle(benchmark::State& state)
{
    Measure<V, T>(state, 0, [](V& v, T const& value) { v.InsertMiddle(value); });
}

#define X_VECTOR_BENCH(operation, count)                                                                    \
    BENCHMARK_TEMPLATE(operation, xCEngineVector<int>, int)->Arg(count)->UseManualTime();               \
    BENCHMARK_TEMPLATE(operation, xCStdVector<int>, int)->Arg(count)->UseManualTime();                  \
    BENCHMARK_TEMPLATE(operation, xCEngineVector<xSPoint>, xSPoint)->Arg(count)->UseManualTime();       \
    BENCHMARK_TEMPLATE(operation, xCStdVector<xSPoint>, xSPoint)->Arg(count)->UseManualTime()

X_VECTOR_BENCH(PushBack, 4096);
X_VECTOR_BENCH(RemoveLast, 4096);
BENCHMARK_TEMPLATE(RemoveLast, xCStdShrinkingVector<xSPoint>, xSPoint)->Arg(4096)->UseManualTime();
X_VECTOR_BENCH(RemoveFront, 1024);
X_VECTOR_BENCH(InsertMiddle, 1024);

// The basic allocator, counting and timing the calls that resize or free a
// vector's storage: what the shrink rule costs a run of removals.
class xCTimedAllocator
{
public:
    static void* Allocate(unsigned size, unsigned alignment) { return xCBasicAllocator::Allocate(size, alignment); }
    static void* Reallocate(void* block, unsigned oldSize, unsigned newSize, unsigned alignment)
    {
        auto const oStart = xClock::now();
        void* const pBlock = xCBasicAllocator::Reallocate(block, oldSize, newSize, alignment);
        Count(oStart);
        return pBlock;
    }
    static void Deallocate(void* block, unsigned size, unsigned alignment)
    {
        auto const oStart = xClock::now();
        xCBasicAllocator::Deallocate(block, size, alignment);
        Count(oStart);
    }

    static inline bool ms_bCounting = false;
    static inline std::int64_t ms_iCalls = 0;
    static inline double ms_dSeconds = 0;

private:
    static void Count(xClock::time_point start)
    {
        if (!ms_bCounting)
            return;
        ++ms_iCalls;
        ms_dSeconds += std::chrono::duration<double>(xClock::now() - start).count();
    }
};

// Removing 4096 elements from the back: the time of the storage calls beside
// the whole, per run ("calls" and "call_ns" as counters).
void RemoveLastStorageCalls(benchmark::State& state)
{
    int const iCount = int(state.range(0));
    xCTimedAllocator::ms_iCalls = 0;
    xCTimedAllocator::ms_dSeconds = 0;
    for (auto _ : state)
    {
        xCTVector<xSPoint, xCTimedAllocator> oVector;
        for (int i = 0; i < iCount; ++i)
            oVector.AddCopy(MakeElement<xSPoint>(i));
        xCTimedAllocator::ms_bCounting = true;
        auto const oStart = xClock::now();
        for (int i = 0; i < iCount; ++i)
        {
            oVector.RemoveLast();
            unsigned const uCount = oVector.GetCount();
            asm volatile("" : : "r"(uCount));
        }
        auto const oEnd = xClock::now();
        xCTimedAllocator::ms_bCounting = false;
        state.SetIterationTime(std::chrono::duration<double>(oEnd - oStart).count());
    }
    double const dRuns = double(state.iterations());
    state.counters["calls"] = double(xCTimedAllocator::ms_iCalls) / dRuns;
    state.counters["call_ns"] = xCTimedAllocator::ms_dSeconds * 1e9 / dRuns;
    state.SetItemsProcessed(state.iterations() * iCount);
}
BENCHMARK(RemoveLastStorageCalls)->Arg(4096)->UseManualTime();

} // namespace
