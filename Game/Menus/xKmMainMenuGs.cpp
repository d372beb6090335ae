// The title screen, its buttons and music, and the start of a game.
#include "Game/Menus/xKmMainMenuGs.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Application/xJniThreadEnvironment.h"
#include "Common/Kernel/Application/xPlatform.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/UI/Layouts/x2dElementEvent.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIPictureButton.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Game/Menus/xKmBonusGs.h"
#include "Game/Menus/xKmCreditsGs.h"
#include "Game/Menus/xKmFlushResources.h"
#include "Game/Menus/xKmNewResumeGs.h"
#include "Game/Menus/xKmStateByClassId.h"
#include "Game/Menus/xKmUiBgWindow.h"
#include "Game/Props/xKmMoonAgeComputer.h"
#include "Common/Kernel/Values/xColor.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmGlobals.h"
#include "Game/App/xKmGame.h"
#include "Game/App/xKmGameRootGs.h"
#include "Game/App/xKmInputs.h"
#include "Game/App/xKmPlayGs.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Saves/xKmSavesManager.h"
#include "Game/Settings/xKmSettings.h"
#include "Game/Settings/xKmSku.h"
#include "Platform/Android/xAndroidJava.h"
#include "Platform/Android/xGooglePlayGameService.h"

#include <cstdio>
#include <string>

// Runs the title page and takes the player from it into a game. OnEnter builds the layout, quit
// box and loading screen; PreUpdate then drives saving, loading, navigation and quitting in a
// fixed order each frame. StartGame creates the play state and arms the loading screen, whose two
// callbacks push that state and start its scene from within PreUpdate. The child hooks stop, hide
// and restore music and page around the states opened from here. m_pPendingPlay, m_bNewGamePending
// and the saves manager carry the work between these steps.
xREGISTER_CLASS(xCKmMainMenuGs);

// PreUpdate's exit step tolerates a null pointer here, while the moon call below is made unchecked
// and must stay set.
void (*xCKmMainMenuGs::ms_pfExitProcess)() = &xAndroid::ExitZero;
unsigned (*xCKmMainMenuGs::ms_pfMoonPeriod)() = []() { return xCKmMoonAgeComputer::GetMoonPeriod8(); };
// Shared by all instances: once a game has started from any main menu, the automatic cooking start
// stays off.
bool xCKmMainMenuGs::ms_bCookingGameStarted = false;

namespace
{
constexpr char c_szTag[] = "xKmMainMenuGs";
constexpr xCTStr<char> c_sTexts = "Textes"_xs;
constexpr xCTStr<char> c_sMenuTexts = "Menus~MNU.xls"_xs;
constexpr xCTStr<char> c_sCookingSave = "NewGame.xb"_xs;
constexpr xUInt32 c_uPlayId = xKmClassId("xCKmPlayGs");
constexpr xUInt32 c_uNewResumeId = xKmClassId("xCKmNewResumeGs");
constexpr xUInt32 c_uCreditsId = xKmClassId("xCKmCreditsGs");
constexpr xUInt32 c_uOkMessageId = xKmClassId("xCKmOkMessageGs");

bool xIsChinaEdition() { return xKmSku::IsChina() || xKmSku::IsTaiwan() || xKmSku::IsChinaTapTap(); }

// "version.txt" of the archive root as read, one trailing line break
// dropped; false when it cannot be read.
bool xReadVersion(xCTString<char>& out)
{
    std::string sPath = g_oArchiveManager.GetRootDirectory().Sz();
    sPath += "version.txt";
    std::FILE* const pFile = std::fopen(sPath.c_str(), "rb");
    if (!pFile)
        return false;
    std::string sText;
    char aBuffer[512];
    for (size_t uRead; (uRead = std::fread(aBuffer, 1, sizeof(aBuffer), pFile)) > 0;)
        sText.append(aBuffer, uRead);
    std::fclose(pFile);
    // The order matters: text ending in CR LF loses the LF here and the CR just below. Only one
    // break goes, so a blank last line leaves its predecessor's break in place.
    if (!sText.empty() && sText.back() == '\n')
        sText.pop_back();
    if (!sText.empty() && sText.back() == '\r')
        sText.pop_back();
    // A zero byte would end the title early; it is kept out.
    for (char& c : sText)
        if (c == '\0')
            c = ' ';
    out = xCTStr<char>(sText.c_str());
    return true;
}
} // namespace

