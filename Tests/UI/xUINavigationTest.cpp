// Focus, pad navigation by direction and distance, the action that presses
// the focused picture button, and tab order.
#include "Common/Math/Values/xVec2.h"
#include "Common/UI/xUIButton.h"
#include "Common/UI/xUIPictureButton.h"
#include "Tests/UI/xUITestDesktop.h"

#include <cmath>

namespace
{
// Holds no state of its own: the desktop and the manager m_pMgr come from the base fixture, and
// the tests share the focus kept by that manager, so a test sets the focus before each move it
// measures.
class xUINavigationTest : public xCUITestDesktop
{
protected:
    // Plain windows lack the pad flag, so a window added with AddWindow alone is passed over by
    // navigation and can serve as a container or row.
    xCUIWindow& AddNavigable(xCUIWindow& parent, xCIntRect const& rect)
    {
        xCUIWindow& rWindow = AddWindow(parent, rect);
        rWindow.SetFlags(xCUIWindow::eFlagPadNavigable, true);
        return rWindow;
    }
};
} // namespace

TEST_F(xUINavigationTest, DirectionAndConeChooseTheNextFocus)
{
    // Centres: the focus at (20, 20); candidates placed by angle and distance.
    struct xSCase
    {
        char const* m_szName;
        // Measured from the focus to the candidate with y growing downwards, so 90 would be
        // straight below.
        float m_fAngleDeg;
        xCVec2 m_v2Dir;
        bool m_bMoves;
    };
    xSCase const aCases[] = {
        {"straight right", 0.0f, xCVec2(1.0f, 0.0f), true},
        {"right, asked down", 0.0f, xCVec2(0.0f, 1.0f), false},
        {"45 degrees off is in the cone", 45.0f, xCVec2(1.0f, 0.0f), true},
        {"46 degrees off is not", 46.0f, xCVec2(1.0f, 0.0f), false},
        {"behind", 180.0f, xCVec2(1.0f, 0.0f), false},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szName);
        xCUIWindow& rMenu = AddWindow(*m_pDesktop, xCIntRect(0, 0, 200, 100));
        rMenu.SetInnerMargin(xCUIMargin());
        xCUIWindow& rFrom = AddNavigable(rMenu, xCIntRect(10, 10, 20, 20));
        float const fRad = c.m_fAngleDeg * 3.14159265f / 180.0f;
        // Subtracting 10, half the side of 20, turns the centre into a top-left corner. Rounding
        // to whole pixels keeps both sides of the limit apart: 45 degrees gives the offset (42,
        // 42), exactly on it, while 46 gives (42, 43), about 45.7 degrees.
        xInt32 const x = 20 + xInt32(std::lround(60.0f * std::cos(fRad))) - 10;
        xInt32 const y = 20 + xInt32(std::lround(60.0f * std::sin(fRad))) - 10;
        // The shift (60, 30) matches the focus moving from (10, 10) to (70, 40), so the centres
        // stay 60 apart. At 180 degrees x is -50, and the candidate lands at (10, 40).
        xCUIWindow& rTo = AddNavigable(rMenu, xCIntRect(x + 60, y + 30, 20, 20));
        // Shift both so the "behind" candidate stays inside the menu.
        rFrom.SetPosition(xCInt2(70, 40));
        rFrom.SetFocus();
        xCUIWindow* const pAfter = rMenu.HandleChildrenKeyboardNavigation(c.m_v2Dir);
        // With no candidate in the cone the call returns the window that already has the focus,
        // not null.
        EXPECT_EQ(pAfter, c.m_bMoves ? &rTo : &rFrom);
        EXPECT_EQ(m_pMgr->GetFocus(), pAfter);
        rMenu.DestroyAndDelete();
    }
}

