// Tests of the signed and unsigned integer pairs: float conversions with
// truncation and saturation, bit-pattern conversions, blending and text form.
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Math/Values/xVec2.h"

#include "Common/Kernel/Strings/xString.h"
#include "Tests/Math/Values/xMathTestUtils.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Neither has an integer counterpart: the tests expect NaN to become 0 and an infinity to become
// the limit on its side.
constexpr xFloat c_fNaN = std::numeric_limits<xFloat>::quiet_NaN();
constexpr xFloat c_fInf = std::numeric_limits<xFloat>::infinity();
} // namespace

TEST(xIntPairTest, DefaultsToZero)
{
    EXPECT_EQ(xCInt2(), xCInt2::Null);
    EXPECT_EQ(xCUInt2(), xCUInt2::Null);
}

TEST(xIntPairTest, SignedFromFloatTruncatesAndSaturates)
{
    struct xSCase
    {
        xFloat m_fIn;
        xInt m_iOut;
    };
    // A plain C++ cast of a float outside the integer's range is undefined, so the rows beyond the
    // limits pin down results that the conversion must choose itself.
    xSCase const aCases[] = {
        {-1.7f, -1},
        {2.9f, 2},
        {-0.5f, 0},
        // The largest float below 2^31, then the saturating values.
        {2147483520.0f, 2147483520},
        {2147483648.0f, xCt::iMax},
        {3e9f, xCt::iMax},
        {c_fInf, xCt::iMax},
        {-2147483648.0f, xCt::iMin},
        {-3e9f, xCt::iMin},
        {-c_fInf, xCt::iMin},
        {c_fNaN, 0},
    };
    for (xSCase const& oCase : aCases)
    {
        // Y gets the negated input but only X is compared; the check after the loop covers both
        // components.
        xCInt2 const v(xCVec2(oCase.m_fIn, -oCase.m_fIn));
        EXPECT_EQ(v.m_iX, oCase.m_iOut) << oCase.m_fIn;
    }
    EXPECT_EQ(xCInt2(xCVec2(-1.7f, 2.9f)), xCInt2(-1, 2));
}

TEST(xIntPairTest, UnsignedFromFloatTruncatesClampsNegativesAndSaturates)
{
    EXPECT_EQ(xCUInt2(xCVec2(-3.0f, 4.9f)), xCUInt2(0, 4));
    // 4294967296 is 2^32, one past the unsigned maximum. 4294967040 is 2^32 - 256, the largest
    // float below it, and converts exactly.
    EXPECT_EQ(xCUInt2(xCVec2(4294967296.0f, 4294967040.0f)), xCUInt2(xCt::uMax, 4294967040u));
    EXPECT_EQ(xCUInt2(xCVec2(c_fNaN, c_fInf)), xCUInt2(0, xCt::uMax));
    EXPECT_EQ(xCUInt2(xCVec2(-c_fInf, -0.0f)), xCUInt2(0, 0));
}

TEST(xIntPairTest, PairsConvertByBitPattern)
{
    // 0x80000000 has just the sign bit set, which reads as the signed minimum; all bits set read
    // as -1.
    EXPECT_EQ(xCInt2(xCUInt2(0x80000000u, 0xFFFFFFFFu)), xCInt2(xCt::iMin, -1));
    EXPECT_EQ(xCUInt2(xCInt2(-1, 5)), xCUInt2(xCt::uMax, 5));
}

TEST(xIntPairTest, LerpTruncatesAndClampsNegativeResults)
{
    xCUInt2 const a(0, 100);
    xCUInt2 const b(10, 200);
    xCUInt2 v;
    v.Lerp(a, b, 0.5f);
    EXPECT_EQ(v, xCUInt2(5, 150));
    // 0 + 0.25 * 10 is 2.5 and truncates to 2; 100 + 0.25 * 100 is exactly 125.
    v.Lerp(a, b, 0.25f);
    EXPECT_EQ(v, xCUInt2(2, 125));
    // The blends are -15 and -50, which an unsigned pair holds as 0.
    v.Lerp(a, b, -1.5f);
    EXPECT_EQ(v, xCUInt2(0, 0));
    // The factor is not limited to 0..1: 2 extrapolates to 0 + 20 and 100 + 200.
    v.Lerp(a, b, 2.0f);
    EXPECT_EQ(v, xCUInt2(20, 300));
}

TEST(xIntPairTest, TextFormIsDecimalWithAComma)
{
    EXPECT_EQ(xMathTest::Text(xCInt2(-3, 4)), "[-3,4]");
    EXPECT_EQ(xMathTest::WideText(xCUInt2(640, 480)), L"[640,480]");
    EXPECT_EQ(xMathTest::Text(xCInt2(xCt::iMin, xCt::iMax)), "[-2147483648,2147483647]");
    EXPECT_EQ(xMathTest::Text(xCUInt2(xCt::uMax, 0)), "[4294967295,0]");

    xCTString<char> sOut("size ");
    // Format appends, so the text already in the string stays and the next pair follows without a
    // separator.
    xCUInt2(640, 480).Format(sOut);
    xCInt2(-1, 0).Format(sOut);
    EXPECT_STREQ(sOut.Sz(), "size [640,480][-1,0]");
    xCTString<wchar_t> sWide;
    xCInt2(7, -8).Format(sWide);
    EXPECT_STREQ(sWide.Sz(), L"[7,-8]");
}
