// Scrolling: the bar arithmetic, the offset's range, the scroll window's
// content size and ends, the wheel under the focus and the bar's drag.
#include "Common/UI/Editor/xUIScroll.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Math/Values/xVec2.h"
#include "Tests/UI/xUITestDesktop.h"

namespace
{
class xUIScrollTest : public xCUITestDesktop
{
protected:
    // The base comes first because m_pDesktop is used right after it. At 400 × 400 the desktop is
    // larger than the scroll windows the tests add, the tallest being 300.
    void SetUp() override
    {
        xCUITestDesktop::SetUp();
        m_pDesktop->SetSize(400, 400, true);
    }
    // A scroll window 100 wide and height high (client 90 × height − 10)
    // holding one child of the given height.
    xCUIScrollWindow& AddScroll(xInt32 height, xInt32 contentHeight)
    {
        xCUIScrollWindow& rScroll = *new xCUIScrollWindow();
        m_pDesktop->AddChild(rScroll);
        rScroll.SetSize(100, height, true);
        xCUIWindow& rChild = *rScroll.AddWindow();
        rChild.SetSize(50, contentHeight, true);
        // At the origin the child's far corner equals its size, so ComputeChildrenSize gives 50 ×
        // contentHeight.
        rChild.SetPosition(xCInt2(0, 0));
        return rScroll;
    }
    // The three flags describe one moment of the left button: a press is (true, true, false), a
    // held move (false, true, false) and a release (false, false, true).
    static xCUIMouseBtnStatus Buttons(bool pressed, bool down, bool released, xInt32 wheel = 0)
    {
        xCUIMouseBtnStatus oStatus;
        oStatus.m_aButtons[xCUIMouseBtnStatus::Left].m_bPressed = pressed;
        oStatus.m_aButtons[xCUIMouseBtnStatus::Left].m_bDown = down;
        oStatus.m_aButtons[xCUIMouseBtnStatus::Left].m_bReleased = released;
        oStatus.m_iWheel = wheel;
        return oStatus;
    }
};

// The expected sizes are shares of the track and follow content / (2 · content − view): 200 in 100
// gives 200 / 300. With 2000000000 the doubled content no longer fits a signed 32-bit integer,
// which is what that row is there to test.
TEST(xUIScrollHelperTest, ScrollInfoOfContentAndView)
{
    struct xSCase
    {
        xInt32 m_iContent, m_iView, m_iOffset;
        bool m_bBar;
        float m_fSize, m_fPosition;
    };
    xSCase const aCases[] = {
        {100, 100, 0, false, 0.0f, 0.0f},
        {50, 100, 0, false, 0.0f, 0.0f},
        {200, 100, 0, true, 2.0f / 3.0f, 0.0f},
        // At the bottom: bar pixels 66, ((-100 * 34) / -100) / 100.
        {200, 100, -100, true, 2.0f / 3.0f, 0.34f},
        {200, 100, -50, true, 2.0f / 3.0f, 0.17f},
        // Tends to half the track for a small view.
        {100000, 10, 0, true, 0.50003f, 0.0f},
        // Large contents do not overflow.
        {2000000000, 100000, -1000, true, 0.5000125f, 0.0f},
    };
    for (xSCase const& c : aCases)
    {
        xCUiScrollHelper::xCUiScrollInfo oInfo;
        // A marker that no real bar size can equal. If it is still there after a false result, the
        // function left the structure alone. Content exactly as large as the view counts as
        // fitting.
        oInfo.m_fSize = -7.0f;
        EXPECT_EQ(c.m_bBar, xCUiScrollHelper::ComputeScrollInfo(c.m_iContent, c.m_iView, c.m_iOffset, oInfo))
            << c.m_iContent << "/" << c.m_iView;
        if (!c.m_bBar)
        {
            EXPECT_EQ(-7.0f, oInfo.m_fSize);
            continue;
        }
        // The size gets the wider tolerance because some table values are rounded: 100000 / 199990
        // is 0.500025, written as 0.50003.
        EXPECT_NEAR(c.m_fSize, oInfo.m_fSize, 1e-5f) << c.m_iContent << "/" << c.m_iView;
        EXPECT_NEAR(c.m_fPosition, oInfo.m_fPosition, 1e-6f) << c.m_iContent << "/" << c.m_iView;
    }
    // The same 10 pixels are what AddScroll's client width loses to the bar, 100 − 10 = 90.
    EXPECT_EQ(10, xCUiScrollHelper::GetScrollThickness());
}

TEST_F(xUIScrollTest, OffsetsStayInRangeAndTheEndsScroll)
{
    xCUIScrollWindow& rScroll = AddScroll(210, 500);
    EXPECT_EQ(xCInt2(50, 500), rScroll.ComputeChildrenSize());
    rScroll.ScrollToBottom();
    // The client height is 210 − 10 = 200, so the lowest offset is 200 − 500 = −300. Offsets are
    // zero or negative: they move the content up.
    EXPECT_EQ(-300, rScroll.GetScrollOffset().m_iY);
    rScroll.ScrollToTop();
    EXPECT_EQ(0, rScroll.GetScrollOffset().m_iY);
    struct xSCase
    {
        xCInt2 m_i2Set, m_i2Clamped;
    };
    // Content 50 × 500 in a client area 90 × 200.
    xSCase const aCases[] = {{{5, 5}, {0, 0}}, {{-5, -100}, {0, -100}}, {{0, -301}, {0, -300}}, {{0, -300}, {0, -300}}};
    for (xSCase const& c : aCases)
    {
        rScroll.SetScrollOffset(c.m_i2Set);
        // Clamping is asked for explicitly after the setter. The width of 50 fits into 90, so x
        // has to end at 0, and y is held between −300 and 0.
        rScroll.GrabProxy().ClampScroll();
        EXPECT_EQ(c.m_i2Clamped, rScroll.GetScrollOffset());
    }
    // Children that fit allow no offset; hidden children still count.
    xCUIScrollWindow& rFits = AddScroll(210, 150);
    rFits.SetScrollOffset(xCInt2(0, -40));
    // The content is 50 shorter than the view, so view − content would be +50; the result has to
    // be 0 instead.
    rFits.ScrollToBottom();
    EXPECT_EQ(0, rFits.GetScrollOffset().m_iY);
    rFits.GetChildren().GetFirst()->HideRightNow();
    EXPECT_EQ(xCInt2(50, 150), rFits.ComputeChildrenSize());
    xCUIScrollWindow oEmpty;
    EXPECT_EQ(xCInt2(0, 0), oEmpty.ComputeChildrenSize());
}

TEST_F(xUIScrollTest, WheelScrollsOnlyUnderTheFocus)
{
    xCUIScrollWindow& rScroll = AddScroll(300, 1000);
    // The proxy is given its content size by hand before the wheel is used. A height of 1000 in a
    // client height of 290 allows offsets from −710 to 0.
    rScroll.GrabProxy().SetContentSize(rScroll.ComputeChildrenSize());
    rScroll.SetScrollOffset(xCInt2(0, -100));
    rScroll.OnMouseOver(xCInt2(20, 20), Buttons(false, false, false, 1));
    EXPECT_EQ(-100, rScroll.GetScrollOffset().m_iY);
    // Focus on a child is enough; the scroll window itself need not hold it.
    m_pMgr->SetFocus(rScroll.GetChildren().GetFirst());
    rScroll.OnMouseOver(xCInt2(20, 20), Buttons(false, false, false, 1));
    // One wheel step moves 30 pixels, and a positive step goes towards the top: −100 + 30 = −70.
    // Two steps back then give −130.
    EXPECT_EQ(-70, rScroll.GetScrollOffset().m_iY);
    rScroll.OnMouseOver(xCInt2(20, 20), Buttons(false, false, false, -2));
    EXPECT_EQ(-130, rScroll.GetScrollOffset().m_iY);
    // The top stops the wheel.
    rScroll.OnMouseOver(xCInt2(20, 20), Buttons(false, false, false, 9));
    // Nine steps would reach −130 + 270 = 140, which is cut to 0.
    EXPECT_EQ(0, rScroll.GetScrollOffset().m_iY);
}

TEST_F(xUIScrollTest, TheBarDragsAndAPressBesideItDoesNot)
{
    xCUIScrollWindow& rScroll = AddScroll(110, 200);
    xCUiScrollProxy& rProxy = rScroll.GrabProxy();
    rProxy.SetContentSize(rScroll.ComputeChildrenSize());
    // Left of the bar (client width 90): no drag, the press goes on.
    EXPECT_FALSE(rProxy.HandleMouseOver(xCInt2(90, 10), Buttons(true, true, false)));
    EXPECT_FALSE(rProxy.IsDragging());
    // x = 95 lies in the bar's strip between 90 and 100. True tells the caller that the press was
    // used, and the window takes the mouse so that the drag goes on when the pointer leaves the
    // strip.
    EXPECT_TRUE(rProxy.HandleMouseOver(xCInt2(95, 10), Buttons(true, true, false)));
    EXPECT_TRUE(rProxy.IsDragging());
    EXPECT_EQ(&rScroll, m_pMgr->GetMouseStealer());
    EXPECT_TRUE(rScroll.GetHasFocus());
    // size = 200·100 / 300 / 100; 10 pixels down move (100 · 10) / trunc(0.333 · 110).
    m_pDesktop->GrabPointerState().m_vDelta = xCVec2(0.0f, 10.0f);
    EXPECT_TRUE(rProxy.HandleMouseOver(xCInt2(95, 20), Buttons(false, true, false)));
    // Integer division cuts 1000 / 36 to 27, so the offset is −27: dragging the bar down moves the
    // content up.
    EXPECT_EQ(-(100 * 10) / 36, rScroll.GetScrollOffset().m_iY);
    // The release is still reported as used, although it ends the drag, frees the mouse and
    // restores the cursor.
    EXPECT_TRUE(rProxy.HandleMouseOver(xCInt2(95, 20), Buttons(false, false, true)));
    EXPECT_FALSE(rProxy.IsDragging());
    EXPECT_EQ(nullptr, m_pMgr->GetMouseStealer());
    EXPECT_EQ(xPlatform::xCursor::eDefault, xPlatform::GetCursorType());
}

TEST_F(xUIScrollTest, DragOfABarNearlyAsLongAsTheTrackDividesByNothing)
{
    // A proxy on a window whose only margin is the bar's: content 101 in a
    // client height of 100 makes trunc((1 − size) · h) zero.
    xCUIWindow& rWindow = *m_pDesktop->AddWindow();
    rWindow.SetInnerMargin(xCUIMargin(0, 0, 10, 0));
    rWindow.SetSize(100, 100, true);
    xCUiScrollProxy oProxy(rWindow);
    // The size is 101 / 102, about 0.990, so (1 − 0.990) · 100 = 0.98 is cut to 0. That is the
    // divisor of the drag, and the offset has to stay at 0 even though one pixel could be
    // scrolled.
    oProxy.SetContentSize(xCInt2(50, 101));
    EXPECT_TRUE(oProxy.HandleMouseOver(xCInt2(95, 5), Buttons(true, true, false)));
    m_pDesktop->GrabPointerState().m_vDelta = xCVec2(0.0f, 30.0f);
    EXPECT_TRUE(oProxy.HandleMouseOver(xCInt2(95, 35), Buttons(false, true, false)));
    EXPECT_EQ(0, rWindow.GetScrollOffset().m_iY);
    // Ends the drag before the local proxy goes out of scope.
    EXPECT_TRUE(oProxy.HandleMouseOver(xCInt2(95, 35), Buttons(false, false, true)));
}
} // namespace
