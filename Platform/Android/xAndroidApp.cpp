// The activity entry, its callbacks on the Java main thread, the hand-shakes
// through the command pipe, and the game thread that runs the application.
#include "Platform/Android/xAndroidApp.h"

#include "Common/Kernel/Application/xApplication.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Platform/Android/xAndroid.h"
#include "Platform/Android/xAndroidEngine.h"
#include "Platform/Android/xAndroidExpansionFiles.h"
#include "Platform/Android/xAndroidHooks.h"
#include "Platform/Android/xAndroidJava.h"
#include "Common/Kernel/Application/xJniThreadEnvironment.h"

#include <android/configuration.h>
#include <android/input.h>
#include <android/log.h>
#include <android/looper.h>
#include <android/native_activity.h>
#include <android/sensor.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Connects the Android activity to the game thread. The callbacks on the main thread post one-byte
// commands into a pipe that the game thread's looper watches, and those that hand over a state, a
// window or an input queue then wait on the record's condition until the game thread has taken it.
// Creation starts the thread and waits until it runs; destruction waits until it has cleaned up.
// In between, the thread waits for Java's answer, focus and a surface, then runs the application.
// Sound and low-memory requests travel as atomics beside the pipe.
constexpr char c_szTag[] = "xAndroidLog";

enum ESoundRequest : int
{
    SoundRequestNone = 0,
    SoundRequestPause,
    SoundRequestResume
};

// Set by the callbacks and the Java exports, carried out by the game thread.
std::atomic<int> g_iSoundRequest{SoundRequestNone};
std::atomic<bool> g_bLowMemoryRequested{false};
// In microseconds, so three seconds by default; slept before the process exits when Java's
// initialisation has failed.
std::atomic<unsigned> g_uGameCloseDelayUs{3000000};
// Whether the activity's lock exists: made at its creation, destroyed with it.
// A Java call after the destroy (or before any creation) finds none to take.
std::atomic<bool> g_bAppLockMade{false};

void Lock(xAndroid::android_app* app)
{
    pthread_mutex_lock(&app->m_oMutex);
}

void Unlock(xAndroid::android_app* app)
{
    pthread_mutex_unlock(&app->m_oMutex);
}

// Call with the lock held: the wait releases the mutex, so the game thread can change the record,
// and takes it again before returning. A wake-up may be spurious or meant for another change, so
// every caller tests its condition in a loop.
void Wait(xAndroid::android_app* app)
{
    pthread_cond_wait(&app->m_oCond, &app->m_oMutex);
}

void WriteCmd(xAndroid::android_app* app, int8_t command)
{
    if (write(app->m_iMsgWrite, &command, sizeof(command)) != sizeof(command))
        __android_log_print(ANDROID_LOG_ERROR, c_szTag, "Failure writing android_app cmd: %s", std::strerror(errno));
}

// Posts a lifecycle command and blocks the main thread until the record's activity state equals
// it, so the activity does not move on before the game thread has followed.
void SetActivityState(xAndroid::android_app* app, int8_t command)
{
    Lock(app);
    WriteCmd(app, command);
    while (app->m_i32ActivityState != command)
        Wait(app);
    Unlock(app);
}

// Replacing window A by B posts the end of A, then the start of B, and waits until the game thread
// holds B. A first window posts only the start, and a null window only the end of the old one.
void SetWindow(xAndroid::android_app* app, ANativeWindow* window)
{
    Lock(app);
    if (app->m_pPendingWindow)
        WriteCmd(app, xAndroid::APP_CMD_TERM_WINDOW);
    // Changed under the lock and before the wait, since the loop below compares the game thread's
    // window with this value.
    app->m_pPendingWindow = window;
    if (window)
        WriteCmd(app, xAndroid::APP_CMD_INIT_WINDOW);
    while (app->m_pWindow != app->m_pPendingWindow)
        Wait(app);
    Unlock(app);
}

