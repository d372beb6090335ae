// Tests of the rounding, interpolation, wrapping and envelope functions.
#include "Common/Kernel/Values/xMathUtils.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(xMathUtilsTest, RoundDecimalsTiesUp)
{
    // A tie goes towards positive infinity, not away from zero: -0.5 gives 0, while -0.6 gives -1.
    // 1.25 is exact in binary, so it is a true tie at one decimal and becomes 1.3.
    struct
    {
        xFloat fValue;
        xUInt uDecimals;
        xFloat fExpected;
    } const aCases[] = {
        {0.5f, 0, 1.0f},   {0.49f, 0, 0.0f},   {-0.5f, 0, 0.0f},    {-0.6f, 0, -1.0f},
        {1.25f, 1, 1.3f},  {1.234f, 2, 1.23f}, {2.0f, 5, 2.0f},     {1.5f, 9, 1.5f},
    };
    for (auto const& oCase : aCases)
        EXPECT_FLOAT_EQ(xRoundFloatDecimals(oCase.fValue, oCase.uDecimals), oCase.fExpected)
            << oCase.fValue << " to " << oCase.uDecimals;
}

TEST(xMathUtilsTest, RoundToIntegersTiesDown)
{
    // Positive ties go down, 2.5 to 2. Negative inputs are not rounded to the nearest integer:
    // -1.2 and -1.7 both give -2, and -2.5 gives -3. The unsigned function returns 0 for all
    // three.
    struct
    {
        xFloat fValue;
        xInt iInt;
        xUInt uUInt;
    } const aCases[] = {
        {2.5f, 2, 2}, {2.51f, 3, 3}, {2.4f, 2, 2}, {-1.2f, -2, 0}, {-1.7f, -2, 0}, {-2.5f, -3, 0}, {0.0f, 0, 0},
    };
    for (auto const& oCase : aCases)
    {
        EXPECT_EQ(xRoundFloatToInt(oCase.fValue), oCase.iInt) << oCase.fValue;
        EXPECT_EQ(xRoundFloatToUInt(oCase.fValue), oCase.uUInt) << oCase.fValue;
    }
    EXPECT_EQ(xRoundFloatToUIntFloor(2.9f), 2u);
    EXPECT_EQ(xRoundFloatToUIntCeil(2.1f), 3u);
    EXPECT_EQ(xRoundFloatToUIntCeil(-0.5f), 0u);
    // Out of range saturates as on the device.
    EXPECT_EQ(xRoundFloatToUIntCeil(1e20f), xCt::uMax);
    EXPECT_EQ(xRoundFloatToInt(-1e20f), xCt::iMin);
    EXPECT_EQ(xRoundFloatToInt(1e20f), xCt::iMax);
    // A plain cast of NaN to an integer is undefined in C++, so the result 0 has to be fixed by
    // the function.
    EXPECT_EQ(xRoundFloatToUInt(NAN), 0u);
}

