// The activity glue end to end: the entry, the callbacks and their hand-shakes
// with the game thread, the Java reports, the EGL display through a stand-in
// table, the GPU hand-over hooks and the accelerometer.
#include "Platform/Android/xAndroidApp.h"

#include "Platform/Android/xAndroid.h"
#include "Platform/Android/xAndroidEgl.h"
#include "Platform/Android/xAndroidEngine.h"
#include "Platform/Android/xAndroidExpansionFiles.h"
#include "Platform/Android/xAndroidHooks.h"
#include "Common/Kernel/Application/xApplication.h"
#include "Common/Kernel/Application/xJniThreadEnvironment.h"
#include "Tests/Support/xLogCapture.h"

#include <android/native_activity.h>
#include <android/sensor.h>
#include <gtest/gtest.h>

#include "xHost/xHostAndroid.h"
#include "xHost/xHostJni.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
using xTClock = std::chrono::steady_clock;

// Plays the system's part from the test thread by calling the activity callbacks, while the glue
// runs TestMain on a game thread. The fake EGL table, the recording hooks and the Java method
// bodies turn what happens into counters and event strings, which the tests poll with WaitFor.
// SetUp puts these in place before NativeActivity_OnCreate, StartAndShow brings the activity to
// focus, and Destroy brings the loop to its end before TearDown restores the tables. Several
// threads touch the shared state, hence the atomics and the mutex around the event list.
std::atomic<int> g_iExitZeroCalls{0};
std::atomic<int> g_iMainCalls{0};
std::atomic<int> g_iSensorEvents{0};
std::mutex g_oEventsProtect;
std::vector<std::string> g_vEvents;
std::atomic<bool> g_bEglFails{false};
// Surfaces and contexts alive: each creation adds one, each FakeDestroy takes one away. A complete
// display counts 2, and 0 after a loss shows that both were given back.
std::atomic<int> g_iEglLive{0};

void Record(std::string const& event)
{
    std::lock_guard<std::mutex> const oLock(g_oEventsProtect);
    g_vEvents.push_back(event);
}

bool HasEvent(std::string const& event)
{
    std::lock_guard<std::mutex> const oLock(g_oEventsProtect);
    return std::find(g_vEvents.begin(), g_vEvents.end(), event) != g_vEvents.end();
}

// Swapping hands over the events in order and empties the list in one locked step. Tests also call
// it just to drop old events, so that the next comparison sees only what follows.
std::vector<std::string> TakeEvents()
{
    std::lock_guard<std::mutex> const oLock(g_oEventsProtect);
    std::vector<std::string> vEvents;
    vEvents.swap(g_vEvents);
    return vEvents;
}

jvalue GetPackageNameBody(JNIEnv* env, jobject, va_list)
{
    return xHost::MakeJavaObjectResult(env->NewStringUTF("com.KestrelMoor.test"));
}

jvalue GetVersionCodeBody(JNIEnv*, jobject, va_list)
{
    return xHost::MakeJavaIntResult(7);
}

jvalue ExitZeroBody(JNIEnv*, jobject, va_list)
{
    // Counts the call and returns, so the test process lives on to check it.
    ++g_iExitZeroCalls;
    return xHost::MakeJavaVoidResult();
}

// The game's main loop as the engine will run it: poll until destruction.
int TestMain(int, char const* const*)
{
    // Counted before the loop, so a test that reads 1 knows the main function has been entered.
    ++g_iMainCalls;
    while (!xAndroid::IsAndroidAppDestroyRequested())
        xAndroid::PollEvents();
    return 0;
}

