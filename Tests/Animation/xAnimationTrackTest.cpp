// Key tracks: evaluation at and between keys with and without wrap, the
// quantised stored form, old matrix data, constant-key removal, track
// look-ups by name and the legacy text form of animations.
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Animation/Skeletal/xAnimationTrack.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <unistd.h>

namespace
{
constexpr float c_fPi = 3.14159265f;

// A key at x, turned by the angle in radians about the y axis. The quaternion takes half the
// angle, so the default of 0 gives sin 0 = 0 and cos 0 = 1, the identity.
xCAnimKeyTr _Key(float x, float angle = 0.0f)
{
    return xCAnimKeyTr(xCQuaternion(0.0f, std::sin(angle * 0.5f), 0.0f, std::cos(angle * 0.5f)), xCVec3(x, 0.0f, 0.0f));
}

// Keys at 0, 1, 2, 4 s with x equal to the time.
xCAnimationTrack _LinearTrack()
{
    xCAnimationTrack oTrack("Rig:Hip"_xs);
    // The gap from 2 to 4 s is twice the others, so interpolation must weigh by the keys' times
    // and not by their index: t = 3 gives x = 3. As x equals the time, a wrong result shows which
    // time was used.
    for (float t : {0.0f, 1.0f, 2.0f, 4.0f})
        oTrack.AddEndKey(t, _Key(t), false);
    return oTrack;
}

class xCAnimationTrackTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }

    // Saves and loads through the record serializer, the track's version known.
    static bool _RoundTrip(xCAnimationTrack& track, xCAnimationTrack& out,
                           std::vector<xCTestRecordSerializer::xSToken>* saved = nullptr)
    {
        xCTestRecordSerializer oSerializer(true);
        if (!track.Serialize(oSerializer))
            return false;
        if (saved)
            *saved = oSerializer.GetValues();
        oSerializer.StartLoading();
        oSerializer.PushLoadInfo();
        // The load is told which version the stored track has. With (1, 2) it expects the current
        // form; the test of old matrices gives (1, 0) to get the old one.
        oSerializer.AddLoadedClassInfo(xCAnimationTrack::c_u32MetaClassId, "xCAnimationTrack"_xs, xSClassInfo(1, 2));
        return out.Serialize(oSerializer);
    }
};
} // namespace

TEST_F(xCAnimationTrackTest, EvaluatesAtAndBetweenKeys)
{
    xCAnimationTrack const oTrack = _LinearTrack();
    struct
    {
        float m_fTime;
        bool m_bWrap;
        float m_fX;
    } const aCases[] = {
        {-1.0f, true, 0.0f},  // before the first key: not wrapped
        {0.0f, false, 0.0f},  {0.5f, false, 0.5f}, {1.0f, false, 1.0f}, {1.5f, false, 1.5f},
        {2.0f, false, 2.0f},  {3.0f, false, 3.0f}, {4.0f, false, 4.0f}, {9.0f, false, 4.0f},
        {4.0f, true, 4.0f},   // exactly the duration stays the last key
        {10.0f, true, 2.0f},  // 2.5 durations give the value at 0.5 durations
        {8.0f, true, 4.0f},   // whole durations come back as the duration
        {1e30f, true, 0.0f},  // damaged times end quickly with a key
    };
    for (auto const& rCase : aCases)
    {
        xCAnimKeyTr oKey;
        ASSERT_TRUE(oTrack.ComputeValueAtTime(rCase.m_fTime, oKey, rCase.m_bWrap));
        // For the huge time the expected x is not compared; only a finite result is required.
        if (rCase.m_fTime < 1e29f)
        {
            EXPECT_NEAR(oKey.m_v3Position.m_fX, rCase.m_fX, 1e-5f) << "t = " << rCase.m_fTime;
        }
        EXPECT_TRUE(std::isfinite(oKey.m_v3Position.m_fX)) << "t = " << rCase.m_fTime;
    }
    // Here only the answer matters: with keys present, even a time that is no number must return,
    // and with true.
    for (float fOdd : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()})
    {
        xCAnimKeyTr oKey;
        EXPECT_TRUE(oTrack.ComputeValueAtTime(fOdd, oKey, true));
    }

    // A lone key holds at all times, before and after its own, even with wrap on.
    xCAnimationTrack oSingle;
    oSingle.AddEndKey(3.0f, _Key(7.0f), false);
    for (float t : {-5.0f, 0.0f, 3.0f, 100.0f})
    {
        xCAnimKeyTr oKey;
        ASSERT_TRUE(oSingle.ComputeValueAtTime(t, oKey, true));
        EXPECT_EQ(oKey.m_v3Position.m_fX, 7.0f);
    }
    xCAnimationTrack const oEmpty;
    xCAnimKeyTr oUntouched = _Key(5.0f);
    // An empty track answers false and leaves the caller's key alone, so the caller can set a
    // default beforehand.
    EXPECT_FALSE(oEmpty.ComputeValueAtTime(1.0f, oUntouched, true));
    EXPECT_EQ(oUntouched.m_v3Position.m_fX, 5.0f);

    // Unsorted times still give a key and end.
    xCAnimationTrack oUnsorted;
    for (float t : {0.0f, 3.0f, 1.0f, 2.0f, 5.0f})
        oUnsorted.AddEndKey(t, _Key(t), false);
    // The step of 0.25 is exact in binary, so the loop visits the keys' own times without drift,
    // as well as times before the first and after the last.
    for (float t = -1.0f; t < 6.0f; t += 0.25f)
    {
        xCAnimKeyTr oKey;
        EXPECT_TRUE(oUnsorted.ComputeValueAtTime(t, oKey, false));
        EXPECT_TRUE(std::isfinite(oKey.m_v3Position.m_fX));
    }
}

