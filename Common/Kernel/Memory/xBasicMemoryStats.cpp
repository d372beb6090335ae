// Per-identifier memory statistics.
#include "Common/Kernel/Memory/xBasicMemoryStats.h"

#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"

namespace
{
xSizeT SubtractOrZero(xInt64 value)
{
    return value < 0 ? 0 : xSizeT(value);
}
} // namespace

// False before any constructor runs, so counting calls made before the table is built or after it
// is destroyed are skipped.
bool g_bBasicAllocStatsInitialized = false;
// Starts at 0, the index of "<default>", because the constructor registers that entry first.
xUInt g_uBasicMemoryStatsTlsIndex = 0;
// Built before ordinary static objects, so that they may register identifiers.
xCBasicMemoryStats g_oBasicMemoryStats __attribute__((init_priority(101)));

void xCBasicMemoryStatValue::Alloc(xSizeT size)
{
    ++m_uLiveCount;
    ++m_uAllocCount;
    m_uLiveBytes += size;
}

// The block stays one live block, so only the bytes and the reallocation counter change. With 100
// live bytes, a change from 300 to 50 gives 100 + 50 - 300 = -150, which is stored as 0.
void xCBasicMemoryStatValue::Realloc(xSizeT oldSize, xSizeT newSize)
{
    ++m_uReallocCount;
    xInt64 const iLiveBytes = xInt64(m_uLiveBytes) + newSize - oldSize;
    if (iLiveBytes < 0)
        _xLogReachedNegAllocSize(m_sName);
    m_uLiveBytes = SubtractOrZero(iLiveBytes);
}

// Count and bytes are clamped separately. A surplus call leaves a live count of 0 as it is but
// still raises the deallocation counter.
void xCBasicMemoryStatValue::Dealloc(xSizeT size)
{
    ++m_uDeallocCount;
    if (m_uLiveCount)
        --m_uLiveCount;
    else
        _xLogReachedNegAllocCount(m_sName);
    xInt64 const iLiveBytes = xInt64(m_uLiveBytes) - size;
    if (iLiveBytes < 0)
        _xLogReachedNegAllocSize(m_sName);
    m_uLiveBytes = SubtractOrZero(iLiveBytes);
}

void xCBasicMemoryStatValue::FetchRecents(xUInt divisor)
{
    // Whole-number division drops the remainder, and the restart below loses it: 7 allocations
    // with a divisor of 2 give 3.
    m_uRecentAllocCount = m_uAllocCount / divisor;
    m_uRecentReallocCount = m_uReallocCount / divisor;
    m_uRecentDeallocCount = m_uDeallocCount / divisor;
    m_uAllocCount = 0;
    m_uReallocCount = 0;
    m_uDeallocCount = 0;
}

xCBasicMemoryStats::xCBasicMemoryStats() : m_uCount(0)
{
    // Calls the inner function directly, since RegisterId refuses while the flag is still false.
    _RegisterId(0, xCTStr<char>("<default>", true, true), xCt::uMax);
    if (this == &g_oBasicMemoryStats)
        g_bBasicAllocStatsInitialized = true;
}

xCBasicMemoryStats::~xCBasicMemoryStats()
{
    if (this == &g_oBasicMemoryStats)
        g_bBasicAllocStatsInitialized = false;
}

xUInt xCBasicMemoryStats::RegisterId(xUInt id, xCTStr<char> const& name, xSizeT maxAllocSize)
{
    if (!g_bBasicAllocStatsInitialized)
        return xCt::uMax;
    return _RegisterId(id, name, maxAllocSize);
}

xUInt xCBasicMemoryStats::_RegisterId(xUInt id, xCTStr<char> const& name, xSizeT maxAllocSize)
{
    if (_FindIndex(id) != xCt::uMax)
        xFATAL_STOP();
    if (!name.IsConst())
        xFATAL_STOP();
    // Stops once 127 entries exist, since 127 + 1 reaches 128; the highest index given out is 126.
    if (m_uCount + 1 >= c_uCapacity)
        xFATAL_STOP();
    xCBasicMemoryStatValue& oValue = m_aValues[m_uCount];
    oValue.m_uId = id;
    oValue.m_uAllocSizeMax = maxAllocSize;
    oValue.m_sName = name;
    return m_uCount++;
}