// One command serves both a new queue and a null one; the game thread learns which from the
// pending pointer. The wait ends when its own pointer matches.
void SetInput(xAndroid::android_app* app, AInputQueue* queue)
{
    Lock(app);
    app->m_pPendingInputQueue = queue;
    WriteCmd(app, xAndroid::APP_CMD_INPUT_CHANGED);
    while (app->m_pInputQueue != app->m_pPendingInputQueue)
        Wait(app);
    Unlock(app);
}

// True until Java reports success or failure of its initialisation; the callbacks that test it
// then return without posting anything.
bool IsIgnored()
{
    return xAndroid::g_bIsWaitingJavaInit;
}

// A pending Java exception is logged and cleared; true when there was one.
bool ClearJavaException(JNIEnv* env, char const* call)
{
    if (!env->ExceptionCheck())
        return false;
    // JNI permits very few calls while an exception is pending, so it is cleared before the caller
    // can make another.
    env->ExceptionClear();
    __android_log_print(ANDROID_LOG_ERROR, c_szTag, "Java exception in %s", call);
    return true;
}

void ReadPackage()
{
    // The version request takes the package name, so the name is requested first.
    xAndroid::RequestVersionCode(xAndroid::RequestPackageName());
}

// The engine's command line: the words of the intent's arguments, given to
// the application's command line when nothing filled it (or to one made
// here when there is none). They stay until the process ends.
void ReadCommandLine()
{
    xCCommandLine* const pLine = xCCommandLine::GetInstance();
    // Words that are already there win over the intent's arguments.
    if (pLine && pLine->GetCount() != 0)
        return;
    xCTString<char> const sArguments = xAndroid::RequestIntentArguments();
    // The command line views its words: they stay with it.
    static std::vector<std::string> s_vWords;
    static std::vector<char const*> s_vpWords;
    s_vWords.clear();
    s_vpWords.clear();
    // Splits at white space only: "-a  -b" gives "-a" and "-b", and quotation marks do not hold
    // words together.
    std::istringstream oWords(std::string(sArguments.Sz(), sArguments.GetLength()));
    for (std::string sWord; oWords >> sWord;)
        s_vWords.push_back(sWord);
    if (s_vWords.empty())
        return;
    // The pointers are taken only after the last word is stored: a growing vector moves its
    // strings, and earlier pointers would dangle.
    for (std::string const& rWord : s_vWords)
        s_vpWords.push_back(rWord.c_str());
    if (pLine)
        pLine->Build(int(s_vpWords.size()), s_vpWords.data());
    else
    {
        // Made once and never deleted, so it stays valid when a later game thread runs in the same
        // process.
        static xCCommandLine* const s_pCommandLine = new xCCommandLine(int(s_vpWords.size()), s_vpWords.data());
        (void)s_pCommandLine;
    }
    __android_log_print(ANDROID_LOG_INFO, c_szTag, "Command line: %s", sArguments.Sz());
}

void StartPlayGames(xAndroid::android_app* app)
{
    xAndroid::xSPlayGamesHooks const& oHooks = xAndroid::GetPlayGamesHooks();
    if (oHooks.m_pfStart)
        oHooks.m_pfStart(app);
    else
        __android_log_write(ANDROID_LOG_INFO, c_szTag, "Play Games: no service in this build");
}

// A finishing activity signs the player out. One destroyed only to be made
// again keeps the player signed in (a sign-out would stop the service's
// automatic sign-in for good); either way the service goes with its
// activity, and the next game thread makes it for the new one.
void SignOutOfPlayGames()
{
    xAndroid::xSPlayGamesHooks const& oHooks = xAndroid::GetPlayGamesHooks();
    if (!xAndroid::IsActivityFinishing())
        __android_log_write(ANDROID_LOG_INFO, c_szTag, "Play Games: the activity is made again: no sign-out");
    else if (oHooks.m_pfSignOut && oHooks.m_pfSignOut())
    {
        // The answer comes on the service's threads and does not wake the
        // looper: once destruction is requested no event will come either, so
        // the poll (which would wait for one) gives way to a short sleep.
        while (oHooks.m_pfIsAuthOperationProcessing && oHooks.m_pfIsAuthOperationProcessing())
        {
            if (xAndroid::IsAndroidAppDestroyRequested())
                usleep(1000);
            else
                xAndroid::PollEvents();
        }
    }
    if (oHooks.m_pfRelease)
        oHooks.m_pfRelease();
}