// A display that exists only as counted handles.
EGLDisplay FakeGetDisplay(EGLNativeDisplayType)
{
    return reinterpret_cast<EGLDisplay>(intptr_t(0x10));
}
EGLBoolean FakeInitialize(EGLDisplay, EGLint*, EGLint*)
{
    return EGL_TRUE;
}
EGLBoolean FakeChooseConfig(EGLDisplay, EGLint const*, EGLConfig* configs, EGLint, EGLint* count)
{
    *configs = reinterpret_cast<EGLConfig>(intptr_t(0x20));
    *count = 1;
    return EGL_TRUE;
}
EGLBoolean FakeGetConfigAttrib(EGLDisplay, EGLConfig, EGLint, EGLint* value)
{
    *value = 5;
    // The same 5 answers whichever attribute is asked for; the loop test finds it again as the
    // native window's format.
    return EGL_TRUE;
}
EGLSurface FakeCreateWindowSurface(EGLDisplay, EGLConfig, ANativeWindow*, EGLint const*)
{
    ++g_iEglLive;
    return reinterpret_cast<EGLSurface>(intptr_t(0x30));
}
EGLContext FakeCreateContext(EGLDisplay, EGLConfig, EGLContext, EGLint const*)
{
    ++g_iEglLive;
    return reinterpret_cast<EGLContext>(intptr_t(0x40));
}
EGLBoolean FakeMakeCurrent(EGLDisplay, EGLSurface surface, EGLSurface, EGLContext)
{
    // Letting go of the current surface succeeds even in failure mode; only binding a real one
    // fails. By then the surface and the context exist, so the failure leaves something half-made
    // to clean up.
    return surface == EGL_NO_SURFACE || !g_bEglFails;
}
EGLBoolean FakeQuerySurface(EGLDisplay, EGLSurface, EGLint attribute, EGLint* value)
{
    *value = attribute == EGL_WIDTH ? 640 : 360;
    return EGL_TRUE;
}
// Serves for surfaces and contexts alike, as both handle types are plain void pointers in EGL.
EGLBoolean FakeDestroy(EGLDisplay, void*)
{
    --g_iEglLive;
    return EGL_TRUE;
}
EGLBoolean FakeTerminate(EGLDisplay)
{
    return EGL_TRUE;
}
EGLBoolean FakeSwapBuffers(EGLDisplay, EGLSurface)
{
    // A swap in the event list shows that a frame was presented, which the tests use as the sign
    // that drawing has begun again.
    Record("swap");
    return EGL_TRUE;
}
void FakeClearColor(GLfloat, GLfloat, GLfloat, GLfloat)
{
}
void FakeClear(GLbitfield)
{
}
void FakeDisable(GLenum)
{
}

// Filled by position, so the entries must keep the member order of xSEglCalls. FakeDestroy stands
// twice, once for each kind of handle that is counted.
constexpr xAndroid::xSEglCalls c_oFakeEgl = {
    &FakeGetDisplay,  &FakeInitialize,   &FakeChooseConfig, &FakeGetConfigAttrib, &FakeCreateWindowSurface,
    &FakeCreateContext, &FakeMakeCurrent, &FakeQuerySurface, &FakeDestroy,         &FakeDestroy,
    &FakeTerminate,   &FakeSwapBuffers,  &FakeClearColor,   &FakeClear,           &FakeDisable,
    [](EGLDisplay, EGLint) -> EGLBoolean { return EGL_TRUE; },
};

// Each hook leaves one string, so comparing the event list checks which hooks ran and also their
// order. The lambdas capture nothing and can therefore stand as plain function pointers.
constexpr xAndroid::xSPlatformHooks c_oRecordingHooks = {
    [](int type) { Record("library lost " + std::to_string(type)); },
    []() { Record("2d lost"); },
    []() { Record("3d lost"); },
    []() { Record("gl reset"); },
    []() { Record("2d restored"); },
    []() { Record("3d restored"); },
    [](int type) { Record("library restored " + std::to_string(type)); },
    [](bool paused) { Record(paused ? "sound paused" : "sound resumed"); },
};

class xAndroidAppTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_iExitZeroCalls = g_iMainCalls = g_iSensorEvents = 0;
        g_bEglFails = false;
        g_iEglLive = 0;
        // Drops events left by an earlier test.
        TakeEvents();
        JavaVM* const pVm = xHost::GetJavaVm();
        void* pEnv = nullptr;
        // Attaching a thread that is already attached does nothing but hand back its environment,
        // so this can run before each test.
        ASSERT_EQ(pVm->AttachCurrentThread(&pEnv, nullptr), JNI_OK);
        jclass const pClass = xHost::DefineJavaClass(xAndroid::g_szJavaActivityClassPath);
        xHost::DefineJavaMethod(pClass, "getPackageName", "()Ljava/lang/String;", false, &GetPackageNameBody);
        xHost::DefineJavaMethod(pClass, "GetVersionCode", "(Ljava/lang/String;)I", false, &GetVersionCodeBody);
        xHost::DefineJavaMethod(pClass, "ExitZero", "()V", true, &ExitZeroBody);
        // 0x00010006 is JNI_VERSION_1_6, the version the library reports to the virtual machine.
        ASSERT_EQ(JNI_OnLoad(pVm, nullptr), 0x00010006);
        m_oActivity.vm = pVm;
        m_oActivity.clazz = xHost::NewJavaGlobalObject(pClass, nullptr);
        // The folders do not exist, so the search for expansion files finds nothing and the loop
        // test can expect the package as the source.
        m_oActivity.obbPath = "/nonexistent/obb";
        m_oActivity.externalDataPath = "/nonexistent/ext";
        m_oActivity.internalDataPath = "/nonexistent/int";
        // The tables are replaced whole through the returned references. This must come before the
        // entry starts the game thread, which calls through them.
        xAndroid::GetEglCalls() = c_oFakeEgl;
        xAndroid::GetPlatformHooks() = c_oRecordingHooks;
        // The Play Games service installs itself at load; these tests set their own.
        xAndroid::GetPlayGamesHooks() = {};
        // The delay is in microseconds: 0 closes at once, the 100000 set in the failure test is
        // 100 ms, and the 3000000 put back in TearDown is 3 s.
        xAndroid::SetGameCloseDelay(0);
        m_pWindow = xHost::CreateNativeWindow(nullptr);
    }
    void TearDown() override
    {
        // A test that stopped early still ends its game thread.
        if (m_oActivity.instance && !m_bDestroyed)
        {
            // A game thread that still waits for Java's report is given a failure first, so that
            // it is no longer held there when the destruction is requested.
            if (xAndroid::g_bIsWaitingJavaInit)
                Java_com_KestrelMoor_xKmNativeActivityBase_JavInitFailure(nullptr, nullptr);
            Destroy();
        }
        // The tables go back only after the activity was destroyed above, so that the game loop
        // does not change over to the real calls halfway.
        xAndroid::GetEglCalls() = xAndroid::GetRealEglCalls();
        xAndroid::GetPlatformHooks() = {};
        xAndroid::GetPlayGamesHooks() = {};
        xAndroid::SetSensorEventCallback(nullptr);
        xAndroid::SetGameCloseDelay(3000000);
        xAndroid::_ResetExpansionFiles();
        xAndroid::_SetActivity(nullptr);
        xHost::DestroyNativeWindow(m_pWindow);
        JNIEnv* const pEnv = xHost::GetJniEnv();
        pEnv->DeleteGlobalRef(m_oActivity.clazz);
    }
    // Polls up to 5000 times with 1 ms sleeps, so it gives up after at least 5 s. The last check
    // catches a condition that came true during the final sleep. It returns the result without
    // failing the test, so callers that depend on it wrap it in EXPECT or ASSERT.
    static bool WaitFor(std::function<bool()> const& condition)
    {
        for (int i = 0; i < 5000; ++i)
        {
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    void Destroy()
    {
        // Set before the callback, so that TearDown does not destroy the same activity a second
        // time.
        m_bDestroyed = true;
        m_oActivity.callbacks->onDestroy(&m_oActivity);
    }
    // Java's part of the start: the report, then the life cycle up to focus.
    void StartAndShow()
    {
        // The report has to come first, because callbacks that arrive before it are ignored. The
        // JNI arguments are null, so the exports must work without them.
        Java_com_KestrelMoor_xKmNativeActivityBase_JavInitSuccess(nullptr, nullptr);
        m_oActivity.callbacks->onStart(&m_oActivity);
        m_oActivity.callbacks->onResume(&m_oActivity);
        m_oActivity.callbacks->onNativeWindowCreated(&m_oActivity, m_pWindow);
        m_oActivity.callbacks->onWindowFocusChanged(&m_oActivity, 1);
    }

    ANativeActivity m_oActivity{};
    ANativeWindow* m_pWindow = nullptr;
    bool m_bDestroyed = false;
    // A member, so that the wait at the end of the loop test can compare against it through this.
    unsigned m_uLoopersBefore = 0;
    xCLogCapture m_oLog;
};
} // namespace

