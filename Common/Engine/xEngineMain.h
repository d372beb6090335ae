// The desktop main loop: the engine driven without an application object.
// Nothing constructs it on the device; when one exists its start-up
// functions (xEngineStartUp.h) set the resource root up and start the engine.
#pragma once

#include "Common/Kernel/Memory/xSingleton.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xIEngine;
class xIGame;
class xIGameState;

class xCEngineMain : public xCTSingleton<xCEngineMain>
{
public:
    xCEngineMain(xIEngine& engine, xUInt32 gameClassId, xUInt32 rootStateClassId, xCTStr<char> const& title,
                 xCTStr<char> const& resourceFolder);
    ~xCEngineMain();
    xCEngineMain(xCEngineMain const&) = delete;
    xCEngineMain& operator=(xCEngineMain const&) = delete;

    static bool HasInstance() { return GetInstance() != nullptr; }
    static xCEngineMain& GrabInstance() { return *GetInstance(); }

    // "-ord=" of the command line when given, else the folder given to the
    // constructor.
    xCTStr<char> GetRscDir() const;
    // The resource root: the archive manager starts on it and the settings
    // file in it becomes the platform's configuration file.
    void _SetupRscDir();
    // As the engine application's engine start, creating the game first.
    void _Init();
    // As the engine application's engine stop, then the game is destroyed.
    void _Term();

    // The game's Start, then its InitializeGame with the root state.
    void Init();
    // Paced main steps until the engine quits.
    void Run();
    // Init, the loop, then the forced stop of the games.
    void Call();
    void Terminate();

    xIEngine& GetEngine() const { return *m_pEngine; }
    xIGame* GetGame() const { return m_pGame; }
    xIGameState* GetRootState() const { return m_pRootState; }

private:
    void _DestroyGame();

    xIEngine* m_pEngine;
    xUInt32 m_u32GameClassId;
    xUInt32 m_u32RootStateClassId;
    xCTStr<char> m_sTitle;
    xCTStr<char> m_sResourceFolder;
    xIGame* m_pGame = nullptr;
    xIGameState* m_pRootState = nullptr;
};
