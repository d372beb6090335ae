// The game report display on the engine's test double: one window opened
// then brought to the front, a new one after the first closed, no callback
// left behind, the reports by kind, and no main window to open from.
#include "Common/Engine/xGameReportDisplay.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/UI/xUIWindow.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Tests/Engine/xEngineTestDoubles.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Counts the requests to come to the front and does nothing else with them, so a test can tell a
// reused window from a new one.
class xCFrontCountingWindow : public xCTestRenderWindow
{
public:
    using xCTestRenderWindow::xCTestRenderWindow;
    void BringToFront() override { ++m_uFronts; }
    unsigned m_uFronts = 0;
};

// The arguments of one AddRenderWindow call. The title is left out because the engine below checks
// it during the call.
struct xSOpened
{
    xCUIWindowMgr* m_pMgr;
    xCUInt2 m_oSize;
    bool m_bFullScreen, m_bOnScreenDevice, m_bSecondary;
};

class xCDisplayTestEngine : public xCTestEngine
{
public:
    xIRenderWindow* AddRenderWindow(xCUIWindowMgr& mgr, xCUInt2 const& size, bool fullScreen,
                                    xCTStr<char> const& title, bool onScreenDevice, bool secondary) override
    {
        EXPECT_TRUE(title.IsEmpty());
        m_vOpened.push_back({&mgr, size, fullScreen, onScreenDevice, secondary});
        xIRenderWindow* const pWindow = new xCFrontCountingWindow(size);
        // Once listed, a window still open at the end of a test is deleted by the destructor of
        // xCTestEngine.
        _AddRenderWindowToList(pWindow);
        return pWindow;
    }
    // Sets the main window without listing it, so the engine never deletes it; here it is a member
    // of the fixture.
    void SetMain(xIRenderWindow* window) { _SetMainRenderWindow(window); }
    std::vector<xSOpened> m_vOpened;
};

class xCGameReportDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oMain.m_pDesktop = &m_oDesktop;
        m_oEngine.SetMain(&m_oMain);
    }
    // The main window is declared after the engine and so is destroyed before it. Clearing the
    // pointer keeps the engine from holding a dead window.
    void TearDown() override { m_oEngine.SetMain(nullptr); }
    // Closes the window as a back end does: the callbacks, then the window goes.
    void Close(xIRenderWindow& window)
    {
        // Notifies first, since removal deletes the window and the callbacks receive a reference
        // to it.
        window.GrabClosingSignal().Notify(window);
        m_oEngine.RemoveRenderWindow(window);
    }

    xCDisplayTestEngine m_oEngine;
    xCUIWindowMgr m_oMgr;
    xCUIWindow m_oDesktop;
    xCTestRenderWindow m_oMain;
};
} // namespace

TEST_F(xCGameReportDisplayTest, TheFirstShowOpensAWindowTheNextBringsItToTheFront)
{
    xCGameReportDisplay oDisplay;
    oDisplay.Show();
    ASSERT_EQ(m_oEngine.m_vOpened.size(), 1u);
    // Refers into a vector, so it holds only while no further window is opened; the second Show
    // must not open one.
    xSOpened const& rOpened = m_oEngine.m_vOpened[0];
    EXPECT_EQ(rOpened.m_pMgr, &m_oMgr);
    EXPECT_EQ(rOpened.m_oSize, xCUInt2(800u, 600u));
    EXPECT_FALSE(rOpened.m_bFullScreen);
    EXPECT_TRUE(rOpened.m_bOnScreenDevice);
    EXPECT_FALSE(rOpened.m_bSecondary);
    // The cast is valid because this engine creates no other window type.
    auto* const pWindow = static_cast<xCFrontCountingWindow*>(oDisplay.GetRenderWindow());
    ASSERT_NE(pWindow, nullptr);

    oDisplay.Show();
    EXPECT_EQ(m_oEngine.m_vOpened.size(), 1u);
    EXPECT_EQ(pWindow->m_uFronts, 1u);
}

TEST_F(xCGameReportDisplayTest, AClosedWindowIsForgottenAndTheNextShowOpensAnother)
{
    xCGameReportDisplay oDisplay;
    oDisplay.Show();
    Close(*oDisplay.GetRenderWindow());
    // The window is already deleted, so a pointer kept by the display would dangle.
    EXPECT_EQ(oDisplay.GetRenderWindow(), nullptr);
    oDisplay.Show();
    // Counts openings, not windows still open: the closed one stays in the record.
    EXPECT_EQ(m_oEngine.m_vOpened.size(), 2u);
    EXPECT_NE(oDisplay.GetRenderWindow(), nullptr);
}

TEST_F(xCGameReportDisplayTest, ADestroyedDisplayLeavesNoCallbackOnItsWindow)
{
    // Held by pointer so that the display can be destroyed while its window and the engine live
    // on.
    auto pDisplay = std::make_unique<xCGameReportDisplay>();
    pDisplay->Show();
    // Taken before the reset, because afterwards there is no display left to ask.
    xIRenderWindow& rWindow = *pDisplay->GetRenderWindow();
    pDisplay.reset();
    Close(rWindow); // would reach the freed display
    EXPECT_EQ(m_oEngine.m_vOpened.size(), 1u);
}

TEST_F(xCGameReportDisplayTest, ReportsAreKeptByCheckKind)
{
    xCGameReportDisplay oDisplay;
    // The entry is added before any window exists and is read after the window has closed, so the
    // reports must belong to the display and not to its window.
    oDisplay.GrabReport(xSGameCheck::eSaveGame).AddEntry(xSGameReportLevel::eError, "lost"_xs, 3u, static_cast<xIGameAtom const*>(nullptr));
    oDisplay.Show();
    Close(*oDisplay.GetRenderWindow());
    xCGameReport const& rSave = oDisplay.GetReport(xSGameCheck::eSaveGame);
    ASSERT_EQ(rSave.GetEntries().GetCount(), 1u);
    EXPECT_EQ(rSave.GetEntries()[0]->GetId(), 3u);
    // Compares addresses, so two kinds that shared one report would fail even if their contents
    // matched.
    EXPECT_NE(&rSave, &oDisplay.GetReport(xSGameCheck::ePreStart));
    EXPECT_TRUE(oDisplay.GetReport(xSGameCheck::ePreStart).GetEntries().IsEmpty());
    EXPECT_TRUE(oDisplay.GetReport(xSGameCheck::ePostStart).GetEntries().IsEmpty());
}

TEST_F(xCGameReportDisplayTest, WithoutADesktopNothingOpens)
{
    xCGameReportDisplay oDisplay;
    // Covers two cases in turn: a main window without a desktop, then no main window at all. Both
    // Show calls must return without opening anything.
    m_oMain.m_pDesktop = nullptr;
    oDisplay.Show();
    m_oEngine.SetMain(nullptr);
    oDisplay.Show();
    EXPECT_TRUE(m_oEngine.m_vOpened.empty());
    EXPECT_EQ(oDisplay.GetRenderWindow(), nullptr);
}