TEST_F(xAndroidAppTest, CallbacksDoNothingUntilJavaReportsAndFailureCloses)
{
    ASSERT_EQ(xAndroid::NativeActivity_OnCreate(&m_oActivity, nullptr, 0, &TestMain), 0);
    // The entry came back with the game thread running and the record stored.
    EXPECT_EQ(xAndroid::_GetApp(&m_oActivity), &xAndroid::g_oAndroidApp);
    EXPECT_TRUE(xAndroid::g_oAndroidApp.m_i32Running);
    EXPECT_TRUE(xAndroid::GetGameThreadJniEnvironment().IsInitialized());
    ASSERT_NE(m_oActivity.callbacks, nullptr);

    ANativeActivityCallbacks const& oCb = *m_oActivity.callbacks;
    oCb.onStart(&m_oActivity);
    oCb.onResume(&m_oActivity);
    // 99 is a marker: if it is still there after the call, the callback returned null without
    // touching the size.
    size_t uSize = 99;
    EXPECT_EQ(oCb.onSaveInstanceState(&m_oActivity, &uSize), nullptr);
    EXPECT_EQ(uSize, 99u);
    oCb.onWindowFocusChanged(&m_oActivity, 1);
    oCb.onNativeWindowCreated(&m_oActivity, m_pWindow);
    oCb.onConfigurationChanged(&m_oActivity);
    oCb.onLowMemory(&m_oActivity);
    oCb.onPause(&m_oActivity);
    EXPECT_FALSE(xAndroid::g_bIsResumed);
    EXPECT_FALSE(xAndroid::HasFocus());
    // Something that must not happen cannot be waited for, so the game thread gets 20 ms in which
    // a wrongly passed event would show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(m_oLog.Has("activityState=10\n"));
    EXPECT_FALSE(m_oLog.Has("APP_CMD_INIT_WINDOW\n"));

    xAndroid::SetGameCloseDelay(100000);
    // Taken before the report, so the measured time covers the whole delay and cannot come out
    // short through a slow test thread.
    xTClock::time_point const oReported = xTClock::now();
    Java_com_KestrelMoor_xKmNativeActivityBase_JavInitFailure(nullptr, nullptr);
    // The game thread decides once the activity is shown.
    oCb.onStart(&m_oActivity);
    oCb.onResume(&m_oActivity);
    oCb.onNativeWindowCreated(&m_oActivity, m_pWindow);
    oCb.onWindowFocusChanged(&m_oActivity, 1);
    ASSERT_TRUE(WaitFor([] { return g_iExitZeroCalls.load() == 1; }));
    EXPECT_GE(xTClock::now() - oReported, std::chrono::milliseconds(100));
    EXPECT_TRUE(m_oLog.Has("Game will close"));
    EXPECT_FALSE(m_oLog.Has("Loop will begin"));
    // After a failure report the game's main function is not entered at all; the thread goes from
    // the delay straight to ExitZero.
    EXPECT_EQ(g_iMainCalls, 0);
    EXPECT_TRUE(m_oLog.Has("Application ID: com.KestrelMoor.test"));
    EXPECT_TRUE(m_oLog.Has("VersionCode : 7"));
    Destroy();
    EXPECT_TRUE(xAndroid::g_bIsExiting);
}

