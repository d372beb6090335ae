// The ghost's state machine on a game scene with a fake hero: the roaming
// rules in one table, the script methods' exact states, the attack's time
// line, the strike's kill, the feedback ratio and dying in light.
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/KmGame/Ghosts/xKmGhostTestSupport.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <cmath>
#include <string>

namespace
{
using S = xSKmGhostState;

TEST_F(xCKmGhostTest, WithoutSettingsHeroOrMeshTheGhostStaysDisabled)
{
    // Each pass takes away one need and keeps the other two: pass 0 leaves the settings
    // unresolved, pass 1 has no mesh, pass 2 has no hero. A failure's trace number therefore names
    // the missing piece.
    for (int iMissing = 0; iMissing < 3; ++iMissing)
    {
        SCOPED_TRACE(iMissing);
        auto pGhost = std::make_unique<xCRecordingGhost>();
        pGhost->_SetScene(m_pScene.get());
        if (iMissing != 0)
            pGhost->m_oSettings._SetResolved(xSGoPtrResolvingChangeReason::eOther, m_oSettings);
        pGhost->m_bHasMesh = iMissing != 1;
        if (iMissing == 2)
            m_pScene->SetHero(nullptr);
        pGhost->GameStart();
        EXPECT_EQ(pGhost->GetCurrentState(), S::Disabled);
        // A disabled ghost must also stay out of the scene's list, or code walking that list would
        // meet a ghost that never started.
        EXPECT_TRUE(m_pScene->GetGhosts().IsEmpty());
        pGhost->GameStop();
        // Passes 0 and 1 set the same hero again; only pass 2 puts back one it had removed.
        m_pScene->SetHero(&m_oHero);
    }
}

// Each row starts a fresh ghost at the origin and gives it a single frame, so the expected state
// is the first decision taken from Roaming, with nothing carried over from the row before.
TEST_F(xCKmGhostTest, ARoamingGhostsRulesDecideByHeroMatchAndTrigger)
{
    struct xSCase
    {
        char const* m_szWhat;
        xCVec3 m_vHero;
        bool m_bHeroInLight;
        bool m_bInputs;
        bool m_bMatchBurning;
        bool m_bMatchInLight;
        S::EType m_eExpected;
    };
    // The attack radius is 5 m and the height band 2 m either way, so 4 m attacks, while 6 m away
    // or 2.5 m lower does not.
    xSCase const aCases[] = {
        {"hero 4 m away in the dark", {4, 0, 0}, false, true, false, false, S::AttackingHeroFromZone},
        {"hero 4 m away but 2.5 m lower", {4, -2.5f, 0}, false, true, false, false, S::Roaming},
        {"hero 4 m away in light", {4, 0, 0}, true, true, false, false, S::Roaming},
        {"hero refusing input", {4, 0, 0}, false, false, false, false, S::Roaming},
        {"hero 6 m away", {6, 0, 0}, false, true, false, false, S::Roaming},
        {"a dropped match burning near", {10, 0, 0}, false, true, true, false, S::AttackingDropMatch},
        {"a dropped match lying in light", {10, 0, 0}, false, true, true, true, S::Roaming},
        // The match wins over the hero standing in the attack zone.
        {"match and hero both near", {4, 0, 0}, false, true, true, false, S::AttackingDropMatch},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        m_oHero.m_vPosition = c.m_vHero;
        m_oHero.m_bCanUseInputs = c.m_bInputs;
        // One flag drives both fields, so a row has either a detached, burning match or none. The
        // dropped position is set in all rows, which shows that the position alone draws no
        // attack.
        m_oHero.m_bLightDetached = m_oHero.m_bMatch = c.m_bMatchBurning;
        m_oHero.m_bDroppedInLight = c.m_bMatchInLight;
        m_oHero.m_vDropped = xCVec3(3.0f, 0.0f, 0.0f);
        // The zone reaches half a metre to each side of the hero, for example 3.5 to 4.5 for a
        // hero at 4. It covers neither the ghost at 0 nor the match at 3, whose light comes from
        // its own flag.
        xCFakeLightZone oLight(c.m_vHero.m_fX - 0.5f, c.m_vHero.m_fX + 0.5f);
        if (c.m_bHeroInLight)
            m_pScene->RegisterLightZone(oLight);
        xCRecordingGhost& rGhost = Start();
        ASSERT_EQ(rGhost.GetCurrentState(), S::Roaming);
        Frame();
        EXPECT_EQ(rGhost.GetCurrentState(), c.m_eExpected);
        // The zone is local to this pass, so it must leave the scene before the pass ends or the
        // scene would keep a dangling reference.
        m_pScene->UnregisterLightZone(oLight);
        rGhost.GameStop();
    }
}

TEST_F(xCKmGhostTest, ThreeTriggersAttackAtTheNextUpdateAndOnlyTheFirstPlaysThePartialSound)
{
    // At 15 m the hero is far outside the 5 m attack radius, so only the triggers can start an
    // attack.
    m_oHero.m_vPosition = xCVec3(15.0f, 0.0f, 0.0f);
    xCRecordingGhost& rGhost = Start();
    rGhost.Sc_TriggerForAttack();
    EXPECT_EQ(rGhost.CountSounds(xCKmGhostGo::eSoundTriggerAmount), 1u);
    rGhost.Sc_TriggerForAttack();
    // Exactly the maximum: no sound and no attack.
    EXPECT_EQ(rGhost.CountSounds(xCKmGhostGo::eSoundTriggerAmount), 1u);
    // A frame of no length runs the rules without letting the amount cool. It stays at exactly 2,
    // which proves that the amount must exceed the maximum and not merely reach it.
    Frame(0.0f);
    EXPECT_EQ(rGhost.GetCurrentState(), S::Roaming);
    rGhost.Sc_TriggerForAttack();
    EXPECT_EQ(rGhost.m_fAttackTriggerAmount, 3.0f);
    Frame();
    EXPECT_EQ(rGhost.GetCurrentState(), S::AttackingHeroFromTrigger);
    // Starting the attack uses up the whole amount, so the same triggers can't set off a second
    // one.
    EXPECT_EQ(rGhost.m_fAttackTriggerAmount, 0.0f);
}

TEST_F(xCKmGhostTest, AHeroRefusingInputIsNeverAttackedWhileTheTriggerCools)
{
    m_oHero.m_bCanUseInputs = false;
    xCRecordingGhost& rGhost = Start();
    for (int i = 0; i < 3; ++i)
        rGhost.Sc_TriggerForAttack();
    Frames(1.0f);
    EXPECT_EQ(rGhost.GetCurrentState(), S::Roaming);
    // The amount cools by 0.5 a second: 3 - 1 x 0.5 = 2.5. That is still above the maximum of 2,
    // so it is the refused input that holds the ghost back, not a spent trigger.
    EXPECT_NEAR(rGhost.m_fAttackTriggerAmount, 2.5f, 1e-3f);
}

TEST_F(xCKmGhostTest, ScriptMethodsActOnlyInTheirStates)
{
    struct xSMethod
    {
        char const* m_szName;
        void (xCKmGhostGo::*m_pfMethod)();
        S::EType m_eTarget;
        // The position in the string is the state's number, so a state added to the enum needs a
        // letter in each row, or the index below runs past the text.
        std::string m_sActsIn;
    };
    // One letter per state from 0 to 10; 'x' acts.
    xSMethod const aMethods[] = {
        {"Sc_Die", &xCKmGhostGo::Sc_Die, S::Dying, "xxx..x.x..."},
        {"Sc_Roam", &xCKmGhostGo::Sc_Roam, S::Roaming, "x.xxxx.x..x"},
        {"Sc_Inactive", &xCKmGhostGo::Sc_Inactive, S::Inactive, ".xxxxx.x..x"},
        {"Sc_Disable", &xCKmGhostGo::Sc_Disable, S::Disabled, "xxxxxxxx..."},
    };
    m_oHero.m_vPosition = xCVec3(15.0f, 0.0f, 0.0f);
    xCRecordingGhost& rGhost = Start();
    for (xSMethod const& m : aMethods)
        for (int iState = 0; iState < int(S::c_uCount); ++iState)
        {
            SCOPED_TRACE(std::string(m.m_szName) + " in state " + std::to_string(iState));
            // The state is forced before each call, so a cell doesn't depend on what the previous
            // method did, and one ghost can serve the whole table.
            rGhost._ChangeState(S::EType(iState));
            (rGhost.*m.m_pfMethod)();
            // For example, Sc_Die has 'x' at 2 and '.' at 3: called in state 2 it must give Dying,
            // called in state 3 it must leave 3 as it was.
            bool const bActs = m.m_sActsIn[unsigned(iState)] == 'x';
            EXPECT_EQ(rGhost.GetCurrentState(), bActs ? m.m_eTarget : S::EType(iState));
        }
}

TEST_F(xCKmGhostTest, AnInactiveGhostInsideAnActiveLightZoneDies)
{
    m_oHero.m_vPosition = xCVec3(15.0f, 0.0f, 0.0f);
    xCRecordingGhost& rGhost = Start(xSKmGhostRoaming::InitPos, S::Inactive);
    // The zone spans the ghost's place at the origin from the start but is switched off, so the
    // first frame shows that lying inside a zone isn't enough; it must also be active.
    xCFakeLightZone oLight(-1.0f, 1.0f);
    oLight.m_bActive = false;
    m_pScene->RegisterLightZone(oLight);
    Frame();
    EXPECT_EQ(rGhost.GetCurrentState(), S::Inactive);
    oLight.m_bActive = true;
    Frame();
    EXPECT_EQ(rGhost.GetCurrentState(), S::Dying);
    EXPECT_EQ(rGhost.CountFired(rGhost.m_oStartsDyingSignal), 1u);
    m_pScene->UnregisterLightZone(oLight);
}

TEST_F(xCKmGhostTest, AnAttackTurnsForTheReactionThenComesAndKillsOnce)
{
    xCGhostTestProfile const oProfile(m_sRoot);
    // The count is read before the attack and compared as a difference, so deaths already in the
    // profile don't matter.
    unsigned const uDeaths = oProfile.Grab().m_oLifetimeStats.m_uDeathsCount;
    xCRecordingGhost& rGhost = Start();
    Frame();
    ASSERT_EQ(rGhost.GetCurrentState(), S::AttackingHeroFromZone);
    EXPECT_EQ(m_oHero.m_oAttackers.GetCount(), 1u);
    EXPECT_EQ(rGhost.CountFired(rGhost.m_oStartsAttackingHeroSignal), 1u);
    EXPECT_EQ(rGhost.CountFired(m_oSettings.m_oStartsAttackingHeroSignal), 1u);
    // The reaction: it turns at most 2 rad/s toward the hero and stays put.
    float fLastAngle = rGhost.m_fCurrentAngle;
    // 58 frames of 1/30 s make about 1.93 s, just under the 2 s reaction. The quarter turn needs
    // only about 0.79 s at 2 rad/s, so the angle has settled before the loop ends.
    for (int i = 0; i < 58; ++i)
    {
        Frame();
        EXPECT_EQ(rGhost.GetPos(), xCVec3::Null);
        EXPECT_LE(rGhost.m_fCurrentAngle - fLastAngle, 2.0f / 30.0f + 1e-4f);
        fLastAngle = rGhost.m_fCurrentAngle;
    }
    EXPECT_NEAR(rGhost.m_fCurrentAngle, 1.5707963f, 1e-3f);
    // Three more frames carry the attack past the 2 s mark, and only then may the position change.
    Frames(0.1f);
    EXPECT_GT(rGhost.GetPos().m_fX, 0.0f);
    // Then it comes at 2 m/s.
    float const fX = rGhost.GetPos().m_fX;
    Frame();
    EXPECT_NEAR(rGhost.GetPos().m_fX - fX, 2.0f / 30.0f, 1e-4f);
    Frames(1.75f);
    EXPECT_EQ(rGhost.GetCurrentState(), S::StrikingHero);
    // The strike goes on while the hero is not dead: it kills once.
    Frames(1.0f);
    EXPECT_EQ(m_pScene->GetSanity(), 0.0f);
    EXPECT_EQ(rGhost.CountFired(rGhost.m_oKillsHeroSignal), 1u);
    EXPECT_EQ(rGhost.CountFired(m_oSettings.m_oStartsStrikingingSignal), 1u);
    EXPECT_EQ(oProfile.Grab().m_oLifetimeStats.m_uDeathsCount, uDeaths + 1u);
    // The hero still lists one attacker: going from attack to strike neither adds the ghost again
    // nor drops it.
    EXPECT_EQ(m_oHero.m_oAttackers.GetCount(), 1u);
    m_oHero.m_bDead = true;
    // Leaving the strike for Returning is what takes the ghost off the hero's list.
    rGhost._ChangeState(S::Returning);
    EXPECT_TRUE(m_oHero.m_oAttackers.IsEmpty());
}

TEST_F(xCKmGhostTest, InStayStillAnAttackNeverMovesNorTimesOutAndAnEscapeGivesRoaming)
{
    xCRecordingGhost& rGhost = Start(xSKmGhostRoaming::StayStill);
    Frame();
    ASSERT_EQ(rGhost.GetCurrentState(), S::AttackingHeroFromZone);
    // Ten seconds is well past the 8 s limit that ends an attack in the other roaming modes tested
    // here, so a time-out would show.
    Frames(10.0f);
    EXPECT_EQ(rGhost.GetCurrentState(), S::AttackingHeroFromZone);
    EXPECT_EQ(rGhost.GetPos(), xCVec3::Null);
    // 12 m lies beyond the 5.5 m escape radius. The ghost never left its place, and it goes to
    // Roaming directly, without passing through Returning.
    m_oHero.m_vPosition = xCVec3(12.0f, 0.0f, 0.0f);
    Frame();
    EXPECT_EQ(rGhost.GetCurrentState(), S::Roaming);
    EXPECT_EQ(rGhost.CountFired(m_oSettings.m_oHeroEscapeSignal), 1u);
}

TEST_F(xCKmGhostTest, AfterTheLongestAttackTheGhostReturnsWithoutTheEscapeSignal)
{
    xCRecordingGhost& rGhost = Start();
    // Too slow to ever reach the hero, who stays in the escape zone.
    rGhost.m_fAttackSpeed = 0.01f;
    Frame();
    ASSERT_EQ(rGhost.GetCurrentState(), S::AttackingHeroFromZone);
    // The two waits bracket the limit of 8 s: after 7.9 s the attack goes on, after 8.1 s it is
    // over. At 0.01 m/s the ghost has moved only some 8 cm by then.
    Frames(7.9f);
    EXPECT_EQ(rGhost.GetCurrentState(), S::AttackingHeroFromZone);
    Frames(0.2f);
    EXPECT_EQ(rGhost.GetCurrentState(), S::Returning);
    EXPECT_EQ(rGhost.CountFired(m_oSettings.m_oHeroEscapeSignal), 0u);
}

TEST_F(xCKmGhostTest, TheFeedbackRatioFollowsDistanceHeightZoneStateAndMode)
{
    m_oHero.m_vPosition = xCVec3(15.0f, 0.0f, 0.0f);
    xCRecordingGhost& rGhost = Start();
    constexpr float c_fNone = xCKmGhostGo::c_fNoFeedback;
    struct xSCase
    {
        char const* m_szWhat;
        xCVec3 m_vAt;
        float m_fExpected;
    };
    // The maximum radius, 5 m, is the inner one and the minimum, 7 m, the outer one. The ratio
    // runs from 0 to 1 between them: at 6 m it is (6 - 5) / (7 - 5) = 0.5. Nearer than 5 m it
    // stays at 0, and from 7 m on there is no feedback.
    xSCase const aCases[] = {
        {"inside the maximum radius", {4.9f, 0, 0}, 0.0f},
        {"halfway", {6.0f, 0, 0}, 0.5f},
        {"at the minimum radius", {7.0f, 0, 0}, c_fNone},
        {"beyond the height band", {6.0f, 2.5f, 0}, c_fNone},
        {"outside the dark zone", {0, 0, 0}, c_fNone},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        // The last case moves the ghost to the zone's edge so that a point inside the radii lies outside.
        if (c.m_vAt == xCVec3::Null)
        {
            // The point at 21 is only 1.5 m from the ghost, where distance alone would give 0, so
            // the refusal has to come from the dark zone.
            rGhost.SetPos(xCVec3(19.5f, 0.0f, 0.0f));
            EXPECT_EQ(rGhost.ComputeFeedbackDistanceRatio(xCVec3(21.0f, 0.0f, 0.0f)), c_fNone);
            rGhost.SetPos(xCVec3::Null);
            continue;
        }
        EXPECT_NEAR(rGhost.ComputeFeedbackDistanceRatio(c.m_vAt), c.m_fExpected, 1e-5f);
    }
    // By state and mode.
    struct xSGate
    {
        S::EType m_eState;
        xSKmGhostFeedback::EType m_eMode;
        float m_fAttackTime;
        bool m_bFeeds;
    };
    // AtAttack leaves out the 2 s reaction: an attack time of 1 gives nothing, while exactly 2
    // already feeds.
    xSGate const aGates[] = {
        {S::Inactive, xSKmGhostFeedback::Always, 0, false},    {S::Dying, xSKmGhostFeedback::Always, 0, false},
        {S::Dead, xSKmGhostFeedback::Always, 0, false},        {S::Disabled, xSKmGhostFeedback::Always, 0, false},
        {S::Roaming, xSKmGhostFeedback::AtReacAndAttack, 0, false},
        {S::Returning, xSKmGhostFeedback::Always, 0, true},
        {S::AttackingHeroFromZone, xSKmGhostFeedback::AtAttack, 1.0f, false},
        {S::AttackingHeroFromZone, xSKmGhostFeedback::AtAttack, 2.0f, true},
        {S::AttackingDropMatch, xSKmGhostFeedback::AtReacAndAttack, 0, true},
        {S::StrikingHero, xSKmGhostFeedback::AtAttack, 0, true},
        {S::StrikingDropMatch, xSKmGhostFeedback::None, 0, false},
    };
    for (xSGate const& g : aGates)
    {
        SCOPED_TRACE(std::to_string(int(g.m_eState)) + " mode " + std::to_string(int(g.m_eMode)));
        m_oSettings.m_eSanityFeedback = g.m_eMode;
        // State and attack time are written straight into the fields, so a row tests the gate
        // alone and no transition runs its own effects. The point 6 m away would otherwise give
        // 0.5.
        rGhost.m_eCurrentState = g.m_eState;
        rGhost.m_fAttackTime = g.m_fAttackTime;
        EXPECT_EQ(rGhost.ComputeFeedbackDistanceRatio(xCVec3(6.0f, 0, 0)) != c_fNone, g.m_bFeeds);
    }
    // Radii in the wrong order give no feedback at all.
    m_oSettings.m_eSanityFeedback = xSKmGhostFeedback::Always;
    // Here the inner radius is the larger one. The point 1 m away lies within both, so distance
    // can't explain the refusal. The mode had to go back to Always because the last row left it at
    // None.
    m_oSettings.m_fMinFeedbackRadius = 5.0f;
    m_oSettings.m_fMaxFeedbackRadius = 7.0f;
    EXPECT_EQ(rGhost._ComputeFeedbackDistanceRatio(xCVec3(1.0f, 0, 0)), c_fNone);
}

TEST_F(xCKmGhostTest, DyingFollowsThePresenceCurveAndEndsDeadWithItsZoneGone)
{
    xCGhostTestProfile const oProfile(m_sRoot);
    unsigned const uKills = oProfile.Grab().m_oLifetimeStats.m_uGhostKillsCount;
    m_oHero.m_vPosition = xCVec3(15.0f, 0.0f, 0.0f);
    m_oDarkSettings.m_eType = xSKmDarkZone::eDetect;
    // The zone's settings must be resolved before it is activated, as their type decides the scene
    // list it joins.
    m_oZone.GrabSettingsPtr()._SetResolved(xSGoPtrResolvingChangeReason::eOther, m_oDarkSettings);
    m_oZone._Activate();
    ASSERT_EQ(m_pScene->GetDarkZones(0).GetCount(), 1u);
    xCRecordingGhost& rGhost = Start();
    rGhost.m_afDurations[xSKmGhostAnim::Death] = 1.0f;
    Frame();
    // The record is emptied after the first frame, so the size checked below counts only the
    // changes made while dying.
    rGhost.m_vPresence.clear();
    rGhost.Sc_Die();
    // The zone goes as soon as dying starts, before any frame has run.
    EXPECT_TRUE(m_pScene->GetDarkZones(0).IsEmpty());
    EXPECT_FALSE(m_oZone.Sc_IsActive());
    std::vector<float> vAt;
    // Thirty frames of 1/30 s cover the whole death of 1 s. Entry 5 is thus 0.2 s in and entry 11
    // is 0.4 s in, where the presence has come back down to 1.
    for (int i = 0; i < 30; ++i)
    {
        Frame();
        vAt.push_back(rGhost.m_fPresence);
    }
    // Frame 6 is a fifth of the way: the flare.
    EXPECT_NEAR(vAt[5], 10.0f, 1e-3f);
    EXPECT_NEAR(vAt[11], 1.0f, 1e-3f);
    // Each change reaches the materials once.
    EXPECT_EQ(rGhost.m_vPresence.size(), 30u);
    // With 1 as its second argument the call changes neither the state nor the kill count; the
    // later call with 0 does both. The kill is counted at the end of the death, not when Sc_Die
    // starts it.
    rGhost._OnAnimEnd(xSKmGhostAnim::Death, 1);
    EXPECT_EQ(rGhost.GetCurrentState(), S::Dying);
    EXPECT_EQ(oProfile.Grab().m_oLifetimeStats.m_uGhostKillsCount, uKills);
    rGhost._OnAnimEnd(xSKmGhostAnim::Death, 0);
    EXPECT_EQ(rGhost.GetCurrentState(), S::Dead);
    EXPECT_EQ(oProfile.Grab().m_oLifetimeStats.m_uGhostKillsCount, uKills + 1u);
    EXPECT_EQ(rGhost.m_vPresence.back(), 0.0f);
    EXPECT_FALSE(rGhost.IsVisible());
}

TEST_F(xCKmGhostTest, ADeathWithoutLengthEndsDeadAtOnce)
{
    m_oHero.m_vPosition = xCVec3(15.0f, 0.0f, 0.0f);
    xCRecordingGhost& rGhost = Start();
    rGhost.m_afDurations[xSKmGhostAnim::Death] = 0.0f;
    rGhost.Sc_Die();
    // The test reports no animation end here, so the update has to finish a death of no length by
    // itself.
    Frame();
    EXPECT_EQ(rGhost.GetCurrentState(), S::Dead);
}
} // namespace

