// Single-file operations on device paths.
#include "Common/Kernel/Files/xFileFunctions.h"

#include "Common/Kernel/Strings/xString.h"

#include <cstdio>
#include <sys/stat.h>

namespace
{
bool StatPath(xCTStr<char> const& path, struct stat& info)
{
    xCTString<char> const sPath(path);
    return stat(sPath.Sz(), &info) == 0;
}
} // namespace

bool xDeleteFile(xCTStr<char> const& path)
{
    xCTString<char> const sPath(path);
    return std::remove(sPath.Sz()) == 0;
}

bool xMoveFile(xCTStr<char> const&, xCTStr<char> const&)
{
    return false;
}

bool xCopyFile(xCTStr<char> const&, xCTStr<char> const&)
{
    return false;
}

bool xFileIsReadOnly(xCTStr<char> const& path)
{
    struct stat oInfo;
    return !StatPath(path, oInfo) || (oInfo.st_mode & S_IWUSR) == 0;
}

bool xSetFileReadOnly(xCTStr<char> const& path, bool readOnly)
{
    xCTString<char> const sPath(path);
    struct stat oInfo;
    if (stat(sPath.Sz(), &oInfo) != 0)
        return false;
    mode_t const uMode = oInfo.st_mode & 07777;
    return chmod(sPath.Sz(), readOnly ? (uMode & ~mode_t(0222)) : (uMode | S_IWUSR)) == 0;
}

xUInt64 xGetFileSize(xCTStr<char> const& path)
{
    struct stat oInfo;
    return StatPath(path, oInfo) ? xUInt64(oInfo.st_size) : 0;
}

xInt64 xGetFileLastModifTime(xCTStr<char> const& path)
{
    struct stat oInfo;
    return StatPath(path, oInfo) ? xInt64(oInfo.st_mtime) : 0;
}
