// The window manager: desktops, skin, focus, modal windows, delayed
// deletions, the per-frame pass and the injection of pointer, keys and text.
#include "Common/UI/xUIWindowMgr.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xGfxId.h"
#include "Common/Render/Text/xFont.h"
#include "Common/Render/Windows/xRenderWindow.h"
#include "Common/UI/xUIButton.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUILayouter.h"
#include "Common/UI/xUISkiningInfo.h"
#include "Common/UI/xUIWindow.h"

// Input enters through the inject calls and travels from the desktop, the focused window or a
// mouse stealer to the windows' own handlers, which may open, hide or delete windows while the
// walk is still running. For that reason deletion is mostly a queue: windows are put in by
// DelayDeleteWindow and freed at the start of the next CallWindowUpdates, when module resources
// are freed, or in the destructor. The manager keeps plain pointers to windows (focus, modal
// stack, tooltip, key and character targets), so OnWindowDestroyed and _OnWindowDeleted must clear
// each of them before the window goes away.
xCInt2 const c_i2TooltipMouseOffset(15, 15);
xCTStr<char> const c_sNoneUiLabel("<None>");

namespace
{
// Each unit builds its own.
[[maybe_unused]] xCGfxId const s_oTimeId("time");

void _xUiModuleBuildInfos(bool) {}
void _xClearValuesUiReflectionClipboard(bool) {}
void _xCreateCollectionUiHandlers(bool) {}
void _xCreateExtentUnionUiHandlers(bool) {}
void _xCreateVariantUiHandlers(bool) {}
void _xCreateExternalValueUiHandlers(bool) {}

xCGlobalFunction const s_oUiModuleBuildInfos(&_xUiModuleBuildInfos, 3000, "_xUiModuleBuildInfos");
xCGlobalFunction const s_oClearValuesUiReflectionClipboard(&_xClearValuesUiReflectionClipboard, 0,
                                                           "_xClearValuesUiReflectionClipboard");
xCGlobalFunction const s_oCreateCollectionUiHandlers(&_xCreateCollectionUiHandlers, 6000, "_xCreateCollectionUiHandlers");
xCGlobalFunction const s_oCreateExtentUnionUiHandlers(&_xCreateExtentUnionUiHandlers, 3900,
                                                      "_xCreateExtentUnionUiHandlers");
xCGlobalFunction const s_oCreateVariantUiHandlers(&_xCreateVariantUiHandlers, 6000, "_xCreateVariantUiHandlers");
xCGlobalFunction const s_oCreateExternalValueUiHandlers(&_xCreateExternalValueUiHandlers, 6000,
                                                        "_xCreateExternalValueUiHandlers");

// A window that is not in the list is no error, so callers need not check first. One removal is
// enough because the code that fills these lists never adds a window twice.
void RemoveFrom(xCTVector<xCUIWindow*>& list, xCUIWindow const* window)
{
    unsigned const uIndex = list.Find(const_cast<xCUIWindow*>(window));
    if (uIndex != xCt::uMax)
        list.Remove(uIndex);
}
} // namespace

xCUIWindowMgr::xCUIWindowMgr() : m_pSkin(new xCUISkiningInfo()) {}

xCUIWindowMgr::~xCUIWindowMgr()
{
    if (xCUILabel* const pLabel = m_pToolTipLabel)
    {
        // The member is cleared first, so nothing that runs during the label's destruction can
        // reach it through the manager.
        m_pToolTipLabel = nullptr;
        pLabel->DestroyAndDelete();
    }
    // Each render window lets go of its desktop first.
    while (!m_vpDesktops.IsEmpty())
    {
        // The last entry is read afresh on each pass, since _ClearDesktop may already have
        // shortened the list. Either that call or the fallback below removes the entry, which is
        // what ends the loop.
        xCUIDesktop* const pDesktop = m_vpDesktops[m_vpDesktops.GetCount() - 1];
        if (xIRenderWindow* const pWindow = pDesktop->GetRenderWindow())
            pWindow->_ClearDesktop();
        // A render window that did not remove it (tests) leaves it here.
        if (!m_vpDesktops.IsEmpty() && m_vpDesktops[m_vpDesktops.GetCount() - 1] == pDesktop)
            _RemoveDesktop(*pDesktop);
    }
    // _RemoveDesktop only queues its desktop, so this is where the desktops are really freed,
    // while the skin still exists.
    _ProcessDelayedDeletions(false);
    delete m_pSkin;
    m_pSkin = nullptr;
    m_oDragData.Reset();
}

