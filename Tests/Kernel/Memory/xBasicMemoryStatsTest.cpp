// Memory statistics: registration, the counters, fetching, and the fatal stops.
#include "Common/Kernel/Memory/xBasicMemoryStats.h"
#include "Tests/Support/xStopPattern.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
xCTStr<char> ConstName(char const* text)
{
    // RegisterId accepts a name built with both flags set. One built from the text alone stops the
    // program, as the second misuse case shows.
    return xCTStr<char>(text, true, true);
}

xCBasicMemoryStatValue const& EntryAt(xCBasicMemoryStats const& stats, xUInt index)
{
    // The result is a reference into the table, so a test that keeps it sees later counts without
    // looking the entry up again.
    return stats.GetValues()[index];
}
} // namespace

TEST(xBasicMemoryStatsTest, ATableStartsWithTheDefaultEntry)
{
    auto Check = [](xCBasicMemoryStats const& stats) {
        // At least one entry is required rather than exactly one, because the global table may
        // already hold others. Only the local table is checked for a count of 1.
        ASSERT_GE(stats.GetValues().GetCount(), 1u);
        xCBasicMemoryStatValue const& oDefault = EntryAt(stats, 0);
        EXPECT_EQ(oDefault.m_uId, 0u);
        EXPECT_EQ(oDefault.m_sName, "<default>");
        EXPECT_TRUE(oDefault.m_sName.IsConst());
        EXPECT_EQ(oDefault.m_uAllocSizeMax, xCt::uMax);
        EXPECT_EQ(stats._FindIndex(0), 0u);
    };
    EXPECT_TRUE(g_bBasicAllocStatsInitialized);
    Check(g_oBasicMemoryStats);
    {
        xCBasicMemoryStats const oLocal;
        Check(oLocal);
        EXPECT_EQ(oLocal.GetValues().GetCount(), 1u);
    }
    // A local table leaves the global one standing.
    EXPECT_TRUE(g_bBasicAllocStatsInitialized);
}

TEST(xBasicMemoryStatsTest, CountersFollowTheOperations)
{
    xCBasicMemoryStats oStats;
    // Identifier and index are different things: 77 is the identifier, 1 the index, since the
    // default entry already takes index 0. The counting calls below take the index.
    xUInt const uIndex = oStats.RegisterId(77, ConstName("Meshes"), 4096);
    ASSERT_EQ(uIndex, 1u);
    EXPECT_EQ(oStats._FindIndex(77), 1u);
    EXPECT_EQ(oStats._FindIndex(78), xCt::uMax);
    xCBasicMemoryStatValue const& oEntry = EntryAt(oStats, uIndex);
    EXPECT_EQ(oEntry.m_uAllocSizeMax, 4096u);

    oStats.Alloc(uIndex, 10);
    oStats.Alloc(uIndex, 30);
    EXPECT_EQ(oEntry.m_uLiveCount, 2u);
    EXPECT_EQ(oEntry.m_uAllocCount, 2u);
    EXPECT_EQ(oEntry.m_uLiveBytes, 40u);
    // The old size comes first, then the new one: 40 - 30 + 20 = 30 live bytes.
    oStats.Realloc(uIndex, 30, 20);
    EXPECT_EQ(oEntry.m_uLiveBytes, 30u);
    // Giving back 1000 bytes when only 30 are live leaves 0; the unsigned count must not wrap to a
    // huge value.
    oStats.Realloc(uIndex, 1000, 0);
    EXPECT_EQ(oEntry.m_uLiveBytes, 0u);
    EXPECT_EQ(oEntry.m_uReallocCount, 2u);
    // Sets 10 live bytes and one live block, so that the next call releases more bytes than are
    // recorded.
    oStats.SetIndexAllocValues(uIndex, 10, 1);
    oStats.Dealloc(uIndex, 1000);
    EXPECT_EQ(oEntry.m_uLiveBytes, 0u);
    EXPECT_EQ(oEntry.m_uLiveCount, 0u);
    // With no live block left the live count stays at 0, yet the call is still counted as a
    // deallocation, the second one.
    oStats.Dealloc(uIndex, 5);
    EXPECT_EQ(oEntry.m_uLiveCount, 0u);
    EXPECT_EQ(oEntry.m_uDeallocCount, 2u);

    oStats.SetAllocSizeMax(uIndex, 8);
    // Index 2 is past the end of this table of two entries. The call is ignored: it neither stops
    // the program nor adds an entry.
    oStats.SetAllocSizeMax(2, 9);
    EXPECT_EQ(oEntry.m_uAllocSizeMax, 8u);
    EXPECT_EQ(oStats.GetValues().GetCount(), 2u);
}

