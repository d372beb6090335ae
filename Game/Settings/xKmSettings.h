// The game's settings files and the player's folder. "KMoorSettings.ini" in
// the archive root holds the build's edition and the main menu's music and
// trailer settings; it is open from its start-up function (priority 0) to
// its shut-down. "SaveGames.ini" in the archive root names the saves a game
// starts from, under section "Savegame", and is read anew on every call.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

class xCConfigFile;

inline constexpr xCTStr<char> c_sKmSettingsFileName = "KMoorSettings.ini"_xs;
inline constexpr xCTStr<char> c_sKmSaveGamesFileName = "SaveGames.ini"_xs;
// The key of the new game's save, and its default.
inline constexpr xCTStr<char> c_sKmNewGameKey = "NEW_GAME"_xs;
inline constexpr xCTStr<char> c_sKmNewGameDefault = "NewGame.xb"_xs;
// The folder of the archive root that holds the named saves.
inline constexpr xCTStr<char> c_sKmEdSavesFolder = "_EdSaves/"_xs;
// The player's folder under the external data path.
inline constexpr xCTStr<char> c_sKmPlayerFolder = "KestrelMoor/"_xs;

// The main menu's keys of "KMoorSettings.ini" and their defaults.
inline constexpr char c_szKmMainMenuMusicSection[] = "MainMenuMusic";
inline constexpr char c_szKmMusicArchiveKey[] = "MusicFModProjectArchiveId";
inline constexpr char c_szKmMusicStreamKey[] = "MusicFModProjectStreamId";
inline constexpr char c_szKmMusicEventKey[] = "MusicFModEventFullName";
inline constexpr char c_szKmMainMenuTrailerSection[] = "MainMenuTrailer";
inline constexpr char c_szKmIdleDurationKey[] = "IdleDurationBeforeLaunch";
inline constexpr xCTStr<char> c_sKmMusicArchiveDefault = "Sounds"_xs;
inline constexpr xCTStr<char> c_sKmMusicStreamDefault = "SoundBUILD/KESTRELMOOR.fev"_xs;
inline constexpr xCTStr<char> c_sKmMusicEventDefault = "MENU/Menu_Drone"_xs;
inline constexpr float c_fKmIdleDurationDefault = 30.0f;

struct xSKmMainMenuSettings
{
    xCTString<char> m_sMusicArchive;
    xCTString<char> m_sMusicStream;
    xCTString<char> m_sMusicEvent;
    // Seconds.
    float m_fIdleDurationBeforeLaunch = c_fKmIdleDurationDefault;
};

// The game settings file: open (it has a path) when it existed at start-up.
bool xKmIsConfigFileAvailable();
xCConfigFile& xKmGrabConfigFile();
xCConfigFile& xKmGetConfigFile();
// Start-up (priority 0): opens "KMoorSettings.ini" of the archive root when it
// exists; shut-down: closes it.
void _xInitTermKmConfigFile(bool start);
// The main menu's settings, each its default when the file or key is missing.
xSKmMainMenuSettings xKmReadMainMenuSettings();

// The key's value, read anew from "SaveGames.ini" on every call; the default
// when the file or the key is missing, or when the value (a save's name below
// "_EdSaves/") would leave the archive root (logged); a key present but empty
// gives the empty text.
xCTString<char> xKmGetSetting(xCTStr<char> const& key, xCTStr<char> const& defaultValue);
xCTString<char> xKmGetCheckpointFromIni(xCTStr<char> const& key, xCTStr<char> const& defaultValue);
// The archive root + "_EdSaves/" + name, every '\' turned into '/'.
xCTString<char> xKmGetEdSavePath(xCTStr<char> const& name);
// Whether a save name stays below the archive root's save folder.
bool xKmIsEdSaveBelowRoot(xCTStr<char> const& name);
// The save named by "-kmsave=" on the command line, which a start straight
// into play uses in place of the main menu; empty without one, or when the
// name leaves the resource root (logged).
xCTString<char> xKmGetCommandLineStartSave();

// The player's folder: the external data path + "/" + "KestrelMoor/". The
// progress and profile files (shared) and the options (local) all live there.
void xKmGetMainGameSharedDirectory(xCTString<char>& out);
void xKmGetMainGameLocalDirectory(xCTString<char>& out);
