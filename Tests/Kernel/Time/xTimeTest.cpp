// The step time, the clock and its seam, local dates and the time texts.
#include "Common/Kernel/Time/xTime.h"

#include "Common/Kernel/Time/xDate.h"
#include "Common/Kernel/Strings/xString.h"
#include "Tests/Support/xTestClock.h"

#include <gtest/gtest.h>

#include <sys/time.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace
{
// 2026-12-17 13:06:20 UTC.
constexpr long c_lSomeTime = 1797512780;

std::string Text(xCTString<char> const& text)
{
    return std::string(text.Sz(), text.GetLength());
}

// Expected dates come from the system's own conversion, so the tests hold in whatever time zone
// they run. localtime_r fills the caller's structure and uses no shared buffer.
std::tm Local(xInt64 time)
{
    std::time_t const oTime = time;
    std::tm oLocal{};
    localtime_r(&oTime, &oLocal);
    return oLocal;
}
} // namespace

TEST(xTimeTest, StepTimeSetsAndIncrements)
{
    // The pair is delta, then total. SetCurrent takes a new total and derives the delta, 1.25 -
    // 1.0 = 0.25, while Increment takes a delta and adds it to the total.
    xSTime oTime = {0.0f, 1.0f};
    oTime.SetCurrent(1.25f);
    EXPECT_FLOAT_EQ(0.25f, oTime.m_fDelta);
    EXPECT_FLOAT_EQ(1.25f, oTime.m_fTotal);
    oTime.Increment(0.1f);
    EXPECT_FLOAT_EQ(0.1f, oTime.m_fDelta);
    EXPECT_FLOAT_EQ(1.35f, oTime.m_fTotal);
    EXPECT_EQ(0.0f, xSTime::Null.m_fDelta);
    EXPECT_EQ(0.0f, xSTime::Null.m_fTotal);
}

TEST(xTimeTest, LeapYearsAndLastDaysOfMonths)
{
    // 2000 is a leap year because 400 divides it; 1900 is not, since 100 divides it but 400 does
    // not.
    EXPECT_TRUE(xTime::IsLeapYear(2000));
    EXPECT_FALSE(xTime::IsLeapYear(1900));
    EXPECT_TRUE(xTime::IsLeapYear(2024));
    EXPECT_FALSE(xTime::IsLeapYear(2026));

    EXPECT_EQ(29, xTime::GetLastDayOfMonth(2000, 2));
    EXPECT_EQ(28, xTime::GetLastDayOfMonth(1900, 2));
    EXPECT_EQ(29, xTime::GetLastDayOfMonth(2024, 2));
    EXPECT_EQ(28, xTime::GetLastDayOfMonth(2026, 2));
    // The array starts at index 0 and months start at 1, hence the uMonth - 1 below.
    unsigned short const auDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (unsigned short uMonth = 1; uMonth <= 12; ++uMonth)
        EXPECT_EQ(auDays[uMonth - 1], xTime::GetLastDayOfMonth(2026, uMonth)) << uMonth;
    // No such month: nothing is read outside the table.
    EXPECT_EQ(0, xTime::GetLastDayOfMonth(2026, 0));
    EXPECT_EQ(0, xTime::GetLastDayOfMonth(2026, 13));
}

TEST(xTimeTest, TheSystemClockIsTheWallClock)
{
    // The reads are bracketed by two gettimeofday calls, so their order matters: each value must
    // lie between the ones taken before and after it. This relies on the wall clock not being set
    // back during the test.
    timeval oBefore;
    gettimeofday(&oBefore, nullptr);
    long long const iSystem = xTime::GetSystemTime();
    long long const iUp = xTime::GetUpTime();
    xInt64 const lSeconds = xTime::GetSystemTimeT();
    timeval oAfter;
    gettimeofday(&oAfter, nullptr);
    // The cast comes before the multiplication so that the product is formed in 64 bits even where
    // tv_sec is narrower.
    long long const iBefore = (long long)oBefore.tv_sec * 1000000 + oBefore.tv_usec;
    long long const iAfter = (long long)oAfter.tv_sec * 1000000 + oAfter.tv_usec;
    EXPECT_LE(iBefore, iSystem);
    EXPECT_LE(iSystem, iUp);
    EXPECT_LE(iUp, iAfter);
    // The margin of one second either side allows for a seconds source that ticks over at a
    // slightly different moment than gettimeofday.
    EXPECT_LE(oBefore.tv_sec - 1, lSeconds);
    EXPECT_LE(lSeconds, oAfter.tv_sec + 1);
    EXPECT_EQ(&xTime::GetSystemClock(), &xTime::GetClock());
}

