// Pointer routing through the window tree: hit tests, hover and click focus,
// drag start, tooltips, pointer capture; the buttons' clicks and the check
// box's toggling, driven through the manager's injection.
#include "Common/UI/xUIButton.h"
#include "Common/UI/xUICheckBox.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUILayouter.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUIPictureButton.h"
#include "Tests/UI/xUITestDesktop.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
class xUIPointerTest : public xCUITestDesktop
{
protected:
    enum EAct
    {
        eNone,
        ePress,
        eHold,
        eRelease
    };
    static xCUIMouseBtnStatus Buttons(EAct act, int button = xCUIMouseBtnStatus::Left)
    {
        xCUIMouseBtnStatus oStatus;
        xCUISingleMouseBtnStatus& r = oStatus.m_aButtons[button];
        r.m_bPressed = act == ePress;
        r.m_bDown = act == ePress || act == eHold;
        r.m_bReleased = act == eRelease;
        return oStatus;
    }
    void Inject(xInt32 x, xInt32 y, EAct act, int button = xCUIMouseBtnStatus::Left)
    {
        m_pMgr->_InjectMouseInformation(m_pDesktop, xCInt2(x, y), Buttons(act, button));
    }
    // A window that starts a drag with one object when asked.
    struct xSDragStarter
    {
        void OnDrag(xCUIDragEvent& event)
        {
            if (!event.m_bBegin)
                return;
            ++m_iStarts;
            event.m_pDragData->m_voObjects.AddCopy(xCTypedPtr());
        }
        int m_iStarts = 0;
    };
    // Two 40-pixel windows side by side with tooltips, the upper one added
    // last (so entered before the lower one is left), and the shared label's
    // visibility events counted while it lives.
    struct xSTwoTips
    {
        xSTwoTips(xUIPointerTest& test, xCTStr<char> const& lower, xCTStr<char> const& upper)
            : m_rLower(test.AddWindow(*test.m_pDesktop, xCIntRect(0, 0, 40, 40))),
              m_rUpper(test.AddWindow(*test.m_pDesktop, xCIntRect(50, 0, 40, 40))),
              m_pLabel(test.m_pMgr->_GetToolTipLabel())
        {
            m_rLower.SetInnerMargin(xCUIMargin());
            m_rUpper.SetInnerMargin(xCUIMargin());
            m_rLower.SetToolTip(lower);
            m_rUpper.SetToolTip(upper);
            if (m_pLabel)
                m_pLabel->m_oOnVisibility = xCTCall1<xCUIVisibleEvent&>(this, &xSTwoTips::OnVisibility);
        }
        ~xSTwoTips()
        {
            if (m_pLabel)
                m_pLabel->m_oOnVisibility = xCTCall1<xCUIVisibleEvent&>();
        }
        void OnVisibility(xCUIVisibleEvent& event) { (event.m_bVisible ? m_iShown : m_iHidden) += 1; }
        xCUIWindow& m_rLower;
        xCUIWindow& m_rUpper;
        xCUIWindow* const m_pLabel;
        int m_iShown = 0;
        int m_iHidden = 0;
    };
};
} // namespace

TEST_F(xUIPointerTest, EdgesHitOnTheRightAndBottomOnly)
{
    xCUIWindow& rWindow = AddWindow(*m_pDesktop, xCIntRect(10, 10, 20, 10));
    struct xSCase
    {
        xCInt2 m_i2At;
        bool m_bHit;
    };
    xSCase const aCases[] = {{xCInt2(0, 5), false},  {xCInt2(5, 0), false},  {xCInt2(20, 5), true},
                             {xCInt2(5, 10), true},  {xCInt2(21, 5), false}, {xCInt2(1, 1), true},
                             {xCInt2(INT_MIN, 5), false}, {xCInt2(INT_MAX, INT_MAX), false}};
    for (xSCase const& c : aCases)
        EXPECT_EQ(rWindow.HitTest(c.m_i2At), c.m_bHit) << c.m_i2At.m_iX << "," << c.m_i2At.m_iY;
    // Near the integer limits the child offsets saturate instead of wrapping.
    rWindow.SetPosition(xCInt2(-100, -100));
    EXPECT_EQ(m_pDesktop->GetHigherWindowAt(xCInt2(INT_MAX, INT_MAX), false), nullptr);
    m_pDesktop->OnMouseOver(xCInt2(INT_MIN, INT_MIN), Buttons(eNone));
    EXPECT_FALSE(rWindow.HasFlags(xCUIWindow::eFlagMouseInside));
}

// The walk follows the children's order as it changes (added, raised,
// lowered, removed), and a handler that deletes a sibling still to be
// walked does not leave the walk on a freed window.
TEST_F(xUIPointerTest, ThePointerFollowsTheChildrenOrderAsItChanges)
{
    xCUIWindow& rLow = AddWindow(*m_pDesktop, xCIntRect(10, 10, 40, 40));
    xCUIWindow& rMiddle = AddWindow(*m_pDesktop, xCIntRect(10, 10, 40, 40));
    xCUIWindow* const pTop = &AddWindow(*m_pDesktop, xCIntRect(10, 10, 40, 40));
    auto Over = [&] {
        Inject(30, 30, eNone);
        return m_pMgr->MouseIsOverWindowThisFrame();
    };
    EXPECT_EQ(Over(), pTop);
    rLow.BringToFront();
    EXPECT_EQ(Over(), &rLow);
    rLow.SendToBack();
    EXPECT_EQ(Over(), pTop);
    pTop->DestroyAndDelete();
    EXPECT_EQ(Over(), &rMiddle);
    struct xSDeleter
    {
        void OnMouse(xCUIEvent&)
        {
            if (m_pVictim)
                m_pVictim->DestroyAndDelete();
            m_pVictim = nullptr;
        }
        xCUIWindow* m_pVictim = nullptr;
    } oDeleter;
    oDeleter.m_pVictim = &rLow;
    rMiddle.m_oOnMouse = xCTCall1<xCUIEvent&>(&oDeleter, &xSDeleter::OnMouse);
    unsigned const uBefore = m_pDesktop->GetChildCount();
    EXPECT_EQ(Over(), &rMiddle);
    EXPECT_EQ(m_pDesktop->GetChildCount(), uBefore - 1);
    // Walked once: still hovered, not quit by a second pass over it.
    EXPECT_TRUE(rMiddle.HasFlags(xCUIWindow::eFlagMouseInside));
    EXPECT_EQ(Over(), &rMiddle);
}

// A run of windows each the only child of the one above is walked down and
// back up without a call a level, as far as a fixed depth, and by a call past
// it: every level is entered and left the same way on both sides of that
// depth, and only the deepest takes the hover and the tooltip.
TEST_F(xUIPointerTest, ARunOfOnlyChildrenIsEnteredAndLeftAtAnyDepth)
{
    for (int iDepth : {1, 2, 16, 17, 40})
    {
        SCOPED_TRACE(iDepth);
        std::vector<xCUIWindow*> vRun;
        xCUIWindow* pParent = m_pDesktop;
        for (int i = 0; i < iDepth; ++i)
        {
            xCUIWindow& rWindow = AddWindow(*pParent, xCIntRect(0, 0, 100, 100));
            rWindow.SetInnerMargin(xCUIMargin());
            rWindow.SetToolTip("tip"_xs);
            vRun.push_back(&rWindow);
            pParent = &rWindow;
        }
        Inject(50, 50, eNone);
        for (xCUIWindow* pWindow : vRun)
            EXPECT_TRUE(pWindow->HasFlags(xCUIWindow::eFlagMouseInside));
        EXPECT_EQ(m_pMgr->MouseIsOverWindowThisFrame(), vRun.back());
        EXPECT_EQ(m_pMgr->GetToolTipOwner(), vRun.back());
        Inject(300, 300, eNone);
        for (xCUIWindow* pWindow : vRun)
            EXPECT_FALSE(pWindow->HasFlags(xCUIWindow::eFlagMouseInside));
        EXPECT_EQ(m_pMgr->GetToolTipOwner(), nullptr);
        vRun.front()->DestroyAndDelete();
    }
}