TEST_F(xCAnimationTrackTest, SlerpsRotationsBetweenKeys)
{
    xCAnimationTrack oTrack;
    oTrack.AddEndKey(0.0f, _Key(0.0f, 0.0f), false);
    oTrack.AddEndKey(1.0f, _Key(0.0f, 1.0f), false);
    xCAnimKeyTr oKey;
    ASSERT_TRUE(oTrack.ComputeValueAtTime(0.25f, oKey, false));
    // A quarter of the way from 0 to 1 rad is 0.25 rad, and the quaternion holds half of that,
    // 0.125.
    EXPECT_NEAR(oKey.m_qRotation.m_fY, std::sin(0.125f), 1e-5f);
    EXPECT_NEAR(oKey.m_qRotation.m_fW, std::cos(0.125f), 1e-5f);
}

TEST_F(xCAnimationTrackTest, KeyEdits)
{
    xCAnimationTrack oTrack;
    oTrack.AddEndKey(0.0f, _Key(1.0f), true);
    // With the last argument true, an equal key lengthens the hold instead of being stored: the
    // one key moves from 0 to 1 s.
    oTrack.AddEndKey(1.0f, _Key(1.0f), true);
    ASSERT_EQ(oTrack.GetKeyCount(), 1u) << "an equal key only moves the last time";
    EXPECT_EQ(oTrack.GetDuration(), 1.0f);
    oTrack.SetOrInsertKey(3.0f, _Key(3.0f), 0.01f);
    // Given after the key at 3 s, this one must still be placed before it, which the check of
    // index 1 below shows.
    oTrack.SetOrInsertKey(2.0f, _Key(2.0f), 0.01f);
    // 2.005 lies within 0.01 of the key at 2, so that key's value is replaced and none is
    // inserted.
    oTrack.SetOrInsertKey(2.005f, _Key(9.0f), 0.01f);
    ASSERT_EQ(oTrack.GetKeyCount(), 3u);
    EXPECT_EQ(oTrack.GetTimes()[1], 2.0f) << "an overwritten key keeps its time";
    EXPECT_EQ(oTrack.GetKeys()[1].m_v3Position.m_fX, 9.0f);
    // 3.001 is within the tolerance of the key at 3, which leaves keys at 1 and 2 s. At 7 s there
    // is nothing to delete.
    EXPECT_TRUE(oTrack.DeleteKey(3.001f, 0.01f));
    EXPECT_FALSE(oTrack.DeleteKey(7.0f, 0.01f));
    // The last key moves from 2 to 5 s, so the times below are taken modulo 5: 12 wraps to 2, or
    // is held at 5 without wrap.
    oTrack.ChangeLastTimeKey(5.0f);
    EXPECT_EQ(oTrack.GetDuration(), 5.0f);
    EXPECT_EQ(oTrack.TimeModulo(12.0f, true), 2.0f);
    EXPECT_EQ(oTrack.TimeModulo(12.0f, false), 5.0f);
    EXPECT_EQ(oTrack.TimeModulo(-1.0f, false), 0.0f);
    xCBox3 oBox;
    ASSERT_TRUE(oTrack.ComputeBounding(oBox));
    // The two keys left have x = 1 and x = 9, the latter from the overwrite.
    EXPECT_EQ(oBox.m_v3Max.m_fX, 9.0f);
}

