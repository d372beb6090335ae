// The root state: the boot by edition, the new game it starts, and its end.
#include "Game/App/xKmGameRootGs.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/Layouts/xAutoPopGs.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmGame.h"
#include "Game/App/xKmGlobals.h"
#include "Game/App/xKmInputs.h"
#include "Game/App/xKmPlayGs.h"
#include "Game/Menus/xKmBootLoadingGs.h"
#include "Game/Menus/xKmMainMenuGs.h"
#include "Game/Menus/xKmWarnSaveGs.h"
#include "Game/Saves/xKmSavesManager.h"
#include "Game/Settings/xKmSettings.h"
#include "Game/Settings/xKmSku.h"

// Plays the boot as a step machine: each frame without a child runs one step, which may push a
// splash, a load, the save warning or the main menu and records the step to run once that child
// has left. The saves manager is updated first in each frame, child or not, because the two load
// steps wait for it to be free. m_bValidUser links the boot to the screens: it turns true when the
// profile load leaves and false when the boot is sent back. m_bGameStarted decides at the last
// step whether the root leaves.
xREGISTER_CLASS(xCKmGameRootGs);

bool g_bKmAutoRscCooking = false;

// Handed to the splashes by address as their close condition. It answers false each time, so it
// never ends a splash before its time.
bool _xKmBootGsShouldPop() { return false; }

namespace
{
constexpr char c_szTag[] = "xKmGameRootGs";
// The other splashes are the load-time globals; the studio's is only ever shown here.
xCResourceRef const c_rrStudioSplash("Graphs"_xs, "Pictures/INTRO_BrindleStudio_LOGO.png"_xs, nullptr);

// The editions that skip the legal splash. Only China also replaces the publisher and studio
// pictures, so Taiwan passes through steps 0, 2, 4 and 8 with nothing shown at 4.
bool xIsChinaOrTaiwan() { return xKmSku::IsChina() || xKmSku::IsTaiwan(); }
} // namespace

void xCKmGameRootGs::OnEnter(xSTime const& time)
{
    xIGameState::OnEnter(time);
    xCCommandLine const* const pLine = xCCommandLine::GetInstance();
    g_bKmAutoRscCooking = pLine && pLine->Has("-kmcook"_xs);
    xKmPushRichPresenceString(xEKmRichPresence::Idle);
    xCKmUiHandler::Get()->Init();
}

void xCKmGameRootGs::OnExit(xSTime const& time)
{
    // The presence pushed on entry, as every state that pushes one does.
    xKmPopRichPresenceString();
    xCKmUiHandler::Get()->Shutdown();
    xIGameState::OnExit(time);
}

void xCKmGameRootGs::PreUpdate(xSTime const& time)
{
    // The player files' queued writes run first in each frame.
    g_oKmSavesMgr.Update(time);
    if (GetChild())
        return;
    _BootStep();
}

