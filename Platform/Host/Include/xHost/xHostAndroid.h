// What the host (launcher, tests) sets up and reads back of the Android
// stand-ins: asset managers over folders and the activities' window flags.
#pragma once

#include <android/asset_manager.h>
#include <android/native_activity.h>

#include <stdint.h>

namespace xHost
{
// An asset manager reading the package's assets from a folder; null when the
// folder does not exist.
AAssetManager* CreateAssetManager(char const* folder);
void DestroyAssetManager(AAssetManager* manager);

// The flags set through ANativeActivity_setWindowFlags (0 for an activity
// that never set any).
uint32_t GetWindowFlags(ANativeActivity const* activity);
// Forgets an activity's flags when the host destroys it.
void ForgetActivity(ANativeActivity const* activity);
} // namespace xHost