TEST_F(xCAnimationTrackTest, QuantisedTrackComesBackWithinHalfAStep)
{
    xCAnimationTrack oTrack("Arm"_xs);
    for (unsigned i = 0; i <= 10; ++i)
    {
        float const t = 0.1f * float(i);
        // Angles from 0 to past pi: those of pi or more are stored negative.
        float const fAngle = 0.35f * float(i);
        oTrack.AddEndKey(t, xCAnimKeyTr(xCQuaternion(std::sin(fAngle * 0.5f), 0.0f, 0.0f, std::cos(fAngle * 0.5f)),
                                        xCVec3(t * 3.0f, 2.0f, -t)),
                         false);
    }
    // The format applies to the stored form. The track in memory keeps its full values, which
    // serve as the reference below.
    oTrack.SetKeyFormat(xSAnimationKeyFormat::eF2A2);
    xCAnimationTrack oRead;
    ASSERT_TRUE(_RoundTrip(oTrack, oRead));
    ASSERT_EQ(oRead.GetKeyCount(), oTrack.GetKeyCount());
    EXPECT_EQ(oRead.GetKeyFormat(), xSAnimationKeyFormat::eF2A2);
    // A step is the range divided by 65534: the times span 1 s and x spans 3 units. Rounding to
    // the nearest code is off by half a step at most, and the small extra allows for float
    // arithmetic.
    float const fTimeStep = 1.0f / 65534.0f;
    float const fPositionStep = 3.0f / 65534.0f;
    for (unsigned i = 0; i < oTrack.GetKeyCount(); ++i)
    {
        EXPECT_NEAR(oRead.GetTimes()[i], oTrack.GetTimes()[i], fTimeStep * 0.5f + 1e-7f);
        xCAnimKeyTr const& a = oTrack.GetKeys()[i];
        xCAnimKeyTr const& b = oRead.GetKeys()[i];
        EXPECT_NEAR(b.m_v3Position.m_fX, a.m_v3Position.m_fX, fPositionStep * 0.5f + 1e-6f);
        EXPECT_EQ(b.m_v3Position.m_fY, 2.0f) << "a constant position gives code 0 and comes back exactly";
        // The same rotation, possibly as its negative.
        EXPECT_NEAR(std::fabs(a.m_qRotation.Dot(b.m_qRotation)), 1.0f, 1e-4f) << "key " << i;
    }
}

