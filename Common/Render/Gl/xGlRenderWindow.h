// A render window on the GL ES back end: the activity's EGL window surface.
// There is one EGL context, so making a window current only changes which
// window the engine draws into.
#pragma once

#include "Common/Render/Gl/xGlStates.h"
#include "Common/Render/Windows/xRenderWindow.h"

class xCGlRenderWindow : public xIRenderWindow
{
public:
    // Takes the activity window's size.
    xCGlRenderWindow();
    ~xCGlRenderWindow() override;

    // The activity's focus.
    bool IsFocused() const override;
    xCGfxView* GetGfxView() const override { return nullptr; }
    xCUIWindow* GetDesktop() const override { return m_pDesktop; }
    void SetDesktop(xCUIWindow* desktop) { m_pDesktop = desktop; }
    void _ClearDesktop() override { m_pDesktop = nullptr; }
    xCInt2 GetOuterScreenPos() const override { return xCInt2(0, 0); }
    void SetOuterScreenPos(xCInt2 const&) override {}
    void BringToFront() override {}
    void SetPixelSize(xCUInt2 const&) override {}
    xCUInt2 GetOuterSize() const override { return m_oSize; }
    void GetOuterMargins(xCUInt2&, xCUInt2&) const override {}
    // The window's GL state cache, current while the window is.
    xCGlStates& GrabGlStates() { return m_oStates; }
    // Clears the frame to black: no view draws into it yet.
    void Render() override;
    void Flush() override;
    void SwapBuffer() override;
    void SetCurrent() override;
    bool IsCurrent() const override;
    void* GetSystemHandle() const override { return nullptr; }

private:
    xCUIWindow* m_pDesktop = nullptr;
    xCGlStates m_oStates;
};