// A handler in the middle of a run that gives its window's parent a second
// child: the walk goes on below the child it came from, so the new window,
// added on top, is first reached at the next frame and then takes the pointer
// (the window it came from does not take it, so a walk that went over the
// children again would enter the new one at once).
TEST_F(xUIPointerTest, AChildAddedInARunIsReachedAtTheNextFrame)
{
    xCUIWindow& rTop = AddWindow(*m_pDesktop, xCIntRect(0, 0, 100, 100));
    xCUIWindow& rMiddle = AddWindow(rTop, xCIntRect(0, 0, 80, 80));
    xCUIWindow& rDeep = AddWindow(rMiddle, xCIntRect(0, 0, 60, 60));
    AddWindow(rDeep, xCIntRect(0, 0, 40, 40));
    struct xSAdder
    {
        void OnMouse(xCUIEvent&)
        {
            if (m_pParent && !m_pAdded)
            {
                m_pAdded = m_pParent->AddWindow();
                m_pAdded->SetSize(70, 70, true);
            }
        }
        xCUIWindow* m_pParent;
        xCUIWindow* m_pAdded;
    } oAdder{&rMiddle, nullptr};
    rDeep.m_oOnMouse = xCTCall1<xCUIEvent&>(&oAdder, &xSAdder::OnMouse);
    rDeep.SetFlags(xCUIWindow::eFlagHittable, false);
    Inject(20, 20, eNone);
    ASSERT_NE(oAdder.m_pAdded, nullptr);
    EXPECT_TRUE(rDeep.HasFlags(xCUIWindow::eFlagMouseInside));
    EXPECT_FALSE(oAdder.m_pAdded->HasFlags(xCUIWindow::eFlagMouseInside));
    EXPECT_TRUE(rMiddle.HasFlags(xCUIWindow::eFlagMouseInside));
    EXPECT_TRUE(rTop.HasFlags(xCUIWindow::eFlagMouseInside));
    Inject(21, 21, eNone);
    EXPECT_TRUE(oAdder.m_pAdded->HasFlags(xCUIWindow::eFlagMouseInside));
    EXPECT_FALSE(rDeep.HasFlags(xCUIWindow::eFlagMouseInside));
    EXPECT_EQ(m_pMgr->MouseIsOverWindowThisFrame(), oAdder.m_pAdded);
}

TEST_F(xUIPointerTest, ALabelOverAButtonLetsTheButtonTakeHoverAndClick)
{
    xCUIButton* const pButton = m_pDesktop->AddButton("Go"_xs);
    pButton->SetSize(60, 20, true);
    pButton->SetPosition(xCInt2(10, 10));
    xSUIClickRecorder oRecorder;
    pButton->m_oOnClick = oRecorder.ClickCall();
    xCUILabel* const pLabel = m_pDesktop->AddLabel("over"_xs, false);
    pLabel->SetFlags(xCUIWindow::eFlagHittable, false);
    pLabel->SetSize(60, 20, true);
    pLabel->SetPosition(xCInt2(10, 10));
    Inject(30, 20, ePress);
    EXPECT_EQ(m_pMgr->MouseIsOverWindowThisFrame(), pButton);
    EXPECT_EQ(m_pMgr->GetFocus(), pButton);
    EXPECT_TRUE(pButton->HasFlags(xCUIWindow::eFlagMouseInside));
    Inject(30, 20, eRelease);
    EXPECT_EQ(oRecorder.m_iClicks, 1);
    // The event is in the button's client coordinates (inner margins 4, 2).
    EXPECT_EQ(oRecorder.m_i2At, xCInt2(30 - 10 - 4, 20 - 10 - 2));
}

TEST_F(xUIPointerTest, APressFocusesTheDeepestFocusableWindowOnly)
{
    xCUIWindow& rOuter = AddWindow(*m_pDesktop, xCIntRect(0, 0, 100, 80));
    xCUIWindow& rInner = AddWindow(rOuter, xCIntRect(0, 0, 50, 40));
    struct xSFocusCounter
    {
        void OnFocus(xCUIFocusEvent& event) { m_iGains += event.m_bGained ? 1 : 0; }
        int m_iGains = 0;
    } oOuter, oInner;
    rOuter.m_oOnFocus = xCTCall1<xCUIFocusEvent&>(&oOuter, &xSFocusCounter::OnFocus);
    rInner.m_oOnFocus = xCTCall1<xCUIFocusEvent&>(&oInner, &xSFocusCounter::OnFocus);
    Inject(20, 20, ePress, xCUIMouseBtnStatus::Middle);
    EXPECT_EQ(m_pMgr->GetFocus(), &rInner);
    EXPECT_EQ(oInner.m_iGains, 1);
    EXPECT_EQ(oOuter.m_iGains, 0);
    // Moving without a press changes nothing.
    Inject(80, 70, eNone);
    EXPECT_EQ(m_pMgr->GetFocus(), &rInner);
}

TEST_F(xUIPointerTest, ADragStartsAtAManhattanDistanceOfFour)
{
    struct xSCase
    {
        xCInt2 m_i2Move;
        bool m_bStarts;
    };
    xSCase const aCases[] = {{xCInt2(3, 0), false}, {xCInt2(0, -3), false}, {xCInt2(2, 2), true}, {xCInt2(-4, 0), true}};
    for (xSCase const& c : aCases)
    {
        xCUIWindow& rSource = AddWindow(*m_pDesktop, xCIntRect(20, 20, 60, 60));
        xSDragStarter oStarter;
        rSource.m_oOnDrag = xCTCall1<xCUIDragEvent&>(&oStarter, &xSDragStarter::OnDrag);
        Inject(50, 50, ePress);
        Inject(50 + c.m_i2Move.m_iX, 50 + c.m_i2Move.m_iY, eHold);
        EXPECT_EQ(oStarter.m_iStarts, c.m_bStarts ? 1 : 0) << c.m_i2Move.m_iX << "," << c.m_i2Move.m_iY;
        EXPECT_EQ(m_pMgr->GrabDragData().IsRunning(), c.m_bStarts);
        Inject(50, 50, eRelease);
        EXPECT_FALSE(m_pMgr->GrabDragData().IsRunning());
        rSource.DestroyAndDelete();
    }
}

TEST_F(xUIPointerTest, ADropGoesToTheWindowUnderThePointer)
{
    xCUIWindow& rSource = AddWindow(*m_pDesktop, xCIntRect(0, 0, 50, 50));
    xCUIWindow& rTarget = AddWindow(*m_pDesktop, xCIntRect(100, 0, 50, 50));
    xSDragStarter oStarter;
    rSource.m_oOnDrag = xCTCall1<xCUIDragEvent&>(&oStarter, &xSDragStarter::OnDrag);
    struct xSTarget
    {
        void OnDrag(xCUIDragEvent& event)
        {
            event.m_bAccept = true;
            event.m_sHintText = "drop here"_xs;
            if (event.m_bDropped)
            {
                ++m_iDrops;
                event.m_pDragData->Reset();
            }
        }
        int m_iDrops = 0;
    } oTarget;
    rTarget.m_oOnDrag = xCTCall1<xCUIDragEvent&>(&oTarget, &xSTarget::OnDrag);
    Inject(20, 20, ePress);
    Inject(30, 20, eHold);
    ASSERT_TRUE(m_pMgr->GrabDragData().IsRunning());
    Inject(120, 20, eHold);
    EXPECT_TRUE(m_pMgr->IsDropAccepted());
    EXPECT_EQ(m_pMgr->GrabDragData().m_sHintText, "drop here"_xs);
    Inject(120, 20, eRelease);
    EXPECT_EQ(oTarget.m_iDrops, 1);
    // Reset keeps the hint and sets the mode back to 2.
    EXPECT_EQ(m_pMgr->GrabDragData().m_sHintText, "drop here"_xs);
    EXPECT_EQ(m_pMgr->GrabDragData().m_i32Mode, 2);
}

