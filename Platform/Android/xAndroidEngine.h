// The game thread's platform record: sensors, focus, the EGL display and the
// saved state; the drain of the looper (commands, input, accelerometer), the
// command handler that makes and tears down the display and releases and
// reinstalls GPU resources around it, and the state queries.
#pragma once

#include <EGL/egl.h>

#include <atomic>
#include <cstdint>

struct ASensorManager;
struct ASensor;
struct ASensorEventQueue;
struct AInputEvent;
struct ASensorEvent;
struct ANativeActivity;
struct AConfiguration;
class xCColor;

namespace xAndroid
{
struct android_app;
struct android_poll_source;

struct android_engine
{
    android_app* m_pApp;
    ASensorManager* m_pSensorManager;
    ASensor const* m_pAccelerometerSensor;
    ASensorEventQueue* m_pSensorEventQueue;
    // Written by the focus callback on the Java main thread.
    std::atomic<bool> m_bFocus;
    EGLDisplay m_pDisplay;
    EGLSurface m_pSurface;
    EGLContext m_pContext;
    int32_t m_i32Width;
    int32_t m_i32Height;
    uint8_t m_au8SavedState[12];
    // GPU resources were released with the last window and wait to be reinstalled.
    bool m_bContextLost;
};

extern android_engine g_oAndroidEngine;

// Looper identifiers.
constexpr int c_iLooperIdMain = 1;
constexpr int c_iLooperIdInput = 2;
constexpr int c_iLooperIdSensor = 3;

// Drains the looper; blocks while the activity is paused or unfocused.
void PollEvents();
void process_cmd(android_app* app, android_poll_source* source);
void process_input(android_app* app, android_poll_source* source);

void engine_handle_cmd(android_app* app, int32_t command);
int32_t engine_handle_input(android_app* app, AInputEvent* event);
// 0, or -1 with nothing stored and every partial EGL object destroyed.
int engine_init_display(android_engine* engine);
void engine_term_display(android_engine* engine);
// Takes the window's new size after a resize or a configuration change.
void engine_update_size(android_engine* engine);
void engine_draw_frame(android_engine* engine);
void ClearScreenAndSwap(xCColor const& color);

void EngineContextLost();
void EngineContextRestored();
void print_cur_config(android_app* app);

using xTInputEventCallback = bool (*)(AInputEvent* event);
using xTSensorEventCallback = void (*)(ASensorEvent const& event);
using xTInputCallback = int (*)(int, int, void*);
void SetInputEventCallback(xTInputEventCallback callback);
void SetSensorEventCallback(xTSensorEventCallback callback);
// Kept only.
void SetInputCallback(xTInputCallback callback);

bool IsReadyToRender();
bool IsUpdating();
bool IsResumed();
bool HasSurface();
bool HasFocus();
bool GetContextJustRestored();
ASensor const* GetAccelerometerSensor();
ASensorEventQueue* GetSensorEventQueue();
EGLDisplay GetDisplay();
EGLSurface GetSurface();
int32_t GetWindowWidth();
int32_t GetWindowHeight();
AConfiguration* GetConfiguration();
bool IsAndroidAppDestroyRequested();
} // namespace xAndroid