TEST_F(xUINavigationTest, TiesKeepTheEarlierAndUnusableWindowsAreSkipped)
{
    xCUIWindow& rMenu = AddWindow(*m_pDesktop, xCIntRect(0, 0, 200, 100));
    xCUIWindow& rFrom = AddNavigable(rMenu, xCIntRect(90, 40, 20, 20));
    xCUIWindow& rUp = AddNavigable(rMenu, xCIntRect(90, 0, 20, 20));
    // Same rectangle as rUp, hence the same angle and distance; only the order of adding can
    // decide.
    xCUIWindow& rUpTwin = AddNavigable(rMenu, xCIntRect(90, 0, 20, 20));
    rFrom.SetFocus();
    EXPECT_EQ(rMenu.HandleChildrenKeyboardNavigation(xCVec2(0.0f, -1.0f)), &rUp);
    EXPECT_NE(&rUp, &rUpTwin);

    // Disabled, hidden or modal-blocked: never chosen.
    rFrom.SetFocus();
    for (int i = 0; i < 3; ++i)
    {
        // Straight right of the focus, so it would win if it were usable. The two upper windows
        // are 90 degrees off this direction and cannot be chosen in its place.
        xCUIWindow& rRight = AddNavigable(rMenu, xCIntRect(140, 40, 20, 20));
        if (i == 0)
            rRight.SetEnabled(false);
        else if (i == 1)
            rRight.HideRightNow();
        else
            rRight._SetModalBlocked(true);
        EXPECT_EQ(rMenu.HandleChildrenKeyboardNavigation(xCVec2(1.0f, 0.0f)), &rFrom) << i;
        rRight.DestroyAndDelete();
    }
    // The first navigable child does not look at the enabled flag.
    rMenu.DeleteAllChildren();
    xCUIWindow& rPlain = AddWindow(rMenu, xCIntRect(0, 0, 5, 5));
    xCUIWindow& rDisabled = AddNavigable(rPlain, xCIntRect(0, 0, 5, 5));
    rDisabled.SetEnabled(false);
    // The flagged window is a grandchild, so the search has to descend through rPlain, which is
    // not navigable itself.
    EXPECT_EQ(rMenu.FindFirstNavigableChild(), &rDisabled);
    rMenu.DestroyAndDelete();
}

TEST_F(xUINavigationTest, NavigationWidensToTheParentsSiblingsButStaysInTheContainer)
{
    xCUIWindow& rMenu = AddWindow(*m_pDesktop, xCIntRect(0, 0, 150, 100));
    rMenu.SetInnerMargin(xCUIMargin());
    xCUIWindow& rRowA = AddWindow(rMenu, xCIntRect(0, 0, 150, 30));
    xCUIWindow& rRowB = AddWindow(rMenu, xCIntRect(0, 50, 150, 30));
    xCUIWindow& rA = AddNavigable(rRowA, xCIntRect(10, 5, 20, 20));
    xCUIWindow& rB = AddNavigable(rRowB, xCIntRect(10, 5, 20, 20));
    // Outside the container: never reached.
    AddNavigable(*m_pDesktop, xCIntRect(160, 5, 20, 20));
    rA.SetFocus();
    EXPECT_EQ(rMenu.HandleChildrenKeyboardNavigation(xCVec2(0.0f, 1.0f)), &rB);
    // The desktop's window at (160, 5) lies to the right and within the cone of rB, so only the
    // container's limit keeps the focus on rB.
    EXPECT_EQ(rMenu.HandleChildrenKeyboardNavigation(xCVec2(1.0f, 0.0f)), &rB);
    // GetChildHasFocus speaks of windows below, so it is true for the row and false for the
    // focused window itself.
    EXPECT_TRUE(rRowB.GetChildHasFocus());
    EXPECT_FALSE(rB.GetChildHasFocus());
    EXPECT_TRUE(rB.GetHasFocus());
    // A focus outside the container: none.
    m_pMgr->SetFocus(m_pDesktop);
    // Unlike a search that finds no candidate, a focus outside the container yields null.
    EXPECT_EQ(rMenu.HandleChildrenKeyboardNavigation(xCVec2(1.0f, 0.0f)), nullptr);
    rB.SetFocus();
    // Dropping the focus leaves none at all; it does not pass to the parent.
    rB.ForceLostFocus();
    EXPECT_EQ(m_pMgr->GetFocus(), nullptr);
}