TEST_F(xUIPointerTest, TooltipsShowOnlyWhenNothingBlocksThem)
{
    xCUIWindow& rParent = AddWindow(*m_pDesktop, xCIntRect(0, 0, 200, 100));
    rParent.SetInnerMargin(xCUIMargin());
    xCUIWindow& rTipped = AddWindow(rParent, xCIntRect(10, 10, 50, 30));
    rTipped.SetInnerMargin(xCUIMargin());
    rTipped.SetToolTip("tip"_xs);
    xCUIWindow* const pLabel = m_pMgr->_GetToolTipLabel();
    ASSERT_NE(pLabel, nullptr);

    // The shared label lands 20 right of and below the pointer.
    Inject(30, 20, eNone);
    EXPECT_EQ(m_pMgr->GetToolTipOwner(), &rTipped);
    EXPECT_TRUE(pLabel->IsVisible());
    EXPECT_EQ(pLabel->GetTitle(), "tip"_xs);
    EXPECT_EQ(pLabel->GetPosition(), xCInt2(50, 40));
    EXPECT_EQ(pLabel->GetParent(), m_pDesktop);
    // Leaving hides it, even before its fade has shown anything.
    Inject(150, 80, eNone);
    EXPECT_EQ(m_pMgr->GetToolTipOwner(), &rParent);
    EXPECT_FALSE(pLabel->IsVisible());

    // Near the desktop's corner it stays 10 inside.
    rTipped.SetPosition(xCInt2(140, 60));
    Inject(185, 85, eNone);
    EXPECT_EQ(m_pMgr->GetToolTipOwner(), &rTipped);
    EXPECT_EQ(pLabel->GetPosition(), xCInt2(200 - 10 - pLabel->GetWidth(), 100 - 10 - pLabel->GetHeight()));
    Inject(150, 20, eNone);

    // A held button, a disabled or a modal-blocked ancestor: no tooltip.
    rTipped.SetPosition(xCInt2(10, 10));
    Inject(30, 20, ePress);
    EXPECT_FALSE(pLabel->IsVisible());
    Inject(150, 80, eRelease);
    for (int i = 0; i < 2; ++i)
    {
        if (i == 0)
            rParent.SetEnabled(false);
        else
            rParent._SetModalBlocked(true);
        Inject(30, 20, eNone);
        EXPECT_NE(m_pMgr->GetToolTipOwner(), &rTipped) << i;
        EXPECT_FALSE(pLabel->IsVisible()) << i;
        Inject(150, 80, eNone);
        rParent.SetEnabled(true);
        rParent._SetModalBlocked(false);
    }

    // An empty text makes the owner and shows nothing.
    rTipped.SetToolTip(""_xs);
    Inject(30, 20, eNone);
    EXPECT_EQ(m_pMgr->GetToolTipOwner(), &rTipped);
    EXPECT_FALSE(pLabel->IsVisible());
}

TEST_F(xUIPointerTest, ACapturedPointerSkipsTheDesktop)
{
    xCUIWindow& rSlider = AddWindow(*m_pDesktop, xCIntRect(20, 20, 40, 10));
    rSlider.SetInnerMargin(xCUIMargin());
    struct xSCounter
    {
        void OnMouse(xCUIEvent& event)
        {
            ++m_iCalls;
            m_i2Last = event.m_i2Position;
        }
        int m_iCalls = 0;
        xCInt2 m_i2Last;
    } oDesktop, oSlider;
    m_pDesktop->m_oOnMouse = xCTCall1<xCUIEvent&>(&oDesktop, &xSCounter::OnMouse);
    rSlider.m_oOnMouse = xCTCall1<xCUIEvent&>(&oSlider, &xSCounter::OnMouse);
    rSlider.StealMouse();
    Inject(150, 90, eHold);
    EXPECT_EQ(oDesktop.m_iCalls, 0);
    EXPECT_EQ(oSlider.m_iCalls, 1);
    EXPECT_EQ(oSlider.m_i2Last, xCInt2(130, 70));
    EXPECT_EQ(m_pMgr->MouseIsOverWindowThisFrame(), &rSlider);
    rSlider.UnStealMouse();
    Inject(150, 90, eNone);
    EXPECT_EQ(oDesktop.m_iCalls, 1);
}

TEST_F(xUIPointerTest, ATurnedChildIsHitWhereItIsDrawn)
{
    // A 60 x 10 bar turned by a quarter turn about its centre (30, 5) stands
    // upright: drawn from x 25 to 35 and y -25 to 35 of its own frame.
    xCUIWindow& rHolder = AddWindow(*m_pDesktop, xCIntRect(0, 0, 200, 100));
    rHolder.SetInnerMargin(xCUIMargin());
    xCUIWindow& rBar = AddWindow(rHolder, xCIntRect(50, 40, 60, 10));
    rBar.SetInnerMargin(xCUIMargin());
    rBar.SetAngle(float(M_PI / 2.0));
    Inject(50 + 30, 40 + 30, eNone);
    EXPECT_TRUE(rBar.HasFlags(xCUIWindow::eFlagMouseInside));
    Inject(50 + 55, 40 + 5, eNone);
    EXPECT_FALSE(rBar.HasFlags(xCUIWindow::eFlagMouseInside));
    // A turn that is not finite counts as none.
    rBar.SetAngle(NAN);
    Inject(50 + 55, 40 + 5, eNone);
    EXPECT_TRUE(rBar.HasFlags(xCUIWindow::eFlagMouseInside));
}

TEST_F(xUIPointerTest, AButtonClicksOnReleaseInsideAfterAPress)
{
    xCUIButton* const pButton = m_pDesktop->AddButton("Go"_xs);
    pButton->SetSize(60, 20, true);
    pButton->SetPosition(xCInt2(10, 10));
    xSUIClickRecorder oRecorder;
    pButton->m_oOnClick = oRecorder.ClickCall();
    pButton->m_oOnValueChanged = oRecorder.ValueCall();
    // Press, leave, release outside: nothing.
    Inject(30, 20, ePress);
    Inject(150, 80, eHold);
    Inject(150, 80, eRelease);
    EXPECT_EQ(oRecorder.m_iClicks, 0);
    // Press, leave, come back holding, release: one click.
    Inject(30, 20, ePress);
    Inject(150, 80, eHold);
    Inject(31, 20, eHold);
    Inject(31, 20, eRelease);
    EXPECT_EQ(oRecorder.m_iClicks, 1);
    EXPECT_EQ(oRecorder.m_iValues, 1);
    EXPECT_TRUE(oRecorder.m_bFinal);
    // The right button clicks too.
    Inject(32, 20, ePress, xCUIMouseBtnStatus::Right);
    Inject(32, 20, eRelease, xCUIMouseBtnStatus::Right);
    EXPECT_EQ(oRecorder.m_iClicks, 2);
    // No click call: the value event still comes.
    pButton->m_oOnClick = xCTCall1<xCUIEvent&>();
    Inject(33, 20, ePress);
    Inject(33, 20, eRelease);
    EXPECT_EQ(oRecorder.m_iValues, 3);
}

