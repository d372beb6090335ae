// The window manager: desktops, modal windows and the message box, delayed
// deletions (a window is deleted exactly once), key delivery, focus events
// and the desktops' update calls.
#include "Common/UI/xUIButton.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUIWindow.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Tests/UI/xUITestDesktop.h"

#include <string>
#include <vector>

// Indexes follow the order of adding and close up when a desktop goes, so an index kept across a
// removal names another desktop: pB moves from 1 to 0 here.
TEST(xUIWindowMgrDesktopsTest, DesktopsComeAndGoInOrder)
{
    // The render windows stand outside the manager's scope because its teardown writes to them:
    // the last check reads oSecond after the manager has gone.
    xCTestRenderWindow oFirst, oSecond;
    {
        xCUIWindowMgr oMgr;
        EXPECT_TRUE(oMgr.IsActive());
        EXPECT_FALSE(oMgr.IsSkinReady());
        xCUIDesktop* const pA = oMgr._AddDesktop(&oFirst);
        xCUIDesktop* const pB = oMgr._AddDesktop(&oSecond);
        // Set by hand, so that the pointer is known to be non-null before the manager goes and the
        // last check can show that the teardown cleared it.
        oSecond.m_pDesktop = pB;
        EXPECT_EQ(pA->GetMgr(), &oMgr);
        EXPECT_EQ(pA->GetRenderWindow(), &oFirst);
        EXPECT_EQ(pA->GetDesktop(), pA);
        EXPECT_EQ(pA->GetInnerMargin(), xCUIMargin());
        EXPECT_FALSE(pA->HasFlags(xCUIWindow::eFlagHittable));
        EXPECT_FALSE(pA->HasFlags(xCUIWindow::eFlagClipChildren));
        EXPECT_EQ(oMgr.GetDesktop(0), pA);
        EXPECT_EQ(oMgr.GetDesktop(1), pB);
        // An index past the last desktop gives null instead of failing.
        EXPECT_EQ(oMgr.GetDesktop(2), nullptr);

        // A removed desktop goes through the delayed deletions.
        oMgr._RemoveDesktop(*pA);
        EXPECT_EQ(oMgr.GetDesktop(0), pB);
        EXPECT_TRUE(oMgr.IsDelayDeleteWindow(*pA));
        // This call empties the queue even though no time passes. Until it runs, the removed
        // desktop is still allocated, which is why the line above may pass *pA.
        oMgr.CallWindowUpdates(xSTime::Null);
        EXPECT_EQ(oMgr.GetDelayDeleteCount(), 0u);
    }
    // The manager went: the window no longer points at its desktop.
    EXPECT_EQ(oSecond.m_pDesktop, nullptr);
}

namespace
{
using xUIWindowMgrTest = xCUITestDesktop;
} // namespace

