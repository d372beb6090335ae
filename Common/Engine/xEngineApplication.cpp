// The engine application, and the engine start and stop it shares with the
// desktop main loop.
#include "Common/Engine/xEngineApplication.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Engine/xEngine.h"
#include "Common/Engine/xGame.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Platform/Android/xAndroidEngine.h"

namespace
{
// Runs a game and its engine as one application. The game and its root state are created from
// class ids, StartEngine brings the engine up around them, Run steps it, and StopEngine takes it
// down. _CreateGame has to come before _Init, which passes m_pGame on, and _Init before
// Initialize, which uses m_pRootState. A missing game is allowed: the engine then runs without
// one.
xIMetaClass* FindClass(xUInt32 id)
{
    return xCMetaClassLister::GrabInstance().TryFindMetaClass(id);
}
} // namespace

xCEngineApplication* xCEngineApplication::GetEngineApplication()
{
    xIApplication* const pApplication = xIApplication::GetInstance();
    // IsKind stands in for a checked cast: 2 is the kind this class adds, so other applications
    // give null.
    if (!pApplication || !pApplication->IsKind(2))
        return nullptr;
    return static_cast<xCEngineApplication*>(pApplication);
}

xCEngineApplication::xCEngineApplication(xIEngine& engine, xUInt32 gameClassId, xUInt32 rootStateClassId,
                                         xCTStr<char> const& title, xCTStr<char> const& resourceFolder)
    : xCResourceApplication(title, resourceFolder), m_pEngine(&engine), m_u32GameClassId(gameClassId),
      m_u32RootStateClassId(rootStateClassId)
{
}

xCEngineApplication::~xCEngineApplication()
{
    _DestroyGame();
}

bool xCEngineApplication::IsKind(unsigned int kind) const
{
    return kind == 2 || xCResourceApplication::IsKind(kind);
}

void xCEngineApplication::_SetupConfigFileName()
{
    xCTString<char> sPath;
    // The same root and file name as in GrabEngineConfigFile, so both mean one file.
    sPath.Assign(g_sArchiveManagerResourceRootDirectory);
    sPath.AddStr(xCTStr<char>(c_sEngineSettingFileName));
    xFilePath::SimplifyPath(sPath, false);
    xPlatform::SetConfigFileName(sPath);
    xFile::GetFileExists(sPath.Sz());
}

xIGame* xCEngineApplication::CreateGameOfClass(xUInt32 classId)
{
    xIMetaClass const* pClass = nullptr;
    // An id of 0 takes the first child class of xIGame. Any other id has to match: an unknown one
    // gives null, with no fall back to a child class.
    if (classId != 0)
        pClass = FindClass(classId);
    else if (xIMetaClass const* const pBase = xCTRegisterClass<xIGame>::MetaClass())
        if (pBase->GetChildClasses().GetCount() != 0)
            pClass = pBase->GetChildClasses().GetFirst();
    if (!pClass)
        return nullptr;
    return static_cast<xIGame*>(pClass->CreateObject());
}

xIGame* xCEngineApplication::_CreateGame()
{
    m_pGame = CreateGameOfClass(m_u32GameClassId);
    return m_pGame;
}

void xCEngineApplication::_DestroyGame()
{
    if (!m_pGame)
        return;
    // The meta class created the object, so it also destroys it, in place of a plain delete.
    m_pGame->GetMetaClass()->DestroyObject(m_pGame);
    m_pGame = nullptr;
}

xIGameState* xCEngineApplication::StartEngine(xIEngine& engine, xCTStr<char> const& name, xIGame* game,
                                              xUInt32 rootStateClassId)
{
    engine.SetEngineName(name);
    engine.Initialize();
    xIGameState* pRootState = nullptr;
    if (xIMetaClass const* const pClass = FindClass(rootStateClassId))
        pRootState = static_cast<xIGameState*>(pClass->CreateObject());
    if (game)
    {
        // Registered before the modules start, so that they already find it as the current game.
        engine.RegisterGame(*game, true);
        if (pRootState)
            game->PreModuleInitialization(*pRootState);
    }
    engine.InitializeModules();
    if (game)
        game->PostModuleInitialization();
    return pRootState;
}

void xCEngineApplication::StopEngine(xIEngine& engine, xIGame* game, xIGameState*& rootState)
{
    // The games stop first, while the modules they use are still up.
    engine.ForceShutDownOnBruteExit(true);
    engine.ShutDownModules();
    if (game)
        engine.UnregisterGame(*game);
    // Without a game nothing took the root state over.
    else if (rootState)
        delete rootState;
    // The parameter refers to the caller's pointer, so m_pRootState is cleared too and a second
    // stop cannot delete the state again.
    rootState = nullptr;
}

void xCEngineApplication::_Init()
{
    m_pRootState = StartEngine(*m_pEngine, GetName(), m_pGame, m_u32RootStateClassId);
}

void xCEngineApplication::_Term()
{
    StopEngine(*m_pEngine, m_pGame, m_pRootState);
}

void xCEngineApplication::Initialize()
{
    xIApplication::Initialize();
    m_u64StartTime = xUInt64(xTime::GetSystemTime());
    if (m_pGame)
    {
        m_pGame->Start(xSTime::Null);
        // Without a root state the game is started but not initialized.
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
    return xAndroid::IsAndroidAppDestroyRequested() || m_pEngine->IsQuitting();
}

void xCEngineApplication::Terminate()
{
    // StopEngine makes this call again in _Term; games that no longer report themselves as started
    // are passed over then.
    m_pEngine->ForceShutDownOnBruteExit(true);
    xIApplication::Terminate();
}
