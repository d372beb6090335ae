// The quantisers: the stored encodings of floats, vectors, normals and
// rotations, their calibrations and their serialised forms.
#include "Common/Math/Meshes/x4F16QuaternionQuantizer.h"
#include "Common/Math/Meshes/xA16B15NormalQuantizer.h"
#include "Common/Math/Meshes/xFloatQuantizer.h"
#include "Common/Math/Meshes/xLinearQuantizer.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Tests/Support/xMeshTestSerializer.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using xMeshTest::xCTestReader;
using xMeshTest::xCTestWriter;

// Checks how floats are mapped to whole steps of a range and back, and how vectors, normals and
// rotations build on that. A calibration collects the range from sample values, and a quantiser
// turns it into a scale and a step. The serialised forms keep the range and the highest index, or
// the chosen components, and rebuild the rest on reading. The tests compare exact codes where a
// value must survive unchanged, and allow an error of about a step elsewhere.
TEST(xFloatQuantizerTest, StaticQuantizersHaveTheirFixedSteps)
{
    // The highest index is even, so a symmetric range has a quantum exactly in its middle. The
    // scale is the highest index over the range: 65534 / 1 here and 65534 / 2 = 32767 for -1 to 1.
    EXPECT_EQ(xCFloatQuantizer::UnsignedNorm16.GetHighestIndex(), 65534u);
    EXPECT_EQ(xCFloatQuantizer::UnsignedNorm16.GetScale(), 65534.0f);
    EXPECT_EQ(xCFloatQuantizer::UnsignedNorm16.GetStep(), 1.0f / 65534.0f);
    EXPECT_EQ(xCFloatQuantizer::SignedNorm16.GetScale(), 32767.0f);
    EXPECT_EQ(xCFloatQuantizer::SignedNorm16.GetStep(), 2.0f / 65534.0f);
    EXPECT_EQ(xCFloatQuantizer::SignedNorm15.GetHighestIndex(), 32766u);
    EXPECT_EQ(xCFloatQuantizer::SignedNorm15.GetScale(), 16383.0f);
    // The count includes index 0, so it is one more than the highest index.
    EXPECT_EQ(xCFloatQuantizer::SignedNorm15.GetQuantumsCount(), 32767u);
}

TEST(xFloatQuantizerTest, SignedNorm16EndsAndMiddleAreExact)
{
    xCFloatQuantizer const& q = xCFloatQuantizer::SignedNorm16;
    EXPECT_EQ(q.Quantize(-1.0f), 0u);
    EXPECT_EQ(q.Quantize(1.0f), 65534u);
    // (0 + 1) * 32767 = 32767, a whole number, which is why zero comes back without error.
    EXPECT_EQ(q.Quantize(0.0f), 32767u);
    EXPECT_EQ(q.Dequantize(32767), 0.0f);
    EXPECT_EQ(q.Dequantize(0), -1.0f);
    EXPECT_EQ(q.Dequantize(65534), 1.0f);
    // Less than half a step above -1 still rounds to the first quantum.
    EXPECT_EQ(q.Quantize(-1.0f + q.GetStep() * 0.4f), 0u);
    // Outside the range clamps; NaN gives 0.
    EXPECT_EQ(q.Quantize(-7.0f), 0u);
    EXPECT_EQ(q.Quantize(7.0f), 65534u);
    EXPECT_EQ(q.Quantize(NAN), 0u);
}

TEST(xFloatQuantizerTest, TwoQuantaRoundHalvesUp)
{
    // Two quanta leave one step of 1 over the range, so the border between them lies at 0.5 and
    // belongs to the upper one.
    xCFloatQuantizer const q(xCFloatQuantizerCalibration(0.0f, 1.0f), 2);
    EXPECT_EQ(q.Quantize(0.49f), 0u);
    EXPECT_EQ(q.Quantize(0.5f), 1u);
    EXPECT_EQ(q.Dequantize(0), 0.0f);
    EXPECT_EQ(q.Dequantize(1), 1.0f);
}

