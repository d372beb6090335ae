// The bottom state of the game's stack: it lives from the game's start to its
// end. Until the boot screens and the main menu come, it starts a new game
// as the menu would, from the save "SaveGames.ini" names, and leaves when
// that game's play state has left, which ends the program.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Game/xKmClassTable.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Kernel/Memory/xSingleton.h"

class xCKmPlayGs;

class xCKmGameRootGs : public xIGameState, public xCTSingleton<xCKmGameRootGs>
{
    xMETA_CLASS(xCKmGameRootGs, xIGameState, xKmClassId("xCKmGameRootGs"));

public:
    xCKmGameRootGs() = default;

    // Whether the player's files are loaded for the current user: the menus
    // and the play state close themselves while it is false.
    bool HasValidUser() const { return m_bValidUser; }
    // The test of the screens: false only while a root exists without a valid user.
    static bool IsUserValid();

    // Nothing while a child is on top; else the first frame starts the new
    // game and a later one, after the game has left, leaves.
    void PreUpdate(xSTime const& time) override;

    // The play state of the save in "_EdSaves/", pushed and started; null
    // when the save does not exist (logged) or the state left at once.
    xCKmPlayGs* StartGame(xCTStr<char> const& saveName);

private:
    bool m_bValidUser = false;
    bool m_bGameStarted = false;
    bool m_bGameTried = false;
};
