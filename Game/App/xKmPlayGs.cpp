// The play state: the scene's load, start, frame step and stop.
#include "Game/App/xKmPlayGs.h"

#include "Common/Engine/xEngine.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Windows/xRenderWindow.h"
#include "Common/UI/Layouts/x2dElementEvent.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIPictureButton.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Game/Audio/xKmFModEventCategoryGo.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Menus/xKmCreditsGs.h"
#include "Game/Menus/xKmFlushResources.h"
#include "Game/Menus/xKmPauseGs.h"
#include "Game/Menus/xKmUiBgWindow.h"
#include "Game/Props/xKmGameSettingsGo.h"
#include "Game/World/xKmInventoryGo.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmGame.h"
#include "Game/App/xKmGameRootGs.h"
#include "Game/App/xKmInputs.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Saves/xKmSavesManager.h"
#include "Game/Settings/xKmSku.h"

#include <cmath>
#include <cstdlib>

// Runs one play session as a game state. OnEnter builds the overlay windows and warms up the
// levels and shaders, while _StartScene, a separate call, starts the scene and loads the save.
// From then on PreUpdate steps the scene each frame and, from the hero's state, leads to the game
// over window, the credits or the pause. A window's visibility, the applied sound mixes and the
// cursor flag are state that several methods share, so they must change together. OnExit undoes
// all of it, whether or not the scene ever started. The free function at the end writes out
// pending saves from outside the state.
xREGISTER_CLASS(xCKmPlayGs);

// Both counters are static, so a second play state in the same cooking run goes on counting
// instead of starting again. A negative start time means that no frame has been counted yet.
int xCKmPlayGs::ms_iCookingFrames = 0;
float xCKmPlayGs::ms_fCookingStart = -1.0f;

