// The GL ES engine.
#include "Common/Render/Gl/xGlEngine.h"

#include "Common/Basis/Engine/xGame.h"
#include "Common/Kernel/Application/xEngineModule.h"
#include "Common/Render/Gl/xGlRenderWindow.h"
#include "Common/Render/Gl/xGlslRenderModule.h"
#include "Common/Render/Windows/xRenderSettings.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Platform/Android/xAndroidEgl.h"
#include "Platform/Android/xAndroidEngine.h"
#include "Platform/Android/xAndroidHooks.h"

#include <EGL/egl.h>

// Runs the GL ES engine on Android, from module registration through window creation to the frame
// loop. Registration creates the render module and hooks it to the loss and return of the GPU
// context; graphics start-up then adds the main window, makes it current and initialises the late
// modules. Each step does the base engine's work first and then renders, flushes and swaps the
// windows. One window's GL state cache is current at a time, and the main window's is put back
// after each window drawn.
bool _xGlGameWindowHasFocus()
{
    return xAndroid::HasFocus() && !xAndroid::GetContextJustRestored();
}

xGlEngine::~xGlEngine()
{
    // Walks a copy, since removing a window changes the engine's own list.
    for (xIRenderWindow* pWindow : xCTVector<xIRenderWindow*>(GetRenderWindows()))
        RemoveRenderWindow(*pWindow);
    UnregisterPlatformSpecificModules();
}

xIRenderWindow* xGlEngine::AddRenderWindow(xCUIWindowMgr& windowMgr, xCUInt2 const&, bool, xCTStr<char> const&, bool,
                                           bool)
{
    xCGlRenderWindow* const pWindow = new xCGlRenderWindow();
    // The count is read before the window joins the list, so the first window gets desktop 0.
    pWindow->SetDesktop(windowMgr.GetDesktop(GetRenderWindowCount()));
    _AddRenderWindowToList(pWindow);
    return pWindow;
}

void xGlEngine::_RemoveRenderWindow(xIRenderWindow* window)
{
    delete window;
}

void xGlEngine::RegisterPlatformSpecificModules()
{
    // A repeated call keeps the existing module and only sets the hooks again.
    if (!m_pRenderModule)
        m_pRenderModule = new xCGlslRenderModule();
    xAndroid::xSPlatformHooks& rHooks = xAndroid::GetPlatformHooks();
    // The hooks look the module up when called, so they hold no pointer to it and do nothing while
    // there is none.
    rHooks.m_pf3dContextLost = [] {
        if (xIRenderModule* const pModule = xIRenderModule::GetInstance())
            pModule->HardwareContextLost();
    };
    rHooks.m_pfGlStateReset = &xIGlRenderModule::InitStatesForNewContext;
    rHooks.m_pf3dContextRestored = [] {
        if (xIRenderModule* const pModule = xIRenderModule::GetInstance())
            pModule->HardwareContextRestored();
    };
}

void xGlEngine::UnregisterPlatformSpecificModules()
{
    if (m_pRenderModule)
    {
        // The hooks are cleared before the module they lead to is deleted.
        xAndroid::xSPlatformHooks& rHooks = xAndroid::GetPlatformHooks();
        rHooks.m_pf3dContextLost = nullptr;
        rHooks.m_pfGlStateReset = nullptr;
        rHooks.m_pf3dContextRestored = nullptr;
    }
    delete m_pRenderModule;
    m_pRenderModule = nullptr;
}

void xGlEngine::OnInitializeMain()
{
    GrabConfigSignal().Add(xCConfigSignal::xCCall(this, &xGlEngine::_OnGlConfigFileModified));
    xPlatform::SetHasFocusFunction(&_xGlGameWindowHasFocus);
}

void xGlEngine::OnShutDownMain()
{
    // Built from the same object and method as in OnInitializeMain, so that it matches the call
    // added there.
    GrabConfigSignal().Remove(xCConfigSignal::xCCall(this, &xGlEngine::_OnGlConfigFileModified));
    xPlatform::SetHasFocusFunction(nullptr);
}

void xGlEngine::OnInitializeGraphics()
{
    xIRenderWindow* const pWindow = AddRenderWindow(*GetWindowMgr(), m_oStartPosition, m_bStartFullScreen,
                                                    m_sStartScreen, m_bStartOnScreenDevice, false);
    pWindow->SetTitle(GetEngineName());
    _SetMainRenderWindow(pWindow);
    // The window's state cache is the one the modules initialise.
    pWindow->SetCurrent();
    for (xIEngineModule* pModule : GetModules())
        if (pModule->_HackLoadAfter())
            pModule->InitializeModule();
    // Applies the settings once at start-up, without waiting for a change of the file.
    _OnGlConfigFileModified(GrabEngineConfigFile());
}

void xGlEngine::OnShutDownGraphics() {}

void xGlEngine::_OnGlConfigFileModified(xCConfigFile const&)
{
    // The interval is recorded even without a display, in which case EGL is not called.
    m_iSwapInterval = xCRenderSettings::Get().m_bVSync ? 1 : 0;
    EGLDisplay const oDisplay = xAndroid::GetDisplay();
    if (oDisplay != EGL_NO_DISPLAY)
        xAndroid::GetEglCalls().m_pfSwapInterval(oDisplay, m_iSwapInterval);
}

bool xGlEngine::MainStepImplementation(xSTime const& time)
{
    xIGame const* const pGame = GetCurrentGame();
    if (m_bQuit || !pGame || !pGame->IsStarted())
        return false;
    xIRenderWindow* pMain = GetMainRenderWindow();
    if (pMain)
        pMain->SetCurrent();
    bool const bResult = xIEngine::MainStepImplementation(time);
    // The frame's work may have removed the main window.
    pMain = GetMainRenderWindow();
    for (xIRenderWindow* pWindow : GetRenderWindows())
    {
        pWindow->SetCurrent();
        // While the surface is not ready the frame's work has still been done; just the drawing
        // and the swap are left out.
        if (xAndroid::IsReadyToRender())
        {
            pWindow->Render();
            pWindow->Flush();
            pWindow->SwapBuffer();
        }
        if (pMain)
            pMain->SetCurrent();
    }
    return bResult;
}
