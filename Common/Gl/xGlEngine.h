// The engine of the GL ES back end: its GLSL render module, the main render
// window on the activity's surface with its view and the game's render
// pipeline, the focus rule, and each step's drawing (pipeline, then the UI
// desktop), screenshot and swap after the engine's per-frame work.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Engine/xEngine.h"
#include "Common/Render/Pipeline/xGfxView.h"

class xCGlslRenderModule;
class xCUICheckBox;

class xGlEngine : public xIEngine
{
    xMETA_CLASS(xGlEngine, xIEngine, 0x00001774);

public:
    xGlEngine() = default;
    ~xGlEngine() override;

    // An xCGlRenderWindow made with the manager (its own two flags have no
    // effect), appended to the window list, its desktop flagged 0x10.
    xIRenderWindow* AddRenderWindow(xCUIWindowMgr& windowMgr, xCUInt2 const& size, bool fullScreen,
                                    xCTStr<char> const& screen, bool onScreenDevice, bool secondary) override;
    // Close callbacks, desktop cleared, then the window is destroyed.
    void _RemoveRenderWindow(xIRenderWindow* window) override;
    // Each debug check box checked exactly when its flag is set.
    void UpdateDbgCheckboxes() override;
    void SetDebugUiActive(bool active) override { m_bDebugUi = active; }
    bool GetDebugUiActive() const override { return m_bDebugUi; }
    void SetDebugImRenderActive(bool active) override { m_bDebugImRender = active; }
    bool GetDebugImRenderActive() const override { return m_bDebugImRender; }
    // The GLSL render module joins the head of the global module list and
    // initialises late, in OnInitializeGraphics; the GPU-context hooks of
    // the platform layer reach the 2-D module, the render module and the
    // state cache.
    void RegisterPlatformSpecificModules() override;
    void UnregisterPlatformSpecificModules() override;
    void OnInitializeMain() override;
    void OnShutDownMain() override;
    // The main window, the late modules, the game's pipeline on the main
    // view, and the "shaders" archive.
    void OnInitializeGraphics() override;
    void OnShutDownGraphics() override;
    // False, doing nothing, while quitting or without a started game.
    // Otherwise the debug counters restart, the engine's work runs with the
    // main window current, and each window ready to render is drawn,
    // flushed and swapped; a screenshot request is served with the main
    // window's frame.
    bool MainStepImplementation(xSTime const& time) override;

    // The debug tools' check boxes with the flags they mirror, same order;
    // both lists go at shut-down.
    void AddDebugCheckBox(xCUICheckBox& checkBox, bool& flag);
    // Toggles the flag of the check box at the index; nothing past the list.
    void OnDebugCheckBoxPressed(unsigned index);

    // The main window's view through its pipeline (once per game), then,
    // with an active window manager and a visible desktop, the desktop.
    void Draw(xIRenderWindow& window);

    // The back end's own settings: the swap interval follows "VSync".
    void _OnGlConfigFileModified(xCConfigFile const& file);
    // The swap interval last asked of EGL (-1 before the first settings).
    int GetAppliedSwapInterval() const { return m_iSwapInterval; }
    xCGlslRenderModule* GetRenderModule() const { return m_pRenderModule; }
    xCTResourcePtr<xCGfxView> const& GetMainView() const { return m_hMainView; }
    // The file the last screenshot went to; empty before.
    xCTString<char> const& GetLastScreenShotPath() const { return m_sLastScreenShot; }

    // The main view renders into the window surface: no framebuffer of its own.
    void _ReleaseMainViewFramebuffer();

private:
    void _ServeScreenShot();

    xCTVector<xCUICheckBox*> m_vpDebugCheckBoxes;
    xCTVector<bool*> m_vpbDebugFlags;
    int m_iSwapInterval = -1;
    xCGlslRenderModule* m_pRenderModule = nullptr;
    xCTResourcePtr<xCGfxView> m_hMainView;
    bool m_bDebugUi = false;
    bool m_bDebugImRender = false;
    unsigned m_uScreenShots = 0;
    xCTString<char> m_sLastScreenShot;
};

// The platform's focus query on this back end: the activity's focus, except
// in the step right after the GPU context was restored.
bool _xGlGameWindowHasFocus();
// GL error logging hooks: nothing, 0.
int xGlLogIfError(int code);
int _xGlLogIfError2(int code);
// Rows top first, 3 bytes a pixel, as an 8-bit RGB PNG; false when the size
// is empty or the file cannot be written.
bool xGlWritePngRgb(xCTStr<char> const& path, xCUInt2 const& size, xCTVector<xUInt8> const& pixels);
