// A small game for the launcher's tests: the engine's activity glue with a
// main function that clears each frame to one colour until the activity is
// destroyed.
#include "Common/Kernel/xColor.h"
#include "Platform/Android/xAndroidApp.h"
#include "Platform/Android/xAndroidEngine.h"

#include <android/native_activity.h>

namespace
{
// Clears to RGBA (64, 128, 191, 255) once read back in 8 bits.
constexpr xCColor c_oClearColor(0.25f, 0.5f, 0.75f, 1.0f);

int RunTestGame(int, char const* const*)
{
    while (!xAndroid::IsAndroidAppDestroyRequested())
    {
        xAndroid::PollEvents();
        if (xAndroid::IsReadyToRender())
            xAndroid::ClearScreenAndSwap(c_oClearColor);
    }
    return 0;
}
} // namespace

// The activity entry the launcher is told to use (--entry).
extern "C" __attribute__((visibility("default"))) void xLauncherTestGame_onCreate(ANativeActivity* activity,
                                                                                  void* savedState,
                                                                                  size_t savedStateSize)
{
    xAndroid::NativeActivity_OnCreate(activity, savedState, savedStateSize, &RunTestGame);
}
