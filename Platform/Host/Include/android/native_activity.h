// Host stand-in of the device's native activity: the fields the engine reads
// and the window-flag call. The host (launcher or test) fills the activity.
#pragma once

#include <android/asset_manager.h>
#include <jni.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ANativeActivity
{
    JavaVM* vm;
    // The environment of the thread that created the activity.
    JNIEnv* env;
    // The Java activity object.
    jobject clazz;
    // The application's external data folder.
    const char* externalDataPath;
    AAssetManager* assetManager;
} ANativeActivity;

// Adds and removes window flags of the activity (the host keeps them; see
// xHost/xHostAndroid.h).
void ANativeActivity_setWindowFlags(ANativeActivity* activity, uint32_t addFlags, uint32_t removeFlags);

#ifdef __cplusplus
}
#endif
