// Action zones in a running scene: detection by placement and facing, the
// press and its retrigger delay, the three outcomes with and without
// settings, trigger blocs in the outcome animatics, profile records.
#include "Common/Animation/Animatics/xAnimatic.h"
#include "Common/Basis/Resources/xGameLevelIdentifier.h"
#include "Common/Game/Levels/xGameLevelLinks.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Story/xKmInteractionCineBlocs.h"
#include "Game/Zones/xKmActionZoneGo.h"
#include "Game/Zones/xKmActionZoneSettingsGo.h"
#include "Tests/KmGame/Doors/xKmDoorTestSupport.h"

#include <cmath>

namespace
{
// For example 60 degrees times this is pi / 3.
constexpr float c_fDeg = c_fKmPi / 180.0f;

// Puts one zone, and optionally its settings, into the scene of the door tests. Tests change the
// two objects before StartZone, then drive the hero with Face and Press and read the zone's
// counters, its signals and the calls recorded by the test inventory.
class xCKmActionZoneTest : public xCKmDoorTest
{
protected:
    // The base goes first because the hero is placed here.
    void SetUp() override
    {
        xCKmDoorTest::SetUp();
        m_pZone = new xCKmActionZoneGo;
        m_pZone->SetGoName("Note"_xs);
        // A box of half sizes (1, 1, 2) around (0, 0, -0.5); the hero stands in it at (0, 0, 0.5) facing the target.
        m_pZone->SetInitialPos(xCVec3(0.0f, 0.0f, -0.5f));
        // Along z the box reaches from -2.5 to 1.5, so the hero at 0.5 is inside and a hero at 3
        // is not.
        m_pZone->m_oExtent.SetBox(xCVec3(1.0f, 1.0f, 2.0f));
        // Without this an unlit hero's press would end in the missing-light outcome; tests about
        // light turn it on again.
        m_pZone->m_oCondition.m_bNeedsHandLight = false;
        // Built for all tests but without effect until a zone pointer names it and it is put into
        // the level.
        m_pZoneSettings = new xCKmActionZoneSettingsGo;
        m_pZoneSettings->SetGoName("ZoneSettings"_xs);
        m_pZoneSettings->m_rrActionPicture = xCTResourceRef<xCTexture>("Ui"_xs, "note.png"_xs);
        m_pHero->SetInitialPos(xCVec3(0.0f, 0.0f, 0.5f));
    }
    // Objects taken into a level are left to it; the others, such as the settings after
    // StartZone(false), are deleted here. The check reads the objects, so it comes before the base
    // TearDown.
    void TearDown() override
    {
        if (!m_pZone->GetLevel())
            delete m_pZone;
        if (!m_pZoneSettings->GetLevel())
            delete m_pZoneSettings;
        xCKmDoorTest::TearDown();
    }
    // The settings are named before Start, so the pointer can resolve when the level starts. The
    // inventory is set before the first step, so that the calls of this first frame are recorded;
    // after it, detection has run once and a press can follow.
    void StartZone(bool settings)
    {
        std::vector<xCGameObject*> vObjects = {Floor(), m_pZone};
        if (settings)
        {
            m_pZone->m_pSettings.SetTargetName("ZoneSettings"_xs);
            vObjects.push_back(m_pZoneSettings);
        }
        Start(vObjects);
        m_pScene->SetInventory(&m_oInventory);
        Step();
    }
    // The hero at (0, 0, 0.5), turned away from the target by the angle.
    void Face(float offDegrees) { PlaceHero(xCVec3(0.0f, 0.0f, 0.5f), c_fKmPi + offDegrees * c_fDeg); }
    void Press() { Stroke(xSInputKey::KEY_E); }
    // Rounds to the nearest frame count: a quotient of 29.9999 gives 30 steps, where a plain cast
    // would give 29.
    void StepFor(float seconds) { Step(int(std::lround(seconds / c_fHeroTestFrame))); }
    // An alternate of the clip's duration, with a trigger bloc at the time (none when negative).
    xCAlternateAnimatic& AddTriggered(xCExternalAnimaticsGroup& group, float duration, float triggerTime)
    {
        // The result refers to the alternate inside the group. One test keeps this reference while
        // adding a second alternate and later compares its address with the animatic being played.
        xCAlternateAnimatic& rAlternate = *group.AddAlternate();
        rAlternate.m_pAnimation = Clip(duration);
        if (triggerTime >= 0.0f)
        {
            // Handed over to the alternate's cinematic and not deleted here.
            xCKmActionZoneSettingsCineBloc* const pBloc = new xCKmActionZoneSettingsCineBloc;
            pBloc->m_fStartTime = triggerTime;
            rAlternate.m_oCinematic.AddBloc(*pBloc);
        }
        return rAlternate;
    }

