// The title screen: the last state the boot pushes and the one the player
// comes back to after a game. It shows the title layout with the moon of the
// day and the build number, plays the menu music, opens the other menu
// screens as children, and starts a game: it makes the play state, shows the
// loading screen while the player files and the first scene load, and pushes
// the play state. When it leaves the stack the program ends.
#pragma once

#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Kernel/Memory/xSingleton.h"
#include "Common/Kernel/Strings/xString.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Menus/xKmLoadingScreen.h"
#include "Game/Menus/xKmYesNoBox.h"

class xC2dElementEvent;
class xC2dWindowDescWindow;
class xCKmPlayGs;
class xCKmUiBgWindow;
class xCUIWindow;

// The web pages the title page opens; our own addresses.
inline constexpr char c_szKmSonyBonusUrl[] = "https://www.kestrelmoor.example/bonus";
inline constexpr char c_szKmMoreGamesUrl[] = "https://www.kestrelmoor.example/games";

class xCKmMainMenuGs : public xIGameState, public xCTSingleton<xCKmMainMenuGs>
{
    xMETA_CLASS(xCKmMainMenuGs, xIGameState, xKmClassId("xCKmMainMenuGs"));

public:
    static constexpr unsigned c_uMoonCount = 8;
    static constexpr float c_fCookingStartTime = 3.0f;
    static constexpr unsigned c_uInputDisabledFrames = 10;
    static constexpr float c_fInactiveAlpha = 0.5f;

    xCKmMainMenuGs();
    ~xCKmMainMenuGs() override;

    void OnEnter(xSTime const& time) override;
    void OnExit(xSTime const& time) override;
    void PreUpdate(xSTime const& time) override;
    void OnChildPushed(xSTime const& time) override;
    void OnChildPoping(xSTime const& time) override;
    void OnChildPoped(xSTime const& time) override;

    // A named save of "_EdSaves/", or with an empty name the progress save:
    // the play state made and the loading screen started; nothing when the
    // save does not exist. True when a game is on its way.
    bool StartGame(xCTStr<char> const& saveName, bool waitForPlayerFiles);
    // The "NEW_GAME" save of "SaveGames.ini"; the progress save goes only
    // once that game's play state is pushed.
    void OnNewGameConfirmed();
    void StartMusic();
    void StopMusic(bool immediately);

    void _On2dButtonClick(xC2dElementEvent& event);
    void _ActivateButtons(bool active);
    void _ShowWindow(xC2dWindowDescWindow* layout);
    void _UpdateMoonPicture(xC2dWindowDescWindow& layout);
    void _LoadStarted(xSTime const& time);
    void _LoadFinished(xSTime const& time);
    // Asks for the process to end; it ends once the player files have nothing
    // left to write.
    void _ExitGame();
    void _DeleteAnyCurrentSave();

    xC2dWindowDescWindow* GetTitleLayout() const { return m_pTitleLayout; }
    xC2dWindowDescWindow* GetCurrentPage() const { return m_pCurrentPage; }
    xCKmUiBgWindow* GetBackground() const { return m_pBackground; }
    xCKmPlayGs* GetPendingPlay() const { return m_pPendingPlay; }
    xCKmLoadingScreen& GrabLoadingScreen() { return m_oLoadingScreen; }
    xCKmYesNoBox& GrabQuitBox() { return m_oQuitBox; }
    xCFModSimpleEvent& GrabMusic() { return m_oMusic; }
    bool AreButtonsActive() const { return m_bButtonsActive; }
    bool IsQuitAllowed() const { return m_bQuitAllowed; }
    bool IsExitRequested() const { return m_bExitRequested; }

    // What ends the process (the activity's ExitZero); tests record it.
    static void (*ms_pfExitProcess)();
    // The moon's phase of the day, 0 to 7; tests give a date of their own.
    static unsigned (*ms_pfMoonPeriod)();
    // The cooking run's new game starts once per program run.
    static bool ms_bCookingGameStarted;

private:
    xCUIWindow* _Find(xCTStr<char> const& id) const;
    void _Show(xCTStr<char> const& id, bool visible, bool now) const;
    void _ReturnToTitlePage();
    void _UpdateExitRequest();

    xC2dWindowDescWindow* m_pCurrentPage = nullptr;
    xC2dWindowDescWindow* m_pTitleLayout = nullptr;
    xCKmUiBgWindow* m_pBackground = nullptr;
    xCUIWindow* m_pCurrentUser = nullptr;
    xCUIWindow* m_pChangeUser = nullptr;
    xCKmPlayGs* m_pPendingPlay = nullptr;
    bool m_bButtonsActive = true;
    xCFModSimpleEvent m_oMusic;
    bool m_bQuitAllowed = false;
    bool m_bQuitButton = false;
    bool m_bQuitConfirmation = false;
    xCKmYesNoBox m_oQuitBox;
    xCKmLoadingScreen m_oLoadingScreen;
    // The progress save goes, and the profile hears of a new game, when the
    // pending play state is pushed.
    bool m_bNewGamePending = false;
    bool m_bExitRequested = false;
    bool m_bExitCalled = false;
};
