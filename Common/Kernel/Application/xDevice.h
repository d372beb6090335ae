// The device services the kernel reads, declared here and defined by the
// device layer (Platform/Android), whose activity glue sets them at start-up:
// the running activity, its folders and asset manager, "/AA/" asset paths,
// the package name and version code, and the expansion-file mode.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

struct ANativeActivity;
struct AAssetManager;

namespace xAndroid
{
// The running activity as the glue stored it; null before.
ANativeActivity* GetActivity();
// Copies of the folders the activity reported; empty before.
xCTString<char> GetExternalDataPath();
xCTString<char> GetInternalDataPath();
xCTString<char> GetObbPath();
// The package name and version code the Java side gave; empty and -1 before.
xCTString<char> GetPackageName();
int GetVersionCode();
// The activity's asset manager; null while there is no activity.
AAssetManager* GetAssetManager();

// The first four characters are exactly "/AA/".
bool IsAssetPath(char const* path);
// The asset's name inside the package: the path without "/AA/". A path of
// fewer than four characters gives the empty text.
char const* GetNativeAssetPath(char const* path);
// The same, keeping the constant flag; the empty text for "/AA/" itself.
xCTStr<char> GetNativeAssetPath(xCTStr<char> const& path);

// 1 when the main expansion file is an image handed to the storage manager
// for mounting, else 2 when it is a zip opened as the master zip, else 0.
int GetObbMode();
// Where the storage manager mounted the main expansion file; empty until the
// mount succeeded.
xCTString<char> GetMainObbMountedPath();
} // namespace xAndroid
