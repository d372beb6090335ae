// The journal window on a 400 x 300 desktop: the scroll limits with nothing
// found and with a long page, the faster pad after 1.5 s, the highlight
// glide that holds scroll input back, a marker that leaves the screen, the
// back controls on tablet input and a layout without page.
#include "Tests/KmGame/Journal/xKmJournalTestSupport.h"
#include "Common/UI/Layouts/x2dElementEvent.h"
#include "Tests/Support/xLogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct xSKmJournalRecorder
{
    void Read(xCTStr<char> const& id) { m_sRead = id; }
    void Back() { ++m_iBacks; }
    xCTString<char> m_sRead;
    int m_iBacks = 0;
};

class xCKmJournalWndTest : public xCKmJournalTest
{
protected:
    void SetUp() override
    {
        xCKmJournalTest::SetUp();
        m_bOldTabletInputs = xKmGetTabletInputsActive();
    }
    void TearDown() override
    {
        xKmSetTabletInputsActive(m_bOldTabletInputs);
        if (m_pWnd)
            m_pWnd->DestroyAndDelete();
        xCKmJournalTest::TearDown();
    }
    // A window of the fixture's layout, shown with the set's entries.
    void Open(bool constraint = true, char const* layout = "Hud/ScJournalMain.level.xt")
    {
        xKmGetKeyAction(xSKmKeyActions::eMoveUp).SetKeys(xSInputKey::KEY_Up);
        xKmGetKeyAction(xSKmKeyActions::eMoveDown).SetKeys(xSInputKey::KEY_Down);
        m_pWnd = new xCKmJournalWnd();
        m_pDesktop->AddChild(*m_pWnd);
        m_pWnd->FitToParent(true, 0);
        m_pWnd->SetConstraintScroll(constraint);
        m_pWnd->SetPageScrollMaxOffset(220.0f);
        m_pWnd->SetReadDuration(3.0f);
        m_pWnd->LoadLayout(xCResourceRef("Levels"_xs, xCTStr<char>(layout), nullptr));
        m_pWnd->UpdateEntriesVisibility(*m_pSet, m_vRead, true);
    }
    void WndFrame(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            Step();
            m_pWnd->GameUpdate(m_oTime);
            m_oMgr.CallWindowUpdates(m_oTime);
        }
    }
    xCUIWindow* Find(char const* id) const
    {
        return m_pWnd ? m_pWnd->FindChildByIdentifierRec(xCTStr<char>(id)) : nullptr;
    }
    float PageY() const { return float(m_pWnd->GetPage()->GetPosition().m_iY); }

    xCKmJournalWnd* m_pWnd = nullptr;
    xCTVector<xCTString<char>> m_vRead;
    bool m_bOldTabletInputs = false;
};
} // namespace

TEST_F(xCKmJournalWndTest, NothingFoundLeavesNoRangeAndShowsTheEmptyText)
{
    StartJournal();
    Open();
    EXPECT_FLOAT_EQ(m_pWnd->GetScrollRange(), 0.0f);
    EXPECT_FLOAT_EQ(m_pWnd->GetScrollTop(), 15.0f);
    WndFrame();
    EXPECT_TRUE(Find("JOURNAL_EMPTY")->IsVisible());
    EXPECT_FALSE(Find("A")->IsVisible());
    EXPECT_TRUE(Find("A_Empty")->IsVisible());
    float const fStart = PageY();
    // Pushed either way, the page stays between its start and 5 % below it.
    Hold(xSInputKey::KEY_Down, true);
    WndFrame(60);
    EXPECT_FLOAT_EQ(PageY(), fStart);
    Hold(xSInputKey::KEY_Down, false);
    Hold(xSInputKey::KEY_Up, true);
    WndFrame(60);
    EXPECT_FLOAT_EQ(PageY(), fStart + 15.0f);
    // Without the constraint, entries not found count too.
    m_pWnd->DestroyAndDelete();
    m_pWnd = nullptr;
    Open(false);
    EXPECT_GT(m_pWnd->GetScrollRange(), 300.0f);
}