void xCUIWindowMgr::_LoadFonts()
{
    xCResourceRef const oSkinRef("ui"_xs, "UI.png"_xs, nullptr);
    m_pSkin->SetUiTexture(xCTexture::Request(oSkinRef, xCTexture::RqUi));
    xCResourceRef const oFontRef(xCTStr<char>(g_DefaultArchiveId), xCTStr<char>(g_DefaultResourceId), nullptr);
    m_pSkin->SetFont(xCFont::Request(oFontRef, xCRscRequest::Default));
    // The label needs a desktop as its parent. Without one it stays null, which the rest of the
    // class allows for, and a later call can still create it. A repeated call keeps the existing
    // label.
    if (!m_pToolTipLabel && !m_vpDesktops.IsEmpty())
    {
        m_pToolTipLabel = m_vpDesktops[0]->AddLabel(xCTStr<char>(), true);
        m_pToolTipLabel->SetFadeDuration(0.1f);
        m_pToolTipLabel->SetAlphaWhenVisible(1.0f);
        m_pToolTipLabel->HideRightNow();
        m_pToolTipLabel->SetFlags(xCUIWindow::eFlagHittable, false);
        m_pToolTipLabel->SetOuterMargin(xCUIMargin(10, 10, 10, 10));
    }
    m_pToolTipOwner = nullptr;
    m_bSkinReady = true;
}

void xCUIWindowMgr::FreeModuleResources()
{
    // The skin is emptied but stays allocated, so _LoadFonts can fill the same object again.
    if (m_pSkin)
        m_pSkin->Clear();
    _ProcessDelayedDeletions(false);
}

xCUIDesktop* xCUIWindowMgr::_AddDesktop(xIRenderWindow* window)
{
    xCUIDesktop* const pDesktop = new xCUIDesktop(window);
    // Order matters here: entry 0 is the desktop that hosts message boxes and takes over the
    // tooltip label when its parent goes.
    m_vpDesktops.AddCopy(pDesktop);
    return pDesktop;
}

void xCUIWindowMgr::_RemoveDesktop(xCUIDesktop& desktop)
{
    unsigned const uIndex = m_vpDesktops.Find(&desktop);
    if (uIndex == xCt::uMax)
        return;
    // The desktop leaves the list before anything else, so that m_vpDesktops[0] further down is a
    // desktop that remains.
    m_vpDesktops.Remove(uIndex);
    // HideModalWindow takes its window off this stack, so the walk runs backwards and tests the
    // index again. With A, B, C on the stack and B and C on this desktop, i=2 removes C, i=1
    // removes B and i=0 leaves A.
    for (unsigned i = m_vpModalStack.GetCount(); i-- > 0;)
        if (i < m_vpModalStack.GetCount() && m_vpModalStack[i]->GetDesktop() == &desktop)
        {
            // Hiding takes it off the desktop, which owned it: it goes with the desktop.
            xCUIWindow& rModal = *m_vpModalStack[i];
            HideModalWindow(rModal);
            DelayDeleteWindow(rModal);
        }
    // The shared label would otherwise go down with this desktop. When no other desktop is left,
    // it stays where it is.
    if (m_pToolTipLabel && !m_vpDesktops.IsEmpty() && m_pToolTipLabel->GetParent() == &desktop)
    {
        desktop.RemoveChild(*m_pToolTipLabel);
        m_vpDesktops[0]->AddChild(*m_pToolTipLabel);
    }
    desktop._SetRenderWindow(nullptr);
    // Queued, not deleted, because a desktop may be removed from within its own update calls.
    DelayDeleteWindow(desktop);
}

xCUIDesktop* xCUIWindowMgr::GetDesktop(unsigned index) const
{
    return index < m_vpDesktops.GetCount() ? m_vpDesktops[index] : nullptr;
}

void xCUIWindowMgr::SetFocus(xCUIWindow* window)
{
    if (window == m_pFocus)
        return;
    xCUIWindow* const pPrevious = m_pFocus;
    // The new focus is stored before either callback, so a handler that asks for the focus sees
    // the new state. A null window simply clears it.
    m_pFocus = window;
    if (pPrevious)
        pPrevious->OnFocusLost(window);
    // The member is read again instead of the parameter: OnFocusLost may have moved the focus or
    // deleted the new window, and deletion sets m_pFocus to null.
    if (m_pFocus)
        m_pFocus->OnFocus();
}

