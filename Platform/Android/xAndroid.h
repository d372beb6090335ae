// The services of the Android platform layer that the kernel uses: the
// running activity, its folders and asset manager, "/AA/" asset paths, the
// package name and version code. The activity glue sets them at start-up.
// The expansion-file queries are in xAndroidExpansionFiles.h.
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

// Set by the activity glue (and by host programs and tests in its place).
// The activity's folders are copied at once.
void _SetActivity(ANativeActivity* activity);
void _SetPackage(xCTStr<char> const& packageName, int versionCode);
void _SetObbMountRequested(bool requested);
void _SetObbZipOpened(bool opened);
void _SetMainObbMountedPath(xCTStr<char> const& path);
} // namespace xAndroid
