// The OK message state.
#include "Game/Menus/xKmOkMessageGs.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

// Ties an OK box to a message state's life: built on entry, read each PreUpdate, destroyed on
// exit.
xREGISTER_CLASS(xCKmOkMessageGs);

xCKmOkMessageGs::xCKmOkMessageGs(xCUIWindow* parent, xTExitCall const& exit)
{
    m_pDesktopWindow = parent;
    m_oExitCall = exit;
}

xCKmOkMessageGs::~xCKmOkMessageGs() { m_oBox.Destroy(); }

void xCKmOkMessageGs::OnEnter(xSTime const& time)
{
    xIKmMessageGs::OnEnter(time);
    RecreateBox();
}

void xCKmOkMessageGs::OnExit(xSTime const& time)
{
    // After an answer the box was already hidden and its flags cleared, so the callback should
    // rely on IsAnswered.
    xIKmMessageGs::OnExit(time);
    m_oBox.Hide();
    m_oBox.Destroy();
}

void xCKmOkMessageGs::PreUpdate(xSTime const&) { _UpdateBox(); }

void xCKmOkMessageGs::RecreateBox() { _RecreateBoxOf(m_oBox); }

void xCKmOkMessageGs::_UpdateBox() { _UpdateBoxOf(m_oBox); }
