// What the host (launcher, tests) sets up and reads back of the Android
// stand-ins: asset managers over folders, the activities' window flags,
// native windows, input queues, the accelerometer, the loopers and the
// configuration.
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
// An asset manager of a package without assets: it opens and lists nothing.
AAssetManager* CreateEmptyAssetManager();
void DestroyAssetManager(AAssetManager* manager);

// The flags set through ANativeActivity_setWindowFlags (0 for an activity
// that never set any).
uint32_t GetWindowFlags(ANativeActivity const* activity);
// Forgets an activity's flags when the host destroys it.
void ForgetActivity(ANativeActivity const* activity);

// A window over a handle of the host's window system (not owned), of the
// size given; the launcher tells the new size when the window changes
// (ANativeWindow_getWidth and ANativeWindow_getHeight answer it; 0 when
// never told).
ANativeWindow* CreateNativeWindow(void* handle, int32_t width = 0, int32_t height = 0);
void SetNativeWindowSize(ANativeWindow* window, int32_t width, int32_t height);
void DestroyNativeWindow(ANativeWindow* window);
void* GetNativeWindowHandle(ANativeWindow const* window);
// The format last given to ANativeWindow_setBuffersGeometry, 0 before.
int32_t GetNativeWindowFormat(ANativeWindow const* window);

// An input queue the host feeds; null when no pipe could be made.
AInputQueue* CreateInputQueue();
void DestroyInputQueue(AInputQueue* queue);
// An event of the type with no data.
bool PushInputEvent(AInputQueue* queue, int32_t type);

// Key and motion events with their data, for the input queue or handed
// straight to an input callback (then freed with DestroyInputEvent).
struct xSHostPointer
{
    int32_t m_i32Id;
    float m_fX;
    float m_fY;
};
// At most this many pointers are kept; further ones are dropped.
constexpr unsigned c_uMaxHostPointers = 10;
AInputEvent* CreateKeyEvent(int32_t action, int32_t keyCode, int32_t repeatCount);
AInputEvent* CreateMotionEvent(int32_t action, xSHostPointer const* pointers, unsigned count, int64_t eventTimeNs,
                               int64_t downTimeNs);
void DestroyInputEvent(AInputEvent* event);
// Queues an event made above (the queue owns it then).
bool PushInputEvent(AInputQueue* queue, AInputEvent* event);
// How many pushed events the game has not read yet (0 for no queue).
unsigned GetWaitingInputEventCount(AInputQueue* queue);
// A back key's release the game finished unhandled, taken once: a device's
// default then finishes the activity.
bool TakeUnhandledBackKey(AInputQueue* queue);

// Whether the device has an accelerometer (it has by default).
void SetAccelerometerPresent(bool present);
// With it on, an enabled queue with a rate that was never given a reading
// reports gravity, (0, 9.81, 0) m/s^2, at its rate, as a phone lying still
// upright (off by default; for queues made after the call).
void SetAccelerometerGravity(bool on);
bool PushAccelerometerEvent(ASensorEventQueue* queue, float x, float y, float z);
// The device's reading, delivered to every live sensor event queue (the
// launcher's scripted accelerometer); how many received it.
unsigned PushDeviceAccelerometerEvent(float x, float y, float z);
bool IsSensorEnabled(ASensorEventQueue* queue, int32_t* rateUs);
// Frees a queue without touching a looper.
void DestroySensorEventQueue(ASensorEventQueue* queue);

// Threads holding a looper (made by ALooper_prepare, freed when the thread
// ends): the launcher sees from it that the game thread is gone.
unsigned GetLiveLooperCount();

// What AConfiguration_fromAssetManager gives: two-letter language and
// country ("en", "GB" by default) and the density (160).
void SetConfiguration(char const* language, char const* country, int32_t density);
// The orientation that follows a window of that size: 2 (landscape) when it
// is wider than high, else 1 (portrait).
void SetConfigurationOrientation(int32_t width, int32_t height);
// The system properties the game reads (__system_property_get,
// "log.tag.TAG" for __android_log_is_loggable); a null or empty value unsets
// one. Values longer than the device's 91 bytes are cut there.
void SetSystemProperty(char const* name, char const* value);

} // namespace xHost