TEST_F(xUIWindowMgrTest, HidingModalsUnblocksTheDesktopOrOnlyTheNewTop)
{
    xCUIWindow& rPlain = AddWindow(*m_pDesktop, xCIntRect(0, 0, 20, 20));
    // A modal is made without a parent. _ShowModalWindow puts it on the given desktop and
    // HideModalWindow takes it off again without deleting it, so both modals have to be deleted by
    // hand at the end.
    xCUIWindow& rFirst = *new xCUIWindow();
    m_pMgr->_ShowModalWindow(rFirst, true, false, *m_pDesktop);
    EXPECT_TRUE(rPlain.IsModalBlocked());
    EXPECT_FALSE(rFirst.IsModalBlocked());
    EXPECT_TRUE(rFirst.IsModal());
    EXPECT_EQ(m_pMgr->GetFocus(), &rFirst);

    // A window added meanwhile starts blocked; the modal stays in front.
    xCUIWindow& rLate = AddWindow(*m_pDesktop, xCIntRect(0, 0, 20, 20));
    EXPECT_TRUE(rLate.IsModalBlocked());
    EXPECT_EQ(m_pDesktop->GetChildren().GetLast(), &rFirst);

    xCUIWindow& rSecond = *new xCUIWindow();
    m_pMgr->_ShowModalWindow(rSecond, false, false, *m_pDesktop);
    // Modals stack: the second one blocks the first just as the first blocked the plain windows.
    EXPECT_TRUE(rFirst.IsModalBlocked());
    EXPECT_EQ(m_pMgr->GetTopModal(), &rSecond);

    // rFirst is still up after this, so rPlain has to stay blocked; lifting the whole block here
    // would let input reach windows behind an open modal.
    m_pMgr->HideModalWindow(rSecond);
    EXPECT_EQ(m_pMgr->GetTopModal(), &rFirst);
    EXPECT_FALSE(rFirst.IsModalBlocked());
    EXPECT_TRUE(rPlain.IsModalBlocked()) << "only the new top is unblocked";
    EXPECT_EQ(rSecond.GetParent(), nullptr);

    // With the last modal hidden the block is lifted from the desktop's windows, including rLate,
    // which got its block on being added and not from _ShowModalWindow.
    m_pMgr->HideModalWindow(rFirst);
    EXPECT_FALSE(m_pMgr->HasTopModal());
    EXPECT_FALSE(rPlain.IsModalBlocked());
    EXPECT_FALSE(rLate.IsModalBlocked());
    rFirst.DestroyAndDelete();
    rSecond.DestroyAndDelete();
}

TEST_F(xUIWindowMgrTest, AMessageBoxIsCentredWithTheFocusAndItsOkDeletesIt)
{
    m_pMgr->ShowMessageBox("Kestrel Moor"_xs);
    // ShowMessageBox is used without a result here; the box is reached as the top modal instead.
    xCUIWindow* const pBox = m_pMgr->GetTopModal();
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(pBox->GetParent(), m_pDesktop);
    EXPECT_EQ(m_pMgr->GetFocus(), pBox);
    // The desktop is 200 by 100. The division drops a remainder: a box 101 wide would stand at
    // (200 - 101) / 2 = 49.
    EXPECT_EQ(pBox->GetPosition(), xCInt2((200 - pBox->GetWidth()) / 2, (100 - pBox->GetHeight()) / 2));
    xCUILabel* const pLabel = dynamic_cast<xCUILabel*>(pBox->GetChildren().GetFirst());
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->GetTitle(), "Kestrel Moor"_xs);
    // A child's position counts from inside its parent's inner margins, so the box's 5 is not in
    // it and the label's own margin of 10 is what remains.
    EXPECT_EQ(pLabel->GetPosition(), xCInt2(10, 10));
    xCUIButton* const pOk = dynamic_cast<xCUIButton*>(pLabel->GetNext());
    ASSERT_NE(pOk, nullptr);
    EXPECT_EQ(pOk->GetTitle(), "Ok"_xs);
    // Label and button stacked with margins of 10 inside inner margins of 5;
    // the button's own inner margins are 2 above and below its text.
    EXPECT_EQ(pBox->GetHeight(), 5 + 10 + c_iLine + 10 + 10 + (c_iLine + 2 + 2) + 10 + 5);

    // The click queues the box and does not delete it on the spot: the button is a child of the
    // box and is still running its own click. That also keeps pOk valid for the second click,
    // which must not add a second entry.
    pOk->Click();
    EXPECT_TRUE(m_pMgr->IsDelayDeleteWindow(*pBox));
    pOk->Click();
    EXPECT_EQ(m_pMgr->GetDelayDeleteCount(), 1u);
    Step(0.0f);
    EXPECT_FALSE(m_pMgr->HasTopModal());
    EXPECT_EQ(m_pMgr->GetFocus(), nullptr);
    // pBox has been deleted by now; its address is compared here and not followed.
    EXPECT_EQ(m_pDesktop->FindChildByIdentifierRec(""_xs) == pBox, false);
    EXPECT_EQ(m_pMgr->GetDelayDeleteCount(), 0u);
}