void xCUIWindowMgr::_PushModalWindow(xCUIWindow& window)
{
    // A window that is already stacked moves to the end instead of appearing twice.
    _RemoveModalWindow(window);
    m_vpModalStack.AddCopy(&window);
}

void xCUIWindowMgr::_RemoveModalWindow(xCUIWindow& window)
{
    RemoveFrom(m_vpModalStack, &window);
}

void xCUIWindowMgr::_ShowModalWindow(xCUIWindow& window, bool centre, bool atPointer, xCUIDesktop& desktop)
{
    if (m_pToolTipOwner)
        m_pToolTipOwner = nullptr;
    if (m_pToolTipLabel)
        m_pToolTipLabel->HideRightNow();
    _PushModalWindow(window);
    // This blocks all the desktop's children, earlier modal windows included. The window itself
    // may already be among them, so it is unblocked after the loop.
    for (xCUIWindow* pChild = desktop.GetChildren().GetFirst(); pChild; pChild = pChild->GetNext())
        pChild->_SetModalBlocked(true);
    window._SetModal(true);
    window._SetModalBlocked(false);
    if (window.GetParent() != &desktop)
        desktop.AddChild(window);
    window._SetVisible(true, false);
    // Centring wins over the pointer position; with neither flag the window keeps its place.
    if (centre)
        window.MoveToCenter();
    else if (atPointer)
    {
        xCVec2 const& v2Pointer = desktop.GetPointerState().m_vPosition;
        // The window is a direct child of the desktop by now, so the pointer position can be used
        // as it is. Fractions are cut off: (100.7, 50.2) becomes (100, 50).
        window.SetPosition(xCInt2(xInt32(v2Pointer.m_fX), xInt32(v2Pointer.m_fY)));
        window.EnsureFitsInParent(false);
    }
    SetFocus(&window);
}

void xCUIWindowMgr::HideModalWindow(xCUIWindow& window)
{
    // Fetched before RemoveChild, because a detached window can no longer lead to its desktop.
    xCUIDesktop* const pDesktop = window.GetDesktop();
    window._SetVisible(false, false);
    window._SetModal(false);
    if (xCUIWindow* const pParent = window.GetParent())
        pParent->RemoveChild(window);
    // The window must be off the stack before GetTopModal is asked, or it could be found as its
    // own successor. If A and then B were shown on one desktop, hiding B unblocks only A; hiding A
    // then unblocks all the desktop's children. The window itself is not deleted here.
    _RemoveModalWindow(window);
    if (xCUIWindow* const pTop = GetTopModal())
        pTop->_SetModalBlocked(false);
    else if (pDesktop)
        for (xCUIWindow* pChild = pDesktop->GetChildren().GetFirst(); pChild; pChild = pChild->GetNext())
            pChild->_SetModalBlocked(false);
}

void xCUIWindowMgr::DoDestroyModalWindowOnClick(xCUIEvent&)
{
    // The click may come from a button inside this very window, as with the message box, so the
    // window must outlive the handler. It stays on the modal stack until the next update hides and
    // frees it.
    if (xCUIWindow* const pTop = GetTopModal(); pTop && !IsDelayDeleteWindow(*pTop))
        DelayDeleteWindow(*pTop);
}

void xCUIWindowMgr::DoHideModalWindowOnClick(xCUIEvent&)
{
    if (xCUIWindow* const pTop = GetTopModal())
        HideModalWindow(*pTop);
}

void xCUIWindowMgr::ShowMessageBox(xCTStr<char> const& text)
{
    xCUIDesktop* const pDesktop = GetDesktop(0);
    if (!pDesktop)
        return;
    // No pointer to the box is handed out: the click on Ok queues it for deletion. Without a
    // desktop nothing is created.
    xCUIWindow* const pBox = new xCUIWindow();
    pBox->SetFadeDuration(0.25f);
    pBox->SetLayouter(xIUILayouter::VertMini);
    xCUIMargin const oMargin(10, 10, 10, 10);
    pBox->AddLabel(text, false)->SetOuterMargin(oMargin);
    xCUIButton* const pOk = pBox->AddButton("Ok"_xs);
    pOk->SetOuterMargin(oMargin);
    pOk->m_oOnClick = xCTCall1<xCUIEvent&>(this, &xCUIWindowMgr::DoDestroyModalWindowOnClick);
    // The layout runs before the box is shown, since centring depends on its final size.
    pBox->LayoutAllParents();
    _ShowModalWindow(*pBox, true, false, *pDesktop);
}