TEST(xTimeTest, AnInstalledClockAnswersEveryRead)
{
    {
        // The test clock is the current clock from its construction until the end of this block,
        // which is why the last check stands outside the braces.
        xCTestClock oClock(c_lSomeTime * 1000000ll + 250);
        EXPECT_EQ(&oClock, &xTime::GetClock());
        EXPECT_EQ(c_lSomeTime * 1000000ll + 250, xTime::GetSystemTime());
        EXPECT_EQ(c_lSomeTime * 1000000ll + 250, xTime::GetUpTime());
        // Whole seconds only: the 250 microseconds are dropped.
        EXPECT_EQ(c_lSomeTime, xTime::GetSystemTimeT());
        // Sleep moves the test clock forward by the requested microseconds, so the reading becomes
        // exactly 5000000 + 250 past the start.
        xTime::Sleep(5000000);
        EXPECT_EQ(c_lSomeTime * 1000000ll + 5000250, xTime::GetUpTime());

        xCDate oDate;
        xTime::GetLocalSystemDate(oDate);
        std::tm const oLocal = Local(c_lSomeTime + 5);
        EXPECT_EQ(oLocal.tm_sec, oDate.m_uSecond);
        EXPECT_EQ(oLocal.tm_mday, oDate.m_uDay);
    }
    EXPECT_EQ(&xTime::GetSystemClock(), &xTime::GetClock());
}

TEST(xTimeTest, LocalDatesComeFromTheBrokenDownTime)
{
    // Every field starts with a value that differs from the expected one, or nearly so in any
    // zone, so a field that is not written shows up. The milliseconds must go from 999 to 0
    // because the source has whole seconds only.
    xCDate oDate(1999, 9, 9, 9, 9, 9, 999, 5);
    xTime::GetLocalSystemDateFromTime(oDate, c_lSomeTime);
    std::tm const oLocal = Local(c_lSomeTime);
    // tm_year counts from 1900 and tm_mon from 0, while the date holds the full year and months
    // from 1.
    EXPECT_EQ(oLocal.tm_year + 1900, oDate.m_uYear);
    EXPECT_EQ(oLocal.tm_mon + 1, oDate.m_uMonth);
    // tm_wday runs from 0 for Sunday, so the date's weekdays run from 1 to 7; Thursday 17 December
    // 2026 gives 5.
    EXPECT_EQ(oLocal.tm_wday + 1, oDate.m_uDayOfWeek);
    EXPECT_EQ(oLocal.tm_mday, oDate.m_uDay);
    EXPECT_EQ(oLocal.tm_hour, oDate.m_uHour);
    EXPECT_EQ(oLocal.tm_min, oDate.m_uMinute);
    EXPECT_EQ(oLocal.tm_sec, oDate.m_uSecond);
    EXPECT_EQ(0, oDate.m_uMillisecond);

    // Past January 2038: 2100-01-01 00:00 UTC is a year 2099 or 2100 date.
    constexpr xInt64 c_iIn2100 = 4102444800;
    // A 32-bit time_t cannot hold this value, so the check runs only where the type is wide
    // enough.
    if constexpr (sizeof(std::time_t) == 8)
    {
        xTime::GetLocalSystemDateFromTime(oDate, c_iIn2100);
        std::tm const oLate = Local(c_iIn2100);
        EXPECT_EQ(oLate.tm_year + 1900, oDate.m_uYear);
        // Zones west of Greenwich are still on 31 December 2099 at this instant.
        EXPECT_GE(oDate.m_uYear, 2099u);
    }

    // A time the system cannot convert leaves the date alone.
    xCDate const oBefore = oDate;
    // The year of this time is far beyond what the int tm_year can hold, so the system conversion
    // fails.
    xTime::GetLocalSystemDateFromTime(oDate, 0x7FFFFFFFFFFFFFFFll);
    EXPECT_EQ(oBefore, oDate);
    // Equality of dates ignores the weekday, so it needs a check of its own.
    EXPECT_EQ(oBefore.m_uDayOfWeek, oDate.m_uDayOfWeek);
}

TEST(xTimeTest, UniversalDatesAreLeftAlone)
{
    xCDate oDate(2001, 2, 3, 4, 5, 6, 7, 2);
    xCDate const oBefore = oDate;
    xTime::GetUtcSystemDate(oDate);
    xTime::GetUtcDateFromTime(oDate, c_lSomeTime);
    EXPECT_EQ(oBefore, oDate);
}

