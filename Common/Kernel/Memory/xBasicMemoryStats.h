// Per-identifier memory statistics: live counts and bytes, and the counters of
// allocations, reallocations and deallocations since the last fetch.
#pragma once

#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

// One identifier's numbers.
class xCBasicMemoryStatValue
{
public:
    void Alloc(xSizeT size);
    // Live bytes never go below 0.
    void Realloc(xSizeT oldSize, xSizeT newSize);
    void Dealloc(xSizeT size);
    // The recent values become the counters divided by the divisor (not 0); the counters restart.
    void FetchRecents(xUInt divisor);

    xUInt32 m_uId = 0;
    xUInt m_uLiveCount = 0;
    xUInt m_uAllocCount = 0;
    xUInt m_uReallocCount = 0;
    xUInt m_uDeallocCount = 0;
    xUInt m_uRecentAllocCount = 0;
    xUInt m_uRecentReallocCount = 0;
    xUInt m_uRecentDeallocCount = 0;
    xSizeT m_uLiveBytes = 0;
    // All ones for no limit.
    xSizeT m_uAllocSizeMax = 0;
    // A constant text.
    xCTStr<char> m_sName;
};

// The table of statistics: at most 127 identifiers. The global one registers
// identifier 0, "<default>", when it is built. Indexed operations stop the
// program when the index is not registered; all do nothing while the global
// table does not exist.
class xCBasicMemoryStats
{
public:
    static constexpr xUInt c_uCapacity = 128;

    xCBasicMemoryStats();
    ~xCBasicMemoryStats();
    xCBasicMemoryStats(xCBasicMemoryStats const&) = delete;
    xCBasicMemoryStats& operator=(xCBasicMemoryStats const&) = delete;

    // The new entry's index, or all ones when the global table does not exist.
    // A known identifier, a name that is not constant or a full table stop the program.
    xUInt RegisterId(xUInt id, xCTStr<char> const& name, xSizeT maxAllocSize);
    xUInt _RegisterId(xUInt id, xCTStr<char> const& name, xSizeT maxAllocSize);

    // The one-argument forms charge the entry g_uBasicMemoryStatsTlsIndex.
    void Alloc(xSizeT size);
    void Alloc(xUInt index, xSizeT size);
    void Realloc(xSizeT oldSize, xSizeT newSize);
    void Realloc(xUInt index, xSizeT oldSize, xSizeT newSize);
    void Dealloc(xSizeT size);
    void Dealloc(xUInt index, xSizeT size);

    void FetchRecents(xUInt divisor);
    void SetAllocSizeMax(xUInt index, xSizeT size);
    void SetIndexAllocValues(xUInt index, xSizeT liveBytes, xUInt liveCount);

    // The used entries.
    xCTBuffer<xCBasicMemoryStatValue const> GetValues() const;
    // The index of the identifier's entry, or all ones.
    xUInt _FindIndex(xUInt id) const;

private:
    xUInt m_uCount;
    xCBasicMemoryStatValue m_aValues[c_uCapacity];
};

extern xCBasicMemoryStats g_oBasicMemoryStats;
// True while the global table exists.
extern bool g_bBasicAllocStatsInitialized;
// The entry charged by the one-argument operations, shared by all threads.
extern xUInt g_uBasicMemoryStatsTlsIndex;

// Charges another entry for the guard's life.
class xCBasicMemoryStatsTlsGuard
{
public:
    explicit xCBasicMemoryStatsTlsGuard(xUInt index);
    ~xCBasicMemoryStatsTlsGuard();
    xCBasicMemoryStatsTlsGuard(xCBasicMemoryStatsTlsGuard const&) = delete;
    xCBasicMemoryStatsTlsGuard& operator=(xCBasicMemoryStatsTlsGuard const&) = delete;

private:
    xUInt m_uSavedIndex;
};

// Reporting hooks; they report nothing on this platform.
void _xLogBasicMemoryStatsError(char const* text);
void _xLogReachedNegAllocCount(xCTStr<char> const& name);
void _xLogReachedNegAllocSize(xCTStr<char> const& name);
void _xLogUnexpectedIndex(xUInt index, xUInt count);