TEST(xBasicMemoryStatsTest, FetchingDividesAndRestartsTheCounters)
{
    xCBasicMemoryStats oStats;
    for (int i = 0; i < 7; ++i)
        oStats.Alloc(0, 1);
    oStats.Realloc(0, 1, 2);
    for (int i = 0; i < 4; ++i)
        oStats.Dealloc(0, 1);
    // The counters are divided as integers: 7 / 2 = 3 allocations, 1 / 2 = 0 reallocations and 4 /
    // 2 = 2 deallocations. They then restart at 0, while the live values carry on: 7 - 4 = 3
    // blocks and 7 + 1 - 4 = 4 bytes.
    oStats.FetchRecents(2);
    xCBasicMemoryStatValue const& oEntry = EntryAt(oStats, 0);
    EXPECT_EQ(oEntry.m_uRecentAllocCount, 3u);
    EXPECT_EQ(oEntry.m_uRecentReallocCount, 0u);
    EXPECT_EQ(oEntry.m_uRecentDeallocCount, 2u);
    EXPECT_EQ(oEntry.m_uAllocCount + oEntry.m_uReallocCount + oEntry.m_uDeallocCount, 0u);
    EXPECT_EQ(oEntry.m_uLiveCount, 3u);
    EXPECT_EQ(oEntry.m_uLiveBytes, 4u);
}

TEST(xBasicMemoryStatsTest, OneArgumentFormsChargeTheCurrentEntry)
{
    xCBasicMemoryStats oStats;
    xUInt const uIndex = oStats.RegisterId(5, ConstName("Sounds"), xCt::uMax);
    {
        // While the guard lives, calls without an index are charged to uIndex: 64 + (128 - 64) -
        // 28 = 100 bytes. Its destructor puts index 0 back, so the last single byte goes to the
        // default entry.
        xCBasicMemoryStatsTlsGuard const oGuard(uIndex);
        EXPECT_EQ(g_uBasicMemoryStatsTlsIndex, uIndex);
        oStats.Alloc(64);
        oStats.Realloc(64, 128);
        oStats.Dealloc(28);
    }
    EXPECT_EQ(g_uBasicMemoryStatsTlsIndex, 0u);
    oStats.Alloc(1);
    EXPECT_EQ(EntryAt(oStats, uIndex).m_uLiveBytes, 100u);
    EXPECT_EQ(EntryAt(oStats, 0).m_uLiveBytes, 1u);
}

TEST(xBasicMemoryStatsTest, NothingIsCountedWithoutTheGlobalTable)
{
    xCBasicMemoryStats oStats;
    // The flag is global and the other tests depend on it, so it must be set again before this
    // test ends. The one check in between is an EXPECT, which does not leave the function early.
    g_bBasicAllocStatsInitialized = false;
    EXPECT_EQ(oStats.RegisterId(9, ConstName("Late"), 0), xCt::uMax);
    oStats.Alloc(0, 5);
    // Index 50 does not exist in a table of one entry. With the flag set such an index stops the
    // program, so the flag has to be tested before the index.
    oStats.Alloc(50, 5); // no stop either
    oStats.Realloc(0, 0, 5);
    oStats.Dealloc(0, 5);
    g_bBasicAllocStatsInitialized = true;
    EXPECT_EQ(oStats.GetValues().GetCount(), 1u);
    xCBasicMemoryStatValue const& oEntry = EntryAt(oStats, 0);
    EXPECT_EQ(oEntry.m_uAllocCount + oEntry.m_uReallocCount + oEntry.m_uDeallocCount + oEntry.m_uLiveBytes, 0u);
}

