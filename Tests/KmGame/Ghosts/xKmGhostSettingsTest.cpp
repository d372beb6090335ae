// Ghost settings: data of older minors written by a writer of that minor
// (the groups of old files, the dropped particle settings, curves and
// floats), today's form round-tripping every member, the short name and the
// default-animatics command.
#include "Common/Animation/Animatics/xAnimatic.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Effects/Effect/x3dParticleEffectSetting.h"
#include "Game/Ghosts/xKmGhostSettingsGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using S = xCKmGhostSettingsGo;

// Writes the values in the order given and stops at the first failure. The loop variable is a copy
// because Serialize needs a float it may change.
bool Floats(xCTestRecordSerializer& out, std::initializer_list<float> values)
{
    for (float f : values)
        if (!out.Serialize(f, ""))
            return false;
    return true;
}

// Writes a default particle setting in the place where older minors held one, so that the loader
// has something real to read past.
bool Dropped(xCTestRecordSerializer& out)
{
    xC3dParticleEffectSetting oParticles;
    return out.Serialize(oParticles, "");
}

// The file of that minor, written in the order files of that minor hold.
bool WriteAtMinor(xCTestRecordSerializer& out, S& s, unsigned u)
{
    // The base's part comes first, through a qualified call that bypasses the settings' own form.
    // From here on b carries the result: once a write fails, the && chains write nothing more.
    bool b = s.xIImmaterialGo::Serialize(out) && s.m_rrGeometry.Serialize(out, "");
    if (u <= 13)
    {
        // Up to minor 13 a count of 8 stands before the groups.
        unsigned uDropped = 8;
        b = b && out.Serialize(uDropped, "");
        // These groups are listed by name because AttackReac is missing from old files; from minor
        // 14 on, all groups follow in index order without a count.
        for (xSKmGhostAnim::EType e : {xSKmGhostAnim::Appear, xSKmGhostAnim::Idle, xSKmGhostAnim::Move,
                                       xSKmGhostAnim::AttackMove, xSKmGhostAnim::StrikePlayer, xSKmGhostAnim::Death,
                                       xSKmGhostAnim::Repel, xSKmGhostAnim::StrikeMatch})
            b = b && out.Serialize(s.m_aAnimatics[e], "");
    }
    else
        for (xCAnimaticsGroup& rGroup : s.m_aAnimatics)
            b = b && out.Serialize(rGroup, "");
    // The first of two dropped particle settings; the second comes further down. Minor 10 holds
    // one, minor 18 both and minor 19 neither.
    if (u <= 18)
        b = b && Dropped(out);
    // These five floats are in every minor and have no condition.
    b = b && Floats(out, {s.m_fRoamingRotationSpeed, s.m_fRoamingSpeed, s.m_fAttackSpeed, s.m_fAttackRadius,
                          s.m_fKillRadius});
    if (u >= 1)
        for (auto& rMaterial : s.m_aMaterials)
            b = b && rMaterial.Serialize(out, "");
    if (u >= 2)
        b = b && s.m_oStartsAttackingHeroSignal.Serialize(out, "") && s.m_oStartsDyingSignal.Serialize(out, "");
    if (u >= 3)
        b = b && Floats(out, {s.m_fRoamingHaltDurationMin, s.m_fRoamingHaltDurationMax, s.m_fAttackRotationSpeed});
    if (u >= 5)
        b = b && Floats(out, {s.m_fAttackTriggerAmountMax, s.m_fAttackTriggerCoolDownSpeed});
    if (u >= 6)
        b = b && out.Serialize(s.m_oAttackTriggerPartialAmountSoundEvent, "") &&
            out.Serialize(s.m_oAttackHeroReacSoundEvent, "");
    if (u >= 7)
        b = b && s.m_oStartsStrikingingSignal.Serialize(out, "");
    if (u >= 8)
        b = b && out.Serialize(s.m_oAttackMatchSoundEvent, "");
    // Here the switch follows the lengths, while the roaming jumps of minor 23 have it in front.
    // The record is a plain sequence, so either order must be kept exactly.
    if (u >= 9)
        b = b && Floats(out, {s.m_fAttackWalkLengthMin, s.m_fAttackWalkLengthMax, s.m_fAttackJumpLengthMin,
                              s.m_fAttackJumpLengthMax}) &&
            out.Serialize(s.m_bUseAttackJumps, "");
    if (u >= 10)
        b = b && Floats(out, {s.m_fAttackJumpStrafeMax}) && out.Serialize(s.m_oJumpSoundEvent, "");
    if (u >= 11)
        b = b && s.m_oReservedCurve.Serialize(out, "");
    // Minors 11 to 26 held a ramp and two floats that later ones lack. If the loader did not read
    // past them, they would be taken for the feedback values that come next.
    if (u >= 11 && u <= 26)
    {
        xCFloatRamp oDropped;
        // An extra key makes the dropped ramp longer than a default one, so the loader has to read
        // it by its real length.
        oDropped.SetOrInsertAt(0.5f, 4.0f);
        b = b && oDropped.Serialize(out, "") && Floats(out, {11.0f, 12.0f});
    }
    // The same condition as for the reserved curve, but in a block of its own, since the dropped
    // data lies between the two.
    if (u >= 11)
    {
        int iFeedback = int(s.m_eSanityFeedback);
        b = b && _xSaveEnumValue(out, iFeedback, "", 0, 4) &&
            Floats(out, {s.m_fMinFeedbackRadius, s.m_fMaxFeedbackRadius});
    }
    // The second dropped particle setting came one minor after the feedback, so minor 11 does not
    // have it.
    if (u >= 12 && u <= 18)
        b = b && Dropped(out);
    if (u >= 13)
        b = b && Floats(out, {s.m_fHeightOffset});
    if (u >= 15)
        b = b && out.Serialize(s.m_oStandSoundEvent, "") && out.Serialize(s.m_oMoveSoundEvent, "");
    if (u >= 16)
        b = b && Floats(out, {s.m_fAttackReacDuration});
    if (u >= 17)
        b = b && Floats(out, {s.m_fKillDelay});
    if (u >= 18)
        b = b && out.Serialize(s.m_oAttackHeroLoopSoundEvent, "");
    // From minor 19 on, these effects and the presence curve are in the file, and both particle
    // settings are gone.
    if (u >= 19)
        b = b && out.Serialize(s.m_oDeathEffect, "") && out.Serialize(s.m_oAliveEffect, "") &&
            s.m_oDeathPresenceCurve.Serialize(out, "");
    if (u >= 20)
        b = b && Floats(out, {s.m_fEscapeRadius});
    if (u >= 21)
        b = b && Floats(out, {s.m_fRoamingRotationAccel, s.m_fAttackRotationAccel});
    if (u >= 22)
        b = b && Floats(out, {s.m_fReserved});
    // The last float here belongs to the attack reaction, not to roaming; it is in this block
    // because it came with the same minor.
    if (u >= 23)
        b = b && out.Serialize(s.m_bUseRoamingJumps, "") &&
            Floats(out, {s.m_fRoamingWalkLengthMin, s.m_fRoamingWalkLengthMax, s.m_fRoamingJumpLengthMin,
                         s.m_fRoamingJumpLengthMax, s.m_fRoamingJumpStrafeMax, s.m_fAttackReacRotationSpeed});
    if (u >= 24)
        b = b && Floats(out, {s.m_fAttackReacRotationAccel});
    if (u >= 25)
        b = b && out.Serialize(s.m_oMoveEffect, "");
    if (u >= 26)
        b = b && Floats(out, {s.m_fEscapeRadiusMultiplierWithoutLight}) && s.m_oHeroEscapeSignal.Serialize(out, "");
    if (u >= 27)
        b = b && out.Serialize(s.m_oStrikeSoundEvent, "") && out.Serialize(s.m_oDeathSoundEvent, "");
    if (u >= 28)
        b = b && out.Serialize(s.m_bReturnJump, "") && out.Serialize(s.m_oReturnJumpEffect, "");
    if (u >= 29)
        b = b && Floats(out, {s.m_fReturnJumpEffectDuration});
    if (u >= 30)
        b = b && Floats(out, {s.m_fAttackDurationMax});
    if (u >= 31)
        b = b && out.Serialize(s.m_sDeathEffectBone, "") && out.Serialize(s.m_sAliveEffectBone, "") &&
            out.Serialize(s.m_sMoveEffectBone, "") && out.Serialize(s.m_sReturnJumpEffectBone, "");
    if (u >= 32)
        b = b && Floats(out, {s.m_fLightZoneStuckTime});
    // True only if every write of this minor went through.
    return b;
}

