// The engine object: module start-up and shut-down order, the settings file,
// games and render windows.
#include "Common/Engine/xEngine.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Engine/xGame.h"
#include "Common/Basis/Resources/xGlobalResourceRef.h"
#include "Common/Input/xInputModule.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Kernel/Application/xEngineModule.h"
#include "Common/Kernel/Files/xFileDateChecker.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Values/xRandom48.h"
#include "Common/Render/Resources/xIconMetaItemUserData.h"
#include "Common/Render/Shading/xShaderCompileParam.h"
#include "Common/Render/Windows/xRenderSettings.h"
#include "Common/Render/Windows/xRenderWindow.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Platform/Android/xAndroidDebugSettings.h"
#include "Platform/Android/xAndroidHooks.h"

#include <cstdlib>
#include <limits>

// Brings the engine up and down and keeps what lives in between. Initialize resets flags and
// clocks, InitializeModules then starts libraries, modules, windows and fonts, and ShutDownModules
// walks the modules backward to release them. The settings file is file-scope state:
// GrabEngineConfigFile opens it on demand, reopens it after a change and signals the subscribers,
// among them _OnConfigFileModified, which copies values into the engine and the render settings.
xREGISTER_CLASS(xIEngine);

// Empty means not resolved yet: GrabEngineConfigFile fills it on demand and _xClearEngineSettings
// empties it, so the next use builds the path again.
xCTString<char> g_sEngineSettingsPath;

namespace
{
xCConfigFile s_oEngineSettings;
xCFileDateChecker s_oEngineSettingsWatcher(1);

constexpr unsigned c_uScreenShotKey = xSInputKey::KEY_PrintScreen;

// The libraries' side of a lost and restored GPU context, as the platform
// layer calls it around a window that goes and comes back.
void LibrariesContextLost(int type)
{
    // The hook carries a plain int, so the value is cast back to the enum. Without a library
    // manager nothing happens.
    if (xCLibraryManager* const pLibraries = xCLibraryManager::GetInstance())
        pLibraries->HardwareContextLost(EHardwareRessourceContext::Type(type));
}

void LibrariesContextRestored(int type)
{
    if (xCLibraryManager* const pLibraries = xCLibraryManager::GetInstance())
        pLibraries->HardwareContextRestored(EHardwareRessourceContext::Type(type));
}
} // namespace

void _xTakeScreenShot(xCInputKeyAction const&)
{
    if (xIEngine* const pEngine = xIEngine::GetInstance())
        pEngine->TakeScreenShot();
}

void _xClearEngineSettings()
{
    s_oEngineSettingsWatcher.ClearPath();
    // ShutDown and the destructor both come here; the second time the file is already closed and
    // the test skips the close.
    if (s_oEngineSettings.IsOpen())
        s_oEngineSettings.Close();
    g_sEngineSettingsPath.Assign(xCTStr<char>());
}

int xEngine_NotifyProcess(xPlatform::EProcessMsg::Type, xSNotifyProcessParam const& param)
{
    xIEngine* const pEngine = xIEngine::GetInstance();
    if (!pEngine)
        return 0;
    // Both flags are needed: m_bQuit alone, as ForceShutDownOnBruteExit sets it, lets the
    // operation run on.
    if (pEngine->m_bQuit && pEngine->m_bAbort)
        return 2;
    if (xIRenderWindow* const pWindow = pEngine->GetMainRenderWindow())
        pWindow->DisplayProgress(param);
    return 0;
}

xIEngine::xIEngine() : m_sEngineName("XEngine"_xs)
{
    // A fixed step's run draws the same numbers each time (the walk's
    // alternates, the particles' spread), as it shows the same frames.
    if (xAndroid::GetDebugFixedStep() != 0)
        xSeedRandom48(long(xAndroid::c_u32DebugFixedStepSeed));
    else
        xSeedRandom48FromTime();
}

xIEngine::~xIEngine()
{
    _xClearEngineSettings();
}

