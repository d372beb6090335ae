// The sizeable window: collapsed sizes, the expansion minimum, drags of each
// sizer with their limits, docking, a double-click ending a drag and an
// object dragged over a collapsed panel; and the splitter window's panes,
// modes, collapse and bar drag.
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/UI/Editor/xUISizeableWindow.h"
#include "Common/UI/Editor/xUISplitterWindow.h"
#include "Tests/UI/xUITestDesktop.h"

namespace
{
class xUISizeableWindowTest : public xCUITestDesktop
{
protected:
    void SetUp() override
    {
        xCUITestDesktop::SetUp();
        // Without an inner margin the desktop's client area is the full 400 × 400, which the
        // docking rectangles below count on.
        m_pDesktop->SetInnerMargin(xCUIMargin());
        m_pDesktop->SetSize(400, 400, true);
    }
    // Attaches the window before the test configures it, since docking is measured against the
    // parent's size.
    template <class T>
    T& Add()
    {
        T& rWindow = *new T();
        m_pDesktop->AddChild(rWindow);
        return rWindow;
    }
    // The rectangle is the window's outer one in desktop coordinates, the same form that GetRect
    // returns for comparison.
    xCUISizeableWindow& AddSizeable(xCIntRect const& rect, xCUISizeableWindow::EBorder side)
    {
        xCUISizeableWindow& rWindow = Add<xCUISizeableWindow>();
        rWindow.SetDraggableSizerSide(side);
        rWindow.SetPosition(rect.m_i2TopLeft);
        rWindow.SetSize(rect.m_i2Size, true);
        return rWindow;
    }
    // A double-click is a flag of its own beside the three button states, so a test can send it
    // with a press or in the middle of a held drag.
    static xCUIMouseBtnStatus Left(bool pressed, bool down, bool released, bool doubleClick = false)
    {
        xCUIMouseBtnStatus oStatus;
        xCUISingleMouseBtnStatus& r = oStatus.m_aButtons[xCUIMouseBtnStatus::Left];
        r.m_bPressed = pressed;
        r.m_bDown = down;
        r.m_bReleased = released;
        r.m_bDoubleClick = doubleClick;
        return oStatus;
    }
    // A press at from, a held move to to, then a release there.
    static void Drag(xCUIWindow& window, xCInt2 const& from, xCInt2 const& to)
    {
        window.OnMouseOver(from, Left(true, true, false));
        window.OnMouseOver(to, Left(false, true, false));
        window.OnMouseOver(to, Left(false, false, true));
    }
};

TEST_F(xUISizeableWindowTest, CollapsedBelowNineAndExpandedToTwentyFiveAtLeast)
{
    // A width of 8 is the collapsed strip itself, and 9 is the first width that counts as open.
    xCUISizeableWindow& rWindow = AddSizeable(xCIntRect(0, 0, 8, 50), xCUISizeableWindow::eRight);
    EXPECT_TRUE(rWindow.IsCollapsed());
    rWindow.SetWidth(9);
    EXPECT_FALSE(rWindow.IsCollapsed());
    // Never collapsed, children needing less than 25: 25.
    rWindow.SetWidth(8);
    rWindow.ToggleCollapse();
    EXPECT_EQ(25, rWindow.GetWidth());
    rWindow.SetWidth(140);
    rWindow.Collapse();
    EXPECT_EQ(8, rWindow.GetWidth());
    EXPECT_EQ(140, rWindow.GetRememberedSize());
    // Collapsing twice must not store the strip's 8 over the remembered 140; the UnCollapse below
    // would then bring back 8.
    rWindow.Collapse();
    EXPECT_EQ(8, rWindow.GetWidth());
    rWindow.UnCollapse();
    EXPECT_EQ(140, rWindow.GetWidth());
    // A top sizer works on the height.
    xCUISizeableWindow& rTop = AddSizeable(xCIntRect(0, 100, 60, 90), xCUISizeableWindow::eTop);
    rTop.ToggleCollapse();
    EXPECT_EQ(8, rTop.GetHeight());
    EXPECT_EQ(60, rTop.GetWidth());
    // The edge opposite the sizer stays put. The bottom lies at 100 + 90 = 190, so a height of 8
    // puts the top at 182.
    EXPECT_EQ(182, rTop.GetPosition().m_iY);
}

TEST_F(xUISizeableWindowTest, SizerDragsStopAtTheStrip)
{
    // The points are client coordinates, while m_oAfter is the outer rectangle in the parent. A
    // left or top strip lies before the client origin, hence the −4.
    struct xSCase
    {
        xCUISizeableWindow::EBorder m_eSide;
        xCInt2 m_i2From, m_i2To;
        xCIntRect m_oAfter;
    };
    // Each window starts at (50, 50), 100 × 100; points are client coordinates.
    xSCase const aCases[] = {
        {xCUISizeableWindow::eRight, {95, 10}, {115, 10}, {50, 50, 120, 100}},
        {xCUISizeableWindow::eRight, {95, 10}, {-500, 10}, {50, 50, 8, 100}},
        {xCUISizeableWindow::eLeft, {-4, 10}, {16, 10}, {70, 50, 80, 100}},
        // The right edge stays at 150.
        {xCUISizeableWindow::eLeft, {-4, 10}, {500, 10}, {142, 50, 8, 100}},
        {xCUISizeableWindow::eLeft, {-4, 10}, {-24, 10}, {30, 50, 120, 100}},
        {xCUISizeableWindow::eTop, {10, -4}, {10, 500}, {50, 142, 100, 8}},
        {xCUISizeableWindow::eBottom, {10, 95}, {10, 65}, {50, 50, 100, 70}},
        {xCUISizeableWindow::eBottom, {10, 95}, {10, -900}, {50, 50, 100, 8}},
        // A press off the strip starts nothing.
        {xCUISizeableWindow::eRight, {50, 10}, {-500, 10}, {50, 50, 100, 100}},
    };
    for (xSCase const& c : aCases)
    {
        // A fresh window for each case, destroyed at the end of the loop, so no size or remembered
        // state carries over. For the first row the pointer moves 115 − 95 = 20, and the width
        // grows from 100 to 120. For the third, the left edge moves from 50 to 70 and the width
        // drops to 80.
        xCUISizeableWindow& rWindow = AddSizeable(xCIntRect(50, 50, 100, 100), c.m_eSide);
        Drag(rWindow, c.m_i2From, c.m_i2To);
        EXPECT_EQ(c.m_oAfter, rWindow.GetRect()) << c.m_eSide << " to " << c.m_i2To.m_iX << "," << c.m_i2To.m_iY;
        EXPECT_FALSE(rWindow.IsDragging());
        // A stealer left behind would keep sending the mouse to a window that is destroyed two
        // lines below.
        EXPECT_EQ(nullptr, m_pMgr->GetMouseStealer());
        rWindow.DestroyAndDelete();
    }
}

TEST_F(xUISizeableWindowTest, LeftSizerStepsFollowTheMovedClientOrigin)
{
    // Two steps of 10 to the right: the pointer stays over the strip in
    // client coordinates, so each step moves by 10, not by its distance from the first press.
    xCUISizeableWindow& rWindow = AddSizeable(xCIntRect(50, 50, 100, 100), xCUISizeableWindow::eLeft);
    rWindow.OnMouseOver(xCInt2(-4, 10), Left(true, true, false));
    rWindow.OnMouseOver(xCInt2(6, 10), Left(false, true, false));
    rWindow.OnMouseOver(xCInt2(-4, 10), Left(false, true, false));
    // The first move is 6 − (−4) = 10, which takes the left edge and the client origin from 50 to
    // 60. A pointer resting at the same spot now reads −4 again, so the second call adds nothing.
    // The right edge stays at 150, giving a width of 90.
    EXPECT_EQ(xCIntRect(60, 50, 90, 100), rWindow.GetRect());
}

TEST_F(xUISizeableWindowTest, DockingAndCollapsingKeepTheOuterEdge)
{
    // One row per border: the rectangle after docking, the one after collapsing, and the sizer
    // side, which is opposite the border.
    struct xSCase
    {
        xCUISizeableWindow::EBorder m_eBorder;
        xCUISizeableWindow::EBorder m_eSizer;
        xCIntRect m_oDocked, m_oCollapsed;
        unsigned m_uAttach;
    };
    xSCase const aCases[] = {
        {xCUISizeableWindow::eLeft, xCUISizeableWindow::eRight, {0, 20, 120, 380}, {0, 20, 8, 380}, 7},
        {xCUISizeableWindow::eRight, xCUISizeableWindow::eLeft, {280, 20, 120, 380}, {392, 20, 8, 380}, 11},
        {xCUISizeableWindow::eTop, xCUISizeableWindow::eBottom, {20, 0, 380, 120}, {20, 0, 380, 8}, 13},
        {xCUISizeableWindow::eBottom, xCUISizeableWindow::eTop, {20, 280, 380, 120}, {20, 392, 380, 8}, 14},
    };
    for (xSCase const& c : aCases)
    {
        xCUISizeableWindow& rWindow = Add<xCUISizeableWindow>();
        // Docks with a thickness of 120, starting 20 along the border, so 400 − 20 = 380 remains
        // for the length. On the right, x is 400 − 120 = 280.
        rWindow.Dock(c.m_eBorder, 120, 20);
        EXPECT_EQ(c.m_oDocked, rWindow.GetRect()) << c.m_eBorder;
        EXPECT_EQ(c.m_eSizer, rWindow.GetDraggableSizerSide());
        EXPECT_EQ(c.m_uAttach, rWindow.GetAttach());
        rWindow.ToggleCollapse();
        // The docked edge holds still: on the right, x moves to 400 − 8 = 392. The second toggle
        // has to restore both thickness and position.
        EXPECT_EQ(c.m_oCollapsed, rWindow.GetRect()) << c.m_eBorder;
        rWindow.ToggleCollapse();
        EXPECT_EQ(c.m_oDocked, rWindow.GetRect()) << c.m_eBorder;
        rWindow.DestroyAndDelete();
    }
}

TEST_F(xUISizeableWindowTest, DoubleClickOnTheStripTogglesAndEndsTheDrag)
{
    xCUISizeableWindow& rWindow = AddSizeable(xCIntRect(0, 0, 100, 100), xCUISizeableWindow::eRight);
    rWindow.OnMouseOver(xCInt2(95, 10), Left(true, true, false));
    EXPECT_TRUE(rWindow.IsDragging());
    EXPECT_EQ(&rWindow, m_pMgr->GetMouseStealer());
    // The double-click arrives while the button is held and a drag is running. It has to end that
    // drag, or the next held move would resize the window it has just collapsed.
    rWindow.OnMouseOver(xCInt2(95, 10), Left(false, true, false, true));
    EXPECT_FALSE(rWindow.IsDragging());
    EXPECT_EQ(nullptr, m_pMgr->GetMouseStealer());
    EXPECT_EQ(8, rWindow.GetWidth());
    EXPECT_EQ(xPlatform::xCursor::eDefault, xPlatform::GetCursorType());
}

TEST_F(xUISizeableWindowTest, AnObjectDraggedOverACollapsedPanelOpensIt)
{
    xCUISizeableWindow& rCollapsed = AddSizeable(xCIntRect(0, 0, 8, 100), xCUISizeableWindow::eRight);
    xCUISizeableWindow& rOpen = AddSizeable(xCIntRect(100, 0, 60, 100), xCUISizeableWindow::eRight);
    xCUIDragEvent oEvent(&rCollapsed);
    // Without a running drag nothing opens.
    rCollapsed.OnDragEvent(oEvent);
    EXPECT_EQ(8, rCollapsed.GetWidth());
    // An object in the list is what makes a drag count as running. An empty pointer is enough, so
    // its content plays no part in the opening.
    m_pMgr->GrabDragData().m_voObjects.AddCopy(xCTypedPtr());
    rCollapsed.OnDragEvent(oEvent);
    // This window was never collapsed by a call and has no size to return to, so it opens to the
    // minimum of 25.
    EXPECT_EQ(25, rCollapsed.GetWidth());
    rOpen.OnDragEvent(oEvent);
    // An open window keeps its 60: the event may open a panel but not toggle one shut.
    EXPECT_EQ(60, rOpen.GetWidth());
    // The drag data belongs to the manager and not to the test, so it is emptied before TearDown.
    m_pMgr->GrabDragData().Reset();
}

TEST_F(xUISizeableWindowTest, SplitterPanesFollowTheModeAndTheWindow)
{
    xCUISplitterWindow& rSplitter = Add<xCUISplitterWindow>();
    rSplitter.SetSize(400, 300, true);
    xCUIWindow& r1 = *rSplitter.GetPane1();
    xCUIWindow& r2 = *rSplitter.GetPane2();
    // By default pane 1 is the kept one, 200 wide. The bar takes 8, so pane 2 starts at 208 and
    // gets the rest.
    EXPECT_EQ(xCIntRect(0, 0, 200, 300), r1.GetRect());
    EXPECT_EQ(xCIntRect(208, 0, 400 - 208, 300), r2.GetRect());
    EXPECT_EQ(&r1, rSplitter.GetKeptPane());
    // Resizing relays both panes.
    rSplitter.SetSize(500, 200, true);
    EXPECT_EQ(xCIntRect(0, 0, 200, 200), r1.GetRect());
    // The kept pane holds its 200 and the other absorbs the change: 500 − 208 = 292.
    EXPECT_EQ(xCIntRect(208, 0, 292, 200), r2.GetRect());
    struct xSCase
    {
        xCUISplitterWindow::ESplitterMode::Type m_eMode;
        xCIntRect m_o1, m_o2;
        bool m_bKeptIs2;
    };
    // 500 × 200 with a kept size of 60.
    xSCase const aCases[] = {
        {xCUISplitterWindow::ESplitterMode::eLeftKept, {0, 0, 60, 200}, {68, 0, 432, 200}, false},
        {xCUISplitterWindow::ESplitterMode::eRightKept, {0, 0, 432, 200}, {440, 0, 60, 200}, true},
        {xCUISplitterWindow::ESplitterMode::eBottomKept, {0, 0, 500, 132}, {0, 140, 500, 60}, true},
        {xCUISplitterWindow::ESplitterMode::eTopKept, {0, 0, 500, 60}, {0, 68, 500, 132}, false},
    };
    for (xSCase const& c : aCases)
    {
        // Pane 1 is the left or top one in each mode; what changes is which pane holds the fixed
        // size. For the right one, pane 1 gets 500 − 60 − 8 = 432 and pane 2 starts at 440.
        rSplitter.SetSplitterMode(c.m_eMode, 60);
        EXPECT_EQ(c.m_o1, r1.GetRect()) << c.m_eMode;
        EXPECT_EQ(c.m_o2, r2.GetRect()) << c.m_eMode;
        EXPECT_EQ(c.m_bKeptIs2 ? &r2 : &r1, rSplitter.GetKeptPane());
    }
    // The kept pane is never made smaller than its children reach.
    xCUIWindow& rChild = *r1.AddWindow();
    rChild.SetPosition(xCInt2(0, 10));
    rChild.SetSize(30, 80, true);
    rSplitter.SetSplitterMode(xCUISplitterWindow::ESplitterMode::eTopKept, 20);
    // The child ends at 10 + 80 = 90, which overrides the requested 20. Pane 2 then starts at 90 +
    // 8 = 98 and has 200 − 98 = 102 left.
    EXPECT_EQ(xCIntRect(0, 0, 500, 90), r1.GetRect());
    EXPECT_EQ(xCIntRect(0, 98, 500, 102), r2.GetRect());
}

TEST_F(xUISizeableWindowTest, SplitterBarDragIsNotClampedAndTheCollapseRemembers)
{
    xCUISplitterWindow& rSplitter = Add<xCUISplitterWindow>();
    rSplitter.SetSize(400, 300, true);
    rSplitter.SetSplitterMode(xCUISplitterWindow::ESplitterMode::eRightKept, 100);
    xCUIWindow& r1 = *rSplitter.GetPane1();
    xCUIWindow& r2 = *rSplitter.GetPane2();
    EXPECT_EQ(292, r1.GetWidth());
    // The bar lies between x = 292 and 300; 10 to the left widens pane 2 by 10.
    Drag(rSplitter, xCInt2(295, 50), xCInt2(285, 50));
    EXPECT_EQ(110, r2.GetWidth());
    EXPECT_EQ(282, r1.GetWidth());
    EXPECT_FALSE(rSplitter.IsDragging());
    // Past the far edge of pane 1: pane 1 goes below 0.
    Drag(rSplitter, xCInt2(285, 50), xCInt2(-100, 50));
    EXPECT_EQ(495, r2.GetWidth());
    // The pointer moves 385 to the left, so pane 2 grows from 110 to 495 and pane 1 gets −103.
    // Code reading a pane's size after a drag has to expect negative values.
    EXPECT_EQ(400 - 495 - 8, r1.GetWidth());
    // A kept pane of 5 counts as collapsed, toggles to 0 remembering 5, and back.
    rSplitter.SetSplitterMode(xCUISplitterWindow::ESplitterMode::eLeftKept, 5);
    EXPECT_TRUE(rSplitter.IsCollapsed());
    // The toggle goes by the size: 5 is not yet 0, so it closes further instead of opening,
    // although IsCollapsed already answers true.
    rSplitter.ToggleCollapse();
    EXPECT_EQ(0, r1.GetWidth());
    EXPECT_EQ(5, rSplitter.GetRememberedSize());
    rSplitter.ToggleCollapse();
    EXPECT_EQ(5, r1.GetWidth());
    EXPECT_EQ(400 - 13, r2.GetWidth());
    // A double-click on the bar of a pane never collapsed: 0, then back.
    rSplitter.SetSplitterMode(xCUISplitterWindow::ESplitterMode::eLeftKept, 150);
    // Pane 1 ends at 150 and the bar reaches to 158, so 154 is its middle. Once the pane is at 0
    // the bar lies between 0 and 8, which is why the next double-click is at 4.
    rSplitter.OnMouseOver(xCInt2(154, 50), Left(true, true, false, true));
    EXPECT_EQ(0, r1.GetWidth());
    EXPECT_EQ(150, rSplitter.GetRememberedSize());
    rSplitter.OnMouseOver(xCInt2(4, 50), Left(true, true, false, true));
    EXPECT_EQ(150, r1.GetWidth());
    // Both double-clicks also carried a press, which on the bar would otherwise start a drag.
    EXPECT_FALSE(rSplitter.IsDragging());
}

TEST_F(xUISizeableWindowTest, SplitterOpensACollapsedPaneUnderADraggedObject)
{
    xCUISplitterWindow& rSplitter = Add<xCUISplitterWindow>();
    rSplitter.SetSize(400, 300, true);
    rSplitter.ToggleCollapse();
    EXPECT_EQ(0, rSplitter.GetPane1()->GetWidth());
    xCUIDragEvent oEvent(&rSplitter);
    m_pMgr->GrabDragData().m_voObjects.AddCopy(xCTypedPtr());
    // x = 50 is over pane 2, as the bar of the collapsed splitter spans 0 to 8. Unlike the
    // sizeable window above, the splitter looks at the position, and opens only when the object is
    // over the bar.
    oEvent.m_i2Position = xCInt2(50, 50);
    rSplitter.OnDragEvent(oEvent);
    EXPECT_EQ(0, rSplitter.GetPane1()->GetWidth());
    oEvent.m_i2Position = xCInt2(4, 50);
    rSplitter.OnDragEvent(oEvent);
    // The toggle remembered the default 200, so the pane returns to that size.
    EXPECT_EQ(200, rSplitter.GetPane1()->GetWidth());
    m_pMgr->GrabDragData().Reset();
}
} // namespace
