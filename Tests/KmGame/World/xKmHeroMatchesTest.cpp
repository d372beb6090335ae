// The hero's matches: when a strike succeeds, what a strike uses and counts,
// how fast a match burns and what pauses it, the light's radius against
// sanity, blowing out, the dropped match and the touch editions' icon.
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Game/Lights/xHaloLensFlare.h"
#include "Common/Physics/Game/xPhysicStaticBoxGo.h"
#include "Game/Hero/xGoStateKmHero.h"
#include "Game/World/xKmDarkZone.h"
#include "Game/Saves/xKmGameSave.h"
#include "Game/App/xKmGlobals.h"
#include "Game/Saves/xKmProfile.h"
#include "Tests/KmGame/Hero/xKmHeroTestSupport.h"

#include <cmath>
#include <string>

namespace
{
// Adds to the hero fixture a matches item that the hero finds by name, a profile to hold the
// statistics, and random generators with fixed seeds. Tests either run whole frames with Step and
// LitStep, or drive the light update alone with LightStep.
class xCKmHeroMatchesTest : public xCKmHeroTest
{
protected:
    void SetUp() override
    {
        // The base goes first, because the lines below already use the hero.
        xCKmHeroTest::SetUp();
        // Remembers whether the profile is this fixture's own, so that TearDown ends only a
        // profile that was created here. Stats() dereferences the profile, so one has to exist.
        m_bOwnProfile = GrabKmProfile() == nullptr;
        if (m_bOwnProfile)
            _xInitTermKmProfile(true);
        m_uOldTablet = xKmGetTabletInputsActive();
        // Without variation a good match burns for exactly the 10 seconds that the tests compare
        // with.
        m_pHero->m_fBurnDurationVariation = 0.0f;
        m_pItem = new xCTestMatchesItemGo;
        m_pItem->SetGoName("Matches"_xs);
        // The hero's reference is resolved by name, so this name has to equal the one given to the
        // item above; StartMatches checks that it did resolve.
        m_pHero->m_oMatchesItem.SetTargetName("Matches"_xs);
        // Both generators are global. Seeding them here makes the draws of a test independent of
        // the tests that ran before it.
        g_oHeroHandLightFailRandom.SetSeed(1);
        g_oHeroHandLightDurationRandom.SetSeed(1);
    }
    void TearDown() override
    {
        // The tablet flag is global too, and one test turns it on, so the old value is put back.
        xKmSetTabletInputsActive(m_uOldTablet);
        if (m_bOwnProfile)
            _xInitTermKmProfile(false);
        xCKmHeroTest::TearDown();
    }
    // The level takes the matches item with the others.
    void StartMatches(std::vector<xCGameObject*> others = {})
    {
        // The list is taken by value, so adding the item leaves the caller's list alone.
        others.push_back(m_pItem);
        Start(others);
        ASSERT_EQ(m_pHero->GetMatchesItem(), m_pItem);
    }
    // These totals belong to the profile and may already be above zero when a test begins. Tests
    // therefore note a value first and compare the difference.
    xCKmProfileStats const& Stats() const { return GrabKmProfile()->m_oLifetimeStats; }
    // Frames in which a match-intensity bloc asks for the given intensity.
    void LitStep(int count, float intensity = 1.0f)
    {
        for (int i = 0; i < count; ++i)
        {
            // The request is renewed before each frame instead of being set once. A test that
            // changes from LitStep to Step thereby stops asking for the light.
            m_pHero->m_fRequestedHandLightIntensity = intensity;
            Step();
        }
    }
    float Now() const { return m_oTime.m_fTotal; }
    // One light update of the given step, outside the scene's frame.
    void LightStep(float dt, bool running = false)
    {
        // Time moves first, so the update sees the end of the step. Nothing else of the frame
        // runs, which keeps states that a test has set by hand from being changed by other logic.
        m_oTime.Increment(dt);
        m_pHero->_UpdateHandLight(m_oTime, false, running);
    }

    xCTestMatchesItemGo* m_pItem = nullptr;
    bool m_bOwnProfile = false;
    bool m_uOldTablet = false;
};
} // namespace

