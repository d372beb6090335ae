// The text blocs: the show-text bloc's span and bottom text, the text bloc's
// display time and stay sphere, and the wait-input bloc's hold.
#include "Game/Story/xKmCineBlocShowText.h"
#include "Game/Story/xKmTextCineBloc.h"
#include "Game/Story/xKmWaitInputCineBloc.h"
#include "Game/App/xKmInputs.h"
#include "Game/Scene/xKmUiInfoSlide.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Input/xInputModule.h"
#include "Tests/KmGame/Story/xKmStoryTestSupport.h"

#include <cfloat>

using xCKmTextBlocsTest = xCKmStoryTest;

// The span of a show-text bloc depends on its text, so it can be compared only after the sentence
// has been loaded. A bloc without a sentence still has a span, 1.625 s.
TEST_F(xCKmTextBlocsTest, AShowTextBlocSpansTheReadingTimeOfItsStoredBytesAndOneSecond)
{
    auto& rUnset = Add(0.0f, new xCKmCineBlocShowText);
    auto& rTwenty = Add(0.0f, new xCKmCineBlocShowText);
    SetSentence(rTwenty.m_oSentence, "TWENTY");
    rTwenty.m_oColor = xCColor(1.0f, 0.0f, 0.0f, 1.0f);
    // Loaded here and not by Play because the spans are read first. Play loads again only if the
    // data is not loaded.
    m_pCine->LoadBlocsData();
    g_oLibraryManager.FlushPendingResources(true);
    EXPECT_NEAR(rUnset.GetDuration(), 1.625f, 1e-5f);
    // 2.875 - 1.625 = 1.25 s is the share of the twenty bytes, 0.0625 s for each.
    EXPECT_NEAR(rTwenty.GetDuration(), 2.875f, 1e-5f);
    // Each entry interrupts the texts before it: the last one stays.
    Play();
    // Only slides that are not hiding are listed. The list starts with the newest, so GetFirst
    // below is the slide of this text.
    ASSERT_EQ(BottomTexts(), std::vector<std::string>{"twenty bytes of text"});
    xCKmUiInfoSlide* const pSlide = m_pScene->GrabBottomTextSlides().GetFirst();
    EXPECT_EQ(pSlide->GetStayTime(), xKmGetTextReadDuration("twenty bytes of text"_xs, 0.5f));
}

TEST_F(xCKmTextBlocsTest, ATextWithoutDurationOutlivesItsCinematicUntilAnotherText)
{
    auto& rBloc = Add(0.0f, new xCKmTextCineBloc);
    SetSentence(rBloc.m_oSentence, "TWENTY");
    // Without a duration the slide gets FLT_MAX as its stay time, which no sum of frame times
    // reaches in practice.
    rBloc.m_bUseDuration = false;
    rBloc.m_eTextSetting = xSKmTextSetting::Dark;
    Play();
    Step(0.2f);
    ASSERT_NE(rBloc.GetLastSlide(), nullptr);
    EXPECT_EQ(rBloc.GetLastSlide()->GetStayTime(), FLT_MAX);
    // The player is stopped first, so the text seen afterwards is not being kept up by a running
    // cinematic.
    m_pCine->GetPlayer().Stop();
    xSTime oStep;
    oStep.m_fDelta = 100.0f;
    // The slides are updated directly with one step of 100 s, which would end a text with an
    // ordinary stay time.
    xCKmGameScene::_UpdateSlideWndList(m_pScene->GrabBottomTextSlides(), oStep);
    EXPECT_EQ(BottomTexts(), std::vector<std::string>{"twenty bytes of text"});
    m_pScene->DisplayBottomText("next"_xs, xCColor(1.0f, 1.0f, 1.0f, 1.0f), {}, 1.0f, false);
    EXPECT_EQ(BottomTexts(), std::vector<std::string>{"next"});
}

// The hero is moved 1 m along z, from z = 2 to z = 3. That is outside a radius of 0.6 and inside
// one of 2, which decides the expected result.
TEST_F(xCKmTextBlocsTest, TheStaySphereTakesTheSettingsRadiusAndNoneAtZero)
{
    Hero().Teleport(xCVec3(1.0f, 0.0f, 2.0f));
    struct
    {
        bool m_bUseRadius;
        float m_fSettingsRadius;
        bool m_bSettings;
        bool m_bHidesAtOneMetre;
    } const aCases[] = {
        {true, 0.6f, true, true},    // the bloc's own 5 m is not used
        {true, 2.0f, true, false},   // 1 m is inside 2 m
        {true, 0.0f, true, false},   // radius 0: no sphere
        {false, 0.6f, true, false},  // not asked
        {true, 0.6f, false, false},  // no settings: no sphere
    };
    for (auto const& c : aCases)
    {
        SCOPED_TRACE(c.m_fSettingsRadius);
        m_pScene->RemoveAllDisplays();
        // A new cinematic per case leaves no bloc of the case before; its context is empty, so the
        // scene has to be set again.
        m_pCine = std::make_unique<xCCinematic>();
        m_pCine->m_oContext.m_pScene = m_pScene.get();
        m_pSettings->m_fUiInfoSlidesStayRadius = c.m_fSettingsRadius;
        if (!c.m_bSettings)
            m_pScene->UnregisterGameSettings(*m_pSettings);
        auto& rBloc = Add(0.0f, new xCKmTextCineBloc);
        SetSentence(rBloc.m_oSentence, "TWENTY");
        rBloc.m_bUseDuration = true;
        // 30 s is far more than the two updates of 0.6 s below, so a slide that hides does so
        // because of the sphere and not its time.
        rBloc.m_fDuration = 30.0f;
        rBloc.m_bUseDisplayRadius = c.m_bUseRadius;
        // With its own 5 m in force the bloc would keep the text at 1 m, and the first case would
        // fail.
        rBloc.m_fDisplayRadius = 5.0f;
        Play();
        Step(0.1f);
        xCKmUiInfoSlide* const pSlide = rBloc.GetLastSlide();
        ASSERT_NE(pSlide, nullptr);
        xSTime oStep;
        oStep.m_fDelta = 0.6f;
        xCKmGameScene::_UpdateSlideWndList(m_pScene->GrabBottomTextSlides(), oStep);
        // Checked before the hero moves, to show that the time step alone does not hide the slide.
        EXPECT_FALSE(pSlide->IsHiding());
        Hero().Teleport(xCVec3(1.0f, 0.0f, 3.0f));
        xCKmGameScene::_UpdateSlideWndList(m_pScene->GrabBottomTextSlides(), oStep);
        EXPECT_EQ(pSlide->IsHiding(), c.m_bHidesAtOneMetre);
        Hero().Teleport(xCVec3(1.0f, 0.0f, 2.0f));
        m_pCine->GetPlayer().Stop();
        m_pCine->UnloadBlocsData();
        // Registered again because the next case and TearDown both expect the settings to be with
        // the scene.
        if (!c.m_bSettings)
            m_pScene->RegisterGameSettings(*m_pSettings);
    }
}

