// Tests of the lattice value noise and the images built from it.
#include "Common/Math/Curves/xPerlinNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The seeds are process-wide: every test starts and ends with 0.
class xPerlinNoiseTest : public testing::Test
{
protected:
    // Generate and GenerateNormalized leave the seed they are given in ms_iSeed, so without the
    // reset one test would shift the lattice of the next.
    void SetUp() override { xCPerlinNoise1d::ms_iSeed = xCPerlinNoise2d::ms_iSeed = 0; }
    void TearDown() override { xCPerlinNoise1d::ms_iSeed = xCPerlinNoise2d::ms_iSeed = 0; }
};
} // namespace

TEST_F(xPerlinNoiseTest, LatticeValues)
{
    // The hash of 0 is 1376312589; divided by 2^30 that is about 1.2818, and 1 minus it gives
    // -0.2818.
    EXPECT_FLOAT_EQ(xCPerlinNoise1d::Noise(0), xFloat(1.0 - 1376312589.0 / 1073741824.0));
    EXPECT_NEAR(xCPerlinNoise1d::Noise(0), -0.2818f, 1e-4f);
    // The 2-D lattice hashes x + 57 y with the same function.
    EXPECT_EQ(xCPerlinNoise2d::Noise(3, 2), xCPerlinNoise1d::Noise(3 + 57 * 2));
    // Negative coordinates enter the same sum: -5 + 57 = 52.
    EXPECT_EQ(xCPerlinNoise2d::Noise(-5, 1), xCPerlinNoise1d::Noise(52));
    xCPerlinNoise1d::ms_iSeed = 7;
    // The seed is added to x, and the two classes keep separate seeds: the 2-D one is still 0
    // here, so its x of 7 meets the 1-D seed of 7.
    EXPECT_EQ(xCPerlinNoise1d::Noise(0), xCPerlinNoise2d::Noise(7, 0));
    // Arithmetic wraps at the ends of the integer range.
    EXPECT_TRUE(std::isfinite(xCPerlinNoise1d::SmoothNoise25(xCt::iMax)));
    EXPECT_TRUE(std::isfinite(xCPerlinNoise2d::SmoothNoise(xCt::iMin, xCt::iMax)));
    for (xInt x = -2000; x < 2000; ++x)
    {
        xFloat const f = xCPerlinNoise1d::Noise(x);
        ASSERT_TRUE(f > -1.0f && f <= 1.0f) << x;
    }
}

TEST_F(xPerlinNoiseTest, InterpolationHitsLatticePointsAndMirrorsAroundZero)
{
    EXPECT_EQ(xCPerlinNoise1d::InterpolatedNoise25(3.0f), xCPerlinNoise1d::SmoothNoise25(3));
    // The factor 0.2 and offset 0.5 map -2.5 to 0 and 2.5 to 1.
    EXPECT_FLOAT_EQ(xCPerlinNoise1d::NormalizedNoise(3.0f), xCPerlinNoise1d::SmoothNoise25(3) * 0.2f + 0.5f);
    EXPECT_EQ(xCPerlinNoise1d::InterpolatedNoise25(-0.5f), xCPerlinNoise1d::InterpolatedNoise25(0.5f));
    EXPECT_EQ(xCPerlinNoise1d::InterpolatedNoise25(-0.25f), xCPerlinNoise1d::InterpolatedNoise25(0.25f));
    // The 2-D noise does not mirror: -4 reaches the lattice point -4.
    EXPECT_EQ(xCPerlinNoise2d::InterpolatedNoise(2.0f, -4.0f), xCPerlinNoise2d::SmoothNoise(2, -4));
    for (xInt i = -500; i < 500; ++i)
    {
        xFloat const f = xCPerlinNoise1d::NormalizedNoise(xFloat(i) * 0.37f);
        ASSERT_TRUE(f >= 0.0f && f <= 1.0f) << i;
    }
}

TEST_F(xPerlinNoiseTest, GeneratePacksChannels)
{
    std::vector<xUInt> auPixels(6, 0);
    // Zero octaves leave a sum of 0, so each channel is (0 + 1) 127.5, cut to 127 or 0x7F, under a
    // full alpha byte.
    xCPerlinNoise2d::Generate(auPixels.data(), 0.5f, 0, 3, 2, 1.0f, 1.0f, 1.0f, 9, 4.0f);
    EXPECT_EQ(xCPerlinNoise2d::ms_iSeed, 9);
    for (xUInt uPixel : auPixels)
        EXPECT_EQ(uPixel, 0xFF7F7F7Fu);

    // One octave: the blue byte is (noise + 1) 127.5, red and green are 0.
    xCPerlinNoise2d::Generate(auPixels.data(), 0.5f, 1, 3, 2, 0.0f, 0.0f, 1.0f, 3, 4.0f);
    for (xUInt r = 0; r < 2; ++r)
        for (xUInt c = 0; c < 3; ++c)
        {
            xFloat const fNoise = xCPerlinNoise2d::InterpolatedNoise(xFloat(c) / 4.0f, xFloat(r) / 4.0f);
            // The conversion truncates, so the expected byte has to be computed the same way to
            // match exactly.
            xUInt const uBlue = xUInt(xInt((fNoise + 1.0f) * 1.0f * 127.5f));
            EXPECT_EQ(auPixels[r * 3 + c], 0xFF000000u | uBlue) << c << " " << r;
        }
}

TEST_F(xPerlinNoiseTest, GenerateNormalizedStretchesToFullRange)
{
    std::vector<xUInt> auPixels(64, 0);
    // Red has the largest factor, 2, and so takes the full range; green has half of it and ends
    // near 127.
    xCPerlinNoise2d::GenerateNormalized(auPixels.data(), 0.5f, 3, 8, 8, 2.0f, 1.0f, 0.0f, 5, 3.0f);
    EXPECT_EQ(xCPerlinNoise2d::ms_iSeed, 5);
    xUInt uMinRed = 255, uMaxRed = 0;
    for (xUInt uPixel : auPixels)
    {
        EXPECT_EQ(uPixel & 0xFF0000FFu, 0xFF000000u); // colour2 is 0
        xUInt const uRed = (uPixel >> 16) & 0xFF;
        xUInt const uGreen = (uPixel >> 8) & 0xFF;
        uMinRed = std::min(uMinRed, uRed);
        uMaxRed = std::max(uMaxRed, uRed);
        EXPECT_LE(uGreen, 128u); // half of the largest factor
    }
    EXPECT_EQ(uMinRed, 0u);
    EXPECT_EQ(uMaxRed, 255u);
}

TEST_F(xPerlinNoiseTest, GenerateNormalizedOfAConstantFieldIsBlack)
{
    std::vector<xUInt> auPixels(4, 1);
    // With zero octaves all values are equal and there is no range to stretch. The pixels start as
    // 1 to prove they are written.
    xCPerlinNoise2d::GenerateNormalized(auPixels.data(), 0.5f, 0, 2, 2, 1.0f, 1.0f, 1.0f, 1, 1.0f);
    for (xUInt uPixel : auPixels)
        EXPECT_EQ(uPixel, 0xFF000000u);
}