TEST_F(xCKmHeroMatchesTest, AStrikeSucceedsOnTheSafeRulesAndUsesAMatchEitherWay)
{
    // A failure probability above 1 makes every unprotected strike fail.
    struct xSCase
    {
        char const* m_szWhat;
        unsigned m_uCount;
        unsigned m_uFails;
        // 2.0 makes a draw fail and -1.0 makes it succeed, so a row with the opposite result shows
        // a stronger rule at work. The last match and two earlier failures both beat the
        // probability; a forced result beats them all, as the final row shows with a last match at
        // -1.0.
        float m_fProbability;
        // Left at its default, it lets the rules decide; true or false forces the result.
        xCTriBool m_oForced;
        bool m_bSuccess;
    } const aCases[] = {
        {"the last match", 1, 0, 2.0f, xCTriBool(), true},
        {"after two failures in a row", 5, 2, 2.0f, xCTriBool(), true},
        {"after one failure", 5, 1, 2.0f, xCTriBool(), false},
        {"a draw at or above the probability", 5, 0, -1.0f, xCTriBool(), true},
        {"forced success", 5, 1, 2.0f, xCTriBool(true), true},
        {"forced failure, even on the last match", 1, 0, -1.0f, xCTriBool(false), false},
    };
    StartMatches();
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        // One item and one hero serve all the rows, so every input and the sound counter are set
        // anew.
        m_pItem->m_uMax = 8;
        m_pItem->m_uCount = c.m_uCount;
        m_pItem->m_uLossSounds = 0;
        m_pHero->m_uMatchContiguousFails = c.m_uFails;
        m_pHero->m_fCrackFailProbability = c.m_fProbability;
        unsigned const uCracked = Stats().m_uCrackedMatchesCount;
        unsigned const uRunOut = Stats().m_uRunOutOfMatchesCount;
        EXPECT_EQ(m_pHero->ActivateHandLight(Now(), c.m_oForced), c.m_bSuccess);
        // A failed strike uses up a match just as a good one does.
        EXPECT_EQ(m_pItem->m_uCount, c.m_uCount - 1);
        EXPECT_EQ(m_pItem->m_uLossSounds, 1u);
        EXPECT_EQ(Stats().m_uCrackedMatchesCount, uCracked + 1);
        // Only a strike that takes the count from 1 to 0 counts as running out, whether or not it
        // lights: the first and the last rows.
        EXPECT_EQ(Stats().m_uRunOutOfMatchesCount, uRunOut + (c.m_uCount == 1 ? 1u : 0u));
        // A success clears the row of failures and a failure extends it, as from 1 to 2 in the
        // third row.
        EXPECT_EQ(m_pHero->m_uMatchContiguousFails, c.m_bSuccess ? 0u : c.m_uFails + 1);
        // A failed strike still gives a light, but for 2 seconds instead of 10.
        EXPECT_FLOAT_EQ(m_pHero->GetHandLightCurDuration(), c.m_bSuccess ? 10.0f : 2.0f);
        // Puts the light out so that the next row strikes with none burning.
        m_pHero->DeactivateHandLight();
    }
}

TEST_F(xCKmHeroMatchesTest, TheLightKeyFailsTwiceThenLights)
{
    StartMatches();
    m_pItem->m_uCount = 5;
    // Every draw fails, so the third strike can light only through the rule of two failures in a
    // row.
    m_pHero->m_fCrackFailProbability = 2.0f;
    std::vector<float> vDurations;
    for (int i = 0; i < 3; ++i)
    {
        Stroke(xSInputKey::KEY_F);
        EXPECT_TRUE(m_pHero->HasHandLightActive());
        vDurations.push_back(m_pHero->GetHandLightCurDuration());
        // Put out unseen: the fixture's body has no burn-end animatic to finish.
        m_pHero->DeactivateHandLight();
        m_pHero->m_bMatchWasLit = false;
        // The strike's animatic holds the player's input a while.
        for (int iFrames = 0; iFrames < 300 && !m_pHero->CanUseInputs(); ++iFrames)
            Step();
        // The wait above stops after 300 frames, so a hold that never ends fails here instead of
        // hanging the test.
        ASSERT_TRUE(m_pHero->CanUseInputs());
    }
    EXPECT_FLOAT_EQ(vDurations[0], 2.0f);
    EXPECT_FLOAT_EQ(vDurations[1], 2.0f);
    // The strike's animatic paused the good one for a frame.
    EXPECT_NEAR(vDurations[2], 10.0f, 0.1f);
    // Three strokes took three of the five matches, the two failures included.
    EXPECT_EQ(m_pItem->m_uCount, 2u);
    // Without matches a stroke lights nothing.
    m_pItem->m_uCount = 0;
    Stroke(xSInputKey::KEY_F);
    EXPECT_FALSE(m_pHero->HasHandLightActive());
}

