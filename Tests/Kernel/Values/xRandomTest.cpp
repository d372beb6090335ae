// Tests of the random generator's sequence and draws.
#include "Common/Kernel/Values/xRandom.h"

#include <gtest/gtest.h>

namespace
{
// The seed whose next step lands on the given state.
xUInt32 SeedBefore(xUInt32 state)
{
    xUInt32 uInverse = xCRandom::c_uMultiplier;
    for (int i = 0; i < 5; ++i)
        uInverse *= 2u - xCRandom::c_uMultiplier * uInverse;
    return (state - xCRandom::c_uIncrement) * uInverse;
}
} // namespace

TEST(xRandomTest, SeedZeroGivesTheKnownSequence)
{
    xCRandom oRandom(0);
    EXPECT_EQ(oRandom.GetInt(99), 38);
    EXPECT_EQ(oRandom.GetSeed(), 2531011u);
    EXPECT_EQ(oRandom.GetRaw(), 7719u);
    EXPECT_EQ(oRandom.GetSeed(), 505908858u);
    EXPECT_EQ(xCRandom().GetSeed(), 1u);
}

TEST(xRandomTest, GetIntStaysInRangeAndAlwaysSteps)
{
    xCRandom oRandom(12345);
    for (int i = 0; i < 1000; ++i)
    {
        EXPECT_EQ(oRandom.GetInt(0), 0);
        int const iValue = oRandom.GetInt(9);
        EXPECT_GE(iValue, 0);
        EXPECT_LE(iValue, 9);
    }
    // A negative maximum (a modulo by 0 at -1) gives 0 and still makes its step.
    xCRandom oGuarded(0);
    EXPECT_EQ(oGuarded.GetInt(-1), 0);
    EXPECT_EQ(oGuarded.GetInt(-5), 0);
    EXPECT_EQ(oGuarded.GetSeed(), 505908858u);
    xCRandom oWide(0);
    EXPECT_EQ(oWide.GetInt(xCt::iMax), 38);
}

TEST(xRandomTest, FloatDrawsFollowTheRawValue)
{
    xFloat const f = 38 * 0.000030518509f;
    xCRandom oRandom(0);
    EXPECT_FLOAT_EQ(oRandom.GetFloat(2.0f, 6.0f), 2.0f + 4.0f * f);
    oRandom.SetSeed(0);
    EXPECT_FLOAT_EQ(oRandom.GetFloatAround(10.0f, 3.0f), 7.0f + 6.0f * f);
    oRandom.SetSeed(0);
    EXPECT_FLOAT_EQ(oRandom.GetFloatAroundZero(3.0f), 6.0f * f - 3.0f);

    xCRandomFloat oRange(-1.0f, 5.0f, 0);
    EXPECT_EQ(oRange.Get(), xCRandom(0).GetFloat(-1.0f, 5.0f));
    EXPECT_EQ(oRange.GetRandom().GetSeed(), 2531011u);
}

TEST(xRandomTest, BothEndsOfTheRangeAreReachable)
{
    xCRandom oRandom(SeedBefore(0x7FFF0000u));
    EXPECT_EQ(oRandom.GetFloat(2.0f, 6.0f), 6.0f);
    oRandom.SetSeed(SeedBefore(0x00001234u));
    EXPECT_EQ(oRandom.GetFloat(2.0f, 6.0f), 2.0f);
    // Bit 31 of the state is not part of the draw.
    oRandom.SetSeed(SeedBefore(0xFFFF0000u));
    EXPECT_EQ(oRandom.GetRaw(), 32767u);
}
