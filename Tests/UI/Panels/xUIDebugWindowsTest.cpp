// The memory statistics and performance windows: their children are built
// once, on the first attach to a parent, and the check boxes act as a pair.
#include "Common/UI/Panels/xUICommandBar.h"
#include "Common/UI/Panels/xUIMemStatWindow.h"
#include "Common/UI/Panels/xUIPerformanceWindow.h"
#include "Common/UI/Panels/xUITreeView.h"
#include "Common/UI/Widgets/xUIGraph.h"
#include "Common/UI/xUICheckBox.h"
#include "Tests/UI/xUITestDesktop.h"

#include <string>

namespace
{
// Each test puts a window on the fixture's desktop and reads its state back through accessors or
// members. Two of them note the child count and some child pointers after the first attach, move
// the window through a second parent with the shared helper, and compare again. The performance
// test then calls the check box handlers directly and runs the window's update by hand. The last
// test steps time to catch a fade half way.
class xUIDebugWindowsTest : public xCUITestDesktop
{
protected:
    // Detached and attached again, to another parent, then back.
    void Reattach(xCUIWindow& window)
    {
        xCUIWindow& rOther = AddWindow(*m_pDesktop, xCIntRect(0, 0, 50, 50));
        // The window needs a parent on entry, so callers attach it first. Each removal comes
        // before the next add, so it has one parent at a time, and it outlives both removals.
        window.GetParent()->RemoveChild(window);
        rOther.AddChild(window);
        rOther.RemoveChild(window);
        m_pDesktop->AddChild(window);
    }
};
} // namespace

TEST_F(xUIDebugWindowsTest, MemoryWindowBuildsItsChildrenOnce)
{
    xCUIMemStatWindow& rWindow = *new xCUIMemStatWindow();
    EXPECT_FALSE(rWindow.IsBuilt());
    EXPECT_EQ(xCUIMargin(0, 0, 0, 0), rWindow.GetInnerMargin());
    m_pDesktop->AddChild(rWindow);
    ASSERT_TRUE(rWindow.IsBuilt());
    // Taken after the first attach as the reference. The pointers are compared too, because a
    // rebuild that replaced children one for one would leave the count equal.
    unsigned const uChildren = rWindow.GetChildCount();
    xCUICommandBar* const pBar = rWindow.GetCommandBar();
    ASSERT_NE(nullptr, pBar);
    ASSERT_EQ(1u, pBar->GetCategories().size());
    xCUICommandBarCategory const& rTimers = *pBar->GetCategories()[0];
    EXPECT_EQ("Timers", std::string(rTimers.m_sName.Sz()));
    ASSERT_EQ(1u, rTimers.m_vpCommands.size());
    EXPECT_EQ("Text dump", std::string(rTimers.m_vpCommands[0]->GetName().Sz()));
    EXPECT_NE(nullptr, pBar->GetToolBar());
    xCUITreeView* const pTree = rWindow.GetContextTreeView();
    ASSERT_NE(nullptr, pTree);
    EXPECT_FALSE(pTree->m_bShowRoot);
    EXPECT_FALSE(pTree->m_bMultipleSelection);
    EXPECT_EQ(xCInt2(300, 200), pTree->GetMinClientSize());
    ASSERT_NE(nullptr, rWindow.GetGraph());
    // 310 is 10 more than the tree's minimum width of 300.
    EXPECT_EQ(xCInt2(310, 0), rWindow.GetGraph()->GetPosition());

    Reattach(rWindow);
    EXPECT_EQ(uChildren, rWindow.GetChildCount());
    EXPECT_EQ(pBar, rWindow.GetCommandBar());
    EXPECT_EQ(pTree, rWindow.GetContextTreeView());
    // Destroyed, it deletes its bar (the leak check sees a miss).
    rWindow.DestroyAndDelete();
}

TEST_F(xUIDebugWindowsTest, PerformanceWindowChecksActAsARadioPair)
{
    xCUIPerformanceWindow& rWindow = *new xCUIPerformanceWindow();
    EXPECT_EQ(nullptr, rWindow.m_pMainLoopCheckBox);
    m_pDesktop->AddChild(rWindow);
    ASSERT_NE(nullptr, rWindow.m_pMainLoopCheckBox);
    ASSERT_NE(nullptr, rWindow.m_pMemStatWindow);
    unsigned const uChildren = rWindow.GetChildCount();
    xCUICheckBox* const pMemBox = rWindow.m_pMemStatCheckBox;
    Reattach(rWindow);
    EXPECT_EQ(uChildren, rWindow.GetChildCount());
    EXPECT_EQ(pMemBox, rWindow.m_pMemStatCheckBox);

    EXPECT_TRUE(rWindow.IsMainLoopVisible());
    EXPECT_FALSE(rWindow.m_pMemStatWindow->IsVisible());
    // This event names the memory box and is passed to both handlers, so the later switch back
    // comes from which handler runs, not from the sender.
    xCUIValueEvent oEvent(pMemBox, true);
    rWindow._OnMemStatChecked(oEvent);
    EXPECT_TRUE(pMemBox->IsChecked());
    EXPECT_FALSE(rWindow.m_pMainLoopCheckBox->IsChecked());
    EXPECT_FALSE(rWindow.IsMainLoopVisible());
    EXPECT_FALSE(rWindow.m_pMemStatWindow->IsVisible()) << "shown by the next update";
    // The handler has already switched the boxes and the main loop view; the memory window's own
    // visibility follows only here.
    rWindow.PerfWndUpdate();
    EXPECT_TRUE(rWindow.m_pMemStatWindow->IsVisible());
    rWindow._OnMainLoopTimerChecked(oEvent);
    rWindow.PerfWndUpdate();
    EXPECT_TRUE(rWindow.IsMainLoopVisible());
    EXPECT_FALSE(pMemBox->IsChecked());
    EXPECT_FALSE(rWindow.m_pMemStatWindow->IsVisible());
}

// Detached in the middle of a fade, either window stops it and stands at its
// end: no fade runs on for a window that no desktop draws.
TEST_F(xUIDebugWindowsTest, DetachedMidFadeBothWindowsStopTheirFade)
{
    xCUIWindow* const apWindows[] = {new xCUIMemStatWindow(), new xCUIPerformanceWindow()};
    for (xCUIWindow* pWindow : apWindows)
    {
        m_pDesktop->AddChild(*pWindow);
        pWindow->SetFadeDuration(1.0f);
        pWindow->_SetVisible(false, false);
        // A quarter of the one second fade, so it is still running when the window is detached.
        Step(0.25f);
        ASSERT_TRUE(pWindow->IsFading());
        m_pDesktop->RemoveChild(*pWindow);
        EXPECT_FALSE(pWindow->IsFading());
        // Zero is the end value of this fade-out, not the value it had reached.
        EXPECT_EQ(pWindow->GetAlpha(), 0.0f);
        // More time passes to show that the fade does not resume.
        Step(0.25f);
        EXPECT_EQ(pWindow->GetAlpha(), 0.0f);
        pWindow->DestroyAndDelete();
    }
}
