// The window manager's desktops and modal stack.
#include "Common/UI/xUIWindowMgr.h"

#include "Common/Render/Windows/xRenderWindow.h"
#include "Common/UI/xUIWindow.h"

xCUIWindowMgr::~xCUIWindowMgr()
{
    // Each render window lets go of its desktop first.
    while (!m_vpDesktops.IsEmpty())
    {
        xCUIDesktop* const pDesktop = m_vpDesktops[m_vpDesktops.GetCount() - 1];
        pDesktop->GetRenderWindow()->_ClearDesktop();
        _RemoveDesktop(pDesktop);
    }
}

xCUIWindow* xCUIWindowMgr::GetDesktop(unsigned index) const
{
    return index < m_vpDesktops.GetCount() ? m_vpDesktops[index] : nullptr;
}

xCUIDesktop* xCUIWindowMgr::_AddDesktop(xIRenderWindow& window)
{
    xCUIDesktop* const pDesktop = new xCUIDesktop(*this, window);
    m_vpDesktops.AddCopy(pDesktop);
    return pDesktop;
}

void xCUIWindowMgr::_RemoveDesktop(xCUIDesktop* desktop)
{
    unsigned const uIndex = m_vpDesktops.Find(desktop);
    if (uIndex == xCt::uMax)
        return;
    m_vpDesktops.Remove(uIndex);
    _RemoveModalWindow(*desktop);
    delete desktop;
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
