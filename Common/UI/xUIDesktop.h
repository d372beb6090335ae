// The root window of one render window: every window shown in it descends
// from it. It keeps the per-frame update calls the manager runs (fades,
// animators), its render window's pointer state and a background colour.
#pragma once

#include "Common/Input/xInputModule.h"
#include "Common/UI/xUIWindow.h"

class xIRenderWindow;

class xCUIDesktop : public xCUIWindow
{
    xMETA_CLASS(xCUIDesktop, xCUIWindow, 0x0221A128);

public:
    static void StaticConstructor(xCMetaClass& meta);

    using xCUpdateCalls = xCTCallSafeSignal1<xSTime const&>;
    using xCDebugOverlayCall = xCTCall1<xCUiDrawer const&, void>;

    explicit xCUIDesktop(xIRenderWindow* renderWindow = nullptr);
    ~xCUIDesktop() override;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void OnSizeChanged(xCIntRect const& previous) override;
    void Draw(xCUiDrawer& drawer) override;
    void _DrawDebugOverlay(xCUiDrawer const& drawer);

    // A flash over the rectangle that fades out and leaves the desktop.
    void HighLight(xCInt2 const& position, xCInt2 const& size);
    void HighLight(xCUIWindow const& window);
    void HighLight(xCUIWindow const& window, xCInt2 const& offset, xCInt2 const& size);

    xIRenderWindow* GetRenderWindow() const { return m_pRenderWindow; }
    void _SetRenderWindow(xIRenderWindow* window) { m_pRenderWindow = window; }
    xCUpdateCalls& GrabUpdateCalls() { return m_oUpdateCalls; }
    void RunUpdateCalls(xSTime const& time) { m_oUpdateCalls.Notify(time); }
    xCTVector<xCDebugOverlayCall>& GrabDebugOverlayCalls() { return m_voDebugOverlayCalls; }
    xCInputMousePosState& GrabPointerState() { return m_oPointerState; }
    xCInputMousePosState const& GetPointerState() const { return m_oPointerState; }
    xCColor const& GetBackgroundColor() const { return m_oBackgroundColor; }
    void SetBackgroundColor(xCColor const& colour) { m_oBackgroundColor = colour; }
    float GetAspectRatio() const { return m_fAspectRatio; }

private:
    xCTVector<xCDebugOverlayCall> m_voDebugOverlayCalls;
    // The safe signal keeps the 1-based running index that a removal before it moves back.
    xCUpdateCalls m_oUpdateCalls;
    xCInputMousePosState m_oPointerState;
    xIRenderWindow* m_pRenderWindow;
    xCColor m_oBackgroundColor{0.0f, 0.0f, 0.0f, 0.0f};
    float m_fAspectRatio = 1.0f;
};
