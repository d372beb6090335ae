// The command handler and the input hand-off on their own, on the test
// thread: what each command changes in the platform record.
#include "Platform/Android/xAndroidEngine.h"

#include "Platform/Android/xAndroidApp.h"
#include "Platform/Android/xAndroidEgl.h"
#include "Platform/Android/xAndroidHooks.h"

#include <android/input.h>
#include <gtest/gtest.h>

#include "xHost/xHostAndroid.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Drives the command and input handlers directly with a zeroed glue record and replaced EGL calls,
// then checks what came out. The fake EGL functions and the library-lost hook append a word to one
// shared list, so a test can compare which calls were made and in what order. The fixture fills
// the process-wide engine record and call table before each test and puts them back afterwards.
// The input tests fill a host queue, run process_input and look at what the callback saw or what
// the queue was told.
std::vector<std::string> g_vCalls;

// Ignores its arguments, so "release" in the list stands for a make-current call with whatever
// surface and context.
EGLBoolean FakeMakeCurrent(EGLDisplay, EGLSurface, EGLSurface, EGLContext)
{
    g_vCalls.push_back("release");
    return EGL_TRUE;
}
EGLBoolean FakeDestroyContext(EGLDisplay, EGLContext)
{
    g_vCalls.push_back("context");
    return EGL_TRUE;
}
EGLBoolean FakeDestroySurface(EGLDisplay, EGLSurface)
{
    g_vCalls.push_back("surface");
    return EGL_TRUE;
}
EGLBoolean FakeTerminate(EGLDisplay)
{
    g_vCalls.push_back("terminate");
    return EGL_TRUE;
}
EGLBoolean FakeSwap(EGLDisplay, EGLSurface)
{
    g_vCalls.push_back("swap");
    return EGL_TRUE;
}
// Fails at the first step of making a display, so a test that reaches it sees "display" in the
// list and nothing after it.
EGLDisplay FakeNoDisplay(EGLNativeDisplayType)
{
    g_vCalls.push_back("display");
    return EGL_NO_DISPLAY;
}
// The two clear calls leave no word in the list, so a cleared frame shows up there as its swap
// alone.
void FakeClearColor(GLfloat, GLfloat, GLfloat, GLfloat)
{
}
void FakeClear(GLbitfield)
{
}

class xAndroidEngineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_vCalls.clear();
        // The zeroed records mean no window, no queue and no display, which is the state the tests
        // build on.
        std::memset(static_cast<void*>(&m_oApp), 0, sizeof(m_oApp));
        std::memset(static_cast<void*>(&xAndroid::g_oAndroidEngine), 0, sizeof(xAndroid::g_oAndroidEngine));
        // The two records point at each other. This has to follow the clearing above, which would
        // wipe both pointers.
        xAndroid::g_oAndroidEngine.m_pApp = &m_oApp;
        m_oApp.m_pUserData = &xAndroid::g_oAndroidEngine;
        // The reference writes into the shared call table itself, so the handlers use the fakes
        // from here until TearDown.
        xAndroid::xSEglCalls& oEgl = xAndroid::GetEglCalls();
        oEgl.m_pfGetDisplay = &FakeNoDisplay;
        oEgl.m_pfMakeCurrent = &FakeMakeCurrent;
        oEgl.m_pfDestroyContext = &FakeDestroyContext;
        oEgl.m_pfDestroySurface = &FakeDestroySurface;
        oEgl.m_pfTerminate = &FakeTerminate;
        oEgl.m_pfSwapBuffers = &FakeSwap;
        oEgl.m_pfClearColor = &FakeClearColor;
        oEgl.m_pfClear = &FakeClear;
        xAndroid::GetPlatformHooks().m_pfLibraryContextLost = [](int) { g_vCalls.push_back("library lost"); };
    }
    void TearDown() override
    {
        xAndroid::GetEglCalls() = xAndroid::GetRealEglCalls();
        xAndroid::GetPlatformHooks() = {};
        // A test may have set the flag; left on, it would change how the next test's window loss
        // is handled.
        xAndroid::g_bIsExiting = false;
        xAndroid::SetInputEventCallback(nullptr);
        std::memset(static_cast<void*>(&xAndroid::g_oAndroidEngine), 0, sizeof(xAndroid::g_oAndroidEngine));
    }
    // A display as the handler made it.
    static void GiveDisplay()
    {
        // The handles are made-up non-null numbers. That works because the fakes ignore their
        // arguments and nothing follows the pointers.
        xAndroid::g_oAndroidEngine.m_pDisplay = reinterpret_cast<EGLDisplay>(intptr_t(1));
        xAndroid::g_oAndroidEngine.m_pSurface = reinterpret_cast<EGLSurface>(intptr_t(2));
        xAndroid::g_oAndroidEngine.m_pContext = reinterpret_cast<EGLContext>(intptr_t(3));
    }

    xAndroid::android_app m_oApp;
};
} // namespace