    xCKmActionZoneGo* m_pZone = nullptr;
    xCKmActionZoneSettingsGo* m_pZoneSettings = nullptr;
};
} // namespace

// The hero stays in the box and only turns: 50 degrees to either side is within the limit of 60,
// 70 and 180 are beyond it. The last two placements check the position rule and the point where no
// angle exists.
TEST_F(xCKmActionZoneTest, DetectionFollowsTheFacingWithinTheDefaultHalfAngle)
{
    StartZone(false);
    struct xSCase
    {
        float m_fOff;
        bool m_bDetected;
    };
    // Without an own angle or settings the half angle is 60 degrees.
    for (xSCase const& rCase : {xSCase{0.0f, true}, xSCase{50.0f, true}, xSCase{-50.0f, true}, xSCase{70.0f, false},
                                xSCase{180.0f, false}})
    {
        SCOPED_TRACE(rCase.m_fOff);
        Face(rCase.m_fOff);
        Step();
        EXPECT_EQ(m_pZone->TestHeroPlacementAndAngle(), rCase.m_bDetected);
        // The zone remains the owner of the last inventory call even in the rows where it detects
        // nothing.
        EXPECT_EQ(m_oInventory.m_vCalls.back().m_pOwner, m_pZone);
    }
    // Outside the box, facing it: nothing.
    PlaceHero(xCVec3(0.0f, 0.0f, 3.0f), c_fKmPi);
    Step();
    // The facing is perfect here, so the refusal comes from the position alone.
    EXPECT_FALSE(m_pZone->TestHeroPlacementAndAngle());
    // On the target point any facing passes.
    PlaceHero(xCVec3(0.0f, 0.0f, -0.5f), 0.0f);
    Step();
    // At the target the direction to it has no length, so no angle can be measured; even yaw 0,
    // which looks away in the other cases, is accepted.
    EXPECT_TRUE(m_pZone->TestHeroPlacementAndAngle());
}