TEST(xMathUtilsTest, InterpolationAndCosine)
{
    EXPECT_FLOAT_EQ(xLerp4(1.0f, 2.0f, 3.0f, 4.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(xLerp4(1.0f, 2.0f, 3.0f, 4.0f, 1.0f, 1.0f), 4.0f);
    EXPECT_FLOAT_EQ(xLerp4(1.0f, 2.0f, 3.0f, 4.0f, 0.5f, 0.5f), 2.5f);
    // Weights 1 and 0 select the second value, so the first weight moves from the first value to
    // the second.
    EXPECT_FLOAT_EQ(xLerp4(1.0f, 2.0f, 3.0f, 4.0f, 1.0f, 0.0f), 2.0f);

    // A third argument of 0 returns the target at once instead of leaving the value where it is.
    EXPECT_EQ(xSmoothTimeLerp(0.0f, 10.0f, 0.0f, 0.1f, 0.01f), 10.0f);
    // The distance 0.005 is below the last argument, 0.01, so the value snaps to the target
    // exactly.
    EXPECT_EQ(xSmoothTimeLerp(9.995f, 10.0f, 1.0f, 0.1f, 0.01f), 10.0f);
    // The step is the distance times the third and fourth arguments: 10 * 2 * 0.1 = 2.
    EXPECT_FLOAT_EQ(xSmoothTimeLerp(0.0f, 10.0f, 2.0f, 0.1f, 0.01f), 2.0f);
    // Not clamped: a step beyond the target overshoots.
    EXPECT_FLOAT_EQ(xSmoothTimeLerp(0.0f, 10.0f, 20.0f, 0.1f, 0.01f), 20.0f);

    EXPECT_FLOAT_EQ(xMath::SingleCos(0.0f, 2.0f), 1.0f);
    // Position 1 is half of the length 2, where the cosine is -1, scaled here by 3. Positions
    // outside 0 to 2 give 0.
    EXPECT_FLOAT_EQ(xMath::SingleCos(1.0f, 2.0f, 3.0f), -3.0f);
    EXPECT_EQ(xMath::SingleCos(-0.1f, 2.0f), 0.0f);
    EXPECT_EQ(xMath::SingleCos(2.1f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(xASin(1.0f), 1.5707964f);
    EXPECT_FLOAT_EQ(xACos(1.0f), 0.0f);
}

TEST(xMathUtilsTest, ModuloIncWrapsIntoOneStep)
{
    EXPECT_EQ(xModuloInc(7.0f, 2.0f, 0.0f), 1.0f);
    EXPECT_EQ(xModuloInc(-1.0f, 2.0f, 0.0f), 1.0f);
    // Both ends belong to the range: 2 is not wrapped to 0, and 0 is not wrapped to 2.
    EXPECT_EQ(xModuloInc(2.0f, 2.0f, 0.0f), 2.0f);
    EXPECT_EQ(xModuloInc(0.0f, 2.0f, 0.0f), 0.0f);

    int iCounter = 0;
    EXPECT_EQ(xModuloInc(7.0f, 2.0f, 0.0f, iCounter), 1.0f);
    // The counter falls by one for each step subtracted, 7, 5, 3, 1, and rises by one for each
    // step added, as for -5 below.
    EXPECT_EQ(iCounter, -3);
    iCounter = 0;
    EXPECT_EQ(xModuloInc(-5.0f, 2.0f, 0.0f, iCounter), 1.0f);
    EXPECT_EQ(iCounter, 3);

    // Steps that cannot move the value end the loop instead of hanging.
    EXPECT_EQ(xModuloInc(-1.0f, 0.0f, 0.0f), -1.0f);
    EXPECT_EQ(xModuloInc(-1.0f, -2.0f, 0.0f), -1.0f);
    // Neighbouring floats near 1e10 are 1024 apart, so adding 1 gives the same value again.
    EXPECT_EQ(xModuloInc(-1e10f, 1.0f, 0.0f), -1e10f);
}

TEST(xMathUtilsTest, FadeInOutEnvelope)
{
    struct
    {
        xFloat t;
        xFloat fExpected;
    } const aCases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {2.0f, 1.0f},
                        {3.0f, 1.0f},  {3.5f, 0.5f}, {4.0f, 0.0f}, {5.0f, 0.0f}};
    for (auto const& oCase : aCases)
        EXPECT_FLOAT_EQ(xFadeInOutValue(oCase.t, 0.0f, 1.0f, 3.0f, 4.0f, 0.0f, 1.0f), oCase.fExpected) << oCase.t;
    // Overlapping ramps: the lower of the two.
    EXPECT_FLOAT_EQ(xFadeInOutValue(1.5f, 0.0f, 2.0f, 1.0f, 3.0f, 0.0f, 1.0f), 0.75f);
    // At 0.5 the rise has reached 0.5 / 2 = 0.25 and the fall, which starts at 1, is still at full
    // height, so the rise decides.
    EXPECT_FLOAT_EQ(xFadeInOutValue(0.5f, 0.0f, 2.0f, 1.0f, 3.0f, 0.0f, 1.0f), 0.25f);
}