void xIEngine::UnregisterEngineModule(xIEngineModule& module)
{
    // Find gives uMax for a module that is not in the list, so unregistering one twice does no
    // harm.
    unsigned const uIndex = m_vpModules.Find(&module);
    if (uIndex != xCt::uMax)
        m_vpModules.Remove(uIndex);
}

void xIEngine::RegisterGame(xIGame& game, bool makeCurrent)
{
    // The list holds plain pointers: whoever owns the game has to unregister it before destroying
    // it.
    m_vpGames.AddCopy(&game);
    if (makeCurrent)
        m_pCurrentGame = &game;
}

void xIEngine::UnregisterGame(xIGame& game)
{
    // No other game moves up: GetCurrentGame gives null until a game is registered with
    // makeCurrent.
    if (m_pCurrentGame == &game)
        m_pCurrentGame = nullptr;
    unsigned const uIndex = m_vpGames.Find(&game);
    if (uIndex != xCt::uMax)
        m_vpGames.Remove(uIndex);
}

void xIEngine::RemoveRenderWindow(xIRenderWindow& window)
{
    if (m_bInjecting)
    {
        // The window is only queued here, so it stays in the list and is still counted until the
        // queue is worked off.
        AsyncRemoveRenderWindow(window);
        return;
    }
    _DestroyRenderWindow(&window);
}

void xIEngine::_DestroyRenderWindow(xIRenderWindow* window)
{
    // The window may be gone after this call, so the pointer is only compared below and not
    // followed.
    _RemoveRenderWindow(window);
    unsigned const uIndex = m_vpRenderWindows.Find(window);
    if (uIndex != xCt::uMax)
        m_vpRenderWindows.Remove(uIndex);
    // The main window pointer must not outlive the window.
    if (m_pMainRenderWindow == window)
        m_pMainRenderWindow = nullptr;
}

xIRenderWindow* xIEngine::GetFirstRenderWindow() const
{
    return m_vpRenderWindows.IsEmpty() ? nullptr : m_vpRenderWindows[0];
}

void xIEngine::_RemoveOtherRenderWindows()
{
    // Removal takes entries out of the member list, so the loop runs over a copy. Walking main, A,
    // B directly, removing A would put B in A's place and the loop would miss it.
    xCTVector<xIRenderWindow*> const vpCopy(m_vpRenderWindows);
    for (xIRenderWindow* pWindow : vpCopy)
        if (pWindow != m_pMainRenderWindow)
            RemoveRenderWindow(*pWindow);
}

xCConfigFile& xIEngine::GrabEngineConfigFile()
{
    if (g_sEngineSettingsPath.IsEmpty())
    {
        // The root directory is read when the path is built, so it has to be set before the first
        // call.
        g_sEngineSettingsPath.Assign(g_sArchiveManagerResourceRootDirectory);
        g_sEngineSettingsPath.AddStr(xCTStr<char>(c_sEngineSettingFileName));
        s_oEngineSettingsWatcher.SetPath(g_sEngineSettingsPath, true);
    }
    bool bChanged = false;
    if (s_oEngineSettingsWatcher.IsModified() && s_oEngineSettings.IsOpen())
    {
        s_oEngineSettings.Close();
        bChanged = true;
    }
    if (!s_oEngineSettings.IsOpen())
    {
        bool const bOpened = s_oEngineSettings.Open(g_sEngineSettingsPath);
        // Only a reopen after a change is signalled. The first open is silent, which is why
        // InitializeModules calls _OnConfigFileModified itself, and a failed reopen tells no one.
        if (bChanged && bOpened)
            if (xIEngine* const pEngine = GetInstance())
                pEngine->m_oConfigSignal.Notify(s_oEngineSettings);
    }
    return s_oEngineSettings;
}