TEST_F(xAndroidEngineTest, WindowLossWhileExitingOnlyTearsTheDisplayDown)
{
    GiveDisplay();
    xAndroid::g_bIsExiting = true;
    xAndroid::engine_handle_cmd(&m_oApp, xAndroid::APP_CMD_TERM_WINDOW);
    // The whole list is compared, so this also proves that "library lost" was not reported. The
    // context is released from the thread before it is destroyed, and the display goes last.
    EXPECT_EQ(g_vCalls, (std::vector<std::string>{"release", "context", "surface", "terminate"}));
    EXPECT_FALSE(xAndroid::g_oAndroidEngine.m_bContextLost);
    EXPECT_EQ(xAndroid::GetDisplay(), EGL_NO_DISPLAY);
    EXPECT_FALSE(xAndroid::HasSurface());

    // Not exiting: the resources are released first.
    g_vCalls.clear();
    xAndroid::g_bIsExiting = false;
    // The first teardown emptied the handles, so they have to be given again for the second run.
    GiveDisplay();
    xAndroid::engine_handle_cmd(&m_oApp, xAndroid::APP_CMD_TERM_WINDOW);
    EXPECT_EQ(g_vCalls.front(), "library lost");
    EXPECT_TRUE(xAndroid::g_oAndroidEngine.m_bContextLost);
}

TEST_F(xAndroidEngineTest, CommandsThatChangeNothing)
{
    // No window in the glue record: no display is even asked for.
    xAndroid::engine_handle_cmd(&m_oApp, xAndroid::APP_CMD_INIT_WINDOW);
    for (int32_t i32Command : {int32_t(xAndroid::APP_CMD_CONFIG_CHANGED), int32_t(xAndroid::APP_CMD_LOW_MEMORY),
                               int32_t(xAndroid::APP_CMD_WINDOW_RESIZED), int32_t(-1)})
        xAndroid::engine_handle_cmd(&m_oApp, i32Command);
    // Focus without an accelerometer or a display.
    xAndroid::engine_handle_cmd(&m_oApp, xAndroid::APP_CMD_GAINED_FOCUS);
    xAndroid::engine_handle_cmd(&m_oApp, xAndroid::APP_CMD_LOST_FOCUS);
    EXPECT_TRUE(g_vCalls.empty());

    // A display that cannot be had leaves the record without one.
    ANativeWindow* const pWindow = xHost::CreateNativeWindow(nullptr);
    m_oApp.m_pWindow = pWindow;
    xAndroid::engine_handle_cmd(&m_oApp, xAndroid::APP_CMD_INIT_WINDOW);
    EXPECT_EQ(g_vCalls, (std::vector<std::string>{"display"}));
    EXPECT_FALSE(xAndroid::HasSurface());
    xHost::DestroyNativeWindow(pWindow);

    // Focus lost with a display clears it.
    g_vCalls.clear();
    GiveDisplay();
    xAndroid::engine_handle_cmd(&m_oApp, xAndroid::APP_CMD_LOST_FOCUS);
    // Only the swap is recorded, because the fake clear functions are silent.
    EXPECT_EQ(g_vCalls, (std::vector<std::string>{"swap"}));
}