// The step numbers are labels, not the order of play. A tablet's first run goes 0, 2, 4, 8, 9, 5,
// 6, 10, 11; China's goes 0, 1, 4 and on from there. A step that returns without changing
// m_iBootStep runs again in the next frame without a child.
void xCKmGameRootGs::_BootStep()
{
    float const fFade = g_bKmAutoRscCooking ? 0.0f : c_fSplashFade;
    float const fDisplay = g_bKmAutoRscCooking ? c_fCookingSplashDisplay : c_fSplashDisplay;
    switch (m_iBootStep)
    {
    case 1:
        _PushPictureSplash(g_rrChinaSplashTexture.GetReference(), fFade, fDisplay);
        m_iBootStep = 4;
        return;
    case 2:
        _PushPictureSplash(c_rrStudioSplash, fFade, fDisplay);
        m_iBootStep = 4;
        return;
    case 4:
        if (!xIsChinaOrTaiwan())
            _PushDescSplash(xKmSku::IsTablet()   ? g_rrQuillmarkLegalSplashDesc.GetReference()
                            : xKmSku::IsSwitch() ? g_rrFernwickLegalSplashDesc.GetReference()
                                                 : g_rrHollinLegalSplashDesc.GetReference(),
                            fFade, fDisplay, true);
        m_iBootStep = 8;
        return;
    case 5:
        if (m_bSaveWarningPending)
        {
            // Cleared for the life of this root, so a boot sent back by a user change does not
            // show the warning a second time.
            m_bSaveWarningPending = false;
            PushChildState(*new xCKmWarnSaveGs());
        }
        m_iBootStep = 6;
        return;
    case 6:
        if (xKmSku::IsTablet() || xKmSku::IsSwitch())
            _PushDescSplash(g_rrHeadphonesSplashDesc.GetReference(), fFade, fDisplay, false);
        m_iBootStep = 10;
        return;
    case 8:
        // The worker may still be busy with a write: the step stays at 8 and asks again each frame
        // until it is free.
        if (g_oKmSavesMgr.IsAvailable())
        {
            PushChildState(*new xCKmOptionsLoadingGs());
            m_iBootStep = 9;
        }
        // A finished write is cleared so that the worker becomes free.
        else if (g_oKmSavesMgr.GetSavingState() == xCKmSavesManager::xSState::eSucceeded ||
                 g_oKmSavesMgr.GetSavingState() == xCKmSavesManager::xSState::eFailed)
            g_oKmSavesMgr.ClearSaving();
        return;
    case 9:
        if (g_oKmSavesMgr.IsAvailable())
        {
            PushChildState(*new xCKmProfileLoadingGs());
            m_iBootStep = 5;
        }
        return;
    case 10:
    {
        // The font the load-time global holds, reloaded in its library; none held, none to reload.
        if (xIResource* const pFont = g_rrFontBaskerville_Gameplay.GetHandle().Get(); pFont && xKmSku::IsTablet())
            g_oFontLibrary.ReloadResource(*pFont);
        // Set before any push, so that every way out of this step, a failed start included, leads
        // on to 11 and the start is not tried again each frame.
        m_iBootStep = 11;
        // "-kmcontinue" goes on from the player's progress save, without the title page.
        if (xCCommandLine const* const pLine = xCCommandLine::GetInstance(); pLine && pLine->Has("-kmcontinue"_xs))
        {
            xCTString<char> sProgress;
            xKmGetGameProgressFilePath(sProgress);
            // A boot that was sent back may carry true from an earlier game; a missing save must
            // leave false, which keeps step 11 from ending the program.
            m_bGameStarted = false;
            if (sProgress.IsEmpty() || !xFile::GetFileExists(sProgress.Sz()))
            {
                xLog(xSLogLevel::Error, c_szTag, "-kmcontinue: no progress save at %s: no game starts", sProgress.Sz());
                return;
            }
            xCKmPlayGs* const pPlay = new xCKmPlayGs(sProgress, false);
            PushChildState(*pPlay);
            if (GetChild() == pPlay)
            {
                pPlay->_StartScene(false);
                m_bGameStarted = true;
            }
            return;
        }
        // "-kmsave=" starts that save straight away, without the title page.
        if (xCCommandLine const* const pLine = xCCommandLine::GetInstance(); pLine && pLine->Has("-kmsave"_xs))
        {
            m_bGameStarted = StartGame(xKmGetCommandLineStartSave()) != nullptr;
            return;
        }
        PushChildState(*new xCKmMainMenuGs());
        m_bGameStarted = true;
        return;
    }
    // NotifyUserChange and RequireUserPick overwrite 11 with 7, so a screen closed because of them
    // leads to a new boot and not to the end of the program.
    case 11:
        // Back from the main menu or the game: the program ends. Without a game there is nothing to go on to.
        if (m_bGameStarted)
            AskPopThisStateRec();
        return;
    // Steps 0 and 7 land here: the first boot and one that was sent back.
    default:
        if (xKmSku::IsChina())
        {
            m_iBootStep = 1;
            return;
        }
        _PushPictureSplash(xKmSku::IsTablet()   ? g_rrQuillmarkSplashTexture.GetReference()
                           : xKmSku::IsSwitch() ? g_rrFernwickSplashTexture.GetReference()
                                                : g_rrHollinSplashTexture.GetReference(),
                           fFade, fDisplay);
        m_iBootStep = 2;
        return;
    }
}