TEST_F(xCKmHeroMatchesTest, AFailedStrikeLightsTwoSecondsWhateverHoldsTheHero)
{
    StartMatches();
    m_pItem->m_uCount = 5;
    // The lock stays on for the rest of the test, so it covers both the failed strike and the good
    // one.
    m_pHero->Sc_DisableInputs();
    m_pHero->Sc_CrackOneMatchFail();
    Step();
    EXPECT_TRUE(m_pHero->HasHandLightActive());
    EXPECT_EQ(m_pItem->m_uCount, 4u);
    float const fStruck = Now();
    // The 5-second bound ends the loop even if the light never goes out; the check below then
    // fails.
    while (m_pHero->HasHandLightActive() && Now() < fStruck + 5.0f)
        Step();
    // The failed match burns down in spite of the lock. The tolerance of two and a half frames
    // allows for time moving in whole frames.
    EXPECT_NEAR(Now() - fStruck, 2.0f, 2.5f * c_fHeroTestFrame);
    // A good match under the same lock does not burn down.
    m_pHero->Sc_CrackOneMatch();
    Step();
    float const fLeft = m_pHero->GetHandLightCurTimeLeft();
    // Two seconds of frames, in which a match that was burning would lose far more than the
    // tolerance.
    Step(60);
    EXPECT_NEAR(m_pHero->GetHandLightCurTimeLeft(), fLeft, 1e-3f);
}

TEST_F(xCKmHeroMatchesTest, BurnSpeedByRunningDarkZonesAndWhatPausesIt)
{
    xCKmDarkZoneSettingsGo oSettings;
    oSettings.m_fMatchBurnSpeedRatio = 2.0f;
    xCKmDarkZoneGo oZone;
    // Links the settings to the zone directly, since neither object is placed in a level where a
    // reference could be resolved.
    oZone.GrabSettingsPtr()._SetResolved(xSGoPtrResolvingChangeReason::eOther, oSettings);
    struct xSCase
    {
        char const* m_szWhat;
        // Running adds 0.5 to the rate and does not multiply it: 1.0 becomes 1.5, and the zone's
        // 2.0 becomes 2.5, not 3.0.
        bool m_bRunning;
        bool m_bDarkZone;
        // Sets up the state that should stop the burning; null when the row needs none. The
        // lambdas capture nothing, so they convert to a plain function pointer.
        void (*m_pfHold)(xCKmHeroGo&);
        // The time left lost per second of frames.
        float m_fRate;
    } const aCases[] = {
        {"walking in the light", false, false, nullptr, 1.0f},
        {"running", true, false, nullptr, 1.5f},
        {"in a zone of ratio 2", false, true, nullptr, 2.0f},
        {"running in that zone", true, true, nullptr, 2.5f},
        {"an input lock", false, false, [](xCKmHeroGo& h) { h.Sc_DisableInputs(); }, 0.0f},
        {"a cinematic hold", false, false, [](xCKmHeroGo& h) { h.m_oAnimLogic.m_fExternalHoldTime = 5.0f; }, 0.0f},
        {"an automatic move", false, false, [](xCKmHeroGo& h) { h.m_bAutoMoving = true; }, 0.0f},
        {"the hidden light", false, false, [](xCKmHeroGo& h) { h.HideLight(); }, 0.0f},
        {"the launching animatic", false, false,
         [](xCKmHeroGo& h) {
             // Sets the player's current group by hand, so no animatic has to be played to reach
             // this state.
             h.GrabHeroAnimLogic()->GrabAnimaticsPlayer().m_iCurrentGroup = xSKmHeroAnimatic::eLaunchingMatch;
         },
         0.0f},
    };
    StartMatches();
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        m_pItem->m_uCount = 5;
        // The success is forced, so each row measures a good match whatever the draw would have
        // been.
        m_pHero->ActivateHandLight(Now(), xCTriBool(true));
        m_pScene->SetWorstDarkZone(c.m_bDarkZone ? &oZone : nullptr);
        if (c.m_pfHold)
            c.m_pfHold(*m_pHero);
        // Read after the hold is in place and before any time passes, so the difference below is
        // the loss of these frames alone.
        float const fLeft = m_pHero->m_oBurnTimer.GetTimeLeftToNextReady(Now());
        // Thirty frames make up the one second for which the rates are given.
        for (int i = 0; i < 30; ++i)
            LightStep(c_fHeroTestFrame, c.m_bRunning);
        EXPECT_NEAR(fLeft - m_pHero->m_oBurnTimer.GetTimeLeftToNextReady(Now()), c.m_fRate, 1e-3f);
        m_pScene->SetWorstDarkZone(nullptr);
        m_pHero->DeactivateHandLight();
        // Every kind of hold is undone after each row, whichever one the row used, so that none
        // leaks into the next.
        m_pHero->Sc_EnableInputs();
        m_pHero->m_oAnimLogic.m_fExternalHoldTime = 0.0f;
        m_pHero->m_bAutoMoving = false;
        m_pHero->UnHideLight();
        m_pHero->GrabHeroAnimLogic()->GrabAnimaticsPlayer().m_iCurrentGroup = xSKmHeroAnimatic::eIdle;
    }
}

