// Folders over the file layer's three back ends (device folders, package
// assets under "/AA/", master-zip entries under "/ZZ/"): tests, creation,
// emptying, listings and the user folders. Folder paths end with "/".
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

class xCDirectoryContent;

struct xSDirectoryCreate
{
    enum EType
    {
        // Success when the folder already exists.
        eIfMissing = 0,
        // The folder is created whether it exists or not.
        eAlways = 1
    };
};

// "/ZZ/" is the archive's root; a "/AA/" folder exists when it lists a file.
bool xDirectoryExists(xCTStr<char> const& path);
bool xCreateDirectory(xCTStr<char> const& path, xSDirectoryCreate::EType mode, bool hierarchy);
bool _xCreateDirectory(xCTStr<char> const& path, xSDirectoryCreate::EType mode);
// Creates the missing parents first: /a/b/c/ makes /a/, /a/b/, /a/b/c/ as needed.
bool _xCreateDirectoryHierarchy(xCTStr<char> const& path, xSDirectoryCreate::EType mode);
// Removes every file of the folder and of its sub-folders; no folder is
// removed. The first failure ends the work with false.
bool xDeleteDirectoryContent(xCTStr<char> const& path);
// The same as xDeleteDirectoryContent; the flag is not used.
bool xDeleteDirectory(xCTStr<char> const& path, bool flag);
// Removes nothing: always true.
bool _xDeleteDirectory(xCTStr<char> const& path);

// Not offered on this platform: always false.
bool xMoveDirectory(xCTStr<char> const& from, xCTStr<char> const& to);
bool xCopyDirectory(xCTStr<char> const& from, xCTStr<char> const& to);
bool xDirectoryIsEmpty(xCTStr<char> const& path);
bool xDirectoryHasSubDirectories(xCTStr<char> const& path);
bool xDirectoryHasFiles(xCTStr<char> const& path);

// Listings append to the content; fullPaths fills each entry's path. Device
// folders take only the pattern "*" (any other lists nothing) and only
// regular files or folders, never links. "/ZZ/" listings ignore the pattern
// and always fill the path. Package-asset folders list no sub-folders.
void xGetDirectoryFiles(xCTStr<char> const& path, xCDirectoryContent& content, xCTStr<char> const& pattern,
                        bool fullPaths);
void xGetDirectorySubDirectories(xCTStr<char> const& path, xCDirectoryContent& content,
                                 xCTStr<char> const& pattern, bool fullPaths);
// A folder's own files first, then those of each sub-folder, depth first.
void xGetDirectoryFilesRecursive(xCTStr<char> const& path, xCDirectoryContent& content,
                                 xCTStr<char> const& pattern, bool fullPaths);
// A folder's path is the folder path, the name and "/".
void _xPosixGetDirectorySubItems(xCTStr<char> const& path, xCDirectoryContent& content,
                                 xCTStr<char> const& pattern, bool folders, bool fullPaths);
void _xAndroidAssetGetDirectoryFiles(xCTStr<char> const& path, xCDirectoryContent& content,
                                     xCTStr<char> const& pattern, bool fullPaths);
// The pattern with every "*." turned into ".*\\.".
void _xFixFileSearchRegexp(xCTStr<char> const& pattern, xCTString<char>& out);

// The home folder followed by "/.local/share/".
xCTString<char> xGetCurrentUserDirectory();
// The executable's folder followed by "/".
xCTString<char> xGetCurrentUserSaveGameDirectory();
