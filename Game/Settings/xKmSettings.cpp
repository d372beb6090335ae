// The game settings file, the save-game settings file and the player's folder.
#include "Game/Settings/xKmSettings.h"

#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Application/xDevice.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Game/App/xKmAppGlobals.h"

// Two settings files are read in two ways. The game settings file is one global object, opened and
// closed by _xInitTermKmConfigFile and shared by the accessors and the main menu's reader. The
// saves file is a local object opened inside xKmGetSetting. Save names from that file and from the
// command line pass xKmIsEdSaveBelowRoot before they are returned; xKmGetEdSavePath does no such
// test, so a name from elsewhere has to be tested first.
bool xKmIsConfigFileAvailable() { return g_oKmSettingsConfigFile.IsOpen(); }

xCConfigFile& xKmGrabConfigFile() { return g_oKmSettingsConfigFile; }

xCConfigFile& xKmGetConfigFile() { return g_oKmSettingsConfigFile; }

void _xInitTermKmConfigFile(bool start)
{
    if (!start)
    {
        if (g_oKmSettingsConfigFile.IsOpen())
            g_oKmSettingsConfigFile.Close();
        return;
    }
    xCTString<char> sPath = g_oArchiveManager.GetRootDirectory();
    // Joined without a separator, so the root directory has to bring its own trailing slash.
    sPath.AddStr(c_sKmSettingsFileName);
    // A failed open is no error: the file stays closed and the readers fall back to their
    // defaults.
    if (!g_oKmSettingsConfigFile.Open(sPath))
        xLog(xSLogLevel::Info, "xKmSettings", "no game settings at %s: the defaults hold", sPath.Sz());
}

xSKmMainMenuSettings xKmReadMainMenuSettings()
{
    xCConfigFile const& rFile = g_oKmSettingsConfigFile;
    xSKmMainMenuSettings oSettings;
    oSettings.m_sMusicArchive =
        rFile.ReadOrDefaultString(c_szKmMainMenuMusicSection, c_szKmMusicArchiveKey, c_sKmMusicArchiveDefault);
    oSettings.m_sMusicStream =
        rFile.ReadOrDefaultString(c_szKmMainMenuMusicSection, c_szKmMusicStreamKey, c_sKmMusicStreamDefault);
    oSettings.m_sMusicEvent =
        rFile.ReadOrDefaultString(c_szKmMainMenuMusicSection, c_szKmMusicEventKey, c_sKmMusicEventDefault);
    oSettings.m_fIdleDurationBeforeLaunch =
        rFile.ReadOrDefaultFloat(c_szKmMainMenuTrailerSection, c_szKmIdleDurationKey, c_fKmIdleDurationDefault);
    return oSettings;
}

xCTString<char> xKmGetSetting(xCTStr<char> const& key, xCTStr<char> const& defaultValue)
{
    xCTString<char> sPath = g_oArchiveManager.GetRootDirectory();
    sPath.AddStr(c_sKmSaveGamesFileName);
    xCConfigFile oFile;
    if (!oFile.Open(sPath))
        return xCTString<char>(defaultValue);
    xCTString<char> const sKey(key);
    xCTString<char> sValue = oFile.ReadOrDefaultString("Savegame", sKey.Sz(), defaultValue);
    // The values name saves below the archive root's save folder; the file is
    // player-writable, so one that climbs out of the root counts as missing.
    if (!xKmIsEdSaveBelowRoot(sValue))
    {
        xLog(xSLogLevel::Error, "xKmSettings", "%s: %s=%s leaves the resource root; %s is used", sPath.Sz(), sKey.Sz(),
             sValue.Sz(), xCTString<char>(defaultValue).Sz());
        return xCTString<char>(defaultValue);
    }
    return sValue;
}

xCTString<char> xKmGetCheckpointFromIni(xCTStr<char> const& key, xCTStr<char> const& defaultValue)
{
    return xKmGetSetting(key, defaultValue);
}

xCTString<char> xKmGetEdSavePath(xCTStr<char> const& name)
{
    xCTString<char> sPath = g_oArchiveManager.GetRootDirectory();
    sPath.AddStr(c_sKmEdSavesFolder);
    sPath.AddStr(name);
    // Runs over the whole joined path, the root included: the name "A\B.xb" ends as
    // "_EdSaves/A/B.xb" below the root.
    sPath.Replace('\\', '/');
    return sPath;
}

bool xKmIsEdSaveBelowRoot(xCTStr<char> const& name)
{
    // The folder goes in front so that the path tested is the one xKmGetEdSavePath appends to the
    // root.
    xCTString<char> sBelowRoot(c_sKmEdSavesFolder);
    sBelowRoot.AddStr(name);
    return !xFilePath::LeavesRoot(sBelowRoot);
}

xCTString<char> xKmGetCommandLineStartSave()
{
    xCCommandLine const* const pLine = xCCommandLine::GetInstance();
    char const* const szName = pLine ? pLine->FindValue("-kmsave="_xs) : nullptr;
    // "-kmsave=" with nothing after it counts as absent.
    if (!szName || !*szName)
        return xCTString<char>();
    xCTString<char> const sName(szName);
    if (!xKmIsEdSaveBelowRoot(sName))
    {
        xLog(xSLogLevel::Error, "xKmSettings", "-kmsave=%s leaves the resource root: no game starts", szName);
        // Unlike xKmGetSetting there is no default to fall back on; the caller sees the same empty
        // text as without the option, and the log alone tells them apart.
        return xCTString<char>();
    }
    return sName;
}

void xKmGetMainGameSharedDirectory(xCTString<char>& out)
{
    // Assigns, so whatever the caller's text held is dropped. The result ends in the folder's
    // slash and a file name can be added directly.
    out = xAndroid::GetExternalDataPath();
    out.AddChar('/');
    out.AddStr(c_sKmPlayerFolder);
}

// Both directories are the same folder, so shared and local files need different names.
void xKmGetMainGameLocalDirectory(xCTString<char>& out) { xKmGetMainGameSharedDirectory(out); }
