// Normalised conversions: end points, truncation and clamping.
#include "Common/Kernel/Values/xNormalizedConversion.h"

#include <gtest/gtest.h>

#include <limits>

TEST(xNormalizedConversionTest, ToIntegersTruncateAndClamp)
{
    // The scaled value is truncated, not rounded: 0.999 * 255 = 254.745 gives 254, and 0.5 * 255 =
    // 127.5 gives 127. Only an input of 1 or more reaches 255.
    EXPECT_EQ(xUnsignedNormalizedToUInt8(0.999f), 254);
    EXPECT_EQ(xUnsignedNormalizedToUInt8(1.0f), 255);
    EXPECT_EQ(xUnsignedNormalizedToUInt8(0.0f), 0);
    EXPECT_EQ(xUnsignedNormalizedToUInt8(0.5f), 127);
    EXPECT_EQ(xUnsignedNormalizedToUInt8(1.5f), 255);
    EXPECT_EQ(xUnsignedNormalizedToUInt8(-0.5f), 0);
    // NaN compares false with every bound, so it needs a defined result of its own, here 0.
    EXPECT_EQ(xUnsignedNormalizedToUInt8(std::numeric_limits<xFloat>::quiet_NaN()), 0);

    EXPECT_EQ(xUnsignedNormalizedToUInt16(1.0f), 65535);
    EXPECT_EQ(xUnsignedNormalizedToUInt16(0.5f), 32767);
    EXPECT_EQ(xUnsignedNormalizedToUInt16(0.99999f), 65534);
    EXPECT_EQ(xUnsignedNormalizedToUInt16(7.0f), 65535);
    EXPECT_EQ(xUnsignedNormalizedToUInt16(-7.0f), 0);
}

TEST(xNormalizedConversionTest, FromIntegersReachBothEnds)
{
    EXPECT_EQ(xSignedNormalizedFromInt16(-32768), -1.0f);
    EXPECT_EQ(xSignedNormalizedFromInt16(32767), 1.0f);
    // The 16-bit range is mapped end to end, which leaves no exact zero: 2 * 32768 / 65535 - 1 = 1
    // / 65535.
    EXPECT_NEAR(xSignedNormalizedFromInt16(0), 1.0f / 65535.0f, 1e-7f);

    EXPECT_EQ(xSignedNormalizedFromUInt16(0), -1.0f);
    EXPECT_EQ(xSignedNormalizedFromUInt16(65535), 1.0f);
    EXPECT_EQ(xUnsignedNormalizedFromUInt16(0), 0.0f);
    EXPECT_EQ(xUnsignedNormalizedFromUInt16(65535), 1.0f);

    EXPECT_EQ(xSignedNormalizedFromUInt8(0), -1.0f);
    EXPECT_EQ(xSignedNormalizedFromUInt8(255), 1.0f);
    EXPECT_EQ(xUnsignedNormalizedFromUInt8(255), 1.0f);
    EXPECT_FLOAT_EQ(xUnsignedNormalizedFromUInt8(51), 0.2f);

    // -128 × 2 / 255 lies below -1 and is clamped.
    EXPECT_EQ(xSignedNormalizedFromInt8(-128), -1.0f);
    // Unlike the 16-bit conversion, this one keeps 0 exact and therefore stops short of 1 at the
    // upper end.
    EXPECT_FLOAT_EQ(xSignedNormalizedFromInt8(127), 254.0f / 255.0f);
    EXPECT_EQ(xSignedNormalizedFromInt8(0), 0.0f);

    EXPECT_EQ(xSignedNormalizedFromBool(true), 1.0f);
    EXPECT_EQ(xSignedNormalizedFromBool(false), -1.0f);
    EXPECT_EQ(xUnsignedNormalizedFromBool(true), 1.0f);
    EXPECT_EQ(xUnsignedNormalizedFromBool(false), 0.0f);
}

TEST(xNormalizedConversionTest, EveryByteSurvivesTheRoundTrip)
{
    // Since the way back truncates, a product even slightly below u would lose one, so every byte
    // value is tried.
    for (unsigned u = 0; u < 256; ++u)
        ASSERT_EQ(xUnsignedNormalizedToUInt8(xUnsignedNormalizedFromUInt8((unsigned char)u)), u);
}
