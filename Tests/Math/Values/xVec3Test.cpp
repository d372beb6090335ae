// Tests of the 3-D float vector: construction, component queries, sign
// copies, products and text form.
#include "Common/Math/Values/xVec3.h"

#include "Common/Kernel/Strings/xString.h"
#include "Tests/Math/Values/xMathTestUtils.h"

#include <gtest/gtest.h>

#include <cmath>

using xMathTest::Text;
using xMathTest::WideText;

// Runs the vector through small cases with exact expected values, covering ties, negative zero and
// text that is appended to existing content. Equality treats 0 and -0 as the same, so the sign
// tests need more than a comparison of vectors.
TEST(xVec3Test, ConstructsFromScalarAndPair)
{
    EXPECT_EQ(xCVec3(2.5f), xCVec3(2.5f, 2.5f, 2.5f));
    EXPECT_EQ(xCVec3(xCVec2(1.0f, 2.0f)), xCVec3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(xCVec3(), xCVec3::Null);
}

TEST(xVec3Test, PairSettersKeepTheThirdComponent)
{
    xCVec3 v(1.0f, 2.0f, 3.0f);
    v.SetXZ(xCVec2(7.0f, 8.0f));
    EXPECT_EQ(v, xCVec3(7.0f, 2.0f, 8.0f));
    v.SetXY(xCVec2(-1.0f, -2.0f));
    EXPECT_EQ(v, xCVec3(-1.0f, -2.0f, 8.0f));
}

TEST(xVec3Test, IndexQueriesBreakTiesTowardsTheLowerIndex)
{
    struct xSCase
    {
        xCVec3 m_v3Value;
        xUInt m_uMax;
        xUInt m_uMin;
    };
    // The rows cover a tie of all three components, ties of two and no tie at all. In (2, 1, 2)
    // the maximum is shared by x and z, and index 0 is expected.
    xSCase const aCases[] = {
        {xCVec3(1.0f, 1.0f, 1.0f), 0, 0}, {xCVec3(0.0f, 2.0f, 2.0f), 1, 0}, {xCVec3(0.0f, 1.0f, 2.0f), 2, 0},
        {xCVec3(2.0f, 2.0f, 3.0f), 2, 0}, {xCVec3(3.0f, 1.0f, 1.0f), 0, 1}, {xCVec3(3.0f, 2.0f, 1.0f), 0, 2},
        {xCVec3(1.0f, 3.0f, 3.0f), 1, 0}, {xCVec3(2.0f, 1.0f, 2.0f), 0, 1},
    };
    for (xSCase const& oCase : aCases)
    {
        EXPECT_EQ(oCase.m_v3Value.GetMaxIndex(), oCase.m_uMax) << Text(oCase.m_v3Value);
        EXPECT_EQ(oCase.m_v3Value.GetMinIndex(), oCase.m_uMin) << Text(oCase.m_v3Value);
    }
}

TEST(xVec3Test, AbsoluteQueriesReturnTheSignedComponent)
{
    // Magnitudes are compared but the component itself is returned: 5 is the largest magnitude,
    // and the result is -5.
    EXPECT_EQ(xCVec3(-5.0f, 3.0f, 4.0f).GetAbsMax(), -5.0f);
    EXPECT_EQ(xCVec3(-5.0f, 3.0f, 4.0f).GetAbsMin(), 3.0f);
    // Equal magnitudes: the lower index wins.
    EXPECT_EQ(xCVec3(2.0f, -2.0f, 1.0f).GetAbsMax(), 2.0f);
    EXPECT_EQ(xCVec3(5.0f, -3.0f, 3.0f).GetAbsMin(), -3.0f);
}

TEST(xVec3Test, CopySignTakesSignBitsIncludingNegativeZero)
{
    xCVec3 v(1.0f, -1.0f, 1.0f);
    // Each component keeps its magnitude and takes the sign bit of the argument, so -0.0 turns 1
    // into -1. A test for "less than zero" would miss that.
    v.SelfCopySign(xCVec3(-0.0f, 1.0f, -2.0f));
    EXPECT_EQ(v, xCVec3(-1.0f, 1.0f, -1.0f));

    // The first argument gives the signs and the second the magnitudes, the reverse of
    // std::copysign.
    v.CopySign(xCVec3(1.0f, -0.0f, -1.0f), xCVec3(-4.0f, 5.0f, -0.0f));
    EXPECT_EQ(v, xCVec3(4.0f, -5.0f, 0.0f));
    // The comparison above cannot tell -0 from 0, so the sign bit is read directly.
    EXPECT_TRUE(std::signbit(v.m_fZ));
}

TEST(xVec3Test, ProductsAreRightHanded)
{
    EXPECT_EQ(xCVec3::UnitX.Cross(xCVec3::UnitY), xCVec3::UnitZ);
    EXPECT_EQ(xCVec3::UnitY.Cross(xCVec3::UnitZ), xCVec3::UnitX);
    // 4 - 10 + 18 = 12.
    EXPECT_EQ(xCVec3(1.0f, 2.0f, 3.0f).Dot(xCVec3(4.0f, -5.0f, 6.0f)), 12.0f);
    EXPECT_EQ(xCVec3(2.0f, 3.0f, 6.0f).GetNorm(), 7.0f);
    // 0.6 and 0.8 have no exact float form, hence the tolerance.
    EXPECT_TRUE(xMathTest::Near(xCVec3(0.0f, 3.0f, 4.0f).GetNormalized(), xCVec3(0.0f, 0.6f, 0.8f)));
}

TEST(xVec3Test, TextFormIsBracketedAndAppended)
{
    EXPECT_EQ(Text(xCVec3(1.0f, 2.5f, 0.0f)), "[1|2.5|0]");
    EXPECT_EQ(WideText(xCVec3(1.0f, 2.5f, 0.0f)), L"[1|2.5|0]");
    EXPECT_EQ(Text(xCVec3(0.1f, -1e-5f, 123456789.0f)), "[0.1|-1e-05|1.23457e+08]");

    xCTString<char> sOut("v=");
    xCVec3(1.0f, 2.0f, 3.0f).Format(sOut);
    // The second call continues right after the first, with no separator added.
    xCVec3(4.0f, 5.0f, 6.0f).Format(sOut);
    EXPECT_STREQ(sOut.Sz(), "v=[1|2|3][4|5|6]");
    xCTString<wchar_t> sWide(L"w=");
    xCVec3(-1.0f, 0.5f, 0.0f).Format(sWide);
    EXPECT_STREQ(sWide.Sz(), L"w=[-1|0.5|0]");
}