// On Steam quitting has a button and a confirmation; on Android it has neither, so the cancel key
// asks for the exit directly. Other editions cannot quit from here.
xCKmMainMenuGs::xCKmMainMenuGs() :
    m_bQuitAllowed(xKmSku::IsSteam() || xKmSku::IsAndroid()), m_bQuitButton(xKmSku::IsSteam()),
    m_bQuitConfirmation(xKmSku::IsSteam())
{
}

xCKmMainMenuGs::~xCKmMainMenuGs() = default;

// Gives null before the layout exists and after OnExit, which lets _Show and the other callers
// skip missing windows instead of checking the layout themselves.
xCUIWindow* xCKmMainMenuGs::_Find(xCTStr<char> const& id) const
{
    return m_pTitleLayout ? m_pTitleLayout->FindChildByIdentifierRec(id) : nullptr;
}

void xCKmMainMenuGs::_Show(xCTStr<char> const& id, bool visible, bool now) const
{
    if (xCUIWindow* const pWindow = _Find(id))
        pWindow->_SetVisible(visible, now);
}

void xCKmMainMenuGs::OnEnter(xSTime const& time)
{
    xIGameState::OnEnter(time);
    xPlatform::SetCursorVisible(true);
    xKmPushRichPresenceString(xEKmRichPresence::StartMenu);
    xCUIWindow* const pDesktop = GetDesktop();

    // Bound before anything can start a load, since UpdateLoadProgress calls both without asking
    // whether they are set.
    m_oLoadingScreen.m_oLoadStarted = xCKmLoadingScreen::xTLoadCall(this, &xCKmMainMenuGs::_LoadStarted);
    m_oLoadingScreen.m_oLoadFinished = xCKmLoadingScreen::xTLoadCall(this, &xCKmMainMenuGs::_LoadFinished);
    if (pDesktop)
        m_oLoadingScreen.Init(*pDesktop, g_oKmLoadMenu.GetReference(), g_oKmLoadMusicProject.GetReference(),
                              c_sKmLoadMusicEventFullName);

    if (pDesktop)
    {
        m_pBackground = new xCKmUiBgWindow();
        m_pBackground->SetTitle("MainMenuWnd"_xs);
        pDesktop->AddChild(*m_pBackground);
        m_pTitleLayout = new xC2dWindowDescWindow();
        m_pBackground->AddChild(*m_pTitleLayout);
        m_pTitleLayout->FitToParent(true, 0);
        xCTStr<char> const sLayout =
            xKmSku::IsTablet() ? "Hud/ScMainMenuTablet.level.xt"_xs : "Hud/ScMainMenu.level.xt"_xs;
        if (!m_pTitleLayout->LoadAndBuildFromLevel(xCResourceRef("Levels"_xs, sLayout, nullptr), xCTStr<char>()))
            xLog(xSLogLevel::Error, c_szTag, "the title layout %s could not be built", sLayout.Sz());
        // One handler serves the layout's elements; _On2dButtonClick tells them apart by the
        // event's id.
        m_pTitleLayout->SetCall(xC2dElementDesc::xCElementCall(this, &xCKmMainMenuGs::_On2dButtonClick),
                                xCTStr<char>(), true);
    }

    // Elsewhere the box has no windows, which is why PreUpdate tests HasWindows before using it.
    if (m_bQuitAllowed && pDesktop)
    {
        m_oQuitBox.SetText(c_sTexts, c_sMenuTexts, "MAINMENU_QuitConfirm"_xs);
        m_oQuitBox.Create(*pDesktop);
    }

    // The change-user button of the edition; the others hidden.
    xCTStr<char> const sAndroid = "CHANGE_USER_ANDROID"_xs;
    xCTStr<char> const sIos = "CHANGE_USER_IOS"_xs;
    xCTStr<char> const sOther = "CHANGE_USER"_xs;
    xCTStr<char> const& sOwn = xKmSku::IsAndroid() ? sAndroid : xKmSku::IsIos() ? sIos : sOther;
    // The ids are compared by address, not by text, so sOwn must stay a reference to one of these
    // three. On an edition that is neither Android nor iOS, sOwn is sOther, and that button shows
    // only when IsXOne() holds.
    for (xCTStr<char> const* pId : {&sAndroid, &sIos, &sOther})
        _Show(*pId, pId == &sOwn && (pId != &sOther || xKmSku::IsXOne()), true);
    m_pChangeUser = _Find(sOwn);

    // Without the activity (a run inside the tests) there is nothing to ask.
    if (xKmSku::IsAndroid() && !xKmSku::IsChina() && xAndroid::GetGameThreadJniEnvironment().GetEnv() &&
        xAndroid::CallJNIBoolMethod("IsSonyHardware"))
        _Show("SONYBONUS"_xs, true, false);

    if (m_pTitleLayout)
        _UpdateMoonPicture(*m_pTitleLayout);

    if (xCUIWindow* const pVersion = _Find("VERSION"_xs))
    {
        xCTString<char> sVersion;
        if (xReadVersion(sVersion))
        {
            pVersion->SetTitle(sVersion);
            // The build id is set only if the layout has a VERSION window and the file could be
            // read.
            xPlatform::SetApplicationBuildId(sVersion);
            if (xKmSku::IsAndroid())
                pVersion->_SetVisible(true, false);
        }
    }

    for (xCTStr<char> const& rDebug :
         {"-kminputtest"_xs, "-kmforcefullmoon"_xs, "-enableff"_xs, "-kmdemomode"_xs, "QA_MODE"_xs})
        _Show(rDebug, false, true);
    _Show("COLLECTION"_xs, true, true);
    _Show("QUIT"_xs, m_bQuitButton, true);
    _Show("STEAM_ENABLED"_xs, false, true);
    m_pCurrentUser = _Find("CURRENT_USER"_xs);
    if (m_pCurrentUser)
        m_pCurrentUser->_SetVisible(xKmSku::IsXOne(), true);

    _ShowWindow(m_pTitleLayout);
    StartMusic();
    // The button keeps the layout's own visibility only on a tablet outside the three Chinese and
    // Taiwanese editions.
    if (!xKmSku::IsTablet() || xIsChinaEdition())
        _Show("MOREGAMES"_xs, false, true);
    if (m_pTitleLayout)
        m_pTitleLayout->FindAndFocus("PLAY"_xs);
}

