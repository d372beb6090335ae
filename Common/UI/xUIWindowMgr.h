// The user-interface window manager: the desktops of the render windows and
// the entry points through which the engine injects mouse, keys and text.
// Windows themselves are not built yet: the manager keeps the calls' order,
// answers for an empty desktop and keeps the stack of modal windows.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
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
    // The modal windows, oldest first: the last is the top modal.
    bool HasTopModal() const { return !m_vpModalStack.IsEmpty(); }
    xCUIWindow* GetTopModal() const { return HasTopModal() ? m_vpModalStack[m_vpModalStack.GetCount() - 1] : nullptr; }
    // The modal stack's part of showing and hiding a window modally: a
    // window already on the stack moves to the top; removing a window that
    // is not on it does nothing.
    void _PushModalWindow(xCUIWindow& window);
    void _RemoveModalWindow(xCUIWindow& window);
    void _LoadFonts() {}
    void FreeModuleResources() {}
    void CallWindowUpdates(xSTime const&) {}
    void _InjectMouseInformation(xCUIWindow*, xCInt2 const&, xCUIMouseBtnStatus const&) {}
    void InjectEvent(xCInt2 const&, xCInputEvent const&) {}
    void InjectCharPress(char) {}
    void InjectTypedCodepoint(xUInt32) {}
    void InjectKeyDown(unsigned) {}
    void InjectKeyUp(unsigned) {}

private:
    xCTVector<xCUIWindow*> m_vpModalStack;
};
