// Tests of the four-lane maths: lane tables and constants, sine, cosine,
// logarithm and exponential against the C library, and the xorshift generator.
#include "Common/Math/Values/xSoftSimd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

using xSoftSimd::xC4Float;
using xSoftSimd::xC4UInt32;

namespace
{
constexpr xFloat c_fPi = 3.14159265f;

// Comparing bit patterns tells 0 from -0 and can match a NaN, which float equality cannot do.
xUInt32 Bits(xFloat f)
{
    return std::bit_cast<xUInt32>(f);
}

// One xorshift128 state, the textbook scalar form.
struct xSXorshift
{
    // x is the oldest word and w the newest, which is also the last value drawn.
    xUInt32 x, y, z, w;

    // One seed fills all four words. A zero seed gives a state that draws zero for ever.
    explicit xSXorshift(xUInt32 s) : x(s), y(s), z(s), w(s) {}

    // The new word mixes the oldest and the newest, and t has to be taken before x is overwritten.
    // Seed 1 gives t = 1 ^ 2048 = 2049 and the draw 1 ^ 0 ^ 2049 ^ 8 = 2056.
    xUInt32 Next()
    {
        xUInt32 const t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
};

// Keeps the low 23 bits and divides by 2^23. Both steps are exact in a float, so results run from
// 0 to 1 - 2^-23 and can be compared for equality.
xFloat UnitOf(xUInt32 u)
{
    return static_cast<xFloat>(u & 0x007FFFFFu) / 8388608.0f;
}

// Exits with 0 when the first draw of every lane is one xorshift128 step from
// x = y = z = w = that lane's start-up value.
[[noreturn]] void ExitWithFirstDrawCheck()
{
    xUInt32 const auSeed[4] = {123456789u, 362436069u, 521288629u, 88675123u};
    // Has to be the first draw of the process: an earlier one would already have moved the
    // generator on from its start-up state.
    xC4UInt32 const oFirst = xSimdXorshiftRandUInt4();
    bool bSame = true;
    for (xUInt i = 0; i < 4; ++i)
        bSame = bSame && oFirst[i] == xSXorshift(auSeed[i]).Next();
    // The exit code is the only result the parent process sees, so the comparison is turned into 0
    // or 1.
    std::exit(bSame ? 0 : 1);
}
} // namespace

// Constant-initialised, so usable before any start-up code runs.
static_assert(c_Simdf4MaskComp[8][3] == 0xFFFFFFFFu && c_Simdf4MaskComp[8][0] == 0u);
// Entry 5 is binary 0101, so lanes 0 and 2 are set.
static_assert(c_Simdf4MaskZeroOne[5][2] == 1.0f);

// Bit i of the table index stands for lane i: entry 7 = 1 + 2 + 4 marks lanes 0, 1 and 2. Code
// that builds an index from lane flags depends on this order.
TEST(xSoftSimdTest, LaneMaskTables)
{
    struct
    {
        xUInt k;
        xC4Float oZeroOne;
    } const aCases[] = {
        {0, {0, 0, 0, 0}}, {1, {1, 0, 0, 0}}, {2, {0, 1, 0, 0}}, {4, {0, 0, 1, 0}},
        {5, {1, 0, 1, 0}}, {7, {1, 1, 1, 0}}, {15, {1, 1, 1, 1}},
    };
    for (auto const& c : aCases)
        for (xUInt i = 0; i < 4; ++i)
            EXPECT_EQ(c_Simdf4MaskZeroOne[c.k][i], c.oZeroOne[i]) << "entry " << c.k << " lane " << i;

    for (xUInt i = 0; i < 4; ++i)
    {
        // A marked lane has all 32 bits set, so an entry can be used directly as a bitwise mask.
        EXPECT_EQ(c_Simdf4MaskComp[0][i], 0u);
        EXPECT_EQ(c_Simdf4MaskComp[8][i], i == 3 ? 0xFFFFFFFFu : 0u);
        EXPECT_EQ(c_Simdf4MaskComp[15][i], 0xFFFFFFFFu);
    }
    // Both tables mark the same lanes in every entry.
    for (xUInt k = 0; k < 16; ++k)
        for (xUInt i = 0; i < 4; ++i)
            EXPECT_EQ(c_Simdf4MaskComp[k][i], c_Simdf4MaskZeroOne[k][i] == 1.0f ? 0xFFFFFFFFu : 0u)
                << "entry " << k << " lane " << i;
}

TEST(xSoftSimdTest, ConstantsHoldTheirExactBits)
{
    for (xUInt i = 0; i < 4; ++i)
    {
        // A NaN never equals itself, so its bits are compared: all exponent bits set with a
        // mantissa that is not zero.
        EXPECT_EQ(Bits(c_Simdf4NaN[i]), 0x7F800002u);
        EXPECT_EQ(c_Simdf4FloatMax[i], std::numeric_limits<xFloat>::max());
        EXPECT_EQ(c_Simdf4MinusFloatMax[i], -std::numeric_limits<xFloat>::max());
        EXPECT_EQ(static_cast<xInt32>(c_Simdu4MinusTwo[i]), -2);
    }
    EXPECT_TRUE(std::isnan(c_Simdf4NaN[0]));
    // The part masks split a float into disjoint pieces that cover every bit.
    EXPECT_EQ(c_Simdu4SignMask[0] ^ c_Simdu4AbsMask[0], 0xFFFFFFFFu);
    // An XOR of all ones means that each bit is set in one mask or in all three. The AND below
    // rules out the second case, so together they prove that the parts do not overlap.
    EXPECT_EQ(c_Simdu4SignMask[0] ^ c_Simdu4ExponentMask[0] ^ c_Simdu4MantissaMask[0], 0xFFFFFFFFu);
    EXPECT_EQ(c_Simdu4ExponentMask[0] & c_Simdu4MantissaMask[0], 0u);
    EXPECT_EQ(c_Simdu4Low16Mask[0] ^ c_Simdu4High16Mask[0], 0xFFFFFFFFu);
}

TEST(xSoftSimdTest, ReinterpretPutsOneBytePerLaneInLaneOrder)
{
    struct
    {
        bool ab[4];
        xUInt8 aubExpected[4];
    } const aCases[] = {
        {{true, false, false, false}, {1, 0, 0, 0}},
        {{false, false, false, true}, {0, 0, 0, 1}},
        {{true, false, true, true}, {1, 0, 1, 1}},
    };
    for (auto const& c : aCases)
    {
        xUSimdReinterpret const oValue(c.ab[0], c.ab[1], c.ab[2], c.ab[3]);
        xUInt8 aubBytes[4];
        // Copying the raw bytes shows the order in memory: the first flag has to land in the first
        // byte.
        std::memcpy(aubBytes, &oValue, sizeof(aubBytes));
        EXPECT_EQ(std::memcmp(aubBytes, c.aubExpected, 4), 0);
    }
    // All four bytes are equal, so this value is the same in either byte order.
    EXPECT_EQ(xUSimdReinterpret(true, true, true, true).m_uValue, 0x01010101u);
}

TEST(xSoftSimdTest, SinCosOfListedAngles)
{
    // The float pi is slightly larger than pi, so its true sine is about -8.7e-8 and not 0. The
    // listed values therefore need a tolerance; only the angle 0 is held to exact results below.
    xC4Float const oAngles(0.0f, c_fPi / 2, c_fPi, -c_fPi / 2);
    xC4Float const oSin = xSimdSin4(oAngles);
    xC4Float const oCos = xSimdCos4(oAngles);
    xFloat const afSin[4] = {0, 1, 0, -1};
    xFloat const afCos[4] = {1, 0, -1, 0};
    for (xUInt i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(oSin[i], afSin[i], 2e-7f) << "lane " << i;
        EXPECT_NEAR(oCos[i], afCos[i], 2e-7f) << "lane " << i;
    }
    EXPECT_EQ(oSin[0], 0.0f);
    EXPECT_EQ(oCos[0], 1.0f);
}

// Four different arguments per call, so that a lane mix-up shows.
TEST(xSoftSimdTest, SinCosFollowTheCLibraryOverTheUsefulRange)
{
    // The odd step keeps the samples from falling on regular fractions of the period, and the
    // range covers more than a thousand periods either way.
    for (xFloat x = -8192.0f; x <= 8192.0f; x += 0.37f)
    {
        // The third lane stays within about ±8.2, so small angles are sampled densely while the
        // first lane goes far out.
        xC4Float const oX(x, -x * 0.5f, x * 1e-3f, x * 0.125f + 0.1f);
        xC4Float oSin, oCos;
        xSimdSinCos4(oX, oSin, oCos);
        xC4Float const oSinOnly = xSimdSin4(oX);
        xC4Float const oCosOnly = xSimdCos4(oX);
        for (xUInt i = 0; i < 4; ++i)
        {
            // ASSERT stops the test at the first miss; with EXPECT a systematic error would print
            // a message for each of the many samples.
            ASSERT_NEAR(oSin[i], std::sin(oX[i]), 2e-7f) << "x = " << oX[i];
            ASSERT_NEAR(oCos[i], std::cos(oX[i]), 2e-7f) << "x = " << oX[i];
            // The separate functions must return the same bits as the combined one, so callers may
            // swap one for the other without changing results.
            ASSERT_EQ(Bits(oSinOnly[i]), Bits(oSin[i]));
            ASSERT_EQ(Bits(oCosOnly[i]), Bits(oCos[i]));
        }
        // Sine is odd and cosine even, to the bit.
        xC4Float const oMinus = xSimdSin4(xC4Float(-oX[0], -oX[1], -oX[2], -oX[3]));
        xC4Float const oMinusCos = xSimdCos4(xC4Float(-oX[0], -oX[1], -oX[2], -oX[3]));
        for (xUInt i = 0; i < 4; ++i)
        {
            // Float equality treats 0 and -0 as equal, so the sign of a zero sine is not checked
            // here, while the cosine is compared bit by bit.
            ASSERT_EQ(oMinus[i], -oSin[i]);
            ASSERT_EQ(Bits(oMinusCos[i]), Bits(oCos[i]));
        }
    }
}

TEST(xSoftSimdTest, SinCosMayWriteOverItsArgument)
{
    xC4Float const oX(0.3f, -1.0f, 2.5f, 100.0f);
    xC4Float const oSin = xSimdSin4(oX);
    xC4Float const oCos = xSimdCos4(oX);
    xC4Float oValue = oX, oOther;
    // The sine output overwrites the argument here and the cosine output does so below. Both
    // results therefore have to be computed from the original angles, whichever is stored first.
    xSimdSinCos4(oValue, oValue, oOther);
    for (xUInt i = 0; i < 4; ++i)
    {
        EXPECT_EQ(oValue[i], oSin[i]);
        EXPECT_EQ(oOther[i], oCos[i]);
    }
    oValue = oX;
    xSimdSinCos4(oValue, oOther, oValue);
    for (xUInt i = 0; i < 4; ++i)
    {
        EXPECT_EQ(oOther[i], oSin[i]);
        EXPECT_EQ(oValue[i], oCos[i]);
    }
}

TEST(xSoftSimdTest, SinCosOfNonFiniteAreNaN)
{
    xFloat const fInf = std::numeric_limits<xFloat>::infinity();
    // The last lane holds an ordinary angle, to show that bad neighbours do not spoil it.
    xC4Float const oX(fInf, -fInf, std::numeric_limits<xFloat>::quiet_NaN(), 0.0f);
    xC4Float oSin, oCos;
    xSimdSinCos4(oX, oSin, oCos);
    for (xUInt i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(std::isnan(oSin[i])) << "lane " << i;
        EXPECT_TRUE(std::isnan(oCos[i])) << "lane " << i;
    }
    EXPECT_EQ(oSin[3], 0.0f);
    EXPECT_EQ(oCos[3], 1.0f);
}

TEST(xSoftSimdTest, LogFollowsTheCLibrary)
{
    EXPECT_EQ(xSimdLog4(xC4Float(1.0f))[0], 0.0f);
    auto const Check = [](xFloat x) {
        // The factors give each lane a different mantissa. For the range used below they also keep
        // every argument a normal float: the smallest is 0.75e-37 and the largest about 1.5e38.
        xC4Float const oX(x, x * 0.75f, x * 1.5f, x * 0.999f);
        xC4Float const oLog = xSimdLog4(oX);
        for (xUInt i = 0; i < 4; ++i)
        {
            xFloat const fRef = std::log(oX[i]);
            // The error bound scales with the result, but near x = 1 the logarithm goes to 0 and a
            // purely relative bound would vanish, so 1e-7 is added.
            ASSERT_NEAR(oLog[i], fRef, 5e-7f * std::fabs(fRef) + 1e-7f) << "x = " << oX[i];
        }
    };
    // The step 1/1024 is exact in binary, so x hits 1 precisely after 768 steps, where the
    // logarithm changes sign.
    for (xFloat x = 0.25f; x <= 4.0f; x += 1.0f / 1024)
        Check(x);
    // Growing by one percent per step walks through the exponents evenly; a fixed step would spend
    // nearly all samples on the largest values.
    for (xFloat x = 1e-37f; x < 1e38f; x *= 1.01f)
        Check(x);
}

TEST(xSoftSimdTest, LogOfNonPositiveOrNaNLanesIsNaN)
{
    // Zero gives NaN here, where the C library's logarithm gives minus infinity. The tiny negative
    // subnormal counts as negative.
    xFloat const afBad[] = {0.0f, -0.0f, -1.0f, -std::numeric_limits<xFloat>::infinity(),
                            std::numeric_limits<xFloat>::quiet_NaN(), -std::numeric_limits<xFloat>::denorm_min()};
    for (xFloat const fBad : afBad)
    {
        // The other lanes are untouched by the bad one.
        xC4Float const oLog = xSimdLog4(xC4Float(fBad, 1.0f, std::exp(2.0f), fBad));
        EXPECT_TRUE(std::isnan(oLog[0])) << "x = " << fBad;
        EXPECT_TRUE(std::isnan(oLog[3])) << "x = " << fBad;
        EXPECT_EQ(oLog[1], 0.0f);
        EXPECT_NEAR(oLog[2], 2.0f, 1e-6f);
    }
}

TEST(xSoftSimdTest, LogOfSubnormalIsLogOfTheSmallestNormal)
{
    // Positive subnormals are raised to the smallest normal float before the logarithm is taken.
    // The result is about -87.3 for each of them, although the true logarithm of 1e-40 is about
    // -92.1.
    xFloat const fMinNormal = std::numeric_limits<xFloat>::min();
    xC4Float const oLog = xSimdLog4(xC4Float(fMinNormal, 1e-40f, std::numeric_limits<xFloat>::denorm_min(), 1e-39f));
    EXPECT_NEAR(oLog[0], std::log(fMinNormal), 1e-5f);
    for (xUInt i = 1; i < 4; ++i)
        EXPECT_EQ(oLog[i], oLog[0]);
}

TEST(xSoftSimdTest, ExpFollowsTheCLibrary)
{
    EXPECT_EQ(xSimdExp4(xC4Float(0.0f))[0], 1.0f);
    // The first lane stays just inside the clamp at 88.376259, and at the low end e^-87 is about
    // 1.6e-38, still a normal float.
    for (xFloat x = -87.0f; x <= 88.3f; x += 0.013f)
    {
        xC4Float const oX(x, -x * 0.5f, x * 1e-3f, x * 0.25f);
        xC4Float const oExp = xSimdExp4(oX);
        for (xUInt i = 0; i < 4; ++i)
        {
            xFloat const fRef = std::exp(oX[i]);
            // The results range from about 1e-38 to 1e38, so only a relative bound is meaningful.
            ASSERT_NEAR(oExp[i], fRef, 5e-7f * fRef) << "x = " << oX[i];
        }
    }
}

TEST(xSoftSimdTest, ExpClampsItsArgument)
{
    xFloat const fInf = std::numeric_limits<xFloat>::infinity();
    // This argument lies at the limit itself, and its result is the reference for everything
    // beyond it.
    xC4Float const oTop = xSimdExp4(xC4Float(88.376259f));
    xC4Float const oBottom = xSimdExp4(xC4Float(-88.376259f));
    ASSERT_TRUE(std::isfinite(oTop[0]));
    EXPECT_NEAR(oTop[0], std::exp(88.376259f), 5e-7f * std::exp(88.376259f));

    // The exponential of 88.5 would still fit in a float, but it is past the limit and gives the
    // same value as infinity does.
    xC4Float const oHigh = xSimdExp4(xC4Float(100.0f, fInf, 88.5f, 3e38f));
    xC4Float const oLow = xSimdExp4(xC4Float(-100.0f, -fInf, -88.5f, -3e38f));
    for (xUInt i = 0; i < 4; ++i)
    {
        EXPECT_EQ(oHigh[i], oTop[0]) << "lane " << i;
        EXPECT_EQ(oLow[i], oBottom[0]) << "lane " << i;
    }
    // NaN must survive the clamp; a minimum or maximum written the wrong way round would turn it
    // into one of the limits.
    EXPECT_TRUE(std::isnan(xSimdExp4(xC4Float(std::numeric_limits<xFloat>::quiet_NaN()))[0]));
}

TEST(xSoftSimdTest, GeneratorStartsFromTheFixedSeedInEveryLane)
{
    // In a fresh process, so that no other test has drawn yet.
    EXPECT_EXIT(ExitWithFirstDrawCheck(), ::testing::ExitedWithCode(0), "");
}

TEST(xSoftSimdTest, SeededLanesEachFollowXorshift128)
{
    xUInt32 const auSeed[4] = {1u, 2u, 0xDEADBEEFu, 0xFFFFFFFFu};
    // The generator keeps its state between calls, and so between tests. Each test that needs
    // known draws has to seed it first.
    xSimdXorshiftRandSetSeed(xC4UInt32(auSeed[0], auSeed[1], auSeed[2], auSeed[3]));
    // One scalar generator per lane: the lanes share no state, so each has to match its own
    // reference for all steps.
    xSXorshift aoRef[4] = {xSXorshift(auSeed[0]), xSXorshift(auSeed[1]), xSXorshift(auSeed[2]), xSXorshift(auSeed[3])};
    for (xUInt uStep = 0; uStep < 1000; ++uStep)
    {
        xC4UInt32 const oDraw = xSimdXorshiftRandUInt4();
        for (xUInt i = 0; i < 4; ++i)
            ASSERT_EQ(oDraw[i], aoRef[i].Next()) << "step " << uStep << " lane " << i;
    }
    // Seeding again restarts the sequence.
    xSimdXorshiftRandSetSeed(xC4UInt32(auSeed[0], auSeed[1], auSeed[2], auSeed[3]));
    // Compared with a new reference, since the old one has already advanced by 1000 steps.
    EXPECT_EQ(xSimdXorshiftRandUInt4()[2], xSXorshift(auSeed[2]).Next());
}

TEST(xSoftSimdTest, FloatDrawsAreMadeFromOneStep)
{
    xC4UInt32 const oSeed(7u, 99u, 0x12345678u, 0xCAFEF00Du);
    xSimdXorshiftRandSetSeed(oSeed);
    // The raw draws are recorded first. The generator is then seeded again before each float
    // variant, so that all of them start from the same step and can be compared with the same
    // bits.
    xC4UInt32 const oBits = xSimdXorshiftRandUInt4();
    xC4UInt32 const oNextBits = xSimdXorshiftRandUInt4();

    xC4Float const oScale(2.0f, -3.0f, 0.5f, 1000.0f);
    xC4Float const oA(-1.0f, 10.0f, 0.0f, 5.0f);
    xC4Float const oB(1.0f, 20.0f, -4.0f, 5.0f);

    xSimdXorshiftRandSetSeed(oSeed);
    xC4Float const oUnit = xSimdXorshiftRandFloatUnit4();
    // A second unit draw matches the second raw draw, which shows that one call uses up exactly
    // one step.
    xC4Float const oNextUnit = xSimdXorshiftRandFloatUnit4();
    xSimdXorshiftRandSetSeed(oSeed);
    xC4Float const oScaled = xSimdXorshiftRandFloatScaled4(oScale);
    xSimdXorshiftRandSetSeed(oSeed);
    xC4Float const oBetween = xSimdXorshiftRandFloatBetween4(oA, oB);
    for (xUInt i = 0; i < 4; ++i)
    {
        xFloat const fUnit = UnitOf(oBits[i]);
        EXPECT_EQ(oUnit[i], fUnit) << "lane " << i;
        EXPECT_EQ(oNextUnit[i], UnitOf(oNextBits[i])) << "lane " << i;
        EXPECT_EQ(oScaled[i], fUnit * oScale[i]) << "lane " << i;
        // The expected value uses this order of operations because the comparison is exact. Lane 3
        // has equal ends and returns 5 whatever the draw, and lane 2 runs downwards from 0 towards
        // -4.
        EXPECT_EQ(oBetween[i], oA[i] + (oB[i] - oA[i]) * fUnit) << "lane " << i;
    }
}

TEST(xSoftSimdTest, UnitDrawStaysBelowOne)
{
    // 0x7FF000 makes a first draw whose low 23 bits are all ones: the largest unit value.
    xSimdXorshiftRandSetSeed(xC4UInt32(0x7FF000u, 0u, 0x7FF000u, 0u));
    xC4Float const oEdge = xSimdXorshiftRandFloatUnit4();
    EXPECT_EQ(oEdge[0], 1.0f - 1.0f / 8388608.0f);
    // The zero lane stays at zero, the lowest unit value.
    EXPECT_EQ(oEdge[1], 0.0f);

    xSimdXorshiftRandSetSeed(xC4UInt32(11u, 22u, 33u, 44u));
    for (xUInt uStep = 0; uStep < 100000; ++uStep)
    {
        xC4Float const oUnit = xSimdXorshiftRandFloatUnit4();
        for (xUInt i = 0; i < 4; ++i)
            ASSERT_TRUE(oUnit[i] >= 0.0f && oUnit[i] < 1.0f) << oUnit[i];
    }
}

TEST(xSoftSimdTest, Normalized3GivesAUnitDirectionAndKeepsTheFourthDraw)
{
    // A zero state draws mantissa 0 in every lane: r = 1, the top of (-1, 1].
    xSimdXorshiftRandSetSeed(xC4UInt32(0u));
    // Each component is 1 - 2u with u in [0, 1), so u = 0 gives 1. Dividing (1, 1, 1) by its
    // length gives about 0.577 in each of the three lanes.
    xC4Float const oOnes = xSimdXorshiftRandFloatNormalized3();
    for (xUInt i = 0; i < 3; ++i)
        EXPECT_NEAR(oOnes[i], 1.0f / std::sqrt(3.0f), 1e-7f);
    EXPECT_EQ(oOnes[3], 1.0f);

    xC4UInt32 const oSeed(5u, 6u, 7u, 8u);
    xSimdXorshiftRandSetSeed(oSeed);
    xC4UInt32 const oBits = xSimdXorshiftRandUInt4();
    xSimdXorshiftRandSetSeed(oSeed);
    xC4Float const oFirst = xSimdXorshiftRandFloatNormalized3();
    // The fourth lane is the mapped draw itself: it takes no part in the length and is not divided
    // by it.
    EXPECT_EQ(oFirst[3], 1.0f - 2.0f * UnitOf(oBits[3]));

    for (xUInt uStep = 0; uStep < 10000; ++uStep)
    {
        xC4Float const oDir = xSimdXorshiftRandFloatNormalized3();
        // Only the first three lanes form the direction, so the length leaves out the fourth.
        xFloat const fLength = std::sqrt(oDir[0] * oDir[0] + oDir[1] * oDir[1] + oDir[2] * oDir[2]);
        ASSERT_NEAR(fLength, 1.0f, 3e-7f);
        ASSERT_TRUE(oDir[3] > -1.0f && oDir[3] <= 1.0f) << oDir[3];
    }
}
