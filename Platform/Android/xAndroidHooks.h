// What the later engine modules plug into the platform layer: the release
// and reinstall of GPU resources around a lost window (library manager, 2-D
// and 3-D render modules, GL state cache), the audio pause, and the Play
// Games service's start, sign-out and activity results. Unset hooks are
// skipped.
#pragma once

#include <jni.h>

namespace xAndroid
{
struct android_app;

struct xSPlatformHooks
{
    // Resource type 1 is the graphics context.
    void (*m_pfLibraryContextLost)(int type);
    void (*m_pf2dContextLost)();
    void (*m_pf3dContextLost)();
    // Resets the GL state cache and initialises it again.
    void (*m_pfGlStateReset)();
    void (*m_pf2dContextRestored)();
    void (*m_pf3dContextRestored)();
    void (*m_pfLibraryContextRestored)(int type);
    // Pauses or resumes the audio module's master event category.
    void (*m_pfSetSoundPaused)(bool paused);
};

xSPlatformHooks& GetPlatformHooks();

// Filled by the Play Games service; while it is unset the game thread logs
// that there is no service and skips the sign-out.
struct xSPlayGamesHooks
{
    // Creates the service once the Java side reported success.
    void (*m_pfStart)(android_app* app);
    // Asks the sign-out when the service exists; false when it does not.
    bool (*m_pfSignOut)();
    // A sign-in or sign-out is running.
    bool (*m_pfIsAuthOperationProcessing)();
    // The activity result the service's own screens wait for.
    void (*m_pfOnActivityResult)(JNIEnv* env, jobject activity, jint requestCode, jint resultCode, jobject intent);
    // Lets the service go with the activity it was made for (no sign-out):
    // the next start makes it for its own activity.
    void (*m_pfRelease)();
};

xSPlayGamesHooks& GetPlayGamesHooks();
} // namespace xAndroid