namespace
{
TEST_F(xCKmGhostTest, JoiningAndLeavingTheGameWithoutAMeshLeavesTheGhostDisabled)
{
    m_oSettings.m_fHeightOffset = 0.5f;
    m_oSettings.m_aMaterials[2] = xCTResourceRef<xCMaterial>("Graphs"_xs, "Ghosts/Missing.mat"_xs);
    xCKmGhostGo oGhost;
    oGhost._SetScene(m_pScene.get());
    oGhost.m_oSettings._SetResolved(xSGoPtrResolvingChangeReason::eOther, m_oSettings);
    oGhost.SetInitialPos(xCVec3(1.0f, 0.0f, 2.0f));
    oGhost.OnGameRegister();
    oGhost.OnPostGameRegister();
    // Registration puts the ghost at its initial position, and the height offset of 0.5 doesn't
    // show in it.
    EXPECT_EQ(oGhost.GetPos(), xCVec3(1.0f, 0.0f, 2.0f));
    oGhost.m_oSettings._SetResolved(xSGoPtrResolvingChangeReason::eOther, m_oSettings);
    EXPECT_EQ(oGhost.GetGeometry(), m_oSettings.m_rrGeometry);
    // No mesh loads here: the ghost stays disabled and out of the scene's list.
    oGhost.GameStart();
    EXPECT_EQ(oGhost.GetCurrentState(), S::Disabled);
    EXPECT_TRUE(m_pScene->GetGhosts().IsEmpty());
    oGhost.GameStop();
    oGhost.OnGameUnregister();
    // Unregistering also lets go of the settings, so they can't be read through the ghost after it
    // has left the game.
    EXPECT_EQ(oGhost.GetSettings(), nullptr);
}
} // namespace