TEST_F(xAndroidAppTest, ALoopRunsThroughWindowLossAndDestruction)
{
    uint8_t const au8Saved[5] = {1, 2, 3, 4, 5};
    // An earlier test's app thread lets its looper go as it ends, after its
    // destruction has returned: count once those are gone.
    WaitFor([] { return xHost::GetLiveLooperCount() == 0; });
    m_uLoopersBefore = xHost::GetLiveLooperCount();
    ASSERT_EQ(xAndroid::NativeActivity_OnCreate(&m_oActivity, const_cast<uint8_t*>(au8Saved), sizeof(au8Saved), &TestMain), 0);
    // Checked without waiting: the game thread's looper must exist by the time the entry returns.
    EXPECT_EQ(xHost::GetLiveLooperCount(), m_uLoopersBefore + 1);
    xAndroid::SetSensorEventCallback([](ASensorEvent const&) { ++g_iSensorEvents; });
    StartAndShow();
    ASSERT_TRUE(WaitFor([] { return g_iMainCalls.load() == 1; }));
    EXPECT_TRUE(m_oLog.Has("Loop will begin"));
    // No expansion file: resources come from the package.
    EXPECT_TRUE(m_oLog.Has("OBB expansion file NOT found. (This log can occur because you are using external or internal storage)"));
    EXPECT_EQ(xAndroid::GetObbMode(), 0);
    EXPECT_TRUE(xAndroid::IsReadyToRender());
    // The size comes from FakeQuerySurface, 640 for the width and 360 for any other attribute.
    EXPECT_EQ(xAndroid::GetWindowWidth(), 640);
    EXPECT_EQ(xAndroid::GetWindowHeight(), 360);
    EXPECT_EQ(xHost::GetNativeWindowFormat(m_pWindow), 5);
    // Both events are awaited before the list is emptied; a late one would otherwise turn up in a
    // later comparison.
    EXPECT_TRUE(WaitFor([] { return HasEvent("swap") && HasEvent("sound resumed"); }));
    TakeEvents();

    // Focus switched the accelerometer on; a burst is drained in one go.
    int32_t i32Rate = 0;
    EXPECT_TRUE(xHost::IsSensorEnabled(xAndroid::GetSensorEventQueue(), &i32Rate));
    // The NDK gives sensor rates in microseconds between events, so 16000 asks for 1000000 / 16000
    // = 62.5 readings a second.
    EXPECT_EQ(i32Rate, 16000);
    for (int i = 0; i < 3; ++i)
        xHost::PushAccelerometerEvent(xAndroid::GetSensorEventQueue(), 0.0f, 9.8f, 0.0f);
    EXPECT_TRUE(WaitFor([] { return g_iSensorEvents.load() == 3; }));
    // The device's reading reaches the game thread's queue, the one there is.
    EXPECT_EQ(xHost::PushDeviceAccelerometerEvent(0.0f, 0.0f, 9.8f), 1u);
    EXPECT_TRUE(WaitFor([] { return g_iSensorEvents.load() == 4; }));
    // Without the focus the sensor is off: no reading reaches the game.
    m_oActivity.callbacks->onWindowFocusChanged(&m_oActivity, 0);
    // The sensor is switched on the game thread, some time after the focus callback, so its state
    // is awaited before the next reading is pushed.
    EXPECT_TRUE(WaitFor([] { return !xHost::IsSensorEnabled(xAndroid::GetSensorEventQueue(), nullptr); }));
    EXPECT_EQ(xHost::PushDeviceAccelerometerEvent(0.0f, 0.0f, 9.8f), 0u);
    m_oActivity.callbacks->onWindowFocusChanged(&m_oActivity, 1);
    EXPECT_TRUE(WaitFor([] { return xHost::IsSensorEnabled(xAndroid::GetSensorEventQueue(), nullptr); }));
    // Still 3 + 1 = 4: the reading pushed while the sensor was off was dropped, not kept for the
    // time it came back on.
    EXPECT_EQ(g_iSensorEvents.load(), 4);
    TakeEvents();

    // The saved state: 12 bytes, the first 4 cleared by the display, then the
    // 5 given bytes copied over them.
    size_t uSize = 0;
    void* const pState = m_oActivity.callbacks->onSaveInstanceState(&m_oActivity, &uSize);
    ASSERT_NE(pState, nullptr);
    ASSERT_EQ(uSize, 12u);
    // Index 4 is the first byte past the cleared ones and takes the last of the five given bytes,
    // so a 5 here shows that the copy covered its full length.
    EXPECT_EQ(static_cast<uint8_t*>(pState)[4], 5);
    // The buffer belongs to the caller of onSaveInstanceState and comes from malloc, so it is
    // released with free.
    std::free(pState);

    // The window goes: resources released in order, display gone.
    m_oActivity.callbacks->onNativeWindowDestroyed(&m_oActivity, m_pWindow);
    EXPECT_TRUE(WaitFor([] { return !xAndroid::HasSurface(); }));
    // Read without another wait, so the three hooks must have run before HasSurface turns false.
    // The GPU resources are thus let go while the display still exists.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"library lost 1", "2d lost", "3d lost"}));
    EXPECT_TRUE(xAndroid::g_oAndroidEngine.m_bContextLost);
    EXPECT_EQ(g_iEglLive, 0);

    // It comes back: reinstalled in the other order.
    m_oActivity.callbacks->onNativeWindowCreated(&m_oActivity, m_pWindow);
    // The swap comes after the restoring hooks, so once it is seen the whole sequence is in the
    // list.
    EXPECT_TRUE(WaitFor([] { return HasEvent("swap"); }));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"gl reset", "2d restored", "3d restored", "library restored 1", "swap"}));
    EXPECT_FALSE(xAndroid::g_oAndroidEngine.m_bContextLost);

    // Low memory from the platform changes nothing on the game thread.
    m_oActivity.callbacks->onLowMemory(&m_oActivity);
    m_oActivity.callbacks->onConfigurationChanged(&m_oActivity);
    EXPECT_TRUE(WaitFor([this] { return m_oLog.Has("APP_CMD_CONFIG_CHANGED\n"); }));

    // Pause: the audio is paused by the game thread, which then blocks.
    m_oActivity.callbacks->onPause(&m_oActivity);
    EXPECT_TRUE(WaitFor([] { return HasEvent("sound paused"); }));
    // The audio event is awaited first, since it shows that the game thread has taken the pause.
    EXPECT_FALSE(xAndroid::IsUpdating());
    m_oActivity.callbacks->onWindowFocusChanged(&m_oActivity, 0);
    m_oActivity.callbacks->onStop(&m_oActivity);
    // The game thread is blocked by the pause at this point, so the destruction also has to wake
    // it.
    Destroy();
    EXPECT_TRUE(xAndroid::g_bIsExiting);
    // The window was not taken away again before this, so the destruction itself had to release
    // the surface and the context.
    EXPECT_FALSE(xAndroid::HasSurface());
    EXPECT_EQ(g_iEglLive, 0);
    // ExitZero belongs to the failed start; an ordinary end leaves the process running.
    EXPECT_EQ(g_iExitZeroCalls, 0);
    // Its queue went with it; its looper goes when the thread has ended.
    EXPECT_EQ(xHost::PushDeviceAccelerometerEvent(0.0f, 0.0f, 9.8f), 0u);
    EXPECT_TRUE(WaitFor([this] { return xHost::GetLiveLooperCount() == m_uLoopersBefore; }));
}

