// The game's Java activity as the launcher plays it: the activity class and
// the methods the library calls on it, answered from the launcher's settings.
#pragma once

#include <string>

#include <jni.h>

namespace xLauncher
{
constexpr char c_szPackageName[] = "com.KestrelMoor.KestrelMoor";
constexpr int c_iVersionCode = 1;
// The density the activity reports on both axes (Android's baseline).
constexpr int c_iDisplayDpi = 160;

// The display the metrics describe: the window's size in pixels (--size).
void SetJavaDisplaySize(int width, int height);
// What the activity's "GetIntentArguments" answers: the game's command line.
void SetJavaIntentArguments(std::string const& arguments);
// What the activity's "isFinishing" answers (true unless the launcher
// destroys it to make it again).
void SetJavaActivityFinishing(bool finishing);
// Defines the activity class and its methods; returns the activity object
// (null when the class cannot be made).
jobject CreateJavaActivity();
// The game asked the activity to close the process.
bool WasExitZeroCalled();
// The game asked the activity to finish ("CallFinish").
bool WasFinishCalled();
} // namespace xLauncher