namespace
{
// A cooking run's play time: "-kmcookplay=S" (1 to 3600 s) lets a scripted run play longer.
float _xKmCookingSeconds()
{
    // Called from the frame step, so a bad value is reported once and then quietly replaced by the
    // default. A missing or empty value takes the default without a warning.
    xCCommandLine const* const pLine = xCCommandLine::GetInstance();
    char const* const szSeconds = pLine ? pLine->FindValue("-kmcookplay="_xs) : nullptr;
    if (!szSeconds || !*szSeconds)
        return xCKmPlayGs::c_fCookingSeconds;
    char* pEnd = nullptr;
    double const dSeconds = std::strtod(szSeconds, &pEnd);
    // The whole text must be a number: "90" gives 90 s, while "90s" stops at the "s" and is
    // refused. The range test is written as a negation so that a NaN, which fails both
    // comparisons, is refused too.
    if (*pEnd || !(dSeconds >= 1.0 && dSeconds <= 3600.0))
    {
        static bool s_bWarned = false;
        if (!s_bWarned)
            xLog(xSLogLevel::Warn, "xKmPlayGs", "-kmcookplay=%s is no time of 1 to 3600 s: the run plays %g s",
                 szSeconds, double(xCKmPlayGs::c_fCookingSeconds));
        s_bWarned = true;
        return xCKmPlayGs::c_fCookingSeconds;
    }
    return float(dSeconds);
}

bool _xIsEngineQuitting()
{
    // Without an engine the answer is false, so loading goes on.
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
                // Left out are the library's own default resource, which holds such content by
                // design, resources without an archive entry, which have no name to print, and
                // unresolved ones.
                xCArchiveEntry const* const pEntry = rResource._GetEntry();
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

// An empty save path means the current progress, if there is one; _StartScene makes that choice.
xCKmPlayGs::xCKmPlayGs(xCTStr<char> const& savePath, bool debugSave) : m_sSavePath(savePath), m_bDebugSave(debugSave)
{
}

// Null when there is no game or it is of another class, so callers test the result.
xCKmGame* xCKmPlayGs::_GetKmGame() const { return dynamic_cast<xCKmGame*>(GetGame()); }

namespace
{
xC2dWindowDescWindow* _xKmBuildLayout(xCUIWindow& parent, xCTStr<char> const& path)
{
    // The layout is returned even when its level could not be built, so the result is not null but
    // lookups of its children may be. That is why the button and marker pointers are tested
    // wherever they are used.
    auto* const pLayout = new xC2dWindowDescWindow();
    parent.AddChild(*pLayout);
    pLayout->FitToParent(true, 0);
    if (!pLayout->LoadAndBuildFromLevel(xCResourceRef("Levels"_xs, path, nullptr), xCTStr<char>()))
        xLog(xSLogLevel::Warn, "xKmPlayGs", "the layout %s could not be built", path.Sz());
    return pLayout;
}

xCKmFModEventMixGo* _xKmGetPauseMix(xCKmGameScene const& scene)
{
    // Looked up from the scene's settings on each call, because the settings object can change
    // with the loaded levels. Null when the scene has no settings of this class or they name no
    // such mix.
    auto const* const pSettings = dynamic_cast<xCKmGameSettingsGo const*>(scene.GetGameSettings());
    return pSettings ? dynamic_cast<xCKmFModEventMixGo*>(pSettings->GetPauseMix()) : nullptr;
}
} // namespace

void xCKmPlayGs::OnEnter(xSTime const& time)
{
    // Without a desktop no window is built and the window pointers stay null, which the other
    // methods allow for. When loading is cut short by a quit, the state asks for its own removal
    // instead of failing.
    xIGameState::OnEnter(time);
    xKmPushRichPresenceString(xEKmRichPresence::PlayGame);
    if (xIGame* const pGame = GetGame())
        m_oScene._SetGame(*pGame);
    xCUIWindow* const pDesktop = GetDesktop();
    // One handler serves the buttons of both clickable layouts and tells them apart by their
    // identifiers.
    xC2dElementDesc::xCElementCall const oCall(this, &xCKmPlayGs::_On2dButtonClick);
    if (pDesktop)
    {
        m_pGameOverBg = new xCKmUiBgWindow();
        m_pGameOverBg->SetFadeDuration(0.0f);
        pDesktop->AddChild(*m_pGameOverBg);
        m_pGameOverLayout = _xKmBuildLayout(*m_pGameOverBg, xKmGetTabletInputsActive()
                                                                 ? "Hud/ScGameOverTablet.level.xt"_xs
                                                                 : "Hud/ScGameOver.level.xt"_xs);
        m_pGameOverLayout->SetCall(oCall, xCTStr<char>(), true);
        // The window is built now but stays hidden until _ShowGameOver. IsGameOverShown reads this
        // visibility, so a window left visible here would count as a game over from the first
        // frame.
        m_pGameOverBg->HideRightNow();
        m_pGameOverBg->_SetVisible(false, true);
        m_pPlay = m_pGameOverLayout->FindChildByIdentifierRec("PLAY"_xs);
        m_pQuit = m_pGameOverLayout->FindChildByIdentifierRec("QUIT"_xs);
        xCKmGame const* const pKmGame = _GetKmGame();
        if (pKmGame && pKmGame->IsMovingWithTouch())
        {
            m_pMarkerLayout = _xKmBuildLayout(*pDesktop, "Hud/ScIconPathfindingTablet.level.xt"_xs);
            m_pMarkerLayout->SetFadeDuration(c_fMarkerFade);
            m_pMarkerLayout->_SetVisible(false, true);
            m_pMarker = m_pMarkerLayout->FindChildByIdentifierRec("PATHFINDING_TABLET"_xs);
        }
        if (xKmSku::IsIos())
        {
            m_pPauseButtonLayout = _xKmBuildLayout(*pDesktop, "Hud/ScIconPauseTablet.level.xt"_xs);
            m_pPauseButtonLayout->SetCall(oCall, xCTStr<char>(), true);
            m_pPauseButtonLayout->_SetVisible(true, true);
            m_pPauseIos = m_pPauseButtonLayout->FindChildByIdentifierRec("PAUSE_IOS"_xs);
            if (auto* const pButton = dynamic_cast<xCUIPictureButton*>(m_pPauseIos))
                pButton->m_bHighlightFollowsFocus = false;
        }
    }
    if (!_LoadScene())
        AskPopThisStateRec();
    // OnExit measures the length of the session from this time to decide whether the profile is
    // worth saving.
    m_fEnterTime = time.m_fTotal;
}

bool xCKmPlayGs::_LoadScene()
{
    // Returns false only when the engine is quitting, which is asked after each long step so that
    // a quit does not wait for the rest.
    xCKmGame* const pGame = _GetKmGame();
    if (pGame)
        pGame->SetMainSceneGraph(&m_oScene.GrabSceneGraph());
    m_oScene.RegisterDebugObjects();
    if (pGame && pGame->GetAllowPreload())
    {
        xCCommandLine const* const pLine = xCCommandLine::GetInstance();
        bool const bDump = pLine && pLine->Has("-kmpreloaddump"_xs);
        xCStreamedGameLevel* pLevel = nullptr;
        // The preload level is taken out again right after it was added, so it is not among the
        // master levels when the scene starts.
        m_oScene.GrabStreamer().AddMasterLevel(
            xCResourceRef("Levels"_xs, bDump ? "Final/Preload.level.xt"_xs : "Final/Preload_Min.level.xt"_xs, nullptr),
            pLevel, true);
        m_oScene.GrabStreamer().RemoveAllMasterLevels();
    }
    if (_xIsEngineQuitting())
        return false;
    for (xCTStr<char> const& rShader : {"shadow.px.xt"_xs, "u_DiffuseVxColor.px.xt"_xs})
    {
        xCTResourcePtr<xCShader> hShader =
            xCShader::Request(xCResourceRef("shaders"_xs, rShader, nullptr), xCRscRequest::Default);
        // The handle is released at once, since nothing here uses the shader itself.
        hShader.Release();
    }
    return !_xIsEngineQuitting();
}

void xCKmPlayGs::_StartScene(bool fadeIn)
{
    // The cursor flag is set along with the platform call, because _UpdateCursor calls the
    // platform only when the flag changes.
    xPlatform::SetCursorVisible(false);
    m_bCursorVisible = false;
    m_oScene.GameStart();
    m_oScene.SetPreloadDesc(xCResourceRef("Levels"_xs, c_sKmGamePreloadDescPath, nullptr));
    bool bLoaded = true;
    xCTStr<char> sSave;
    // A path given to the constructor wins over the current progress. If its file is missing, the
    // progress is not tried instead: the scene starts as built and bLoaded stays true. With
    // neither path nor progress the scene also starts as built, without a warning.
    if (!m_sSavePath.IsEmpty())
    {
        if (xFile::GetFileExists(m_sSavePath.Sz()))
            bLoaded = m_oScene.LoadFileSave(sSave = m_sSavePath, true, m_bDebugSave);
        else
            xLog(xSLogLevel::Warn, "xKmPlayGs", "no save at %s: the scene starts as its levels are built",
                 m_sSavePath.Sz());
    }
    else if (g_oKmSavesMgr.IsProgressExisting())
        bLoaded = m_oScene.LoadFileSave(sSave = xKmGetGameProgressFileNameOnly(), true, m_bDebugSave);
    // A save or level that did not load would play an empty scene with no
    // hero and no pause: the main menu's title page comes back instead.
    if (!bLoaded)
    {
        xLog(xSLogLevel::Error, "xKmPlayGs", "the game from %s did not load: back to the title page", sSave.Sz());
        AskPopThisStateRec();
        return;
    }
    if (fadeIn)
        m_oScene.FadeIn();
    _xKmLogMasterLevels(m_oScene);
}

// The window's visibility is the only record of a game over, so without a desktop this is false.
bool xCKmPlayGs::IsGameOverShown() const { return m_pGameOverBg && m_pGameOverBg->IsVisible(); }

void xCKmPlayGs::PreUpdate(xSTime const& time)
{
    // The tests run in a fixed order, and most of them end the frame before the scene is stepped:
    // end of a cooking run, another state on top, no valid user, window focus lost.
    if (g_bKmAutoRscCooking)
    {
        if (ms_fCookingStart < 0.0f)
            ms_fCookingStart = time.m_fTotal;
        ++ms_iCookingFrames;
        // Both limits must be passed, so a slow run still gets its frames and a fast one its
        // seconds. AskedForPop keeps the request from being repeated.
        if (ms_iCookingFrames > c_iCookingFrames && !AskedForPop() &&
            time.m_fTotal - ms_fCookingStart > _xKmCookingSeconds())
        {
            AskPopThisStateRec();
            return;
        }
    }
    // Done before the focus test, so the colour is also set while another state is on top.
    if (xCKmGame* const pGame = _GetKmGame())
        if (xCViewRenderLayer* const pLayer = pGame->GetSceneLayer())
            pLayer->SetClearColor(xColors::White);
    if (!HasFocus(true))
        return;
    if (!xCKmGameRootGs::IsUserValid())
    {
        AskPopThisStateRec();
        return;
    }
    // A cooking run goes on in the background, since a pause would hold it up with nobody there to
    // end it. Otherwise the frame ends here even if _TrySetPause refuses, so the scene stands
    // still until the window has focus again.
    if (!g_bKmAutoRscCooking && !xPlatform::HasFocus())
    {
        _TrySetPause();
        return;
    }
    if (m_oScene.IsStarted())
    {
        m_oScene._GameUpdate(time);
        // Fetched after the step, so this is the hero the step left in the scene and a death in
        // this step counts in the same frame.
        xIKmSceneHero* const pHero = m_oScene.GetHero();
        if (IsGameOverShown())
        {
            xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
            xCUIWindow* const pFocus = pMgr ? pMgr->GetFocus() : nullptr;
            // Focus on neither button, or on nothing at all, goes back to PLAY; otherwise a click
            // elsewhere would leave the pad and keys with nothing to move from.
            if (pMgr && m_pPlay && m_pQuit && pFocus != m_pPlay && pFocus != m_pQuit)
                pMgr->SetFocus(m_pPlay);
            if (m_pGameOverBg)
                xCKmUiHandler::Get()->HandleNavigation(*m_pGameOverBg, xKmGetPadStrikeDirection(0.2f),
                                                       xKmGetKeyAction(xSKmKeyActions::eMenuValidate).GetJustStroke(),
                                                       "BACK"_xs);
        }
        else if (pHero && pHero->IsDead() && pHero->IsDeathCinematicEnded())
        {
            // A dead hero has two meanings here: at the end of the game the credits follow,
            // otherwise the game over. Once the game over window is visible, later frames take the
            // branch above instead.
            if (m_oScene.IsGameEnded())
            {
                if (!GetChild())
                {
                    // The mix is kept so that it can be taken off when the credits are popped or,
                    // failing that, in OnExit. The credits are pushed only if no other child state
                    // is there.
                    m_pCreditsMix = m_oScene.FindMixGo("MIX_CREDITS_END"_xs, "AC"_xs);
                    if (m_pCreditsMix)
                        m_pCreditsMix->Apply();
                    auto* const pCredits = new xCKmCreditsGs();
                    pCredits->SetFadeDuration(0.0f);
                    PushChildState(time, *pCredits);
                }
            }
            else
                _ShowGameOver();
            if (xCKmProfile* const pProfile = GrabKmProfile())
                pProfile->SubmitAll();
        }
        // Focus is asked again because the step or the credits above may have put another state on
        // top since the first test.
        if (HasFocus(true) && (xKmGetKeyAction(xSKmKeyActions::ePauseButton).GetJustStroke() ||
                               xKmGetKeyAction(xSKmKeyActions::ePauseEsc).GetJustStroke()))
            _TrySetPause();
        _UpdateMarker();
    }
    _UpdateCursor(time);
}

void xCKmPlayGs::_ShowGameOver()
{
    // The cursor stays visible for as long as the window does, because _UpdateCursor does nothing
    // during a game over.
    xPlatform::SetCursorVisible(true);
    m_bCursorVisible = true;
    if (m_pGameOverBg)
        m_pGameOverBg->_SetVisible(true, true);
    if (m_pPauseButtonLayout)
        m_pPauseButtonLayout->_SetVisible(false, false);
    if (m_pMarker)
        m_pMarker->_SetVisible(false, false);
    // A mix still applied from an earlier game over is taken off first, so that each Apply is
    // matched by one Unapply.
    _RemoveGameOverMix();
    if (xCKmFModEventMixGo* const pMix = _xKmGetPauseMix(m_oScene))
    {
        pMix->Apply();
        m_pGameOverMix = pMix;
    }
    xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
    // QUIT gets the focus first as the fallback. PLAY takes it over only when there is progress to
    // load; without progress PLAY is hidden and the focus stays on QUIT.
    if (pMgr && m_pQuit)
        pMgr->SetFocus(m_pQuit);
    if (m_pPlay)
    {
        bool const bProgress = g_oKmSavesMgr.IsProgressExisting();
        m_pPlay->_SetVisible(bProgress, false);
        if (bProgress && pMgr)
            pMgr->SetFocus(m_pPlay);
    }
}

void xCKmPlayGs::_UpdateMarker()
{
    // The layout exists only when the hero is moved by touch.
    if (!m_pMarkerLayout)
        return;
    auto const* const pHero = dynamic_cast<xCKmHeroGo const*>(m_oScene.GetHero());
    if (!pHero)
        return;
    if (!pHero->m_bPathfindingTargetOutOfScreen)
    {
        m_pMarkerLayout->_SetVisible(false, true);
        return;
    }
    m_pMarkerLayout->_SetVisible(true, true);
    if (!m_pMarker)
        return;
    xCVec2 const& rPos = pHero->m_v2PathfindingScreenPos;
    // The hero's marker position is taken in window pixels. Without a render window the layout's
    // own size stands in for the window's.
    xIRenderWindow const* const pWindow =
        xIEngine::GetInstance() ? xIEngine::GetInstance()->GetFirstRenderWindow() : nullptr;
    float const fWidth = pWindow ? float(pWindow->GetPixelSize().m_uX) : float(m_pMarkerLayout->GetWidth());
    float const fHeight = pWindow ? float(pWindow->GetPixelSize().m_uY) : float(m_pMarkerLayout->GetHeight());
    // The window is placed by its top left corner, so half the marker's size is taken off: a
    // marker 64 wide with its centre at 960 starts at 928.
    m_pMarker->SetPosition(xCInt2(int(rPos.m_fX - float(m_pMarker->GetWidth()) * 0.5f),
                                  int(rPos.m_fY - float(m_pMarker->GetHeight()) * 0.5f)));
    // The angle runs from the screen's centre to the marker, with each axis scaled to -1 to 1,
    // plus a quarter turn. In 1920 x 1080, (960, 0) gives atan2(-1, 0) + pi/2 = 0, no turn, and
    // (1920, 540) gives atan2(0, 1) + pi/2, a quarter turn. The size test avoids a division by
    // zero.
    if (fWidth > 0.0f && fHeight > 0.0f)
        if (xC2dElementDesc const* const pRoot = m_pMarkerLayout->GetRootDesc())
            if (xC2dElementDesc* const pDesc = pRoot->FindChildRec("PATHFINDING_TABLET"_xs))
                pDesc->SetRotation(std::atan2(2.0f * rPos.m_fY / fHeight - 1.0f, 2.0f * rPos.m_fX / fWidth - 1.0f) +
                                   float(M_PI) * 0.5f);
    // The marker's place: the layout places its windows from their descriptions on every change (the turn
    // above included), so the marker's centre at the destination goes into its description too.
    if (xC2dElementDesc const* const pRoot = m_pMarkerLayout->GetRootDesc())
        if (xC2dElementDesc* const pDesc = pRoot->FindChildRec("PATHFINDING_TABLET"_xs))
        {
            xCIntRect const oRoot = xC2dElementDesc::GetRootRect();
            xCUIWindow const* const pParent = m_pMarker->GetParent();
            xCInt2 const oParentSize = pParent ? pParent->GetRect().m_i2Size : oRoot.m_i2Size;
            // A relative position is a fraction of the parent's width or height. An absolute one
            // is measured in root heights on both axes, so the height under the width here is
            // intended.
            float const fRefW = pDesc->m_bAbsPos ? float(oRoot.m_i2Size.m_iY) : float(oParentSize.m_iX);
            float const fRefH = pDesc->m_bAbsPos ? float(oRoot.m_i2Size.m_iY) : float(oParentSize.m_iY);
            // The description places the pivot, not the corner, so the pivot's offset is added
            // back below. It is a fraction of the marker's size or, when absolute, of the root's
            // height.
            float const fPivotX = pDesc->m_bAbsPivot ? pDesc->m_fPivotX * float(oRoot.m_i2Size.m_iY)
                                                     : pDesc->m_fPivotX * float(m_pMarker->GetWidth());
            float const fPivotY = pDesc->m_bAbsPivot ? pDesc->m_fPivotY * float(oRoot.m_i2Size.m_iY)
                                                     : pDesc->m_fPivotY * float(m_pMarker->GetHeight());
            if (fRefW > 0.0f && fRefH > 0.0f)
            {
                // With a relative position, a parent 1920 wide, a marker 64 wide and a pivot of
                // 0.5, a centre at 1440 gives (1440 - 32 + 32) / 1920 = 0.75. With a pivot of 0 it
                // gives 1408 / 1920, about 0.733.
                pDesc->m_fPosX = (rPos.m_fX - float(m_pMarker->GetWidth()) * 0.5f + fPivotX) / fRefW;
                pDesc->SetPosY((rPos.m_fY - float(m_pMarker->GetHeight()) * 0.5f + fPivotY) / fRefH);
            }
        }
}

void xCKmPlayGs::_UpdateCursor(xSTime const& time)
{
    if (IsGameOverShown() || !HasFocus(true))
        return;
    // The idle time grows by each frame's length and any mouse movement sets it back to zero, so
    // the cursor shows at the first movement and hides after c_fCursorIdleSeconds of rest.
    m_fCursorIdleTime += time.m_fDelta;
    xCInputMousePosState const& rMouse = xCInputModule::GetMousePosState();
    if (rMouse.m_vDelta.m_fX != 0.0f || rMouse.m_vDelta.m_fY != 0.0f)
        m_fCursorIdleTime = 0.0f;
    bool const bVisible = m_fCursorIdleTime < c_fCursorIdleSeconds;
    if (bVisible != m_bCursorVisible)
    {
        m_bCursorVisible = bVisible;
        xPlatform::SetCursorVisible(bVisible);
    }
}

bool xCKmPlayGs::_TrySetPause()
{
    // Returns whether the pause was pushed. It is refused under another state, while the save icon
    // shows, and without a living hero, so a dead hero leads to the game over or the credits and
    // not to the pause.
    xIKmSceneHero const* const pHero = m_oScene.GetHero();
    if (!HasFocus(true) || g_oKmSavesMgr.IsSaveIconDisplayed() || !pHero || pHero->IsDead())
    {
        // The reasons are tested in the same order as the condition above, so the first one that
        // applies is named; keep the two in step.
        xLog(xSLogLevel::Info, "xKmPlayGs", "no pause: %s",
             !HasFocus(true) ? "another state is on top" : g_oKmSavesMgr.IsSaveIconDisplayed() ? "the game is saving"
                                                       : !pHero ? "no hero plays" : "the hero is dead");
        return false;
    }
    if (auto* const pInventory = dynamic_cast<xCKmInventoryGo*>(m_oScene.GetInventory()))
        pInventory->HideActionPicture3dNow();
    auto* const pPause = new xCKmPauseGs();
    pPause->Init(_xKmGetPauseMix(m_oScene));
    PushChildState(*pPause);
    return true;
}

xCKmFModEventMixGo* xCKmPlayGs::GetGameOverMix() const
{
    // The kept pointer is only compared, never followed: after a load the scene may hold another
    // mix and the old one may be gone. If the scene's present mix is not the one that was applied,
    // the answer is null.
    xCKmFModEventMixGo* const pMix = m_pGameOverMix ? _xKmGetPauseMix(m_oScene) : nullptr;
    return pMix == m_pGameOverMix ? pMix : nullptr;
}

void xCKmPlayGs::_RemoveGameOverMix()
{
    // The member is cleared before the mix is taken off, and a mix the scene no longer holds is
    // simply forgotten.
    xCKmFModEventMixGo* pMix = GetGameOverMix();
    m_pGameOverMix = nullptr;
    _RemoveMix(pMix);
}

void xCKmPlayGs::_RemoveMix(xCKmFModEventMixGo*& mix)
{
    // The count is tested because the mix may already have been taken off elsewhere. The caller's
    // pointer is set to null, so a second call with it does nothing.
    if (mix && mix->GetApplyCount() > 0)
        mix->Unapply();
    mix = nullptr;
}

void xCKmPlayGs::_On2dButtonClick(xC2dElementEvent& event)
{
    xCTStr<char> const sId = event.GetId();
    if (sId == "QUIT"_xs)
        AskPopThisStateRec();
    else if (sId == "PLAY"_xs)
    {
        // Without progress there is nothing to load, so the game over stays up.
        if (!g_oKmSavesMgr.IsProgressExisting())
            return;
        xKmFlushResouces(true);
        // The mix must come off before the load: if the load replaced the scene's settings,
        // GetGameOverMix would no longer recognise it.
        _RemoveGameOverMix();
        m_oScene.LoadCurrentSave();
        if (m_pGameOverBg)
            m_pGameOverBg->_SetVisible(false, true);
        if (m_pPauseButtonLayout)
            m_pPauseButtonLayout->_SetVisible(true, false);
        // The cursor is still visible from the game over; with the idle time at zero it stays for
        // the usual delay and then hides.
        xPlatform::SetCursorVisible(true);
        m_bCursorVisible = true;
        m_fCursorIdleTime = 0.0f;
    }
    else if (sId == "PAUSE_IOS"_xs)
        _TrySetPause();
}

void xCKmPlayGs::OnChildPushing(xSTime const&)
{
    xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
    xCUIWindow* const pFocus = pMgr ? pMgr->GetFocus() : nullptr;
    // Only a focus inside the game over window is remembered, and by identifier rather than by
    // pointer, so that the window is looked up afresh when the child state goes.
    if (pFocus && m_pGameOverBg && m_pGameOverBg->IsAncestorOf(*pFocus))
        m_sRememberedFocus = pFocus->GetIdentifier();
    else
        m_sRememberedFocus = xCTStr<char>();
}

void xCKmPlayGs::OnChildPoping(xSTime const& time)
{
    xIGameState::OnChildPoping(time);
    if (!m_sRememberedFocus.IsEmpty() && m_pGameOverBg)
    {
        if (xCUIWindow* const pWindow = m_pGameOverBg->FindChildByIdentifierRec(m_sRememberedFocus))
            if (xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance())
                pMgr->SetFocus(pWindow);
        m_sRememberedFocus = xCTStr<char>();
    }
    // The child being popped is still reachable here. When it is the credits, the game is over for
    // good and this state leaves as well.
    xIGameState const* const pChild = GetChild();
    if (pChild && pChild->GetClassId() == xKmClassId("xCKmCreditsGs"))
    {
        _RemoveMix(m_pCreditsMix);
        AskPopThisStateRec();
    }
}

void xCKmPlayGs::OnExit(xSTime const& time)
{
    // The mixes come off first, while the scene still has the settings through which the game over
    // mix is recognised.
    _RemoveGameOverMix();
    _RemoveMix(m_pCreditsMix);
    // Logged before the master levels are removed, while the resources they use are still held.
    _xKmLogDefaultContent();
    m_oScene.GrabStreamer().RemoveAllMasterLevels();
    // False when the state leaves before _StartScene was called; then there is nothing to stop and
    // no play time to save.
    if (m_oScene.IsStarted())
    {
        m_oScene.GameStop();
        m_oScene.SetPreloadDesc(xCResourceRef());
        // The profile is submitted and saved only after a session longer than
        // c_fProfileSaveSeconds.
        if (time.m_fTotal - m_fEnterTime > c_fProfileSaveSeconds)
            if (xCKmProfile* const pProfile = GrabKmProfile())
            {
                pProfile->SubmitAll();
                pProfile->Save();
            }
    }
    m_oScene.UnregisterDebugObjects();
    m_oScene._ClearGame();
    if (xCKmGame* const pGame = _GetKmGame())
        pGame->SetMainSceneGraph(nullptr);
    // The game over layout is not in this list because it is a child of the background window. The
    // pointers to it and to the buttons are cleared below, since their windows go with their
    // parents.
    for (xCUIWindow* pWindow : {static_cast<xCUIWindow*>(m_pGameOverBg), static_cast<xCUIWindow*>(m_pMarkerLayout),
                                static_cast<xCUIWindow*>(m_pPauseButtonLayout)})
        if (pWindow)
            pWindow->DestroyAndDelete();
    m_pGameOverBg = nullptr;
    m_pGameOverLayout = nullptr;
    m_pMarkerLayout = nullptr;
    m_pPauseButtonLayout = nullptr;
    m_pPlay = m_pQuit = m_pPauseIos = m_pMarker = nullptr;
    // Matches the push in OnEnter, so the text of the state below comes back.
    xKmPopRichPresenceString();
    xIGameState::OnExit(time);
}

bool xKmWriteQueuedPlayerFiles()
{
    // Returns whether either flush wrote something. The first one handles what was already queued,
    // and the second what a running countdown adds.
    bool bDone = g_oKmSavesMgr.FlushQueued();
    xCKmPlayGs* const pPlay = xCKmPlayGs::GetInstance();
    if (!pPlay)
        return bDone;
    xCKmGameScene& rScene = pPlay->GrabScene();
    float const fLeft = rScene.GetAutoSaveCountdown();
    // A negative countdown means that no automatic save is pending. A scene that is stopped or
    // still loading is not saved.
    if (!rScene.IsStarted() || rScene.GetIsCurrentlyLoading() || fLeft < 0.0f)
        return bDone;
    // The countdown's step by what is left of it: the save is handed over now.
    xSTime oDue;
    // With 12.5 s left, a step of 12.5 s brings the countdown to its end at once.
    oDue.m_fDelta = fLeft;
    rScene._UpdateCurrentSave(oDue);
    // The flush stands first on purpose: with bDone in front, a successful first flush would skip
    // this one and leave the new save in the queue.
    return g_oKmSavesMgr.FlushQueued() || bDone;
}