TEST_F(xAndroidEngineTest, InputEventsGoToTheInstalledCallback)
{
    AInputQueue* const pQueue = xHost::CreateInputQueue();
    ASSERT_NE(pQueue, nullptr);
    m_oApp.m_pInputQueue = pQueue;
    // process_input passes each event to this handler, which passes it on to the installed
    // callback.
    m_oApp.m_pfOnInputEvent = &xAndroid::engine_handle_input;
    static int s_iSeen = 0;
    // The initialiser of a static runs once per process, so a repeated run of the test needs this
    // explicit reset.
    s_iSeen = 0;
    // None installed: unhandled, and still taken off the queue.
    xHost::PushInputEvent(pQueue, AINPUT_EVENT_TYPE_KEY);
    xAndroid::process_input(&m_oApp, nullptr);
    AInputEvent* pLeft = nullptr;
    // A negative result means that the queue has no event left.
    EXPECT_LT(AInputQueue_getEvent(pQueue, &pLeft), 0);

    xAndroid::SetInputEventCallback([](AInputEvent* event) {
        s_iSeen += AInputEvent_getType(event);
        return true;
    });
    xHost::PushInputEvent(pQueue, AINPUT_EVENT_TYPE_MOTION);
    xHost::PushInputEvent(pQueue, AINPUT_EVENT_TYPE_KEY);
    xAndroid::process_input(&m_oApp, nullptr);
    // Key events have type 1 and motion events type 2, so the sum is 3 only if both arrived in the
    // single process_input call.
    EXPECT_EQ(s_iSeen, AINPUT_EVENT_TYPE_MOTION + AINPUT_EVENT_TYPE_KEY);
    xHost::DestroyInputQueue(pQueue);
}

// The handled flag reaches the queue: only a back key's release the game
// leaves unhandled goes to the system's default (which finishes the activity).
TEST_F(xAndroidEngineTest, AnUnhandledBackKeyGoesToTheSystemsDefault)
{
    AInputQueue* const pQueue = xHost::CreateInputQueue();
    ASSERT_NE(pQueue, nullptr);
    m_oApp.m_pInputQueue = pQueue;
    m_oApp.m_pfOnInputEvent = &xAndroid::engine_handle_input;
    static bool s_bHandles = false;
    xAndroid::SetInputEventCallback([](AInputEvent*) { return s_bHandles; });
    struct xSCase
    {
        bool m_bHandles;
        int32_t m_i32Action;
        int32_t m_i32Code;
        // Whether the queue should report a back key left to the system.
        bool m_bDefault;
    };
    // Code 4 is Android's back key. The first row is the only one expected to reach the default;
    // each other row changes one thing: the callback handles it, the key goes down instead of up,
    // or it is another key.
    for (xSCase const& c : {xSCase{false, AKEY_EVENT_ACTION_UP, 4, true}, xSCase{true, AKEY_EVENT_ACTION_UP, 4, false},
                            xSCase{false, AKEY_EVENT_ACTION_DOWN, 4, false},
                            xSCase{false, AKEY_EVENT_ACTION_UP, 62, false}})
    {
        // Set before the event is processed, because the callback reads it at that moment.
        s_bHandles = c.m_bHandles;
        xHost::PushInputEvent(pQueue, xHost::CreateKeyEvent(c.m_i32Action, c.m_i32Code, 0));
        xAndroid::process_input(&m_oApp, nullptr);
        EXPECT_EQ(xHost::TakeUnhandledBackKey(pQueue), c.m_bDefault) << c.m_bHandles << c.m_i32Action << c.m_i32Code;
        // Taking the report also clears it, so a second take gives false and no row can affect the
        // next one.
        EXPECT_FALSE(xHost::TakeUnhandledBackKey(pQueue));
    }
    xHost::DestroyInputQueue(pQueue);
}
