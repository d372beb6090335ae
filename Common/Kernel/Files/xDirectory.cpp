// Folder tests, creation, emptying and listings over device folders, package
// assets and the master zip; the user folders.
#include "Common/Kernel/Files/xDirectory.h"

#include "Common/Kernel/Files/xDirectoryContent.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Strings/xRegExp.h"
#include "Common/Kernel/Files/xZipAssetManager.h"
#include "Common/Kernel/Application/xDevice.h"

#include <android/asset_manager.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace
{
bool IsZipPath(xCTStr<char> const& path)
{
    // The length is tested first, so a shorter text does not reach the prefix compare; "/ZZ/"
    // itself passes.
    return path.GetLength() >= 4 && xFile::IsAssetInZip(path.Sz());
}

// The entry name inside the archive: the path without "/ZZ/".
xCTString<char> ZipName(xCTStr<char> const& path)
{
    return xCTString<char>(xFile::GetZipAssetPath(path));
}

bool IsAssetPath(xCTStr<char> const& path)
{
    return path.GetLength() >= 4 && xAndroid::IsAssetPath(path.Sz());
}

// Asset folder names longer than this are not looked up.
constexpr unsigned c_uMaxAssetFolderName = 4095;

// An asset folder exists when it lists at least one file.
bool AssetFolderExists(xCTStr<char> const& path)
{
    xCTStr<char> const sRest = xAndroid::GetNativeAssetPath(path);
    // Without the trailing separator that folder paths carry.
    unsigned const uLength = sRest.IsEmpty() ? 0 : sRest.GetLength() - 1;
    if (uLength > c_uMaxAssetFolderName)
        return false;
    xCTString<char> sName;
    // Only the first uLength characters are copied, which drops the separator: a rest of "maps/"
    // has 5 characters, uLength is 4 and the name is "maps".
    sName.AddStr(xCTStr<char>(sRest.Sz(), nullptr, uLength, false, true));
    AAssetDir* const pFolder = AAssetManager_openDir(xAndroid::GetAssetManager(), sName.Sz());
    if (!pFolder)
        return false;
    // openDir can hand back an object even for a folder that is not in the package, so the first
    // file name decides. AAssetDir reports files and no sub-folders: a folder that holds only
    // sub-folders counts as missing.
    bool const bHasFile = AAssetDir_getNextFileName(pFolder) != nullptr;
    AAssetDir_close(pFolder);
    return bHasFile;
}

// The tests stop at the terminating zero, so a one-character name is not read past its end. Names
// such as ".nomedia" or "..." are ordinary entries and give false.
bool IsDotOrDotDot(char const* name)
{
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// The folder path and a name, with the separator between them when the
// folder path lacks it, so no name is ever glued to its folder's name.
xCTString<char> JoinPath(xCTStr<char> const& folder, char const* name)
{
    // An empty folder path yields the bare name, not "/name", which would point at the root.
    // "/data" and "/data/" with "a" both give "/data/a".
    xCTString<char> sPath(folder);
    if (!sPath.IsEmpty() && !sPath.EndsWith('/'))
        sPath.AddChar('/');
    sPath.AddStr(xCTStr<char>(name));
    return sPath;
}

// An entry's kind from the folder record, or from lstat when the file system
// does not report it there; links stay links.
unsigned char EntryType(dirent const& entry, xCTStr<char> const& folder)
{
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type;
    struct stat oInfo;
    // An entry that is gone by now, or cannot be examined, becomes DT_UNKNOWN. That matches
    // neither kind a listing asks for, so the entry is skipped.
    if (lstat(JoinPath(folder, entry.d_name).Sz(), &oInfo) != 0)
        return DT_UNKNOWN;
    if (S_ISDIR(oInfo.st_mode))
        return DT_DIR;
    return S_ISREG(oInfo.st_mode) ? DT_REG : DT_UNKNOWN;
}
} // namespace

bool xDirectoryExists(xCTStr<char> const& path)
{
    if (IsZipPath(path))
    {
        if (path.GetLength() == 4)
            return true;
        bool bFolder = false;
        xCTString<char> const sName = ZipName(path);
        if (g_oZipMgr.IsAssetExisting(sName.Sz(), bFolder))
            return bFolder;
        // An archive's folders are its folder entries: files under a missing
        // one mean the archive was made without them.
        if (g_oZipMgr.HasEntriesUnder(sName.Sz()))
            xLog(xSLogLevel::Error, "xDirectory",
                 "the folder %s is missing from the archive: it holds files under it but no entry for the folder",
                 xCTString<char>(path).Sz());
        return false;
    }
    if (IsAssetPath(path))
        return AssetFolderExists(path);
    xCTString<char> const sPath(path);
    struct stat oInfo;
    // stat follows links, so a link to a folder counts as a folder here, although the listings
    // leave links out.
    return stat(sPath.Sz(), &oInfo) == 0 && S_ISDIR(oInfo.st_mode);
}

bool _xCreateDirectory(xCTStr<char> const& path, xSDirectoryCreate::EType mode)
{
    if (mode == xSDirectoryCreate::eIfMissing && xDirectoryExists(path))
        return true;
    xCTString<char> const sPath(path);
    // mkdir makes one level, so the parent must exist, and the process's umask narrows the 0777
    // rights. It fails on a folder that is already there, so eAlways then gives false, where
    // eIfMissing has answered true above.
    return mkdir(sPath.Sz(), 0777) == 0;
}

bool _xCreateDirectoryHierarchy(xCTStr<char> const& path, xSDirectoryCreate::EType mode)
{
    if (path.GetLength() > 1)
    {
        // The search starts at the second-last character, so the path's own trailing "/" is passed
        // over. For "/a/b/c/", 7 characters long, i is 5, then 4, where a "/" stands; the first 5
        // characters, "/a/b/", are the parent. The length test above keeps the subtraction from
        // wrapping on an empty path.
        for (unsigned i = path.GetLength() - 1; i-- > 0;)
        {
            if (path[i] != '/')
                continue;
            xCTString<char> sParent;
            sParent.AddStr(xCTStr<char>(path.Sz(), nullptr, i + 1, false, true));
            // The recursion climbs until it meets a folder that exists, then the folders are made
            // from the top down as the calls return. The parent was just found missing, so eAlways
            // spares a second test.
            if (!xDirectoryExists(sParent) && !_xCreateDirectoryHierarchy(sParent, xSDirectoryCreate::eAlways))
                return false;
            break;
        }
    }
    return _xCreateDirectory(path, mode);
}

bool xCreateDirectory(xCTStr<char> const& path, xSDirectoryCreate::EType mode, bool hierarchy)
{
    return hierarchy ? _xCreateDirectoryHierarchy(path, mode) : _xCreateDirectory(path, mode);
}

bool xDeleteDirectoryContent(xCTStr<char> const& path)
{
    xCDirectoryContent oFolders;
    if (IsZipPath(path))
        g_oZipMgr.GetDirectorySubDirectories(ZipName(path).Sz(), oFolders);
    else
        _xPosixGetDirectorySubItems(path, oFolders, "*"_xs, true, true);
    // Sub-folders are emptied before the folder's own files. Their paths must be full and end in
    // "/", as each one becomes the path of the next call.
    for (xSDirectoryContentEntry const& oFolder : oFolders)
        if (!xDeleteDirectoryContent(oFolder.m_sPath))
            return false;

    xCDirectoryContent oFiles;
    xGetDirectoryFiles(path, oFiles, "*"_xs, true);
    // The list is complete before the first removal, so nothing is removed while readdir walks
    // this folder. Links are not listed and therefore stay; a device folder that does not exist
    // lists nothing and gives true.
    for (xSDirectoryContentEntry const& oFile : oFiles)
        if (std::remove(oFile.m_sPath.Sz()) != 0)
            return false;
    return true;
}

bool xDeleteDirectory(xCTStr<char> const& path, bool)
{
    return xDeleteDirectoryContent(path);
}

bool _xDeleteDirectory(xCTStr<char> const&)
{
    return true;
}

bool xMoveDirectory(xCTStr<char> const&, xCTStr<char> const&)
{
    return false;
}

bool xCopyDirectory(xCTStr<char> const&, xCTStr<char> const&)
{
    return false;
}

bool xDirectoryIsEmpty(xCTStr<char> const&)
{
    return false;
}

bool xDirectoryHasSubDirectories(xCTStr<char> const&)
{
    return false;
}

bool xDirectoryHasFiles(xCTStr<char> const&)
{
    return false;
}

void xGetDirectoryFiles(xCTStr<char> const& path, xCDirectoryContent& content, xCTStr<char> const& pattern,
                        bool fullPaths)
{
    if (IsZipPath(path))
        g_oZipMgr.GetDirectoryFiles(ZipName(path).Sz(), content);
    else if (IsAssetPath(path))
        _xAndroidAssetGetDirectoryFiles(path, content, pattern, fullPaths);
    else
        _xPosixGetDirectorySubItems(path, content, pattern, false, fullPaths);
}

void xGetDirectorySubDirectories(xCTStr<char> const& path, xCDirectoryContent& content,
                                 xCTStr<char> const& pattern, bool fullPaths)
{
    if (IsZipPath(path))
        g_oZipMgr.GetDirectorySubDirectories(ZipName(path).Sz(), content);
    else
        _xPosixGetDirectorySubItems(path, content, pattern, true, fullPaths);
}

void xGetDirectoryFilesRecursive(xCTStr<char> const& path, xCDirectoryContent& content,
                                 xCTStr<char> const& pattern, bool fullPaths)
{
    xGetDirectoryFiles(path, content, pattern, fullPaths);
    xCDirectoryContent oFolders;
    // The sub-folders are listed with "*" and full paths whatever the caller asked for: the
    // caller's pattern applies to file names, and the recursion needs each path.
    xGetDirectorySubDirectories(path, oFolders, "*"_xs, true);
    for (xSDirectoryContentEntry const& oFolder : oFolders)
        xGetDirectoryFilesRecursive(oFolder.m_sPath, content, pattern, fullPaths);
}

void _xPosixGetDirectorySubItems(xCTStr<char> const& path, xCDirectoryContent& content,
                                 xCTStr<char> const& pattern, bool folders, bool fullPaths)
{
    if (pattern != "*"_xs)
        return;
    xCTString<char> const sPath(path);
    DIR* const pFolder = opendir(sPath.Sz());
    if (!pFolder)
        return;
    unsigned char const uWanted = folders ? DT_DIR : DT_REG;
    while (dirent const* const pEntry = readdir(pFolder))
    {
        // Without the dot test a recursive walk would enter "." again and again, and
        // xDeleteDirectoryContent would climb through ".." into the parent folder.
        if (IsDotOrDotDot(pEntry->d_name) || EntryType(*pEntry, sPath) != uWanted)
            continue;
        xSDirectoryContentEntry& oEntry = content.Add();
        oEntry.m_sName = pEntry->d_name;
        if (!fullPaths)
            continue;
        oEntry.m_sPath = JoinPath(sPath, pEntry->d_name);
        if (folders)
            oEntry.m_sPath.AddChar('/');
    }
    closedir(pFolder);
}

void _xAndroidAssetGetDirectoryFiles(xCTStr<char> const& path, xCDirectoryContent& content,
                                     xCTStr<char> const& pattern, bool fullPaths)
{
    xCTString<char> const sFolder(xAndroid::GetNativeAssetPath(path));
    AAssetDir* const pFolder = AAssetManager_openDir(xAndroid::GetAssetManager(), sFolder.Sz());
    if (!pFolder)
        return;
    // "*" is recognised by equality, so the expression's verdict is not consulted for it. Any
    // other pattern goes to xCRegExp as the caller wrote it; _xFixFileSearchRegexp is not called
    // here.
    bool const bAll = pattern == "*"_xs;
    xCTString<char> const sPattern(pattern);
    xCRegExp const oPattern(sPattern.Sz());
    while (char const* const szName = AAssetDir_getNextFileName(pFolder))
    {
        char const* const pSlash = std::strrchr(szName, '/');
        // The dot test and the pattern see the last part alone: "maps/town.dat" is matched and
        // named as "town.dat".
        char const* const szShort = pSlash ? pSlash + 1 : szName;
        if (IsDotOrDotDot(szShort) || (!bAll && !oPattern.Match(szShort)))
            continue;
        xSDirectoryContentEntry& oEntry = content.Add();
        oEntry.m_sName = szShort;
        if (!fullPaths)
            continue;
        // A bare name belongs to the listed folder, which stays in its path.
        if (pSlash)
        {
            oEntry.m_sPath = "/AA/"_xs;
            oEntry.m_sPath.AddStr(xCTStr<char>(szName));
        }
        else
        {
            oEntry.m_sPath = JoinPath(path, szName);
        }
    }
    AAssetDir_close(pFolder);
}

void _xFixFileSearchRegexp(xCTStr<char> const& pattern, xCTString<char>& out)
{
    out = pattern;
    // "*.txt" becomes ".*\.txt"; a "*" with no dot after it is left alone.
    out.Replace("*."_xs, ".*\\."_xs);
}

xCTString<char> xGetCurrentUserDirectory()
{
    // getenv gives null when HOME is not set; the result is then "/.local/share/".
    char const* const szHome = std::getenv("HOME");
    xCTString<char> sFolder(szHome ? szHome : "");
    sFolder.AddStr("/.local/share/"_xs);
    return sFolder;
}

xCTString<char> xGetCurrentUserSaveGameDirectory()
{
    xCTString<char> sFolder;
    xPlatform::GetExecutableDirectory(sFolder);
    sFolder.AddChar('/');
    return sFolder;
}