void xCUIWindowMgr::DelayDeleteWindow(xCUIWindow& window)
{
    // A window may be queued only once, otherwise the queue would free it twice.
    if (!IsDelayDeleteWindow(window))
        m_vpDelayedDeletions.AddCopy(&window);
}

bool xCUIWindowMgr::IsDelayDeleteWindow(xCUIWindow const& window) const
{
    return m_vpDelayedDeletions.Find(const_cast<xCUIWindow*>(&window)) != xCt::uMax;
}

void xCUIWindowMgr::OnWindowDestroyed(xCUIWindow& window)
{
    // The label is moved to the first desktop so that it is not destroyed along with a parent it
    // was only visiting.
    if (m_pToolTipLabel && !m_vpDesktops.IsEmpty() && &window != m_vpDesktops[0] &&
        m_pToolTipLabel->GetParent() == &window)
    {
        window.RemoveChild(*m_pToolTipLabel);
        m_vpDesktops[0]->AddChild(*m_pToolTipLabel);
    }
    // The focus is dropped without OnFocusLost, as the window is already being destroyed.
    if (m_pFocus == &window)
        m_pFocus = nullptr;
    if (&window == m_pToolTipLabel)
    {
        m_pToolTipLabel = nullptr;
        m_pToolTipOwner = nullptr;
    }
    else if (&window == m_pToolTipOwner)
    {
        m_pToolTipOwner = nullptr;
        if (m_pToolTipLabel)
            m_pToolTipLabel->HideRightNow();
    }
    if (m_pMouseStealer == &window)
        m_pMouseStealer = nullptr;
    if (m_pKeyTarget == &window)
        m_pKeyTarget = nullptr;
    _ForgetCharTarget(window);
    RemoveFrom(m_vpScriptCreatedWindows, &window);
    // A modal window destroyed without being hidden first would leave the windows beneath it
    // blocked.
    if (window.IsModal())
        HideModalWindow(window);
}

void xCUIWindowMgr::_OnWindowDeleted(xCUIWindow& window)
{
    // A queued window that another deletion reaches first leaves the queue.
    RemoveFrom(m_vpDelayedDeletions, &window);
    RemoveFrom(m_vpModalStack, &window);
    RemoveFrom(m_vpScriptCreatedWindows, &window);
    // This list also covers the press window and the per-frame pointers, which OnWindowDestroyed
    // leaves alone. Any new member that points to a window belongs here too.
    for (xCUIWindow** ppWindow : {&m_pPressWindow, &m_pToolTipOwner, &m_pFocus, &m_pMouseStealer, &m_pMouseOverThisFrame,
                                  &m_pFocusThisFrame, &m_pKeyTarget})
        if (*ppWindow == &window)
            *ppWindow = nullptr;
    if (m_pToolTipLabel == &window)
        m_pToolTipLabel = nullptr;
    _ForgetCharTarget(window);
}

void xCUIWindowMgr::_ForgetCharTarget(xCUIWindow const& window)
{
    // Character deliveries can nest, and each has its own target on the call stack. The whole
    // chain is searched, because an inner handler may delete the window that an outer delivery is
    // still visiting; the null tells that delivery to stop.
    for (xSCharTarget* pTarget = m_pCharTargets; pTarget; pTarget = pTarget->m_pOuter)
        if (pTarget->m_pWindow == &window)
            pTarget->m_pWindow = nullptr;
}

xCUIWindow* xCUIWindowMgr::GetToolTipWnd(xCUIDesktop& desktop)
{
    // One label serves all desktops, so it moves to whichever asks for it. The result is null
    // while no label exists.
    if (m_pToolTipLabel && m_pToolTipLabel->GetParent() != &desktop)
    {
        if (xCUIWindow* const pParent = m_pToolTipLabel->GetParent())
            pParent->RemoveChild(*m_pToolTipLabel);
        desktop.AddChild(*m_pToolTipLabel);
    }
    return m_pToolTipLabel;
}

void xCUIWindowMgr::_ProcessDelayedDeletions(bool hideModals)
{
    // Deleting one window may take others out of the queue: take from the front.
    while (!m_vpDelayedDeletions.IsEmpty())
    {
        xCUIWindow* const pWindow = m_vpDelayedDeletions[0];
        // The entry leaves the queue before the window is touched, so the clean-up on deletion
        // finds nothing left to remove for it. Windows queued during the loop are freed in the
        // same pass.
        m_vpDelayedDeletions.Remove(0);
        if (hideModals && m_vpModalStack.Find(pWindow) != xCt::uMax)
            HideModalWindow(*pWindow);
        if (!pWindow->IsDestroyed())
            pWindow->Destroy();
        delete pWindow;
    }
}

