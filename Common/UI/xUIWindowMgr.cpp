// The window manager's desktops and modal stack.
#include "Common/UI/xUIWindowMgr.h"

xCUIWindow* xCUIWindowMgr::GetDesktop(unsigned) const
{
    return nullptr;
}

void xCUIWindowMgr::_PushModalWindow(xCUIWindow& window)
{
    _RemoveModalWindow(window);
    m_vpModalStack.AddCopy(&window);
}

void xCUIWindowMgr::_RemoveModalWindow(xCUIWindow& window)
{
    unsigned const uIndex = m_vpModalStack.Find(&window);
    if (uIndex != xCt::uMax)
        m_vpModalStack.Remove(uIndex);
}
