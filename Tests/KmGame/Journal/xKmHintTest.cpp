// Hints: the levels' times (the third repeats), the time that does not count
// (an attack, locked input, no sanity), one hint per scene, ending, a level
// of no duration and the saved state; face triggers load, draw, save their
// flag and fire nothing.
#include "Game/Journal/xKmFaceTriggerGo.h"
#include "Game/Journal/xKmHintGo.h"
#include "Tests/KmGame/Journal/xKmJournalTestSupport.h"
#include "Tests/KmGame/xKmDefaultRoundTrip.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Builds hints by hand, starts them in the journal fixture's scene and drives them with
// half-second frames, so that counted time is an exact sum and a shown level appears as a change
// of the shown count. MakeHint makes the object a test hands to Start, and ShownTimes runs the
// frames and returns when the count moved. The letters' text is written along with the fixture's
// files and released before the base teardown. The face trigger test borrows the scene, the hero
// and the signal counters, while the stored forms test needs no scene.
class xCKmHintTest : public xCKmJournalTest
{
protected:
    void WriteFiles() override
    {
        xCKmJournalTest::WriteFiles();
        WriteLetters();
    }
    void TearDown() override
    {
        ReleaseTexts();
        xCKmJournalTest::TearDown();
    }
    // The three levels last a, b and c seconds and share one sentence, so tests tell them apart by
    // time and index, not by text. Nothing here deletes the hint: the caller has to put it in a
    // level through Start.
    xCKmHintGo* MakeHint(char const* name, float a, float b, float c)
    {
        xCKmHintGo* const pHint = new xCKmHintGo;
        pHint->SetGoName(xCTStr<char>(name));
        pHint->m_afLevelDurations[0] = a;
        pHint->m_afLevelDurations[1] = b;
        pHint->m_afLevelDurations[2] = c;
        for (xCKmLocalSentence& rSentence : pHint->m_aLevelSentences)
            rSentence.m_oSentence.Set(Letters(), "Intro"_xs);
        return pHint;
    }
    // Seconds after the start at which the hint showed a level, over the span.
    std::vector<float> ShownTimes(xCKmHintGo& hint, float span, float dt = 0.5f)
    {
        std::vector<float> vTimes;
        unsigned uShown = hint.GetShownCount();
        // Times are relative to this call, not to Sc_Begin. The 1e-3 keeps the last frame when the
        // summed dt lands just above span. A frame that raises the count by more than one still
        // gives a single entry.
        for (float t = dt; t <= span + 1e-3f; t += dt)
        {
            Frame(1, dt);
            if (hint.GetShownCount() != uShown)
                vTimes.push_back(t);
            uShown = hint.GetShownCount();
        }
        return vTimes;
    }
};
} // namespace

TEST_F(xCKmHintTest, TheLevelsShowAfterTheirDurationsAndTheThirdRepeats)
{
    xCKmHintGo* const pHint = MakeHint("Hint", 10.0f, 20.0f, 30.0f);
    Start({Floor(), pHint});
    pHint->Sc_Begin();
    EXPECT_EQ(m_pScene->GetRunningHint(), pHint);
    // The durations add up: 10, then 10 + 20 = 30, then 30 + 30 = 60, and from there the third
    // level returns after another 30 seconds each time. The span ends 5 seconds after the showing
    // at 120 to let that slide finish.
    EXPECT_EQ(ShownTimes(*pHint, 125.0f), (std::vector<float>{10.0f, 30.0f, 60.0f, 90.0f, 120.0f}));
    EXPECT_EQ(pHint->GetCurrentLevel(), 2);
    // The last slide finished within those five seconds: the hint let it go.
    EXPECT_EQ(pHint->GetShownSlide(), nullptr);
}

