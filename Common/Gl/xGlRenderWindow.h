// A render window on the GL ES back end: the activity's EGL window surface,
// with the window's UI desktop, its graphics view and its GL state cache.
// There is one EGL context, so making a window current only changes which
// window (and state cache) the engine draws with.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Render/Windows/xRenderWindow.h"

class xCUIDesktop;
class xCUIWindowMgr;

class xCGlRenderWindow : public xIRenderWindow
{
public:
    xCGlRenderWindow();
    // Runs the close callbacks (once per window) and clears the desktop.
    ~xCGlRenderWindow() override;

    // The activity's window size (the requested size, full-screen flag and
    // device have no meaning there), a desktop from the window manager and a
    // view of that size; the window that was current stays current.
    void Create(xCUIWindowMgr& windowMgr, xCUInt2 const& size, bool fullScreen, xCTStr<char> const& deviceName,
                bool flag1, bool flag2);

    // The activity's focus.
    bool IsFocused() const override;
    xCGfxView* GetGfxView() const override { return m_hView.Get(); }
    xCTResourcePtr<xCGfxView> const& GetGfxViewHandle() const { return m_hView; }
    xCUIWindow* GetDesktop() const override;
    // The manager removes the desktop; the view is released.
    void _ClearDesktop() override;
    xCInt2 GetOuterScreenPos() const override { return xCInt2(0, 0); }
    void SetOuterScreenPos(xCInt2 const&) override {}
    void BringToFront() override {}
    void SetPixelSize(xCUInt2 const&) override {}
    xCUInt2 GetOuterSize() const override { return m_oSize; }
    void GetOuterMargins(xCUInt2&, xCUInt2&) const override {}
    void Render() override {}
    void Flush() override {}
    // Only with the present flag set and the engine not quitting; a failed
    // swap is logged and the frame goes on.
    void SwapBuffer() override;
    void SetCurrent() override;
    bool IsCurrent() const override;
    void* GetSystemHandle() const override { return nullptr; }

    // A size with a zero side, or the current one, changes nothing;
    // otherwise the view and the desktop follow.
    void OnResize(xCUInt2 const& size);
    // The close callbacks in order with the window; a close from inside one
    // of them does nothing.
    void Close();

    bool GetPresent() const { return m_bPresent; }
    void SetPresent(bool present) { m_bPresent = present; }
    // The window's GL state cache, current while the window is.
    xCGlStates& GrabGlStates() { return m_oStates; }

    // The current window; null before any.
    static xCGlRenderWindow* GetCurrent();

private:
    xCUIDesktop* m_pDesktop = nullptr;
    xCTResourcePtr<xCGfxView> m_hView;
    xCGlStates m_oStates;
    bool m_bPresent = true;
    bool m_bClosing = false;
    bool m_bClosed = false;
};