void xCBasicMemoryStats::Alloc(xSizeT size)
{
    Alloc(g_uBasicMemoryStatsTlsIndex, size);
}

void xCBasicMemoryStats::Alloc(xUInt index, xSizeT size)
{
    if (!g_bBasicAllocStatsInitialized)
        return;
    // All ones, which RegisterId returns while there is no global table, also stops the program
    // here if it is used once the table exists.
    if (index >= m_uCount)
        xFATAL_STOP();
    m_aValues[index].Alloc(size);
}

void xCBasicMemoryStats::Realloc(xSizeT oldSize, xSizeT newSize)
{
    Realloc(g_uBasicMemoryStatsTlsIndex, oldSize, newSize);
}

void xCBasicMemoryStats::Realloc(xUInt index, xSizeT oldSize, xSizeT newSize)
{
    if (!g_bBasicAllocStatsInitialized)
        return;
    if (index >= m_uCount)
        xFATAL_STOP();
    m_aValues[index].Realloc(oldSize, newSize);
}

// Charges the entry current now, which need not be the one charged at allocation. A block
// allocated under a guard and given back after the guard's end lowers another entry, so such a
// caller needs the indexed form.
void xCBasicMemoryStats::Dealloc(xSizeT size)
{
    Dealloc(g_uBasicMemoryStatsTlsIndex, size);
}

void xCBasicMemoryStats::Dealloc(xUInt index, xSizeT size)
{
    if (!g_bBasicAllocStatsInitialized)
        return;
    if (index >= m_uCount)
        xFATAL_STOP();
    m_aValues[index].Dealloc(size);
}

void xCBasicMemoryStats::FetchRecents(xUInt divisor)
{
    if (divisor == 0)
        xFATAL_STOP();
    for (xUInt i = 0; i < m_uCount; ++i)
        m_aValues[i].FetchRecents(divisor);
}

void xCBasicMemoryStats::SetAllocSizeMax(xUInt index, xSizeT size)
{
    // An unregistered index is ignored here instead of stopping the program.
    if (index < m_uCount)
        m_aValues[index].m_uAllocSizeMax = size;
}

void xCBasicMemoryStats::SetIndexAllocValues(xUInt index, xSizeT liveBytes, xUInt liveCount)
{
    if (index >= m_uCount)
        xFATAL_STOP();
    m_aValues[index].m_uLiveBytes = liveBytes;
    m_aValues[index].m_uLiveCount = liveCount;
}

xCTBuffer<xCBasicMemoryStatValue const> xCBasicMemoryStats::GetValues() const
{
    return xCTBuffer<xCBasicMemoryStatValue const>(m_aValues, m_uCount);
}

xUInt xCBasicMemoryStats::_FindIndex(xUInt id) const
{
    for (xUInt i = 0; i < m_uCount; ++i)
        if (m_aValues[i].m_uId == id)
            return i;
    return xCt::uMax;
}

// The old index is saved before the body replaces it, so nested guards must end in reverse order
// to restore it. The new index is not checked until something is charged to it.
xCBasicMemoryStatsTlsGuard::xCBasicMemoryStatsTlsGuard(xUInt index) : m_uSavedIndex(g_uBasicMemoryStatsTlsIndex)
{
    g_uBasicMemoryStatsTlsIndex = index;
}

xCBasicMemoryStatsTlsGuard::~xCBasicMemoryStatsTlsGuard()
{
    g_uBasicMemoryStatsTlsIndex = m_uSavedIndex;
}

void _xLogBasicMemoryStatsError(char const*) {}

void _xLogReachedNegAllocCount(xCTStr<char> const&) {}

void _xLogReachedNegAllocSize(xCTStr<char> const&) {}

void _xLogUnexpectedIndex(xUInt, xUInt) {}