// Settings whose every member differs from its default; group i is named "G<i>".
void Mark(S& s)
{
    s.m_rrGeometry = xCTResourceRef<xCGeometry>("Graphs"_xs, "Ghosts/Pale.FBX"_xs);
    s.m_aMaterials[3] = xCTResourceRef<xCMaterial>("Graphs"_xs, "Ghosts/Pale.mat"_xs);
    // The floats get 11, 12, 13 and so on in list order, up to 45 for m_fReserved. As no two are
    // equal, a pair swapped between saving and loading shows up.
    float fValue = 10.0f;
    for (float* p : {&s.m_fRoamingRotationSpeed, &s.m_fRoamingRotationAccel, &s.m_fRoamingSpeed,
                     &s.m_fRoamingHaltDurationMin, &s.m_fRoamingHaltDurationMax, &s.m_fRoamingWalkLengthMin,
                     &s.m_fRoamingWalkLengthMax, &s.m_fRoamingJumpLengthMin, &s.m_fRoamingJumpLengthMax,
                     &s.m_fRoamingJumpStrafeMax, &s.m_fAttackReacDuration, &s.m_fAttackReacRotationSpeed,
                     &s.m_fAttackReacRotationAccel, &s.m_fAttackRotationSpeed, &s.m_fAttackRotationAccel,
                     &s.m_fAttackSpeed, &s.m_fAttackDurationMax, &s.m_fAttackWalkLengthMin, &s.m_fAttackWalkLengthMax,
                     &s.m_fAttackJumpLengthMin, &s.m_fAttackJumpLengthMax, &s.m_fAttackJumpStrafeMax,
                     &s.m_fAttackRadius, &s.m_fEscapeRadius, &s.m_fEscapeRadiusMultiplierWithoutLight,
                     &s.m_fLightZoneStuckTime, &s.m_fKillDelay, &s.m_fKillRadius, &s.m_fHeightOffset,
                     &s.m_fAttackTriggerAmountMax, &s.m_fAttackTriggerCoolDownSpeed, &s.m_fMinFeedbackRadius,
                     &s.m_fMaxFeedbackRadius, &s.m_fReturnJumpEffectDuration, &s.m_fReserved})
        *p = (fValue += 1.0f);
    s.m_bUseRoamingJumps = s.m_bUseAttackJumps = s.m_bReturnJump = true;
    s.m_eSanityFeedback = xSKmGhostFeedback::AtReacAndAttack;
    for (unsigned i = 0; i < xSKmGhostAnim::c_uCount; ++i)
    {
        // The name holds the index the group had in the source, so a loaded group tells where it
        // came from.
        std::string const sName = "G" + std::to_string(i);
        s.m_aAnimatics[i].m_sName = xCTString<char>(sName.c_str());
    }
    // No default key lies at 0.7, so this adds one: the curve grows from 4 keys to 5, which is how
    // the load test tells a loaded curve from a default one.
    s.m_oDeathPresenceCurve.SetOrInsertAt(0.7f, 3.0f);
    // A third key beside the two of the default, by which the round trip recognises the curve.
    s.m_oReservedCurve.SetOrInsertAt(0.5f, 0.25f);
    s.m_sDeathEffectBone = "Head"_xs;
    s.m_sAliveEffectBone = "Spine"_xs;
    s.m_sMoveEffectBone = "Hips"_xs;
    s.m_sReturnJumpEffectBone = "Root"_xs;
}