TEST_F(xCKmHeroMatchesTest, TheLightReachesThreeMetresSaneAndOneInsaneAndFlickersMoreInsane)
{
    // The second row takes sanity down to 0, so the death rule is switched off beforehand.
    m_oGame.SetDeathRule(false);
    // With no fade time a single light step is enough to bring the light to its target, and to
    // take it away at the end.
    m_pHero->m_fHandLightFadeTime = 0.0f;
    StartMatches();
    m_pItem->m_uCount = 5;
    struct xSCase
    {
        float m_fSanity;
        float m_fRadius;
        float m_fAmplitude;
    } const aCases[] = {{10.0f, 3.0f, 0.2f}, {0.0f, 1.0f, 0.6f}};
    float afLargest[2] = {0.0f, 0.0f};
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_fSanity);
        m_pScene->SetSanity(c.m_fSanity);
        Step();
        // Sanity runs to 10 here, so 10 gives a ratio of 1 and 0 gives 0. The step above brings
        // the scene's ratio up to date before the light reads it.
        ASSERT_NEAR(m_pScene->GetHandLightFeedbackSanityRatio(), c.m_fSanity / 10.0f, 1e-4f);
        m_pHero->ActivateHandLight(Now(), xCTriBool(true));
        m_pHero->m_fTargetHandLightIntensity = 1.0f;
        // Without flicker the radius is exact.
        m_pHero->m_fOmniRadiusNoise = m_pHero->m_fOmniRadiusNoiseInsanityDelta = 0.0f;
        LightStep(c_fHeroTestFrame);
        EXPECT_NEAR(m_pHero->m_oOmni.GetRadius(), c.m_fRadius, 1e-4f);
        // The falloff is 0.7 of the radius: 2.1 for 3.0 and 0.7 for 1.0.
        EXPECT_NEAR(m_pHero->m_oOmni.GetFalloff(), c.m_fRadius * 0.7f, 1e-4f);
        EXPECT_TRUE(m_pHero->m_oOmni.GetVisible());
        // With it, the radius strays by up to the amplitude, and by a good part of it.
        m_pHero->m_fOmniRadiusNoise = 0.2f;
        // The delta is added in proportion to the lost sanity. Sane, the amplitude stays at 0.2;
        // at sanity 0 it is 0.2 + 0.4 = 0.6, which are the two values in the table.
        m_pHero->m_fOmniRadiusNoiseInsanityDelta = 0.4f;
        // The largest distance from the steady radius over 300 steps. The noise range allows 0.5
        // when sane (2.5 x 0.2) and 1.5 when insane (2.5 x 0.6).
        float fLargest = 0.0f;
        for (int i = 0; i < 300; ++i)
        {
            LightStep(c_fHeroTestFrame);
            fLargest = std::max(fLargest, std::abs(m_pHero->m_oOmni.GetRadius() - c.m_fRadius));
        }
        // The noise spans [-2.5, 2.5].
        EXPECT_LE(fLargest, 2.5f * c.m_fAmplitude + 1e-4f);
        // The loop variable is a reference into the array, so the difference of addresses is the
        // row's index.
        afLargest[&c - aCases] = fLargest;
        m_pHero->DeactivateHandLight();
    }
    // The amplitudes differ by a factor of three, but a run of samples need not reach its bound,
    // so only half as much again is asked for.
    EXPECT_GT(afLargest[1], 1.5f * afLargest[0]);
    // Out and faded: no omni light, no spots.
    m_pHero->m_fTargetHandLightIntensity = 0.0f;
    LightStep(c_fHeroTestFrame);
    EXPECT_FALSE(m_pHero->m_oOmni.GetVisible());
    EXPECT_FALSE(m_pHero->m_oSpotFront.GetVisible());
    EXPECT_FALSE(m_pHero->GetRequiresOutline());
}