// Walks through three presses: one accepted, one within the delay and one after it. The counters
// follow each accepted press, while the profile holds just a mark under the zone's success key.
TEST_F(xCKmActionZoneTest, APressSucceedsOnceWithinTheRetriggerDelayAndRecordsTheProfileOnce)
{
    int iSuccess = 0;
    Count(m_pZone->m_oTriggerSuccessSignal, iSuccess);
    StartZone(false);
    xCKmProfile* const pProfile = GrabKmProfile();
    xCTString<char> sSuccessKey, sFailureKey;
    m_pZone->BuildProfileKey(sSuccessKey, true);
    m_pZone->BuildProfileKey(sFailureKey, false);
    // The profile may be absent, and may already hold marks under these keys; they are removed so
    // that the later checks see only this test's presses.
    if (pProfile)
    {
        pProfile->_RemoveActionZoneActivated(sSuccessKey);
        pProfile->_RemoveActionZoneActivated(sFailureKey);
    }
    Press();
    EXPECT_EQ(iSuccess, 1);
    EXPECT_EQ(m_pZone->m_uTriggerSuccessCount, 1u);
    // True right after the press and false half a second later, unlike the ever-triggered flags,
    // which stay.
    EXPECT_TRUE(m_pZone->Sc_GetZoneJustTriggered());
    EXPECT_EQ(m_oInventory.m_iBounces, 1);
    // 0.5 s later: refused.
    StepFor(0.5f);
    EXPECT_FALSE(m_pZone->Sc_GetZoneJustTriggered());
    Press();
    EXPECT_EQ(iSuccess, 1);
    // Past the delay: a second success, the record stays single.
    StepFor(0.6f);
    Press();
    EXPECT_EQ(iSuccess, 2);
    EXPECT_TRUE(m_pZone->Sc_AtLeastOneTriggerSuccess());
    EXPECT_FALSE(m_pZone->Sc_AtLeastOneTriggerFailure());
    if (pProfile)
    {
        EXPECT_TRUE(pProfile->_GetActionZoneActivated(sSuccessKey));
        EXPECT_FALSE(pProfile->_GetActionZoneActivated(sFailureKey));
    }
    // The test level is not streamed: it has no identifier.
    EXPECT_STREQ(sSuccessKey.Sz(), "Note!<no_level_id>");
    // A key is the zone's name, an exclamation mark and the level's id; the failure key adds $F,
    // so both outcomes can be recorded apart.
    EXPECT_STREQ(sFailureKey.Sz(), "Note!<no_level_id>$F");
}

// The action is started directly, as a press would be stopped by detection with the hero turned 90
// degrees away. The inactive zone still sets the hero's target yaw and moves its next detection
// one second on, but counts no outcome and bounces no pictogram.
TEST_F(xCKmActionZoneTest, AnInactiveZoneAskedToActOnlyTurnsTheHeroAndSetsTheRetriggerTime)
{
    m_pZone->m_eTargetLookAt = xSKmActionZoneTargetLookAt::Smooth;
    m_pZone->m_bInitiallyActive = false;
    StartZone(false);
    Face(90.0f);
    Step();
    float const fBefore = m_pScene->GetGameTime().m_fTotal;
    m_pZone->_StartAppropriateAction();
    EXPECT_NEAR(m_pZone->m_fNextDetectionTime, fBefore + 1.0f, 1e-4f);
    EXPECT_NE(m_pHero->m_fTargetYaw, xCKmHeroGo::c_fNoYaw);
    EXPECT_FALSE(m_pZone->Sc_AtLeastOneTrigger());
    EXPECT_EQ(m_oInventory.m_iBounces, 0);
}

// One zone goes through all three outcomes in turn, so the counters also show that no outcome is
// counted as another.
TEST_F(xCKmActionZoneTest, OutcomesWithoutSettingsComeAtOnce)
{
    StartZone(false);
    int iSuccess = 0, iFailure = 0, iMissLight = 0;
    Count(m_pZone->m_oTriggerSuccessSignal, iSuccess);
    Count(m_pZone->m_oTriggerFailureSignal, iFailure);
    Count(m_pZone->m_oTriggerMissLightSignal, iMissLight);
    // The light is needed and missing: the missing-light outcome, no ever-triggered flag.
    m_pZone->m_oCondition.m_bNeedsHandLight = true;
    Press();
    EXPECT_EQ(iMissLight, 1);
    EXPECT_EQ(m_pZone->m_uTriggerMissLightCount, 1u);
    EXPECT_FALSE(m_pZone->Sc_GetZoneEverTriggeredSuccess());
    EXPECT_FALSE(m_pZone->Sc_GetZoneEverTriggeredFailure());
    // Lit: a success.
    LightHand();
    // Waits out the one-second delay started by the missing-light press.
    StepFor(1.1f);
    Press();
    EXPECT_EQ(iSuccess, 1);
    EXPECT_TRUE(m_pZone->Sc_GetZoneEverTriggeredSuccess());
    // A failure start without any settings fails at once.
    m_pZone->_StartFailure();
    EXPECT_EQ(m_pZone->m_uTriggerFailCount, 1u);
    // The counter rises within the call itself; the signal's receiver is checked one frame later.
    Step();
    EXPECT_EQ(iFailure, 1);
    EXPECT_TRUE(m_pZone->Sc_GetZoneEverTriggeredFailure());
    EXPECT_EQ(m_pZone->m_uTriggerSuccessCount + m_pZone->m_uTriggerFailCount + m_pZone->m_uTriggerMissLightCount, 3u);
}