// All the conditions must hold at the same moment: focus lost while the surface is still awaited
// makes this false again.
bool IsReadyToBegin()
{
    return xAndroid::g_bIsResumed && xAndroid::HasSurface() && xAndroid::HasFocus() &&
           !xAndroid::IsObbOperationPending() && !xAndroid::g_bIsWaitingJavaInit;
}

// Runs on the game thread, from the expansion files to the end of the application. The sign-out
// comes after the application has returned, so a caller can tear down the rest afterwards.
void RunApplication()
{
    __android_log_write(ANDROID_LOG_INFO, c_szTag, "Loop will begin");
    xAndroid::InitObbMode();
    while (xAndroid::IsObbOperationPending() && !xAndroid::IsAndroidAppDestroyRequested())
    {
        // Commands must be read during this wait too, because the main thread may be blocked in a
        // callback until one is answered.
        xAndroid::PollEvents();
        // The answers come on the storage manager's thread, not through the looper.
        if (xAndroid::IsObbOperationPending())
            usleep(1000);
    }
    // Without its main image the resource root points nowhere.
    if (!xAndroid::CheckMainObbMounted())
        return;
    // Started only after the image check, so the early return above leaves no service to release.
    StartPlayGames(&xAndroid::g_oAndroidApp);
    // A main function given to NativeActivity_OnCreate takes precedence; without one the
    // registered application object is run, and with neither nothing runs.
    if (xAndroid::g_pfMain)
        xAndroid::g_pfMain(0, nullptr);
    else if (xIApplication* const pApplication = xIApplication::GetInstance())
    {
        pApplication->Initialize();
        pApplication->RunUntilMustTerminate();
        pApplication->Terminate();
    }
    SignOutOfPlayGames();
}
} // namespace