TEST_F(xCAnimationTrackTest, AxisAngleForms)
{
    xCVec3 v3Axis;
    // Starts at 1 so that the 0 expected below must really have been written.
    float fAngle = 1.0f;
    xCF2A2AnimKeyQuantizer::ComputeAxisAngle(xCQuaternion::Identity, v3Axis, fAngle);
    // The identity has no axis of its own, so a fixed one, +z, is given with the angle 0.
    EXPECT_EQ(v3Axis, xCVec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(fAngle, 0.0f);
    xCF2A2AnimKeyQuantizer::ComputeAxisAngle(xCQuaternion(0.0f, 1.0f, 0.0f, 0.0f), v3Axis, fAngle);
    EXPECT_LT(fAngle, 0.0f) << "a half turn is stored as -pi";
    EXPECT_NEAR(fAngle, -c_fPi, 1e-5f);

    xCF2A2AnimKeyQuantizer oQuantizer;
    // With one key the smallest and the largest position are the same, so the range has no extent
    // to divide by.
    xCAnimKeyTr const aKeys[] = {xCAnimKeyTr(xCQuaternion(0.0f, 1.0f, 0.0f, 0.0f), xCVec3(1.0f, 1.0f, 1.0f))};
    oQuantizer.Setup(1.0f, xCTBuffer<xCAnimKeyTr const>(aKeys, 1));
    xSF2A2AnimKey oCode;
    oQuantizer.Quantize(0.0f, aKeys[0], oCode);
    EXPECT_EQ(oCode.m_au16Codes[1], 0) << "constant position";
    // Set to another value than the expected 0, to show that the time is written back.
    float fTime = 1.0f;
    xCAnimKeyTr oBack;
    oQuantizer.Dequantize(fTime, oBack, oCode);
    EXPECT_EQ(fTime, 0.0f);
    // Code 0 gives back the start of the range, so a constant position returns exactly, without
    // rounding.
    EXPECT_EQ(oBack.m_v3Position, xCVec3(1.0f, 1.0f, 1.0f));
    EXPECT_NEAR(std::fabs(oBack.m_qRotation.Dot(aKeys[0].m_qRotation)), 1.0f, 1e-5f);
}

TEST_F(xCAnimationTrackTest, EmptyQuantisedTrackWritesFormatNameAndCount)
{
    xCAnimationTrack oTrack("Empty"_xs);
    oTrack.SetKeyFormat(xSAnimationKeyFormat::eF2A2);
    std::vector<xCTestRecordSerializer::xSToken> vValues;
    xCAnimationTrack oRead;
    ASSERT_TRUE(_RoundTrip(oTrack, oRead, &vValues));
    // Guards the unsigned subtractions below, which would wrap round with fewer than three values.
    ASSERT_GE(vValues.size(), 3u);
    // Whatever the base writes first, the track ends with format, name and count 0.
    auto const& rFormat = vValues[vValues.size() - 3];
    auto const& rName = vValues[vValues.size() - 2];
    auto const& rCount = vValues[vValues.size() - 1];
    EXPECT_EQ(rFormat.m_u64Value, 1u);
    EXPECT_EQ(rName.m_sText, "Empty");
    EXPECT_EQ(rCount.m_u64Value, 0u);
    EXPECT_EQ(oRead.GetKeyCount(), 0u);
}

TEST_F(xCAnimationTrackTest, BadQuantisedDataFails)
{
    xCAnimationTrack oTrack("Arm"_xs);
    oTrack.AddEndKey(0.0f, _Key(0.0f), false);
    oTrack.AddEndKey(1.0f, _Key(1.0f), false);
    oTrack.SetKeyFormat(xSAnimationKeyFormat::eF2A2);
    xCTestRecordSerializer oSerializer(true);
    ASSERT_TRUE(oTrack.Serialize(oSerializer));
    // Tokens are used instead of plain values, because their kind is needed to find the one to
    // damage.
    std::vector<xCTestRecordSerializer::xSToken> vTokens = oSerializer.GetTokens();

    // The count past the vector limit, then a range that is not finite.
    for (unsigned uCase = 0; uCase < 2; ++uCase)
    {
        xCTestRecordSerializer oDamaged(true);
        bool bCountDone = false;
        bool bRangeDone = false;
        // Each token is taken by value, so the changes go into the damaged copy and the second
        // case starts from the intact list.
        for (xCTestRecordSerializer::xSToken oToken : vTokens)
        {
            // The track has two keys, so the first unsigned 2 is taken as the count. The flag
            // limits the damage to this one token.
            if (uCase == 0 && !bCountDone && oToken.m_eKind == xCTestRecordSerializer::eUInt && oToken.m_u64Value == 2)
            {
                oToken.m_u64Value = 1000001;
                bCountDone = true;
            }
            // Only the first float is made infinite; the rest of the data stays valid.
            if (uCase == 1 && !bRangeDone && oToken.m_eKind == xCTestRecordSerializer::eFloat)
            {
                oToken.m_dValue = std::numeric_limits<double>::infinity();
                bRangeDone = true;
            }
            oDamaged.Add(oToken);
        }
        oDamaged.StartLoading();
        oDamaged.PushLoadInfo();
        // The version is the current one, so the load goes the normal way and fails on the damaged
        // token itself.
        oDamaged.AddLoadedClassInfo(xCAnimationTrack::c_u32MetaClassId, "xCAnimationTrack"_xs, xSClassInfo(1, 2));
        xCAnimationTrack oRead;
        EXPECT_FALSE(oRead.Serialize(oDamaged)) << "case " << uCase;
    }
}

TEST_F(xCAnimationTrackTest, OldMatricesBecomeKeys)
{
    xCAnimationTrack oTrack("Old"_xs);
    xCTestRecordSerializer oNew(true);
    // An empty track is saved in today's form just to obtain what the base class writes; that part
    // goes unchanged in front of the old fields.
    ASSERT_TRUE(oTrack.Serialize(oNew));
    // Old data: no format, the name, times, then matrices in place of keys.
    xCTestRecordSerializer oOld(true);
    std::vector<xCTestRecordSerializer::xSToken> const vTokens = oNew.GetTokens();
    xCMatrix4 oMatrix;
    // A turn of 0.5 rad about y, whose quaternion has y = sin 0.25. The load must recover it from
    // the matrix.
    oMatrix.SetOrientation(xCQuaternion(0.0f, std::sin(0.25f), 0.0f, std::cos(0.25f)));
    oMatrix.SetTranslation(xCVec3(1.0f, 2.0f, 3.0f));
    xCTestRecordSerializer oMatrixForm(true);
    ASSERT_TRUE(oMatrix.Serialize(oMatrixForm, nullptr));
    // Everything the base wrote before the format, then the old fields.
    unsigned uFormat = 0;
    // The format is the track's first own field in the current form, so everything ahead of it
    // belongs to the base.
    while (uFormat < vTokens.size() && vTokens[uFormat].m_sName != "KeyFormat")
        ++uFormat;
    ASSERT_LT(uFormat, vTokens.size());
    for (unsigned i = 0; i < uFormat; ++i)
        oOld.Add(vTokens[i]);
    oOld.AddString("Old");
    // One time, 0.5 s, followed by one matrix: the two lists have separate counts, and they match
    // here.
    oOld.AddUInt(1);
    oOld.AddFloat(0.5f);
    oOld.AddUInt(1);
    for (auto const& rToken : oMatrixForm.GetTokens())
        oOld.Add(rToken);
    oOld.StartLoading();
    oOld.PushLoadInfo();
    // Version (1, 0) makes the load take the old path. There is no format token in this data, so
    // reading it as the current form would go out of step.
    oOld.AddLoadedClassInfo(xCAnimationTrack::c_u32MetaClassId, "xCAnimationTrack"_xs, xSClassInfo(1, 0));
    xCAnimationTrack oRead;
    ASSERT_TRUE(oRead.Serialize(oOld));
    ASSERT_EQ(oRead.GetKeyCount(), 1u);
    EXPECT_EQ(oRead.GetTimes()[0], 0.5f);
    EXPECT_EQ(oRead.GetKeys()[0].m_v3Position, xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(oRead.GetKeys()[0].m_qRotation.m_fY, std::sin(0.25f), 1e-5f);
}

TEST_F(xCAnimationTrackTest, RemovesTheInnerKeysOfRuns)
{
    xCAnimationTrack oTrack;
    float const aValues[] = {1, 1, 1, 2, 2, 2, 3};
    for (unsigned i = 0; i < 7; ++i)
        oTrack.AddEndKey(float(i), _Key(aValues[i]), false);
    // The last key of a run has to stay along with the first. If 1, 1, 1 kept only its key at 0 s,
    // the value would climb towards the 2 at 3 s at once, instead of holding until 2 s. The single
    // 3 at the end is both first and last.
    xCAnimationUtils::RemoveConstantKeys(oTrack, 0.001f, 0.001f);
    ASSERT_EQ(oTrack.GetKeyCount(), 5u);
    float const aTimes[] = {0, 2, 3, 5, 6};
    float const aLeft[] = {1, 1, 2, 2, 3};
    for (unsigned i = 0; i < 5; ++i)
    {
        EXPECT_EQ(oTrack.GetTimes()[i], aTimes[i]);
        EXPECT_EQ(oTrack.GetKeys()[i].m_v3Position.m_fX, aLeft[i]);
    }
}

TEST_F(xCAnimationTrackTest, AnimationLooksUpCopiesAndAppends)
{
    xCTResourcePtr<xCAnimation> pAnimation = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    xCAnimationTrack& rTrack = pAnimation->_AddTrack("Rig:Hip"_xs);
    rTrack.AddEndKey(0.0f, _Key(0.0f), false);
    rTrack.AddEndKey(1.0f, _Key(1.0f), false);
    pAnimation->RecomputeDuration();
    EXPECT_EQ(pAnimation->FindTrackIndexIgnoreNameSpace("Hip"_xs), 0);
    EXPECT_EQ(pAnimation->FindTrackIndex("Hip"_xs), -1);
    EXPECT_EQ(pAnimation->FindTrackIndex("Rig:Hip"_xs), 0);
    // The prefix is dropped on both sides, so another name space still finds "Rig:Hip". The plain
    // look-up needs the whole name.
    EXPECT_EQ(pAnimation->FindTrackIndexIgnoreNameSpace("Other:Hip"_xs), 0);
    EXPECT_STREQ(pAnimation->DumpInfo().Sz(), "1Tr x 1s");

    xCAnimation oCopy;
    oCopy.CopyFrom(*pAnimation);
    // The appended keys are shifted by the 1 s already there. The other's first key would fall on
    // the existing last one, so the times become 0, 1 and 2.
    oCopy.AppendAnimation(*pAnimation);
    EXPECT_EQ(oCopy.GetDuration(), 2.0f);
    ASSERT_EQ(oCopy.GetTrack(0).GetKeyCount(), 3u) << "the other's key at 0 is skipped";
    EXPECT_EQ(oCopy.GetTrack(0).GetTimes()[2], 2.0f);

    // The round trip uses the quantised form, hence the tolerance on the position below, while the
    // duration is compared exactly.
    pAnimation->SetSerializationFormat(xSAnimationKeyFormat::eF2A2);
    xSTestRoundTrip const oTrip = xTestRoundTrip(*pAnimation);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    // The text and the binary form must both give back the same animation.
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* pLoaded = dynamic_cast<xCAnimation const*>(pCopy);
        ASSERT_NE(pLoaded, nullptr);
        ASSERT_EQ(pLoaded->GetTrackCount(), 1u);
        EXPECT_EQ(pLoaded->GetDuration(), 1.0f);
        ASSERT_EQ(pLoaded->GetTrack(0).GetKeyCount(), 2u);
        EXPECT_NEAR(pLoaded->GetTrack(0).GetKeys()[1].m_v3Position.m_fX, 1.0f, 1e-4f);
    }
    // The two loaded copies belong to the test, which has to destroy them itself.
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
    pAnimation.Release();
    xGetAnimationLibrary().FlushPendingResources();
}

TEST_F(xCAnimationTrackTest, LegacyTextLoadsWithItsThirdRowNegated)
{
    // The process id keeps test runs at the same time from writing to one another's file.
    std::string const sPath = "/tmp/xAnimationTrackTest_" + std::to_string(getpid()) + ".anm.bak";
    FILE* pFile = std::fopen(sPath.c_str(), "w");
    ASSERT_NE(pFile, nullptr);
    // Each line is one frame of 16 numbers: the third row holds the -1 to be negated, and the last
    // row is the position, with x counting the frames.
    for (int i = 0; i < 3; ++i)
        std::fprintf(pFile, "1 0 0 0 0 1 0 0 0 0 -1 0 %d 2 3 1\n", i);
    std::fclose(pFile);
    xCAnimation oAnimation;
    ASSERT_TRUE(oAnimation._LoadMatrixText(xCTStr<char>(sPath.c_str())));
    // The file is removed right after loading, since a failed check below would leave the test
    // early.
    std::remove(sPath.c_str());
    ASSERT_EQ(oAnimation.GetTrackCount(), 1u);
    xCAnimationTrack const& rTrack = oAnimation.GetTrack(0);
    ASSERT_EQ(rTrack.GetKeyCount(), 3u);
    // The text holds no times; each line follows the one before it by 1/24 s, starting from 0.
    EXPECT_EQ(rTrack.GetTimes()[1], 1.0f / 24.0f);
    EXPECT_EQ(rTrack.GetTimes()[2], 1.0f / 24.0f + 1.0f / 24.0f);
    // The position is taken as it stands: z remains 3, so the negation touches the third row
    // alone.
    EXPECT_EQ(rTrack.GetKeys()[2].m_v3Position, xCVec3(2.0f, 2.0f, 3.0f));
    // The stored -1 negated: the identity.
    EXPECT_NEAR(rTrack.GetKeys()[0].m_qRotation.m_fW, 1.0f, 1e-6f);
    EXPECT_EQ(oAnimation.GetDuration(), rTrack.GetDuration()) << "the duration comes from the keys";
    // A file that cannot be opened gives false.
    EXPECT_FALSE(oAnimation._LoadMatrixText("/tmp/does-not-exist.anm.bak"_xs));
}

namespace
{
// For loads that go through the animation library and need real archives, which the plain track
// fixture above does not have.
class xCAnimationLoadTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
    }
    void TearDown() override
    {
        // File resources name entries of this test's archives.
        xGetAnimationLibrary().FlushFileResources();
        xGetAnimationLibrary().FlushPendingResources();
        xCArchiveTestFixture::TearDown();
    }
};
} // namespace