// StartZone is not used, because it would also set the ordinary settings. With only the
// missing-light settings present, the press counts as a failure and not as missing light.
TEST_F(xCKmActionZoneTest, MissingLightWithMissLightSettingsPlaysTheirFailureAnimatic)
{
    m_pZone->m_oCondition.m_bNeedsHandLight = true;
    m_pZone->m_pMissLightSettings.SetTargetName("ZoneSettings"_xs);
    // A negative time adds no bloc, so nothing delays the outcome until a point in the clip.
    AddTriggered(m_pZoneSettings->m_oHeroFailureAnimatics, 1.0f, -1.0f);
    Start({Floor(), m_pZone, m_pZoneSettings});
    m_pScene->SetInventory(&m_oInventory);
    Step();
    int iFailure = 0, iMissLight = 0;
    Count(m_pZone->m_oTriggerFailureSignal, iFailure);
    Count(m_pZone->m_oTriggerMissLightSignal, iMissLight);
    Press();
    // No bloc: the failure comes at once and the animatic plays.
    EXPECT_EQ(m_pZone->m_uTriggerFailCount, 1u);
    EXPECT_EQ(m_pZone->m_uTriggerMissLightCount, 0u);
    EXPECT_EQ(iFailure, 1);
    EXPECT_EQ(iMissLight, 0);
    EXPECT_EQ(m_pHero->m_eAction, xSKmHeroAction::EType(5));
}

TEST_F(xCKmActionZoneTest, DeactivateOnSuccessDropsHighlightAndPictogramInThePressFrame)
{
    // The settings are needed as well: they supply the picture that must be shown before the press
    // and be gone after it.
    m_pZone->m_bDeactivateOnSuccess = true;
    AddTriggered(m_pZoneSettings->m_oHeroSuccessAnimatics, 1.0f, -1.0f);
    StartZone(true);
    ASSERT_NE(m_oInventory.m_vCalls.back().m_pPicture, nullptr);
    Press();
    EXPECT_FALSE(m_pZone->Sc_IsActive());
    EXPECT_EQ(m_pZone->m_uTriggerSuccessCount, 1u);
    EXPECT_EQ(m_oInventory.m_vCalls.back().m_pOwner, m_pZone);
    // The zone itself makes the last call, now with no picture, so the old pictogram does not stay
    // on screen until a later frame.
    EXPECT_EQ(m_oInventory.m_vCalls.back().m_pPicture, nullptr);
}

// All rows share one started scene and one zone, so what a row leaves behind has to be undone: the
// counter, the retrigger delay and the attacker count.
TEST_F(xCKmActionZoneTest, DuringAGhostAttackOnlyZonesWithoutSettingsOrAllowedBySettingsDetect)
{
    struct xSCase
    {
        bool m_bSettings;
        bool m_bAllowed;
        unsigned m_uSuccesses;
    };
    for (xSCase const& rCase : {xSCase{false, false, 1}, xSCase{true, false, 0}, xSCase{true, true, 1}})
    {
        SCOPED_TRACE(testing::Message() << rCase.m_bSettings << rCase.m_bAllowed);
        m_pZoneSettings->m_bActiveOnGhostAttack = rCase.m_bAllowed;
        // Starts with settings even though the first row has none, so that the settings object is
        // in the level for the later rows; each row then points the zone to it or away from it.
        if (!m_pScene->IsStarted())
            StartZone(true);
        m_pZone->m_pSettings.SetTargetName(rCase.m_bSettings ? "ZoneSettings"_xs : ""_xs);
        m_pZone->m_pSettings._TryToResolve();
        // Stops if the pointer did not resolve as the row asks, since the counts would then prove
        // nothing.
        ASSERT_EQ(m_pZone->GetSettings() != nullptr, rCase.m_bSettings);
        m_pZone->m_uTriggerSuccessCount = 0;
        // Longer than the one-second delay, so a refusal in this row is due to the ghost attack
        // and not to the row before.
        StepFor(1.1f);
        // One attacker is present only while the key is pressed.
        m_pHero->m_aAttackers.m_iCount = 1;
        Press();
        m_pHero->m_aAttackers.m_iCount = 0;
        EXPECT_EQ(m_pZone->m_uTriggerSuccessCount, rCase.m_uSuccesses);
    }
}