void xCKmMainMenuGs::_ShowWindow(xC2dWindowDescWindow* layout)
{
    m_pCurrentPage = layout;
    // A null layout, or one that is not a direct child of the background, hides the background.
    if (m_pBackground)
        m_pBackground->_SetVisible(layout && layout->GetParent() == m_pBackground, false);
    xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
    if (!pMgr)
        return;
    // Without a navigable child the desktop takes the focus, so it does not remain on a window of
    // the page just left.
    xCUIWindow* const pFirst = layout ? layout->FindFirstNavigableChild() : nullptr;
    pMgr->SetFocus(pFirst ? pFirst : GetDesktop());
}

void xCKmMainMenuGs::_ReturnToTitlePage()
{
    xCKmUiHandler::Get()->PlayBack();
    _ShowWindow(m_pTitleLayout);
}

void xCKmMainMenuGs::_UpdateMoonPicture(xC2dWindowDescWindow& layout)
{
    // Pictures are hidden as they are found, and one is shown again only if the whole set exists.
    // With a single MOON id missing, no moon shows at all.
    xCUIWindow* apMoons[c_uMoonCount] = {};
    unsigned uFound = 0;
    for (unsigned n = 0; n < c_uMoonCount; ++n)
    {
        char szId[16];
        std::snprintf(szId, sizeof(szId), "MOON%u", n);
        apMoons[n] = layout.FindChildByIdentifierRec(xCTStr<char>(szId));
        if (!apMoons[n])
            continue;
        apMoons[n]->_SetVisible(false, false);
        ++uFound;
    }
    if (uFound != c_uMoonCount)
        return;
    // The phase is used directly as an index: phase 3 shows MOON3. A value of c_uMoonCount or more
    // leaves them all hidden.
    unsigned const uPhase = ms_pfMoonPeriod();
    if (uPhase < c_uMoonCount)
        apMoons[uPhase]->_SetVisible(true, false);
}

