// The game's save-game settings: "SaveGames.ini" in the archive root names
// the saves a game starts from, under section "Savegame".
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

inline constexpr xCTStr<char> c_sKmSaveGamesFileName = "SaveGames.ini"_xs;
// The key of the new game's save, and its default.
inline constexpr xCTStr<char> c_sKmNewGameKey = "NEW_GAME"_xs;
inline constexpr xCTStr<char> c_sKmNewGameDefault = "NewGame.xb"_xs;
// The folder of the archive root that holds the named saves.
inline constexpr xCTStr<char> c_sKmEdSavesFolder = "_EdSaves/"_xs;

// The key's value, read anew from the file on every call; the default when
// the file or the key is missing, or when the value (a save's name below
// "_EdSaves/") would leave the archive root (logged).
xCTString<char> xKmGetSetting(xCTStr<char> const& key, xCTStr<char> const& defaultValue);
xCTString<char> xKmGetCheckpointFromIni(xCTStr<char> const& key, xCTStr<char> const& defaultValue);
// The archive root + "_EdSaves/" + name, every '\' turned into '/'.
xCTString<char> xKmGetEdSavePath(xCTStr<char> const& name);
