// The stored forms of the story classes: each read from a record of every
// older minor (the newer fields keep their defaults and the record is read to
// its end), the disable-inputs bloc's hero pointer of minor 0 read and
// dropped, and every class through the text and the binary formats.
#include "Game/Story/xKmAnimCineBlocs.h"
#include "Game/Story/xKmCineBlocDisableInputs.h"
#include "Game/Story/xKmCineBlocModifyPostFx.h"
#include "Game/Story/xKmFModEventMixCineBloc.h"
#include "Game/Story/xKmCineBlocShowText.h"
#include "Game/Story/xKmCineBlocSkip.h"
#include "Game/Story/xKmFModEventKeys.h"
#include "Game/Story/xKmFootStepCineBloc.h"
#include "Game/Story/xKmInteractionCineBlocs.h"
#include "Game/Story/xKmMashCinematic.h"
#include "Game/Story/xKmMatchIntensityCineBloc.h"
#include "Game/Story/xKmTextCineBloc.h"
#include "Game/Story/xKmWaitInputCineBloc.h"
#include "Common/Basis/Editing/xEditorHidden.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
// Checks that story blocs, event keys and the mash sequence read back what was stored, from older
// layouts and from the current one. For an older layout, LoadOlder saves an object as a list of
// value tokens, cuts the newer fields' tokens off the end and reads the rest at an older minor;
// Tokens measures the fields whose token count is not written down as a number. For the current
// layout, RoundTripBothFormats copies an object through text and through memory and runs one check
// on both copies. SetUp starts reflection before a test body runs.
class xCKmStoryStoredFormsTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }
};

// Value tokens a field of that kind writes in the record.
unsigned Tokens(std::function<bool(xISerializer&)> const& write)
{
    xCTestRecordSerializer oSaver(true);
    // EXPECT and not ASSERT: a failing ASSERT returns without a value, which compiles only in a
    // function returning void.
    EXPECT_TRUE(write(oSaver));
    return unsigned(oSaver.GetValues().size());
}

// The source's record without its last value tokens, read at the minor into the target.
void LoadOlder(xISerializable& source, xISerializable& target, xUInt32 classId, xUInt32 minor, unsigned drop)
{
    // The save is made at the current version, so the record starts out with the newest fields in
    // it.
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(source.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> vTokens = oSaver.GetValues();
    // Guards the erase below: with a drop larger than the record, end() - drop would point before
    // the first token, which is undefined behaviour.
    ASSERT_GE(vTokens.size(), drop);
    // Cutting from the end gives an old record only while a class appends its newer fields last. A
    // field inserted in the middle, or one that replaced an older field, needs a record built by
    // hand.
    vTokens.erase(vTokens.end() - drop, vTokens.end());
    xCTestRecordSerializer oLoader(true);
    for (auto const& rToken : vTokens)
        oLoader.Add(rToken);
    oLoader.StartLoading();
    // Every class at its version but this one: the embedded objects find theirs.
    xTestLoadEveryClassWithOneAtMinor(oLoader, classId, minor);
    // A failed ASSERT leaves this helper only. The calling test goes on and compares a target that
    // was not fully read, so the first failure reported is the one to look at.
    ASSERT_TRUE(target.Serialize(oLoader));
    // Tokens left over mean that the reader passed over a field this minor does have. The message
    // shows tokens read against tokens supplied.
    EXPECT_TRUE(oLoader.IsAtEnd()) << oLoader.GetReadCount() << " of " << vTokens.size();
}

// Both copies are read before the check runs, so a failure in either format means no check at all.
// T needs a default constructor, and callers spell T out because it cannot be deduced from a
// lambda passed as a std::function.
template <class T>
void RoundTripBothFormats(T& source, std::function<void(T const&)> const& check)
{
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyInstanceToString(source, sText));
    T oFromText;
    ASSERT_TRUE(xISerializable::PasteInstanceFromString(sText, oFromText));
    xCTVector<unsigned char> vImage;
    ASSERT_TRUE(xISerializable::CopyInstanceToMemory(source, vImage));
    T oFromBinary;
    ASSERT_TRUE(xISerializable::PasteInstanceFromMemory(vImage, oFromBinary));
    check(oFromText);
    check(oFromBinary);
}
} // namespace