void xCKmMainMenuGs::StartMusic()
{
    // Makes repeated calls harmless: music already loaded goes on instead of restarting. After a
    // stop, the Unload in StopMusic is what lets this start again.
    if (m_oMusic.HasEvent())
        return;
    xSKmMainMenuSettings const oSettings = xKmReadMainMenuSettings();
    m_oMusic.Load(xCResourceRef(oSettings.m_sMusicArchive, oSettings.m_sMusicStream, nullptr), oSettings.m_sMusicEvent);
    m_oMusic.TryStart();
}

void xCKmMainMenuGs::StopMusic(bool immediately)
{
    m_oMusic.TryStop(immediately);
    m_oMusic.Unload();
}

void xCKmMainMenuGs::_ActivateButtons(bool active)
{
    for (xCTStr<char> const& rId : {"PLAY"_xs, "OPTIONS"_xs, "CREDITS"_xs, "BONUS"_xs, "COLLECTION"_xs, "MOREGAMES"_xs,
                                    "CHANGE_USER_ANDROID"_xs})
    {
        xCUIWindow* const pButton = _Find(rId);
        // Hidden buttons keep their enabled state and alpha, so an edition's unused buttons are
        // not touched.
        if (!pButton || !pButton->IsVisible())
            continue;
        pButton->SetEnabled(active);
        pButton->SetAlphaWhenVisible(active ? 1.0f : c_fInactiveAlpha);
    }
    if (active && m_pTitleLayout)
        m_pTitleLayout->FindAndFocus("PLAY"_xs);
    m_bButtonsActive = active;
}

