// The engine singleton: the engine modules and their fixed start-up and
// shut-down order, the engine settings file "EngineSettings.ini" and its
// change signal, the registered games, the render windows and the paced
// frame loop.
#pragma once

#include "Common/Input/xInputKeyAction.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Application/xCallSignal.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Memory/xSingleton.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Render/Windows/xRenderWindowMgr.h"

class xCConfigFile;
class xCTexture;
class xCTypedPtr;
class xIMetaClass;
class xISerializable;
class xCUIMouseBtnStatus;
class xCUIWindowMgr;
class xIEngineModule;
class xIGame;
class xIRenderWindow;

class xIEngine : public xIRenderWindowMgr, public xCTSingleton<xIEngine>
{
    xMETA_ABSTRACT_CLASS(xIEngine, xCNullClass, 0x001DA1B4);

public:
    using xCConfigSignal = xCTCallSignal1<xCConfigFile const&>;
    using xCTSingleton<xIEngine>::GetInstance;

    xIEngine();
    ~xIEngine() override;

    // The render-window manager. The GL engine's options of a new window are
    // its size, full screen or not, the screen device (empty: the default
    // one) and whether the window opens on it; the device's back end ignores
    // them. While the engine injects input a removal waits for the end of the
    // UI update.
    void RemoveRenderWindow(xIRenderWindow& window) override;
    void AsyncRemoveRenderWindow(xIRenderWindow& window) override { m_vpPendingRemovals.AddCopy(&window); }
    unsigned GetRenderWindowCount() const override { return m_vpRenderWindows.GetCount(); }
    xIRenderWindow* GetFirstRenderWindow() const override;
    virtual void _RemoveRenderWindow(xIRenderWindow* window) = 0;
    virtual void UpdateDbgCheckboxes() {}
    // No back end reads textures back: failure.
    virtual bool _GetTextureBufferFromVideoMemory(xCTexture const&, void*, xUInt32) { return false; }
    virtual void SetDebugUiActive(bool) {}
    virtual bool GetDebugUiActive() const { return false; }
    virtual void SetDebugImRenderActive(bool) {}
    virtual bool GetDebugImRenderActive() const { return false; }
    virtual void* GetGameWindowHandle() const { return nullptr; }
    virtual void RegisterPlatformSpecificModules() {}
    virtual void UnregisterPlatformSpecificModules() {}
    virtual void OnInitializeMain() {}
    virtual void OnShutDownMain() {}
    virtual void OnInitializeGraphics() {}
    virtual void OnShutDownGraphics() {}
    // Adds and removes the screenshot key action.
    virtual void OnPostInitialize();
    virtual void OnPreShutDown();
    virtual bool MainStepImplementation(xSTime const& time);

    // Modules.
    void RegisterEngineModule(xIEngineModule& module) { m_vpModules.AddCopy(&module); }
    void UnregisterEngineModule(xIEngineModule& module);
    xCTVector<xIEngineModule*> const& GetModules() const { return m_vpModules; }
    void InitializeModules();
    void ShutDownModules();

    // Games.
    void RegisterGame(xIGame& game, bool makeCurrent);
    void UnregisterGame(xIGame& game);
    xIGame* GetCurrentGame() const { return m_pCurrentGame; }
    xCTVector<xIGame*> const& GetGames() const { return m_vpGames; }

    // The settings file, reopened when it changed on disk; the subscribers of
    // the signal are then told, in subscription order.
    static xCConfigFile& GrabEngineConfigFile();
    static xCConfigFile const& GetEngineConfigFile() { return GrabEngineConfigFile(); }
    xCConfigSignal& GrabConfigSignal() { return m_oConfigSignal; }
    void _OnConfigFileModified(xCConfigFile const& file);

    // The archive manager's resource root for the folder.
    static xCTString<char> ComputeFullResourceDirectory(xCTStr<char> const& folder);
    // The debug-object window is not part of this build: these do nothing.
    void RegisterDebugObject(xISerializable&) {}
    void RegisterDebugObject(xCTypedPtr const&) {}
    void UnregisterDebugObject(xISerializable&) {}
    void UnregisterDebugObject(xCTypedPtr const&) {}
    void _RebuildDebugObjectWindow() {}

    void SetStartOptions(xCUInt2 const& position, bool fullScreen, xCTStr<char> const& screen, bool onScreenDevice);
    void ForceShutDownOnBruteExit(bool stopGames);
    static void ShutDown();
    void Initialize();
    bool IsQuitting() const { return m_bQuit; }

    // One paced step, and the step without pacing.
    void MainStep();
    void _MainStep(xSTime const& time);
    void UpdateUI(xSTime const& time);
    // The five mouse buttons and the wheel as the window manager takes them,
    // with this frame's double clicks; remembers which buttons are down.
    void _BuildMouseBtnStatus(xCUIMouseBtnStatus& status);

