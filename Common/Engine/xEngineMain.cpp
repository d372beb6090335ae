// The desktop main loop.
#include "Common/Engine/xEngineMain.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Engine/xEngine.h"
#include "Common/Engine/xEngineApplication.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Time/xTime.h"

// Drives an engine and its game without an application object, borrowing the engine application's
// static helpers to create the game and to start and stop the engine. The start-up functions run
// _SetupRscDir and _Init first; Call then starts the game, gives it the root state and loops over
// main steps, and _Term undoes _Init. The engine is only pointed to, while the game is destroyed
// here.
xCEngineMain::xCEngineMain(xIEngine& engine, xUInt32 gameClassId, xUInt32 rootStateClassId, xCTStr<char> const& title,
                           xCTStr<char> const& resourceFolder)
    : m_pEngine(&engine), m_u32GameClassId(gameClassId), m_u32RootStateClassId(rootStateClassId), m_sTitle(title),
      m_sResourceFolder(resourceFolder)
{
}

xCEngineMain::~xCEngineMain()
{
    _DestroyGame();
}

xCTStr<char> xCEngineMain::GetRscDir() const
{
    if (xCCommandLine const* const pCommandLine = xCCommandLine::GetInstance())
        if (char const* const szValue = pCommandLine->FindValue("-ord="_xs))
            return xCTStr<char>(szValue);
    return m_sResourceFolder;
}

void xCEngineMain::_SetupRscDir()
{
    xCTString<char> sRoot;
    xCArchiveManager::ComputeResourceRootDirectory(GetRscDir(), sRoot);
    g_oArchiveManager.Init(sRoot);
    xCEngineApplication::_SetupConfigFileName();
}

void xCEngineMain::_Init()
{
    // A game that already exists is kept, so a repeated call makes no second one.
    if (!m_pGame)
        m_pGame = xCEngineApplication::CreateGameOfClass(m_u32GameClassId);
    m_pRootState = xCEngineApplication::StartEngine(*m_pEngine, m_sTitle, m_pGame, m_u32RootStateClassId);
}

void xCEngineMain::_Term()
{
    // Must come before _DestroyGame: StopEngine unregisters the game, and with a null game it
    // would delete the root state instead.
    xCEngineApplication::StopEngine(*m_pEngine, m_pGame, m_pRootState);
    _DestroyGame();
}

void xCEngineMain::Init()
{
    if (!m_pGame)
        return;
    m_pGame->Start(xSTime::Null);
    if (m_pRootState)
        m_pGame->InitializeGame(xSTime::Null, *m_pRootState);
}

void xCEngineMain::Run()
{
    while (!m_pEngine->IsQuitting())
        m_pEngine->MainStep();
}

void xCEngineMain::Call()
{
    Init();
    Run();
    m_pEngine->ForceShutDownOnBruteExit(true);
}

void xCEngineMain::Terminate()
{
    m_pEngine->ForceShutDownOnBruteExit(true);
}

void xCEngineMain::_DestroyGame()
{
    if (!m_pGame)
        return;
    m_pGame->GetMetaClass()->DestroyObject(m_pGame);
    // Cleared so that the destructor, running after _Term, finds nothing left to destroy.
    m_pGame = nullptr;
}