void xCUIWindowMgr::CallWindowUpdates(xSTime const& time)
{
    m_fStepDelta = time.m_fDelta;
    m_fStepTotal = time.m_fTotal;
    // Deletions come first, so a window queued since the last frame gets no further update calls.
    _ProcessDelayedDeletions(true);
    if (xCUIWindow* const pTop = GetTopModal())
        pTop->BringToFront();
    // Raised after the top modal window, so that a tip can lie over it. Alpha is tested so that a
    // label still fading out stays in front as well.
    if (m_pToolTipLabel && m_pToolTipLabel->GetAlpha() > 0.0f)
        m_pToolTipLabel->BringToFront();
    // A desktop's update calls may remove desktops: walk by index.
    for (unsigned i = 0; i < m_vpDesktops.GetCount(); ++i)
        m_vpDesktops[i]->RunUpdateCalls(time);
}

void xCUIWindowMgr::_InjectMouseInformation(xCUIWindow* desktopWindow, xCInt2 const& position,
                                            xCUIMouseBtnStatus const& status)
{
    xCUIDesktop* const pDesktop = desktopWindow ? desktopWindow->GetDesktop() : nullptr;
    // Only a desktop itself is accepted; any other window, or null, is ignored.
    if (!pDesktop || pDesktop != desktopWindow)
        return;
    xCInt2 const& oSize = pDesktop->GetSize();
    pDesktop->GrabPointerState()._UpdateNewPosition(xCVec2(float(position.m_iX), float(position.m_iY)),
                                                    xCVec2(float(oSize.m_iX), float(oSize.m_iY)), false);
    m_pMouseOverThisFrame = nullptr;
    m_pFocusThisFrame = nullptr;
    if (m_oDragData.IsRunning())
    {
        // Cleared before each OnDragOver, so that an earlier acceptance does not carry over to
        // this event.
        m_bDropAccepted = false;
        pDesktop->OnDragOver(position, status, m_oDragData);
        // The drag ends only after OnDragOver has seen the released button, so the target still
        // has the data when the drop happens.
        if (!status.m_aButtons[xCUIMouseBtnStatus::Left].m_bDown)
            m_oDragData.Reset();
    }
    if (m_pToolTipOwner && m_pToolTipLabel && !m_pToolTipOwner->IsVisibleRecursive())
        m_pToolTipLabel->HideRightNow();
    // A handler that injects again walks within this walk.
    if (m_bInPointerWalk)
    {
        // The nested call returns early, leaving the flag and the delayed hiding below to the
        // outermost call.
        _WalkPointer(*pDesktop, position, status);
        return;
    }
    m_bInPointerWalk = true;
    _WalkPointer(*pDesktop, position, status);
    m_bInPointerWalk = false;
    if (m_bLabelHideDelayed)
    {
        // The flag is cleared before hiding, so a request made meanwhile is kept for the next
        // pointer event.
        m_bLabelHideDelayed = false;
        if (xCUILabel* const pLabel = m_pToolTipLabel)
            if (pLabel->GetAlpha() > 0.0f || pLabel->IsVisible())
                pLabel->_HideWithOwnTipNow();
    }
}

void xCUIWindowMgr::_WalkPointer(xCUIDesktop& desktop, xCInt2 const& position, xCUIMouseBtnStatus const& status)
{
    // The stealer gets the event wherever the pointer is, even during a drag. Without one, a
    // running drag keeps the ordinary hover walk from starting.
    if (xCUIWindow* const pStealer = m_pMouseStealer)
    {
        xCInt2 const oScreen = pStealer->ComputeScreenPosition();
        // The position becomes relative to the stealer's inner area: pointer x 120, window at 100
        // and left margin 5 give 15. Values may be negative when the pointer is outside.
        pStealer->OnMouseOver(xCInt2(position.m_iX - oScreen.m_iX - pStealer->GetInnerMargin().m_i32Left,
                                     position.m_iY - oScreen.m_iY - pStealer->GetInnerMargin().m_i32Top),
                              status);
    }
    else if (!m_oDragData.IsRunning())
        desktop.OnMouseOver(position, status);
}