// The text form through the library: the archive's entry, the file layer, keys 1/24 s apart.
TEST_F(xCAnimationLoadTest, LegacyTextThroughTheLibrary)
{
    // Three matrix lines and one that cannot be read as such, which ends the data without making
    // the load fail.
    MakeRootFile("Anim/walk.anm.bak", "1 0 0 0 0 1 0 0 0 0 -1 0 0 0 0 1\n"
                                      "1 0 0 0 0 1 0 0 0 0 -1 0 1 0 0 1\n"
                                      "1 0 0 0 0 1 0 0 0 0 -1 0 2 0 0 1\n"
                                      "not a matrix\n");
    ASSERT_TRUE(Scan());
    xCTResourcePtr<xCAnimation> pAnimation =
        xCAnimation::Request(xCResourceRef("Anim"_xs, "walk.anm.bak"_xs, xTGetMetaClassOf<xCAnimation>()),
                             xCRscRequest(xCRscRequest::eNoCooking));
    ASSERT_FALSE(pAnimation.IsNull());
    // Shows that the text was really read, as a request may also give default content.
    ASSERT_FALSE(pAnimation->IsDefaultContent());
    ASSERT_EQ(pAnimation->GetTrackCount(), 1u);
    EXPECT_EQ(pAnimation->GetTrack(0).GetKeyCount(), 3u) << "reading stops at the first line that is no matrix";
    // Three keys have two gaps of 1/24 s between them.
    EXPECT_EQ(pAnimation->GetDuration(), 1.0f / 24.0f + 1.0f / 24.0f);
    // Only the end of the path is compared, because the root folder is the fixture's own.
    EXPECT_TRUE(pAnimation->GetSourcePath().EndsWith("Anim/walk.anm.bak"_xs));
    // Released here, so that TearDown flushes the library after the test's last reference is gone.
    pAnimation.Release();
}