namespace xAndroid
{
// One record for the process, cleared and filled again for each activity. Its static storage lets
// the Java exports reach it without an activity pointer.
android_app g_oAndroidApp;
std::atomic<bool> g_bIsWaitingJavaInit{true};
// Java's answer; it counts only once g_bIsWaitingJavaInit is false.
std::atomic<bool> g_bCanBegin{false};
std::atomic<bool> g_bIsResumed{false};
// Set by the game thread before it tears down, so that the low-memory export stops posting
// commands to it.
std::atomic<bool> g_bIsExiting{false};
xTMainFunction g_pfMain = nullptr;
// A global reference made in JNI_OnLoad, hence usable from other threads and after that call has
// returned.
jclass g_oJavaActivityClass = nullptr;
char const* const g_szJavaActivityClassPath = "com/KestrelMoor/xKmNativeActivity";

// Runs on the main thread. It prepares the record, its lock and the pipe, starts the game thread
// and returns 0 once that thread is running; when the pipe cannot be made it undoes its work and
// returns the pipe's error. The main function may be null.
int NativeActivity_OnCreate(ANativeActivity* activity, void* savedState, size_t savedStateSize,
                            xTMainFunction mainFunction)
{
    g_pfMain = mainFunction;
    // A new activity in the same process starts paused, whatever the last one was.
    g_bIsResumed = false;
    // The activity keeps a pointer to this table, so it must outlive the call. The entries are
    // matched by position and must follow the order of the platform's structure.
    static ANativeActivityCallbacks s_oCallbacks = {
        &Cb_OnStart,        &Cb_OnResume,
        &Cb_OnSaveInstanceState, &Cb_OnPause,
        &Cb_OnStop,         &Cb_OnDestroy,
        &Cb_OnWindowFocusChanged, &Cb_OnNativeWindowCreated,
        &Cb_OnNativeWindowResized, &Cb_OnNativeWindowRedrawNeeded,
        &Cb_OnNativeWindowDestroyed, &Cb_OnInputQueueCreated,
        &Cb_OnInputQueueDestroyed, &Cb_OnContentRectChanged,
        &Cb_OnConfigurationChanged, &Cb_OnLowMemory,
    };
    activity->callbacks = &s_oCallbacks;

    android_app* const pApp = &g_oAndroidApp;
    // Clears the running and destroyed marks of an earlier activity, which would end the waits too
    // soon. It must precede the creation of the mutex and condition, which live in the same
    // record.
    std::memset(static_cast<void*>(pApp), 0, sizeof(*pApp));
    pApp->m_pActivity = activity;
    _SetActivity(activity);
    pthread_mutex_init(&pApp->m_oMutex, nullptr);
    pthread_cond_init(&pApp->m_oCond, nullptr);
    // Raised only when both the mutex and the condition exist, as the low-memory export takes the
    // lock on the strength of this flag.
    g_bAppLockMade = true;
    // The platform's buffer belongs to the caller, while the game thread reads the state later, so
    // it is copied.
    if (savedState && savedStateSize)
    {
        pApp->m_pSavedState = std::malloc(savedStateSize);
        if (pApp->m_pSavedState)
        {
            std::memcpy(pApp->m_pSavedState, savedState, savedStateSize);
            pApp->m_u32SavedStateSize = uint32_t(savedStateSize);
        }
    }
    int aiPipe[2];
    if (int const iResult = pipe(aiPipe); iResult != 0)
    {
        __android_log_print(ANDROID_LOG_ERROR, c_szTag, "could not create pipe: %s", std::strerror(errno));
        free_saved_state(pApp);
        g_bAppLockMade = false;
        pthread_cond_destroy(&pApp->m_oCond);
        pthread_mutex_destroy(&pApp->m_oMutex);
        return iResult;
    }
    // The game thread's looper watches the read end; the callbacks write to the other.
    pApp->m_iMsgRead = aiPipe[0];
    pApp->m_iMsgWrite = aiPipe[1];

    pthread_attr_t oAttributes;
    pthread_attr_init(&oAttributes);
    // No one joins the thread; its end is announced through m_i32Destroyed instead.
    pthread_attr_setdetachstate(&oAttributes, PTHREAD_CREATE_DETACHED);
    pthread_create(&pApp->m_oThread, &oAttributes, &android_app_entry, pApp);
    pthread_attr_destroy(&oAttributes);

    Lock(pApp);
    // The game thread sets up its looper and engine record before it raises this mark, so no
    // callback can meet them half made.
    while (!pApp->m_i32Running)
        Wait(pApp);
    Unlock(pApp);
    // _GetApp reads this in the callbacks. They come on this same thread, so none can run before
    // it is set.
    activity->instance = pApp;
    return 0;
}

android_app* _GetApp(ANativeActivity* activity)
{
    return static_cast<android_app*>(activity->instance);
}

void Cb_OnStart(ANativeActivity* activity)
{
    if (IsIgnored())
        return;
    SetActivityState(_GetApp(activity), APP_CMD_START);
}

void Cb_OnResume(ANativeActivity* activity)
{
    if (IsIgnored())
        return;
    g_bIsResumed = true;
    // Stored before the command is posted, so the request is already there when the command wakes
    // the game thread.
    g_iSoundRequest = SoundRequestResume;
    SetActivityState(_GetApp(activity), APP_CMD_RESUME);
}

// Asks the game thread for its state and hands the buffer to the platform, which frees it. Without
// a state the result is null and the size is left untouched.
void* Cb_OnSaveInstanceState(ANativeActivity* activity, size_t* outSize)
{
    if (IsIgnored())
        return nullptr;
    android_app* const pApp = _GetApp(activity);
    Lock(pApp);
    // Reset first, or the mark of an earlier save would end the wait before the new state is
    // written.
    pApp->m_i32StateSaved = 0;
    WriteCmd(pApp, APP_CMD_SAVE_STATE);
    while (!pApp->m_i32StateSaved)
        Wait(pApp);
    void* const pState = pApp->m_pSavedState;
    if (pState)
    {
        *outSize = pApp->m_u32SavedStateSize;
        // The buffer now belongs to the caller; the record forgets it so that free_saved_state
        // does not free it a second time.
        pApp->m_pSavedState = nullptr;
        pApp->m_u32SavedStateSize = 0;
    }
    Unlock(pApp);
    return pState;
}

void Cb_OnPause(ANativeActivity* activity)
{
    if (IsIgnored())
        return;
    g_bIsResumed = false;
    g_iSoundRequest = SoundRequestPause;
    SetActivityState(_GetApp(activity), APP_CMD_PAUSE);
}

void Cb_OnStop(ANativeActivity* activity)
{
    if (IsIgnored())
        return;
    g_bIsResumed = false;
    SetActivityState(_GetApp(activity), APP_CMD_STOP);
}

void Cb_OnDestroy(ANativeActivity* activity)
{
    if (IsIgnored())
        return;
    android_app_free(_GetApp(activity));
}

void Cb_OnWindowFocusChanged(ANativeActivity* activity, int hasFocus)
{
    if (IsIgnored())
        return;
    __android_log_print(ANDROID_LOG_VERBOSE, c_szTag, "WindowFocusChanged: %p -- %d\n", static_cast<void*>(activity),
                        hasFocus);
    g_oAndroidEngine.m_bFocus = hasFocus != 0;
    // Focus changes are posted without waiting, unlike the window and lifecycle changes.
    WriteCmd(_GetApp(activity), hasFocus ? APP_CMD_GAINED_FOCUS : APP_CMD_LOST_FOCUS);
}

void Cb_OnNativeWindowCreated(ANativeActivity* activity, ANativeWindow* window)
{
    if (IsIgnored())
        return;
    SetWindow(_GetApp(activity), window);
}

void Cb_OnNativeWindowResized(ANativeActivity* activity, ANativeWindow*)
{
    if (IsIgnored())
        return;
    WriteCmd(_GetApp(activity), APP_CMD_WINDOW_RESIZED);
}

void Cb_OnNativeWindowRedrawNeeded(ANativeActivity*, ANativeWindow*)
{
}

void Cb_OnNativeWindowDestroyed(ANativeActivity* activity, ANativeWindow*)
{
    if (IsIgnored())
        return;
    // Returns only after the game thread has let go of the window, since the platform may take it
    // back as soon as the callback ends.
    SetWindow(_GetApp(activity), nullptr);
}

void Cb_OnInputQueueCreated(ANativeActivity* activity, AInputQueue* queue)
{
    if (IsIgnored())
        return;
    SetInput(_GetApp(activity), queue);
}

void Cb_OnInputQueueDestroyed(ANativeActivity* activity, AInputQueue*)
{
    if (IsIgnored())
        return;
    // The same holds for the queue: the game thread must have dropped it before this returns.
    SetInput(_GetApp(activity), nullptr);
}

void Cb_OnContentRectChanged(ANativeActivity*, void const*)
{
}

void Cb_OnConfigurationChanged(ANativeActivity* activity)
{
    if (IsIgnored())
        return;
    WriteCmd(_GetApp(activity), APP_CMD_CONFIG_CHANGED);
}

void Cb_OnLowMemory(ANativeActivity* activity)
{
    if (IsIgnored())
        return;
    WriteCmd(_GetApp(activity), APP_CMD_LOW_MEMORY);
}

void SetSoundStatus(bool paused)
{
    if (GetPlatformHooks().m_pfSetSoundPaused)
        GetPlatformHooks().m_pfSetSoundPaused(paused);
}

// Carries out the requests left in the atomics. Each exchange reads and clears in one step, so a
// request is acted on once. Only the latest sound request survives: a pause followed by a resume
// before this runs yields just the resume, and OnPause is not called.
void ApplyJavaRequests()
{
    int const iSound = g_iSoundRequest.exchange(SoundRequestNone);
    if (iSound != SoundRequestNone)
        SetSoundStatus(iSound == SoundRequestPause);
    if (iSound == SoundRequestPause)
        if (xIApplication* const pApplication = xIApplication::GetInstance())
            pApplication->OnPause();
    if (g_bLowMemoryRequested.exchange(false))
        if (xIApplication* const pApplication = xIApplication::GetInstance())
            pApplication->OnLowMemory();
}

void SetGameCloseDelay(unsigned microseconds)
{
    g_uGameCloseDelayUs = microseconds;
}

// The whole life of the game thread: it attaches to Java, sets up its looper and engine record,
// releases the waiting main thread, reads the package, waits until the game may begin, runs it and
// tears down. Until m_i32Running is set the main thread is blocked in NativeActivity_OnCreate, so
// the record can be filled without the lock.
void* android_app_entry(void* app)
{
    android_app* const pApp = static_cast<android_app*>(app);
    __android_log_write(ANDROID_LOG_INFO, c_szTag,
                        "\n\n////////////////////////////////\n\tApplication Entry point.\n////////////////////////////////\n\n");
    // Set while the main thread still waits, so callbacks that follow the creation find it raised.
    g_bIsWaitingJavaInit = true;
    // A new activity in the same process starts without the last one's exit.
    g_bIsExiting = false;
    g_oAndroidEngine.m_bContextLost = false;

    pApp->m_pConfig = AConfiguration_new();
    AConfiguration_fromAssetManager(pApp->m_pConfig, pApp->m_pActivity->assetManager);
    xCJniThreadEnvironment& oJni = GetGameThreadJniEnvironment();
    // Each game thread attaches itself and detaches before it ends: a thread
    // leaving attached aborts the process.
    if (!oJni.Attach(pApp->m_pActivity->vm))
        __android_log_write(ANDROID_LOG_ERROR, c_szTag, "Cannot attach the game thread to the Java VM");
    print_cur_config(pApp);

    pApp->m_oCmdPollSource = {c_iLooperIdMain, pApp, &process_cmd};
    pApp->m_oInputPollSource = {c_iLooperIdInput, pApp, &process_input};
    ALooper* const pLooper = ALooper_prepare(ALOOPER_PREPARE_ALLOW_NON_CALLBACKS);
    // No callback function is given, which the looper accepts only with the option passed to
    // ALooper_prepare. Polling then returns the identifier and this poll source.
    ALooper_addFd(pLooper, pApp->m_iMsgRead, c_iLooperIdMain, ALOOPER_EVENT_INPUT, nullptr, &pApp->m_oCmdPollSource);
    pApp->m_pLooper = pLooper;

    // The platform record is ready before the entry is released: callbacks
    // may come at once.
    android_engine& oEngine = g_oAndroidEngine;
    // Clears the focus, sensor and saved-state fields of an earlier activity; the pointers set
    // below would be lost if this came after them.
    std::memset(static_cast<void*>(&oEngine), 0, sizeof(oEngine));
    oEngine.m_pApp = pApp;
    pApp->m_pUserData = &oEngine;
    pApp->m_pfOnAppCmd = &engine_handle_cmd;
    pApp->m_pfOnInputEvent = &engine_handle_input;

    Lock(pApp);
    // From here on the main thread goes on and callbacks may post commands, so the pipe must
    // already be on the looper.
    pApp->m_i32Running = 1;
    pthread_cond_broadcast(&pApp->m_oCond);
    Unlock(pApp);

    // Must precede SetObbFileNames, which takes the package name and the version code.
    ReadPackage();
    ReadCommandLine();
    __android_log_print(ANDROID_LOG_INFO, c_szTag, "Application ID: %s", GetPackageName().Sz());
    __android_log_print(ANDROID_LOG_INFO, c_szTag, "VersionCode : %d", GetVersionCode());
    _SetActivity(pApp->m_pActivity);
    SetObbFileNames(GetObbPath(), GetVersionCode(), GetPackageName());

    oEngine.m_pSensorManager = ASensorManager_getInstance();
    oEngine.m_pAccelerometerSensor = ASensorManager_getDefaultSensor(oEngine.m_pSensorManager, ASENSOR_TYPE_ACCELEROMETER);
    // Sensor events arrive through this thread's looper, so the same poll that reads commands
    // reports them.
    oEngine.m_pSensorEventQueue =
        ASensorManager_createEventQueue(oEngine.m_pSensorManager, pLooper, c_iLooperIdSensor, nullptr, nullptr);
    // Copies at most the size of the engine's buffer: a longer state is cut off, and a shorter one
    // leaves the rest zero from the clearing above.
    if (pApp->m_pSavedState)
        std::memcpy(oEngine.m_au8SavedState, pApp->m_pSavedState,
                    pApp->m_u32SavedStateSize < sizeof(oEngine.m_au8SavedState) ? pApp->m_u32SavedStateSize
                                                                                 : sizeof(oEngine.m_au8SavedState));

    // Polling here also answers the callbacks that bring the resume, the window and the focus
    // being waited for.
    while (!IsReadyToBegin() && !IsAndroidAppDestroyRequested())
        PollEvents();

    // An activity destroyed before the game began goes straight to the teardown.
    if (IsAndroidAppDestroyRequested())
        ;
    else if (g_bCanBegin)
        RunApplication();
    else
    {
        // Java reported a failure: the process ends after the delay.
        __android_log_write(ANDROID_LOG_INFO, c_szTag, "Game will close");
        usleep(g_uGameCloseDelayUs);
        xAndroid::ExitZero();
    }
    // A game that ended by itself still holds its display (with the window
    // system's connection): no window's end came to close it.
    engine_term_display(&oEngine);
    g_bIsExiting = true;
    oJni.Detach();
    // Must come last: once it has marked the record destroyed, the main thread may close the pipe
    // and destroy the lock.
    android_app_destroy(pApp);
    return nullptr;
}

// The game thread's half of the teardown: it releases what that thread made or used and then tells
// android_app_free that it is done.
void android_app_destroy(android_app* app)
{
    Lock(app);
    free_saved_state(app);
    Unlock(app);
    Lock(app);
    // The queue itself belongs to the platform, so it is only detached from this thread's looper.
    if (app->m_pInputQueue)
        AInputQueue_detachLooper(app->m_pInputQueue);
    AConfiguration_delete(app->m_pConfig);
    app->m_pConfig = nullptr;
    // The sensor queue goes with the looper it was made on.
    if (g_oAndroidEngine.m_pSensorEventQueue)
        ASensorManager_destroyEventQueue(g_oAndroidEngine.m_pSensorManager, g_oAndroidEngine.m_pSensorEventQueue);
    g_oAndroidEngine.m_pSensorEventQueue = nullptr;
    // Set after all the releases and under the lock, because the main thread stops waiting when it
    // sees this mark.
    app->m_i32Destroyed = 1;
    pthread_cond_broadcast(&app->m_oCond);
    Unlock(app);
}

// The main thread's half of the teardown: it posts the destroy command, waits for the game thread
// to finish and only then frees what both threads shared.
void android_app_free(android_app* app)
{
    Lock(app);
    WriteCmd(app, APP_CMD_DESTROY);
    while (!app->m_i32Destroyed)
        Wait(app);
    Unlock(app);
    // The game thread's looper reads from this pipe, so its ends are closed only after the wait.
    close(app->m_iMsgRead);
    close(app->m_iMsgWrite);
    // Lowered before the lock is destroyed, so that a later Java call does not try to take it.
    g_bAppLockMade = false;
    pthread_cond_destroy(&app->m_oCond);
    pthread_mutex_destroy(&app->m_oMutex);
}
} // namespace xAndroid