TEST_F(xCKmJournalWndTest, HoldingThePadOverOneAndAHalfSecondsScrollsFourTimesFaster)
{
    StartJournal();
    m_pSet->TryCompleteEntry("A"_xs);
    m_pSet->TryCompleteEntry("B"_xs);
    Open();
    // B low on a page 900 pixels tall: 15 + 0.75 x 220 + B's bottom - 300.
    ASSERT_GT(m_pWnd->GetScrollRange(), 700.0f);
    WndFrame();
    ASSERT_TRUE(m_pWnd->IsScrollInputArmed());
    Hold(xSInputKey::KEY_Down, true);
    float fBefore = 0.0f;
    for (int i = 0; i < 30; ++i)
    {
        fBefore = m_pWnd->GetTargetScroll();
        WndFrame();
    }
    // 300 pixels a second at first: 10 a frame.
    EXPECT_NEAR(fBefore - m_pWnd->GetTargetScroll(), 10.0f, 0.1f);
    WndFrame(17);
    fBefore = m_pWnd->GetTargetScroll();
    WndFrame();
    EXPECT_NEAR(fBefore - m_pWnd->GetTargetScroll(), 40.0f, 0.1f);
    // Released, the hold starts again from nothing.
    Hold(xSInputKey::KEY_Down, false);
    WndFrame();
    EXPECT_FLOAT_EQ(m_pWnd->GetPadHoldTime(), 0.0f);
    Hold(xSInputKey::KEY_Down, true);
    WndFrame();
    fBefore = m_pWnd->GetTargetScroll();
    WndFrame();
    EXPECT_NEAR(fBefore - m_pWnd->GetTargetScroll(), 10.0f, 0.1f);
    // The page follows the target smoothly.
    Hold(xSInputKey::KEY_Down, false);
    WndFrame(60);
    EXPECT_FLOAT_EQ(m_pWnd->GetCurrentScroll(), m_pWnd->GetTargetScroll());
}

TEST_F(xCKmJournalWndTest, AHighlightHoldsScrollInputBackUntilReachedAndThePadIsCentred)
{
    StartJournal();
    m_pSet->TryCompleteEntry("A"_xs);
    m_pSet->TryCompleteEntry("B"_xs);
    Open();
    Hold(xSInputKey::KEY_Down, true);
    m_pWnd->HilightEntry("B"_xs);
    ASSERT_NE(m_pWnd->GetHighlightTarget(), nullptr);
    float const fTarget = m_pWnd->GetTargetScroll();
    EXPECT_NEAR(fTarget, 30.0f - float(Find("B")->GetPosition().m_iY), 0.5f);
    WndFrame(90);
    // Reached and faded in, but the pad never came back: input stays disarmed.
    EXPECT_EQ(m_pWnd->GetHighlightTarget(), nullptr);
    EXPECT_FALSE(m_pWnd->IsScrollInputArmed());
    EXPECT_NEAR(m_pWnd->GetTargetScroll(), std::max(fTarget, -m_pWnd->GetScrollRange()), 0.5f);
    Hold(xSInputKey::KEY_Down, false);
    WndFrame();
    EXPECT_TRUE(m_pWnd->IsScrollInputArmed());
    // A block that is not in the layout leaves no target.
    m_pWnd->HilightEntry("Nowhere"_xs);
    EXPECT_EQ(m_pWnd->GetHighlightTarget(), nullptr);
}