TEST(xFloatQuantizerTest, DegenerateRangeGivesTheMinimum)
{
    xCFloatQuantizerCalibration oCalibration;
    // A single value makes minimum and maximum equal, so the range is zero and a scale cannot come
    // from dividing by it.
    oCalibration.Add(2.5f);
    xCFloatQuantizer const q(oCalibration, 100);
    EXPECT_EQ(q.GetStep(), 0.0f);
    EXPECT_EQ(q.Quantize(1.0f), 0u);
    EXPECT_EQ(q.Quantize(2.5f), 0u);
    // A value above the maximum still clamps to the highest index, 99, although any index reads
    // back as 2.5 with a step of zero.
    EXPECT_EQ(q.Quantize(3.0f), 99u);
    EXPECT_EQ(q.Dequantize(0), 2.5f);
    EXPECT_EQ(q.Dequantize(57), 2.5f);

    // An empty calibration has its minimum above its maximum, so the first value added replaces
    // both.
    xCFloatQuantizerCalibration const oEmpty;
    EXPECT_EQ(oEmpty.GetMin(), FLT_MAX);
    EXPECT_EQ(oEmpty.GetMax(), -FLT_MAX);
}

TEST(xFloatQuantizerTest, CountsAndErrors)
{
    xCFloatQuantizerCalibration const oCalibration(0.0f, 10.0f);
    // Rounding is off by at most half a step, so an error of 0.5 allows steps of 1. Ten steps
    // cover the range, and their ends make 11 quanta.
    EXPECT_EQ(oCalibration.ComputeQuantumsCountForError(0.5f), 11u);
    EXPECT_FLOAT_EQ(oCalibration.ComputeErrorForQuantumsCount(11), 0.5f);
    xCFloatQuantizer const q(oCalibration, 11);
    EXPECT_LE(q.ComputeQuantizationError(3.3f), 0.5f);
}

TEST(xFloatQuantizerTest, SerializedFormAndReadRecomputesScale)
{
    xCFloatQuantizer oSaved(xCFloatQuantizerCalibration(-2.0f, 6.0f), 9);
    xCTestWriter oWriter;
    ASSERT_TRUE(oSaved.Serialize(oWriter, "ignored"));
    // After a leading byte come the minimum, the maximum and the highest index, 8 for 9 quanta.
    // The scale and step are not stored, and neither is the name passed in.
    std::vector<std::string> const vExpected = {"u8 -=0", "f32 -=-2.000000", "f32 -=6.000000", "u32 -=8"};
    EXPECT_EQ(oWriter.GetTrace(), vExpected);

    xCFloatQuantizer oRead;
    xCTestReader oReader(oWriter.GetBytes());
    ASSERT_TRUE(oRead.Serialize(oReader, nullptr));
    // The step is worked out again from what was read: (6 + 2) / 8 = 1. The value 3 then lies 5
    // steps above -2.
    EXPECT_EQ(oRead.GetStep(), 1.0f);
    EXPECT_EQ(oRead.Quantize(3.0f), 5u);

    // A short read fails.
    xCTestReader oShort(oWriter.GetBytes().data(), 5);
    EXPECT_FALSE(oRead.Serialize(oShort, nullptr));
}

TEST(xLinearQuantizerTest, AxesKeepTheirOwnRanges)
{
    xCVec2LinearQuantizerCalibration oCalibration;
    oCalibration.Reset();
    oCalibration.Add(xCVec2(0.0f, -1.0f));
    oCalibration.Add(xCVec2(4.0f, 1.0f));
    xCVec2LinearQuantizer q;
    // Both axes get a step of 1 from different ranges: 4 / (5 - 1) and 2 / (3 - 1). So 3 becomes
    // index 3 on the first axis, and 0 becomes index 1 on the second.
    q.Set(oCalibration, 5u, 3u);
    xUInt8 au8Out[2];
    q.Quantize(xCVec2(3.0f, 0.0f), au8Out);
    EXPECT_EQ(au8Out[0], 3);
    EXPECT_EQ(au8Out[1], 1);
    xCVec2 v;
    q.Dequantize(au8Out, v);
    EXPECT_EQ(v, xCVec2(3.0f, 0.0f));

    // From an error: each axis gets its own count.
    q.Set(oCalibration, 0.5f);
    EXPECT_EQ(q.GetAxis(0).GetQuantumsCount(), 5u);
    EXPECT_EQ(q.GetAxis(1).GetQuantumsCount(), 3u);
}

