// Reading panels in a running scene: how pages advance by time, by voice,
// by the player and by a skip; what a one-page panel hides; the unveil; the
// close requests, each releasing the hero's locks; showing twice, once only
// and after a reload.
#include "Common/UI/Layouts/x2dElementEvent.h"
#include "Common/Render/Module/x2dRenderModule.h"
#include "Game/Saves/xKmPanelGoState.h"
#include "Tests/KmGame/Panels/xKmPanelTestSupport.h"

#include <limits>

namespace
{
constexpr float c_fUntilVoice = std::numeric_limits<float>::max();

class xCKmPanelGoTest : public xCKmPanelTest
{
protected:
    // The element event of the layout's element, as a press raises it.
    void Click(char const* id)
    {
        xC2dElementDesc const* const pRoot = m_pPanel->GetWindow()->GetRootDesc();
        xC2dElementEvent oEvent(pRoot->FindChildRec(xCTStr<char>(id)), 0.5f, 0.5f);
        m_pPanel->_On2dButtonClick(oEvent);
    }
    void VoiceEnds(unsigned page)
    {
        auto& rInstance = const_cast<xCFModEvent2dInstance&>(m_pPanel->m_vpEntries[page]->GetSoundInstance());
        m_pPanel->_SoundInstanceFinished(rInstance, false);
    }
};
} // namespace

TEST_F(xCKmPanelGoTest, PagesAdvanceByTimeUnlessTheyWaitForTheirVoiceOrTheLayoutHasANextButton)
{
    struct xSCase
    {
        char const* m_szName;
        char const* m_szLayout;
        std::vector<std::pair<char const*, float>> m_vPages;
        float m_fSeconds;
        xCKmPanelGo::EState m_eState;
        int m_iPage;
        float m_fRemaining;
    };
    xSCase const aCases[] = {
        // 0.5 s fade-in, 0.2 s text fade: the first page reads from 0.7 s.
        {"reading the first page", "Hud/TestPaged.level.xt", {{"PAGE1", 2.0f}, {"PAGE2", 2.0f}}, 1.0f,
         xCKmPanelGo::eReading, 0, 2.5f - 0.3f},
        // 1.5 s of reading, 0.2 s of text fading out, no pause: the second page reads from about 2.45 s.
        {"timed to the second page", "Hud/TestPaged.level.xt", {{"PAGE1", 1.0f}, {"PAGE2", 2.0f}}, 2.7f,
         xCKmPanelGo::eReading, 1, 2.5f - 0.15f},
        // A duration of 0 without a sound that ends waits for the player.
        {"no duration, no voice", "Hud/TestPaged.level.xt", {{"PAGE1", 0.0f}}, 30.0f, xCKmPanelGo::eReading, 0,
         c_fUntilVoice},
        // With a next button the player pages: the time never runs.
        {"next button", "Hud/TestButtons.level.xt", {{"PAGE1", 1.0f}, {"PAGE2", 1.0f}}, 10.0f, xCKmPanelGo::eReading,
         0, 1.5f},
        // After the last page the panel fades out and closes.
        {"closed after the last", "Hud/TestPaged.level.xt", {{"PAGE1", 1.0f}}, 3.5f, xCKmPanelGo::eClosed, 0, 0.0f},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szName);
        if (m_pScene->IsStarted())
            TearDown(), SetUp();
        MakePanel(rCase.m_szLayout, rCase.m_vPages);
        StartPanel();
        m_pPanel->Sc_ShowPanel();
        StepFor(rCase.m_fSeconds);
        EXPECT_EQ(m_pPanel->GetState(), rCase.m_eState);
        EXPECT_EQ(m_pPanel->GetCurrentPage(), rCase.m_iPage);
        if (rCase.m_fRemaining == c_fUntilVoice)
            EXPECT_EQ(m_pPanel->GetRemainingTime(), c_fUntilVoice);
        else
            EXPECT_NEAR(m_pPanel->GetRemainingTime(), rCase.m_fRemaining, 0.1f);
    }
}