namespace
{
TEST_F(xCKmGhostTest, TheDebugDrawingShowsTheRadiiAndTheStateOfTheReaction)
{
    xCRecordingGhost& rGhost = Start();
    Frame();
    ASSERT_EQ(rGhost.GetCurrentState(), S::AttackingHeroFromZone);
    Frames(0.5f);
    xRenderTest::xCRecordingImRenderer oRenderer;
    rGhost.DebugDraw(oRenderer, xCDebugDrawInfo());
    std::vector<float> vRadii;
    for (auto const& rCall : oRenderer.m_aCalls)
        if (rCall.m_sName == "DrawCircleXZ")
            vRadii.push_back(rCall.m_afValues.back());
    // Kill, attack, escape and the two feedback radii.
    EXPECT_EQ(vRadii, (std::vector<float>{0.5f, 5.0f, 5.5f, 5.0f, 7.0f}));
    bool bReac = false;
    for (auto const& rText : oRenderer.GetPrimitives("DrawFacing3dText"))
        bReac = bReac || rText.m_sText == "State : Attacking hero from zone (reac 0.5 / 2.0)";
    EXPECT_TRUE(bReac);
}
} // namespace

namespace
{
TEST_F(xCKmGhostTest, AReplacedHeroIsForgottenAndLeftWithoutItsAttacker)
{
    xCRecordingGhost& rGhost = Start();
    Frame();
    ASSERT_EQ(rGhost.GetCurrentState(), S::AttackingHeroFromZone);
    ASSERT_EQ(m_oHero.m_oAttackers.GetCount(), 1u);
    m_pScene->SetHero(nullptr);
    // No frame runs between the change and these checks: the ghost must drop the old hero within
    // SetHero itself, while that hero can still take it off its list.
    EXPECT_EQ(rGhost.m_pHero, nullptr);
    EXPECT_TRUE(m_oHero.m_oAttackers.IsEmpty());
    // Frames without a hero do nothing harmful; the next hero is taken.
    Frames(0.2f);
    xCGhostFakeHero oOther;
    oOther.m_vPosition = xCVec3(30.0f, 0.0f, 0.0f);
    m_pScene->SetHero(&oOther);
    EXPECT_EQ(rGhost.m_pHero, &oOther);
    Frame();
    // The other hero is local to this test, so the scene and the ghost must stop pointing at it
    // before it is destroyed.
    m_pScene->SetHero(&m_oHero);
}
} // namespace