TEST(xLinearQuantizerTest, AutoCalibratedRoundTripKeepsMinimaExactly)
{
    xCVec3 av3Values[3] = {{-3.0f, 2.0f, 10.0f}, {1.25f, 7.0f, 10.0f}, {0.5f, -4.5f, 10.0f}};
    xCTestWriter oWriter;
    ASSERT_TRUE(xCVec3LinearQuantizer::SerializeQuantizedAutoCalibrated<unsigned short>(
        oWriter, xCTBuffer<xCVec3>(av3Values, 3)));
    // Three vectors of three axes at two bytes each make 18 bytes, written as one block after the
    // ranges.
    EXPECT_EQ(oWriter.GetTrace().back(), "raw Buff=18");

    xCVec3 av3Read[3];
    xCTestReader oReader(oWriter.GetBytes());
    ASSERT_TRUE(xCVec3LinearQuantizer::SerializeQuantizedAutoCalibrated<unsigned short>(
        oReader, xCTBuffer<xCVec3>(av3Read, 3)));
    EXPECT_TRUE(oReader.IsAtEnd());
    // The smallest value of an axis has index 0, which reads back as the stored minimum itself,
    // with no rounding.
    EXPECT_EQ(av3Read[0].m_fX, -3.0f);
    EXPECT_EQ(av3Read[2].m_fY, -4.5f);
    // An axis whose values are all equal comes back unchanged.
    for (xCVec3 const& v : av3Read)
        EXPECT_EQ(v.m_fZ, 10.0f);
    // The widest axis is y, from -4.5 to 7. Its step is 11.5 / 65534, so the tolerance is slightly
    // more than one step.
    for (unsigned i = 0; i < 3; ++i)
        for (unsigned k = 0; k < 3; ++k)
            EXPECT_NEAR(av3Read[i][k], av3Values[i][k], 12.0f / 65534.0f);
}

TEST(xLinearQuantizerTest, AutoCalibratedEmptyBufferAndFailedRead)
{
    xCTestWriter oWriter;
    ASSERT_TRUE(xCVec2LinearQuantizer::SerializeQuantizedAutoCalibrated<unsigned char>(oWriter, xCTBuffer<xCVec2>()));
    // With nothing to calibrate from, each axis still writes its empty range, and a block of 0
    // bytes follows. One-byte elements have the highest index 254.
    std::vector<std::string> const vExpected = {
        "u8 -=0",
        "u8 -=0", "f32 -=" + std::to_string(FLT_MAX), "f32 -=" + std::to_string(-FLT_MAX), "u32 -=254",
        "u8 -=0", "f32 -=" + std::to_string(FLT_MAX), "f32 -=" + std::to_string(-FLT_MAX), "u32 -=254",
        "raw Buff=0"};
    EXPECT_EQ(oWriter.GetTrace(), vExpected);

    // A read cut inside the block leaves the buffer unchanged.
    xCVec2 av2Values[2] = {{1.0f, 2.0f}, {3.0f, 4.0f}};
    xCTestWriter oFull;
    ASSERT_TRUE(xCVec2LinearQuantizer::SerializeQuantizedAutoCalibrated<unsigned short>(
        oFull, xCTBuffer<xCVec2>(av2Values, 2)));
    xCVec2 av2Read[2] = {{9.0f, 9.0f}, {9.0f, 9.0f}};
    // Dropping the last byte lets the ranges be read and makes the block fail, so this covers a
    // failure after part of the data has already been accepted.
    xCTestReader oShort(oFull.GetBytes().data(), oFull.GetBytes().size() - 1);
    EXPECT_FALSE(xCVec2LinearQuantizer::SerializeQuantizedAutoCalibrated<unsigned short>(
        oShort, xCTBuffer<xCVec2>(av2Read, 2)));
    EXPECT_EQ(av2Read[0], xCVec2(9.0f, 9.0f));
    EXPECT_EQ(av2Read[1], xCVec2(9.0f, 9.0f));
}