TEST_F(xAndroidAppTest, FailedDisplayKeepsResourcesReleased)
{
    ASSERT_EQ(xAndroid::NativeActivity_OnCreate(&m_oActivity, nullptr, 0, &TestMain), 0);
    StartAndShow();
    ASSERT_TRUE(WaitFor([] { return g_iMainCalls.load() == 1; }));
    m_oActivity.callbacks->onNativeWindowDestroyed(&m_oActivity, m_pWindow);
    // Drops the events of the window loss, so that anything found later must come from the failing
    // window.
    TakeEvents();

    g_bEglFails = true;
    m_oActivity.callbacks->onNativeWindowCreated(&m_oActivity, m_pWindow);
    // The log line marks the end of the attempt; only then do the checks below mean that nothing
    // was restored.
    EXPECT_TRUE(WaitFor([this] { return m_oLog.Has("EGL display could not be created"); }));
    EXPECT_FALSE(xAndroid::HasSurface());
    EXPECT_FALSE(xAndroid::IsReadyToRender());
    // Nothing restored, nothing half-made left.
    EXPECT_TRUE(xAndroid::g_oAndroidEngine.m_bContextLost);
    // Surface and context were made before FakeMakeCurrent refused, so 0 shows that both were
    // taken back.
    EXPECT_EQ(g_iEglLive, 0);
    EXPECT_TRUE(TakeEvents().empty());

    // The next window that works reinstalls them.
    g_bEglFails = false;
    // The failed window is still the activity's current one, so it is withdrawn before it is
    // offered again.
    m_oActivity.callbacks->onNativeWindowDestroyed(&m_oActivity, m_pWindow);
    m_oActivity.callbacks->onNativeWindowCreated(&m_oActivity, m_pWindow);
    // The library hook is the last of the restoring ones, so seeing it means the others have run.
    EXPECT_TRUE(WaitFor([] { return HasEvent("library restored 1"); }));
    EXPECT_TRUE(xAndroid::HasSurface());
    Destroy();
}

TEST_F(xAndroidAppTest, APauseReachesTheApplicationOnTheGameThreadOncePerPause)
{
    // What the game does there (writing a queued save) must happen before
    // the system may end the process.
    class xCPausedApplication : public xIApplication
    {
    public:
        void OnPause() override { ++m_iPauses; }
        // Atomic because the handler counts on the game thread while the test thread reads.
        std::atomic<int> m_iPauses{0};
    } oApplication;
    ASSERT_EQ(xAndroid::NativeActivity_OnCreate(&m_oActivity, nullptr, 0, &TestMain), 0);
    StartAndShow();
    ASSERT_TRUE(WaitFor([] { return g_iMainCalls.load() == 1; }));
    ASSERT_TRUE(WaitFor([] { return HasEvent("sound resumed"); }));
    // Without this the first resume's event would satisfy the wait after the second one.
    TakeEvents();
    EXPECT_EQ(oApplication.m_iPauses.load(), 0);
    // Done by the time onPause returns, not some time after.
    m_oActivity.callbacks->onPause(&m_oActivity);
    // Compared directly, with no WaitFor: onPause must hold its caller until the game thread has
    // run the handler.
    EXPECT_EQ(oApplication.m_iPauses.load(), 1);
    m_oActivity.callbacks->onResume(&m_oActivity);
    EXPECT_TRUE(WaitFor([] { return HasEvent("sound resumed"); })) << "no resume event";
    EXPECT_EQ(oApplication.m_iPauses.load(), 1);
    Destroy();
}