TEST_F(xUINavigationTest, TheActionPressesOnlyAFocusedPictureButton)
{
    xCUIWindow& rMenu = AddWindow(*m_pDesktop, xCIntRect(0, 0, 200, 100));
    xCUIPictureButton* const pPicture = new xCUIPictureButton();
    rMenu.AddChild(*pPicture);
    pPicture->SetSize(40, 20, true);
    xSUIClickRecorder oRecorder;
    pPicture->m_oOnClick = oRecorder.ClickCall();
    pPicture->m_oOnValueChanged = oRecorder.ValueCall();
    xCUIButton* const pPlain = rMenu.AddButton("b"_xs);

    EXPECT_FALSE(rMenu.HandleChildrenKeyboardNavigationAndAction(xCVec2(), false));
    pPlain->SetFocus();
    EXPECT_FALSE(rMenu.HandleChildrenKeyboardNavigationAndAction(xCVec2(), true));
    pPicture->SetFocus();
    EXPECT_TRUE(rMenu.HandleChildrenKeyboardNavigationAndAction(xCVec2(), true));
    EXPECT_EQ(oRecorder.m_iClicks, 1);
    // A press without a pointer reports the middle of the button: half of 40 × 20.
    EXPECT_EQ(oRecorder.m_i2At, xCInt2(20, 10));
    // The event carries no left-button release, so a click handler cannot count on that flag.
    EXPECT_FALSE(oRecorder.m_oButtons.m_aButtons[xCUIMouseBtnStatus::Left].m_bReleased);
    pPicture->ForcePress();
    EXPECT_EQ(oRecorder.m_iClicks, 2);
    // A press from code sends no value event.
    EXPECT_EQ(oRecorder.m_iValues, 0);
}

TEST_F(xUINavigationTest, TabMovesForwardAndBackwardWithoutWrapping)
{
    // Two rows of two edits (tabbable windows) in a form.
    xCUIWindow& rForm = AddWindow(*m_pDesktop, xCIntRect(0, 0, 200, 100));
    xCUIWindow* apRows[2];
    xCUIWindow* apEdits[2][2];
    for (int r = 0; r < 2; ++r)
    {
        apRows[r] = &AddWindow(rForm, xCIntRect(0, r * 40, 200, 30));
        for (int e = 0; e < 2; ++e)
        {
            apEdits[r][e] = &AddWindow(*apRows[r], xCIntRect(e * 90, 0, 80, 20));
            // Only the edits are tabbable, so a move between rows must land on an edit and not on
            // the row.
            apEdits[r][e]->SetFlags(xCUIWindow::eFlagTabbable, true);
        }
    }
    apEdits[0][1]->SetFocus();
    // The request goes to the parent of the asking edit; the last argument is true for backward.
    // Row 0 has nothing after its second edit, so the search must go on into row 1 and take its
    // first.
    apRows[0]->HandleTabRequest(*apEdits[0][1], false);
    EXPECT_EQ(m_pMgr->GetFocus(), apEdits[1][0]);
    // Backward enters the previous row at its last edit, not its first.
    apRows[1]->HandleTabRequest(*apEdits[1][0], true);
    EXPECT_EQ(m_pMgr->GetFocus(), apEdits[0][1]);
    apEdits[1][1]->SetFocus();
    apRows[1]->HandleTabRequest(*apEdits[1][1], false);
    // After the last edit of the last row the focus stays where it is.
    EXPECT_EQ(m_pMgr->GetFocus(), apEdits[1][1]);
}
