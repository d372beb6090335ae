// Host stand-in of the device's native activity: the fields the engine reads,
// the callbacks the library installs, and the window-flag call. The host
// (launcher or test) fills the activity and calls the callbacks.
#pragma once

#include <android/asset_manager.h>
#include <android/input.h>
#include <android/native_window.h>
#include <jni.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

struct ANativeActivityCallbacks;

typedef struct ANativeActivity
{
    // Installed by the library in ANativeActivity_onCreate.
    struct ANativeActivityCallbacks* callbacks;
    JavaVM* vm;
    // The environment of the thread that created the activity.
    JNIEnv* env;
    // The Java activity object.
    jobject clazz;
    // The application's internal and external data folders.
    const char* internalDataPath;
    const char* externalDataPath;
    // The folder of the package's expansion files.
    const char* obbPath;
    AAssetManager* assetManager;
    // The library's own record.
    void* instance;
} ANativeActivity;

// Called by the host on its "Java main" thread, in the platform's order.
typedef struct ANativeActivityCallbacks
{
    void (*onStart)(ANativeActivity* activity);
    void (*onResume)(ANativeActivity* activity);
    // A malloc'ed buffer the host frees, or null; its size in outSize.
    void* (*onSaveInstanceState)(ANativeActivity* activity, size_t* outSize);
    void (*onPause)(ANativeActivity* activity);
    void (*onStop)(ANativeActivity* activity);
    void (*onDestroy)(ANativeActivity* activity);
    void (*onWindowFocusChanged)(ANativeActivity* activity, int hasFocus);
    void (*onNativeWindowCreated)(ANativeActivity* activity, ANativeWindow* window);
    void (*onNativeWindowResized)(ANativeActivity* activity, ANativeWindow* window);
    void (*onNativeWindowRedrawNeeded)(ANativeActivity* activity, ANativeWindow* window);
    void (*onNativeWindowDestroyed)(ANativeActivity* activity, ANativeWindow* window);
    void (*onInputQueueCreated)(ANativeActivity* activity, AInputQueue* queue);
    void (*onInputQueueDestroyed)(ANativeActivity* activity, AInputQueue* queue);
    void (*onContentRectChanged)(ANativeActivity* activity, const void* rect);
    void (*onConfigurationChanged)(ANativeActivity* activity);
    void (*onLowMemory)(ANativeActivity* activity);
} ANativeActivityCallbacks;

// The library's entry.
typedef void ANativeActivity_createFunc(ANativeActivity* activity, void* savedState, size_t savedStateSize);

// Adds and removes window flags of the activity (the host keeps them; see
// xHost/xHostAndroid.h).
void ANativeActivity_setWindowFlags(ANativeActivity* activity, uint32_t addFlags, uint32_t removeFlags);

#ifdef __cplusplus
}
#endif