// The export alone wakes a stopped activity's game thread, which waits for
// events, and the application's handler runs there.
TEST_F(xAndroidAppTest, TheJavaLowMemoryExportReachesTheApplicationOfAStoppedActivity)
{
    class xCLowApplication : public xIApplication
    {
    public:
        void OnLowMemory() override { ++m_iCalls; }
        std::atomic<int> m_iCalls{0};
    } oApplication;
    ASSERT_EQ(xAndroid::NativeActivity_OnCreate(&m_oActivity, nullptr, 0, &TestMain), 0);
    StartAndShow();
    ASSERT_TRUE(WaitFor([] { return g_iMainCalls.load() == 1; }));
    m_oActivity.callbacks->onPause(&m_oActivity);
    m_oActivity.callbacks->onStop(&m_oActivity);
    Java_com_KestrelMoor_xKmNativeActivityBase_OnLowMemory(nullptr, nullptr);
    // Unlike the pause, the export does not promise that the handler has finished when it returns,
    // so the count is awaited.
    EXPECT_TRUE(WaitFor([&oApplication] { return oApplication.m_iCalls.load() == 1; }));
    Destroy();
    // After the destroy there is no game thread to wake, and nothing is written.
    Java_com_KestrelMoor_xKmNativeActivityBase_OnLowMemory(nullptr, nullptr);
    // No wait is needed here, as no thread is left that could still raise the count.
    EXPECT_EQ(oApplication.m_iCalls.load(), 1);
}

TEST_F(xAndroidAppTest, TheJavaLowMemoryExportAsksTheGameThread)
{
    ASSERT_EQ(xAndroid::NativeActivity_OnCreate(&m_oActivity, nullptr, 0, &TestMain), 0);
    StartAndShow();
    ASSERT_TRUE(WaitFor([] { return g_iMainCalls.load() == 1; }));
    // No application here: the request is taken and dropped on the game thread.
    Java_com_KestrelMoor_xKmNativeActivityBase_OnLowMemory(nullptr, nullptr);
    Destroy();
    // Nothing is compared: the test passes if the request and the destruction that follows it
    // neither crash nor hang.
    SUCCEED();
}

TEST_F(xAndroidAppTest, PlayGamesStartsBeforeTheLoopAndSignsOutAfterIt)
{
    // Static, because the hooks are plain function pointers and their lambdas cannot capture a
    // local. It is set to 0 separately, as a static keeps its value if the test is run again in
    // the same process.
    static std::atomic<int> s_iAuthorisingPolls{0};
    s_iAuthorisingPolls = 0;
    xAndroid::GetPlayGamesHooks() = {
        [](xAndroid::android_app* app) {
            // Checks the argument and the moment together: a wrong app pointer or a main function
            // already entered gives the other string, and the comparison at the end fails.
            Record(app == &xAndroid::g_oAndroidApp && g_iMainCalls == 0 ? "play start" : "play start late");
        },
        []() {
            Record("play sign-out");
            // True says that a sign-out is under way, so the glue goes on to poll the next hook
            // until it returns false.
            return true;
        },
        // The sign-out's answer takes three polls to come.
        []() { return ++s_iAuthorisingPolls < 4; },
        [](JNIEnv*, jobject, jint request, jint result, jobject) {
            Record("activity result " + std::to_string(request) + " " + std::to_string(result));
        },
        nullptr,
    };
    ASSERT_EQ(xAndroid::NativeActivity_OnCreate(&m_oActivity, nullptr, 0, &TestMain), 0);
    StartAndShow();
    ASSERT_TRUE(WaitFor([] { return g_iMainCalls.load() == 1; }));
    // Sent while the loop is running, so its event must lie between the start and the sign-out.
    Java_com_KestrelMoor_xKmNativeActivity_nativeOnActivityResult(nullptr, nullptr, nullptr, 9001, -1, nullptr);
    Destroy();
    std::vector<std::string> vPlay;
    // Searching backwards from position 0 matches only at the start of the string, which makes
    // this a prefix test. It leaves out the swap and sound events, whose number and place do not
    // matter here.
    for (std::string const& sEvent : TakeEvents())
        if (sEvent.rfind("play", 0) == 0 || sEvent.rfind("activity", 0) == 0)
            vPlay.push_back(sEvent);
    EXPECT_EQ(vPlay, (std::vector<std::string>{"play start", "activity result 9001 -1", "play sign-out"}));
    // Polls 1, 2 and 3 answer that the sign-out is still going on and the fourth ends it, so a
    // count of 4 shows that the glue waited and then stopped asking.
    EXPECT_EQ(s_iAuthorisingPolls, 4);
}