void xCKmGameRootGs::_PushPictureSplash(xCResourceRef const& texture, float fade, float display)
{
    auto* const pSplash = new xCAutoPopPictureGs();
    static_cast<xCResourceRef&>(pSplash->m_rrPicture) = texture;
    pSplash->m_rrPicture.SetResourceClass(xTGetMetaClassOf<xCTexture>());
    pSplash->SetFadeInDuration(fade);
    pSplash->SetDisplayDuration(display);
    pSplash->SetFadeOutDuration(fade);
    pSplash->SetPictureRatio(c_fSplashRatio);
    pSplash->m_oCloseCondition = xCTCall0<bool>(&_xKmBootGsShouldPop);
    PushChildState(*pSplash);
}

void xCKmGameRootGs::_PushDescSplash(xCResourceRef const& level, float fade, float display, bool canLeaveEarly)
{
    auto* const pSplash = new xCAutoPopDescGs();
    pSplash->m_oContent = level;
    pSplash->SetFadeInDuration(fade);
    pSplash->SetDisplayDuration(display);
    pSplash->SetFadeOutDuration(fade);
    // With the flag set, the condition is the test that answers false; without it the splash keeps
    // the condition it was built with.
    if (canLeaveEarly)
        pSplash->m_oCloseCondition = xCTCall0<bool>(&_xKmBootGsShouldPop);
    PushChildState(*pSplash);
}

void xCKmGameRootGs::OnChildPoping(xSTime const& time)
{
    xIGameState::OnChildPoping(time);
    xIGameState const* const pChild = GetChild();
    if (!pChild)
        return;
    if (dynamic_cast<xCKmProfileLoadingGs const*>(pChild))
    {
        m_bValidUser = true;
        if (xCKmGame* const pGame = dynamic_cast<xCKmGame*>(GetGame()))
            pGame->SetPadMessagesEnabled(true);
    }
}

// Without a root there is no user to check and the answer is true, so screens used on their own
// are not closed.
bool xCKmGameRootGs::IsUserValid()
{
    xCKmGameRootGs const* const pRoot = GetInstance();
    return !pRoot || pRoot->HasValidUser();
}

// Nothing is popped here. The child in place has to leave by itself, on seeing IsUserValid false,
// before step 7 runs and the options and profile are loaded again.
void xCKmGameRootGs::NotifyUserChange()
{
    m_bUserChanged = true;
    m_bValidUser = false;
    m_iBootStep = 7;
}

void xCKmGameRootGs::RequireUserPick()
{
    m_bUserPickRequired = true;
    m_bValidUser = false;
    m_iBootStep = 7;
}

xCKmPlayGs* xCKmGameRootGs::StartGame(xCTStr<char> const& saveName)
{
    xCTString<char> const sPath = xKmGetEdSavePath(saveName);
    // An empty name is refused on its own account, whatever path was built from it.
    if (saveName.IsEmpty() || !xFile::GetFileExists(sPath.Sz()))
    {
        xLog(xSLogLevel::Error, c_szTag, "no new-game save at %s: no game starts", sPath.Sz());
        return nullptr;
    }
    xCKmPlayGs* const pPlay = new xCKmPlayGs(sPath, true);
    PushChildState(*pPlay);
    // A state that asked to leave while entering is already gone.
    if (GetChild() != pPlay)
        return nullptr;
    // No title page and no loading screen came before: the room shows at once.
    pPlay->_StartScene(false);
    return pPlay;
}