TEST(xA16B15NormalQuantizerTest, ComponentTable)
{
    struct xSCase
    {
        xUInt a, b;
        int c;
    };
    // Two different axes out of 0 to 2 determine the third. Equal or out-of-range axes give -1,
    // which callers can test for.
    for (xSCase const& c : {xSCase{0, 1, 2}, xSCase{2, 0, 1}, xSCase{1, 2, 0}, xSCase{1, 1, -1}, xSCase{3, 0, -1}})
        EXPECT_EQ(_xA16B15FindCComponent(c.a, c.b), c.c) << c.a << "," << c.b;
}

TEST(xA16B15NormalQuantizerTest, CalibrationChoosesTheSmallestComponentAsA)
{
    xCA16B15NormalQuantizerCalibration oCalibration;
    // The signs alternate on each axis, so plain sums would be 0, -0.1 and -0.1. Only sums of
    // magnitudes give the order expected below.
    oCalibration.Add(xCVec3(0.1f, -0.9f, 0.3f));
    oCalibration.Add(xCVec3(-0.1f, 0.8f, -0.4f));
    xCA16B15NormalQuantizer q;
    q.Set(oCalibration);
    // Sums (0.2, 1.7, 0.7): x smallest; after x come y then z, y larger so B = z.
    EXPECT_EQ(q.GetA(), 0u);
    EXPECT_EQ(q.GetB(), 2u);
    // C is the largest component. It is not stored as a number but rebuilt from the other two and
    // a sign.
    EXPECT_EQ(q.GetC(), 1u);
}

TEST(xA16B15NormalQuantizerTest, NegativeZAxisIsExact)
{
    xCA16B15NormalQuantizer q;
    q.Set(0, 1);
    xUInt16 auHalves[2];
    q.Quantize(xCVec3(0.0f, 0.0f, -1.0f), auHalves);
    // A = 0 is the middle of its 16-bit range. B = 0 is the middle of 15 bits, 16383, and the bit
    // above it records that C is negative.
    EXPECT_EQ(auHalves[0], 32767);
    EXPECT_EQ(auHalves[1], 16383 | 0x8000);
    xCVec3 v;
    q.Dequantize(auHalves, v);
    EXPECT_EQ(v, xCVec3(0.0f, 0.0f, -1.0f));
    xCVec3 w;
    q.Dequantize(q.Quantize(xCVec3(0.0f, 0.0f, -1.0f)), w);
    EXPECT_EQ(w, v);
}

TEST(xA16B15NormalQuantizerTest, VectorsTooShortToNormaliseStoreZeroes)
{
    // A mesh's default normal is zero; normalising it would break the
    // normalisation's precondition (an assertion in the test build).
    xCA16B15NormalQuantizer q;
    q.Set(0, 1);
    for (xCVec3 const& v : {xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, -1e-7f, 0.0f)})
    {
        // The outputs start at 1, so the zeros below must have been written by the call.
        xUInt16 auHalves[2] = {1, 1};
        q.Quantize(v, auHalves);
        EXPECT_EQ(auHalves[0], 0);
        EXPECT_EQ(auHalves[1], 0);
    }
    // Just long enough: normalised as any other.
    EXPECT_EQ(q.Quantize(xCVec3(0.0f, 0.0f, -2e-6f)), q.Quantize(xCVec3(0.0f, 0.0f, -1.0f)));
}

TEST(xA16B15NormalQuantizerTest, OverlongABRebuildsCAsZeroAndNormalises)
{
    xCA16B15NormalQuantizer q;
    q.Set(0, 1);
    // Both components are at their highest code, so A = B = 1 and 1 - 1 - 1 is negative. C is then
    // taken as 0 instead of the root of a negative number, and normalising (1, 1, 0) gives 0.7071
    // on each axis.
    xUInt16 const auHalves[2] = {65534, 32766};
    xCVec3 v;
    q.Dequantize(auHalves, v);
    EXPECT_EQ(v.m_fZ, 0.0f);
    EXPECT_NEAR(v.GetNorm(), 1.0f, 1e-6f);
    EXPECT_NEAR(v.m_fX, std::sqrt(0.5f), 1e-6f);
}

