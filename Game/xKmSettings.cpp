// The save-game settings file.
#include "Game/xKmSettings.h"

#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Kernel/Streams/xConfigFile.h"

xCTString<char> xKmGetSetting(xCTStr<char> const& key, xCTStr<char> const& defaultValue)
{
    xCTString<char> sPath = g_oArchiveManager.GetRootDirectory();
    sPath.AddStr(c_sKmSaveGamesFileName);
    xCConfigFile oFile;
    if (!oFile.Open(sPath))
        return xCTString<char>(defaultValue);
    xCTString<char> const sKey(key);
    return oFile.ReadOrDefaultString("Savegame", sKey.Sz(), defaultValue);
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