// The newer fields of a source get values that differ from their defaults, so a field taken from
// the record and one left alone can be told apart. A comparison such as m >= 2 thus names the
// minor that brought the field in.
TEST_F(xCKmStoryStoredFormsTest, EveryBlocReadsEachOlderMinorWithTheNewerFieldsAtTheirDefaults)
{
    // Measured on an unset pointer but used below for pointers with a target name, so both must
    // write the same number of tokens.
    unsigned const uPtr = Tokens([](xISerializer& s) { return xCTGoPtr<xCGameObject>().Serialize(s, nullptr); });

    {
        SCOPED_TRACE("disable inputs");
        xCKmCineBlocDisableInputs oSource;
        oSource.SetDuration(2.0f);
        oSource.m_bStashPlayer = oSource.m_bHidePlayerLight = oSource.m_bHidePlayerLightFx = true;
        // Starts at 1 because the record of minor 0 holds a pointer that today's save does not
        // write, so no cut can produce it. It has a test of its own further down.
        for (xUInt32 m = 1; m <= 4; ++m)
        {
            xCKmCineBlocDisableInputs oLoaded;
            // One flag came with each of the minors 2, 3 and 4, so minors 1 to 4 drop 3, 2, 1 and
            // 0 tokens. At minor 3, for example, only the light effects flag is cut off.
            LoadOlder(oSource, oLoaded, oSource.c_u32MetaClassId, m, m == 1 ? 3 : 4 - m);
            EXPECT_EQ(oLoaded.GetDuration(), 2.0f);
            EXPECT_EQ(oLoaded.m_bStashPlayer, m >= 2);
            EXPECT_EQ(oLoaded.m_bHidePlayerLight, m >= 3);
            EXPECT_EQ(oLoaded.m_bHidePlayerLightFx, m >= 4);
        }
    }
    {
        SCOPED_TRACE("match intensity");
        xCKmMatchIntensityCineBloc oSource;
        oSource.m_fMagnitude = 3.0f;
        oSource.m_bPlayCrackFxOnStart = oSource.m_bEnableOnlyIfPlayerHasLight = true;
        for (xUInt32 m = 0; m <= 2; ++m)
        {
            xCKmMatchIntensityCineBloc oLoaded;
            // The two flags came one by one: minor 0 drops both, minor 1 drops the last, minor 2
            // drops nothing.
            LoadOlder(oSource, oLoaded, oSource.c_u32MetaClassId, m, 2 - m);
            EXPECT_EQ(oLoaded.m_fMagnitude, 3.0f);
            // The ramp comes before both flags, so it must read whole at minor 0 too. Five is the
            // point count of a ramp nobody has edited.
            EXPECT_EQ(oLoaded.m_oRamp.GetData().GetCount(), 5u);
            EXPECT_EQ(oLoaded.m_bPlayCrackFxOnStart, m >= 1);
            EXPECT_EQ(oLoaded.m_bEnableOnlyIfPlayerHasLight, m >= 2);
        }
    }
    {
        SCOPED_TRACE("foot step and post effects");
        xCKmFootStepCineBloc oStep;
        oStep.m_bIsLeftFoot = false;
        oStep.m_bIsScuff = true;
        xCKmFootStepCineBloc oStepLoaded;
        // The scuff flag is the single token minor 0 lacks; the left foot flag stays in the record
        // and must still arrive as false.
        LoadOlder(oStep, oStepLoaded, oStep.c_u32MetaClassId, 0, 1);
        EXPECT_FALSE(oStepLoaded.m_bIsLeftFoot);
        EXPECT_FALSE(oStepLoaded.m_bIsScuff);
        xCKmCineBlocModifyPostFx oFx;
        oFx.m_oOutlineOverride = xCTriBool::False;
        oFx.m_bForceOutlineToUseAllSceneLights = true;
        xCKmCineBlocModifyPostFx oFxLoaded;
        // Here too the last flag alone is cut, and the outline override before it must survive.
        LoadOlder(oFx, oFxLoaded, oFx.c_u32MetaClassId, 0, 1);
        EXPECT_EQ(oFxLoaded.m_oOutlineOverride.GetValue(), xCTriBool::False);
        EXPECT_FALSE(oFxLoaded.m_bForceOutlineToUseAllSceneLights);
    }
    {
        SCOPED_TRACE("play anim");
        xCKmCineBlocPlayAnim oSource;
        oSource.m_pTeleport.SetTargetName("Marker"_xs);
        oSource.m_fPlaySpeed = 2.0f;
        oSource.m_bFrameByFrame = oSource.m_bRootMotionUsesPhysic = true;
        // Indexed by minor. Minor 1 added the teleport pointer (uPtr tokens), minor 2 three tokens
        // with the play speed among them, minors 3 and 4 one flag each. Adding up what came later
        // gives 5 + uPtr at minor 0 and 3 - 1 = 2 at minor 2.
        unsigned const auDrop[] = {5 + uPtr, 5, 2, 1, 0};
        for (xUInt32 m = 0; m <= 4; ++m)
        {
            xCKmCineBlocPlayAnim oLoaded;
            LoadOlder(oSource, oLoaded, oSource.c_u32MetaClassId, m, auDrop[m]);
            EXPECT_STREQ(oLoaded.m_pTeleport.GetTargetName().Sz(), m >= 1 ? "Marker" : "");
            // The untouched speed is 1 and not 0, so a reader that cleared missing fields would
            // fail here.
            EXPECT_EQ(oLoaded.m_fPlaySpeed, m >= 2 ? 2.0f : 1.0f);
            EXPECT_EQ(oLoaded.m_bFrameByFrame, m >= 3);
            EXPECT_EQ(oLoaded.m_bRootMotionUsesPhysic, m >= 4);
        }
    }
    {
        SCOPED_TRACE("alternate and mesh anim");
        xCKmPlayAltAnimCineBloc oAlt;
        oAlt.m_bFrameByFrame = true;
        xCKmPlayAltAnimCineBloc oAltLoaded;
        LoadOlder(oAlt, oAltLoaded, oAlt.c_u32MetaClassId, 0, 1);
        EXPECT_FALSE(oAltLoaded.m_bFrameByFrame);
        xCKmCineBlocPlayMeshAnim oMesh;
        oMesh.m_fAnimStart = 0.5f;
        oMesh.m_pTeleport.SetTargetName("Marker"_xs);
        oMesh.m_bFrameByFrame = true;
        oMesh.m_bLoop = true;
        // Minor 1 added the start position and the teleport pointer, 1 + uPtr tokens together, and
        // minor 2 the frame-by-frame flag. Minor 0 therefore lacks 2 + uPtr.
        unsigned const auDrop[] = {2 + uPtr, 1, 0};
        for (xUInt32 m = 0; m <= 2; ++m)
        {
            xCKmCineBlocPlayMeshAnim oLoaded;
            LoadOlder(oMesh, oLoaded, oMesh.c_u32MetaClassId, m, auDrop[m]);
            // The loop flag is older than the fields being cut, so it is expected at all three
            // minors.
            EXPECT_TRUE(oLoaded.m_bLoop);
            EXPECT_EQ(oLoaded.m_fAnimStart, m >= 1 ? 0.5f : 0.0f);
            EXPECT_EQ(oLoaded.m_bFrameByFrame, m >= 2);
        }
    }
    {
        SCOPED_TRACE("skip");
        xCKmCineBlocSkip oSkip;
        oSkip.m_rrLevelToLoadRef = xCTResourceRef<xCGameStream>("Levels"_xs, "Second.level.xt"_xs);
        oSkip.m_fHideTime = 5.0f;
        xCKmCineBlocSkip oLoaded;
        LoadOlder(oSkip, oLoaded, oSkip.c_u32MetaClassId, 0, 1);
        EXPECT_STREQ(oLoaded.m_rrLevelToLoadRef.GetPath().Sz(), "Second.level.xt");
        // The source holds 5, so 3 can only be the default of a hide time that was not in the
        // record.
        EXPECT_EQ(oLoaded.m_fHideTime, 3.0f);
        EXPECT_EQ(oLoaded.GetDuration(), 1.0f);
    }
    {
        SCOPED_TRACE("event key");
        xCEventTrackKeyFModEvent oKey;
        oKey.m_fTime = 1.0f;
        oKey.m_sInstanceIdentifier = "A"_xs;
        xCEventTrackKeyFModEvent oLoaded;
        // The identifier is the one token that minor 0 lacks; the key's time stands before it and
        // is still read.
        LoadOlder(oKey, oLoaded, oKey.c_u32MetaClassId, 0, 1);
        EXPECT_EQ(oLoaded.m_fTime, 1.0f);
        EXPECT_TRUE(oLoaded.m_sInstanceIdentifier.IsEmpty());
    }
}