// The bloc sits at 1.2 s of a 2 s clip. The success is still missing after 1.0 s, is there after
// 1.3 s, and is not repeated when the clip has ended at 3.3 s.
TEST_F(xCKmActionZoneTest, ASuccessWaitsForTheTriggerBlocOfTheChosenAlternate)
{
    AddTriggered(m_pZoneSettings->m_oHeroSuccessAnimatics, 2.0f, 1.2f);
    StartZone(true);
    int iSuccess = 0;
    Count(m_pZone->m_oTriggerSuccessSignal, iSuccess);
    Press();
    EXPECT_EQ(iSuccess, 0);
    StepFor(1.0f);
    EXPECT_EQ(iSuccess, 0);
    StepFor(0.3f);
    EXPECT_EQ(iSuccess, 1);
    EXPECT_EQ(m_pZone->m_uTriggerSuccessCount, 1u);
    StepFor(2.0f);
    EXPECT_EQ(iSuccess, 1);
}

// Entering reports the stored result to the target and then clears both fields. The second call
// finds no target and does nothing, so one outcome cannot be counted twice.
TEST_F(xCKmActionZoneTest, ATriggerBlocEnteredTwiceFiresOnce)
{
    StartZone(false);
    xCKmActionZoneSettingsCineBloc oBloc;
    oBloc.m_pTarget = m_pZone;
    oBloc.m_uResult = xSKmCondition::ProbeFailed;
    oBloc.Entering(m_oTime);
    oBloc.Entering(m_oTime);
    EXPECT_EQ(m_pZone->m_uTriggerFailCount, 1u);
    EXPECT_EQ(oBloc.m_pTarget, nullptr);
    EXPECT_EQ(oBloc.m_uResult, xCKmActionZoneSettingsCineBloc::c_uNoResult);
}

// The failure borrows the lit success group, but the bloc carries the result of the failure:
// passing it at 0.3 s raises the fail count and not the success count.
TEST_F(xCKmActionZoneTest, UseSuccessOnFailureWithLightPlaysTheLitSuccessGroupAndItsBlocsFail)
{
    m_pZoneSettings->m_bUseSuccessAnimaticOnFailure = true;
    AddTriggered(m_pZoneSettings->m_oHeroSuccessWithHandLightAnimatics, 1.0f, 0.3f);
    AddTriggered(m_pZoneSettings->m_oHeroFailureAnimatics, 1.0f, -1.0f);
    StartZone(true);
    LightHand();
    Step();
    m_pZone->_StartFailure();
    // Still zero, which shows the failure group was not chosen: it has no bloc and would have
    // failed at once.
    EXPECT_EQ(m_pZone->m_uTriggerFailCount, 0u);
    StepFor(0.5f);
    EXPECT_EQ(m_pZone->m_uTriggerFailCount, 1u);
    EXPECT_EQ(m_pZone->m_uTriggerSuccessCount, 0u);
}