void xIEngine::_OnConfigFileModified(xCConfigFile const& file)
{
    xCRenderSettings& oSettings = xCRenderSettings::Grab();
    file.ReadUInt("Render", "LowFPS", m_uLowRate);
    // This key sets the divisor only; the m_bSlowMode switch is left alone.
    file.ReadUInt("Render", "SlowMode", m_uSlowDivisor);
    // Both are divisors of the pacing: 0 would divide by zero.
    if (m_uLowRate == 0)
        m_uLowRate = 1;
    if (m_uSlowDivisor == 0)
        m_uSlowDivisor = 1;
    file.ReadBool("Render", "ShowLoadingProgress", oSettings.m_bShowLoadingProgress);
    file.ReadBool("Render", "RunIfNoFocus", oSettings.m_bRunIfNoFocus);
    file.ReadBool("Render", "LastFrameLensFlareQuery", oSettings.m_bLastFrameLensFlareQuery);
    file.ReadBool("Render", "VSync", oSettings.m_bVSync);
    file.ReadBool("Render", "SimulateLowFps", m_bFixedLowRate);
    // The variant key has defines for the qualities 0 to 3 only.
    if (file.ReadUInt("Render", "ShadowQuality", oSettings.m_uShadowQuality) &&
        oSettings.m_uShadowQuality > xCShaderCompileParam::c_uMaxShadowQuality)
    {
        // The log comes before the clamp so that it shows the value from the file: a 7 is logged
        // as 7 and then becomes the maximum.
        xLog(xSLogLevel::Warn, "xEngine", "\"ShadowQuality\" %u is above %u; %u is used", oSettings.m_uShadowQuality,
             xCShaderCompileParam::c_uMaxShadowQuality, xCShaderCompileParam::c_uMaxShadowQuality);
        oSettings.m_uShadowQuality = xCShaderCompileParam::c_uMaxShadowQuality;
    }
    if (file.ReadUInt("Render", "FpsIfNoFocus", oSettings.m_uFpsIfNoFocus) && oSettings.m_uFpsIfNoFocus == 0)
        oSettings.m_uFpsIfNoFocus = 1;
    // A 0 turns into 1000 here, a very high limit, while a 0 for the rate without focus turns into
    // 1, the lowest.
    if (file.ReadUInt("Render", "MaxFps", oSettings.m_uMaxFps) && oSettings.m_uMaxFps == 0)
        oSettings.m_uMaxFps = 1000;
}

void xIEngine::SetStartOptions(xCUInt2 const& position, bool fullScreen, xCTStr<char> const& screen,
                               bool onScreenDevice)
{
    m_oStartPosition = position;
    m_bStartFullScreen = fullScreen;
    m_sStartScreen.Assign(screen);
    m_bStartOnScreenDevice = onScreenDevice;
}

xCTString<char> xIEngine::ComputeFullResourceDirectory(xCTStr<char> const& folder)
{
    xCTString<char> sRoot;
    xCArchiveManager::ComputeResourceRootDirectory(folder, sRoot);
    return sRoot;
}

void xEngine_PreStaticDestructor(xIMetaClass*) {}

void xIEngine::Initialize()
{
    // The last run's shut-down set the quit flag: an activity made again in
    // the same process starts its engine again.
    m_bQuit = false;
    m_bAbort = false;
    xPlatform::SetNotifyProcessFunction(&xEngine_NotifyProcess);
    // NotifyProcessEnd at the end of InitializeModules closes this, so the whole start-up counts
    // as one long operation.
    xPlatform::NotifyProcessBegin(std::numeric_limits<float>::lowest());
    m_u64LastStepTime = GetPacingUpTime();
    m_u64MicroTotal = m_u64LastStepTime;
}

