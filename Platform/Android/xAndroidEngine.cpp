// The game thread's side of the activity: the looper drain, the glue's pre-
// and post-steps of every command, the command handler with the EGL display
// and the GPU context hand-over, and the state queries.
#include "Platform/Android/xAndroidEngine.h"

#include "Common/Kernel/Values/xColor.h"
#include "Platform/Android/xAndroidApp.h"
#include "Platform/Android/xAndroidEgl.h"
#include "Platform/Android/xAndroidExpansionFiles.h"
#include "Platform/Android/xAndroidHooks.h"

#include <android/configuration.h>
#include <android/input.h>
#include <android/log.h>
#include <android/looper.h>
#include <android/native_activity.h>
#include <android/native_window.h>
#include <android/sensor.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace
{
// Runs the game thread's half of the activity. PollEvents applies the Java side's requests, then
// hands each looper event to its poll source; a command byte passes through a pre-step, the
// application's handler and a post-step, in that order. The handler builds the EGL display when a
// window arrives; when the window goes it releases the GPU resources before tearing the display
// down, and they return with the next display that succeeds. Window, queue and activity state
// changes are published under the app's mutex with a broadcast, while the engine record holds the
// display, size, sensor and focus that the queries report.
constexpr char c_szTag[] = "xAndroidLog";
constexpr int c_iGraphicsContextType = 1;
constexpr int32_t c_i32AccelerometerRateUs = 16000;

// Cleared at the start of each poll and set by EngineContextRestored, so it reads true from the
// poll that restored the context until the next one begins.
constinit bool g_bContextJustRestored = false;
constinit xAndroid::xTInputEventCallback g_pfAndroidInputEventCallback = nullptr;
constinit xAndroid::xTSensorEventCallback g_pfAndroidSensorEventCallback = nullptr;
constinit xAndroid::xTInputCallback g_pfAndroidInputCallback = nullptr;

void Lock(xAndroid::android_app* app)
{
    pthread_mutex_lock(&app->m_oMutex);
}

void Unlock(xAndroid::android_app* app)
{
    pthread_mutex_unlock(&app->m_oMutex);
}

// One condition serves the window, queue, activity state and saved state changes, so every waiter
// is woken and has to recheck what it waits for.
void Broadcast(xAndroid::android_app* app)
{
    pthread_cond_broadcast(&app->m_oCond);
}

// Lets the library, 2D and 3D layers drop their GPU objects; a hook that is not set is skipped. It
// has to run before engine_term_display, while the context still exists. The flag it leaves makes
// the next successful APP_CMD_INIT_WINDOW reinstall the resources.
void ReleaseGpuResources()
{
    xAndroid::xSPlatformHooks const& oHooks = xAndroid::GetPlatformHooks();
    if (oHooks.m_pfLibraryContextLost)
        oHooks.m_pfLibraryContextLost(c_iGraphicsContextType);
    if (oHooks.m_pf2dContextLost)
        oHooks.m_pf2dContextLost();
    if (oHooks.m_pf3dContextLost)
        oHooks.m_pf3dContextLost();
    xAndroid::g_oAndroidEngine.m_bContextLost = true;
}

// Does nothing without a display. With one, engine_init_display has left the context current on
// this thread, which the GL calls need.
void ClearAndSwap(xAndroid::android_engine const& engine, float red, float green, float blue, float alpha)
{
    if (!engine.m_pDisplay)
        return;
    xAndroid::xSEglCalls const& oEgl = xAndroid::GetEglCalls();
    oEgl.m_pfClearColor(red, green, blue, alpha);
    oEgl.m_pfClear(GL_COLOR_BUFFER_BIT);
    oEgl.m_pfSwapBuffers(engine.m_pDisplay, engine.m_pSurface);
}

// Copies no more than the engine's 12 bytes: a saved state of 20 bytes is cut to 12, and one of 8
// fills the first 8 and leaves the other 4 as they were.
void CopySavedState(xAndroid::android_app const* app, xAndroid::android_engine& engine)
{
    if (!app->m_pSavedState)
        return;
    size_t const uSize = app->m_u32SavedStateSize < sizeof(engine.m_au8SavedState) ? app->m_u32SavedStateSize
                                                                                    : sizeof(engine.m_au8SavedState);
    std::memcpy(engine.m_au8SavedState, app->m_pSavedState, uSize);
}
} // namespace