TEST_F(xCKmHeroMatchesTest, OnlyThePlayersOwnBlowCountsAPutOutMatch)
{
    StartMatches();
    m_pItem->m_uCount = 3;
    // The script's blow: out, not counted.
    m_pHero->Sc_CrackOneMatch();
    // This test keeps the hero's fade time, so the light needs some frames to rise above the 0.5
    // checked below.
    LitStep(15);
    ASSERT_GT(m_pHero->m_fHandLightCurIntensity, 0.5f);
    unsigned const uPutOut = Stats().m_uPutOutMatchesCount;
    m_pHero->Sc_BlowMatch();
    // One frame carries out the blow. The flag checked below is read straight after it, before
    // another frame can change it.
    LitStep(1);
    EXPECT_FALSE(m_pHero->HasHandLightActive());
    EXPECT_TRUE(m_pHero->m_bBlewMatchThisFrame);
    EXPECT_EQ(Stats().m_uPutOutMatchesCount, uPutOut);
    // The player's: quick strokes fill the gauge; the last one blows and counts.
    m_pHero->Sc_CrackOneMatch();
    LitStep(15);
    // The match in hand has already left the count, so setting 0 here makes it the last one for
    // the second statistic.
    m_pItem->m_uCount = 0;
    unsigned const uLast = Stats().m_uPutOutLastMatchsCount;
    int iStrokes = 0;
    while (m_pHero->HasHandLightActive() && iStrokes < 20)
    {
        // Also renewed before the stroke, so that the light is still asked for while the key is
        // handled; LitStep renews it for the frame that follows.
        m_pHero->m_fRequestedHandLightIntensity = 1.0f;
        Stroke(xSInputKey::KEY_F);
        LitStep(1);
        ++iStrokes;
    }
    EXPECT_FALSE(m_pHero->HasHandLightActive());
    // One press is not enough: the gauge needs at least four, and the loop gives up after 20.
    EXPECT_GE(iStrokes, 4);
    // Two matches were blown out since the count was noted, and only the player's was added.
    EXPECT_EQ(Stats().m_uPutOutMatchesCount, uPutOut + 1);
    EXPECT_EQ(Stats().m_uPutOutLastMatchsCount, uLast + 1);
}

TEST_F(xCKmHeroMatchesTest, AMatchDroppedTowardAWallLandsShortOfItAndBurnsFiveSeconds)
{
    // The hero at z = 3.5 faces -Z; the wall's face is 1 m ahead.
    xCPhysicStaticBoxGo* const pWall = new xCPhysicStaticBoxGo;
    // The wall is 0.2 m thick and centred on z = 2.4, so its near face is at 2.5. The match comes
    // to rest at 2.6, which is 0.1 m short of it.
    pWall->m_v3HalfExtent = xCVec3(2.0f, 2.0f, 0.1f);
    pWall->SetInitialPos(xCVec3(0.0f, 0.0f, 2.4f));
    StartMatches({pWall});
    m_pItem->m_uCount = 3;
    m_pHero->Sc_CrackOneMatch();
    LitStep(10);
    // Only begins the drop; the light counts as detached after the next frame. From then on it is
    // no longer the hand's light.
    m_pHero->_StartDetachingLight();
    LitStep(1);
    ASSERT_TRUE(m_pHero->m_bLightDetached);
    EXPECT_FALSE(m_pHero->HasHandLightActive());
    float const fDropped = Now();
    // The fall takes half a second. The small margin keeps rounding in the summed time from adding
    // a frame.
    while (Now() < fDropped + 0.5f - 1e-4f)
        LitStep(1);
    xExpectNearVec(m_pHero->m_v3DroppedLightPos, xCVec3(0.0f, 0.05f, 2.6f), 2e-3f);
    EXPECT_TRUE(m_pHero->m_oOmni.GetVisible());
    // The light hangs above the match: the match lies at 0.05 and the light stands at 0.3.
    EXPECT_NEAR(m_pHero->m_oOmni.GetTranslation().m_fY, 0.3f, 2e-3f);
    // It keeps burning on the floor, and no match can be struck meanwhile;
    // nothing asks for the hand's light any more.
    m_pHero->Sc_CrackOneMatch();
    while (Now() < fDropped + 4.9f)
        Step();
    EXPECT_TRUE(m_pHero->m_bLightDetached);
    EXPECT_TRUE(m_pHero->m_oOmni.GetVisible());
    EXPECT_FALSE(m_pHero->HasHandLightActive());
    // From three matches only the dropped one was used; the refused strike took none.
    EXPECT_EQ(m_pItem->m_uCount, 2u);
    // Six more frames are 0.2 s, which moves the time from about 4.9 to about 5.1, past the end of
    // the five seconds.
    Step(6);
    EXPECT_FALSE(m_pHero->m_bLightDetached);
    EXPECT_FALSE(m_pHero->m_oOmni.GetVisible());
}

