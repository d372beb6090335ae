// The game's Java activity as the launcher plays it: the activity class and
// the methods the library calls on it, answered from the launcher's settings.
#pragma once

#include <jni.h>

namespace xLauncher
{
constexpr char c_szPackageName[] = "com.KestrelMoor.KestrelMoor";
constexpr int c_iVersionCode = 1;

// Defines the activity class and its methods; returns the activity object
// (null when the class cannot be made).
jobject CreateJavaActivity();
// The game asked the activity to close the process.
bool WasExitZeroCalled();
} // namespace xLauncher
