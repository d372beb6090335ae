// The save-game settings file.
#include "Game/xKmSettings.h"

#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Kernel/Streams/xConfigFile.h"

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
    xCTString<char> sBelowRoot(c_sKmEdSavesFolder);
    sBelowRoot.AddStr(sValue);
    if (xFilePath::LeavesRoot(sBelowRoot))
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
    sPath.Replace('\\', '/');
    return sPath;
}