void xIEngine::InitializeModules()
{
    RegisterPlatformSpecificModules();
    xIGlobalResourceRef::InitializeAll();
    GrabEngineConfigFile();
    xCArchiveManager* const pArchives = xCArchiveManager::GetInstance();
    xCLibraryManager* const pLibraries = xCLibraryManager::GetInstance();
    // The libraries are set up on top of the archive manager, so both have to exist. The context
    // hooks follow, once there is something for them to act on.
    if (pLibraries && pArchives)
        pLibraries->Init(*pArchives);
    xAndroid::xSPlatformHooks& oHooks = xAndroid::GetPlatformHooks();
    oHooks.m_pfLibraryContextLost = &LibrariesContextLost;
    oHooks.m_pfLibraryContextRestored = &LibrariesContextRestored;
    // These modules go behind those already registered. The order in m_vpModules matters, as
    // start-up walks it forward and shut-down backward. The global list ends at GetEnd(), not at
    // null.
    if (xIEngineModule::xSList* const pList = xIEngineModule::GetGlobalList())
        for (xIEngineModule* pModule = pList->m_pFirst; pModule != xIEngineModule::GetEnd();
             pModule = pModule->GetNext())
            RegisterEngineModule(*pModule);

    xCRenderSettings& oSettings = xCRenderSettings::Grab();
    // Later sources win: first the default, then the settings file, then the command line. With
    // false in the file and "-enablecookedvariants" given, the result is true; with both switches
    // given, enabling wins.
    oSettings.m_bCookedVariantsEnabled = true;
    GrabEngineConfigFile().ReadBool("Debug", "EnableCookedVariants", oSettings.m_bCookedVariantsEnabled);
    if (xCCommandLine const* const pCommandLine = xCCommandLine::GetInstance())
    {
        if (pCommandLine->Has("-enablecookedvariants"_xs))
            oSettings.m_bCookedVariantsEnabled = true;
        else if (pCommandLine->Has("-disablecookedvariants"_xs))
            oSettings.m_bCookedVariantsEnabled = false;
    }

    // Every module is pre-initialized before the first is initialized, and gets the signal here so
    // that it can subscribe.
    for (xIEngineModule* pModule : m_vpModules)
        pModule->PreInitialize(GrabEngineConfigFile(), m_oConfigSignal);
    // A module that answers true to _HackLoadAfter is passed over in this loop, but still takes
    // part in the resource loading below and in the shut-down.
    for (xIEngineModule* pModule : m_vpModules)
        if (!pModule->_HackLoadAfter())
        {
            pModule->InitializeModule();
            pModule->ConfigFileModified();
        }
    // The signal does not report what was read before the subscription, so the direct call after
    // it brings in the current values.
    m_oConfigSignal.Add(xCConfigSignal::xCCall(this, &xIEngine::_OnConfigFileModified));
    _OnConfigFileModified(GrabEngineConfigFile());
    OnInitializeMain();
    if (pArchives)
        pArchives->ScanArchives(GrabEngineConfigFile());
    // The window manager is made before the graphics start, so GetWindowMgr already works in
    // OnInitializeGraphics. Its fonts wait until the graphics and the modules' resources are up.
    m_pWindowMgr = new xCUIWindowMgr();
    _InitializeGraphics();
    for (xIEngineModule* pModule : m_vpModules)
        pModule->LoadModuleResources();
    m_pWindowMgr->_LoadFonts();
    OnPostInitialize();
    xPlatform::NotifyProcessEnd();
}

void xIEngine::ForceShutDownOnBruteExit(bool stopGames)
{
    m_bQuit = true;
    if (stopGames)
    {
        // All started games hear Stopping before the first one is stopped. The second loop asks
        // IsStarted again, as a game may have changed its state in between.
        for (xIGame* pGame : m_vpGames)
            if (pGame->IsStarted())
                pGame->Stopping();
        _RemoveOtherRenderWindows();
        for (xIGame* pGame : m_vpGames)
            if (pGame->IsStarted())
            {
                // The time is read once, before Stop, so Stop and ExitGame get the same value.
                xSTime const oTime = pGame->GetStepTime();
                pGame->Stop(oTime);
                pGame->ExitGame(oTime);
            }
    }
    if (xCLibraryManager* const pLibraries = xCLibraryManager::GetInstance())
        pLibraries->FlushPendingResources(true);
}