TEST_F(xCKmPanelGoTest, AVoicedPageStaysUntilTheVoiceEndsPlusItsExtraTime)
{
    MakePanel("Hud/TestPaged.level.xt", {{"PAGE1", 0.0f}, {"PAGE2", 5.0f}});
    m_pPanel->m_vpEntries[0]->m_fExtraDisplayDuration = 0.5f;
    StartPanel();
    m_pPanel->ShowPanel();
    StepFor(4.0f);
    ASSERT_EQ(m_pPanel->GetCurrentPage(), 0);
    // The end of another page's sound changes nothing.
    VoiceEnds(1);
    EXPECT_EQ(m_pPanel->GetRemainingTime(), c_fUntilVoice);
    VoiceEnds(0);
    EXPECT_FLOAT_EQ(m_pPanel->GetRemainingTime(), 0.5f);
    StepFor(0.4f);
    EXPECT_EQ(m_pPanel->GetState(), xCKmPanelGo::eReading);
    StepFor(0.2f);
    EXPECT_EQ(m_pPanel->GetState(), xCKmPanelGo::eTextFadingOut);
    StepFor(0.3f);
    EXPECT_EQ(m_pPanel->GetCurrentPage(), 1);
}

TEST_F(xCKmPanelGoTest, ThePadsStrikePagesBothWaysAndASkipCancelsThePause)
{
    MakePanel("Hud/TestPaged.level.xt", {{"PAGE1", 100.0f}, {"PAGE2", 100.0f}, {"PAGE3", 100.0f}});
    for (xCKmPanelEntry* pEntry : m_pPanel->m_vpEntries)
        pEntry->m_fPauseBeforeNextEntry = 2.0f;
    StartPanel();
    m_pPanel->ShowPanel();
    StepFor(1.0f);
    // Back from the first page: nothing.
    Tap(xSInputKey::KEY_Left);
    StepFor(0.5f);
    EXPECT_EQ(m_pPanel->GetCurrentPage(), 0);
    EXPECT_EQ(m_pPanel->GetState(), xCKmPanelGo::eReading);
    // Forward: the text fades out, then the page's pause runs.
    Tap(xSInputKey::KEY_Right);
    StepFor(1.0f);
    EXPECT_EQ(m_pPanel->GetState(), xCKmPanelGo::ePauseBetweenPages);
    StepFor(1.5f);
    EXPECT_EQ(m_pPanel->GetCurrentPage(), 1);
    Tap(xSInputKey::KEY_Left);
    StepFor(2.5f);
    EXPECT_EQ(m_pPanel->GetCurrentPage(), 0);
    // A skip goes to the next page with no pause: the text fade alone.
    Tap(xSInputKey::KEY_Return);
    StepFor(0.3f);
    EXPECT_EQ(m_pPanel->GetCurrentPage(), 1);
    EXPECT_TRUE(m_pPanel->GetState() == xCKmPanelGo::eTextFadingIn || m_pPanel->GetState() == xCKmPanelGo::eReading);
    // The page number follows.
    EXPECT_STREQ(m_pPanel->GetPageWindow()->GetTitle().Sz(), "2/3");
    EXPECT_STREQ(m_pPanel->GetTextWindow()->GetTitle().Sz(), "second page");
}

TEST_F(xCKmPanelGoTest, AOnePagePanelHidesItsPagingHelpsAndButtons)
{
    for (char const* szLayout : {"Hud/TestPaged.level.xt", "Hud/TestButtons.level.xt"})
    {
        SCOPED_TRACE(szLayout);
        if (m_pScene->IsStarted())
            TearDown(), SetUp();
        MakePanel(szLayout, {{"PAGE1", 5.0f}});
        StartPanel();
        m_pPanel->ShowPanel();
        StepFor(1.0f);
        ASSERT_EQ(m_pPanel->GetState(), xCKmPanelGo::eReading);
        for (xCUIWindow const* pWindow :
             {m_pPanel->GetPrevNextHelp(), m_pPanel->GetSkipHelp(), m_pPanel->GetPrevButton(), m_pPanel->GetNextButton()})
            EXPECT_FALSE(Shown(pWindow));
        EXPECT_TRUE(Shown(m_pPanel->GetCloseHelp()));
        EXPECT_TRUE(Shown(m_pPanel->GetTextWindow()));
    }
    // Two pages with buttons: only "NEXT" on the first.
    TearDown(), SetUp();
    MakePanel("Hud/TestButtons.level.xt", {{"PAGE1", 5.0f}, {"PAGE2", 5.0f}});
    StartPanel();
    m_pPanel->ShowPanel();
    StepFor(1.0f);
    EXPECT_FALSE(Shown(m_pPanel->GetPrevButton()));
    EXPECT_TRUE(Shown(m_pPanel->GetNextButton()));
    Click("NEXT");
    StepFor(0.5f);
    EXPECT_EQ(m_pPanel->GetCurrentPage(), 1);
    EXPECT_TRUE(Shown(m_pPanel->GetPrevButton()));
    EXPECT_FALSE(Shown(m_pPanel->GetNextButton()));
}

