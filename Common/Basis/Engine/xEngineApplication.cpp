// The engine application and its three start-up functions.
#include "Common/Basis/Engine/xEngineApplication.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Engine/xEngine.h"
#include "Common/Basis/Engine/xGame.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Platform/Android/xAndroidEngine.h"

namespace
{
// Ties an engine, an optional game and its root state to the life of the application. Three
// start-up functions find the running application and do nothing unless it is of kind 2; they name
// the settings file, create or destroy the game, and start or stop the engine modules. The game
// has to exist before _Init, which registers it with the engine and hands it the root state, and
// both have to exist before Initialize starts the game. After that Run makes one engine step per
// call until MustTerminate answers true. On the way down _Term must run before _DestroyGame,
// because it still unregisters the game.
xCEngineApplication* GetEngineApplication()
{
    xIApplication* const pApplication = xIApplication::GetInstance();
    if (!pApplication || !pApplication->IsKind(2))
        return nullptr;
    return static_cast<xCEngineApplication*>(pApplication);
}

void _xEngineApplicationSetupConfigFileName(bool start)
{
    // Only the start call has work to do; the stop call leaves the file name as it is.
    if (GetEngineApplication() && start)
        xCEngineApplication::_SetupConfigFileName();
}

void _xEngineApplicationCreateDestroyGame(bool start)
{
    // Another kind of application may be running with the same start-up functions linked in; null
    // then means there is nothing to do.
    xCEngineApplication* const pApplication = GetEngineApplication();
    if (!pApplication)
        return;
    if (start)
        pApplication->_CreateGame();
    else
        pApplication->_DestroyGame();
}

void _xEngineApplicationInitTerm(bool start)
{
    xCEngineApplication* const pApplication = GetEngineApplication();
    if (!pApplication)
        return;
    if (start)
        pApplication->_Init();
    else
        pApplication->_Term();
}

// +500: the settings file is named before the modules are read from it.
xCGlobalFunction const s_oSetupConfigFileName(&_xEngineApplicationSetupConfigFileName,
                                              xSGlobalFunctionPriority::eAdditionalDynamicModules + 500,
                                              "_xEngineApplicationSetupConfigFileName");
// +1: the game exists before the game-level start-up functions run.
xCGlobalFunction const s_oCreateDestroyGame(&_xEngineApplicationCreateDestroyGame, xSGlobalFunctionPriority::eGame + 1,
                                            "_xEngineApplicationCreateDestroyGame");
// _Init registers only a game that is already there, so this function has to start after the one
// that creates the game and stop before it.
xCGlobalFunction const s_oInitTerm(&_xEngineApplicationInitTerm, xSGlobalFunctionPriority::eEngine,
                                   "_xEngineApplicationInitTerm");

xIMetaClass* FindClass(xUInt32 id)
{
    return xCMetaClassLister::GrabInstance().TryFindMetaClass(id);
}
} // namespace

// Only stores the engine's address and the two class ids. The engine must outlive the application,
// and no game or state is created yet.
xCEngineApplication::xCEngineApplication(xIEngine& engine, xUInt32 gameClassId, xUInt32 rootStateClassId,
                                         xCTStr<char> const& title, xCTStr<char> const& resourceFolder)
    : xCResourceApplication(title, resourceFolder), m_pEngine(&engine), m_u32GameClassId(gameClassId),
      m_u32RootStateClassId(rootStateClassId)
{
}

xCEngineApplication::~xCEngineApplication()
{
    // Covers an application that goes away without the stop call. After a normal stop the pointer
    // is already null and this does nothing.
    _DestroyGame();
}

bool xCEngineApplication::IsKind(unsigned int kind) const
{
    // GetEngineApplication relies on this answer for its static_cast, so no class that does not
    // derive from this one may answer true for 2.
    return kind == 2 || xCResourceApplication::IsKind(kind);
}

void xCEngineApplication::_SetupConfigFileName()
{
    xCTString<char> sPath;
    // The path is the resource root followed by the settings file name, simplified before it is
    // handed to the platform.
    sPath.Assign(g_sArchiveManagerResourceRootDirectory);
    sPath.AddStr(xCTStr<char>(c_sEngineSettingFileName));
    xFilePath::SimplifyPath(sPath, false);
    xPlatform::SetConfigFileName(sPath);
    xFile::GetFileExists(sPath.Sz());
}

// A non-zero class id is binding: if it is unknown, no game is made and no other class is tried.
// With id 0 the first child class of xIGame is taken, and since SetSuperClass adds children at the
// front, that is the one linked last.
xIGame* xCEngineApplication::_CreateGame()
{
    xIMetaClass const* pClass = nullptr;
    if (m_u32GameClassId != 0)
        pClass = FindClass(m_u32GameClassId);
    else if (xIMetaClass const* const pBase = xCTRegisterClass<xIGame>::MetaClass())
        if (pBase->GetChildClasses().GetCount() != 0)
            pClass = pBase->GetChildClasses().GetFirst();
    if (!pClass)
        return nullptr;
    // The cast is unchecked, so a configured id must name a class derived from xIGame.
    m_pGame = static_cast<xIGame*>(pClass->CreateObject());
    return m_pGame;
}

void xCEngineApplication::_DestroyGame()
{
    if (!m_pGame)
        return;
    // The object goes back through its own meta class, which pairs the destruction with the way
    // CreateObject made it.
    m_pGame->GetMetaClass()->DestroyObject(m_pGame);
    m_pGame = nullptr;
}

void xCEngineApplication::_Init()
{
    m_pEngine->SetEngineName(GetName());
    m_pEngine->Initialize();
    // An unknown id leaves the root state null; the game then gets neither PreModuleInitialization
    // nor, later, InitializeGame.
    if (xIMetaClass const* const pClass = FindClass(m_u32RootStateClassId))
        m_pRootState = static_cast<xIGameState*>(pClass->CreateObject());
    if (m_pGame)
    {
        // The game is registered and prepared before InitializeModules, so modules can already
        // find it there; PostModuleInitialization follows once they are up.
        m_pEngine->RegisterGame(*m_pGame, true);
        if (m_pRootState)
            m_pGame->PreModuleInitialization(*m_pRootState);
    }
    m_pEngine->InitializeModules();
    if (m_pGame)
        m_pGame->PostModuleInitialization();
}

void xCEngineApplication::_Term()
{
    m_pEngine->ForceShutDownOnBruteExit(true);
    m_pEngine->ShutDownModules();
    // With a game present the root state is not deleted here; only the pointer to it is dropped
    // below.
    if (m_pGame)
        m_pEngine->UnregisterGame(*m_pGame);
    // Without a game nothing took the root state over.
    else if (m_pRootState)
        delete m_pRootState;
    m_pRootState = nullptr;
}

void xCEngineApplication::Initialize()
{
    xIApplication::Initialize();
    m_u64StartTime = xUInt64(xTime::GetSystemTime());
    if (m_pGame)
    {
        // Start comes before InitializeGame and does not depend on the root state; both get the
        // null time.
        m_pGame->Start(xSTime::Null);
        if (m_pRootState)
            m_pGame->InitializeGame(xSTime::Null, *m_pRootState);
    }
}

void xCEngineApplication::Run()
{
    m_pEngine->MainStep();
}

bool xCEngineApplication::MustTerminate() const
{
    // Either side can end the run: the platform asking for the app to be destroyed, or the engine
    // quitting by itself.
    return xAndroid::IsAndroidAppDestroyRequested() || m_pEngine->IsQuitting();
}

void xCEngineApplication::Terminate()
{
    m_pEngine->ForceShutDownOnBruteExit(true);
    xIApplication::Terminate();
}