void xIEngine::ShutDownModules()
{
    OnPreShutDown();
    xIGlobalResourceRef::TerminateAll();
    m_oConfigSignal.Remove(xCConfigSignal::xCCall(this, &xIEngine::_OnConfigFileModified));
    OnShutDownMain();
    // The index is tested before it is lowered, which suits an unsigned: 3 modules give 2, 1, 0,
    // and an empty list ends at once.
    for (unsigned i = m_vpModules.GetCount(); i-- > 0;)
        m_vpModules[i]->FreeModuleResources();
    _RemoveOtherRenderWindows();
    // The main window itself stays until _ShutDownGraphics; here it only loses its desktop, before
    // the libraries go.
    if (m_pMainRenderWindow)
        m_pMainRenderWindow->_ClearDesktop();
    if (m_pWindowMgr)
        m_pWindowMgr->FreeModuleResources();
    xCIconMetaItemUserData::UnloadAllTextures();
    if (xCLibraryManager* const pLibraries = xCLibraryManager::GetInstance())
        pLibraries->ShutDown();
    // With the libraries gone, a lost context has nothing of theirs to release.
    xAndroid::xSPlatformHooks& oHooks = xAndroid::GetPlatformHooks();
    oHooks.m_pfLibraryContextLost = nullptr;
    oHooks.m_pfLibraryContextRestored = nullptr;
    _ShutDownGraphics();
    // Deleted only after the graphics shut-down; its resources were freed earlier, while graphics
    // and libraries were still up.
    delete m_pWindowMgr;
    m_pWindowMgr = nullptr;
    for (unsigned i = m_vpModules.GetCount(); i-- > 0;)
        m_vpModules[i]->TerminateModule();
    if (xCArchiveManager* const pArchives = xCArchiveManager::GetInstance())
        pArchives->ShutDown();
    // With the list emptied here, an UnregisterEngineModule that comes later finds nothing and
    // does nothing.
    while (!m_vpModules.IsEmpty())
        m_vpModules.Remove(m_vpModules.GetCount() - 1);
    UnregisterPlatformSpecificModules();
    ShutDown();
    // Drops the subscriptions that are left, so that a new start in the same process does not
    // notify modules of the last run.
    m_oConfigSignal.Clear();
    m_sStartScreen.Assign(xCTStr<char>());
}

void xIEngine::_ShutDownGraphics()
{
    OnShutDownGraphics();
    if (m_pMainRenderWindow)
    {
        RemoveRenderWindow(*m_pMainRenderWindow);
        // A removal that is only queued does not clear the pointer, so it is cleared here in
        // either case.
        m_pMainRenderWindow = nullptr;
    }
}

void xIEngine::OnPostInitialize()
{
    m_oScreenShotKeyAction.m_sCategory.Assign(xCInputKeyAction::EngineCategory);
    m_oScreenShotKeyAction.m_sName.Assign("Take screen shot"_xs);
    m_oScreenShotKeyAction.m_oStrokeCallback = xCInputKeyAction::xCCallback(&_xTakeScreenShot);
    m_oScreenShotKeyAction.GrabValue(0).Set(c_uScreenShotKey, xCInputKeyModifierFlags::None);
    m_oScreenShotKeyAction.SetCheckUnique(true);
    xCInputModule::AddKeyActionLast(m_oScreenShotKeyAction);
}

void xIEngine::OnPreShutDown()
{
    // The action is a member of the engine and leaves the input module first, while the modules
    // are still running.
    m_oScreenShotKeyAction.RemoveFromModule();
}

void xIEngine::ShutDown()
{
    _xClearEngineSettings();
}

bool xIEngine::ToggleImRender()
{
    m_bImRender = !m_bImRender;
    // Called after the flip, so that the checkboxes can show the new state; the other two toggles
    // keep the same order.
    UpdateDbgCheckboxes();
    return m_bImRender;
}

bool xIEngine::ToggleLowFps()
{
    // "SimulateLowFps" in the settings file writes the same flag, so a reread of the file can undo
    // this toggle.
    m_bFixedLowRate = !m_bFixedLowRate;
    UpdateDbgCheckboxes();
    return m_bFixedLowRate;
}

bool xIEngine::ToggleSlowMode()
{
    m_bSlowMode = !m_bSlowMode;
    UpdateDbgCheckboxes();
    return m_bSlowMode;
}
