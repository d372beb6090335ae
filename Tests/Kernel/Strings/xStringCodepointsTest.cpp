// The code-point operations of text views and strings: counting and cutting
// by code points, appending decoded UTF-8.
#include "Common/Kernel/Strings/xString.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// AddUtf8 stores this value through its last argument when no code point failed.
constexpr unsigned c_uNone = 0xFFFFFFFFu;
}

TEST(xStringCodepointsTest, ViewsCountAndMeasureCodepoints)
{
    xCTStr<char> const oText("a\xC3\xA9 b"); // aé b: 4 code points in 5 bytes
    EXPECT_EQ(oText.ComputeCodepointsCount(), 4u);
    EXPECT_EQ(oText.ComputeLengthForCodepointsCount(0), 0u);
    // The first two code points are 'a' with one byte and é with two, so the length is 3. A count
    // beyond the text's 4 gives the full 5 bytes.
    EXPECT_EQ(oText.ComputeLengthForCodepointsCount(2), 3u);
    EXPECT_EQ(oText.ComputeLengthForCodepointsCount(9), 5u);
    EXPECT_TRUE(oText.ContainsMoreCodepointsThan(3));
    EXPECT_FALSE(oText.ContainsMoreCodepointsThan(4));
    EXPECT_EQ(xCTStr<char>("a\xE2\x80\xA6").ComputeCodepointsCount(), 4u); // the ellipsis is three dots

    // The lengths expected below need a 32-bit wchar_t; with 16 bits the last character would take
    // two units.
    xCTStr<wchar_t> const oWide(L"a\u00E9\U0001F600");
    EXPECT_EQ(oWide.ComputeCodepointsCount(), 3u);
    EXPECT_EQ(oWide.ComputeLengthForCodepointsCount(2), 2u);
    EXPECT_EQ(oWide.ComputeLengthForCodepointsCount(5), 3u);
    EXPECT_TRUE(oWide.ContainsMoreCodepointsThan(2));
    EXPECT_FALSE(oWide.ContainsMoreCodepointsThan(3));
}

TEST(xStringCodepointsTest, ReduceToCodepointsCountCutsWholeCodepoints)
{
    struct xSCase
    {
        unsigned m_uCount;
        char const* m_szExpected;
    };
    for (xSCase const& c : {xSCase{2, "a\xC3\xA9"}, xSCase{3, "a\xC3\xA9 "}, xSCase{0, ""}, xSCase{9, "a\xC3\xA9 b"}})
    {
        xCTString<char> sText("a\xC3\xA9 b"_xs);
        sText.ReduceToCodepointsCount(c.m_uCount);
        EXPECT_EQ(std::string(sText.Sz(), sText.GetLength()), c.m_szExpected) << c.m_uCount;
        // A cut has to put the terminator at the new length as well.
        EXPECT_EQ(sText.Sz()[sText.GetLength()], 0);
    }
    // Nothing to cut: a shared constant text stays shared.
    xCTString<char> sShared("abc"_xs);
    sShared.ReduceToCodepointsCount(3);
    EXPECT_TRUE(sShared.IsConst());

    xCTString<wchar_t> sWide(L"abcd");
    sWide.ReduceToCodepointsCount(2);
    EXPECT_EQ(std::wstring(sWide.Sz()), L"ab");
}

TEST(xStringCodepointsTest, AddUtf8AppendsDecodedTextAndCountsFailures)
{
    xCTString<char> sText("x"_xs);
    // The start value 7 shows that the call stores a result even for empty input.
    unsigned uFirst = 7;
    EXPECT_EQ(sText.AddUtf8("", '?', &uFirst), 0u);
    EXPECT_EQ(std::string(sText.Sz()), "x");
    EXPECT_TRUE(sText.IsConst());
    EXPECT_EQ(uFirst, c_uNone);

    // é has an 8-bit form, 中 (bytes 2 to 4) has none.
    EXPECT_EQ(sText.AddUtf8("\xC3\xA9\xE4\xB8\xAD!", '?', &uFirst), 1u);
    EXPECT_EQ(std::string(sText.Sz()), "x\xE9?!");
    // The reported position is the last byte of the failed character, not its first.
    EXPECT_EQ(uFirst, 4u);
    // An invalid byte counts as a failure but appends no '?', unlike a valid character without an
    // 8-bit form. The position pointer may be null.
    EXPECT_EQ(sText.AddUtf8("ok\xFF", '?', nullptr), 1u);
    EXPECT_EQ(std::string(sText.Sz()), "x\xE9?!ok");

    xCTString<wchar_t> sWide;
    EXPECT_EQ(sWide.AddUtf8("\xC3\xA9\xE4\xB8\xAD", L'?', &uFirst), 0u);
    EXPECT_EQ(std::wstring(sWide.Sz()), L"\u00E9\u4E2D");
    EXPECT_EQ(uFirst, c_uNone);
    // These three bytes encode a surrogate, which UTF-8 forbids. The failure is reported at index
    // 2, the byte after the lead byte, and nothing is appended for it.
    EXPECT_EQ(sWide.AddUtf8("a\xED\xA0\x80", L'?', &uFirst), 1u);
    EXPECT_EQ(std::wstring(sWide.Sz()), L"\u00E9\u4E2Da");
    EXPECT_EQ(uFirst, 2u);
}
