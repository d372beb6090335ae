// Tests of the float range: clamped mapping into 0..1 and random picks.
#include "Common/Math/Values/xFloatInterval.h"
#include "Common/Kernel/Values/xRandom48.h"

#include <gtest/gtest.h>

#include <cmath>

// Checks a float range whose clamped mapping gives (x - min) / (max - min) held within 0..1: in
// 2..4 the input 3 gives 1/2, while 1 and 9 land on the ends. The later tests cover a range of
// zero width, random picks after a fixed seed, and equality with the base template.
TEST(xFloatIntervalTest, ClampedLerpMapsAndClamps)
{
    xCFloatInterval const oInterval(2.0f, 4.0f);
    EXPECT_EQ(oInterval.CalcClampedLerp(3.0f), 0.5f);
    EXPECT_EQ(oInterval.CalcClampedLerp(2.0f), 0.0f);
    EXPECT_EQ(oInterval.CalcClampedLerp(4.0f), 1.0f);
    EXPECT_EQ(oInterval.CalcClampedLerp(1.0f), 0.0f);
    EXPECT_EQ(oInterval.CalcClampedLerp(9.0f), 1.0f);
    // Reversed ends map the other way.
    EXPECT_EQ(xCFloatInterval(4.0f, 2.0f).CalcClampedLerp(3.5f), 0.25f);
}

TEST(xFloatIntervalTest, EmptyRangeFollowsIeeeDivision)
{
    xCFloatInterval const oEmpty(1.0f, 1.0f);
    // (0 - 1) / 0 is minus infinity and clamps to 0; 2 gives plus infinity and clamps to 1.
    EXPECT_EQ(oEmpty.CalcClampedLerp(0.0f), 0.0f);
    EXPECT_EQ(oEmpty.CalcClampedLerp(2.0f), 1.0f);
    // 0 / 0 is NaN, which equals nothing, itself included, so isnan has to test it.
    EXPECT_TRUE(std::isnan(oEmpty.CalcClampedLerp(1.0f)));
}

TEST(xFloatIntervalTest, RandomStaysOnAGridOfThousandthsBelowMax)
{
    xSeedRandom48(12345);
    xCFloatInterval const oUnit(0.0f, 1.0f);
    for (xUInt i = 0; i < 5000; ++i)
    {
        xFloat const f = oUnit.GetRandom();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 0.999f);
        xFloat const fSteps = f * 1000.0f;
        ASSERT_NEAR(fSteps, std::round(fSteps), 1e-3f) << f;
    }
    EXPECT_EQ(xCFloatInterval(3.0f, 3.0f).GetRandom(), 3.0f);
}

TEST(xFloatIntervalTest, IsTheKernelFloatInterval)
{
    xCFloatInterval const oInterval(-1.0f, 2.0f);
    xCTInterval<xFloat> const& oBase = oInterval;
    EXPECT_EQ(oBase, xCTInterval<xFloat>(-1.0f, 2.0f));
    EXPECT_EQ(xCFloatInterval(), xCTInterval<xFloat>(0.0f, 0.0f));
}