TEST_F(xCKmHintTest, TimeDuringAnAttackALockOrNoSanityDoesNotCount)
{
    xCKmHintGo* const pHint = MakeHint("Hint", 10.0f, 10.0f, 10.0f);
    Start({Floor(), pHint});
    pHint->Sc_Begin();
    // Four frames of half a second use up 2 of the first level's 10 seconds, which leaves 8.
    Frame(4, 0.5f);
    float const fCounted = pHint->GetCurrentLevelElapsed();
    ASSERT_FLOAT_EQ(fCounted, 2.0f);
    struct xSCase
    {
        char const* m_szWhat;
        void (*m_pfOn)(xCKmHeroGo&, xCKmGameScene&, bool);
    };
    xSCase const aCases[] = {
        {"an attack", [](xCKmHeroGo& hero, xCKmGameScene&, bool on) { hero.m_aAttackers.m_iCount = on ? 1 : 0; }},
        {"a cinematic lock", [](xCKmHeroGo& hero, xCKmGameScene&, bool on) { hero.SetInputsEnabledByCine(!on); }},
        {"no sanity",
         [](xCKmHeroGo& hero, xCKmGameScene& scene, bool on) { scene.SetSanity(on ? 0.0f : hero.GetMaxSanity()); }},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szWhat);
        rCase.m_pfOn(*m_pHero, *m_pScene, true);
        // Ten seconds, more than the 8 left: had they counted, the level would have shown.
        Frame(20, 0.5f);
        EXPECT_FLOAT_EQ(pHint->GetCurrentLevelElapsed(), fCounted);
        EXPECT_EQ(pHint->GetShownCount(), 0u);
        rCase.m_pfOn(*m_pHero, *m_pScene, false);
    }
    // What was counted stays counted.
    EXPECT_EQ(ShownTimes(*pHint, 8.0f), (std::vector<float>{8.0f}));
}

TEST_F(xCKmHintTest, BeginningAHintEndsTheRunningOneAndInterruptsItsSlide)
{
    xCKmHintGo* const pA = MakeHint("A", 1.0f, 1.0f, 1.0f);
    xCKmHintGo* const pB = MakeHint("B", 5.0f, 5.0f, 5.0f);
    Start({Floor(), pA, pB});
    pA->Sc_Begin();
    // After 1.5 seconds the first level has shown (at 1.0) and the second is not yet due (at 2.0),
    // so its slide is still up when B begins.
    Frame(3, 0.5f);
    xCKmUiInfoSlide* const pSlide = pA->GetShownSlide();
    ASSERT_NE(pSlide, nullptr);
    pB->Sc_Begin();
    EXPECT_FALSE(pA->IsRunning());
    EXPECT_EQ(pA->GetCurrentLevel(), -1);
    EXPECT_EQ(pA->GetShownSlide(), nullptr);
    // The slide is checked before another frame runs, because slides are deleted in the windows'
    // update.
    EXPECT_TRUE(pSlide->IsHiding());
    EXPECT_TRUE(pB->IsRunning());
    EXPECT_EQ(pB->GetCurrentLevel(), 0);
    EXPECT_EQ(m_pScene->GetRunningHint(), pB);
    // Ending a hint that does not run changes nothing.
    pA->Sc_End();
    EXPECT_EQ(m_pScene->GetRunningHint(), pB);
    EXPECT_TRUE(pB->IsRunning());
    pB->Sc_End();
    EXPECT_EQ(m_pScene->GetRunningHint(), nullptr);
}

TEST_F(xCKmHintTest, ALevelOfNoDurationShowsOnTheFirstCountingFrame)
{
    xCKmHintGo* const pHint = MakeHint("Hint", 0.0f, 0.0f, 0.0f);
    Start({Floor(), pHint});
    m_pHero->SetInputsEnabledByCine(false);
    pHint->Sc_Begin();
    Frame(3, 0.5f);
    EXPECT_EQ(pHint->GetShownCount(), 0u);
    m_pHero->SetInputsEnabledByCine(true);
    // One counting frame shows one level, although the next two have no duration either.
    Frame(1, 0.5f);
    EXPECT_EQ(pHint->GetShownCount(), 1u);
}

