// The play state: the scene's load, start, frame step and stop.
#include "Game/xKmPlayGs.h"

#include "Common/Basis/Engine/xEngine.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xFile.h"
#include "Game/xKmGame.h"

// Runs one game scene as a state of the game's stack. Entering ties the scene to the game and
// hands over its graph, _StartScene starts it and loads the save, each frame with focus steps it,
// and leaving takes it down. _StartScene is a separate call, made by the root state once the push
// has succeeded, because a state may ask to leave while it enters. Until then the scene is not
// started and PreUpdate does nothing.
xREGISTER_CLASS(xCKmPlayGs);

namespace
{
bool _xIsEngineQuitting()
{
    xIEngine const* const pEngine = xIEngine::GetInstance();
    return pEngine && pEngine->IsQuitting();
}

// A resource that could not be read shows its class's default content (a
// grey or blank room): each one the game used is named. One asked for in an
// archive that is not loaded was named by its library when it was asked.
void _xKmLogDefaultContent()
{
    for (xILibrary const* pLibrary : g_oLibraryManager.GetLibraries())
        for (xILibrary::xCResourceList const* pList : {&pLibrary->GetFileResources(), &pLibrary->GetDynamicResources()})
            for (xIResource const& rResource : *pList)
            {
                xCArchiveEntry const* const pEntry = rResource._GetEntry();
                // A library's own default resource holds default content by design, so it is left
                // out along with resources that have no entry.
                if (!rResource.IsDefaultContent() || &rResource == pLibrary->GetDefaultResource() || !pEntry ||
                    rResource.IsUnresolved())
                    continue;
                xCArchive const* const pArchive = pEntry->GetArchive();
                xLog(xSLogLevel::Warn, "xKmPlayGs", "%s:%s holds its class's default content",
                     pArchive ? pArchive->GetId().Sz() : "", pEntry->GetResourceId().Sz());
            }
}

// The scene's master levels, in order.
void _xKmLogMasterLevels(xCKmGameScene const& scene)
{
    xCTString<char> sLevels;
    for (xCResourceRef const& rMaster : scene.GetStreamer().GetMasterLevels())
    {
        xCTString<char> sName;
        rMaster.Format(sName);
        if (!sLevels.IsEmpty())
            sLevels.AddStr(", "_xs);
        sLevels.AddStr(sName);
    }
    xLog(xSLogLevel::Info, "xKmPlayGs", "the scene plays the levels %s", sLevels.Sz());
}
} // namespace

xCKmPlayGs::xCKmPlayGs(xCTStr<char> const& savePath, bool debugSave) : m_sSavePath(savePath), m_bDebugSave(debugSave)
{
}

xCKmGame* xCKmPlayGs::_GetKmGame() const { return dynamic_cast<xCKmGame*>(GetGame()); }

void xCKmPlayGs::OnEnter(xSTime const& time)
{
    xIGameState::OnEnter(time);
    // The scene needs its game before it starts, since GameStart applies the options through it.
    if (xIGame* const pGame = GetGame())
        m_oScene._SetGame(*pGame);
    if (!_LoadScene())
        AskPopThisStateRec();
    m_fEnterTime = GetGame() ? GetGame()->GetStepTime().m_fTotal : 0.0f;
}

bool xCKmPlayGs::_LoadScene()
{
    if (xCKmGame* const pGame = _GetKmGame())
        pGame->SetMainSceneGraph(&m_oScene.GrabSceneGraph());
    m_oScene.RegisterDebugObjects();
    // Loading counts as failed only when the engine is quitting; OnEnter then asks to leave.
    return !_xIsEngineQuitting();
}

void xCKmPlayGs::_StartScene()
{
    xPlatform::SetCursorVisible(false);
    m_oScene.GameStart();
    m_oScene.SetPreloadDesc(xCResourceRef("Levels"_xs, c_sKmGamePreloadDescPath, nullptr));
    // An empty path is no error: the scene is started, but no save is read and no levels are
    // logged.
    if (m_sSavePath.IsEmpty())
        // The progress save comes with the player files.
        return;
    if (xFile::GetFileExists(m_sSavePath.Sz()))
        m_oScene.LoadFileSave(m_sSavePath, true, m_bDebugSave);
    else
        xLog(xSLogLevel::Warn, "xKmPlayGs", "no save at %s: the scene starts as its levels are built", m_sSavePath.Sz());
    // Logged after the save is applied, so the list shows the levels as the save left them.
    _xKmLogMasterLevels(m_oScene);
}

void xCKmPlayGs::PreUpdate(xSTime const& time)
{
    // Without focus the scene is not stepped, so play time and sanity stand still.
    if (!HasFocus(true))
        return;
    if (m_oScene.IsStarted())
        m_oScene._GameUpdate(time);
}

void xCKmPlayGs::OnExit(xSTime const& time)
{
    // Runs before the levels are removed, as their removal may release the resources to be named.
    _xKmLogDefaultContent();
    m_oScene.GrabStreamer().RemoveAllMasterLevels();
    // A state that left while entering never started its scene, so there is nothing to stop and no
    // preloaded level to take out.
    if (m_oScene.IsStarted())
    {
        m_oScene.GameStop();
        m_oScene.SetPreloadDesc(xCResourceRef());
    }
    m_oScene.UnregisterDebugObjects();
    // Only after GameStop, which still reaches the game through the scene to reset the outline
    // mask.
    m_oScene._ClearGame();
    if (xCKmGame* const pGame = _GetKmGame())
        pGame->SetMainSceneGraph(nullptr);
    xIGameState::OnExit(time);
}