TEST_F(xUIPointerTest, UnderADisabledParentNothingClicksOrToggles)
{
    xCUIWindow& rParent = AddWindow(*m_pDesktop, xCIntRect(0, 0, 200, 100));
    rParent.SetInnerMargin(xCUIMargin());
    xCUIButton* const pButton = rParent.AddButton("Go"_xs);
    pButton->SetSize(60, 20, true);
    xCUICheckBox* const pBox = rParent.AddCheckBox("box"_xs, false);
    pBox->SetPosition(xCInt2(100, 0));
    xSUIClickRecorder oRecorder;
    pButton->m_oOnClick = oRecorder.ClickCall();
    pBox->m_oOnClick = oRecorder.ClickCall();
    rParent.SetEnabled(false);
    for (xCInt2 const& oAt : {xCInt2(20, 10), xCInt2(110, 10)})
    {
        Inject(oAt.m_iX, oAt.m_iY, ePress);
        Inject(oAt.m_iX, oAt.m_iY, eRelease);
    }
    EXPECT_EQ(oRecorder.m_iClicks, 0);
    EXPECT_FALSE(pBox->IsChecked());
    // It looks the same: the hover frame still follows the pointer.
    Inject(20, 10, eNone);
    EXPECT_TRUE(pButton->HasFlags(xCUIWindow::eFlagMouseInside));
}

TEST_F(xUIPointerTest, CheckBoxStatesFollowClicks)
{
    xCUICheckBox* const pBox = m_pDesktop->AddCheckBox("box"_xs, false);
    xSUIClickRecorder oRecorder;
    pBox->m_oOnClick = oRecorder.ClickCall();
    pBox->m_oOnValueChanged = oRecorder.ValueCall();
    xInt32 const iSide = xCUISkiningInfo::CheckBoxSize();
    struct xSCase
    {
        xCTriBool::EType m_eBefore;
        bool m_bToggles;
        xCTriBool::EType m_eAfter;
    };
    xSCase const aCases[] = {{xCTriBool::False, true, xCTriBool::True},
                             {xCTriBool::True, true, xCTriBool::False},
                             {xCTriBool::Default, true, xCTriBool::True},
                             {xCTriBool::True, false, xCTriBool::True}};
    int i = 0;
    for (xSCase const& c : aCases)
    {
        pBox->SetChecked(c.m_eBefore);
        pBox->SetTogglesOnClick(c.m_bToggles);
        // Any release over the box counts, without a press.
        Inject(iSide / 2 + (i % 2), iSide / 2, eRelease);
        EXPECT_EQ(pBox->GetCheckState(), c.m_eAfter) << i;
        ++i;
        EXPECT_EQ(oRecorder.m_iValues, i);
        EXPECT_EQ(oRecorder.m_iClicks, i);
        EXPECT_EQ(oRecorder.m_pWindow, pBox);
    }
    // The picture shows the checked and unchecked cells.
    pBox->SetChecked(true);
    EXPECT_NEAR(pBox->GetPicture()->GetQuad().m_av2Uv[0].m_fX, 25.0f / 196.0f, 1e-5f);
    EXPECT_NEAR(pBox->GetPicture()->GetQuad().m_av2Uv[0].m_fY, 301.0f / 326.0f, 1e-5f);
    pBox->SetChecked(false);
    EXPECT_NEAR(pBox->GetPicture()->GetQuad().m_av2Uv[0].m_fX, 0.0f, 1e-5f);
    EXPECT_EQ(pBox->GetPicture()->GetSize(), xCInt2(iSide, iSide));
    EXPECT_EQ(pBox->GetLabel()->GetTitle(), "box"_xs);
}

TEST_F(xUIPointerTest, AnIconWidensAButtonByItsHeightAndFour)
{
    xCUIButton* const pPlain = m_pDesktop->AddButton("abc"_xs);
    xCUIButton* const pIcon = m_pDesktop->AddButton("abc"_xs);
    pIcon->SetIcon(xCTResourcePtr<xCTexture>(&m_oSkinTexture));
    EXPECT_EQ(pIcon->GetWidth(), pPlain->GetWidth() + c_iLine + 4);
    EXPECT_EQ(pPlain->GetWidth(), 3 * c_iGlyph + 4 + 4);
    EXPECT_EQ(pPlain->GetHeight(), c_iLine + 2 + 2);
    EXPECT_TRUE(pPlain->HasFlags(xCUIWindow::eFlagTabbable));
}

TEST_F(xUIPointerTest, ThePressedMessageBoxOkGoesAtTheNextUpdate)
{
    m_pMgr->ShowMessageBox("Kestrel Moor"_xs);
    xCUIWindow* const pBox = m_pMgr->GetTopModal();
    ASSERT_NE(pBox, nullptr);
    xCUIWindow* const pOk = pBox->GetChildren().GetLast();
    xCInt2 const oAt = pOk->ComputeScreenPosition();
    Inject(oAt.m_iX + 5, oAt.m_iY + 5, ePress);
    Inject(oAt.m_iX + 5, oAt.m_iY + 5, eRelease);
    EXPECT_TRUE(m_pMgr->IsDelayDeleteWindow(*pBox));
    Step(0.0f);
    EXPECT_FALSE(m_pMgr->HasTopModal());
    EXPECT_EQ(m_pDesktop->GetChildren().GetLast() == pBox, false);
    EXPECT_EQ(m_pMgr->GetFocus(), nullptr);
}

TEST_F(xUIPointerTest, APictureButtonClicksAndTakesTheFocusOnlyWhenItIsUnderThePointer)
{
    xCUIPictureButton* const pButton = m_pDesktop->AddPictureButton(xCTResourcePtr<xCTexture>());
    pButton->SetSize(40, 20, true);
    pButton->m_bHighlightFollowsFocus = true;
    xSUIClickRecorder oRecorder;
    pButton->m_oOnClick = oRecorder.ClickCall();
    pButton->m_oOnValueChanged = oRecorder.ValueCall();
    Inject(10, 10, eNone);
    EXPECT_EQ(m_pMgr->GetFocus(), pButton);
    EXPECT_TRUE(pButton->IsHighlighted());
    Inject(10, 10, ePress);
    Inject(10, 10, eRelease);
    EXPECT_EQ(oRecorder.m_iClicks, 1);
    EXPECT_EQ(oRecorder.m_iValues, 1);
    // A hittable window over it takes the pointer: no click.
    xCUIWindow& rCover = AddWindow(*m_pDesktop, xCIntRect(0, 0, 40, 20));
    Inject(12, 10, ePress);
    Inject(12, 10, eRelease);
    EXPECT_EQ(oRecorder.m_iClicks, 1);
    // Not hittable: the pointer goes through to the button again.
    rCover.SetFlags(xCUIWindow::eFlagHittable, false);
    Inject(14, 10, ePress);
    Inject(14, 10, eRelease);
    EXPECT_EQ(oRecorder.m_iClicks, 2);
}

namespace
{
// Supplies a tooltip window of its own, or handles the request without one.
struct xSTipSupplier
{
    void OnShow(xCUIToolTipEvent& event)
    {
        ++m_iShows;
        event.m_bHandled = m_bHandle;
        if (!m_bSupply)
            return;
        m_pTip = m_pDesktop->AddWindow();
        m_pTip->SetSize(30, 12, true);
        event.m_pToolTip = m_pTip;
    }
    void OnHide(xCUIToolTipEvent&) { ++m_iHides; }
    xCUIDesktop* m_pDesktop = nullptr;
    xCUIWindow* m_pTip = nullptr;
    bool m_bSupply = true;
    bool m_bHandle = false;
    int m_iShows = 0;
    int m_iHides = 0;
};
} // namespace