// The fields added after minor 1 include signals and a pointer, whose token counts are measured
// first so that the drops follow if their stored form changes.
TEST_F(xCKmStoryStoredFormsTest, TheMashSequenceReadsEachOlderMinor)
{
    unsigned const uPtr = Tokens([](xISerializer& s) { return xCTGoPtr<xCGameObject>().Serialize(s, nullptr); });
    unsigned const uSignal = Tokens([](xISerializer& s) { return xCGameCallSignal().Serialize(s, nullptr); });
    xCKmMashCinematic oSource;
    oSource.m_uMashCountToAdvance = 7;
    oSource.m_bPlayBackwardsOnCancel = false;
    oSource.m_pGotoDummy.SetTargetName("Dummy"_xs);
    // Indexed by minor; entry 0 only fills the place, as the loop starts at 1. Minor 2 added a
    // flag, minor 3 a signal, minor 4 the dummy pointer and minor 5 another signal. At minor 3 the
    // pointer and the last signal are missing, hence uPtr + uSignal.
    unsigned const auDrop[] = {0, 1 + uSignal + uPtr + uSignal, uSignal + uPtr + uSignal, uPtr + uSignal, uSignal, 0};
    for (xUInt32 m = 1; m <= 5; ++m)
    {
        SCOPED_TRACE(m);
        xCKmMashCinematic oLoaded;
        LoadOlder(oSource, oLoaded, oSource.c_u32MetaClassId, m, auDrop[m]);
        EXPECT_EQ(oLoaded.m_uMashCountToAdvance, 7u);
        // Reversed against the other flags: the default is true and the source stores false, so
        // true is expected only while the field is missing, at minor 1.
        EXPECT_EQ(oLoaded.m_bPlayBackwardsOnCancel, m < 2);
        EXPECT_STREQ(oLoaded.m_pGotoDummy.GetTargetName().Sz(), m >= 4 ? "Dummy" : "");
    }
}