TEST_F(xCKmHeroMatchesTest, WithTabletInputTheLastMatchGoingOutHidesTheIcon)
{
    StartMatches();
    xKmSetTabletInputsActive(true);
    // Shortens the burn to one second, so that the 40 frames below outlast it.
    m_pHero->m_oBurnTimer.SetInitialValue(1.0f);
    struct xSCase
    {
        unsigned m_uCount;
        bool m_bHidden;
    } const aCases[] = {{1, true}, {2, false}};
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_uCount);
        m_pItem->m_uCount = c.m_uCount;
        // The flag stays set once the icon has been hidden, so it is cleared before each row.
        m_pItem->m_bHidden = false;
        m_pHero->Sc_CrackOneMatch();
        Step();
        ASSERT_TRUE(m_pHero->HasHandLightActive());
        Step(40);
        EXPECT_FALSE(m_pHero->HasHandLightActive());
        // The strike itself uses a match: from 1 none is left when the light goes out and the icon
        // hides, from 2 one remains and it stays.
        EXPECT_EQ(m_pItem->m_bHidden, c.m_bHidden);
    }
}

TEST_F(xCKmHeroMatchesTest, LosingTheLastMatchesCountsARunOut)
{
    StartMatches();
    m_pItem->m_uCount = 2;
    unsigned const uRunOut = Stats().m_uRunOutOfMatchesCount;
    // One match is left after this, so no run-out is counted yet.
    m_pHero->Sc_LooseMatches(1);
    EXPECT_EQ(Stats().m_uRunOutOfMatchesCount, uRunOut);
    // Asks for five with one left: the unsigned count stops at 0 instead of wrapping round.
    m_pHero->Sc_LooseMatches(5);
    EXPECT_EQ(m_pItem->m_uCount, 0u);
    // One sound for each call, not for each match lost.
    EXPECT_EQ(m_pItem->m_uLossSounds, 2u);
    EXPECT_EQ(Stats().m_uRunOutOfMatchesCount, uRunOut + 1);
}

TEST(xKmGameSaveMatchesTest, TheRecordReadsTheMatchCountOfItsHeroState)
{
    xStartReflectionForTests();
    xCKmGameSave oSave;
    // A save that holds no hero state gives 0.
    EXPECT_EQ(oSave.GetHeroMatchesCount(), 0);
    xCGoStateKmHero* const pState = new xCGoStateKmHero;
    pState->m_uAvailableMatchesCount = 5;
    oSave.SetHeroState(pState);
    xCMemoryBinaryStream oBytes;
    // The count goes through the stream and into a second save, so the final check can pass only
    // if the hero state was written and read back.
    ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(oSave, oBytes));
    xCKmGameSave oRead;
    ASSERT_TRUE(oRead.LoadSavegameFromStream(oBytes));
    EXPECT_EQ(oRead.GetHeroMatchesCount(), 5);
}

