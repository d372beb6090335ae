// How the activity glue sets the device services the kernel reads
// (xDevice.h). The expansion-file queries are in xAndroidExpansionFiles.h.
#pragma once

#include "Common/Kernel/Application/xDevice.h"

struct AAssetManager;

namespace xAndroid
{
// The package name and copies of the activity's folders, which outlive the
// activity that reported them (they are read after it went). Each name refers
// to storage made on first use, so the getters of xDevice.h answer during
// static initialisation too.
extern xCTString<char>& g_sApplicationId;
extern xCTString<char>& g_sExternalDataPath;
extern xCTString<char>& g_sInternalDataPath;
extern xCTString<char>& g_sObbPath;
// The activity's asset manager: set by the activity entry, null before.
extern AAssetManager* g_pAndroidAssetManager;

// Set by the activity glue (and by host programs and tests in its place).
// The activity's folders are copied at once.
void _SetActivity(ANativeActivity* activity);
void _SetPackage(xCTStr<char> const& packageName, int versionCode);
void _SetObbMountRequested(bool requested);
void _SetObbZipOpened(bool opened);
void _SetMainObbMountedPath(xCTStr<char> const& path);
} // namespace xAndroid
