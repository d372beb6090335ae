// Operations on single files by path: deletion, moves and copies, the
// read-only state, the size and the modification time. A file that cannot be
// examined counts as read-only, of size 0 and of time 0.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

// Removes a device file.
bool xDeleteFile(xCTStr<char> const& path);
// Files are neither moved nor copied on this platform: always false.
bool xMoveFile(xCTStr<char> const& from, xCTStr<char> const& to);
bool xCopyFile(xCTStr<char> const& from, xCTStr<char> const& to);

// The owner-write permission bit is clear.
bool xFileIsReadOnly(xCTStr<char> const& path);
// True clears every write bit, false sets the owner-write bit; the other
// permission bits stay. True when the change was made.
bool xSetFileReadOnly(xCTStr<char> const& path, bool readOnly);

// The size in bytes by the file system.
xUInt64 xGetFileSize(xCTStr<char> const& path);
// The modification time in seconds since 1970.
xInt64 xGetFileLastModifTime(xCTStr<char> const& path);