void xCKmMainMenuGs::PreUpdate(xSTime const& time)
{
    bool const bFocused = HasFocus(true);
    // The focus is read once and used for the whole frame, even if a child is pushed further down.
    // The exit request is served next, with or without focus, as a pending exit may have to wait
    // several frames for the saves.
    _UpdateExitRequest();
    if (bFocused)
    {
        xCKmGame::DecrementInputDisabledFramesCount();
        if (m_pBackground && m_pBackground->IsVisible())
        {
            bool const bIdle = g_oKmSavesMgr.IsAvailable();
            // Acts on a change only: _ActivateButtons(true) moves the focus to PLAY, and doing so
            // each frame would make the other buttons unreachable by navigation.
            if (bIdle != m_bButtonsActive)
                _ActivateButtons(bIdle);
        }
        // Without a valid user the menu asks to be popped, and the rest of the frame, including
        // any load, is skipped.
        if (!xCKmGameRootGs::IsUserValid())
        {
            AskPopThisStateRec();
            return;
        }
    }
    // Only from the idle title page: a game the player started meanwhile is the run's game.
    if (g_bKmAutoRscCooking && !ms_bCookingGameStarted && time.m_fTotal > c_fCookingStartTime && bFocused &&
        !m_oLoadingScreen.IsLoading())
    {
        // Set before the attempt, since StartGame sets it only once the save is found; a missing
        // cooking save is thus tried once and not again each frame.
        ms_bCookingGameStarted = true;
        StartGame(c_sCookingSave, false);
        return;
    }
    // While a child state has the focus, the page beneath it is disabled.
    if (m_pCurrentPage)
        m_pCurrentPage->SetEnabled(bFocused);
    // This call can block for an entire load: _LoadStarted and _LoadFinished run inside it, so the
    // child, the page's visibility and m_pPendingPlay may differ on return.
    m_oLoadingScreen.UpdateLoadProgress(time);
    unsigned const uSaving = g_oKmSavesMgr.GetSavingState();
    bool const bDeleted = g_oKmSavesMgr.GetOperation() == xCKmSavesManager::xSOperation::eDelete &&
                          (uSaving == xCKmSavesManager::xSState::eSucceeded ||
                           uSaving == xCKmSavesManager::xSState::eFailed);
    // The new game's deletion runs after its load: its end frees the worker
    // whether or not a load waits for it.
    if (bDeleted)
    {
        m_oLoadingScreen.m_bWait = false;
        g_oKmSavesMgr.ClearSaving();
    }
    if (m_oLoadingScreen.m_bWait)
    {
        // A failed load ends the wait too, otherwise the loading screen would stay up for good.
        // The game's load itself then runs in a later frame, as this frame's update is already
        // over.
        unsigned const uLoading = g_oKmSavesMgr.GetLoadingState();
        if (uLoading == xCKmSavesManager::xSState::eSucceeded || uLoading == xCKmSavesManager::xSState::eFailed)
            m_oLoadingScreen.m_bWait = false;
        return;
    }
    if (!m_oLoadingScreen.IsLoading() && bFocused)
    {
        bool bQuitBoxShown = false;
        if (m_bQuitAllowed && m_oQuitBox.HasWindows())
        {
            // Updated before its answers are read; while the box remains visible the page gets no
            // navigation.
            m_oQuitBox.Update();
            if (m_oQuitBox.m_bYes)
                _ExitGame();
            else if (m_oQuitBox.m_bNo || m_oQuitBox.m_bCancelled)
                m_oQuitBox.Hide();
            bQuitBoxShown = m_oQuitBox.IsVisible();
        }
        if (!bQuitBoxShown && xCKmGame::s_uMainMenuInputDisabledFramesCount == 0 && m_pCurrentPage)
        {
            xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
            // Taken before HandleNavigation, which may move the focus. If the focus was outside
            // the page, as on the desktop after StartGame, the page's first navigable child
            // receives it afterwards.
            bool const bHadFocus = pMgr && pMgr->GetFocus() && m_pCurrentPage->IsAncestorOf(*pMgr->GetFocus());
            bool const bValidate = xKmGetKeyAction(xSKmKeyActions::eMenuValidate).GetJustStroke();
            xCKmUiHandler::Get()->HandleNavigation(*m_pCurrentPage, xKmGetPadStrikeDirection(0.2f), bValidate,
                                                   "BACK"_xs);
            if (!bHadFocus && pMgr)
                if (xCUIWindow* const pFirst = m_pCurrentPage->FindFirstNavigableChild())
                    pMgr->SetFocus(pFirst);
            // GetChild() is asked again because a load that ran earlier in this frame may have
            // pushed the play state while bFocused still says true.
            if (!bValidate && xKmGetKeyAction(xSKmKeyActions::eMenuCancel).GetJustStroke() && !GetChild())
            {
                // Cancelling while the background is still fading in, say at alpha 0.5, goes back
                // to the title page instead of quitting.
                if (m_bQuitAllowed && m_pBackground && m_pBackground->GetAlpha() >= 1.0f)
                {
                    if (!m_bQuitConfirmation)
                        _ExitGame();
                    else
                        m_oQuitBox.Show();
                }
                else
                    _ReturnToTitlePage();
            }
        }
    }
    // The sign-in state is polled here, so the picture's colour follows a sign-in or sign-out
    // without any notification. Frames that return early above leave the colour as it was.
    if (auto* const pButton = dynamic_cast<xCUIPictureButton*>(_Find("CHANGE_USER_ANDROID"_xs)))
        pButton->m_oPictureColor = xAndroid::GpgIsSignedIn() ? xColors::White : xColors::DarkGray;
}

