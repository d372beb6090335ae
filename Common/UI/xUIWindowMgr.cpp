// The window manager's desktops.
#include "Common/UI/xUIWindowMgr.h"

xCUIWindow* xCUIWindowMgr::GetDesktop(unsigned) const
{
    return nullptr;
}
