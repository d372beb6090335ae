// The microsecond ticker and interval measures, on a clock the tests drive.
#include "Common/Kernel/Time/xTicker.h"

#include "Tests/Support/xTestClock.h"

#include <gtest/gtest.h>

TEST(xTickerTest, TheMainTickerCountsMicroseconds)
{
    EXPECT_EQ(1000000.0, xCTicker::Main.GetFrequency());
    EXPECT_EQ(1000000.0, xCTicker::_SampleFrequency());

    // The clock is set in microseconds, the unit of the main ticker, so Measure returns its value
    // unchanged. The value lies below 2^53, so even a double holds it exactly.
    xCTestClock oClock(1797512780000123ll);
    EXPECT_EQ(1797512780000123ull, xCTicker::Main.Measure());
    EXPECT_EQ(1797512780000123ull, xCTicker::Main.TicksToMicroTime(1797512780000123ull));
    EXPECT_DOUBLE_EQ(1.5, xCTicker::Main.TicksToSeconds(1500000));
    EXPECT_EQ(2500000ull, xCTicker::Main.SecondsToTicks(2.5));
}

TEST(xTickerTest, OtherFrequenciesConvertAndTruncate)
{
    // At three ticks a second one tick is 333333.33 microseconds, cut to 333333, and 1.9 seconds
    // are 5.7 ticks, cut to 5.
    xCTicker const oTicker(3.0);
    EXPECT_EQ(1000000ull, oTicker.TicksToMicroTime(3));
    EXPECT_EQ(333333ull, oTicker.TicksToMicroTime(1));
    EXPECT_DOUBLE_EQ(2.0, oTicker.TicksToSeconds(6));
    EXPECT_EQ(5ull, oTicker.SecondsToTicks(1.9));
}

TEST(xTickerTest, MeasuresLongerThan32BitsOfMicroseconds)
{
    xCTestClock oClock(1797512780000000ll);
    // The third argument decides whether the measure starts running in its constructor.
    xCTickerMeasure oMeasure(xCTStr<char>("xTickerTest"), 0, true, false);
    EXPECT_TRUE(oMeasure.IsStarted());
    // 5000000007 exceeds 2^32, so an interval kept in 32 bits would come back as 705032711.
    oClock.Advance(5000000007ll);
    EXPECT_EQ(5000000007ll, oMeasure.Stop());
    EXPECT_FALSE(oMeasure.IsStarted());
}

TEST(xTickerTest, OnlyRunningMeasuresCount)
{
    xCTestClock oClock(1000000);
    // The count is shared by all measures, so the checks are relative to whatever was already
    // running.
    unsigned const uBase = xCTickerMeasure::GetRunningCount();
    {
        xCTickerMeasure oRunning(xCTStr<char>("running"), 10, true, true);
        xCTickerMeasure oIdle(xCTStr<char>("idle"), 10, false, false);
        EXPECT_EQ(uBase + 1, xCTickerMeasure::GetRunningCount());
        EXPECT_FALSE(oIdle.IsStarted());

        // A stop without a start changes no count.
        oIdle.Stop();
        EXPECT_EQ(uBase + 1, xCTickerMeasure::GetRunningCount());

        // Starting again restarts the interval but counts once.
        oClock.Advance(10);
        oRunning.Start();
        EXPECT_EQ(uBase + 1, xCTickerMeasure::GetRunningCount());
        oClock.Advance(25);
        // The second Start moved the beginning of the interval, so the 10 microseconds before it
        // are not part of the result.
        EXPECT_EQ(25, oRunning.Stop());
        EXPECT_EQ(uBase, xCTickerMeasure::GetRunningCount());

        // This measure is left running on purpose, so that its destructor has a count to give back
        // at the end of the block.
        oIdle.Start();
        EXPECT_EQ(uBase + 1, xCTickerMeasure::GetRunningCount());
    }
    // A running measure leaves the count when it is destroyed.
    EXPECT_EQ(uBase, xCTickerMeasure::GetRunningCount());
}

TEST(xTickerTest, TheNameIsCopiedUnlessConstant)
{
    char acName[] = "frame";
    xCTickerMeasure oCopied(xCTStr<char>(acName), 0, false, false);
    // Changing the caller's buffer after construction would show in the name if only the pointer
    // had been kept.
    acName[0] = 'g';
    EXPECT_EQ(xCTStr<char>("frame"), oCopied.GetName());

    static char const c_szConstant[] = "render";
    // Text marked constant is shared by pointer, as the address comparison shows, so it must
    // outlive the measure; static storage ensures that.
    xCTickerMeasure oShared(xCTStr<char>(c_szConstant, true, true), 0, false, false);
    EXPECT_EQ(c_szConstant, oShared.GetName().Sz());
}