TEST_F(xUIWindowMgrTest, AWindowIsDeletedExactlyOnce)
{
    // Queued after its destroy: deleted, not destroyed again.
    xCUIWindow& rDestroyed = AddWindow(*m_pDesktop, xCIntRect(0, 0, 10, 10));
    unsigned uDestroys = 0;
    // The count is held by pointer, so it outlives the window whose destroy it counts. The call
    // set below keeps the address of oCounter, which therefore has to live until the window is
    // destroyed.
    struct xSCounter
    {
        unsigned* m_pCount;
        void OnDestroy(xCUIEvent&) { ++*m_pCount; }
    } oCounter{&uDestroys};
    rDestroyed.m_oOnDestroy = xCTCall1<xCUIEvent&>(&oCounter, &xSCounter::OnDestroy);
    // The destroy runs at once and the freeing waits for Step. The count is 1 before and after
    // Step; a queue that destroyed its entries again would make it 2.
    rDestroyed.DestroyAndDelayDelete();
    EXPECT_EQ(uDestroys, 1u);
    Step(0.0f);
    EXPECT_EQ(uDestroys, 1u);

    // A child queued by level data whose parent is destroyed in the same
    // frame leaves the queue as its parent deletes it.
    xCUIWindow& rParent = AddWindow(*m_pDesktop, xCIntRect(0, 0, 50, 50));
    xCUIWindow& rChild = AddWindow(rParent, xCIntRect(0, 0, 10, 10));
    rChild.Sc_Delete();
    rChild.Sc_Delete();
    EXPECT_EQ(m_pMgr->GetDelayDeleteCount(), 1u);
    // The parent deletes its child right here, outside the queue. If the child's entry stayed
    // behind, the Step below would delete the same window a second time.
    rParent.DestroyAndDelete();
    EXPECT_EQ(m_pMgr->GetDelayDeleteCount(), 0u);
    Step(0.0f);

    // Both queued, the parent first: the child is gone with it.
    xCUIWindow& rParent2 = AddWindow(*m_pDesktop, xCIntRect(0, 0, 50, 50));
    xCUIWindow& rChild2 = AddWindow(rParent2, xCIntRect(0, 0, 10, 10));
    // Queuing a parent does not absorb a queued child, hence the count of 2. Deleting the parent
    // then takes the child's entry out while the queue is being worked off, so that loop must cope
    // with entries vanishing under it.
    rParent2.Sc_Delete();
    rChild2.Sc_Delete();
    EXPECT_EQ(m_pMgr->GetDelayDeleteCount(), 2u);
    Step(0.0f);
    EXPECT_EQ(m_pMgr->GetDelayDeleteCount(), 0u);
    EXPECT_EQ(m_pDesktop->GetChildCount(), 1u) << "only the tooltip label is left";
}