TEST_F(xUIPointerTest, ACallbackSuppliesItsOwnTooltipWindow)
{
    xCUIWindow& rParent = AddWindow(*m_pDesktop, xCIntRect(0, 0, 200, 100));
    rParent.SetInnerMargin(xCUIMargin());
    xCUIWindow& rTipped = AddWindow(rParent, xCIntRect(10, 10, 50, 30));
    rTipped.SetInnerMargin(xCUIMargin());
    rTipped.SetToolTip("ignored"_xs);
    xSTipSupplier oSupplier;
    oSupplier.m_pDesktop = m_pDesktop;
    rTipped.m_oOnToolTipShow = xCTCall1<xCUIToolTipEvent&>(&oSupplier, &xSTipSupplier::OnShow);
    rTipped.m_oOnToolTipHide = xCTCall1<xCUIToolTipEvent&>(&oSupplier, &xSTipSupplier::OnHide);
    xCUIWindow* const pLabel = m_pMgr->_GetToolTipLabel();

    // The supplied window shows at the pointer + (20, 20), takes no pointer,
    // fades slower than the label; the shared label stays hidden.
    Inject(30, 20, eNone);
    ASSERT_NE(oSupplier.m_pTip, nullptr);
    xCUIWindow* const pTip = oSupplier.m_pTip;
    EXPECT_EQ(rTipped.GetOwnToolTip(), pTip);
    EXPECT_EQ(m_pMgr->GetToolTipOwner(), &rTipped);
    EXPECT_EQ(pTip->GetPosition(), xCInt2(50, 40));
    EXPECT_TRUE(pTip->IsVisible());
    EXPECT_FALSE(pTip->HasFlags(xCUIWindow::eFlagHittable));
    EXPECT_EQ(pTip->GetFadeDuration(), 0.5f);
    EXPECT_FALSE(pLabel && pLabel->IsVisible());
    // Staying over the window asks no new tooltip.
    Inject(31, 21, eNone);
    EXPECT_EQ(oSupplier.m_iShows, 1);

    // Leaving hides it at once, tells the callback and queues the window's deletion.
    Inject(150, 80, eNone);
    EXPECT_EQ(rTipped.GetOwnToolTip(), nullptr);
    EXPECT_EQ(oSupplier.m_iHides, 1);
    EXPECT_FALSE(pTip->IsVisible());
    EXPECT_TRUE(m_pMgr->IsDelayDeleteWindow(*pTip));
    Step(0.016f);
    EXPECT_EQ(m_pMgr->GetDelayDeleteCount(), 0u);

    // A handled request without a window shows nothing, not even the text.
    oSupplier.m_bSupply = false;
    oSupplier.m_bHandle = true;
    Inject(30, 20, eNone);
    EXPECT_EQ(oSupplier.m_iShows, 2);
    EXPECT_EQ(rTipped.GetOwnToolTip(), nullptr);
    EXPECT_FALSE(pLabel && pLabel->IsVisible());
    Inject(150, 80, eNone);
    // Not handled: the text shows in the shared label.
    oSupplier.m_bHandle = false;
    Inject(30, 20, eNone);
    ASSERT_NE(pLabel, nullptr);
    EXPECT_TRUE(pLabel->IsVisible());
    EXPECT_EQ(pLabel->GetTitle(), "ignored"_xs);
}

// The walk keeps each parent's children's boxes between frames: every change
// to a child after a frame is seen at the next one, for the child under the
// pointer (it is quit) and for one beside it (it takes the pointer).
TEST_F(xUIPointerTest, KeptBoxesFollowMovesHidesTurnsAndRemovals)
{
    struct xSCase
    {
        char const* m_szChange;
        void (*m_pChange)(xCUIWindow& hovered, xCUIWindow& far);
        bool m_bHoveredStays;
        bool m_bFarTakes;
    };
    xSCase const aCases[] = {
        {"hovered moved away", [](xCUIWindow& h, xCUIWindow&) { h.SetPosition(xCInt2(300, 300)); }, false, false},
        {"far moved under", [](xCUIWindow&, xCUIWindow& f) { f.SetPosition(xCInt2(18, 18)); }, false, true},
        {"hovered shrunk", [](xCUIWindow& h, xCUIWindow&) { h.SetSize(5, 5, true); }, false, false},
        {"far grown over", [](xCUIWindow&, xCUIWindow& f) { f.SetSize(10, 10, true); }, false, true},
        {"hovered hidden", [](xCUIWindow& h, xCUIWindow&) { h.HideRightNow(); }, false, false},
        {"hovered not hittable", [](xCUIWindow& h, xCUIWindow&) { h.SetFlags(xCUIWindow::eFlagHittable, false); },
         true, false},
        {"hovered turned off the pointer",
         [](xCUIWindow& h, xCUIWindow&) {
             h.SetSize(60, 10, true);
             h.SetAngle(float(M_PI / 2.0));
         },
         false, false},
        {"far removed", [](xCUIWindow&, xCUIWindow& f) { f.DestroyAndDelete(); }, true, false},
        {"hovered removed", [](xCUIWindow& h, xCUIWindow&) { h.DestroyAndDelete(); }, false, false},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szChange);
        xCUIWindow& rHolder = AddWindow(*m_pDesktop, xCIntRect(0, 0, 500, 500));
        rHolder.SetInnerMargin(xCUIMargin());
        // The far window is on top, beside the pointer (16 to 17) but not under it.
        xCUIWindow& rHovered = AddWindow(rHolder, xCIntRect(10, 10, 40, 40));
        rHovered.SetInnerMargin(xCUIMargin());
        xCUIWindow& rFar = AddWindow(rHolder, xCIntRect(15, 15, 2, 2));
        Inject(20, 20, eNone);
        Inject(21, 21, eNone);
        ASSERT_EQ(m_pMgr->MouseIsOverWindowThisFrame(), &rHovered);
        bool const bHoveredGoes = std::string(c.m_szChange) == "hovered removed";
        bool const bFarGoes = std::string(c.m_szChange) == "far removed";
        c.m_pChange(rHovered, rFar);
        Inject(20, 20, eNone);
        xCUIWindow* const pOver = m_pMgr->MouseIsOverWindowThisFrame();
        if (!bHoveredGoes)
        {
            EXPECT_EQ(rHovered.HasFlags(xCUIWindow::eFlagMouseInside), c.m_bHoveredStays);
        }
        if (!bFarGoes)
        {
            EXPECT_EQ(rFar.HasFlags(xCUIWindow::eFlagMouseInside), c.m_bFarTakes);
            EXPECT_EQ(pOver == &rFar, c.m_bFarTakes);
        }
        if (!c.m_bFarTakes && !c.m_bHoveredStays)
        {
            EXPECT_EQ(pOver, &rHolder);
        }
        // Moved back, the pointer finds each window where it is now.
        if (!bFarGoes)
        {
            rFar.SetPosition(xCInt2(200, 200));
            rFar.SetSize(20, 20, true);
            Inject(210, 210, eNone);
            EXPECT_EQ(m_pMgr->MouseIsOverWindowThisFrame(), &rFar);
        }
        rHolder.DestroyAndDelete();
    }
}