void xCUIWindowMgr::_InjectKeyEvent(unsigned key, bool up)
{
    if (key >= xSInputKey::KEY_Count)
        return;
    // The key climbs from the focused window through its parents up to the desktop. At each window
    // the filter comes first, then OnKeyEvent, then m_oOnKey, until one marks the event handled.
    for (xCUIWindow* pWindow = m_pFocus; pWindow;)
    {
        m_pKeyTarget = pWindow;
        xCUIKeyEvent oEvent(pWindow, xSInputKey::EType(key), up);
        pWindow->m_oOnKeyFilter(oEvent);
        // Deleting the window clears m_pKeyTarget, so it is tested after each handler, before
        // pWindow is used again.
        if (!m_pKeyTarget)
            break;
        if (!oEvent.m_bHandled)
        {
            pWindow->OnKeyEvent(oEvent);
            if (!m_pKeyTarget)
                break;
            if (!oEvent.m_bHandled)
            {
                pWindow->m_oOnKey(oEvent);
                if (!m_pKeyTarget)
                    break;
            }
        }
        // Only m_bStop ends the climb. m_bHandled just skips the remaining handlers of this
        // window, and the parent starts with a fresh event.
        if (oEvent.m_bStop || pWindow->GetDesktop() == pWindow)
            break;
        pWindow = pWindow->GetParent();
    }
    m_pKeyTarget = nullptr;
}

bool _xCUIWindowMgrInjectCharPress(xCUIWindow* window, unsigned codePoint, char character)
{
    // A handler that deletes its window ends the delivery, as it does a key's.
    xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
    xCUIWindowMgr::xSCharTarget oTarget;
    // The target lives in this stack frame, so the push must be matched by the pop at the end;
    // that is why the loop is left by break and not by return.
    if (pMgr)
        pMgr->_PushCharTarget(oTarget);
    bool bStopped = false;
    for (xCUIWindow* pWindow = window; pWindow;)
    {
        oTarget.m_pWindow = pWindow;
        // Without a manager nobody clears the target, so it is then not consulted.
        bool const bWatched = pMgr != nullptr;
        xCUIKeyEvent oEvent(pWindow, xSInputKey::KEY_None, false);
        oEvent.m_uCodePoint = codePoint;
        oEvent.m_cChar = character;
        pWindow->m_oOnKeyFilter(oEvent);
        if (!oEvent.m_bHandled && !(bWatched && !oTarget.m_pWindow))
        {
            pWindow->OnKeyEvent(oEvent);
            if (!oEvent.m_bHandled && !(bWatched && !oTarget.m_pWindow))
                pWindow->m_oOnKey(oEvent);
        }
        bStopped = oEvent.m_bStop;
        // The deletion test stands before GetDesktop, which must not be called on a window that is
        // gone. The event is a local, so m_bStop can be read either way.
        if (bStopped || (bWatched && !oTarget.m_pWindow) || pWindow->GetDesktop() == pWindow)
            break;
        pWindow = pWindow->GetParent();
    }
    if (pMgr)
        pMgr->_PopCharTarget(oTarget);
    return bStopped;
}

void xCUIWindowMgr::InjectCharPress(char character)
{
    // Exactly one of code point and character is passed on, with 0 for the other, which lets
    // handlers tell the two kinds apart. Without a focused window nothing is delivered.
    _xCUIWindowMgrInjectCharPress(m_pFocus, 0, character);
}

void xCUIWindowMgr::InjectTypedCodepoint(xUInt32 codePoint)
{
    _xCUIWindowMgrInjectCharPress(m_pFocus, codePoint, 0);
}

void xCUIWindowMgr::_RegisterScriptCreatedWindow(xCUIWindow& window)
{
    if (!_IsScriptCreatedWindow(window))
        m_vpScriptCreatedWindows.AddCopy(&window);
}

bool xCUIWindowMgr::_IsScriptCreatedWindow(xCUIWindow const& window) const
{
    return m_vpScriptCreatedWindows.Find(const_cast<xCUIWindow*>(&window)) != xCt::uMax;
}

void xCUIWindowMgr::DeleteScriptCreatedWindows()
{
    // This only queues the windows, so the list does not change under the loop. Each entry leaves
    // it later, when its window is destroyed.
    for (xCUIWindow* pWindow : m_vpScriptCreatedWindows)
        DelayDeleteWindow(*pWindow);
}

xCUIWindow* xCUIWindowMgr::_GetToolTipLabel() const
{
    return m_pToolTipLabel;
}