TEST_F(xUIWindowMgrTest, KeysGoFromTheFocusUpUntilStoppedOrTheTargetDies)
{
    std::vector<std::string> vLog;
    // One handler type serves both windows: both write to the same log, which shows the order of
    // delivery and not just who was called.
    struct xSHandler
    {
        std::vector<std::string>* m_pLog;
        std::string m_sName;
        bool m_bStop = false;
        bool m_bDelete = false;
        xCUIWindow* m_pWindow = nullptr;
        void OnKey(xCUIKeyEvent& event)
        {
            m_pLog->push_back(m_sName + (event.m_bUp ? " up" : " down"));
            // The event is written before the window is deleted, and nothing follows the delete.
            // The handler itself lives on the test's stack, so it survives the window that called
            // it.
            event.m_bStop = m_bStop;
            if (m_bDelete)
                m_pWindow->DestroyAndDelete();
        }
    };
    xCUIWindow& rOuter = AddWindow(*m_pDesktop, xCIntRect(0, 0, 50, 50));
    xCUIWindow& rInner = AddWindow(rOuter, xCIntRect(0, 0, 20, 20));
    xSHandler oOuter{&vLog, "outer"}, oInner{&vLog, "inner"};
    rOuter.m_oOnKey = xCTCall1<xCUIKeyEvent&>(&oOuter, &xSHandler::OnKey);
    rInner.m_oOnKey = xCTCall1<xCUIKeyEvent&>(&oInner, &xSHandler::OnKey);
    m_pMgr->SetFocus(&rInner);

    // Delivery starts at the focus and climbs the parents, so the inner window logs first.
    m_pMgr->InjectKeyDown(xSInputKey::KEY_Up);
    EXPECT_EQ(vLog, (std::vector<std::string>{"inner down", "outer down"}));
    vLog.clear();
    oInner.m_bStop = true;
    m_pMgr->InjectKeyUp(xSInputKey::KEY_Up);
    EXPECT_EQ(vLog, std::vector<std::string>{"inner up"});
    vLog.clear();
    // Key ids past the table are ignored.
    m_pMgr->InjectKeyDown(143);
    m_pMgr->InjectKeyDown(~0u);
    // The focus is still on rInner, whose handler logs each key it gets, so an empty log means the
    // ids were dropped before delivery.
    EXPECT_TRUE(vLog.empty());

    // The stop flag is cleared so that the deletion alone can be what ends the delivery in this
    // part.
    oInner.m_bStop = false;
    oInner.m_bDelete = true;
    oInner.m_pWindow = &rInner;
    m_pMgr->InjectKeyDown(xSInputKey::KEY_Up);
    EXPECT_EQ(vLog, std::vector<std::string>{"inner down"}) << "the parents do not see it";
    // Deleting the focused window clears the focus; it does not pass to the parent.
    EXPECT_EQ(m_pMgr->GetFocus(), nullptr);
}

TEST_F(xUIWindowMgrTest, FocusingTheFocusSendsNothing)
{
    xCUIWindow& rA = AddWindow(*m_pDesktop, xCIntRect(0, 0, 10, 10));
    xCUIWindow& rB = AddWindow(*m_pDesktop, xCIntRect(0, 0, 10, 10));
    std::vector<std::string> vLog;
    struct xSFocus
    {
        std::vector<std::string>* m_pLog;
        char const* m_szName;
        void OnFocus(xCUIFocusEvent& event) { m_pLog->push_back(std::string(m_szName) + (event.m_bGained ? "+" : "-")); }
    } oA{&vLog, "a"}, oB{&vLog, "b"};
    rA.m_oOnFocus = xCTCall1<xCUIFocusEvent&>(&oA, &xSFocus::OnFocus);
    rB.m_oOnFocus = xCTCall1<xCUIFocusEvent&>(&oB, &xSFocus::OnFocus);
    m_pMgr->SetFocus(&rA);
    m_pMgr->SetFocus(&rA);
    // The old focus hears of its loss before the new one hears of its gain. The second
    // SetFocus(&rA) leaves no entry, so the log holds three and not five.
    m_pMgr->SetFocus(&rB);
    EXPECT_EQ(vLog, (std::vector<std::string>{"a+", "a-", "b+"}));
}

namespace
{
// A window whose update call can take itself or another out of the list.
class xCUpdatingWindow : public xCUIWindow
{
public:
    // Counts first, then unregisters m_pRemove while the desktop is still going through its update
    // calls. The method pointer must be the one given to RegisterForUpdate.
    void OnUpdate(xSTime const&)
    {
        ++m_uUpdates;
        if (m_pRemove)
            m_pRemove->UnregisterForUpdate(static_cast<xTUpdateMethod>(&xCUpdatingWindow::OnUpdate));
    }
    unsigned m_uUpdates = 0;
    // Null removes nobody; it may point at this window itself.
    xCUpdatingWindow* m_pRemove = nullptr;
};
} // namespace

