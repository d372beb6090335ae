/*
 * Checks the texts made from time stamps, time differences and date objects. The fixture switches
 * the process to UTC before its test and restores the earlier zone afterwards, since the expected
 * local time would otherwise depend on the host. The difference and date tests need no fixture.
 */
#include "Common/Kernel/Strings/xStringFormatDate.h"

#include "Common/Kernel/Time/xDate.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace
{
std::string Diff(long seconds)
{
    xCTString<char> sOut;
    xFormatDateTimeDiff(seconds, sOut);
    return sOut.Sz();
}

class xStringFormatDateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char const* const szZone = std::getenv("TZ");
        m_bHadZone = szZone != nullptr;
        // The value is copied because the setenv call below may invalidate the pointer from
        // getenv.
        if (m_bHadZone)
            m_sZone = szZone;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override
    {
        if (m_bHadZone)
            setenv("TZ", m_sZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    bool m_bHadZone = false;
    std::string m_sZone;
};
} // namespace

TEST_F(xStringFormatDateTest, FormatsLocalTime)
{
    xCTString<char> sOut("at ");
    // Three days after 1 January 1970 is Sunday the 4th, and 3661 seconds are 01:01:01. A null
    // format selects this default layout.
    xFormatDateTime(3 * 86400L + 3661L, sOut, nullptr);
    EXPECT_STREQ(sOut.Sz(), "at Sun 04/01/1970 01:01:01");
    xCTString<char> sCustom;
    xFormatDateTime(0, sCustom, "%Y-%m-%d");
    EXPECT_STREQ(sCustom.Sz(), "1970-01-01");
}

TEST(xStringFormatDateDiffTest, DaysHoursMinutesSeconds)
{
    EXPECT_EQ(Diff(90061), "1d, 1h, 1mn, 1s");
    // A unit is split off only when the value exceeds it, so 60 stays in seconds and 61 becomes a
    // minute and a second.
    EXPECT_EQ(Diff(60), "60s");
    EXPECT_EQ(Diff(61), "1mn, 1s");
    EXPECT_EQ(Diff(86400), "24h, 0s");
    EXPECT_EQ(Diff(3600), "60mn, 0s");
    EXPECT_EQ(Diff(0), "0s");
    EXPECT_EQ(Diff(86401), "1d, 1s");
    xCTString<char> sOut;
    xFormatDateTimeDiff(1000L, 1090L, sOut);
    EXPECT_STREQ(sOut.Sz(), "1mn, 30s");
}

TEST(xStringFormatDateCodeTest, DateFormatterPicksTheStyleByCode)
{
    xCDate const oDate(2026, 12, 17, 13, 6, 20);
    xCTString<char> sOut;
    xStringBlindFormat(sOut, "{0:f}|{0:d}|{0:h}|{0}", oDate);
    EXPECT_STREQ(sOut.Sz(), "2026-12-17_13h-06m-20s|2026/12/17| 13:06|2026/12/17 13h:06m:20s");
    xCTString<wchar_t> sWide;
    xStringBlindFormat(sWide, L"{0:d}", oDate);
    EXPECT_STREQ(sWide.Sz(), L"2026/12/17");
}