namespace
{
// Light keeps a ghost from starting an attack on a match, as the table of roaming rules shows, but
// it doesn't call off one already under way.
TEST_F(xCKmGhostTest, AGhostAttackingAMatchStillStrikesItOnceItLiesInLight)
{
    m_oHero.m_vPosition = xCVec3(15.0f, 0.0f, 0.0f);
    m_oHero.m_bLightDetached = m_oHero.m_bMatch = true;
    m_oHero.m_vDropped = xCVec3(1.0f, 0.0f, 0.0f);
    xCRecordingGhost& rGhost = Start();
    Frame();
    ASSERT_EQ(rGhost.GetCurrentState(), S::AttackingDropMatch);
    EXPECT_EQ(rGhost.CountFired(rGhost.m_oStartsAttackingHeroSignal), 1u);
    // The match now lies in light and within the kill radius.
    m_oHero.m_bDroppedInLight = true;
    // At 0.3 m the match is inside the 0.5 m kill radius, and the strike comes on the very next
    // frame, without waiting for the 2 s reaction to pass.
    m_oHero.m_vDropped = xCVec3(0.3f, 0.0f, 0.0f);
    Frame();
    EXPECT_EQ(rGhost.GetCurrentState(), S::StrikingDropMatch);
    // Once it stops burning the ghost returns (the hero is far).
    m_oHero.m_bMatch = false;
    Frame();
    EXPECT_EQ(rGhost.GetCurrentState(), S::Returning);
}
} // namespace

