// Calendar dates: days in sequence, comparisons and the text styles.
#include "Common/Kernel/Time/xDate.h"

#include "Common/Kernel/Strings/xString.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Building from pointer and length keeps the whole stored text, so a length that disagrees with
// the characters makes the comparison fail instead of being hidden by a read up to the terminator.
std::string Text(xCTString<char> const& text)
{
    return std::string(text.Sz(), text.GetLength());
}

std::wstring Text(xCTString<wchar_t> const& text)
{
    return std::wstring(text.Sz(), text.GetLength());
}
} // namespace

TEST(xDateTest, TheDefaultDateIsTheStartOf1970)
{
    // The arguments run from year to millisecond, with the day of the week last.
    xCDate oDate(2026, 12, 17, 13, 6, 20, 500, 5);
    oDate.Reset();
    for (xCDate const& oCheck : {oDate, xCDate()})
    {
        EXPECT_EQ(1970, oCheck.m_uYear);
        EXPECT_EQ(1, oCheck.m_uMonth);
        EXPECT_EQ(1, oCheck.m_uDayOfWeek);
        EXPECT_EQ(1, oCheck.m_uDay);
        // One sum covers the four time fields. The first object held 13, 6, 20 and 500 here before
        // Reset, so a field left behind would make the sum non-zero.
        EXPECT_EQ(0, oCheck.m_uHour + oCheck.m_uMinute + oCheck.m_uSecond + oCheck.m_uMillisecond);
    }
}

TEST(xDateTest, IsNextDayFollowsTheCalendar)
{
    // The object is the candidate for the later day and the argument is the day before it. The two
    // February groups differ by leap year: 1 March follows 28 February in 2026, but in 2024 the
    // 29th stands between them. The pair 2027-02-01 and 2026-01-31 has the right step in month and
    // day and fails on the year alone.
    struct
    {
        xCDate m_oDate;
        xCDate m_oBefore;
        bool m_bNext;
    } const aCases[] = {
        {{2026, 12, 18}, {2026, 12, 17}, true},
        {{2026, 3, 1}, {2026, 2, 28}, true},
        {{2024, 3, 1}, {2024, 2, 28}, false},
        {{2024, 2, 29}, {2024, 2, 28}, true},
        {{2024, 3, 1}, {2024, 2, 29}, true},
        {{2026, 5, 1}, {2026, 4, 30}, true},
        {{2026, 5, 1}, {2026, 4, 29}, false},
        {{2027, 1, 1}, {2026, 12, 31}, true},
        {{2027, 1, 1}, {2025, 12, 31}, false},
        {{2027, 2, 1}, {2026, 1, 31}, false},
        {{2026, 12, 17}, {2026, 12, 17}, false},
        {{2026, 12, 17}, {2026, 12, 18}, false},
        // Month 0 has no last day, so nothing follows it into month 1.
        {{2026, 1, 1}, {2026, 0, 31}, false},
    };
    for (auto const& oCase : aCases)
        EXPECT_EQ(oCase.m_bNext, oCase.m_oDate.IsNextDay(oCase.m_oBefore))
            << oCase.m_oDate.m_uYear << "-" << oCase.m_oDate.m_uMonth << "-" << oCase.m_oDate.m_uDay << " after "
            << oCase.m_oBefore.m_uYear << "-" << oCase.m_oBefore.m_uMonth << "-" << oCase.m_oBefore.m_uDay;
}

TEST(xDateTest, ComparisonsIgnoreTheDayOfTheWeek)
{
    xCDate const oDate(2026, 12, 17, 13, 6, 20, 0, 5);
    EXPECT_TRUE(oDate == xCDate(2026, 12, 17, 13, 6, 20, 0, 2));
    EXPECT_FALSE(oDate != xCDate(2026, 12, 17, 13, 6, 20, 0, 2));
    // The time of day plays no part here: 13:06:20 and the last millisecond of the same date still
    // count as one day.
    EXPECT_TRUE(oDate.IsSameDay(xCDate(2026, 12, 17, 23, 59, 59, 999)));
    // Same day and month a year apart, so the year has to be compared too.
    EXPECT_FALSE(oDate.IsSameDay(xCDate(2025, 12, 17)));

    // Each field outranks every later one.
    xCDate const aAscending[] = {
        {2025, 12, 31, 23, 59, 59, 999}, {2026, 1, 1, 0, 0, 0, 0},   {2026, 1, 2, 0, 0, 0, 0},
        {2026, 1, 2, 1, 0, 0, 0},        {2026, 1, 2, 1, 1, 0, 0},    {2026, 1, 2, 1, 1, 1, 0},
        {2026, 1, 2, 1, 1, 1, 1},        {2026, 2, 1, 0, 0, 0, 0},
    };
    // Neighbours are compared, and the bound i + 1 keeps the second index inside the array. In the
    // first pair every field after the year is larger in the lower date, yet 2026 outranks 2025.
    // In the last pair month 2 outranks month 1 although its day and time are smaller.
    for (unsigned i = 0; i + 1 < std::size(aAscending); ++i)
    {
        xCDate const& oLow = aAscending[i];
        xCDate const& oHigh = aAscending[i + 1];
        EXPECT_TRUE(oLow < oHigh) << i;
        EXPECT_TRUE(oHigh > oLow) << i;
        EXPECT_TRUE(oLow <= oHigh && oHigh >= oLow) << i;
        EXPECT_FALSE(oHigh < oLow || oLow > oHigh || oLow == oHigh) << i;
    }
    // A date against itself separates the strict operators from those that admit equality.
    EXPECT_TRUE(oDate <= oDate && oDate >= oDate && !(oDate < oDate));
}