// Minor 0 is built by hand: today's record loses its three flags and gains the two tokens of a
// pointer that the class no longer keeps.
TEST_F(xCKmStoryStoredFormsTest, TheDisableBlocOfMinorZeroReadsAndDropsItsHeroPointer)
{
    xCKmCineBlocDisableInputs oSource;
    oSource.SetDuration(2.0f);
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSource.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> vTokens = oSaver.GetValues();
    // The three flags go; the pointer of minor 0 follows the duration.
    vTokens.erase(vTokens.end() - 3, vTokens.end());
    xCTestRecordSerializer oLoader(true);
    for (auto const& rToken : vTokens)
        oLoader.Add(rToken);
    // These two tokens stand for the stored pointer and must come last, where the reader of minor
    // 0 looks for them.
    oLoader.AddInt(2);
    oLoader.AddString("Hero");
    oLoader.StartLoading();
    ASSERT_TRUE(xTestLoadAsMinor(oLoader, oSource, oSource.c_u32MetaClassId, 0));
    xCKmCineBlocDisableInputs oLoaded;
    ASSERT_TRUE(oLoaded.Serialize(oLoader));
    // This shows that the pointer was consumed: a reader ignoring it would leave two tokens
    // behind.
    EXPECT_TRUE(oLoader.IsAtEnd());
    EXPECT_EQ(oLoaded.GetDuration(), 2.0f);
    EXPECT_FALSE(oLoaded.m_bStashPlayer);
}