TEST_F(xCKmHintTest, ALoadedRunningHintStartsAgainAtItsFirstLevel)
{
    xCKmHintGo* const pHint = MakeHint("Hint", 2.0f, 20.0f, 20.0f);
    Start({Floor(), pHint});
    pHint->Sc_Begin();
    // Three seconds: the first level shows at 2.0 and the second has then counted 1.0.
    Frame(6, 0.5f);
    ASSERT_EQ(pHint->GetCurrentLevel(), 1);
    xCKmHintGoState oState;
    pHint->SaveGoState(oState);
    EXPECT_TRUE(oState.m_bRunning);
    EXPECT_EQ(oState.m_uCurrentLevel, 1u);
    EXPECT_FLOAT_EQ(oState.m_fCurrentLevelElapsed, 1.0f);
    // The saved level 1 and its 1.0 second are not taken up again: the running flag decides
    // whether the hint begins anew or ends.
    pHint->LoadGoState(oState);
    EXPECT_TRUE(pHint->IsRunning());
    EXPECT_EQ(pHint->GetCurrentLevel(), 0);
    EXPECT_FLOAT_EQ(pHint->GetCurrentLevelElapsed(), 0.0f);
    // A state that did not run ends it.
    pHint->LoadGoState(xCKmHintGoState());
    EXPECT_FALSE(pHint->IsRunning());
    EXPECT_EQ(m_pScene->GetRunningHint(), nullptr);
}

TEST_F(xCKmHintTest, FaceTriggersLoadDrawSaveTheirFlagAndFireNothing)
{
    xCKmFaceTriggerGo* const pFace = new xCKmFaceTriggerGo;
    pFace->SetInitialPos(xCVec3(0.0f, 1.0f, 1.0f));
    pFace->m_fHalfWidth = 2.0f;
    int iFired = 0;
    // Both directions add to one counter, so a pass either way would show.
    Count(pFace->m_oForwardSignal, iFired);
    Count(pFace->m_oBackwardSignal, iFired);
    Start({Floor(), pFace});
    EXPECT_TRUE(pFace->IsActive());
    EXPECT_EQ(pFace->GetHero(), m_pHero);
    // The hero walks through the face.
    m_pHero->Teleport(xCVec3(0.0f, 0.0f, 3.0f), xKmYawRotation(c_fKmPi));
    Stick(0.0f, 1.0f);
    Frame(60);
    EXPECT_EQ(iFired, 0);
    xRenderTest::xCRecordingImRenderer oRenderer;
    xCDebugDrawInfo oInfo;
    oInfo.m_bSelected = true;
    pFace->DebugDraw(oRenderer, oInfo);
    EXPECT_EQ(oRenderer.GetPrimitives("DrawLine").size() >= 4u, true);
    xCKmFaceTriggerGoState oState;
    pFace->SaveGoState(oState);
    EXPECT_TRUE(oState.m_bActive);
    // Loading the flag it has changes nothing, not even the remembered position.
    xCVec3 const vRemembered = pFace->GetLastHeroPosition();
    pFace->LoadGoState(oState);
    EXPECT_EQ(pFace->GetLastHeroPosition(), vRemembered);
    // Off and then on is a change of the flag, and with it the trigger takes the hero's present
    // position as the remembered one.
    oState.m_bActive = false;
    pFace->LoadGoState(oState);
    EXPECT_FALSE(pFace->IsActive());
    oState.m_bActive = true;
    pFace->LoadGoState(oState);
    EXPECT_EQ(pFace->GetLastHeroPosition(), m_pHero->m_v3SmoothPos);
}

TEST(xKmHintStoredForms, DefaultObjectsSaveWhatTheyLoad)
{
    xStartReflectionForTests();
    xKmDefaultRoundTrip::ExpectEveryClass(
        {xCTRegisterClass<xCKmHintGo>::MetaClass(), xCTRegisterClass<xCKmHintGoState>::MetaClass(),
         xCTRegisterClass<xCKmFaceTriggerGo>::MetaClass(), xCTRegisterClass<xCKmFaceTriggerGoState>::MetaClass()});
}