TEST(xDateTest, FormatWritesTheStylesParts)
{
    xCDate const oDate(2026, 12, 17, 13, 6, 20, 0, 5);
    struct
    {
        xCDateFormatStyle const* m_pStyle;
        char const* m_szExpected;
    } const aCases[] = {
        {&xCDateFormatStyle::ReaderFriendly, "2026/12/17 13h:06m:20s"},
        {&xCDateFormatStyle::FilePathSafe, "2026-12-17_13h-06m-20s"},
        {&xCDateFormatStyle::Ymd, "2026/12/17"},
        {&xCDateFormatStyle::Hm, " 13:06"},
    };
    for (auto const& oCase : aCases)
    {
        // The leading mark proves that Format appends to the text it is given and keeps what was
        // there.
        xCTString<char> sText(">");
        oDate.Format(sText, *oCase.m_pStyle);
        EXPECT_EQ(std::string(">") + oCase.m_szExpected, Text(sText));

        xCTString<wchar_t> sWide(L">");
        oDate.Format(sWide, *oCase.m_pStyle);
        std::string const sNarrow = oCase.m_szExpected;
        // Widening character by character is enough because the expected texts are plain ASCII.
        EXPECT_EQ(L">" + std::wstring(sNarrow.begin(), sNarrow.end()), Text(sWide));
    }

    // Minutes need hours, seconds need minutes; small numbers are zero-padded.
    xCDateFormatStyle const oSecondsOnly('.', 'T', ':', false, true, false, false, true, xCTStr<char>("z"));
    // After the first flag come date, hours, minutes and seconds in that order. Here hours and
    // seconds are asked for without minutes, so the seconds are dropped as well.
    xCDateFormatStyle const oNoMinutes('.', 'T', ':', false, false, true, false, true, xCTStr<char>("z"));
    // The year is padded to four digits and the other parts to two: 7 becomes 0007 and 1 becomes
    // 01.
    xCDate const oEarly(7, 1, 2, 3, 4, 5);
    xCTString<char> sText;
    oEarly.Format(sText, oSecondsOnly);
    EXPECT_EQ("0007.01.02", Text(sText));
    // Format appends, so the first result has to be emptied before the second call.
    sText = "";
    oEarly.Format(sText, oNoMinutes);
    // The separator between date and time is written ahead of the hours even when no date precedes
    // it, which also explains the leading blank in the Hm text above.
    EXPECT_EQ("T03", Text(sText));
}

TEST(xDateTest, CodesPickTheirStyles)
{
    struct
    {
        char const* m_szCode;
        wchar_t const* m_wszCode;
        xCDateFormatStyle const* m_pStyle;
    } const aCases[] = {
        {"f", L"f", &xCDateFormatStyle::FilePathSafe}, {"d", L"d", &xCDateFormatStyle::Ymd},
        {"h", L"h", &xCDateFormatStyle::Hm},           {"t", L"t", &xCDateFormatStyle::ReaderFriendly},
        {"", L"", &xCDateFormatStyle::ReaderFriendly}, {"x", L"x", &xCDateFormatStyle::ReaderFriendly},
        {"fd", L"fd", &xCDateFormatStyle::ReaderFriendly},
    };
    // Comparing addresses shows that the lookup returns the shared style object itself and not a
    // copy. Empty, unknown and longer codes fall back to ReaderFriendly; "fd" shows that a known
    // first letter is not enough.
    for (auto const& oCase : aCases)
    {
        EXPECT_EQ(oCase.m_pStyle, &xCDateFormatStyle::FindFromCode(xCTStr<char>(oCase.m_szCode))) << oCase.m_szCode;
        EXPECT_EQ(oCase.m_pStyle, &xCDateFormatStyle::FindFromCode(xCTStr<wchar_t>(oCase.m_wszCode)))
            << oCase.m_szCode;
    }
    EXPECT_EQ(xCTStr<char>("t"), xCDateFormatStyle::ReaderFriendly.m_sCode);
    EXPECT_TRUE(xCDateFormatStyle::FilePathSafe.m_sCode.IsConst());
}