TEST_F(xCKmPanelGoTest, UnveilShowsTheFirstLetterFullyAfterFiveCounterUnits)
{
    MakePanel("Hud/TestPaged.level.xt", {{"PAGE1", 5.0f}});
    m_pPanel->m_bUnveil = true;
    StartPanel();
    m_pPanel->ShowPanel();
    // Up to the first reading frame, then 0.025 s of reading at speed 20.
    while (m_pPanel->GetState() != xCKmPanelGo::eReading)
        Frames(1);
    float const fStart = m_pPanel->GetUnveilCounter();
    Frames(1, 0.025f);
    EXPECT_NEAR(m_pPanel->GetUnveilCounter() - fStart, 5.0f, 1e-3f);
    xC2dUvRect oRect;
    xS2dUvRectModifierInfo oInfo;
    struct xSGlyph
    {
        unsigned m_uIndex;
        float m_fAlpha;
    };
    float const fCounter = m_pPanel->GetUnveilCounter();
    for (xSGlyph const& rGlyph : {xSGlyph{0, std::min(1.0f, fCounter / 5.0f)}, xSGlyph{unsigned(fCounter), 0.0f},
                                  xSGlyph{unsigned(fCounter) + 40, 0.0f}})
    {
        oRect.m_oColor = xCColor(1.0f, 1.0f, 1.0f, 0.8f);
        oInfo.m_uGlyphIndex = rGlyph.m_uIndex;
        m_pPanel->ModifyRect(oInfo, oRect);
        EXPECT_NEAR(oRect.m_oColor.m_fA, 0.8f * rGlyph.m_fAlpha, 1e-4f) << rGlyph.m_uIndex;
    }
    // The text window paints through the panel.
    EXPECT_FALSE(m_pPanel->GetTextWindow()->m_oOnPaint.IsEmpty());
}

TEST_F(xCKmPanelGoTest, EveryCloseFadesTextAndPanelOutAndReleasesTheHerosLocks)
{
    enum EClose
    {
        eButton,
        eCancel,
        eDeath,
        eScript
    };
    for (EClose eClose : {eButton, eCancel, eDeath, eScript})
    {
        SCOPED_TRACE(int(eClose));
        if (m_pScene->IsStarted())
            TearDown(), SetUp();
        MakePanel("Hud/TestButtons.level.xt", {{"PAGE1", 5.0f}, {"PAGE2", 5.0f}});
        m_pPanel->m_bDisableRootMotion = true;
        StartPanel();
        m_pPanel->ShowPanel();
        EXPECT_EQ(m_pHero->GetTextPanelLockCount(), 1);
        EXPECT_TRUE(m_pPanel->HoldsRootMotionLock());
        StepFor(1.0f);
        switch (eClose)
        {
        case eButton:
            Click("CLOSE");
            break;
        case eCancel:
            Tap(xSInputKey::KEY_Esc);
            break;
        case eDeath:
            m_pScene->KillHero();
            Frames(2);
            break;
        case eScript:
            m_pPanel->Sc_HidePanel();
            break;
        }
        if (eClose != eDeath)
        {
            EXPECT_EQ(m_pPanel->GetState(), xCKmPanelGo::ePanelFadingOut);
        }
        EXPECT_FALSE(Shown(m_pPanel->GetTextWindow()));
        StepFor(0.6f);
        EXPECT_EQ(m_pPanel->GetState(), xCKmPanelGo::eClosed);
        EXPECT_FALSE(m_pPanel->Sc_IsVisibleNow());
        EXPECT_EQ(m_pPanel->GetWindow(), nullptr);
        EXPECT_FALSE(m_pPanel->IsInStep());
        EXPECT_EQ(m_pHero->GetTextPanelLockCount(), 0);
        EXPECT_FALSE(m_pPanel->HoldsRootMotionLock() || m_pPanel->HoldsHeroInputLock());
    }
}

