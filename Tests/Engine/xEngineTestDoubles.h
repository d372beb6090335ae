// Engine test doubles: an engine with plain render windows, a game and a
// state that write what happens to them into one shared log.
#pragma once

#include "Common/Engine/xEngine.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Kernel/Application/xEngineModule.h"
#include "Common/Render/Windows/xRenderWindow.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <string>
#include <vector>

// Engine, game, state and module doubles append short event names to one static list, so a test
// can check the order of calls across objects. The function is inline, so files that include this
// header share one list; nothing here empties it, and entries pile up until a test clears them.
// The game's overrides then pass the call on to the base class, so the normal game flow still
// runs. The engine double opens test windows on the heap and deletes them on removal.
inline std::vector<std::string>& EngineTestLog()
{
    static std::vector<std::string> s_vLog;
    return s_vLog;
}

class xCTestEngine : public xIEngine
{
public:
    xIRenderWindow* AddRenderWindow(xCUIWindowMgr&, xCUInt2 const& size, bool, xCTStr<char> const&, bool, bool) override
    {
        xIRenderWindow* const pWindow = new xCTestRenderWindow(size);
        _AddRenderWindowToList(pWindow);
        return pWindow;
    }
    // Deletes the window, so a window put in the list must come from new, as in AddRenderWindow.
    void _RemoveRenderWindow(xIRenderWindow* window) override { delete window; }
    void RegisterPlatformSpecificModules() override { EngineTestLog().push_back("InitializeModules"); }
    void OnInitializeGraphics() override
    {
        _SetMainRenderWindow(AddRenderWindow(*GetWindowMgr(), {}, false, {}, false, false));
    }
    ~xCTestEngine() override
    {
        // Walks a copy of the list, so removals cannot disturb the loop. It must happen in this
        // destructor: once the base destructor runs, the virtual call no longer reaches the
        // _RemoveRenderWindow above.
        for (xIRenderWindow* pWindow : xCTVector<xIRenderWindow*>(GetRenderWindows()))
            RemoveRenderWindow(*pWindow);
    }
};

// Counts its updates; pops itself once its countdown reaches 0.
class xCTestState : public xIGameState
{
public:
    explicit xCTestState(int popAfter = -1) : m_iPopAfter(popAfter) {}
    void PreUpdate(xSTime const&) override
    {
        ++m_uUpdates;
        // With popAfter 2, two updates count down to 0 and the third asks for the pop, leaving -1.
        // A negative value, the default, never pops.
        if (m_iPopAfter >= 0 && m_iPopAfter-- == 0)
            AskPopThisStateRec();
    }
    void OnGameStopping() override { EngineTestLog().push_back("State.OnGameStopping"); }
    void OnExit(xSTime const&) override { EngineTestLog().push_back("State.OnExit"); }

    unsigned m_uUpdates = 0;
    int m_iPopAfter;
};

class xCTestGame : public xIGame
{
public:
    void Stopping() override
    {
        EngineTestLog().push_back("Stopping");
        xIGame::Stopping();
    }
    void Stop(xSTime const& time) override
    {
        EngineTestLog().push_back("Stop");
        xIGame::Stop(time);
    }
    void ExitGame(xSTime const& time) override
    {
        EngineTestLog().push_back("ExitGame");
        xIGame::ExitGame(time);
    }
    bool PreUpdate(xSTime const& time) override
    {
        ++m_uUpdates;
        return xIGame::PreUpdate(time);
    }
    unsigned m_uUpdates = 0;
};

// A module that notes each settings change with what the engine and the
// GL engine had applied at that moment.
class xCTestModule : public xIEngineModule
{
public:
    xCTStr<char> GetName() const override { return "Test module"_xs; }
    void ConfigFileModified() override
    {
        // Stays 0 when there is no engine instance.
        unsigned uLowRate = 0;
        if (xIEngine const* const pEngine = xIEngine::GetInstance())
            uLowRate = pEngine->m_uLowRate;
        EngineTestLog().push_back("Module sees LowFPS " + std::to_string(uLowRate));
    }
};
