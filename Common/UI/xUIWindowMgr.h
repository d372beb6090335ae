// The user-interface window manager: the desktops of the render windows and
// the entry points through which the engine injects mouse, keys and text.
// Windows themselves are not built yet: the manager makes and removes the
// render windows' desktops, keeps its active flag and the stack of modal
// windows.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Memory/xSingleton.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCUIDesktop;
class xCUIWindow;
class xIRenderWindow;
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
    // The render windows of the desktops still there clear them, then they go.
    ~xCUIWindowMgr();
    xCUIWindowMgr(xCUIWindowMgr const&) = delete;
    xCUIWindowMgr& operator=(xCUIWindowMgr const&) = delete;

    // The desktops in the order they were made; null past the last.
    xCUIWindow* GetDesktop(unsigned index) const;
    unsigned GetDesktopCount() const { return m_vpDesktops.GetCount(); }
    // A new desktop for the render window, owned by the manager.
    xCUIDesktop* _AddDesktop(xIRenderWindow& window);
    // Destroys a desktop of this manager; others are left alone.
    void _RemoveDesktop(xCUIDesktop* desktop);
    // An inactive manager's desktops are not drawn.
    bool IsActive() const { return m_bActive; }
    void SetActive(bool active) { m_bActive = active; }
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
    xCTVector<xCUIDesktop*> m_vpDesktops;
    bool m_bActive = true;
};
