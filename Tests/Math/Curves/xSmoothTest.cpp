// Tests of the smoothing helpers: bounded speeds and accelerations of floats,
// angles across the wrap at +-pi, and points.
#include "Common/Math/Curves/xSmooth.h"

#include "Tests/Math/Values/xMathTestUtils.h"

#include <gtest/gtest.h>

TEST(xSmoothTest, SmoothFloatUsesTheSpeedOfItsDirection)
{
    // Arguments are current value, target, time step, rising speed and falling speed. Rising moves
    // 4 * 0.5 = 2 from 0, falling moves 1 * 0.5 from 10.
    EXPECT_EQ(xSmoothFloat(0.0f, 10.0f, 0.5f, 4.0f, 1.0f), 2.0f);
    EXPECT_EQ(xSmoothFloat(10.0f, 0.0f, 0.5f, 4.0f, 1.0f), 9.5f);
    // The step of 4 is longer than the distance of 1, so the result is the target and never beyond
    // it.
    EXPECT_EQ(xSmoothFloat(9.0f, 10.0f, 1.0f, 4.0f, 1.0f), 10.0f);
    EXPECT_EQ(xSmoothFloat(0.5f, 0.0f, 1.0f, 4.0f, 1.0f), 0.0f);
    EXPECT_EQ(xSmoothFloat(3.0f, 3.0f, 1.0f, 4.0f, 1.0f), 3.0f);
}

TEST(xSmoothTest, SmoothFloatObjectLandsOnItsTarget)
{
    // Here the target comes first, then the start value and the speed: each call moves 2 * 0.25 =
    // 0.5.
    xCSmoothFloat oUp(1.0f, 0.0f, 2.0f);
    EXPECT_EQ(oUp.UpdateCurrentValue(0.25f), 0.5f);
    EXPECT_EQ(oUp.UpdateCurrentValue(0.25f), 1.0f); // exactly one step away
    EXPECT_EQ(oUp.UpdateCurrentValue(0.25f), 1.0f);
    xCSmoothFloat oDown(-1.0f, 0.0f, 3.0f);
    EXPECT_EQ(oDown.UpdateCurrentValue(0.25f), -0.75f);
    EXPECT_EQ(oDown.UpdateCurrentValue(0.25f), -1.0f);
}

TEST(xSmoothTest, AccelDecelClampsItsSpeed)
{
    // The object keeps only the speed between calls; the caller passes target, current value and
    // time step each time.
    xCSmoothFloatAccelDecelAlgo oAlgo(2.0f, -2.0f, 3.0f);
    EXPECT_EQ(oAlgo.Update(10.0f, 0.0f, 1.0f), 2.0f);
    EXPECT_EQ(oAlgo.Update(10.0f, 2.0f, 1.0f), 5.0f); // 4 clamped to 3
    EXPECT_EQ(oAlgo.GetSpeed(), 3.0f);
    // Landing keeps the speed at 3, so the next target would start from it.
    EXPECT_EQ(oAlgo.Update(10.0f, 9.0f, 1.0f), 10.0f); // closer than a step
    EXPECT_EQ(oAlgo.Update(10.0f, 10.0f, 1.0f), 10.0f);
    EXPECT_EQ(oAlgo.GetSpeed(), 3.0f); // reached: nothing changes
    oAlgo.SetMaxSpeed(1.0f);
    EXPECT_EQ(oAlgo.GetSpeed(), 1.0f);

    // Falling uses the negative acceleration: the speed goes to -2, then to -4, clamped to -3.
    xCSmoothFloatAccelDecelAlgo oFalling(2.0f, -2.0f, 3.0f);
    EXPECT_EQ(oFalling.Update(0.0f, 10.0f, 1.0f), 8.0f);
    EXPECT_EQ(oFalling.Update(0.0f, 8.0f, 1.0f), 5.0f);
    oFalling.SetMaxSpeed(1.0f);
    EXPECT_EQ(oFalling.GetSpeed(), -3.0f); // only a speed above the maximum is lowered
}