TEST_F(xCKmHeroMatchesTest, HidingTheLightOrItsEffectsActsThroughTheLightUpdate)
{
    m_pHero->m_fHandLightFadeTime = 0.0f;
    StartMatches();
    m_pItem->m_uCount = 3;
    m_pHero->ActivateHandLight(Now(), xCTriBool(true));
    m_pHero->m_fTargetHandLightIntensity = 1.0f;
    // The last light step of this test. Each hide and unhide below is checked straight after the
    // call, so these calls have to bring the light up to date themselves.
    LightStep(c_fHeroTestFrame);
    ASSERT_TRUE(m_pHero->m_oOmni.GetVisible());
    ASSERT_GT(m_pHero->m_fHandLightSpotsRatio, 0.0f);
    ASSERT_TRUE(m_pHero->m_oOldLensFlare.IsVisible());
    ASSERT_TRUE(m_pHero->GetRequiresOutline());
    // The effects alone: the flares go, the light stays.
    m_pHero->HideLightFx();
    EXPECT_TRUE(m_pHero->m_oOmni.GetVisible());
    EXPECT_FALSE(m_pHero->m_oOldLensFlare.IsVisible());
    EXPECT_FALSE(m_pHero->m_oLensFlare.IsVisible());
    m_pHero->UnHideLightFx();
    EXPECT_TRUE(m_pHero->m_oOldLensFlare.IsVisible());
    // The light: every part goes at once, and counted.
    m_pHero->HideLight();
    // Hidden twice, so the first unhide below still leaves the light dark and the second one
    // brings it back.
    m_pHero->HideLight();
    EXPECT_FALSE(m_pHero->m_oOmni.GetVisible());
    EXPECT_FALSE(m_pHero->m_oOmni2.GetVisible());
    EXPECT_FALSE(m_pHero->m_oSpotFront.GetVisible());
    EXPECT_FLOAT_EQ(m_pHero->m_fHandLightSpotsRatio, 0.0f);
    EXPECT_FALSE(m_pHero->m_oOldLensFlare.IsVisible());
    m_pHero->UnHideLight();
    EXPECT_FALSE(m_pHero->m_oOmni.GetVisible());
    m_pHero->UnHideLight();
    EXPECT_TRUE(m_pHero->m_oOmni.GetVisible());
    EXPECT_TRUE(m_pHero->m_oSpotFront.GetVisible());
}

TEST_F(xCKmHeroMatchesTest, TheSpotsScaleTheirStartValuesAndADarkZoneTintsTheLight)
{
    m_pHero->m_fHandLightFadeTime = 0.0f;
    // Set before the level starts, because the start records these values as the ones that the
    // intensity later scales.
    m_pHero->m_oSpotFront.SetDiffuseIntensity(2.0f);
    m_pHero->m_oSpotFront.SetAngleMax(0.5f);
    StartMatches();
    // Half of the start values: 2.0 becomes 1.0 and the angle 0.5 becomes 0.25.
    m_pHero->SetHandLightSpotsIntensity(0.5f);
    EXPECT_FLOAT_EQ(m_pHero->m_oSpotFront.GetDiffuseIntensity(), 1.0f);
    EXPECT_FLOAT_EQ(m_pHero->m_oSpotFront.GetAngleMax(), 0.25f);
    // A load records nothing new: the scaled values are not the start values.
    m_pHero->_InitStartOrLoad();
    m_pHero->SetHandLightSpotsIntensity(1.0f);
    // Had the load recorded the halved intensity as a new start value, this would read 1.0.
    EXPECT_FLOAT_EQ(m_pHero->m_oSpotFront.GetDiffuseIntensity(), 2.0f);
    // The flag takes effect at the next intensity call, and only for the front spot.
    m_pHero->m_bSpotFrontEnabled = false;
    m_pHero->SetHandLightSpotsIntensity(1.0f);
    EXPECT_FALSE(m_pHero->m_oSpotFront.GetVisible());
    EXPECT_TRUE(m_pHero->m_oSpotBack.GetVisible());

    xCKmDarkZoneSettingsGo oSettings;
    oSettings.m_cHeroHandLightColor = xCColor(1.0f, 0.0f, 0.0f, 1.0f);
    xCKmDarkZoneGo oZone;
    oZone.GrabSettingsPtr()._SetResolved(xSGoPtrResolvingChangeReason::eOther, oSettings);
    // With no dark zone set, the target is the hero's own colour.
    EXPECT_EQ(m_pHero->_GetTargetHandLightColor(), m_pHero->m_cHandLightColor);
    m_pScene->SetWorstDarkZone(&oZone);
    EXPECT_EQ(m_pHero->_GetTargetHandLightColor(), oSettings.m_cHeroHandLightColor);
    m_pItem->m_uCount = 3;
    m_pHero->ActivateHandLight(Now(), xCTriBool(true));
    // A strike takes the target colour at once, without a light step to blend toward it.
    EXPECT_EQ(m_pHero->m_cHandLightCurColor, oSettings.m_cHeroHandLightColor);
    // The zone is a local of this test, so the scene has to let go of it before it is destroyed.
    m_pScene->SetWorstDarkZone(nullptr);
}