// The walk's children's boxes against the plain definition: topmost first,
// the first visible child whose saturated difference to the pointer lies in
// 0 < r <= size takes it (one that is not hittable lets the search go on).
// Corners and sides near the integer limits, empty and negative sides,
// hidden and not hittable children, turns that are not finite; the children
// change between frames.
TEST_F(xUIPointerTest, TheKeptBoxesFindWhatThePlainWalkFinds)
{
    std::mt19937 oRandom(79);
    auto const Pick = [&oRandom](std::initializer_list<xInt32> edges, xInt32 low, xInt32 high) {
        std::uniform_int_distribution<int> oWhich(0, int(edges.size()));
        int const i = oWhich(oRandom);
        if (i < int(edges.size()))
            return edges.begin()[i];
        return std::uniform_int_distribution<xInt32>(low, high)(oRandom);
    };
    auto const Corner = [&] { return Pick({INT_MIN, INT_MIN + 3, INT_MAX - 3, INT_MAX, 0}, -60, 60); };
    auto const Side = [&] { return Pick({0, 1, -4, INT_MAX, INT_MAX - 1}, 1, 90); };
    auto const Coin = [&oRandom](int percent) { return std::uniform_int_distribution<int>(0, 99)(oRandom) < percent; };
    std::vector<xCUIWindow*> vChildren;
    for (int i = 0; i < 24; ++i)
        vChildren.push_back(&AddWindow(*m_pDesktop, xCIntRect(0, 0, 1, 1)));
    auto const Change = [&](xCUIWindow& w) {
        w.SetPosition(xCInt2(Corner(), Corner()));
        w.SetSize(xCInt2(Side(), Side()), true);
        w.SetFlags(xCUIWindow::eFlagHittable, !Coin(15));
        w.SetAngle(Coin(10) ? std::nanf("") : 0.0f);
        if (Coin(15))
            w.HideRightNow();
        else
            w._SetVisible(true, true);
    };
    for (xCUIWindow* pChild : vChildren)
        Change(*pChild);
    for (int iFrame = 0; iFrame < 400; ++iFrame)
    {
        for (xCUIWindow* pChild : vChildren)
            if (Coin(20))
                Change(*pChild);
        xCInt2 const oAt(Corner(), Corner());
        m_pMgr->_InjectMouseInformation(m_pDesktop, oAt, xCUIMouseBtnStatus());
        xCUIWindow* pTaker = nullptr;
        // The children lie above the hidden tooltip label, in their order.
        for (unsigned i = unsigned(vChildren.size()); i-- > 0;)
        {
            xCUIWindow* const pChild = vChildren[i];
            auto const Inside = [](long long d, xInt32 side) {
                long long const r = std::clamp(d, (long long)INT_MIN, (long long)INT_MAX);
                return r > 0 && r <= side;
            };
            bool const bUnder = !pTaker && pChild->IsVisible() &&
                                Inside((long long)oAt.m_iX - pChild->GetPosition().m_iX, pChild->GetWidth()) &&
                                Inside((long long)oAt.m_iY - pChild->GetPosition().m_iY, pChild->GetHeight());
            ASSERT_EQ(pChild->HasFlags(xCUIWindow::eFlagMouseInside), bUnder)
                << "frame " << iFrame << " child " << i << " at " << oAt.m_iX << ", " << oAt.m_iY;
            if (bUnder && pChild->HasFlags(xCUIWindow::eFlagHittable))
                pTaker = pChild;
        }
        xCUIWindow* const pDesktopOver = m_pDesktop->HasFlags(xCUIWindow::eFlagHittable) ? m_pDesktop : nullptr;
        ASSERT_EQ(m_pMgr->MouseIsOverWindowThisFrame(), pTaker ? pTaker : pDesktopOver) << "frame " << iFrame;
    }
}

// The pointer staying on a window changes nothing about its tooltip: no
// second visibility event of the label and no move; a move to another window
// and a new text still reach the label.
TEST_F(xUIPointerTest, ATooltipStaysPutWhileThePointerStaysOnItsWindow)
{
    // The second lies above the first: it is entered before the first is left.
    xSTwoTips oCounter(*this, "first"_xs, "second"_xs);
    xCUIWindow& rFirst = oCounter.m_rLower;
    xCUIWindow& rSecond = oCounter.m_rUpper;
    xCUIWindow* const pLabel = oCounter.m_pLabel;
    ASSERT_NE(pLabel, nullptr);

    Inject(20, 20, eNone);
    xCInt2 const oPlace = pLabel->GetPosition();
    for (int i = 0; i < 3; ++i)
        Inject(20 + i, 20, eNone);
    EXPECT_EQ(oCounter.m_iShown, 1);
    EXPECT_EQ(oCounter.m_iHidden, 0);
    EXPECT_EQ(pLabel->GetPosition(), oPlace);
    EXPECT_EQ(m_pMgr->GetToolTipOwner(), &rFirst);

    // Another window: the label moves there with its text in that frame;
    // leaving the first does not take the second's tooltip away.
    Inject(60, 20, eNone);
    EXPECT_EQ(m_pMgr->GetToolTipOwner(), &rSecond);
    EXPECT_TRUE(pLabel->IsVisible());
    EXPECT_EQ(pLabel->GetTitle(), "second"_xs);
    EXPECT_EQ(pLabel->GetPosition(), xCInt2(80, 40));

    // A new text hides the label; the next frame shows it with the new text.
    rSecond.SetToolTip("changed"_xs);
    EXPECT_FALSE(pLabel->IsVisible());
    Inject(61, 20, eNone);
    EXPECT_TRUE(pLabel->IsVisible());
    EXPECT_EQ(pLabel->GetTitle(), "changed"_xs);
    EXPECT_EQ(pLabel->GetPosition(), xCInt2(81, 40));
}

// The pointer going from the upper window to the lower one in one frame
// leaves the upper one first. The label passes to the lower one as a hide at
// once and a show with a fade would leave it, its fade started again, without
// being hidden in between; a label nobody takes is hidden by the frame's end.
TEST_F(xUIPointerTest, ALabelPassedOnInOneFrameFadesInAgainWithoutAHide)
{
    xSTwoTips oCounter(*this, "lower"_xs, "upper"_xs);
    xCUIWindow& rLower = oCounter.m_rLower;
    xCUIWindow& rUpper = oCounter.m_rUpper;
    xCUIWindow* const pLabel = oCounter.m_pLabel;
    ASSERT_NE(pLabel, nullptr);

    Inject(60, 20, eNone);
    Step(0.2f);
    ASSERT_FLOAT_EQ(pLabel->GetAlpha(), 1.0f);
    Inject(20, 20, eNone);
    EXPECT_EQ(m_pMgr->GetToolTipOwner(), &rLower);
    EXPECT_TRUE(pLabel->IsVisible());
    EXPECT_EQ(pLabel->GetTitle(), "lower"_xs);
    EXPECT_EQ(pLabel->GetPosition(), xCInt2(40, 40));
    EXPECT_EQ(pLabel->GetAlpha(), 0.0f);
    EXPECT_EQ(oCounter.m_iShown, 1);
    EXPECT_EQ(oCounter.m_iHidden, 0);
    Step(0.05f);
    EXPECT_NEAR(pLabel->GetAlpha(), 0.5f, 1e-4f);

    // Back to the upper one, which is entered first: the label moves on as it stands.
    Inject(60, 20, eNone);
    EXPECT_EQ(m_pMgr->GetToolTipOwner(), &rUpper);
    EXPECT_NEAR(pLabel->GetAlpha(), 0.5f, 1e-4f);

    // From there to the desktop between them: hidden at once by the frame's end.
    Inject(45, 20, eNone);
    EXPECT_EQ(m_pMgr->GetToolTipOwner(), nullptr);
    EXPECT_FALSE(pLabel->IsVisible());
    EXPECT_EQ(pLabel->GetAlpha(), 0.0f);
    EXPECT_EQ(oCounter.m_iHidden, 1);
    // Outside an injection a quit hides the label at once, as always.
    Inject(20, 20, eNone);
    ASSERT_TRUE(pLabel->IsVisible());
    rLower.OnMouseQuit();
    EXPECT_FALSE(pLabel->IsVisible());
    EXPECT_EQ(oCounter.m_iHidden, 2);
}