TEST_F(xCKmPanelGoTest, TheLocksGoOnGameStopOnAReloadAndWhenTheLevelGoesWhileThePanelIsUp)
{
    enum EEnd
    {
        eStop,
        eLoad,
        eUnregister
    };
    for (EEnd eEnd : {eStop, eLoad, eUnregister})
    {
        SCOPED_TRACE(int(eEnd));
        if (eEnd != eStop)
            TearDown(), SetUp();
        MakePanel("Hud/TestPaged.level.xt", {{"PAGE1", 5.0f}});
        StartPanel();
        m_pPanel->ShowPanel();
        StepFor(1.0f);
        ASSERT_EQ(m_pHero->GetTextPanelLockCount(), 1);
        if (eEnd == eStop)
            m_pScene->GameStop();
        else if (eEnd == eLoad)
        {
            xCKmPanelGoState oState;
            m_pPanel->LoadGoState(oState);
        }
        else
            m_pPanel->OnGameUnregister();
        EXPECT_EQ(m_pHero->GetTextPanelLockCount(), 0);
        EXPECT_FALSE(m_pPanel->HoldsHeroInputLock());
        if (eEnd != eLoad)
        {
            EXPECT_FALSE(m_pPanel->Sc_IsVisibleNow());
            EXPECT_EQ(m_pPanel->GetWindow(), nullptr);
        }
        if (eEnd == eUnregister)
            m_pPanel->OnGameRegister();
    }
}

TEST_F(xCKmPanelGoTest, ShowingTwiceOnceOnlyAndAfterAReload)
{
    MakePanel("Hud/TestPaged.level.xt", {{"PAGE1", 1.0f}});
    m_pPanel->m_bShowOnlyOnce = true;
    m_pPanel->m_bVisibleOnReload = true;
    StartPanel();
    int iShown = 0;
    m_pPanel->ShowPanel();
    StepFor(0.3f);
    // On a visible panel the script's show does nothing: the state goes on.
    float const fTimer = m_pPanel->GetStateTimer();
    m_pPanel->Sc_ShowPanel();
    EXPECT_FLOAT_EQ(m_pPanel->GetStateTimer(), fTimer);
    // Saved while up: the reload restores it (been shown, but not once-only closed).
    xCKmPanelGoState oState;
    m_pPanel->SaveGoState(oState);
    EXPECT_TRUE(oState.m_bHasBeenShown && oState.m_bVisibleOnReload);
    StepFor(4.0f);
    ASSERT_EQ(m_pPanel->GetState(), xCKmPanelGo::eClosed);
    // Shown once already: neither the script nor the reload shows it again.
    m_pPanel->Sc_ShowPanel();
    EXPECT_FALSE(m_pPanel->Sc_IsVisibleNow());
    m_pPanel->LoadGoState(oState);
    EXPECT_FALSE(m_pPanel->Sc_IsVisibleNow());
    // Without once-only the reload brings a panel that was up back.
    m_pPanel->m_bShowOnlyOnce = false;
    m_pPanel->LoadGoState(oState);
    EXPECT_TRUE(m_pPanel->Sc_IsVisibleNow());
    (void)iShown;
}

TEST_F(xCKmPanelGoTest, BadInputKeepsThePanelClosedOrClosesIt)
{
    // No pages; a layout that does not load: nothing shows, no lock, no step.
    MakePanel("Hud/Missing.level.xt", {{"PAGE1", 1.0f}});
    StartPanel();
    m_pPanel->ShowPanel();
    EXPECT_FALSE(m_pPanel->Sc_IsVisibleNow());
    EXPECT_FALSE(m_pPanel->IsInStep());
    EXPECT_EQ(m_pHero->GetTextPanelLockCount(), 0);
    m_pPanel->m_rrLayout = Layout("Hud/TestPaged.level.xt");
    while (!m_pPanel->m_vpEntries.IsEmpty())
    {
        delete m_pPanel->m_vpEntries[0];
        m_pPanel->m_vpEntries.Remove(0u);
    }
    m_pPanel->ShowPanel();
    EXPECT_FALSE(m_pPanel->Sc_IsVisibleNow());
    // A current page beyond the list: closed at the next frame, locks given back.
    m_pPanel->AddEntry(Texts(), "PAGE1"_xs).m_fDisplayDuration = 5.0f;
    m_pPanel->AddEntry(Texts(), "PAGE2"_xs).m_fDisplayDuration = 5.0f;
    m_pPanel->ShowPanel();
    StepFor(1.0f);
    ASSERT_EQ(m_pPanel->GetState(), xCKmPanelGo::eReading);
    m_pPanel->m_vpEntries[1]->OnGameUnregister();
    delete m_pPanel->m_vpEntries[1];
    m_pPanel->m_vpEntries.Remove(1u);
    m_pPanel->m_vpEntries[0]->OnGameUnregister();
    delete m_pPanel->m_vpEntries[0];
    m_pPanel->m_vpEntries.Remove(0u);
    Frames(1);
    EXPECT_FALSE(m_pPanel->Sc_IsVisibleNow());
    EXPECT_EQ(m_pHero->GetTextPanelLockCount(), 0);
}
