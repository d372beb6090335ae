// The moon's age and phase over the calendar and the local date, and the
// scene-information object's edition and moon answers through reflection.
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Props/xKmMoonAgeComputer.h"
#include "Game/Props/xKmSceneInfoGo.h"
#include "Game/Settings/xKmSku.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestClock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace
{
using M = xCKmMoonAgeComputer;

// Local noon of that date, in microseconds since 1970.
long long LocalNoon(int year, int month, int day)
{
    // std::tm counts years from 1900 and months from 0, so 25 January 2024 goes in as 124, 0 and
    // 25.
    std::tm oTm{};
    oTm.tm_year = year - 1900;
    oTm.tm_mon = month - 1;
    oTm.tm_mday = day;
    oTm.tm_hour = 12;
    oTm.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&oTm)) * 1000000LL;
}
} // namespace

TEST(xCKmMoonAgeComputerTest, TheCalendarStepsGiveLeapYearsDaysAndTheDayNumber)
{
    struct
    {
        int m_iYear;
        // 1 for a common year and 0 for a leap year. 1900 and 2100 divide by 100 but not by 400,
        // so they are common; 2000 is leap.
        int m_iNotLeap;
    } const aYears[] = {{2023, 1}, {2024, 0}, {1900, 1}, {2000, 0}, {2100, 1}};
    for (auto const& r : aYears)
        EXPECT_EQ(M::NotLeap(r.m_iYear), r.m_iNotLeap) << r.m_iYear;
    // Days count from 1, so 1 March is 31 + 28 + 1 = 60, and 61 after a leap February.
    EXPECT_EQ(M::DayOfYear(2023, 1, 1), 1.0);
    EXPECT_EQ(M::DayOfYear(2023, 3, 1), 60.0);
    EXPECT_EQ(M::DayOfYear(2024, 3, 1), 61.0);
    EXPECT_EQ(M::DayOfYear(2023, 12, 31), 365.0);
    EXPECT_EQ(M::DayOfYear(2024, 12, 31), 366.0);
    // Day number 0 is 1 January 1900, and the age is zero one day later, so the first date yields
    // a negative age.
    EXPECT_EQ(M::SchecterNumber(1900, 1, 1), 0.0);
    EXPECT_EQ(M::SchecterNumber(1900, 1, 2), 1.0);
    EXPECT_EQ(M::GetMoonAge(1900, 1, 2), 0.0f);
    EXPECT_LT(M::GetMoonAge(1900, 1, 1), 0.0f);
}

TEST(xCKmMoonAgeComputerTest, AgesGiveTheirPhasesAroundTheFullMoon)
{
    // The pairs 12.9 / 13.0 and 16.6 / 16.7 straddle the two edges of phase 4, the full moon. A
    // whole cycle and a negative age both land on phase 0.
    struct
    {
        float m_fAge;
        unsigned m_uPhase;
    } const aCases[] = {{0.0f, 0}, {12.9f, 3}, {13.0f, 4}, {16.6f, 4}, {16.7f, 5}, {29.530586f, 0}, {-1.0f, 0}};
    for (auto const& r : aCases)
        EXPECT_EQ(M::GetMoonPeriod8(r.m_fAge), r.m_uPhase) << r.m_fAge;
}

TEST(xCKmMoonAgeComputerTest, TodayIsReadFromTheLocalDate)
{
    {
        xCTestClock oClock(LocalNoon(2024, 1, 25));
        EXPECT_NEAR(M::GetMoonAgeToday(), 14.08f, 0.02f);
        EXPECT_TRUE(M::GetFullMoonToday());
        xStartReflectionForTests();
        xCKmSceneInfoGo oInfo;
        EXPECT_TRUE(oInfo.Sc_IsFullMoon());
    }
    {
        // Fourteen days before the first date, so the age falls from 14.08 to 0.08, outside the
        // full moon's range.
        xCTestClock oClock(LocalNoon(2024, 1, 11));
        EXPECT_NEAR(M::GetMoonAgeToday(), 0.08f, 0.02f);
        EXPECT_EQ(M::GetMoonPeriod8(), 0u);
        EXPECT_FALSE(M::GetFullMoonToday());
    }
    xTime::SetClock(nullptr);
}

TEST(xCKmSceneInfoGoTest, TheEditionAnswersFollowTheEditionText)
{
    xStartReflectionForTests();
    xIMetaClass const* const pClass = g_oMetaClassLister.FindMetaClass(xCKmSceneInfoGo::c_u32MetaClassId);
    ASSERT_NE(pClass, nullptr);
    EXPECT_TRUE(xCGameObjectMetaClassCategory::GetOf(*pClass) == xGameObjectMetaClassCategory::KMoor());
    // The edition text is a global, so its value is kept here and put back after the loop. The
    // checks in the loop are EXPECT, which carry on after a mismatch and still reach the restore.
    xCTString<char> const sOld = g_sKmSku;
    struct
    {
        char const* m_szSku;
        bool m_bTablet, m_bAndroid, m_bIos;
    } const aCases[] = {
        {"Android", true, true, false},  {"AndroidChina", true, true, false}, {"AndroidTaiwan", true, true, false},
        {"Ios", true, false, true},      {"IosChina", true, false, true},     {"Steam", false, false, false},
        {"XOne", false, false, false},   {"Ps4", false, false, false},        {"Switch", false, false, false},
    };
    // Built once before the loop, so the answers must follow g_sKmSku at the time of the call, not
    // a value kept from construction.
    xCKmSceneInfoGo oInfo;
    for (auto const& r : aCases)
    {
        g_sKmSku = xCTStr<char>(r.m_szSku);
        EXPECT_EQ(oInfo.Sc_IsTablet(), r.m_bTablet) << r.m_szSku;
        EXPECT_EQ(oInfo.Sc_IsAndroid(), r.m_bAndroid) << r.m_szSku;
        EXPECT_EQ(oInfo.Sc_IsIos(), r.m_bIos) << r.m_szSku;
    }
    g_sKmSku = sOld;
    // Without a scene: no outline, and saving or loading does nothing.
    EXPECT_FALSE(oInfo.Sc_IsOutlineActive());
    oInfo.Sc_LoadLastSave();
}