class xCKmGhostSettingsTest : public ::testing::Test
{
protected:
    // Loading and saving go through the reflection, which is started once for the whole suite.
    static void SetUpTestSuite() { xStartReflectionForTests(); }
};

// A name that was never set can have a null Sz(), and a std::string must not be built from null;
// such a group gives "".
std::string GroupName(S const& s, unsigned i) { return s.m_aAnimatics[i].m_sName.Sz() ? s.m_aAnimatics[i].m_sName.Sz() : ""; }
} // namespace

TEST_F(xCKmGhostSettingsTest, EachMinorsDataLoadsItsFieldsAndReadsToItsEnd)
{
    S oSource;
    Mark(oSource);
    S const oDefault;
    // The minors stand on both sides of the larger changes: 13 and 14 for the groups, 18 and 19
    // for the particle settings, 26 and 27 for the dropped ramp, 31 and 32 for the stuck time.
    for (unsigned uMinor : {0u, 10u, 13u, 14u, 18u, 19u, 26u, 27u, 31u, 32u})
    {
        SCOPED_TRACE(uMinor);
        xCTestRecordSerializer oData(true);
        ASSERT_TRUE(WriteAtMinor(oData, oSource, uMinor));
        oData.StartLoading();
        // The writer puts no minor of the settings into the record, so it is given to the loader
        // here under their class id.
        xTestLoadEveryClassWithOneAtMinor(oData, S::c_u32MetaClassId, uMinor);
        S oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oData)) << oData.GetReadCount();
        // Loading can succeed and still leave data behind, so the end is checked too; the message
        // tells how far it got.
        EXPECT_TRUE(oData.IsAtEnd()) << oData.GetReadCount() << " of " << oData.GetTokens().size();
        // Whether a file of this minor holds what minor "from" brought in. Where it does, the
        // source's value is expected below, otherwise the default.
        auto const held = [uMinor](unsigned from) { return uMinor >= from; };
        // Files of minor 13 or less hold no attack reaction: their eight
        // groups land on the others and the reaction stays empty.
        if (uMinor <= 13)
        {
            // The attack reaction has index 3, which is why 3 is missing from the list below.
            EXPECT_EQ(GroupName(oLoaded, xSKmGhostAnim::AttackReac), "");
            for (unsigned i : {0u, 1u, 2u, 4u, 5u, 6u, 7u, 8u})
                EXPECT_EQ(GroupName(oLoaded, i), "G" + std::to_string(i));
        }
        else
            for (unsigned i = 0; i < xSKmGhostAnim::c_uCount; ++i)
                EXPECT_EQ(GroupName(oLoaded, i), "G" + std::to_string(i));
        // Present in every minor and written after the groups and the first particle setting, so
        // it comes out wrong if one of those was read with the wrong length.
        EXPECT_EQ(oLoaded.m_fKillRadius, oSource.m_fKillRadius);
        EXPECT_EQ(oLoaded.m_aMaterials[3], held(1) ? oSource.m_aMaterials[3] : oDefault.m_aMaterials[3]);
        // Mark gives this member 32; data older than minor 10 leaves the default of 1.
        EXPECT_EQ(oLoaded.m_fAttackJumpStrafeMax, held(10) ? oSource.m_fAttackJumpStrafeMax : 1.0f);
        // Before minor 11 the feedback stays Always at 7 and 5.
        EXPECT_EQ(oLoaded.m_eSanityFeedback, held(11) ? xSKmGhostFeedback::AtReacAndAttack : xSKmGhostFeedback::Always);
        EXPECT_EQ(oLoaded.m_fMinFeedbackRadius, held(11) ? oSource.m_fMinFeedbackRadius : 7.0f);
        EXPECT_EQ(oLoaded.m_fMaxFeedbackRadius, held(11) ? oSource.m_fMaxFeedbackRadius : 5.0f);
        EXPECT_EQ(oLoaded.m_fHeightOffset, held(13) ? oSource.m_fHeightOffset : 0.0f);
        EXPECT_EQ(oLoaded.m_fAttackReacDuration, held(16) ? oSource.m_fAttackReacDuration : 2.0f);
        // The key added by Mark makes five; the default curve has four.
        EXPECT_EQ(oLoaded.m_oDeathPresenceCurve.GetKeysCount(), held(19) ? 5u : 4u);
        EXPECT_EQ(oLoaded.m_fReserved, held(22) ? oSource.m_fReserved : 3.0f);
        EXPECT_EQ(oLoaded.m_fRoamingJumpStrafeMax, held(23) ? oSource.m_fRoamingJumpStrafeMax : 1.0f);
        // The source has it on and the default is off, so the flag itself equals the condition.
        EXPECT_EQ(oLoaded.m_bReturnJump, held(28));
        EXPECT_EQ(oLoaded.m_fAttackDurationMax, held(30) ? oSource.m_fAttackDurationMax : 8.0f);
        EXPECT_STREQ(oLoaded.m_sReturnJumpEffectBone.Sz() ? oLoaded.m_sReturnJumpEffectBone.Sz() : "",
                     held(31) ? "Root" : "");
        // The stuck rule stays on for data older than its switch.
        EXPECT_EQ(oLoaded.m_fLightZoneStuckTime, held(32) ? oSource.m_fLightZoneStuckTime : 1.0f);
    }
}