// Coming from +X, the hero should stop at x = 1.5, half a unit beyond the box's edge at x = 1, at
// the height of A and looking back along -X to the target.
TEST_F(xCKmActionZoneTest, TheBestHeroPositionStandsBackFromTheTargetTowardTheApproach)
{
    m_pZone->m_oExtent.SetBox(xCVec3(1.0f, 2.0f, 0.5f));
    StartZone(false);
    xCVec3 v3Pos, v3Dir;
    // A outside on +X at another height, B between A and the target.
    xCVec3 const a(5.0f, 0.3f, -0.5f), b(3.0f, 0.3f, -0.5f);
    m_pZone->ComputeBestHeroPosition(a, b, v3Pos, v3Dir);
    xExpectNearVec(v3Pos, xCVec3(1.5f, 0.3f, -0.5f));
    xExpectNearVec(v3Dir, xCVec3(-1.0f, 0.0f, 0.0f), 0.1f);
    // A inside: A itself. A on the target: the hero's facing, never a division by zero.
    m_pZone->ComputeBestHeroPosition(xCVec3(0.0f, 0.0f, -0.5f), b, v3Pos, v3Dir);
    xExpectNearVec(v3Pos, xCVec3(0.0f, 0.0f, -0.5f));
    EXPECT_FALSE(std::isnan(v3Dir.m_fX));
    // The direction must have length 1 in the ground plane; a zero vector would pass the NaN check
    // but fail here.
    EXPECT_NEAR(v3Dir.m_fX * v3Dir.m_fX + v3Dir.m_fZ * v3Dir.m_fZ, 1.0f, 1e-3f);
}

// The hero change is played by hand: first from the hero to none, then back. The settings must
// drop both the remembered hero and the registration, and take both up again, before a press can
// play their animatics on him.
TEST_F(xCKmActionZoneTest, TheSettingsFollowAHeroChangeWithTheirGroupsAndTheirPlays)
{
    AddTriggered(m_pZoneSettings->m_oHeroSuccessAnimatics, 1.0f, -1.0f);
    StartZone(true);
    ASSERT_EQ(m_pZoneSettings->GetRememberedHero(), m_pHero);
    EXPECT_TRUE(m_pZoneSettings->IsRegisteredWithHero());
    m_pZoneSettings->_SceneHeroChanged(m_pHero, nullptr);
    EXPECT_EQ(m_pZoneSettings->GetRememberedHero(), nullptr);
    EXPECT_FALSE(m_pZoneSettings->IsRegisteredWithHero());
    m_pZoneSettings->_SceneHeroChanged(nullptr, m_pHero);
    EXPECT_EQ(m_pZoneSettings->GetRememberedHero(), m_pHero);
    EXPECT_TRUE(m_pZoneSettings->IsRegisteredWithHero());
    // And the plays use him.
    Press();
    EXPECT_EQ(m_pHero->m_eAction, xSKmHeroAction::EType(5));
    EXPECT_EQ(m_pZone->m_uTriggerSuccessCount, 1u);
}

// The outcome has to follow the alternate actually drawn. With weights 1 and 0 the first is
// certain, so the success must wait for its bloc at 1.2 s although the other alternate has none.
TEST_F(xCKmActionZoneTest, WithTwoSuccessAlternatesOnlyTheChosenOnesBlocDelaysTheSuccess)
{
    // The weights pick the alternate with the bloc at 1.2 s (the one without is the immediate case above).
    xCAlternateAnimatic& rWithBloc = AddTriggered(m_pZoneSettings->m_oHeroSuccessAnimatics, 2.0f, 1.2f);
    xCAlternateAnimatic& rWithout = AddTriggered(m_pZoneSettings->m_oHeroSuccessAnimatics, 2.0f, -1.0f);
    rWithBloc.m_fProbability = 1.0f;
    rWithout.m_fProbability = 0.0f;
    // The group draws by its own weights, which the alternates' give it at load.
    xCExternalAnimaticsGroup& rGroup = m_pZoneSettings->m_oHeroSuccessAnimatics;
    for (unsigned i = 0; i < 2; ++i)
    {
        rGroup.SetDefaultProbability(i, i == 0 ? 1.0f : 0.0f);
        rGroup.SetCurrentProbability(i, i == 0 ? 1.0f : 0.0f);
    }
    StartZone(true);
    Press();
    // If the alternate without a bloc decided, the success would already be counted here.
    EXPECT_EQ(m_pZone->m_uTriggerSuccessCount, 0u);
    StepFor(1.0f);
    EXPECT_EQ(m_pZone->m_uTriggerSuccessCount, 0u);
    StepFor(0.3f);
    EXPECT_EQ(m_pZone->m_uTriggerSuccessCount, 1u);
    // The hero plays the weighted alternate.
    EXPECT_EQ(m_pHero->m_oAnimLogic.GetAnimaticsPlayer().GetCurrentAnimatic(), &rWithBloc);
}