void xCKmMainMenuGs::_On2dButtonClick(xC2dElementEvent& event)
{
    // Clicks arrive outside PreUpdate's own checks, so focus, busy saves and the input pause are
    // tested again.
    if (!HasFocus(true) || !m_bButtonsActive || xCKmGame::s_uMainMenuInputDisabledFramesCount != 0)
        return;
    xCTStr<char> const sId = event.GetId();
    if (sId == "OPTIONS"_xs)
        xKmPushStateByClassId(*this, xKmClassId("xCKmOptionsGs"), "xCKmOptionsGs");
    else if (sId == "CREDITS"_xs)
        PushChildState(*new xCKmCreditsGs());
    else if (sId == "BONUS"_xs)
        PushChildState(*new xCKmBonusGs());
    else if (sId == "COLLECTION"_xs)
        xKmPushStateByClassId(*this, xKmClassId("xCKmCollectionGs"), "xCKmCollectionGs");
    else if (sId == "MAINMENU"_xs)
        _ReturnToTitlePage();
    else if (sId == "PLAY"_xs)
        PushChildState(*new xCKmNewResumeGs());
    else if (sId == "QUIT"_xs)
    {
        if (!m_bQuitAllowed)
            return;
        if (!m_bQuitConfirmation)
            AskPopThisStateRec();
        else if (!m_oQuitBox.IsVisible())
            m_oQuitBox.Show();
    }
    else if (sId == "SONYBONUS"_xs)
        xAndroid::OpenBrowser(c_szKmSonyBonusUrl);
    else if (sId == "CHANGE_USER_ANDROID"_xs)
    {
        // With the focus moved to the desktop, the next navigation pass of PreUpdate finds it
        // outside the page and gives it to the first navigable child.
        if (xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance(); pMgr && pMgr->GetFocus() == m_pChangeUser)
            pMgr->SetFocus(GetDesktop());
        if (xAndroid::GpgIsSignedIn())
            xAndroid::GpgSignOut();
        else
            xAndroid::GpgShowAuthUi();
    }
    else if (sId == "MOREGAMES"_xs && !xKmSku::IsChina())
        xAndroid::OpenBrowser(c_szKmMoreGamesUrl);
}

bool xCKmMainMenuGs::StartGame(xCTStr<char> const& saveName, bool waitForPlayerFiles)
{
    xCTString<char> sPath;
    if (!saveName.IsEmpty())
        sPath = xKmGetEdSavePath(saveName);
    else
        xKmGetGameProgressFilePath(sPath);
    bool const bExists = !sPath.IsEmpty() && xFile::GetFileExists(sPath.Sz());
    // A named save must exist as a file. The player's progress may instead be known to the saves
    // manager alone: with no name, no file and IsProgressExisting() true, the game starts.
    if (saveName.IsEmpty() ? !(bExists || g_oKmSavesMgr.IsProgressExisting()) : !bExists)
    {
        xLog(xSLogLevel::Error, c_szTag, "no save at %s: no game starts", sPath.Sz());
        return false;
    }
    // The menu owns the pending state until _LoadStarted pushes it, so a start that replaces one
    // still waiting must free it.
    delete m_pPendingPlay;
    m_pPendingPlay = new xCKmPlayGs(sPath, !saveName.IsEmpty());
    ms_bCookingGameStarted = true;
    // Only the player's progress goes through the saves manager; a named save is left to the play
    // state, which received its path.
    if (saveName.IsEmpty())
        g_oKmSavesMgr.StartLoading(xCKmSavesManager::xSFileKind::eProgress);
    // Set before StartLoading, which leaves the flag alone. When true, PreUpdate holds the load
    // back until the manager's loading has succeeded or failed.
    m_oLoadingScreen.m_bWait = waitForPlayerFiles;
    m_oLoadingScreen.StartLoading(0.0f);
    // Takes the focus off the button that was pressed while the loading screen is up.
    if (xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance())
        pMgr->SetFocus(GetDesktop());
    return true;
}