TEST_F(xCKmGhostSettingsTest, TodaysFormRoundTripsEveryMemberInBothFormats)
{
    S oSource;
    Mark(oSource);
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyInstanceToString(oSource, sText));
    S oFromText;
    ASSERT_TRUE(xISerializable::PasteInstanceFromString(sText, oFromText));
    xCTString<char> sAgain;
    ASSERT_TRUE(xISerializable::CopyInstanceToString(oFromText, sAgain));
    // Saving the loaded settings must give the same text again, which also covers saved members
    // that the loop below does not compare.
    EXPECT_STREQ(sAgain.Sz(), sText.Sz());

    xCTVector<unsigned char> vImage;
    ASSERT_TRUE(xISerializable::CopyInstanceToMemory(oSource, vImage));
    xCTVector<unsigned char> vCopy = vImage;
    S oFromBinary;
    ASSERT_TRUE(xISerializable::PasteInstanceFromMemory(vCopy, oFromBinary));
    // One set of checks for both formats, so text and binary cannot come to differ in what they
    // keep.
    for (S const* p : {&oFromText, &oFromBinary})
    {
        S const& r = *p;
        EXPECT_EQ(r.m_rrGeometry, oSource.m_rrGeometry);
        EXPECT_EQ(r.m_aMaterials[3], oSource.m_aMaterials[3]);
        EXPECT_EQ(r.m_fRoamingRotationAccel, oSource.m_fRoamingRotationAccel);
        EXPECT_EQ(r.m_fLightZoneStuckTime, oSource.m_fLightZoneStuckTime);
        EXPECT_EQ(r.m_fEscapeRadiusMultiplierWithoutLight, oSource.m_fEscapeRadiusMultiplierWithoutLight);
        EXPECT_EQ(r.m_fReturnJumpEffectDuration, oSource.m_fReturnJumpEffectDuration);
        EXPECT_EQ(r.m_eSanityFeedback, xSKmGhostFeedback::AtReacAndAttack);
        EXPECT_TRUE(r.m_bUseRoamingJumps && r.m_bUseAttackJumps && r.m_bReturnJump);
        // AttackReac is the group that old files lack; today's form has to bring it back under its
        // own index.
        EXPECT_EQ(GroupName(r, xSKmGhostAnim::AttackReac), "G3");
        EXPECT_STREQ(r.m_sAliveEffectBone.Sz(), "Spine");
        // The two reserved members keep their places and values.
        EXPECT_EQ(r.m_fReserved, oSource.m_fReserved);
        // Two default keys and the one added by Mark.
        ASSERT_EQ(r.m_oReservedCurve.GetKeysCount(), 3u);
        EXPECT_EQ(r.m_oReservedCurve.EvalAt(0.5f), 0.25f);
        EXPECT_EQ(r.m_oDeathPresenceCurve.EvalAt(0.7f), 3.0f);
    }
}