namespace
{
// Zones in levels of the scene's streamer, with and without a short id.
class xCKmActionZoneLevelTest : public xCKmHeroTest
{
protected:
    // The path is relative to the Levels archive, and it is this relative path that appears in
    // keys without a short id.
    static xCResourceRef Level(char const* path) { return xCResourceRef("Levels"_xs, xCTStr<char>(path), nullptr); }
    // Two levels with a zone of the same name, so the keys can differ only by their level part.
    void WriteFiles() override
    {
        WriteLevel("Demo/Hall.level.xt", "HALL");
        WriteLevel("Demo/Attic.level.xt", "");
    }
    // Saves a level holding one zone together with its identifier, as the short id is kept there
    // and not in the zone. The file lies under Levels/ in the test root, where the resource
    // reference looks for the same path.
    void WriteLevel(char const* path, char const* shortId)
    {
        xCGameLevel oLevel;
        auto* const pZone = new xCKmActionZoneGo;
        pZone->SetGoName("Note"_xs);
        oLevel.AddGameObject(*pZone);
        xCGameLevelIdentifier oIdentifier;
        oIdentifier.m_oIdentifier.SetupNew(Level(path));
        oIdentifier.UiSetLevelShortId(xCTString<char>(shortId));
        xCGameLevelLinks oLinks;
        std::string const sName = std::string("Levels/") + path;
        MakeRootFile(sName, "");
        ASSERT_TRUE(oLevel.SaveToTextFile(xCTStr<char>((m_sRoot + sName).c_str()), false, &oIdentifier, &oLinks));
    }
    // Loads the level, builds the key while the zone exists and removes the level again. A load
    // failure gives a text of its own, so it cannot be mistaken for an empty key.
    std::string Key(char const* path, bool success)
    {
        xCStreamedGameLevel* pLevel = nullptr;
        if (!m_pScene->GrabStreamer().AddMasterLevel(Level(path), pLevel, false) || !pLevel)
            return "not loaded";
        auto const* const pZone = dynamic_cast<xCKmActionZoneGo const*>(pLevel->m_oLevel.FindGameObjectByName("Note"_xs));
        xCTString<char> sKey;
        if (pZone)
            pZone->BuildProfileKey(sKey, success);
        // The zone pointer must not be used after this; the key is a separate string and stays
        // valid.
        m_pScene->GrabStreamer().RemoveMasterLevel(*pLevel, false);
        // A std::string cannot be built from a null pointer, hence the test.
        return sKey.Sz() ? sKey.Sz() : "";
    }
};
} // namespace

// Hall has the short id HALL and uses it for both outcomes; Attic falls back to its path.
TEST_F(xCKmActionZoneLevelTest, AZonesKeyNamesItsLevelByShortIdElseByTheLevelsPath)
{
    Start();
    EXPECT_EQ(Key("Demo/Hall.level.xt", true), "Note!HALL");
    EXPECT_EQ(Key("Demo/Hall.level.xt", false), "Note!HALL$F");
    EXPECT_EQ(Key("Demo/Attic.level.xt", true), "Note!Demo/Attic.level.xt");
}