// The attack zone's single pass (one height band and dark zone test for the
// kill and attack circles) against the definition: the kill zone, or the
// band, the attack radius's box and circle and the dark zone.
TEST_F(xCKmGhostTest, TheAttackZoneIsTheKillZoneOrTheAttackCircleOnRandomPositionsAndRadii)
{
    xCRecordingGhost& rGhost = Start();
    // The fixed seed gives the same draws on each run, so a trial number printed by a failure can
    // be reproduced.
    xCRandom oRandom(7);
    // The definition is written out separately from the ghost's own code. All its limits are
    // inclusive, the height band is 2 m both ways, and the dark zone has the last word.
    auto const within = [&](xCVec3 const& p, float radius) {
        xCVec3 const g = rGhost.GetPos();
        float const fDx = p.m_fX - g.m_fX, fDz = p.m_fZ - g.m_fZ, fDy = g.m_fY - p.m_fY;
        return fDy >= -2.0f && fDy <= 2.0f && std::fabs(fDx) <= radius && std::fabs(fDz) <= radius &&
               fDx * fDx + fDz * fDz <= radius * radius && m_oZone.ContainsPoint(p);
    };
    unsigned auInside[2] = {};
    for (unsigned uTrial = 0; uTrial < 4000; ++uTrial)
    {
        // A new set of radii and a new zone every 40 trials makes 100 set-ups with 40 points each.
        if (uTrial % 40 == 0)
        {
            // Own radii or the settings' (0), a kill radius above the attack one at times, a dark zone cutting the circles.
            rGhost.m_fKillRadius = oRandom.GetFloat(0.0f, 1.0f) < 0.3f ? 0.0f : oRandom.GetFloat(0.0f, 5.0f);
            rGhost.m_fAttackRadius = oRandom.GetFloat(0.0f, 1.0f) < 0.3f ? 0.0f : oRandom.GetFloat(0.0f, 6.0f);
            m_oSettings.m_fKillRadius = oRandom.GetFloat(0.0f, 5.0f);
            m_oSettings.m_fAttackRadius = oRandom.GetFloat(0.0f, 6.0f);
            float const fHalf = oRandom.GetFloat(1.0f, 8.0f);
            m_oZone.GrabExtent().SetBox(xCVec3(fHalf, 5.0f, fHalf));
        }
        xCVec3 const p(oRandom.GetFloat(-7.0f, 7.0f), oRandom.GetFloat(-3.0f, 3.0f), oRandom.GetFloat(-7.0f, 7.0f));
        bool const bKill = within(p, rGhost.GetKillRadius());
        // The kill zone counts even where it is the wider one: with a kill radius of 4 and an
        // attack radius of 2, a point 3 m away is in the attack zone.
        bool const bAttack = bKill || within(p, rGhost.GetAttackRadius());
        ASSERT_EQ(rGhost.IsPositionInKillZone(p), bKill) << uTrial;
        ASSERT_EQ(rGhost.IsPositionInAttackZone(p), bAttack) << uTrial;
        ++auInside[bAttack ? 1 : 0];
    }
    // Both answers must come up in more than a tenth of the 4000 trials, or the comparison could
    // pass by seeing hardly anything but one of them.
    EXPECT_GT(auInside[0], 400u);
    EXPECT_GT(auInside[1], 400u);
}
