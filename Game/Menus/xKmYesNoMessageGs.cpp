// The yes/no message state.
#include "Game/Menus/xKmYesNoMessageGs.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

// Ties the life of a yes/no box to a state: entering builds it, each PreUpdate drives it, and
// leaving hides it and then destroys it. The destructor destroys it as well, whether or not the
// state was left first.
xREGISTER_CLASS(xCKmYesNoMessageGs);

xCKmYesNoMessageGs::xCKmYesNoMessageGs(xCUIWindow* parent, xTExitCall const& exit)
{
    m_pDesktopWindow = parent;
    m_oExitCall = exit;
}

xCKmYesNoMessageGs::~xCKmYesNoMessageGs() { m_oBox.Destroy(); }

void xCKmYesNoMessageGs::OnEnter(xSTime const& time)
{
    xIKmMessageGs::OnEnter(time);
    RecreateBox();
}

void xCKmYesNoMessageGs::OnExit(xSTime const& time)
{
    xIKmMessageGs::OnExit(time);
    m_oBox.Hide();
    m_oBox.Destroy();
}

void xCKmYesNoMessageGs::PreUpdate(xSTime const&) { _UpdateBox(); }

void xCKmYesNoMessageGs::RecreateBox() { _RecreateBoxOf(m_oBox); }

void xCKmYesNoMessageGs::_UpdateBox() { _UpdateBoxOf(m_oBox); }