TEST(xTimeTest, FormatSystemTimeWritesTheCurrentLocalTime)
{
    xCTestClock oClock(c_lSomeTime * 1000000ll);
    std::tm const oLocal = Local(c_lSomeTime);
    // Builds the expected text independently of the style objects: date separator, separator
    // between date and time, time separator, unit letters and seconds. In UTC the arguments '/', '
    // ', ':', true, false give "2026/12/17 13h:06m".
    auto Expected = [&](char date, char dateTime, char time, bool units, bool seconds) {
        char acText[64];
        int iLength = std::snprintf(acText, sizeof(acText), "%04d%c%02d%c%02d%c%02d%s%c%02d%s", oLocal.tm_year + 1900,
                                    date, oLocal.tm_mon + 1, date, oLocal.tm_mday, dateTime, oLocal.tm_hour,
                                    units ? "h" : "", time, oLocal.tm_min, units ? "m" : "");
        // iLength is the length of the first part, so the seconds overwrite its terminator and
        // continue the same text.
        if (seconds)
            std::snprintf(acText + iLength, sizeof(acText) - iLength, "%c%02d%s", time, oLocal.tm_sec,
                          units ? "s" : "");
        return std::string(acText);
    };
    // A null style gives the same text as ReaderFriendly. The style still decides separators, unit
    // letters and seconds: Ymd keeps the letters h and m, and Hm has none.
    struct
    {
        xCDateFormatStyle const* m_pStyle;
        std::string m_sExpected;
    } const aCases[] = {
        {nullptr, Expected('/', ' ', ':', true, true)},
        {&xCDateFormatStyle::ReaderFriendly, Expected('/', ' ', ':', true, true)},
        {&xCDateFormatStyle::FilePathSafe, Expected('-', '_', '-', true, true)},
        // Date, hours and minutes are written whatever the style says.
        {&xCDateFormatStyle::Ymd, Expected('/', ' ', ':', true, false)},
        {&xCDateFormatStyle::Hm, Expected('/', ' ', ':', false, false)},
    };
    for (auto const& oCase : aCases)
    {
        xCTString<char> sText("@");
        xTime::FormatSystemTime(sText, oCase.m_pStyle);
        EXPECT_EQ("@" + oCase.m_sExpected, Text(sText));
    }
}

TEST(xTimeTest, FormatMicroTimeChoosesTheUnit)
{
    // The arguments are the unit in microseconds, the number of decimals, whether the unit is
    // written, whether a larger unit may be chosen, and the separator before the unit. With the
    // choice off, 1234567 stays in milliseconds as 1234.567.
    xCMicroTimeFormatStyle const oMilli(1000, 3, true, false, ' ');
    xCMicroTimeFormatStyle const oMilliAuto(1000, 2, true, true, ' ');
    // The automatic choice starts at the style's own unit and goes only upwards: 1500 microseconds
    // stay in seconds as 0.00, while 1500000 in a millisecond style moves up to 1.50 s.
    xCMicroTimeFormatStyle const oSecondsAuto(1000000, 2, true, true, '_');
    xCMicroTimeFormatStyle const oBare(1, 0, false, false, ' ');
    // Decimals are cut, not rounded: 1509 gives 1.50 and 999999 gives 999.99, so a value never
    // seems to reach the next unit early. The default style changes unit at 1000 and at 1000000,
    // judged by magnitude, so -1500 is -1.50 ms. The lowest 64-bit value is included because it
    // has no positive counterpart in that type.
    struct
    {
        long long m_iValue;
        xCMicroTimeFormatStyle const* m_pStyle;
        char const* m_szExpected;
    } const aCases[] = {
        {0, nullptr, "0.00 us"},
        {999, nullptr, "999.00 us"},
        {1000, nullptr, "1.00 ms"},
        {1509, nullptr, "1.50 ms"},
        {999999, nullptr, "999.99 ms"},
        {2345678, nullptr, "2.34 s"},
        {-1500, nullptr, "-1.50 ms"},
        {-9223372036854775807ll - 1, nullptr, "-9223372036854.77 s"},
        {1234567, &oMilli, "1234.567 ms"},
        {5, &oMilli, "0.005 ms"},
        {500, &oMilliAuto, "0.50 ms"},
        {1500000, &oMilliAuto, "1.50 s"},
        {1500, &oSecondsAuto, "0.00_s"},
        {42, &oBare, "42"},
    };
    for (auto const& oCase : aCases)
    {
        xCTString<char> sText("t=");
        xTime::FormatMicroTime(sText, oCase.m_iValue, oCase.m_pStyle);
        EXPECT_EQ(std::string("t=") + oCase.m_szExpected, Text(sText)) << oCase.m_iValue;
    }
}
