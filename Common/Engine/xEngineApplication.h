// The application that owns the engine and creates the game: its start-up
// functions (xEngineStartUp.h) join the kernel's start (settings file name at
// 9500, the game at 1751, the engine at 600) and its Run is one paced engine
// step.
#pragma once

#include "Common/Basis/Resources/xResourceApplication.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xIEngine;
class xIGame;
class xIGameState;

class xCEngineApplication : public xCResourceApplication
{
public:
    xCEngineApplication(xIEngine& engine, xUInt32 gameClassId, xUInt32 rootStateClassId, xCTStr<char> const& title,
                        xCTStr<char> const& resourceFolder);
    ~xCEngineApplication() override;

    // The application singleton when it is an engine application, else null.
    static xCEngineApplication* GetEngineApplication();

    bool IsKind(unsigned int kind) const override;
    void Initialize() override;
    void Terminate() override;
    void Run() override;
    bool MustTerminate() const override;

    xIGame* _CreateGame();
    void _DestroyGame();
    void _Init();
    void _Term();
    static void _SetupConfigFileName();

    // Shared with the desktop main loop. The game of the class id, or the
    // first class derived from xIGame for 0; null when none is found.
    static xIGame* CreateGameOfClass(xUInt32 classId);
    // Names the engine, starts it, creates the root state of its class and
    // initialises the modules between the game's two hooks; answers the state.
    static xIGameState* StartEngine(xIEngine& engine, xCTStr<char> const& name, xIGame* game,
                                    xUInt32 rootStateClassId);
    // Shuts the modules down and unregisters the game; without a game the
    // root state, which nothing took over, is deleted. The state is forgotten.
    static void StopEngine(xIEngine& engine, xIGame* game, xIGameState*& rootState);

    xIEngine& GetEngine() const { return *m_pEngine; }
    xIGame* GetGame() const { return m_pGame; }
    xIGameState* GetRootState() const { return m_pRootState; }
    xUInt64 GetStartTime() const { return m_u64StartTime; }

private:
    xIEngine* m_pEngine;
    xUInt32 m_u32GameClassId;
    xUInt32 m_u32RootStateClassId;
    xIGame* m_pGame = nullptr;
    xIGameState* m_pRootState = nullptr;
    xUInt64 m_u64StartTime = 0;
};

// The application with its engine as a member, built after the base.
template <class T>
class xCTEngineApplication : public xCEngineApplication
{
public:
    xCTEngineApplication(xUInt32 gameClassId, xUInt32 rootStateClassId, xCTStr<char> const& title,
                         xCTStr<char> const& resourceFolder)
        : xCEngineApplication(m_oEngine, gameClassId, rootStateClassId, title, resourceFolder)
    {
    }

    T& GrabEngineObject() { return m_oEngine; }

private:
    T m_oEngine;
};