void xCKmMainMenuGs::_LoadStarted(xSTime const& time)
{
    StopMusic(false);
    xCKmPlayGs* const pPlay = m_pPendingPlay;
    if (!pPlay)
        return;
    // Applied before the push so that it covers the whole blocking entry; _LoadFinished removes it
    // after the scene has started.
    pPlay->GrabScene().ApplyLoadingMixGo();
    if (m_bNewGamePending)
    {
        // Cleared first, so the deletion and the profile's reset happen once per confirmed new
        // game and a later load of a save does not repeat them.
        m_bNewGamePending = false;
        _DeleteAnyCurrentSave();
        if (xCKmProfile* const pProfile = GrabKmProfile())
            pProfile->NewGameStarted();
    }
    PushChildState(time, *pPlay);
    // A state that asked to leave while entering may be gone already.
    if (GetChild() != pPlay)
        m_pPendingPlay = nullptr;
}

void xCKmMainMenuGs::_LoadFinished(xSTime const&)
{
    // Null when the state left during its own entry; the scene is then not started, but the saves
    // manager is still released below.
    if (xCKmPlayGs* const pPlay = m_pPendingPlay)
    {
        pPlay->_StartScene();
        pPlay->GrabScene().UnapplyLoadingMixGo();
    }
    // The progress load asked for by StartGame is over once the scene has
    // started: a save the scene could not read would keep the worker busy.
    if (g_oKmSavesMgr.IsLoadingCompleted())
        g_oKmSavesMgr.ClearLoading();
    // From here on the state stack alone holds the play state, and OnExit must not delete it.
    m_pPendingPlay = nullptr;
    // Hidden at once, without a fade over the scene that has just started; OnChildPoping shows it
    // again.
    if (m_pBackground)
        m_pBackground->_SetVisible(false, true);
}

void xCKmMainMenuGs::OnNewGameConfirmed()
{
    // The load runs from a later PreUpdate, so raising m_bNewGamePending after StartGame returns
    // is early enough for _LoadStarted to see it.
    xCTString<char> const sName = xKmGetCheckpointFromIni(c_sKmNewGameKey, c_sKmNewGameDefault);
    // Nothing is deleted unless the new game can start; the deletion waits
    // for the push, so the load need not wait for it.
    if (StartGame(sName, false))
        m_bNewGamePending = true;
}

void xCKmMainMenuGs::_DeleteAnyCurrentSave()
{
    // The deletion takes the manager's one operation: a write still waiting
    // for its delay (the options just left) is carried out first, not dropped.
    if (!g_oKmSavesMgr.IsAvailable() || g_oKmSavesMgr.IsQueued())
        g_oKmSavesMgr.FlushQueued();
    // Only started here: PreUpdate notices the end of the eDelete operation and clears it, whether
    // it succeeded or failed.
    g_oKmSavesMgr.StartDeletingProgress(xCKmSavesManager::c_fWaitBeforeDeleting);
}

// Leaves a request instead of ending the process, so _UpdateExitRequest can hold it until the
// saves manager is idle.
void xCKmMainMenuGs::_ExitGame() { m_bExitRequested = true; }

