// The user-interface window manager: the desktops of the render windows and
// the entry points through which the engine injects mouse, keys and text.
// Windows themselves are not built yet: the manager keeps the calls' order
// and answers for an empty desktop.
#pragma once

#include "Common/Kernel/Memory/xSingleton.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCUIWindow;
class xCInt2;
class xCInputEvent;
class xCUIMouseBtnStatus;
struct xSTime;

class xCUISingleMouseBtnStatus
{
public:
    bool m_bDown = false;
    bool m_bPressed = false;
    bool m_bReleased = false;
    bool m_bDoubleClick = false;
};

class xCUIMouseBtnStatus
{
public:
    enum EButton
    {
        Left,
        Right,
        Middle,
        Back,
        Forward,
        Count
    };
    xCUISingleMouseBtnStatus m_aButtons[Count];
    int m_iWheel = 0;
};

class xCUIWindowMgr : public xCTSingleton<xCUIWindowMgr>
{
public:
    xCUIWindowMgr() = default;
    ~xCUIWindowMgr() = default;
    xCUIWindowMgr(xCUIWindowMgr const&) = delete;
    xCUIWindowMgr& operator=(xCUIWindowMgr const&) = delete;

    xCUIWindow* GetDesktop(unsigned index) const;
    void _LoadFonts() {}
    void FreeModuleResources() {}
    void CallWindowUpdates(xSTime const&) {}
    void _InjectMouseInformation(xCUIWindow*, xCInt2 const&, xCUIMouseBtnStatus const&) {}
    void InjectEvent(xCInt2 const&, xCInputEvent const&) {}
    void InjectCharPress(char) {}
    void InjectTypedCodepoint(xUInt32) {}
    void InjectKeyDown(unsigned) {}
    void InjectKeyUp(unsigned) {}
};