TEST(xBasicMemoryStatsDeathTest, MisuseStopsTheProgram)
{
    char acName[] = "Copied";
    struct
    {
        // Each misuse gets a fresh table that holds only the default entry, which makes index 1
        // the first invalid one.
        std::function<void(xCBasicMemoryStats&)> m_fnMisuse;
        char const* m_szStop;
    } const aCases[] = {
        {[](xCBasicMemoryStats& s) { s.RegisterId(0, ConstName("Again"), 0); },
         "xUInt xCBasicMemoryStats::_RegisterId\\(xUInt, const xCTStr<char>&, xSizeT\\)"},
        {[&](xCBasicMemoryStats& s) { s.RegisterId(3, xCTStr<char>(acName), 0); },
         "xUInt xCBasicMemoryStats::_RegisterId\\(xUInt, const xCTStr<char>&, xSizeT\\)"},
        {[](xCBasicMemoryStats& s) { s.Alloc(1, 8); }, "void xCBasicMemoryStats::Alloc\\(xUInt, xSizeT\\)"},
        {[](xCBasicMemoryStats& s) {
             // The current index is set to a missing entry. The expected stop names the
             // two-argument Alloc, so the one-argument form must leave the index check to it.
             xCBasicMemoryStatsTlsGuard const oGuard(4);
             s.Alloc(8);
         },
         "void xCBasicMemoryStats::Alloc\\(xUInt, xSizeT\\)"},
        {[](xCBasicMemoryStats& s) { s.Realloc(1, 8, 9); },
         "void xCBasicMemoryStats::Realloc\\(xUInt, xSizeT, xSizeT\\)"},
        {[](xCBasicMemoryStats& s) { s.Dealloc(1, 8); }, "void xCBasicMemoryStats::Dealloc\\(xUInt, xSizeT\\)"},
        {[](xCBasicMemoryStats& s) { s.FetchRecents(0); }, "void xCBasicMemoryStats::FetchRecents\\(xUInt\\)"},
        {[](xCBasicMemoryStats& s) { s.SetIndexAllocValues(1, 0, 0); },
         "void xCBasicMemoryStats::SetIndexAllocValues\\(xUInt, xSizeT, xUInt\\)"},
    };
    for (auto const& c : aCases)
    {
        SCOPED_TRACE(c.m_szStop);
        xCBasicMemoryStats oStats;
        // The misuse runs in a child process, so neither the stop nor a changed current index
        // reaches the tests that follow.
        EXPECT_DEATH(c.m_fnMisuse(oStats),
                     xStopPattern(std::string("xAndroidInterrupt @ ") + c.m_szStop +
                                  " Common/Kernel/Memory/xBasicMemoryStats\\.cpp [0-9]+"));
    }
}

TEST(xBasicMemoryStatsDeathTest, TheTableTakes127Identifiers)
{
    xCBasicMemoryStats oStats;
    // Identifiers 1 to 126 join the default entry, which makes 127 entries. Registered in order,
    // each identifier equals its index.
    for (xUInt uId = 1; uId < 127; ++uId)
        EXPECT_EQ(oStats.RegisterId(uId, ConstName("Id"), 0), uId);
    EXPECT_EQ(oStats.GetValues().GetCount(), 127u);
    // This would be entry 128; the identifier itself is new, so the full table is what stops it.
    EXPECT_DEATH(oStats.RegisterId(127, ConstName("Id"), 0),
                 xStopPattern("xAndroidInterrupt @ xUInt xCBasicMemoryStats::_RegisterId\\(xUInt, const xCTStr<char>&, xSizeT\\) "
                              "Common/Kernel/Memory/xBasicMemoryStats\\.cpp [0-9]+"));
}