void xCKmMainMenuGs::_UpdateExitRequest()
{
    // The process ends at once: queued player-file writes would be lost.
    if (!m_bExitRequested || m_bExitCalled || !g_oKmSavesMgr.IsAvailable() || g_oKmSavesMgr.IsQueued())
        return;
    // Raised before the call, so an exit function that returns is not called again in the next
    // frame.
    m_bExitCalled = true;
    if (ms_pfExitProcess)
        ms_pfExitProcess();
}

void xCKmMainMenuGs::OnChildPushed(xSTime const& time)
{
    xIGameState::OnChildPushed(time);
    xIGameState const* const pChild = GetChild();
    if (!pChild)
        return;
    // The credits bring their own music, so the menu's is unloaded here and started again when
    // they close. For a game, _LoadStarted has already stopped it.
    if (pChild->GetClassId() == c_uCreditsId)
        StopMusic(false);
    else if (pChild->GetClassId() == c_uPlayId && m_pTitleLayout)
        m_pTitleLayout->HideRightNow();
}

void xCKmMainMenuGs::OnChildPoping(xSTime const& time)
{
    xIGameState::OnChildPoping(time);
    // The closing child is still reachable at this point, so its class id can choose what to
    // restore.
    xIGameState const* const pChild = GetChild();
    if (!pChild)
        return;
    xUInt32 const uId = pChild->GetClassId();
    // The pause is honoured by both PreUpdate and _On2dButtonClick, so the title page ignores
    // input for a few frames after this child closes.
    if (uId == c_uNewResumeId)
        xCKmGame::AddInputDisabledFramesCount(c_uInputDisabledFrames);
    else if (uId == c_uPlayId)
    {
        // A cooking run ends with its one game: the menu leaves too, and neither music nor page is
        // restored.
        if (g_bKmAutoRscCooking)
        {
            AskPopThisStateRec();
            return;
        }
        // Undoes what starting the game did: music unloaded by _LoadStarted, background hidden by
        // _LoadFinished, layout hidden by OnChildPushed.
        StartMusic();
        _ShowWindow(m_pTitleLayout);
        if (m_pBackground)
            m_pBackground->_SetVisible(true, true);
        if (m_pTitleLayout)
            m_pTitleLayout->_SetVisible(true, true);
    }
    else if (uId == c_uOkMessageId)
    {
        // The quit box, if open, lies over the page and must get the focus back first; otherwise
        // the current page is shown again, which also refocuses it.
        if (m_oQuitBox.IsVisible())
            m_oQuitBox.SetFocusToDefault();
        else
            _ShowWindow(m_pCurrentPage);
    }
    else if (uId == c_uCreditsId)
        StartMusic();
}

void xCKmMainMenuGs::OnChildPoped(xSTime const& time)
{
    xIGameState::OnChildPoped(time);
    xPlatform::SetCursorVisible(true);
    // Done after the pop and not during it, when the child could still hold references that keep
    // its resources alive. The sound groups are flushed as well.
    if (xKmSku::IsLowMemory())
        xKmFlushResouces(true);
}

void xCKmMainMenuGs::OnExit(xSTime const& time)
{
    xIGameState::OnExit(time);
    xKmPopRichPresenceString();
    if (auto* const pGame = dynamic_cast<xCKmGame*>(GetGame()))
        pGame->SetMainSceneGraph(nullptr);
    m_oQuitBox.Destroy();
    // The title layout is a child of the background and goes with it, so the pointers to the
    // layout and the windows in it are cleared along with the background's.
    if (m_pBackground)
        m_pBackground->DestroyAndDelete();
    m_pBackground = nullptr;
    m_pTitleLayout = nullptr;
    m_pCurrentPage = nullptr;
    m_pCurrentUser = nullptr;
    m_pChangeUser = nullptr;
    StopMusic(true);
    m_oLoadingScreen.Destroy();
    // Frees a play state that StartGame created but no load took over; after a finished load the
    // pointer is already null.
    delete m_pPendingPlay;
    m_pPendingPlay = nullptr;
}
