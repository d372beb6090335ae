// The pad-test state.
#include "Game/Options/xWInputPadTestGs.h"

#include "Common/Input/xInputModule.h"
#include "Common/UI/Panels/xUiInputPadTestWindow.h"
#include "Game/Options/xKmStateFactory.h"

// Puts a window over the whole desktop on entry, hands it the address of the first pad's state,
// and destroys it on exit or, at the latest, in the destructor.
xREGISTER_CLASS(xCWInputPadTestGs);
xKM_STATE_CREATOR(xCWInputPadTestGs);

xCWInputPadTestGs::xCWInputPadTestGs()
{
    // Esc is added only when the inherited close keys lack it, so it is not listed twice.
    bool bHasEsc = false;
    for (unsigned i = 0; i < m_veCloseKeys.GetCount(); ++i)
        bHasEsc = bHasEsc || m_veCloseKeys[i] == xSInputKey::KEY_Esc;
    if (!bHasEsc)
        m_veCloseKeys.AddCopy(xSInputKey::KEY_Esc);
}

xCWInputPadTestGs::~xCWInputPadTestGs() { _DeleteWindow(); }

void xCWInputPadTestGs::OnEnter(xSTime const& time)
{
    xIAutoPopGs::OnEnter(time);
    xCUIWindow* const pDesktop = GetDesktop();
    if (!pDesktop)
        return;
    m_pWindow = new xCUiInputPadTestWindow();
    pDesktop->AddChild(*m_pWindow);
    m_pWindow->FitToParent(true, 0);
    m_pWindow->SetPad(&xCInputModule::GetFirstPadState());
}

void xCWInputPadTestGs::OnExit(xSTime const& time)
{
    _DeleteWindow();
    xIGameState::OnExit(time);
}

void xCWInputPadTestGs::_DeleteWindow()
{
    if (!m_pWindow)
        return;
    xCUiInputPadTestWindow* const pWindow = m_pWindow;
    // Cleared before the window is destroyed, so the destructor's call after OnExit finds null and
    // returns.
    m_pWindow = nullptr;
    pWindow->DestroyAndDelete();
}
