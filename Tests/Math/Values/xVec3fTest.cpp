// Tests of the aligned 3-D vector: lane-table constants, alignment, pair
// accessors and text form.
#include "Common/Math/Values/xVec3f.h"

#include "Common/Kernel/Strings/xString.h"
#include "Tests/Math/Values/xMathTestUtils.h"

#include <gtest/gtest.h>

#include <cstdint>

// Checks the four-lane vector both as three components and as raw lanes. Comparisons built from
// four values include the fourth lane, so they show whether a pair setter or a constant disturbs
// it.
TEST(xVec3fTest, ConstantsComeFromTheLaneTables)
{
    EXPECT_EQ(xCVec3f(), xCVec3f(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(xCVec3f::Null, xCVec3f(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(xCVec3f::UnitX, xCVec3f(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(xCVec3f::UnitY, xCVec3f(0.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(xCVec3f::UnitZ, xCVec3f(0.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_EQ(xCVec3f::UnitAll, xCVec3f(1.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(xCVec3f::MinFloat, xCVec3f(xSoftSimd::xC4Float(-3.4028235e38f)));
    EXPECT_EQ(xCVec3f::MaxFloat, xCVec3f(xSoftSimd::xC4Float(3.4028235e38f)));
}

TEST(xVec3fTest, ArraysKeepSixteenByteAlignment)
{
    xCVec3f aVectors[3];
    // The second and third elements matter most: they stay aligned only if the size of the type is
    // a multiple of 16.
    for (xCVec3f const& v : aVectors)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&v) % 16, 0u);
}

TEST(xVec3fTest, PairAccessorsReadAndWriteTheGroundPlane)
{
    xCVec3f v(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(v.GetXY(), xCVec2(1.0f, 2.0f));
    EXPECT_EQ(v.GetXZ(), xCVec2(1.0f, 3.0f));
    v.SetXZ(xCVec2(-1.0f, -3.0f));
    // y and the fourth lane keep their old values, 2 and 4.
    EXPECT_EQ(v, xCVec3f(-1.0f, 2.0f, -3.0f, 4.0f));
    v._SetY(9.0f);
    EXPECT_EQ(v._GetY(), 9.0f);
    EXPECT_EQ(v.GetVec3(), xCVec3(-1.0f, 9.0f, -3.0f));
}

TEST(xVec3fTest, TextFormHidesTheFourthLane)
{
    // The fourth lane is not zero here, so printing it would show.
    xCVec3f const v(1.0f, 2.5f, 0.0f, 7.0f);
    EXPECT_EQ(xMathTest::Text(v), "[1|2.5|0]");
    xCTString<char> sOut("at ");
    v.Format(sOut);
    EXPECT_STREQ(sOut.Sz(), "at [1|2.5|0]");
}