// Floats are compared with EXPECT_EQ, so both formats have to return exactly the same value,
// without any rounding.
TEST_F(xCKmStoryStoredFormsTest, EveryClassRoundTripsThroughTextAndBinary)
{
    {
        xCKmCineBlocDisableInputs o;
        o.m_fStartTime = 1.5f;
        o.SetDuration(2.0f);
        o.m_bHidePlayerLightFx = true;
        RoundTripBothFormats<xCKmCineBlocDisableInputs>(o, [](auto const& r) {
            EXPECT_EQ(r.m_fStartTime, 1.5f);
            EXPECT_EQ(r.GetDuration(), 2.0f);
            EXPECT_TRUE(r.m_bHidePlayerLightFx);
        });
    }
    {
        xCKmCineBlocShowText o;
        // Green differs from the other three channels, so a swapped or shifted channel would show
        // in the check.
        o.m_oColor = xCColor(0.5f, 0.25f, 1.0f, 1.0f);
        RoundTripBothFormats<xCKmCineBlocShowText>(o, [](auto const& r) { EXPECT_EQ(r.m_oColor.m_fG, 0.25f); });
    }
    {
        xCKmTextCineBloc o;
        o.m_eTextSetting = xSKmTextSetting::Dark;
        o.m_fDuration = 4.0f;
        o.m_bUseDisplayRadius = true;
        o.m_fDisplayRadius = 2.0f;
        // The duration of 4 s must be kept although the flag that puts it to use is off: storing
        // does not depend on the flags.
        o.m_bUseDuration = false;
        RoundTripBothFormats<xCKmTextCineBloc>(o, [](auto const& r) {
            EXPECT_EQ(r.m_eTextSetting, xSKmTextSetting::Dark);
            EXPECT_EQ(r.m_fDuration, 4.0f);
            EXPECT_TRUE(r.m_bUseDisplayRadius);
            EXPECT_EQ(r.m_fDisplayRadius, 2.0f);
            EXPECT_FALSE(r.m_bUseDuration);
        });
    }
    {
        xCKmWaitInputCineBloc o;
        o.m_fStartTime = 3.0f;
        RoundTripBothFormats<xCKmWaitInputCineBloc>(o, [](auto const& r) { EXPECT_EQ(r.m_fStartTime, 3.0f); });
    }
    {
        xCKmCineBlocPlayAnim o;
        o.UiSetAnimRef(xCResourceRef("Anim"_xs, "a.anm"_xs, nullptr));
        // 0.3 has no exact binary form, so the text must carry enough digits to give the same
        // float again. Values such as 0.25 or 0.5 would not show a loss.
        o.m_fBlendTimeIn = 0.3f;
        o.m_bRootMotion = true;
        RoundTripBothFormats<xCKmCineBlocPlayAnim>(o, [](auto const& r) {
            EXPECT_STREQ(r.m_rrAnim.GetPath().Sz(), "a.anm");
            EXPECT_EQ(r.m_fBlendTimeIn, 0.3f);
            EXPECT_TRUE(r.m_bRootMotion);
        });
    }
    {
        xCKmCineBlocPlayHeroFacial o;
        // The test creates no object called Hero, so the pointer has to travel by its target name.
        o.m_pHero.SetTargetName("Hero"_xs);
        RoundTripBothFormats<xCKmCineBlocPlayHeroFacial>(
            o, [](auto const& r) { EXPECT_STREQ(r.m_pHero.GetTargetName().Sz(), "Hero"); });
    }
    {
        xCKmCineBlocPlayMeshAnim o;
        o.m_pMesh.SetTargetName("Door"_xs);
        o.m_fPlaySpeed = 0.5f;
        RoundTripBothFormats<xCKmCineBlocPlayMeshAnim>(o, [](auto const& r) {
            EXPECT_STREQ(r.m_pMesh.GetTargetName().Sz(), "Door");
            EXPECT_EQ(r.m_fPlaySpeed, 0.5f);
        });
    }
    {
        xCKmPlayAltAnimCineBloc o;
        o.m_fAnimStart = 0.75f;
        RoundTripBothFormats<xCKmPlayAltAnimCineBloc>(o, [](auto const& r) { EXPECT_EQ(r.m_fAnimStart, 0.75f); });
    }
    {
        xCKmFootStepCineBloc o;
        o.m_bIsScuff = true;
        RoundTripBothFormats<xCKmFootStepCineBloc>(o, [](auto const& r) { EXPECT_TRUE(r.m_bIsScuff); });
    }
    {
        xCKmMatchIntensityCineBloc o;
        // 0.5 is not yet a point of the ramp, so the call inserts one: 5 points become 6. A copy
        // that kept its default ramp would still count 5.
        o.m_oRamp.SetOrInsertAt(0.5f, 0.25f);
        RoundTripBothFormats<xCKmMatchIntensityCineBloc>(
            o, [](auto const& r) { EXPECT_EQ(r.m_oRamp.GetData().GetCount(), 6u); });
    }
    {
        xCKmCineBlocModifyPostFx o;
        // The third state has to come back as itself and not as False, the state used in the
        // older-minor test.
        o.m_oOutlineOverride = xCTriBool::Default;
        o.m_bForceOutlineToUseAllSceneLights = true;
        RoundTripBothFormats<xCKmCineBlocModifyPostFx>(o, [](auto const& r) {
            EXPECT_EQ(r.m_oOutlineOverride.GetValue(), xCTriBool::Default);
            EXPECT_TRUE(r.m_bForceOutlineToUseAllSceneLights);
        });
    }
    {
        xCKmFModEventMixCineBloc o;
        o.SetDuration(2.5f);
        o.m_pMixGo.SetTargetName("Mix"_xs);
        RoundTripBothFormats<xCKmFModEventMixCineBloc>(o, [](auto const& r) {
            EXPECT_EQ(r.GetDuration(), 2.5f);
            xCTString<char> sName;
            r.m_pMixGo.Format(sName);
            // The name is searched for in the formatted text, so the check does not depend on what
            // else Format writes around it.
            EXPECT_NE(std::string(sName.Sz()).find("Mix"), std::string::npos) << sName.Sz();
        });
    }
    {
        xCKmHeroFreeMoveCineBloc oFree;
        oFree.m_fStartTime = 0.5f;
        RoundTripBothFormats<xCKmHeroFreeMoveCineBloc>(oFree, [](auto const& r) { EXPECT_EQ(r.m_fStartTime, 0.5f); });
        // Nothing is set on this bloc: a fresh one has to come back with the value for no result.
        xCKmActionZoneSettingsCineBloc oZone;
        RoundTripBothFormats<xCKmActionZoneSettingsCineBloc>(
            oZone, [](auto const& r) { EXPECT_EQ(r.m_uResult, xCKmActionZoneSettingsCineBloc::c_uNoResult); });
    }
    {
        xCEventTrackKeyFModEvent oKey;
        oKey.m_sInstanceIdentifier = "door"_xs;
        RoundTripBothFormats<xCEventTrackKeyFModEvent>(
            oKey, [](auto const& r) { EXPECT_STREQ(r.m_sInstanceIdentifier.Sz(), "door"); });
        xCEventTrackKeyStopFModEvent oStop;
        oStop.m_sInstanceIdentifier = "door"_xs;
        oStop.m_bForceStop = true;
        RoundTripBothFormats<xCEventTrackKeyStopFModEvent>(oStop, [](auto const& r) {
            EXPECT_STREQ(r.m_sInstanceIdentifier.Sz(), "door");
            EXPECT_TRUE(r.m_bForceStop);
        });
    }
    {
        xCKmMashCinematic o;
        o.m_fMashIncrement = 0.25f;
        o.m_fTimeToEndMash = 4.0f;
        // The cinematic is embedded in the sequence, and its duration shows that the inner object
        // is stored along with the outer one.
        o.m_oCine.m_fDuration = 8.0f;
        RoundTripBothFormats<xCKmMashCinematic>(o, [](auto const& r) {
            EXPECT_EQ(r.m_fMashIncrement, 0.25f);
            EXPECT_EQ(r.m_fTimeToEndMash, 4.0f);
            EXPECT_EQ(r.m_oCine.m_fDuration, 8.0f);
        });
        xCKmMashCinematicState oState;
        oState.m_bSealed = true;
        RoundTripBothFormats<xCKmMashCinematicState>(oState, [](auto const& r) { EXPECT_TRUE(r.m_bSealed); });
    }
}

// The text bloc's own radius is stored and reflected, but the property editor
// leaves it out: the radius in force is the game settings'. Its neighbours show.
TEST(xCKmTextCineBlocReflection, TheDisplayRadiusIsHiddenFromTheEditorOnly)
{
    // This test does not use the fixture, so it starts reflection itself before asking for the
    // class.
    xStartReflectionForTests();
    auto const* const pClass = static_cast<xCMetaClass const*>(xCTRegisterClass<xCKmTextCineBloc>::MetaClass());
    ASSERT_NE(pClass, nullptr);
    // The members are found by id. The first is expected to be hidden and the other two visible,
    // so a check that hid everything would fail as well.
    struct
    {
        xUInt32 m_u32Id;
        bool m_bHidden;
    } const aCases[] = {{0x07232B45u, true}, {0x07232B43u, false}, {0x07232B48u, false}};
    for (auto const& c : aCases)
    {
        xIMetaMember const* const pMember = pClass->FindMember(c.m_u32Id, false);
        // The pointer is dereferenced on the next line, so a missing id has to end the test here.
        ASSERT_NE(pMember, nullptr) << c.m_u32Id;
        EXPECT_EQ(xIsEditorHidden(*pMember), c.m_bHidden) << c.m_u32Id;
    }
}