TEST_F(xUIWindowMgrTest, AnUpdateCallThatUnregistersItselfSkipsNoOther)
{
    xCUpdatingWindow* apWindows[3];
    for (xCUpdatingWindow*& rpWindow : apWindows)
    {
        rpWindow = new xCUpdatingWindow();
        m_pDesktop->AddChild(*rpWindow);
        // The cast turns a method of the derived class into the base's method type. It holds
        // because the object it is called on really is an xCUpdatingWindow.
        rpWindow->RegisterForUpdate(static_cast<xCUIWindow::xTUpdateMethod>(&xCUpdatingWindow::OnUpdate));
    }
    // Once the first entry is gone the second may slide into its place, and a walk that simply
    // steps on would miss it. A count of 1 for all three rules that out.
    apWindows[0]->m_pRemove = apWindows[0];
    Step(0.1f);
    for (xCUpdatingWindow* pWindow : apWindows)
        EXPECT_EQ(pWindow->m_uUpdates, 1u);
    EXPECT_FALSE(apWindows[0]->IsRegisteredForUpdate());
    // The last removes the one before it: neither skipped nor run twice.
    apWindows[2]->m_pRemove = apWindows[1];
    // The counts start at 1, 1, 1. The first is off the list; the second runs, then the third runs
    // and removes the second behind it, which gives 1, 2, 2.
    Step(0.1f);
    EXPECT_EQ(apWindows[0]->m_uUpdates, 1u);
    EXPECT_EQ(apWindows[1]->m_uUpdates, 2u);
    EXPECT_EQ(apWindows[2]->m_uUpdates, 2u);
    // Cleared because the second window is already off the list and must not be unregistered
    // again.
    apWindows[2]->m_pRemove = nullptr;
    Step(0.1f);
    EXPECT_EQ(apWindows[1]->m_uUpdates, 2u);
    EXPECT_EQ(apWindows[2]->m_uUpdates, 3u);
    apWindows[2]->UnregisterForUpdate(static_cast<xCUIWindow::xTUpdateMethod>(&xCUpdatingWindow::OnUpdate));
}

TEST(xUIWindowMgrDesktopsTest, AModalOfARemovedDesktopGoesWithIt)
{
    // Declared before the manager so that it is destroyed after it: the manager's teardown may
    // still write to its render windows.
    xCTestRenderWindow oWindow;
    xCUIWindowMgr oMgr;
    xCUIDesktop& rDesktop = *oMgr._AddDesktop(&oWindow);
    xCUIWindow& rModal = *new xCUIWindow();
    oMgr._ShowModalWindow(rModal, false, false, rDesktop);
    // The modal was not hidden first, so removing the desktop has to take it off the modal stack
    // as well.
    oMgr._RemoveDesktop(rDesktop);
    EXPECT_FALSE(oMgr.HasTopModal());
    EXPECT_EQ(rModal.GetParent(), nullptr);
    // Hidden and off its desktop, it is queued rather than left to leak.
    EXPECT_TRUE(oMgr.IsDelayDeleteWindow(rModal));
    oMgr.CallWindowUpdates(xSTime::Null);
    EXPECT_EQ(oMgr.GetDelayDeleteCount(), 0u);
}

