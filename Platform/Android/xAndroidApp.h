// The activity glue: the record the Java main thread and the game thread
// share, the one-byte command pipe between them, the activity entry with its
// sixteen callbacks, the game thread, and the JNI entry and exports.
#pragma once


#include <jni.h>
#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

struct ANativeActivity;
struct AConfiguration;
struct ALooper;
struct AInputQueue;
struct AInputEvent;
struct ANativeWindow;

namespace xAndroid
{
struct android_app;

struct android_poll_source
{
    int32_t m_i32Id;
    android_app* m_pApp;
    void (*m_pfProcess)(android_app* app, android_poll_source* source);
};

struct android_app
{
    void* m_pUserData;
    void (*m_pfOnAppCmd)(android_app* app, int32_t command);
    int32_t (*m_pfOnInputEvent)(android_app* app, AInputEvent* event);
    ANativeActivity* m_pActivity;
    AConfiguration* m_pConfig;
    void* m_pSavedState;
    uint32_t m_u32SavedStateSize;
    ALooper* m_pLooper;
    AInputQueue* m_pInputQueue;
    ANativeWindow* m_pWindow;
    int32_t m_i32ActivityState;
    int32_t m_i32DestroyRequested;
    pthread_mutex_t m_oMutex;
    pthread_cond_t m_oCond;
    int m_iMsgRead;
    int m_iMsgWrite;
    pthread_t m_oThread;
    android_poll_source m_oCmdPollSource;
    android_poll_source m_oInputPollSource;
    int32_t m_i32Running;
    int32_t m_i32StateSaved;
    int32_t m_i32Destroyed;
    AInputQueue* m_pPendingInputQueue;
    ANativeWindow* m_pPendingWindow;
};

enum
{
    APP_CMD_INPUT_CHANGED = 0,
    APP_CMD_INIT_WINDOW = 1,
    APP_CMD_TERM_WINDOW = 2,
    APP_CMD_WINDOW_RESIZED = 3,
    APP_CMD_WINDOW_REDRAW_NEEDED = 4,
    APP_CMD_CONTENT_RECT_CHANGED = 5,
    APP_CMD_GAINED_FOCUS = 6,
    APP_CMD_LOST_FOCUS = 7,
    APP_CMD_CONFIG_CHANGED = 8,
    APP_CMD_LOW_MEMORY = 9,
    APP_CMD_START = 10,
    APP_CMD_RESUME = 11,
    APP_CMD_SAVE_STATE = 12,
    APP_CMD_PAUSE = 13,
    APP_CMD_STOP = 14,
    APP_CMD_DESTROY = 15
};

extern android_app g_oAndroidApp;

extern std::atomic<bool> g_bIsWaitingJavaInit;
extern std::atomic<bool> g_bCanBegin;
extern std::atomic<bool> g_bIsResumed;
extern std::atomic<bool> g_bIsExiting;
using xTMainFunction = int (*)(int, char const* const*);
extern xTMainFunction g_pfMain;
extern jclass g_oJavaActivityClass;
extern char const* const g_szJavaActivityClassPath;

int NativeActivity_OnCreate(ANativeActivity* activity, void* savedState, size_t savedStateSize,
                            xTMainFunction mainFunction);
void* android_app_entry(void* app);
android_app* _GetApp(ANativeActivity* activity);

void Cb_OnStart(ANativeActivity* activity);
void Cb_OnResume(ANativeActivity* activity);
void* Cb_OnSaveInstanceState(ANativeActivity* activity, size_t* outSize);
void Cb_OnPause(ANativeActivity* activity);
void Cb_OnStop(ANativeActivity* activity);
void Cb_OnDestroy(ANativeActivity* activity);
void Cb_OnWindowFocusChanged(ANativeActivity* activity, int hasFocus);
void Cb_OnNativeWindowCreated(ANativeActivity* activity, ANativeWindow* window);
void Cb_OnNativeWindowResized(ANativeActivity* activity, ANativeWindow* window);
void Cb_OnNativeWindowRedrawNeeded(ANativeActivity* activity, ANativeWindow* window);
void Cb_OnNativeWindowDestroyed(ANativeActivity* activity, ANativeWindow* window);
void Cb_OnInputQueueCreated(ANativeActivity* activity, AInputQueue* queue);
void Cb_OnInputQueueDestroyed(ANativeActivity* activity, AInputQueue* queue);
void Cb_OnContentRectChanged(ANativeActivity* activity, void const* rect);
void Cb_OnConfigurationChanged(ANativeActivity* activity);
void Cb_OnLowMemory(ANativeActivity* activity);

// Pauses or resumes the audio on the calling thread (the game thread).
void SetSoundStatus(bool paused);
// What the Java side and the callbacks asked the game thread to do: the
// audio pause and the low-memory flush. Called by the poll.
void ApplyJavaRequests();

// How long the game thread waits before ExitZero after a failure report
// (3 s); tests shorten it.
void SetGameCloseDelay(unsigned microseconds);

void android_app_free(android_app* app);
void android_app_destroy(android_app* app);
int8_t android_app_read_cmd(android_app* app);
void android_app_pre_exec_cmd(android_app* app, int8_t command);
void android_app_post_exec_cmd(android_app* app, int8_t command);
void free_saved_state(android_app* app);
} // namespace xAndroid

extern "C"
{
void ANativeActivity_onCreate(ANativeActivity* activity, void* savedState, size_t savedStateSize);
jint JNI_OnLoad(JavaVM* vm, void* reserved);
void Java_com_KestrelMoor_xKmNativeActivityBase_JavInitSuccess(JNIEnv* env, jobject self);
void Java_com_KestrelMoor_xKmNativeActivityBase_JavInitFailure(JNIEnv* env, jobject self);
void Java_com_KestrelMoor_xKmNativeActivityBase_OnLowMemory(JNIEnv* env, jobject self);
// Hands an activity result to the Play Games service.
void Java_com_KestrelMoor_xKmNativeActivity_nativeOnActivityResult(JNIEnv* env, jobject self, jobject activity,
                                                                  jint requestCode, jint resultCode, jobject intent);
}