TEST(xSmoothTest, AngleSpeedTakesTheShorterWayThroughPi)
{
    xCSmoothAngleSpeedAlgo const oAlgo(1.0f);
    // The way through pi is about 0.28 long, the other about 6, so the angle moves down from -3.
    EXPECT_FLOAT_EQ(oAlgo.Update(3.0f, -3.0f, 0.1f), -3.1f);
    // 3.1 + 0.1 passes pi, so a full turn is taken off to stay in range.
    EXPECT_FLOAT_EQ(oAlgo.Update(-3.0f, 3.1f, 0.1f), 3.2f - 2.0f * xMathTest::c_fPi);
    EXPECT_EQ(oAlgo.Update(1.0f, 0.95f, 0.1f), 1.0f);
    EXPECT_FLOAT_EQ(oAlgo.Update(1.0f, 0.0f, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(oAlgo.Update(-1.0f, 0.0f, 0.25f), -0.25f);
    // The step never exceeds half a turn.
    EXPECT_FLOAT_EQ(xCSmoothAngleSpeedAlgo(100.0f).Update(3.0f, -0.2f, 1.0f), 3.0f);
}

TEST(xSmoothTest, AngleAccelSpeedsUpAndStopsOnTheTarget)
{
    xCSmoothAngleAccelAlgo oAlgo(1.0f, 10.0f);
    EXPECT_FLOAT_EQ(oAlgo.Update(1.0f, 0.0f, 0.5f), 0.25f);
    // The speed grows to 1 and moves the angle by 0.5. The next step would be 1.5 * 0.5 = 0.75
    // with only 0.25 left, so it lands and, unlike the float version, resets the speed to 0.
    EXPECT_FLOAT_EQ(oAlgo.Update(1.0f, 0.25f, 0.5f), 0.75f);
    EXPECT_EQ(oAlgo.GetSpeed(), 1.0f);
    EXPECT_EQ(oAlgo.Update(1.0f, 0.75f, 0.5f), 1.0f);
    EXPECT_EQ(oAlgo.GetSpeed(), 0.0f);

    xCSmoothAngleAccelAlgo oBack(1.0f, 0.4f);
    EXPECT_FLOAT_EQ(oBack.Update(-1.0f, 0.0f, 0.5f), -0.2f); // -0.5 clamped to -0.4
    EXPECT_FLOAT_EQ(oBack.GetSpeed(), -0.4f);
    // Across the wrap: the target -3 lies just beyond +pi.
    xCSmoothAngleAccelAlgo oWrap(1.0f, 10.0f);
    // The first step reaches speed 0.4 and moves 0.4 * 0.4 = 0.16.
    EXPECT_FLOAT_EQ(oWrap.Update(-3.0f, 3.1f, 0.4f), 3.1f + 0.16f - 2.0f * xMathTest::c_fPi);
}

TEST(xSmoothTest, Vec3SpeedMovesAlongTheLine)
{
    xCVec3 const v3Current(0.0f, 0.0f, 0.0f), v3Target(3.0f, 4.0f, 0.0f);
    EXPECT_TRUE(xMathTest::Near(xCSmoothVec3SpeedAlgo(1.0f).Update(v3Target, v3Current, 1.0f), xCVec3(0.6f, 0.8f, 0.0f)));
    EXPECT_EQ(xCSmoothVec3SpeedAlgo(5.0f).Update(v3Target, v3Current, 1.0f), v3Target);
    EXPECT_EQ(xCSmoothVec3SpeedAlgo(0.0f).Update(v3Target, v3Current, 1.0f), v3Current);
    // Target and current coincide, so there is no direction to normalise; the point must come back
    // unchanged.
    EXPECT_EQ(xCSmoothVec3SpeedAlgo(0.0f).Update(v3Target, v3Target, 1.0f), v3Target);
}

TEST(xSmoothTest, AsymptoticAngleHalvesTheRemainderAndWraps)
{
    xCAsymptoticAngle oAngle(1.0f, 0.0f, 1.0f);
    // Each second closes half of the remaining gap: 0 to 0.5, then 0.75.
    EXPECT_EQ(oAngle.UpdateCurrentAngle(1.0f), 0.5f);
    EXPECT_EQ(oAngle.UpdateCurrentAngle(1.0f), 0.75f);
    EXPECT_EQ(oAngle.m_fCurrent, 0.75f);

    xCAsymptoticAngle oWrap(-2.5f, 3.0f, 1.0f);
    // The raw difference of -5.5 becomes about 0.78 once a full turn is added.
    xFloat const fHalf = (-2.5f - 3.0f + 2.0f * xMathTest::c_fPi) * 0.5f;
    EXPECT_FLOAT_EQ(oWrap.UpdateCurrentAngle(1.0f), 3.0f + fHalf - 2.0f * xMathTest::c_fPi);
}