TEST_F(xUIWindowMgrTest, ThePointerFocusesTheDeepestHittableWindowOrGoesToTheStealer)
{
    xCUIWindow& rOuter = AddWindow(*m_pDesktop, xCIntRect(10, 10, 100, 60));
    xCUIWindow& rInner = AddWindow(rOuter, xCIntRect(20, 10, 30, 20));
    xCUIWindow& rGlass = AddWindow(rOuter, xCIntRect(0, 0, 90, 50));
    // Over the inner window but not hittable: the pointer goes on below it.
    rGlass.SetFlags(xCUIWindow::eFlagHittable, false);
    // The click differs from oNone in its left button, and that is what moves the focus further
    // down; the position alone does not.
    xCUIMouseBtnStatus oClick;
    oClick.m_aButtons[xCUIMouseBtnStatus::Left].m_bPressed = true;
    oClick.m_aButtons[xCUIMouseBtnStatus::Left].m_bDown = true;
    // Desktop pixels: the inner window's client area starts at (10 + 5 + 20, 10 + 5 + 10).
    m_pMgr->_InjectMouseInformation(m_pDesktop, xCInt2(40, 30), oClick);
    EXPECT_EQ(m_pMgr->GetFocus(), &rInner);
    EXPECT_EQ(m_pMgr->MouseIsOverWindowThisFrame(), &rInner);
    EXPECT_EQ(m_pMgr->GetWindowFocusThisFrame(), &rInner);
    EXPECT_TRUE(rInner.HasFlags(xCUIWindow::eFlagMouseInside));
    EXPECT_EQ(m_pDesktop->GetPointerState().m_vPosition, xCVec2(40, 30));

    // Off the inner window: it hears it has lost the pointer.
    xCUIMouseBtnStatus const oNone;
    // (100, 60) lies past the inner window but within the outer one, which spans x 10 to 110 and y
    // 10 to 70.
    m_pMgr->_InjectMouseInformation(m_pDesktop, xCInt2(100, 60), oNone);
    EXPECT_FALSE(rInner.HasFlags(xCUIWindow::eFlagMouseInside));
    EXPECT_EQ(m_pMgr->MouseIsOverWindowThisFrame(), &rOuter);
    EXPECT_EQ(m_pMgr->GetFocus(), &rInner) << "no click, no focus change";

    // A window that stole the pointer gets it in its own client coordinates.
    struct xSWatch
    {
        xCInt2 m_i2Last{-1, -1};
        void OnMouse(xCUIEvent& event) { m_i2Last = event.m_i2Position; }
    } oWatch;
    rInner.m_oOnMouse = xCTCall1<xCUIEvent&>(&oWatch, &xSWatch::OnMouse);
    m_pMgr->_SetMouseStealer(&rInner);
    // (150, 90) is outside both windows, so without the stealer neither would be found there.
    m_pMgr->_InjectMouseInformation(m_pDesktop, xCInt2(150, 90), oNone);
    // Its screen position is (35, 25), its inner margins 5.
    EXPECT_EQ(oWatch.m_i2Last, xCInt2(150 - 35 - 5, 90 - 25 - 5));
    EXPECT_EQ(m_pMgr->MouseIsOverWindowThisFrame(), &rInner);
    // A stealer that dies lets go.
    rInner.DestroyAndDelete();
    EXPECT_EQ(m_pMgr->GetMouseStealer(), nullptr);
    // A stealer pointer left behind would send this click to a deleted window. With rInner gone
    // the same point as before now finds rOuter.
    m_pMgr->_InjectMouseInformation(m_pDesktop, xCInt2(40, 30), oClick);
    EXPECT_EQ(m_pMgr->GetFocus(), &rOuter);
}

TEST_F(xUIWindowMgrTest, TheTooltipLabelFollowsItsDesktopAndComesBackToTheMainOne)
{
    xCUIWindow* const pLabel = m_pMgr->_GetToolTipLabel();
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->GetParent(), m_pDesktop);
    EXPECT_FALSE(pLabel->IsVisible());
    // A label that could be hit would take the pointer from the window it describes whenever it
    // lay under the cursor.
    EXPECT_FALSE(pLabel->HasFlags(xCUIWindow::eFlagHittable));
    EXPECT_EQ(pLabel->GetOuterMargin(), xCUIMargin(10, 10, 10, 10));
    EXPECT_FLOAT_EQ(pLabel->GetFadeDuration(), 0.1f);

    xCTestRenderWindow oSecondWindow;
    xCUIDesktop& rSecond = *m_pMgr->_AddDesktop(&oSecondWindow);
    // Asking for the tooltip window of a desktop moves the one label there; the call is more than
    // a getter.
    EXPECT_EQ(m_pMgr->GetToolTipWnd(rSecond), pLabel);
    EXPECT_EQ(pLabel->GetParent(), &rSecond);
    EXPECT_EQ(pLabel->GetDesktop(), &rSecond);
    // The label has to change parents before the desktop is deleted, or it would be deleted along
    // with the desktop's other children.
    m_pMgr->_RemoveDesktop(rSecond);
    EXPECT_EQ(pLabel->GetParent(), m_pDesktop) << "back on desktop 0 when its desktop goes";
    Step(0.0f);
    EXPECT_EQ(m_pMgr->GetDesktopCount(), 1u);

    // A hidden owner takes its tooltip away at the next pointer injection.
    xCUIWindow& rOwner = AddWindow(*m_pDesktop, xCIntRect(0, 0, 10, 10));
    m_pMgr->_SetToolTipOwner(&rOwner);
    pLabel->_SetVisible(true, true);
    // Hiding the owner is enough: nothing is injected and no Step runs between this call and the
    // two checks.
    rOwner.HideRightNow();
    EXPECT_FALSE(pLabel->IsVisible());
    EXPECT_EQ(m_pMgr->GetToolTipOwner(), nullptr);
}