    bool ToggleImRender();
    bool ToggleLowFps();
    bool ToggleSlowMode();
    void TakeScreenShot() { m_bScreenShotRequested = true; }
    bool IsScreenShotRequested() const { return m_bScreenShotRequested; }
    // The back end took the requested screenshot.
    void _ClearScreenShotRequest() { m_bScreenShotRequested = false; }
    xCInputKeyAction const& GetScreenShotKeyAction() const { return m_oScreenShotKeyAction; }

    void SetEngineName(xCTStr<char> const& name) { m_sEngineName.Assign(name); }
    xCTString<char> const& GetEngineName() const { return m_sEngineName; }
    xIRenderWindow* GetMainRenderWindow() const { return m_pMainRenderWindow; }
    xCUIWindowMgr* GetWindowMgr() const { return m_pWindowMgr; }
    float GetFramesPerSecond() const { return m_fFramesPerSecond; }
    float GetLastDelta() const { return m_fLastDelta; }
    float GetTotalTime() const { return m_fTotalTime; }
    void SetLastStepTime(xUInt64 microseconds) { m_u64LastStepTime = microseconds; }
    void SetMicroTotal(xUInt64 microseconds) { m_u64MicroTotal = microseconds; }

    // The pacing clock: the injected clock when one is installed, else a
    // monotonic one, so setting the system clock back cannot freeze the loop.
    static xUInt64 GetPacingUpTime();

    // The main step's pulse phase and rate (0 and 0.5 at load); the step
    // itself leaves them as they are.
    static float ms_fPulsePhase;
    static float ms_fPulseRate;

    // The main render window's start options, as AddRenderWindow takes them.
    bool m_bStartOnScreenDevice = true;
    bool m_bStartFullScreen = false;
    xCUInt2 m_oStartPosition;
    xCTString<char> m_sStartScreen;
    bool m_bQuit = false;
    bool m_bAbort = false;
    bool m_bSlowMode = false;
    bool m_bFixedLowRate = false;
    xUInt32 m_uLowRate = 8;
    xUInt32 m_uSlowDivisor = 10;

protected:
    void _SetMainRenderWindow(xIRenderWindow* window) { m_pMainRenderWindow = window; }
    void _AddRenderWindowToList(xIRenderWindow* window) { m_vpRenderWindows.AddCopy(window); }
    xCTVector<xIRenderWindow*> const& GetRenderWindows() const { return m_vpRenderWindows; }
    void _RemoveOtherRenderWindows();
    // The back end destroys the window; it leaves the list and, when it is
    // the main window, the engine forgets it.
    void _DestroyRenderWindow(xIRenderWindow* window);
    void _InitializeGraphics() { OnInitializeGraphics(); }
    // OnShutDownGraphics, then the main render window goes.
    void _ShutDownGraphics();

private:
    xCUIWindowMgr* m_pWindowMgr = nullptr;
    float m_fFramesPerSecond = 0.0f;
    xCTVector<xIGame*> m_vpGames;
    xIGame* m_pCurrentGame = nullptr;
    xCTVector<xIEngineModule*> m_vpModules;
    bool m_bInjecting = false;
    xCTVector<xIRenderWindow*> m_vpRenderWindows;
    xCTVector<xIRenderWindow*> m_vpPendingRemovals;
    xIRenderWindow* m_pMainRenderWindow = nullptr;
    float m_fLastDelta = 0.0f;
    float m_fTotalTime = 0.0f;
    bool m_bImRender = false;
    bool m_bDebugUi = false;
    bool m_bScreenShotRequested = false;
    xCConfigSignal m_oConfigSignal;
    xCTString<char> m_sEngineName;
    xUInt64 m_u64LastStepTime = 0;
    // The device's fixed step (microseconds, 0 for none), read at the first step.
    xUInt32 m_u32FixedStep = 0;
    bool m_bFixedStepRead = false;
    xUInt64 m_u64MicroTotal = 0;
    xCInputKeyAction m_oScreenShotKeyAction;
    // Between steps.
    float m_fLastFrameRateTime = 0.0f;
    xUInt32 m_uFrameCounter = 0;
    float m_fBackgroundAccumulator = 0.0f;
    bool m_bFirstStepDone = false;
    bool m_abPrevMouseDown[5] = {};
};

// The process notifications of long operations go to the main window's
// progress display; 2 asks the operation to stop (quit and abort set).
int xEngine_NotifyProcess(xPlatform::EProcessMsg::Type message, xSNotifyProcessParam const& param);
void _xClearEngineSettings();
// The screenshot key action's stroke: asks the engine for a screenshot.
void _xTakeScreenShot(xCInputKeyAction const& action);

extern xCTString<char> g_sEngineSettingsPath;
inline constexpr char c_sEngineSettingFileName[] = "EngineSettings.ini";
// Level files in the text form; binary game saves and their file-dialog
// filter (label and pattern pairs separated by "/").
inline constexpr char c_sLevelTextFileExt[] = ".level.xt";
inline constexpr char c_sGameSaveBinaryFileExt[] = ".xb";
inline constexpr char c_sGameSaveBinaryFileFilter[] = "All files/*.*/Binary game-saves/*.xb";

// Run before a meta class's static destruction; nothing to do in this build.
void xEngine_PreStaticDestructor(xIMetaClass* metaClass);