TEST_F(xCKmGhostSettingsTest, DefaultsGiveThePresenceCurveAndTheDefaultMesh)
{
    S const oSettings;
    // Presence flares to 10 a fifth into the death, then fades out.
    EXPECT_FLOAT_EQ(oSettings.m_oDeathPresenceCurve.EvalAt(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(oSettings.m_oDeathPresenceCurve.EvalAt(0.2f), 10.0f);
    EXPECT_FLOAT_EQ(oSettings.m_oDeathPresenceCurve.EvalAt(0.4f), 1.0f);
    // No key lies here: 0.7 is halfway between 1 at 0.4 and 0 at 1.0, so the straight line between
    // them gives 0.5.
    EXPECT_FLOAT_EQ(oSettings.m_oDeathPresenceCurve.EvalAt(0.7f), 0.5f);
    EXPECT_FLOAT_EQ(oSettings.m_oDeathPresenceCurve.EvalAt(1.0f), 0.0f);
    xCTString<char> sName;
    oSettings.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "Rosalind.FBX");

    // Without a mesh the base's name is used.
    S oNoMesh;
    // An empty reference replaces the default mesh, which would otherwise supply the name.
    oNoMesh.m_rrGeometry = xCTResourceRef<xCGeometry>();
    oNoMesh.SetGoName("Pale settings"_xs);
    xCTString<char> sBase;
    // The qualified call asks the base directly, so the test compares with its answer and need not
    // know how that name is formed.
    oNoMesh.xIImmaterialGo::BuildShortName(sBase);
    xCTString<char> sShort;
    oNoMesh.BuildShortName(sShort);
    EXPECT_STREQ(sShort.Sz(), sBase.Sz());
}

TEST_F(xCKmGhostSettingsTest, DefaultAnimaticsReplaceTheFirstEightGroupsAndLeaveStrikeMatch)
{
    S oSettings;
    // Two alternates in every group beforehand: a single one afterwards proves that the command
    // replaces them instead of adding to them.
    for (xCAnimaticsGroup& rGroup : oSettings.m_aAnimatics)
    {
        rGroup.AddAlternate();
        rGroup.AddAlternate();
    }
    oSettings._AssignRosalindAnimatics();
    // In the order of the group indices. Several groups share a file, such as 3 and 4 with
    // Attack_01.FBX, so each index is checked by itself.
    char const* const aszFiles[8] = {"Idle_01.FBX",   "Idle_01.FBX",   "Idle_01.FBX",  "Attack_01.FBX",
                                     "Attack_01.FBX", "Strike_01.FBX", "Death_01.FBX", "Death_01.FBX"};
    for (unsigned i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_EQ(oSettings.m_aAnimatics[i].GetAlternateCount(), 1u);
        xCResourceRef const& rAnim = oSettings.m_aAnimatics[i].GetAlternate(0)->m_rrAnimation;
        EXPECT_STREQ(rAnim.GetArchiveName().Sz(), "Animes");
        EXPECT_EQ(std::string(rAnim.GetPath().Sz()),
                  std::string("Character/DarkZones/Rosalind/Rosalind_Anim_") + aszFiles[i]);
    }
    // The ninth group still has the two alternates from above, so the command has not touched it.
    EXPECT_EQ(oSettings.m_aAnimatics[xSKmGhostAnim::StrikeMatch].GetAlternateCount(), 2u);
}

TEST_F(xCKmGhostSettingsTest, JoiningTheGameLoadsTheGroupsAndLeavingReleasesThem)
{
    // Declared before the settings so that it outlives them: locals are destroyed in reverse
    // order, and the settings point to the scene.
    auto pScene = std::make_unique<xCKmGameScene>();
    S oSettings;
    oSettings._SetScene(pScene.get());
    // Only Idle has an alternate. The other groups are empty and must report themselves loaded all
    // the same.
    oSettings.m_aAnimatics[xSKmGhostAnim::Idle].AddAlternate();
    // Joining takes two calls in this order, and the checks come after the second one.
    oSettings.OnGameRegister();
    oSettings.OnPostGameRegister();
    for (xCAnimaticsGroup const& rGroup : oSettings.m_aAnimatics)
        EXPECT_TRUE(rGroup.IsLoaded());
    EXPECT_TRUE(oSettings.m_oStartsAttackingHeroSignal.IsGameRegistered());
    EXPECT_TRUE(oSettings.m_oHeroEscapeSignal.IsGameRegistered());
    // An empty slot, or one out of range, has no material.
    EXPECT_TRUE(oSettings.LoadAndGetMaterial(0).IsNull());
    EXPECT_TRUE(oSettings.LoadAndGetMaterial(8).IsNull());
    // One call undoes both steps of joining: the groups are released and the signals leave the
    // game.
    oSettings.OnGameUnregister();
    for (xCAnimaticsGroup const& rGroup : oSettings.m_aAnimatics)
        EXPECT_FALSE(rGroup.IsLoaded());
    EXPECT_FALSE(oSettings.m_oStartsDyingSignal.IsGameRegistered());
}
