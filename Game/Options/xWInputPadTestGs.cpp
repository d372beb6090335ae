// The pad-test state.
#include "Game/Options/xKmInputPadTestGs.h"

#include "Common/Input/xInputModule.h"
#include "Common/UI/Panels/xUiInputPadTestWindow.h"
#include "Game/Options/xKmStateFactory.h"

xREGISTER_CLASS(xCKmInputPadTestGs);
xKM_STATE_CREATOR(xCKmInputPadTestGs);

xCKmInputPadTestGs::xCKmInputPadTestGs()
{
    bool bHasEsc = false;
    for (unsigned i = 0; i < m_veCloseKeys.GetCount(); ++i)
        bHasEsc = bHasEsc || m_veCloseKeys[i] == xSInputKey::KEY_Esc;
    if (!bHasEsc)
        m_veCloseKeys.AddCopy(xSInputKey::KEY_Esc);
}

xCKmInputPadTestGs::~xCKmInputPadTestGs() { _DeleteWindow(); }

void xCKmInputPadTestGs::OnEnter(xSTime const& time)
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

void xCKmInputPadTestGs::OnExit(xSTime const& time)
{
    _DeleteWindow();
    xIGameState::OnExit(time);
}

void xCKmInputPadTestGs::_DeleteWindow()
{
    if (!m_pWindow)
        return;
    xCUiInputPadTestWindow* const pWindow = m_pWindow;
    m_pWindow = nullptr;
    pWindow->DestroyAndDelete();
}
