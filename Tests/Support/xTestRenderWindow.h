// A render window for tests: focused, current when made so, with a settable
// pixel size and desktop; counts its frames.
#pragma once

#include "Common/Render/Windows/xRenderWindow.h"

// Answers its overrides from members and constants. The graphics view and the system handle are
// null, so code under test must not need either.
class xCTestRenderWindow : public xIRenderWindow
{
public:
    explicit xCTestRenderWindow(xCUInt2 const& size = xCUInt2()) { m_oSize = size; }

    bool IsFocused() const override { return true; }
    xCGfxView* GetGfxView() const override { return nullptr; }
    xCUIWindow* GetDesktop() const override { return m_pDesktop; }
    void _ClearDesktop() override { m_pDesktop = nullptr; }
    xCInt2 GetOuterScreenPos() const override { return xCInt2(0, 0); }
    void SetOuterScreenPos(xCInt2 const&) override {}
    void BringToFront() override {}
    void SetPixelSize(xCUInt2 const& size) override { m_oSize = size; }
    xCUInt2 GetOuterSize() const override { return m_oSize; }
    // Writes neither margin, so the caller's variables keep whatever they held before the call.
    void GetOuterMargins(xCUInt2&, xCUInt2&) const override {}
    void Render() override { ++m_uRenders; }
    void Flush() override {}
    void SwapBuffer() override {}
    void SetCurrent() override { m_bCurrent = true; }
    bool IsCurrent() const override { return m_bCurrent; }
    void* GetSystemHandle() const override { return nullptr; }

    // Tests set this pointer directly. The window doesn't own it: _ClearDesktop drops it without
    // destroying anything.
    xCUIWindow* m_pDesktop = nullptr;
    // No method here resets this, so it stays true after the first SetCurrent.
    bool m_bCurrent = false;
    unsigned m_uRenders = 0;
};
