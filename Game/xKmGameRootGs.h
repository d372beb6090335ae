// The bottom state of the game's stack: it lives from the game's start to its
// end. Until the boot screens and the main menu come, it starts a new game
// as the menu would, from the save "SaveGames.ini" names, and leaves when
// that game's play state has left, which ends the program.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Game/xKmClassTable.h"
#include "Common/Game/Levels/xGameState.h"

class xCKmPlayGs;

class xCKmGameRootGs : public xIGameState
{
    xMETA_CLASS(xCKmGameRootGs, xIGameState, xKmClassId("xCKmGameRootGs"));

public:
    xCKmGameRootGs() = default;

    // Nothing while a child is on top; else the first frame starts the new
    // game and a later one, after the game has left, leaves.
    void PreUpdate(xSTime const& time) override;

    // The play state of the save in "_EdSaves/", pushed and started; null
    // when the save does not exist (logged) or the state left at once.
    xCKmPlayGs* StartGame(xCTStr<char> const& saveName);

private:
    bool m_bGameStarted = false;
    bool m_bGameTried = false;
};
