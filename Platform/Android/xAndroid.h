// How the activity glue sets the device services the kernel reads
// (xDevice.h). The expansion-file queries are in xAndroidExpansionFiles.h.
#pragma once

#include "Common/Kernel/Application/xDevice.h"

namespace xAndroid
{
// Set by the activity glue (and by host programs and tests in its place).
// The activity's folders are copied at once.
void _SetActivity(ANativeActivity* activity);
void _SetPackage(xCTStr<char> const& packageName, int versionCode);
void _SetObbMountRequested(bool requested);
void _SetObbZipOpened(bool opened);
void _SetMainObbMountedPath(xCTStr<char> const& path);
} // namespace xAndroid
