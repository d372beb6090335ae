// The message states' shared entry and exit.
#include "Game/Menus/xKmMessageGs.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

// Keeps the time of entry for states that show one message, and runs the owner's callback as they
// leave.
xREGISTER_CLASS(xIKmMessageGs);

xIKmMessageGs::xIKmMessageGs() { SetCursorMode(xCTriBool(true)); }

void xIKmMessageGs::OnEnter(xSTime const& time)
{
    xIGameState::OnEnter(time);
    m_fEnterTime = time.m_fTotal;
}

void xIKmMessageGs::OnExit(xSTime const& time)
{
    // Runs before the reset below, so the callback can still read the enter time.
    if (!m_oExitCall.IsEmpty())
        m_oExitCall(*this);
    m_fEnterTime = c_fNotEntered;
    xIGameState::OnExit(time);
}

xCUIWindow* xIKmMessageGs::_GrabDesktopWindow()
{
    if (!m_pDesktopWindow)
        m_pDesktopWindow = GetDesktop();
    return m_pDesktopWindow;
}