namespace xAndroid
{
android_engine g_oAndroidEngine;

// Handles events until the looper has none to give or a destroy request has been handled, so a
// single call can process several commands and input batches.
void PollEvents()
{
    g_bContextJustRestored = false;
    android_app* const pApp = &g_oAndroidApp;
    for (;;)
    {
        ApplyJavaRequests();
        // While resumed and focused the wait is 0 and the frame goes on; otherwise -1 blocks, so a
        // paused game does not spin. It is worked out again on each turn because handling an event
        // can coincide with a change of either flag.
        int const iTimeout = (g_bIsResumed && g_oAndroidEngine.m_bFocus) ? 0 : -1;
        void* pData = nullptr;
        int const iIdent = ALooper_pollAll(iTimeout, nullptr, nullptr, &pData);
        // Negative results stand for a timeout, a wake or an error, while the looper identifiers
        // are positive. A wake therefore ends the call even when the wait was unlimited.
        if (iIdent < 0)
            return;
        if (android_poll_source* const pSource = static_cast<android_poll_source*>(pData))
            pSource->m_pfProcess(pApp, pSource);
        if (iIdent == c_iLooperIdSensor && g_oAndroidEngine.m_pAccelerometerSensor)
        {
            ASensorEvent oEvent;
            // The queue is emptied even when no callback is set, since unread events would keep
            // the looper reporting the sensor as ready.
            while (ASensorEventQueue_getEvents(g_oAndroidEngine.m_pSensorEventQueue, &oEvent, 1) > 0)
                if (g_pfAndroidSensorEventCallback)
                    g_pfAndroidSensorEventCallback(oEvent);
        }
        // Tested after each event, so the display goes down on the game thread and nothing further
        // is taken from the looper in this call.
        if (pApp->m_i32DestroyRequested)
        {
            engine_term_display(&g_oAndroidEngine);
            return;
        }
    }
}

// A failed or empty read gives -1, which equals no APP_CMD value, so the pre-step, the handler and
// the post-step all fall to their default case.
int8_t android_app_read_cmd(android_app* app)
{
    int8_t i8Command;
    if (read(app->m_iMsgRead, &i8Command, sizeof(i8Command)) != sizeof(i8Command))
        return -1;
    return i8Command;
}

// Clears pointer and size together, so a repeated call is harmless. It takes no lock itself
// because the callers here already hold the mutex.
void free_saved_state(android_app* app)
{
    std::free(app->m_pSavedState);
    app->m_pSavedState = nullptr;
    app->m_u32SavedStateSize = 0;
}

void process_cmd(android_app* app, android_poll_source*)
{
    int8_t const i8Command = android_app_read_cmd(app);
    // What the callback asked before writing its command (the pause's
    // handler, which writes the player files) is done before the callback
    // is answered.
    ApplyJavaRequests();
    // The old copy goes before the handler allocates a new one; otherwise the handler would
    // overwrite the pointer and leak the block.
    if (i8Command == APP_CMD_SAVE_STATE)
    {
        Lock(app);
        free_saved_state(app);
        Unlock(app);
    }
    // The order brackets the handler. For APP_CMD_INIT_WINDOW the pre-step sets m_pWindow, so the
    // handler can build a surface on it. For APP_CMD_TERM_WINDOW the handler tears the surface
    // down while m_pWindow is still set, and only the post-step makes it null and broadcasts, so
    // whoever waits for null knows that the surface is gone.
    android_app_pre_exec_cmd(app, i8Command);
    if (app->m_pfOnAppCmd)
        app->m_pfOnAppCmd(app, i8Command);
    android_app_post_exec_cmd(app, i8Command);
}

void process_input(android_app* app, android_poll_source*)
{
    AInputEvent* pEvent = nullptr;
    while (AInputQueue_getEvent(app->m_pInputQueue, &pEvent) >= 0)
    {
        __android_log_print(ANDROID_LOG_VERBOSE, c_szTag, "New input event: type=%d\n", AInputEvent_getType(pEvent));
        // A nonzero result means the input method has taken the event; it comes back through the
        // queue later if unused, so it must not be finished here.
        if (AInputQueue_preDispatchEvent(app->m_pInputQueue, pEvent))
            continue;
        int32_t const i32Handled = app->m_pfOnInputEvent ? app->m_pfOnInputEvent(app, pEvent) : 0;
        // Each event not taken above must be finished, or the system counts the application as not
        // responding. A result of 0 leaves it to the default handling.
        AInputQueue_finishEvent(app->m_pInputQueue, pEvent, i32Handled);
    }
}

void android_app_pre_exec_cmd(android_app* app, int8_t command)
{
    switch (command)
    {
    case APP_CMD_INPUT_CHANGED:
        __android_log_write(ANDROID_LOG_VERBOSE, c_szTag, "APP_CMD_INPUT_CHANGED\n");
        Lock(app);
        // The old queue is detached before the pending one replaces it. A null pending queue
        // therefore leaves nothing attached, and the broadcast tells a waiter that the old queue
        // is no longer in use.
        if (app->m_pInputQueue)
            AInputQueue_detachLooper(app->m_pInputQueue);
        app->m_pInputQueue = app->m_pPendingInputQueue;
        if (app->m_pInputQueue)
        {
            __android_log_write(ANDROID_LOG_VERBOSE, c_szTag, "Attaching input queue to looper");
            AInputQueue_attachLooper(app->m_pInputQueue, app->m_pLooper, c_iLooperIdInput, nullptr,
                                     &app->m_oInputPollSource);
        }
        Broadcast(app);
        Unlock(app);
        break;
    case APP_CMD_INIT_WINDOW:
        __android_log_write(ANDROID_LOG_VERBOSE, c_szTag, "APP_CMD_INIT_WINDOW\n");
        Lock(app);
        app->m_pWindow = app->m_pPendingWindow;
        Broadcast(app);
        Unlock(app);
        break;
    case APP_CMD_TERM_WINDOW:
        __android_log_write(ANDROID_LOG_VERBOSE, c_szTag, "APP_CMD_TERM_WINDOW\n");
        Broadcast(app);
        break;
    case APP_CMD_CONFIG_CHANGED:
        __android_log_write(ANDROID_LOG_VERBOSE, c_szTag, "APP_CMD_CONFIG_CHANGED\n");
        AConfiguration_fromAssetManager(app->m_pConfig, app->m_pActivity->assetManager);
        print_cur_config(app);
        break;
    case APP_CMD_START:
    case APP_CMD_RESUME:
    case APP_CMD_PAUSE:
    case APP_CMD_STOP:
        __android_log_print(ANDROID_LOG_VERBOSE, c_szTag, "activityState=%d\n", command);
        Lock(app);
        // The command number doubles as the state: a pause stores 13, the value of APP_CMD_PAUSE,
        // so a waiter can compare the state with the command it sent.
        app->m_i32ActivityState = command;
        Broadcast(app);
        Unlock(app);
        break;
    case APP_CMD_DESTROY:
        // Only raises the flag. The handler and the post-step still run for this command before
        // PollEvents sees the flag and ends the display.
        app->m_i32DestroyRequested = 1;
        break;
    default:
        break;
    }
}

void android_app_post_exec_cmd(android_app* app, int8_t command)
{
    switch (command)
    {
    case APP_CMD_TERM_WINDOW:
        __android_log_write(ANDROID_LOG_VERBOSE, c_szTag, "APP_CMD_TERM_WINDOW\n");
        Lock(app);
        app->m_pWindow = nullptr;
        Broadcast(app);
        Unlock(app);
        break;
    case APP_CMD_RESUME:
        Lock(app);
        free_saved_state(app);
        Unlock(app);
        break;
    case APP_CMD_SAVE_STATE:
        __android_log_write(ANDROID_LOG_VERBOSE, c_szTag, "APP_CMD_SAVE_STATE\n");
        Lock(app);
        // Set after the handler has stored its copy, so a waiter that sees the flag can take the
        // pointer and size.
        app->m_i32StateSaved = 1;
        Broadcast(app);
        Unlock(app);
        break;
    default:
        break;
    }
}

// Expects m_pUserData to point to the android_engine, and relies on the pre-step having already
// updated the app record for this command.
void engine_handle_cmd(android_app* app, int32_t command)
{
    android_engine& oEngine = *static_cast<android_engine*>(app->m_pUserData);
    switch (command)
    {
    case APP_CMD_INIT_WINDOW:
        if (!app->m_pWindow)
            break;
    {
        int const iMade = engine_init_display(&oEngine);
        // Has to follow engine_init_display, which zeroes the first 4 bytes of the engine's state
        // on success; the other way round those restored bytes would be lost. It runs even if the
        // display failed.
        CopySavedState(app, oEngine);
        // A failed set-up keeps the resources released: they are reinstalled
        // with the next window that gets a display.
        if (iMade != 0)
            break;
        // The first window skips this, as nothing has been released yet. The hooks create GPU
        // objects, so they need the context that was just made current.
        if (oEngine.m_bContextLost)
            EngineContextRestored();
        ClearAndSwap(oEngine, 0.0f, 0.0f, 0.0f, 1.0f);
        break;
    }
    case APP_CMD_TERM_WINDOW:
        // The release comes before the tear-down because the hooks need a live context. During
        // exit the hooks are skipped and the resources go with the context.
        if (!g_bIsExiting)
            ReleaseGpuResources();
        engine_term_display(&oEngine);
        break;
    case APP_CMD_WINDOW_RESIZED:
    case APP_CMD_CONFIG_CHANGED:
        engine_update_size(&oEngine);
        break;
    case APP_CMD_GAINED_FOCUS:
        // The accelerometer runs only between gaining and losing focus, which saves power. A
        // period of 16000 microseconds asks for about 62 events a second.
        if (oEngine.m_pAccelerometerSensor)
        {
            ASensorEventQueue_enableSensor(oEngine.m_pSensorEventQueue, oEngine.m_pAccelerometerSensor);
            ASensorEventQueue_setEventRate(oEngine.m_pSensorEventQueue, oEngine.m_pAccelerometerSensor,
                                           c_i32AccelerometerRateUs);
        }
        break;
    case APP_CMD_LOST_FOCUS:
        if (oEngine.m_pAccelerometerSensor)
            ASensorEventQueue_disableSensor(oEngine.m_pSensorEventQueue, oEngine.m_pAccelerometerSensor);
        ClearAndSwap(oEngine, 0.0f, 0.0f, 0.0f, 1.0f);
        break;
    case APP_CMD_SAVE_STATE:
    {
        // Allocated with malloc because free_saved_state releases it with free. If this fails,
        // pointer and size stay null and 0 as process_cmd left them, and the post-step still
        // raises the saved flag, so a waiter is not left hanging.
        void* const pState = std::malloc(sizeof(oEngine.m_au8SavedState));
        if (!pState)
            break;
        std::memcpy(pState, oEngine.m_au8SavedState, sizeof(oEngine.m_au8SavedState));
        app->m_pSavedState = pState;
        app->m_u32SavedStateSize = sizeof(oEngine.m_au8SavedState);
        break;
    }
    default:
        break;
    }
}

// Without a callback the answer is 0, unhandled, so the system applies its default action to the
// event.
int32_t engine_handle_input(android_app*, AInputEvent* event)
{
    return g_pfAndroidInputEventCallback ? (g_pfAndroidInputEventCallback(event) ? 1 : 0) : 0;
}

// Works on local variables and writes to the engine only once each step has succeeded, so a
// failure leaves the record as it was. The window must already be in m_pWindow.
int engine_init_display(android_engine* engine)
{
    xSEglCalls const& oEgl = GetEglCalls();
    EGLint const aiAttributes[] = {EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_BLUE_SIZE, 8, EGL_GREEN_SIZE, 8,
                                   EGL_RED_SIZE,     8,              EGL_DEPTH_SIZE, 24, EGL_NONE};
    EGLint const aiContextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLDisplay const pDisplay = oEgl.m_pfGetDisplay(EGL_DEFAULT_DISPLAY);
    if (pDisplay == EGL_NO_DISPLAY || !oEgl.m_pfInitialize(pDisplay, nullptr, nullptr))
        return -1;
    EGLConfig pConfig = nullptr;
    EGLint iConfigs = 0;
    EGLint iFormat = 0;
    EGLSurface pSurface = EGL_NO_SURFACE;
    EGLContext pContext = EGL_NO_CONTEXT;
    EGLint iWidth = 0, iHeight = 0;
    // eglChooseConfig can succeed with no matching configuration, so the count is tested as well
    // before pConfig is used.
    bool bMade = oEgl.m_pfChooseConfig(pDisplay, aiAttributes, &pConfig, 1, &iConfigs) && iConfigs > 0 &&
                 oEgl.m_pfGetConfigAttrib(pDisplay, pConfig, EGL_NATIVE_VISUAL_ID, &iFormat);
    if (bMade)
    {
        // Zero width and height keep the window's own size; only the buffer format is set, to the
        // one the chosen configuration needs for its surface.
        ANativeWindow_setBuffersGeometry(engine->m_pApp->m_pWindow, 0, 0, iFormat);
        pSurface = oEgl.m_pfCreateWindowSurface(pDisplay, pConfig, engine->m_pApp->m_pWindow, nullptr);
        pContext = oEgl.m_pfCreateContext(pDisplay, pConfig, EGL_NO_CONTEXT, aiContextAttributes);
        bMade = pSurface != EGL_NO_SURFACE && pContext != EGL_NO_CONTEXT &&
                oEgl.m_pfMakeCurrent(pDisplay, pSurface, pSurface, pContext) &&
                oEgl.m_pfQuerySurface(pDisplay, pSurface, EGL_WIDTH, &iWidth) &&
                oEgl.m_pfQuerySurface(pDisplay, pSurface, EGL_HEIGHT, &iHeight);
    }
    if (!bMade)
    {
        // Nothing half-made stays behind.
        oEgl.m_pfMakeCurrent(pDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        // Surface and context are both attempted before either is checked, so one may exist
        // without the other and each is tested by itself.
        if (pContext != EGL_NO_CONTEXT)
            oEgl.m_pfDestroyContext(pDisplay, pContext);
        if (pSurface != EGL_NO_SURFACE)
            oEgl.m_pfDestroySurface(pDisplay, pSurface);
        oEgl.m_pfTerminate(pDisplay);
        __android_log_write(ANDROID_LOG_ERROR, c_szTag, "EGL display could not be created");
        return -1;
    }
    engine->m_pDisplay = pDisplay;
    engine->m_pSurface = pSurface;
    engine->m_pContext = pContext;
    engine->m_i32Width = iWidth;
    engine->m_i32Height = iHeight;
    std::memset(engine->m_au8SavedState, 0, 4);
    oEgl.m_pfDisable(GL_CULL_FACE);
    oEgl.m_pfDisable(GL_DEPTH_TEST);
    return 0;
}

// Refreshes the stored size without rebuilding the surface. It does nothing until there is both a
// surface and a window.
void engine_update_size(android_engine* engine)
{
    if (engine->m_pSurface == EGL_NO_SURFACE || !engine->m_pApp->m_pWindow)
        return;
    // The window knows its new size at once; the surface may tell it only
    // after its next swap.
    int32_t iWidth = ANativeWindow_getWidth(engine->m_pApp->m_pWindow);
    int32_t iHeight = ANativeWindow_getHeight(engine->m_pApp->m_pWindow);
    // The window reports an error as a negative size; the surface's own size then serves instead.
    if (iWidth <= 0 || iHeight <= 0)
    {
        xSEglCalls const& oEgl = GetEglCalls();
        EGLint iSurfaceWidth = 0, iSurfaceHeight = 0;
        if (!oEgl.m_pfQuerySurface(engine->m_pDisplay, engine->m_pSurface, EGL_WIDTH, &iSurfaceWidth) ||
            !oEgl.m_pfQuerySurface(engine->m_pDisplay, engine->m_pSurface, EGL_HEIGHT, &iSurfaceHeight))
            return;
        iWidth = iSurfaceWidth;
        iHeight = iSurfaceHeight;
    }
    // Turning from 1920x1080 to 1080x1920 is stored and logged, while a configuration change that
    // keeps the size ends here, as does an empty size.
    if (iWidth <= 0 || iHeight <= 0 || (iWidth == engine->m_i32Width && iHeight == engine->m_i32Height))
        return;
    __android_log_print(ANDROID_LOG_INFO, c_szTag, "The window is now %dx%d", iWidth, iHeight);
    engine->m_i32Width = iWidth;
    engine->m_i32Height = iHeight;
}

// May be called repeatedly: APP_CMD_TERM_WINDOW and the destroy path in PollEvents can both reach
// it, and the second call finds no display. Width and height keep their last values.
void engine_term_display(android_engine* engine)
{
    if (engine->m_pDisplay != EGL_NO_DISPLAY)
    {
        xSEglCalls const& oEgl = GetEglCalls();
        // The context is unbound first because EGL puts off destroying a context or surface that
        // is still current.
        oEgl.m_pfMakeCurrent(engine->m_pDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (engine->m_pContext != EGL_NO_CONTEXT)
            oEgl.m_pfDestroyContext(engine->m_pDisplay, engine->m_pContext);
        if (engine->m_pSurface != EGL_NO_SURFACE)
            oEgl.m_pfDestroySurface(engine->m_pDisplay, engine->m_pSurface);
        oEgl.m_pfTerminate(engine->m_pDisplay);
    }
    engine->m_pDisplay = EGL_NO_DISPLAY;
    engine->m_pSurface = EGL_NO_SURFACE;
    engine->m_pContext = EGL_NO_CONTEXT;
}

void engine_draw_frame(android_engine* engine)
{
    ClearAndSwap(*engine, 0.0f, 0.0f, 0.0f, 1.0f);
}

void ClearScreenAndSwap(xCColor const& color)
{
    ClearAndSwap(g_oAndroidEngine, color.m_fR, color.m_fG, color.m_fB, color.m_fA);
}

void EngineContextLost()
{
    ReleaseGpuResources();
}

// Undoes ReleaseGpuResources on a new context. The GL state hook goes first, since a new context
// starts from default state and the later hooks build on it. During exit it returns early and the
// lost flag stays set.
void EngineContextRestored()
{
    if (g_bIsExiting)
        return;
    xSPlatformHooks const& oHooks = GetPlatformHooks();
    if (oHooks.m_pfGlStateReset)
        oHooks.m_pfGlStateReset();
    if (oHooks.m_pf2dContextRestored)
        oHooks.m_pf2dContextRestored();
    if (oHooks.m_pf3dContextRestored)
        oHooks.m_pf3dContextRestored();
    if (oHooks.m_pfLibraryContextRestored)
        oHooks.m_pfLibraryContextRestored(c_iGraphicsContextType);
    g_oAndroidEngine.m_bContextLost = false;
    g_bContextJustRestored = true;
}

void print_cur_config(android_app* app)
{
    AConfiguration* const pConfig = app->m_pConfig;
    // The configuration calls fill exactly two characters with no terminator, which is why they
    // are printed one by one and not as strings.
    char acLanguage[2], acCountry[2];
    AConfiguration_getLanguage(pConfig, acLanguage);
    AConfiguration_getCountry(pConfig, acCountry);
    __android_log_print(ANDROID_LOG_VERBOSE, c_szTag,
                        "Config: mcc=%d mnc=%d lang=%c%c cnt=%c%c orien=%d touch=%d dens=%d keys=%d nav=%d keysHid=%d "
                        "navHid=%d sdk=%d size=%d long=%d modetype=%d modenight=%d",
                        AConfiguration_getMcc(pConfig), AConfiguration_getMnc(pConfig), acLanguage[0], acLanguage[1],
                        acCountry[0], acCountry[1], AConfiguration_getOrientation(pConfig),
                        AConfiguration_getTouchscreen(pConfig), AConfiguration_getDensity(pConfig),
                        AConfiguration_getKeyboard(pConfig), AConfiguration_getNavigation(pConfig),
                        AConfiguration_getKeysHidden(pConfig), AConfiguration_getNavHidden(pConfig),
                        AConfiguration_getSdkVersion(pConfig), AConfiguration_getScreenSize(pConfig),
                        AConfiguration_getScreenLong(pConfig), AConfiguration_getUiModeType(pConfig),
                        AConfiguration_getUiModeNight(pConfig));
}

void SetInputEventCallback(xTInputEventCallback callback)
{
    g_pfAndroidInputEventCallback = callback;
}

void SetSensorEventCallback(xTSensorEventCallback callback)
{
    g_pfAndroidSensorEventCallback = callback;
}

void SetInputCallback(xTInputCallback callback)
{
    g_pfAndroidInputCallback = callback;
}

// Asks for a surface on top of what IsUpdating asks, so the game can be updating while it has
// nothing to draw on.
bool IsReadyToRender()
{
    return g_bIsResumed && g_oAndroidEngine.m_pSurface != EGL_NO_SURFACE && g_oAndroidEngine.m_bFocus;
}

bool IsUpdating()
{
    return g_bIsResumed && g_oAndroidEngine.m_bFocus;
}

bool IsResumed()
{
    return g_bIsResumed;
}

bool HasSurface()
{
    return g_oAndroidEngine.m_pSurface != EGL_NO_SURFACE;
}

bool HasFocus()
{
    return g_oAndroidEngine.m_bFocus;
}

bool GetContextJustRestored()
{
    return g_bContextJustRestored;
}

ASensor const* GetAccelerometerSensor()
{
    return g_oAndroidEngine.m_pAccelerometerSensor;
}

ASensorEventQueue* GetSensorEventQueue()
{
    return g_oAndroidEngine.m_pSensorEventQueue;
}

EGLDisplay GetDisplay()
{
    return g_oAndroidEngine.m_pDisplay;
}

EGLSurface GetSurface()
{
    return g_oAndroidEngine.m_pSurface;
}

// Gives the last size stored, which outlives the display; HasSurface tells whether there is
// anything to draw on now.
int32_t GetWindowWidth()
{
    return g_oAndroidEngine.m_i32Width;
}

int32_t GetWindowHeight()
{
    return g_oAndroidEngine.m_i32Height;
}

AConfiguration* GetConfiguration()
{
    return g_oAndroidApp.m_pConfig;
}

// Turns true in the pre-step of APP_CMD_DESTROY, shortly before PollEvents tears the display down.
bool IsAndroidAppDestroyRequested()
{
    return g_oAndroidApp.m_i32DestroyRequested != 0;
}
} // namespace xAndroid