// A tooltip hide without an owner still takes away what shows: a label
// shown by hand fades out, a label on another desktop comes to this one, a
// window's own tooltip goes; only a hidden label here is left as it is.
TEST_F(xUIPointerTest, AHideWithoutAnOwnerTakesAwayWhatStillShows)
{
    struct xSCase
    {
        char const* m_szName;
        bool m_bLabelShown;
        bool m_bLabelElsewhere;
        bool m_bOwnTip;
        int m_iLabelHides;
    };
    xSCase const aCases[] = {
        {"hidden label here", false, false, false, 0},
        {"label shown by hand", true, false, false, 1},
        {"hidden label on another desktop", false, true, false, 0},
        {"own tooltip window", false, false, true, 0},
    };
    xCUIWindow* const pLabel = m_pMgr->_GetToolTipLabel();
    ASSERT_NE(pLabel, nullptr);
    struct xSCounter
    {
        void OnVisibility(xCUIVisibleEvent& event) { m_iHides += event.m_bVisible ? 0 : 1; }
        int m_iHides = 0;
    } oCounter;
    pLabel->m_oOnVisibility = xCTCall1<xCUIVisibleEvent&>(&oCounter, &xSCounter::OnVisibility);
    xCTestRenderWindow oOtherWindow;
    xCUIDesktop& rOther = *m_pMgr->_AddDesktop(&oOtherWindow);
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szName);
        xCUIWindow& rWindow = AddWindow(*m_pDesktop, xCIntRect(0, 0, 40, 40));
        rWindow.SetInnerMargin(xCUIMargin());
        xSTipSupplier oSupplier;
        oSupplier.m_pDesktop = m_pDesktop;
        if (c.m_bOwnTip)
        {
            rWindow.m_oOnToolTipShow = xCTCall1<xCUIToolTipEvent&>(&oSupplier, &xSTipSupplier::OnShow);
            Inject(20, 20, eNone);
            ASSERT_EQ(rWindow.GetOwnToolTip(), oSupplier.m_pTip);
        }
        m_pMgr->_SetToolTipOwner(nullptr);
        m_pMgr->GetToolTipWnd(c.m_bLabelElsewhere ? rOther : *m_pDesktop);
        if (c.m_bLabelShown)
            pLabel->_SetVisible(true, true);
        oCounter.m_iHides = 0;

        rWindow._HideTooltip();
        EXPECT_FALSE(pLabel->IsVisible());
        EXPECT_EQ(pLabel->GetParent(), m_pDesktop);
        EXPECT_EQ(oCounter.m_iHides, c.m_iLabelHides);
        EXPECT_EQ(rWindow.GetOwnToolTip(), nullptr);
        if (c.m_bOwnTip)
        {
            EXPECT_FALSE(oSupplier.m_pTip->IsVisible());
            EXPECT_TRUE(m_pMgr->IsDelayDeleteWindow(*oSupplier.m_pTip));
        }
        rWindow.DestroyAndDelete();
        Step(0.016f);
    }
    pLabel->m_oOnVisibility = xCTCall1<xCUIVisibleEvent&>();
    m_pMgr->_RemoveDesktop(rOther);
    Step(0.0f);
}

// The label's new text lays out the desktop, which moves the window under the
// pointer: the label is placed by where the window is then.
TEST_F(xUIPointerTest, TheLabelIsPlacedByWhereItsOwnerIsOnceTheLabelIsReady)
{
    xCUIWindow& rWindow = AddWindow(*m_pDesktop, xCIntRect(0, 0, 40, 40));
    rWindow.SetInnerMargin(xCUIMargin());
    rWindow.SetAttach(xSUIWindowAttach::Right);
    rWindow.SetToolTip("tip"_xs);
    m_pDesktop->LayoutAllParents();
    rWindow.SetPosition(xCInt2(100, 0));
    // Wider without a layout: the next layout of the desktop moves the window by 20.
    m_pDesktop->_SetSizeNoNotify(xCInt2(220, 100));
    Inject(110, 20, eNone);
    xCUIWindow* const pLabel = m_pMgr->_GetToolTipLabel();
    ASSERT_NE(pLabel, nullptr);
    // The desktop keeps its last layout: the text, the size and the show each
    // lay it out again, and the label is placed after the first two.
    EXPECT_EQ(rWindow.GetPosition(), xCInt2(160, 0));
    // The window's corner then, the pointer (10, 20) in it and the offsets (20, 20).
    EXPECT_EQ(pLabel->GetPosition(), xCInt2(170, 40));
    EXPECT_TRUE(pLabel->IsVisible());
}

namespace
{
// A window that keeps every handler of the window and records what reaches
// it; one of the classes the walk must reach through the virtual calls.
class xCRecordingWindow : public xCUIWindow
{
public:
    explicit xCRecordingWindow(std::string* log) : m_pLog(log) {}
    void OnMouseEvent(xCUIEvent& event) override
    {
        *m_pLog += "E" + std::to_string(m_iId) + "(" + std::to_string(event.m_i2Position.m_iX) + "," +
                   std::to_string(event.m_i2Position.m_iY) + ")";
        xCUIWindow::OnMouseEvent(event);
    }
    bool HitTest(xCInt2 const& p) const override
    {
        // The right half only, so that the box is not the whole answer.
        return xCUIWindow::HitTest(p) && p.m_iX > GetWidth() / 2;
    }
    void OnMouseOver(xCInt2 const& p, xCUIMouseBtnStatus const& status) override
    {
        *m_pLog += "O" + std::to_string(m_iId);
        xCUIWindow::OnMouseOver(p, status);
    }
    void OnMouseQuit() override
    {
        *m_pLog += "Q" + std::to_string(m_iId);
        xCUIWindow::OnMouseQuit();
    }
    std::string* m_pLog;
    int m_iId = 0;
};

// A window of a class of its own that overrides nothing: the walk takes the
// virtual path for it, which is what the window's own class must match.
class xCFullPathWindow : public xCUIWindow
{
};

// Records the mouse events a listener is given.
struct xSMouseListener
{
    void OnMouse(xCUIEvent& event)
    {
        *m_pLog += "L" + std::to_string(m_iId) + "(" + std::to_string(event.m_i2Position.m_iX) + "," +
                   std::to_string(event.m_i2Position.m_iY) + ")";
    }
    std::string* m_pLog = nullptr;
    int m_iId = 0;
};
} // namespace