extern "C" void ANativeActivity_onCreate(ANativeActivity* activity, void* savedState, size_t savedStateSize)
{
    // The platform's entry gives no main function, so RunApplication falls back on the registered
    // application object.
    xAndroid::NativeActivity_OnCreate(activity, savedState, savedStateSize, nullptr);
}

// Finds the activity class when the library is loaded. The result -1 is no valid JNI version, so
// on a failure the virtual machine refuses the library.
extern "C" jint JNI_OnLoad(JavaVM* vm, void*)
{
    void* pEnv = nullptr;
    if (!vm || vm->GetEnv(&pEnv, JNI_VERSION_1_6) != JNI_OK || !pEnv)
        return -1;
    JNIEnv* const pJni = static_cast<JNIEnv*>(pEnv);
    jclass const pClass = pJni->FindClass(xAndroid::g_szJavaActivityClassPath);
    if (ClearJavaException(pJni, "FindClass") || !pClass)
        return -1;
    // A local reference ends with this call. Looking the class up later from the game thread would
    // not do either, since a natively attached thread searches with the system class loader, which
    // does not know the application's classes.
    xAndroid::g_oJavaActivityClass = static_cast<jclass>(pJni->NewGlobalRef(pClass));
    pJni->DeleteLocalRef(pClass);
    return JNI_VERSION_1_6;
}

