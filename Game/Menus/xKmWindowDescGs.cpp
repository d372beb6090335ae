// The menu screens' base state.
#include "Game/Menus/xKmWindowDescGs.h"

#include "Common/Kernel/Strings/xStr.h"
#include "Common/UI/Layouts/x2dElementEvent.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmGame.h"
#include "Game/App/xKmGameRootGs.h"
#include "Game/App/xKmInputs.h"

// Drives a menu screen through opening, open, closing and closed, with the window's alpha deciding
// when a fade has ended. PreUpdate accepts input only in the open state and passes it to the
// shared menu handler, while layout clicks arrive through _ButtonClicked and are filtered by the
// same state. StartHiding begins the close, and the pop is asked for only after the fade out. The
// focused element is kept as an identifier, so it can be found again after a child screen closes.
xREGISTER_CLASS(xIKmWindowDescGs);

namespace
{
constexpr xCTStr<char> c_sBack = "BACK"_xs;
// Above every action present.
constexpr unsigned c_uScreenPriority = ~0u;

xCTString<char> xActionName(xCTStr<char> const& className, char const* suffix)
{
    xCTString<char> sName(className);
    sName.AddStr(xCTStr<char>(suffix));
    return sName;
}
} // namespace

xIKmWindowDescGs::xIKmWindowDescGs(xCTStr<char> const& className) :
    m_oValidate(xActionName(className, " validate"), c_sKmKeyActionsCategory),
    m_oCancel(xActionName(className, " cancel"), c_sKmKeyActionsCategory), m_vPadDirection(0.0f, 0.0f),
    m_sFocusId(c_sBack), m_sBackId(c_sBack)
{
    // While these actions are in the input module they hold back those of lower priority, so
    // screens underneath do not react to the same keys. The bindings are copied here from the
    // shared menu actions; a later change to those is not followed.
    m_oValidate.SetDisableLowerPriorities(true);
    m_oCancel.SetDisableLowerPriorities(true);
    m_oValidate.CopyValues(xKmGetKeyAction(xSKmKeyActions::eMenuValidate));
    m_oCancel.CopyValues(xKmGetKeyAction(xSKmKeyActions::eMenuCancel));
}

void xIKmWindowDescGs::OnEnter(xSTime const& time)
{
    xIWindowDescGs::OnEnter(time);
    if (m_pWindow)
    {
        m_pWindow->FitToParent(true, 0);
        m_pWindow->SetFadeDuration(c_fFadeSeconds);
        m_pWindow->HideRightNow();
        m_pWindow->_SetVisible(true, false);
        m_pWindow->BringToFront();
        m_pWindow->SetCall(xC2dElementDesc::xCElementCall(this, &xIKmWindowDescGs::_ButtonClicked), xCTStr<char>(),
                           true);
    }
    m_oValidate.AddToModule(c_uScreenPriority);
    m_oCancel.AddToModule(c_uScreenPriority);
    // The identifier starts as the back element, so that is focused unless SetFocus chose another
    // one before the screen was entered.
    if (!m_sFocusId.IsEmpty())
        RestoreFocus();
    m_eDisplayState = eOpening;
}

void xIKmWindowDescGs::OnExit(xSTime const& time)
{
    for (xCInputKeyAction* pAction : {&m_oValidate, &m_oCancel})
        if (pAction->IsInModule())
            pAction->RemoveFromModule();
    m_vPadDirection = xCVec2(0.0f, 0.0f);
    xIWindowDescGs::OnExit(time);
}

void xIKmWindowDescGs::ButtonClicked(xC2dElementEvent& event)
{
    if (event.GetId() == m_sBackId)
        StartHiding();
}

void xIKmWindowDescGs::_ButtonClicked(xC2dElementEvent& event)
{
    xCUIWindow* const pWindow = event.m_pElement ? event.m_pElement->GetWindow() : nullptr;
    xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
    // The focus moves even when the click is then ignored, for example during the opening fade.
    if (pWindow && pMgr && pWindow->IsVisible() && pWindow->IsEnabled())
        pMgr->SetFocus(pWindow);
    if (m_bLayoutActive && m_eDisplayState == eOpen && xCKmGame::s_uMainMenuInputDisabledFramesCount == 0)
        ButtonClicked(event);
}

