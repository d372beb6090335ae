// Damaged player files: kept aside and logged.
#include "Common/Game/Saves/xDamagedFile.h"

#include "Common/Game/Saves/xGameSave.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Strings/xString.h"

#include <cstdio>

// Renames a damaged file by adding the damaged extension to its name, then logs one error that
// tells where it went. When the rename fails, the file keeps its name and the result is false.
bool xKeepDamagedFileAside(xCTStr<char> const& path, char const* tag, char const* what, char const* outcome)
{
    xCTString<char> const sPath(path);
    xCTString<char> sAside(path);
    sAside.AddStr(c_sDamagedSaveFileExt);
    // std::rename returns 0 on success; "a.xb" becomes "a.xb.damaged".
    bool const bKept = std::rename(sPath.Sz(), sAside.Sz()) == 0;
    xLog(xSLogLevel::Error, tag, "the %s %s is damaged: %s%s%s", what, sPath.Sz(), outcome,
         bKept ? ", the file is kept as " : ", the file could not be kept aside", bKept ? sAside.Sz() : "");
    return bKept;
}