TEST_F(xCKmJournalWndTest, AMarkerThatLeavesTheScreenRestartsItsTime)
{
    StartJournal();
    m_pSet->TryCompleteEntry("A"_xs);
    m_pSet->TryCompleteEntry("B"_xs);
    xSKmJournalRecorder oRecorder;
    xCTString<char> const& sRead = oRecorder.m_sRead;
    Open();
    m_pWnd->SetEntryReadCall(xCKmJournalWnd::xTEntryReadCall(&oRecorder, &xSKmJournalRecorder::Read));
    ASSERT_EQ(m_pWnd->GetUnreadEntries().GetCount(), 2u);
    WndFrame(int(2.0f / c_fHeroTestFrame));
    // A, at the top, has counted; B, below the screen, has not.
    EXPECT_NEAR(m_pWnd->GetUnreadEntries()[0].m_fTime, 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(m_pWnd->GetUnreadEntries()[1].m_fTime, 0.0f);
    // Scrolled down, A leaves the top.
    Hold(xSInputKey::KEY_Down, true);
    WndFrame(int(0.5f / c_fHeroTestFrame));
    Hold(xSInputKey::KEY_Down, false);
    WndFrame(20);
    EXPECT_FLOAT_EQ(m_pWnd->GetUnreadEntries()[0].m_fTime, 0.0f);
    // Back, it needs its whole read time again.
    Hold(xSInputKey::KEY_Up, true);
    WndFrame(int(1.0f / c_fHeroTestFrame));
    Hold(xSInputKey::KEY_Up, false);
    WndFrame(int(2.0f / c_fHeroTestFrame));
    EXPECT_TRUE(sRead.IsEmpty());
    WndFrame(int(1.5f / c_fHeroTestFrame));
    EXPECT_STREQ(sRead.Sz(), "A");
}

TEST_F(xCKmJournalWndTest, TabletInputHidesTheHintAndShowsTheBackButtonFocused)
{
    struct xSCase
    {
        char const* m_szSku;
        bool m_bTabletInputs;
        char const* m_szButton;
        bool m_bHint;
    };
    for (xSCase const& rCase : {xSCase{"Steam", false, "BACK_BTN", true}, xSCase{"Steam", true, "BACK_BTN", false},
                                xSCase{"Android", true, "BACK_BTN_TABLET", false}})
    {
        SCOPED_TRACE(testing::Message() << rCase.m_szSku << " " << rCase.m_bTabletInputs);
        g_sKmSku = xCTStr<char>(rCase.m_szSku);
        xKmSetTabletInputsActive(rCase.m_bTabletInputs);
        if (m_pWnd)
            m_pWnd->DestroyAndDelete();
        Open();
        m_pWnd->SetAllowBackButton(rCase.m_bTabletInputs);
        ASSERT_NE(m_pWnd->GetBackButton(), nullptr);
        EXPECT_STREQ(m_pWnd->GetBackButton()->GetIdentifier().Sz(), rCase.m_szButton);
        EXPECT_EQ(m_pWnd->GetBackButton()->IsVisible(), rCase.m_bTabletInputs);
        EXPECT_EQ(m_pWnd->GetBackButton()->GetHasFocus(), rCase.m_bTabletInputs);
        EXPECT_EQ(Find("JOURNAL_BACK")->IsVisible(), rCase.m_bHint);
        // The layout's events: only the back buttons call back.
        xSKmJournalRecorder oRecorder;
        m_pWnd->SetBackCall(xCKmJournalWnd::xTBackCall(&oRecorder, &xSKmJournalRecorder::Back));
        xC2dElementEvent oNone;
        m_pWnd->_OnWndEvent(oNone);
        EXPECT_EQ(oRecorder.m_iBacks, 0);
        xC2dElementDesc oButton;
        oButton.m_sIdentifier = xCTStr<char>(rCase.m_szButton);
        xC2dElementEvent oBack(&oButton, 0.0f, 0.0f);
        m_pWnd->_OnWndEvent(oBack);
        EXPECT_EQ(oRecorder.m_iBacks, 1);
    }
    g_sKmSku = "Steam"_xs;
}

namespace
{
class xCKmJournalNoPageTest : public xCKmJournalWndTest
{
protected:
    void WriteLayout() override
    {
        xCKmJournalWndTest::WriteLayout();
        auto* pObject = new xC2dWindowDescGo();
        pObject->m_oRootElement.m_fSizeX = pObject->m_oRootElement.m_fSizeY = 1.0f;
        Element<xC2dLabelDesc>(pObject->m_oRootElement, "A", 0.1f, 0.1f, 0.5f, 0.1f);
        SaveLevel("Hud/NoPage.level.xt", pObject);
    }
};
} // namespace

TEST_F(xCKmJournalNoPageTest, ALayoutWithoutPageDoesNotScrollAndSaysSoOnce)
{
    StartJournal();
    m_pSet->TryCompleteEntry("A"_xs);
    xCLogCapture oLog;
    Open(true, "Hud/NoPage.level.xt");
    EXPECT_EQ(m_pWnd->GetPage(), nullptr);
    Hold(xSInputKey::KEY_Down, true);
    WndFrame(10);
    unsigned uSaid = 0;
    for (std::string const& rText : oLog.GetTexts())
        uSaid += rText.find("no \"PAGE\"") != std::string::npos ? 1u : 0u;
    EXPECT_EQ(uSaid, 1u);
    EXPECT_TRUE(Find("A")->IsVisible());
}
