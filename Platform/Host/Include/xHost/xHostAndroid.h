// What the host (launcher, tests) sets up and reads back of the Android
// stand-ins: asset managers over folders, the activities' window flags,
// native windows, input queues, the accelerometer and the configuration.
#pragma once

#include <android/asset_manager.h>
#include <android/input.h>
#include <android/native_activity.h>
#include <android/native_window.h>
#include <android/sensor.h>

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

// A window over a handle of the host's window system (not owned).
ANativeWindow* CreateNativeWindow(void* handle);
void DestroyNativeWindow(ANativeWindow* window);
void* GetNativeWindowHandle(ANativeWindow const* window);
// The format last given to ANativeWindow_setBuffersGeometry, 0 before.
int32_t GetNativeWindowFormat(ANativeWindow const* window);

// An input queue the host feeds; null when no pipe could be made.
AInputQueue* CreateInputQueue();
void DestroyInputQueue(AInputQueue* queue);
bool PushInputEvent(AInputQueue* queue, int32_t type);

// Whether the device has an accelerometer (it has by default).
void SetAccelerometerPresent(bool present);
bool PushAccelerometerEvent(ASensorEventQueue* queue, float x, float y, float z);
bool IsSensorEnabled(ASensorEventQueue* queue, int32_t* rateUs);
// Frees a queue without touching a looper.
void DestroySensorEventQueue(ASensorEventQueue* queue);

// What AConfiguration_fromAssetManager gives: two-letter language and
// country ("en", "GB" by default) and the density (160).
void SetConfiguration(char const* language, char const* country, int32_t density);
} // namespace xHost