extern "C" void Java_com_KestrelMoor_xKmNativeActivityBase_JavInitSuccess(JNIEnv*, jobject)
{
    __android_log_write(ANDROID_LOG_INFO, c_szTag, "Java_com_KestrelMoor_xKmNativeActivityBase_JavInitSuccess");
    // The answer is stored before the waiting flag drops, because the game thread reads
    // g_bCanBegin once it no longer waits.
    xAndroid::g_bCanBegin = true;
    xAndroid::g_bIsWaitingJavaInit = false;
}

extern "C" void Java_com_KestrelMoor_xKmNativeActivityBase_JavInitFailure(JNIEnv*, jobject)
{
    __android_log_write(ANDROID_LOG_ERROR, c_szTag, "Java_com_KestrelMoor_xKmNativeActivityBase_JavInitFailure");
    xAndroid::g_bCanBegin = false;
    // A failure ends the waiting as well, so that the game thread can go on to close the game.
    xAndroid::g_bIsWaitingJavaInit = false;
}

// Java's call on its main thread, the one that destroys the activity: while
// the game thread runs, the low-memory command wakes it (whichever of the
// export and the native callback Java calls first) to run the handler.
extern "C" void Java_com_KestrelMoor_xKmNativeActivityBase_OnLowMemory(JNIEnv*, jobject)
{
    // Raised before the command is posted, so the woken handler finds it. Without a lock to take,
    // the request simply stays raised.
    g_bLowMemoryRequested = true;
    if (!g_bAppLockMade)
        return;
    xAndroid::android_app* const pApp = &xAndroid::g_oAndroidApp;
    Lock(pApp);
    // Tested under the lock, which the game thread also holds while it changes the running and
    // destroyed marks.
    if (pApp->m_i32Running && !pApp->m_i32Destroyed && !xAndroid::g_bIsExiting)
        WriteCmd(pApp, xAndroid::APP_CMD_LOW_MEMORY);
    Unlock(pApp);
}

extern "C" void Java_com_KestrelMoor_xKmNativeActivity_nativeOnActivityResult(JNIEnv* env, jobject, jobject activity,
                                                                             jint requestCode, jint resultCode,
                                                                             jobject intent)
{
    xAndroid::xSPlayGamesHooks const& oHooks = xAndroid::GetPlayGamesHooks();
    // The hook is optional; without one the result is only logged.
    if (oHooks.m_pfOnActivityResult)
        oHooks.m_pfOnActivityResult(env, activity, requestCode, resultCode, intent);
    else
        __android_log_print(ANDROID_LOG_INFO, c_szTag, "nativeOnActivityResult %d %d: no Play Games service", int(requestCode),
                            int(resultCode));
}
