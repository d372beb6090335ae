// User-interface windows.
#include "Common/UI/xUIWindow.h"

void xCUIWindow::DrawWithChildren(xC2dDrawer&)
{
    ++m_uDraws;
}