// The hold is seen from both sides: the bloc reports waiting and the player reports being stuck.
TEST_F(xCKmTextBlocsTest, TheWaitBlocHoldsTheTimeLineUntilTheActivatePress)
{
    xKmAddKeyActionsToModule();
    xKmGetKeyAction(xSKmKeyActions::eAction).SetKeys(xSInputKey::KEY_E);
    auto& rWait = Add(1.0f, new xCKmWaitInputCineBloc);
    Play();
    Step(2.0f);
    EXPECT_TRUE(rWait.IsWaiting());
    EXPECT_TRUE(m_pCine->GetPlayer().IsStuck());
    float const fHeld = m_pCine->GetPlayer().GetCurTime();
    // Two seconds were played but the time stays near 1. The tolerance of 0.06 leaves room for one
    // frame of 0.05 s.
    EXPECT_NEAR(fHeld, 1.0f, 0.06f);
    // A hero that does not accept input does not release it.
    Hero().SetInputsEnabledByCine(false);
    xCInputModule::GetKeyState(xSInputKey::KEY_E).Update(m_oTime, true);
    xCInputModule::_UpdateKeyActions(m_oTime);
    Step(0.05f);
    EXPECT_TRUE(m_pCine->GetPlayer().IsStuck());
    Hero().SetInputsEnabledByCine(true);
    // The key is let go and pressed again at a later time, so that the enabled hero gets a new
    // press and not the one it could not accept.
    xCInputModule::GetKeyState(xSInputKey::KEY_E).Update(m_oTime, false);
    xCInputModule::_UpdateKeyActions(m_oTime);
    m_oTime.Increment(0.05f);
    xCInputModule::GetKeyState(xSInputKey::KEY_E).Update(m_oTime, true);
    xCInputModule::_UpdateKeyActions(m_oTime);
    // Updated directly because Step would first move the clock on from the time given to the key
    // state.
    m_pCine->GetPlayer().Update(m_oTime);
    EXPECT_FALSE(m_pCine->GetPlayer().IsStuck());
    EXPECT_FALSE(rWait.IsWaiting());
    // The key state belongs to the input module and not to this test, so the key is released
    // before leaving.
    xCInputModule::GetKeyState(xSInputKey::KEY_E).Update(m_oTime, false);
    xCInputModule::_UpdateKeyActions(m_oTime);
    // The time line resumes from where it was held.
    Step(0.5f);
    // Neither the wait nor the releasing frame may count: that frame's 0.05 s alone would exceed
    // the tolerance of 0.001.
    EXPECT_NEAR(m_pCine->GetPlayer().GetCurTime(), fHeld + 0.5f, 1e-3f);
    xKmRemoveKeyActionsFromModule();
}

// The same bloc is held twice, once per way of ending the hold, so the second round also shows
// that the first left nothing behind.
TEST_F(xCKmTextBlocsTest, AHeldCinematicStoppedOrRestartedIsHeldNoLonger)
{
    auto& rWait = Add(0.5f, new xCKmWaitInputCineBloc);
    for (bool bRestart : {false, true})
    {
        SCOPED_TRACE(bRestart ? "restarted" : "stopped");
        Play();
        Step(1.0f);
        ASSERT_TRUE(m_pCine->GetPlayer().IsStuck());
        if (bRestart)
            m_pCine->GetPlayer().Restart(false, 0.0f, true);
        else
            m_pCine->GetPlayer().Stop();
        // After a restart the time is 0 again, before the bloc's start at 0.5, so the bloc is
        // inactive in both rounds.
        EXPECT_FALSE(m_pCine->GetPlayer().IsStuck());
        EXPECT_FALSE(rWait.IsActive());
        m_pCine->GetPlayer().Stop();
    }
    // Without a hero the hold stays until one comes and presses.
    m_pScene->SetHero(nullptr);
    Play();
    Step(1.0f);
    // A second stretch of frames shows that the hold does not end by itself while no hero is
    // there.
    Step(1.0f);
    EXPECT_TRUE(m_pCine->GetPlayer().IsStuck());
    EXPECT_TRUE(rWait.IsWaiting());
    m_pScene->SetHero(m_pHero.get());
}