// Random trees of plain windows, windows overriding the handlers and windows
// with listeners, driven by random frames (moves, presses, holds, releases,
// fade steps): the plain windows answer exactly as windows of a class of
// their own that the walk reaches through the virtual calls. Per frame the
// log holds the handlers and listeners reached in order, then each window's
// hover flag, the hovered and focused windows, the tooltip's owner and the
// label's state.
TEST_F(xUIPointerTest, ThePlainWindowsShortcutsAnswerAsTheVirtualPath)
{
    auto const Run = [this](bool fullPath, unsigned seed) {
        std::mt19937 oRandom(seed);
        auto const Draw = [&oRandom](int low, int high) { return std::uniform_int_distribution<int>(low, high)(oRandom); };
        std::string sLog;
        std::vector<xCUIWindow*> vWindows;
        std::vector<std::unique_ptr<xSMouseListener>> vListeners;
        xCUIWindow* const pLabel = m_pMgr->_GetToolTipLabel();
        pLabel->SendToBack();
        pLabel->SetTitle(xCTStr<char>());
        pLabel->SetPosition(xCInt2(0, 0));
        std::vector<xCUIWindow*> vParents{m_pDesktop};
        for (int i = 0; i < 40; ++i)
        {
            // Three levels at most, mostly inside their parents, so that the pointer reaches most.
            xCUIWindow& rParent =
                Draw(0, 9) < 4 ? *m_pDesktop : *vParents[size_t(Draw(0, std::min(int(vParents.size()) - 1, 10)))];
            xCInt2 const oRoom(std::max(rParent.GetWidth() - 10, 10), std::max(rParent.GetHeight() - 10, 10));
            // Recording windows, windows with a listener, plain windows.
            int const iKind = Draw(0, 9);
            xCUIWindow* pWindow = nullptr;
            if (iKind < 2)
            {
                xCRecordingWindow* const pRecording = new xCRecordingWindow(&sLog);
                pRecording->m_iId = i;
                pWindow = pRecording;
            }
            else
                pWindow = fullPath ? new xCFullPathWindow() : new xCUIWindow();
            rParent.AddChild(*pWindow);
            pWindow->SetSize(Draw(5, std::max(6, oRoom.m_iX * 2 / 3)), Draw(5, std::max(6, oRoom.m_iY * 2 / 3)), true);
            pWindow->SetPosition(xCInt2(Draw(-5, oRoom.m_iX - 5), Draw(-5, oRoom.m_iY - 5)));
            if (Draw(0, 3) == 0)
                pWindow->SetInnerMargin(xCUIMargin());
            if (Draw(0, 4) == 0)
                pWindow->SetFlags(xCUIWindow::eFlagHittable, false);
            if (Draw(0, 2) == 0)
                pWindow->SetToolTip(xCTStr<char>(Draw(0, 1) ? "one" : "other tip"));
            if (iKind == 2 || iKind == 3)
            {
                vListeners.push_back(std::make_unique<xSMouseListener>());
                vListeners.back()->m_pLog = &sLog;
                vListeners.back()->m_iId = i;
                pWindow->m_oOnMouse = xCTCall1<xCUIEvent&>(vListeners.back().get(), &xSMouseListener::OnMouse);
            }
            vWindows.push_back(pWindow);
            if (vParents.size() < 12)
                vParents.push_back(pWindow);
        }
        auto const Index = [&vWindows, this](xCUIWindow const* w) {
            if (!w)
                return std::string("-");
            if (w == m_pDesktop)
                return std::string("d");
            auto const it = std::find(vWindows.begin(), vWindows.end(), w);
            return it == vWindows.end() ? std::string("?") : std::to_string(it - vWindows.begin());
        };
        for (int iFrame = 0; iFrame < 400; ++iFrame)
        {
            sLog += "\n" + std::to_string(iFrame) + ":";
            if (Draw(0, 9) == 0)
            {
                xCUIWindow& rChanged = *vWindows[size_t(Draw(0, int(vWindows.size()) - 1))];
                if (Draw(0, 1))
                    rChanged._SetVisible(!rChanged.IsVisible(), Draw(0, 1) == 0);
                else
                    rChanged.SetPosition(xCInt2(Draw(-10, 150), Draw(-10, 80)));
            }
            if (Draw(0, 4) == 0)
                Step(0.03f);
            Inject(Draw(-5, 205), Draw(-5, 105), EAct(Draw(0, 3)), Draw(0, 6) == 0 ? xCUIMouseBtnStatus::Right
                                                                                  : xCUIMouseBtnStatus::Left);
            sLog += " in:";
            for (xCUIWindow const* w : vWindows)
                sLog += w->HasFlags(xCUIWindow::eFlagMouseInside) ? '1' : '0';
            sLog += " over " + Index(m_pMgr->MouseIsOverWindowThisFrame()) + " focus " + Index(m_pMgr->GetFocus()) +
                    " tip " + Index(m_pMgr->GetToolTipOwner()) + " label " + (pLabel->IsVisible() ? "shown " : "hidden ") +
                    std::string(pLabel->GetTitle().Sz()) + " " + std::to_string(pLabel->GetPosition().m_iX) + "," +
                    std::to_string(pLabel->GetPosition().m_iY) + " " + std::to_string(pLabel->GetAlpha());
        }
        for (xCUIWindow* pTop = m_pDesktop->GetChildren().GetFirst(); pTop;)
        {
            xCUIWindow* const pNext = pTop->GetNext();
            if (pTop != pLabel)
                pTop->DestroyAndDelete();
            pTop = pNext;
        }
        pLabel->HideRightNow();
        m_pMgr->SetFocus(nullptr);
        m_pMgr->GrabDragData().Reset();
        return sLog;
    };
    std::string sAll;
    for (unsigned uSeed : {3u, 17u, 2024u, 5u})
    {
        SCOPED_TRACE(uSeed);
        std::string const sPlain = Run(false, uSeed);
        std::string const sVirtual = Run(true, uSeed);
        ASSERT_EQ(sPlain, sVirtual);
        sAll += sPlain;
    }
    // The frames reached the recording windows, their events and quits, and the listeners.
    for (char const cMark : {'O', 'E', 'Q', 'L'})
        EXPECT_GT(std::count(sAll.begin(), sAll.end(), cMark), 10) << cMark;
}

// Showing or hiding a window lays out what its visibility reaches, even
// where a tooltip label's showing over the desktop lays out nothing: the
// window's own size from a minimum changed while hidden, a parent sized from
// its children, a list that places them, a parent resized without an event
// whose attached children follow (at each layout, as the parent's last
// layout stays). Each case shows a hidden window, then hides it.
TEST_F(xUIPointerTest, AVisibilityChangeLaysOutWhatItReaches)
{
    struct xSCase
    {
        char const* m_szName;
        // Builds under the holder; returns the window to show and the one whose rectangle follows.
        std::pair<xCUIWindow*, xCUIWindow*> (*m_pBuild)(xCUIWindow& holder);
        xCIntRect m_oShown;
        xCIntRect m_oHidden;
    };
    xSCase const aCases[] = {
        {"own minimum grew while hidden",
         [](xCUIWindow& holder) {
             xCUIWindow* const pWindow = holder.AddWindow();
             pWindow->SetAutoWidth(true);
             pWindow->SetAutoHeight(true);
             pWindow->HideRightNow();
             pWindow->SetMinClientSize(xCInt2(30, 20));
             return std::make_pair(pWindow, pWindow);
         },
         xCIntRect(0, 0, 40, 30), xCIntRect(0, 0, 40, 30)},
        {"parent sized from its children",
         [](xCUIWindow& holder) {
             xCUIWindow* const pParent = holder.AddWindow();
             pParent->SetPosition(xCInt2(3, 4));
             xCUIWindow* const pChild = pParent->AddWindow();
             pChild->SetSize(50, 40, true);
             pChild->HideRightNow();
             return std::make_pair(pChild, pParent);
         },
         xCIntRect(3, 4, 60, 50), xCIntRect(3, 4, 10, 10)},
        {"list placing the children",
         [](xCUIWindow& holder) {
             xCUIWindow* const pList = holder.AddLayoutWindow(xIUILayouter::VertMini);
             xCUIWindow* const pFirst = pList->AddWindow();
             pFirst->SetMinClientSize(xCInt2(10, 10));
             xCUIWindow* const pSecond = pList->AddWindow();
             pFirst->HideRightNow();
             return std::make_pair(pFirst, pSecond);
         },
         xCIntRect(0, 20, 20, 10), xCIntRect(0, 0, 10, 10)},
        {"parent resized without an event",
         [](xCUIWindow& holder) {
             xCUIWindow* const pParent = holder.AddWindow();
             pParent->SetSize(100, 60, true);
             xCUIWindow* const pAttached = pParent->AddWindow();
             pAttached->SetSize(10, 10, true);
             pAttached->SetPosition(xCInt2(80, 0));
             pAttached->SetAttach(xSUIWindowAttach::Right);
             xCUIWindow* const pShown = pParent->AddWindow();
             pShown->SetSize(5, 5, true);
             pShown->HideRightNow();
             pParent->_SetSizeNoNotify(xCInt2(120, 60));
             return std::make_pair(pShown, pAttached);
         },
         xCIntRect(100, 0, 10, 10), xCIntRect(120, 0, 10, 10)},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szName);
        xCUIWindow& rHolder = AddWindow(*m_pDesktop, xCIntRect(0, 0, 190, 90));
        rHolder.SetInnerMargin(xCUIMargin());
        auto const [pShown, pFollower] = c.m_pBuild(rHolder);
        pShown->_SetVisible(true, false);
        EXPECT_EQ(pFollower->GetRect(), c.m_oShown);
        pShown->_SetVisible(false, false);
        EXPECT_EQ(pFollower->GetRect(), c.m_oHidden);
        rHolder.DestroyAndDelete();
    }
}