TEST_F(xCKmHeroMatchesTest, ADroppedMatchWithoutFalloffKeepsAFiniteLight)
{
    // The dropped light's base radius divides by the falloff ratio: 0 drops that term.
    m_pHero->m_fOmniFalloffRatio = 0.0f;
    m_pHero->m_fOmniRadiusNoise = 0.0f;
    StartMatches();
    m_pItem->m_uCount = 3;
    m_pHero->Sc_CrackOneMatch();
    Step();
    // Detaches at once, without the drop's opening phase, so the five seconds start here.
    m_pHero->_DetachLight();
    ASSERT_TRUE(m_pHero->m_bLightDetached);
    LightStep(1.0f);
    float const fRadius = m_pHero->m_oOmni.GetRadius();
    // A plain division by the ratio of 0 would give an infinite or undefined radius.
    EXPECT_TRUE(std::isfinite(fRadius));
    // Four of the five seconds left: 0.8 of the full radius.
    EXPECT_NEAR(fRadius, 0.8f * 3.0f, 1e-3f);
    // With a ratio of 0 the falloff equals the radius, about 2.4 here, instead of shrinking to
    // nothing.
    EXPECT_FLOAT_EQ(m_pHero->m_oOmni.GetFalloff(), fRadius);
}

TEST_F(xCKmHeroMatchesTest, ATintedLensFlareTurnsTowardTheZonesColourAndItsMatchHaloFollowsTheRadius)
{
    m_pHero->m_fHandLightFadeTime = 0.0f;
    m_pHero->m_bTintLensFlare = true;
    // The pointers are kept after the halos join the flare's group, so that the test can read the
    // values that the light update writes into them.
    xCHaloLensFlareSettings* const pMatchHalo = new xCHaloLensFlareSettings;
    pMatchHalo->SetTextureRef(xCResourceRef("Graphs"_xs, "Fx/HaloCircleMatch.png"_xs, nullptr));
    xCHaloLensFlareSettings* const pOtherHalo = new xCHaloLensFlareSettings;
    pOtherHalo->SetTextureRef(xCResourceRef("Graphs"_xs, "Fx/HaloCircle.png"_xs, nullptr));
    m_pHero->m_oOldLensFlare.GrabSettingsGroup().AddSetting(*pMatchHalo);
    m_pHero->m_oOldLensFlare.GrabSettingsGroup().AddSetting(*pOtherHalo);
    StartMatches();
    m_pItem->m_uCount = 3;
    m_pHero->ActivateHandLight(Now(), xCTriBool(true));
    m_pHero->m_fTargetHandLightIntensity = 1.0f;
    xCKmDarkZoneSettingsGo oSettings;
    oSettings.m_cHeroHandLightColor = xCColor(1.0f, 0.0f, 0.0f, 1.0f);
    xCKmDarkZoneGo oZone;
    oZone.GrabSettingsPtr()._SetResolved(xSGoPtrResolvingChangeReason::eOther, oSettings);
    // Set after the strike on purpose: a strike takes the zone's colour at once, which would leave
    // no blend to measure.
    m_pScene->SetWorstDarkZone(&oZone);
    // Half way in a tenth of a second.
    LightStep(0.1f);
    // The halos hold their values by now, so the local zone can be released before the checks.
    m_pScene->SetWorstDarkZone(nullptr);
    for (xCHaloLensFlareSettings const* pHalo : {pMatchHalo, pOtherHalo})
    {
        EXPECT_NEAR(pHalo->m_oColor.m_fR, 1.0f, 1e-4f);
        EXPECT_NEAR(pHalo->m_oColor.m_fG, 0.5f, 1e-4f);
    }
    // Only the halo with the match texture is resized, to one and a half times the light's radius;
    // the other keeps its size of 1.
    EXPECT_NEAR(pMatchHalo->m_fSize, 1.5f * m_pHero->m_oOmni.GetRadius(), 1e-4f);
    EXPECT_FLOAT_EQ(pOtherHalo->m_fSize, 1.0f);
}
