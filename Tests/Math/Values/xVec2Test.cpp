// Tests of the 2-D float vector: conversions from integer pairs, ground-plane
// helpers, rescaling and text form.
#include "Common/Math/Values/xVec2.h"

#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Math/Values/xVec3.h"
#include "Tests/Math/Values/xMathTestUtils.h"

#include <gtest/gtest.h>

using xMathTest::Text;
using xMathTest::WideText;

// Checks values that can be worked out by hand, mostly with exact comparison because the chosen
// numbers convert and scale without rounding. Normalizing is the exception and is compared within
// a few units in the last place.
TEST(xVec2Test, ConvertsIntegerPairsToFloat)
{
    EXPECT_EQ(xCVec2(xCInt2(-3, 4)), xCVec2(-3.0f, 4.0f));
    // A float has 24 bits of mantissa, so the largest 32-bit unsigned value rounds up to 2^32.
    EXPECT_EQ(xCVec2(xCUInt2(xCt::uMax, 7)), xCVec2(4294967296.0f, 7.0f));
}

TEST(xVec2Test, GroundPlaneHelpersUseXAndZ)
{
    xCVec2 v;
    v.SetFromXZ(xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(v, xCVec2(1.0f, 3.0f));
    EXPECT_TRUE(v.EqualsXZ(xCVec3(1.0f, -9.0f, 3.0f)));
    EXPECT_FALSE(v.EqualsXZ(xCVec3(1.0f, 3.0f, 2.0f)));
}

TEST(xVec2Test, RescaleMapsRangesAndExtrapolates)
{
    xCVec2 v;
    // (5 - 0) / 10 * 100 + 100 = 150.
    v.Rescale(xCVec2(5.0f, 10.0f), 0.0f, 10.0f, 100.0f, 200.0f);
    EXPECT_EQ(v, xCVec2(150.0f, 200.0f));
    v.Set(-5.0f, 20.0f);
    // Nothing is clamped to the output range: -5 maps to 50 and 20 maps to 300.
    v.SelfRescale(0.0f, 10.0f, 100.0f, 200.0f);
    EXPECT_EQ(v, xCVec2(50.0f, 300.0f));
    // An empty input range divides by zero.
    v.Rescale(xCVec2(1.0f, 2.0f), 3.0f, 3.0f, 0.0f, 1.0f);
    EXPECT_TRUE(std::isnan(v.m_fX) || std::isinf(v.m_fX));
}

TEST(xVec2Test, NormalizesToUnitLength)
{
    EXPECT_EQ(xCVec2(3.0f, 4.0f).GetNorm(), 5.0f);
    xCVec2 const v = xCVec2(3.0f, -4.0f).GetNormalized();
    EXPECT_FLOAT_EQ(v.m_fX, 0.6f);
    EXPECT_FLOAT_EQ(v.m_fY, -0.8f);
}

TEST(xVec2Test, TextFormIsBracketedAndAppended)
{
    EXPECT_EQ(Text(xCVec2(1.0f, 2.5f)), "[1|2.5]");
    // Six significant digits are shown, and 1e7 needs more, so it switches to the exponent form.
    EXPECT_EQ(WideText(xCVec2(-0.25f, 1e7f)), L"[-0.25|1e+07]");
    EXPECT_EQ(Text(xCVec2::MaxFloat), "[3.40282e+38|3.40282e+38]");
}