// An activity destroyed only to be made again (not finishing) keeps the
// player signed in: no sign-out, but the service goes with the activity; a
// finishing one signs out first.
TEST_F(xAndroidAppTest, PlayGamesSignsOutOnlyWhenTheActivityFinishes)
{
    static std::atomic<bool> s_bFinishing{false};
    jclass const pClass = xHost::DefineJavaClass(xAndroid::g_szJavaActivityClassPath);
    // The method reads the static flag at each call, so one definition serves both rounds.
    xHost::DefineJavaMethod(pClass, "isFinishing", "()Z", false,
                            [](JNIEnv*, jobject, va_list) { return xHost::MakeJavaBooleanResult(s_bFinishing); });
    xAndroid::GetPlayGamesHooks() = {
        [](xAndroid::android_app*) { Record("play start"); },
        []() {
            Record("play sign-out");
            return false;
        },
        []() { return false; },
        nullptr,
        []() { Record("play release"); },
    };
    for (bool const bFinishing : {false, true})
    {
        s_bFinishing = bFinishing;
        // The wait below looks for exactly 1, so the count starts afresh in each round.
        g_iMainCalls = 0;
        TakeEvents();
        ASSERT_EQ(xAndroid::NativeActivity_OnCreate(&m_oActivity, nullptr, 0, &TestMain), 0);
        StartAndShow();
        ASSERT_TRUE(WaitFor([] { return g_iMainCalls.load() == 1; }));
        Destroy();
        std::vector<std::string> vPlay;
        for (std::string const& sEvent : TakeEvents())
            if (sEvent.rfind("play", 0) == 0)
                vPlay.push_back(sEvent);
        // The release comes in both rounds and last. Only the finishing round has the sign-out
        // before it, and as that hook returned false there is no answer to wait for.
        EXPECT_EQ(vPlay, bFinishing ? (std::vector<std::string>{"play start", "play sign-out", "play release"})
                                    : (std::vector<std::string>{"play start", "play release"}));
    }
}

TEST_F(xAndroidAppTest, WithoutPlayGamesTheHooksOnlyLog)
{
    ASSERT_EQ(xAndroid::NativeActivity_OnCreate(&m_oActivity, nullptr, 0, &TestMain), 0);
    StartAndShow();
    ASSERT_TRUE(WaitFor([] { return g_iMainCalls.load() == 1; }));
    // SetUp left the Play Games hooks empty, so the glue must test each one before calling it and
    // write a log line in its place.
    EXPECT_TRUE(m_oLog.Has("Play Games: no service in this build"));
    Java_com_KestrelMoor_xKmNativeActivity_nativeOnActivityResult(nullptr, nullptr, nullptr, 5, 0, nullptr);
    EXPECT_TRUE(m_oLog.Has("nativeOnActivityResult 5 0: no Play Games service"));
    Destroy();
}

TEST(xAndroidEglTest, RealDisplayWhenOneExists)
{
    // This test opens a real display, so it is skipped on a machine that offers neither of the two
    // display systems.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display";
    xAndroid::xSEglCalls const& oEgl = xAndroid::GetRealEglCalls();
    EGLDisplay const pDisplay = oEgl.m_pfGetDisplay(EGL_DEFAULT_DISPLAY);
    ASSERT_NE(pDisplay, EGL_NO_DISPLAY);
    EXPECT_TRUE(oEgl.m_pfInitialize(pDisplay, nullptr, nullptr));
    // Pairs of attribute and value, closed by EGL_NONE. The sizes are minimums: at least 8 bits
    // for each colour and 24 for depth.
    EGLint const aiAttributes[] = {EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_BLUE_SIZE, 8, EGL_GREEN_SIZE, 8,
                                   EGL_RED_SIZE,     8,              EGL_DEPTH_SIZE, 24, EGL_NONE};
    EGLConfig pConfig = nullptr;
    EGLint iCount = 0;
    // Room for one configuration is offered, so the count is 1 however many of them match.
    EXPECT_TRUE(oEgl.m_pfChooseConfig(pDisplay, aiAttributes, &pConfig, 1, &iCount));
    EXPECT_EQ(iCount, 1);
    oEgl.m_pfTerminate(pDisplay);
}
