// The engine of the GL ES back end: its GLSL render module, the main render
// window on the activity's surface, the focus rule, and drawing and swapping
// after the engine's per-frame work.
#pragma once

#include "Common/Basis/Engine/xEngine.h"

class xCGlslRenderModule;

class xGlEngine : public xIEngine
{
public:
    xGlEngine() = default;
    ~xGlEngine() override;

    xIRenderWindow* AddRenderWindow(xCUIWindowMgr& windowMgr, xCUInt2 const& size, bool fullScreen,
                                    xCTStr<char> const& screen, bool onScreenDevice, bool secondary) override;
    void _RemoveRenderWindow(xIRenderWindow* window) override;
    // The GLSL render module joins the head of the global module list and
    // initialises late, in OnInitializeGraphics.
    void RegisterPlatformSpecificModules() override;
    void UnregisterPlatformSpecificModules() override;
    void OnInitializeMain() override;
    void OnShutDownMain() override;
    void OnInitializeGraphics() override;
    void OnShutDownGraphics() override;
    bool MainStepImplementation(xSTime const& time) override;

    // The back end's own settings: the swap interval follows "VSync".
    void _OnGlConfigFileModified(xCConfigFile const& file);
    // The swap interval last asked of EGL (-1 before the first settings).
    int GetAppliedSwapInterval() const { return m_iSwapInterval; }
    xCGlslRenderModule* GetRenderModule() const { return m_pRenderModule; }

private:
    int m_iSwapInterval = -1;
    xCGlslRenderModule* m_pRenderModule = nullptr;
};

// The platform's focus query on this back end: the activity's focus, except
// in the step right after the GPU context was restored.
bool _xGlGameWindowHasFocus();