TEST_F(xUIWindowMgrTest, TypedCharactersGoUpFromTheFocusWithTheirCodePoint)
{
    xCUIWindow& rOuter = AddWindow(*m_pDesktop, xCIntRect(0, 0, 50, 50));
    xCUIWindow& rInner = AddWindow(rOuter, xCIntRect(0, 0, 20, 20));
    struct xSTyped
    {
        std::vector<std::string> m_vLog;
        bool m_bStop = false;
        void OnKey(xCUIKeyEvent& event)
        {
            // Each entry reads code point / character / key, so one string shows which of the
            // three fields an event filled.
            m_vLog.push_back(std::to_string(event.m_uCodePoint) + "/" + std::to_string(int(event.m_cChar)) + "/" +
                             std::to_string(int(event.m_eKey)));
            event.m_bStop = m_bStop;
        }
    } oOuter, oInner;
    rOuter.m_oOnKey = xCTCall1<xCUIKeyEvent&>(&oOuter, &xSTyped::OnKey);
    rInner.m_oOnKey = xCTCall1<xCUIKeyEvent&>(&oInner, &xSTyped::OnKey);
    m_pMgr->SetFocus(&rInner);
    m_pMgr->InjectCharPress('k');
    // A character press fills the character and leaves the code point 0; a typed code point does
    // the reverse, 0x263A being 9786. Handlers have to look at both fields.
    m_pMgr->InjectTypedCodepoint(0x263A);
    EXPECT_EQ(oInner.m_vLog, (std::vector<std::string>{"0/107/0", "9786/0/0"}));
    EXPECT_EQ(oOuter.m_vLog, oInner.m_vLog);
    oInner.m_bStop = true;
    EXPECT_TRUE(_xCUIWindowMgrInjectCharPress(&rInner, 0, 'x'));
    EXPECT_EQ(oOuter.m_vLog.size(), 2u) << "stopped at the focus";
    EXPECT_FALSE(_xCUIWindowMgrInjectCharPress(nullptr, 0, 'x')) << "no focus, nobody to tell";

    // A handler that deletes the focused window ends the delivery there.
    struct xSDeleting
    {
        xCUIWindow* m_pWindow;
        void OnKey(xCUIKeyEvent&) { m_pWindow->DestroyAndDelete(); }
    } oDeleting{&rInner};
    rInner.m_oOnKey = xCTCall1<xCUIKeyEvent&>(&oDeleting, &xSDeleting::OnKey);
    m_pMgr->InjectCharPress('z');
    EXPECT_EQ(oOuter.m_vLog.size(), 2u) << "the parents do not see it";
    EXPECT_EQ(m_pMgr->GetFocus(), nullptr);
    // The deletion left no focus, so it is set again by hand before the next character can reach
    // anyone.
    m_pMgr->SetFocus(&rOuter);
    m_pMgr->InjectCharPress('y');
    EXPECT_EQ(oOuter.m_vLog.size(), 3u) << "later characters still arrive";
}