TEST(xA16B15NormalQuantizerTest, RoundTripAndSerializedForm)
{
    xCA16B15NormalQuantizer q;
    // With A = z and B = x the rebuilt component is y, which is negative here, so the round trip
    // depends on the sign bit.
    q.Set(2, 0);
    xCVec3 const n = xCVec3(0.3f, -0.8f, 0.2f).GetNormalized();
    xCVec3 v;
    q.Dequantize(q.Quantize(n), v);
    EXPECT_NEAR((v - n).GetNorm(), 0.0f, 2e-4f);

    xCTestWriter oWriter;
    ASSERT_TRUE(q.Serialize(oWriter, nullptr));
    // Only A and B are written after the leading byte. C follows from them and is worked out when
    // reading.
    std::vector<std::string> const vExpected = {"u8 -=0", "u8 -=2", "u8 -=0"};
    EXPECT_EQ(oWriter.GetTrace(), vExpected);
    xCA16B15NormalQuantizer oRead;
    xCTestReader oReader(oWriter.GetBytes());
    ASSERT_TRUE(oRead.Serialize(oReader, nullptr));
    EXPECT_EQ(oRead.GetC(), 1u);

    // A damaged pair (A = B) is refused.
    xUInt8 const au8Bad[3] = {0, 1, 1};
    xCTestReader oBad(au8Bad, 3);
    EXPECT_FALSE(oRead.Serialize(oBad, nullptr));
}

TEST(x4F16QuaternionQuantizerTest, IdentityIsExact)
{
    xC4F16QuaternionQuantizer const q;
    xUInt16 au16Out[4];
    q.Quantize(xCQuaternion(0.0f, 0.0f, 0.0f, 1.0f), au16Out);
    // The first three codes are the rotation axis and the fourth is the angle. A rotation by zero
    // has no axis of its own and is stored with (0, 0, 1), and the angle 0 is the middle code.
    EXPECT_EQ(au16Out[0], 32767);
    EXPECT_EQ(au16Out[1], 32767);
    EXPECT_EQ(au16Out[2], 65534);
    EXPECT_EQ(au16Out[3], 32767);
    // The target starts at 9 in each component, so one left unwritten would show.
    xCQuaternion oRead(9.0f, 9.0f, 9.0f, 9.0f);
    q.Dequantize(au16Out, oRead);
    EXPECT_EQ(oRead, xCQuaternion(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST(x4F16QuaternionQuantizerTest, ThreeQuarterTurnComesBackNegated)
{
    xC4F16QuaternionQuantizer const q;
    // A quaternion holds the sine and cosine of half the angle, so a turn of 270° is built from
    // 135°.
    xFloat const fHalf = 0.75f * 3.14159265f;
    xCQuaternion const oTurn(0.0f, std::sin(fHalf), 0.0f, std::cos(fHalf));
    xUInt16 au16Out[4];
    q.Quantize(oTurn, au16Out);
    // -90°: a quarter of the way from -π to π.
    EXPECT_NEAR(q.GetAngleQuantizer().Dequantize(au16Out[3]), -3.14159265f / 2.0f, 1e-4f);
    xCQuaternion oRead;
    q.Dequantize(au16Out, oRead);
    // The stored -90° is the same rotation as 270°, but its half angle is -45° instead of 135°,
    // which flips the sign of each component. Code that compares quaternions has to accept both
    // signs.
    EXPECT_NEAR(oRead.m_fX, -oTurn.m_fX, 1e-4f);
    EXPECT_NEAR(oRead.m_fY, -oTurn.m_fY, 1e-4f);
    EXPECT_NEAR(oRead.m_fZ, -oTurn.m_fZ, 1e-4f);
    EXPECT_NEAR(oRead.m_fW, -oTurn.m_fW, 1e-4f);
}
