// The bottom state of the game's stack: it lives from the game's start to its
// end and plays the boot one screen at a time: the publisher, studio and
// legal splashes of the edition, the options and profile loads, the save
// warning once, the headphones advice, then the main menu (or, with
// "-kmsave=NAME", that save straight into play). The root leaves when the
// main menu (or that game's play state) has left, which ends the program.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Kernel/Memory/xSingleton.h"
#include "Game/App/xKmClassTable.h"

class xCKmPlayGs;
class xCResourceRef;

// The automatic cooking run ("-kmcook"): instant splashes; set by the root on entry.
extern bool g_bKmAutoRscCooking;

// The boot splashes' test for leaving early: never.
bool _xKmBootGsShouldPop();

class xCKmGameRootGs : public xIGameState, public xCTSingleton<xCKmGameRootGs>
{
    xMETA_CLASS(xCKmGameRootGs, xIGameState, xKmClassId("xCKmGameRootGs"));

public:
    static constexpr float c_fSplashFade = 1.5f;
    static constexpr float c_fSplashDisplay = 1.5f;
    static constexpr float c_fCookingSplashDisplay = 0.1f;
    static constexpr float c_fSplashRatio = 1.7777778f;

    xCKmGameRootGs() = default;

    // The cooking switch, the idle presence, the menu sounds.
    void OnEnter(xSTime const& time) override;
    void OnExit(xSTime const& time) override;
    // The player files' worker, then, without a child, the boot's next step.
    void PreUpdate(xSTime const& time) override;
    // The profile load leaving makes the user valid and allows pad messages.
    void OnChildPoping(xSTime const& time) override;

    // Whether the player's files are loaded for the current user: the menus
    // and the play state close themselves while it is false. Set when the
    // profile load ends, cleared when the boot is sent back.
    bool HasValidUser() const { return m_bValidUser; }
    // The test of the screens: false only while a root exists without a valid user.
    static bool IsUserValid();
    // Both send the boot back to its start: every screen over it closes.
    void NotifyUserChange();
    void RequireUserPick();

    // The play state of the save in "_EdSaves/" named by "-kmsave=", pushed and started; null
    // when the save does not exist (logged) or the state left at once.
    xCKmPlayGs* StartGame(xCTStr<char> const& saveName);

    int GetBootStep() const { return m_iBootStep; }
    bool IsSaveWarningPending() const { return m_bSaveWarningPending; }

private:
    void _PushPictureSplash(xCResourceRef const& texture, float fade, float display);
    void _PushDescSplash(xCResourceRef const& level, float fade, float display, bool canLeaveEarly);
    void _BootStep();

    int m_iBootStep = 0;
    bool m_bUserChanged = false;
    bool m_bUserPickRequired = false;
    bool m_bSaveWarningPending = true;
    bool m_bValidUser = false;
    bool m_bGameStarted = false;
};