void xIKmWindowDescGs::PreUpdate(xSTime const&)
{
    // Reset at every update, so GetPadDirection is zero unless this update reads the pad in the
    // open state.
    m_vPadDirection = xCVec2(0.0f, 0.0f);
    bool const bFocused = HasFocus(true);
    // A boot replayed from its start closes every screen over it.
    if (bFocused && !xCKmGameRootGs::IsUserValid())
    {
        AskPopThisStateRec();
        return;
    }
    switch (m_eDisplayState)
    {
    case eClosing:
        // Without a window there is no fade to wait for, so the state closes at the next update.
        // Moving to eClosed before the pop keeps later updates from asking again.
        if (!m_pWindow || m_pWindow->GetAlpha() <= 0.0f)
        {
            m_eDisplayState = eClosed;
            AskPopThisStateRec();
        }
        break;
    case eOpen:
        // The focus is tested first, so a screen without it does not use up the shared count of
        // input-disabled frames.
        if (!bFocused || xCKmGame::DecrementInputDisabledFramesCount())
            break;
        // Cancel comes before navigation: when both keys are struck in one update, the screen
        // closes and the validate is dropped.
        if (m_bBackAllowed && m_oCancel.GetJustStroke())
        {
            xCKmUiHandler::Get()->PlayBack();
            StartHiding();
        }
        else if (m_bLayoutActive && m_pWindow)
        {
            m_vPadDirection = xKmGetPadStrikeDirection(0.2f);
            xCKmUiHandler::Get()->HandleNavigation(*m_pWindow, m_vPadDirection, m_oValidate.GetJustStroke(),
                                                   m_sBackId);
        }
        break;
    case eOpening:
        // Only the state changes here; input is first read at the following update, since the
        // switch handles one state per call.
        if (!m_pWindow || m_pWindow->GetAlpha() >= 1.0f)
            m_eDisplayState = eOpen;
        break;
    case eClosed:
        break;
    }
}

void xIKmWindowDescGs::OnChildPushing(xSTime const&)
{
    // The focus is stored before the window is disabled, while it is still where the player left
    // it.
    StoreCurrentFocus();
    if (m_pWindow)
        m_pWindow->SetEnabled(false);
}

void xIKmWindowDescGs::OnChildPoped(xSTime const&)
{
    if (m_pWindow)
        m_pWindow->SetEnabled(true);
    if (!m_sFocusId.IsEmpty())
        RestoreFocus();
}

void xIKmWindowDescGs::SetFocus(xCTStr<char> const& id)
{
    // The identifier is kept even without a window, so a choice made before OnEnter takes effect
    // there. An empty one only turns off later restoring and leaves the present focus alone.
    m_sFocusId = id;
    if (m_pWindow && !id.IsEmpty())
        m_pWindow->FindAndFocus(id);
}

void xIKmWindowDescGs::SetDescWindowActive(bool active)
{
    m_bLayoutActive = active;
    if (m_pWindow)
        m_pWindow->SetEnabled(active);
}

void xIKmWindowDescGs::StartHiding()
{
    if (m_pWindow)
        m_pWindow->_SetVisible(false, false);
    m_eDisplayState = eClosing;
}

void xIKmWindowDescGs::RestoreFocus() const
{
    if (m_pWindow && !m_sFocusId.IsEmpty())
        m_pWindow->FindAndFocus(m_sFocusId);
}

void xIKmWindowDescGs::StoreCurrentFocus()
{
    xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
    xCUIWindow* const pFocus = pMgr ? pMgr->GetFocus() : nullptr;
    // A focus outside this window is not remembered: the identifier becomes empty, and
    // OnChildPoped then restores nothing.
    if (pFocus && m_pWindow && m_pWindow->IsAncestorOf(*pFocus))
        m_sFocusId = pFocus->GetIdentifier();
    else
        m_sFocusId = xCTStr<char>();
}
