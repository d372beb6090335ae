// The input path on the device side: events taken off the input queue by the
// game thread's poll reach the input module, whose step turns them into key
// states.
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Time/xTime.h"
#include "Platform/Android/xAndroidApp.h"
#include "Platform/Android/xAndroidEngine.h"

#include <android/input.h>
#include <gtest/gtest.h>

#include "xHost/xHostAndroid.h"

#include <cstring>

// Follows one finger and the back key from the host's input queue to the input module's key
// states. process_input only hands the events over; the states change in the module's StepRun, so
// each round pushes events, processes them, advances the time and then steps. The press needs a
// step of its own before the release, or "just stroke" and "just released" could not be seen one
// after the other.
TEST(xAndroidInputGlue, QueuedEventsBecomeKeyStatesInTheNextStep)
{
    xAndroid::android_app oApp;
    std::memset(static_cast<void*>(&oApp), 0, sizeof(oApp));
    AInputQueue* const pQueue = xHost::CreateInputQueue();
    ASSERT_NE(pQueue, nullptr);
    oApp.m_pInputQueue = pQueue;
    oApp.m_pfOnInputEvent = &xAndroid::engine_handle_input;
    g_oInputModule.InitializeModule();

    xHost::xSHostPointer const oFinger{0, 40.0f, 30.0f};
    ASSERT_TRUE(xHost::PushInputEvent(pQueue, xHost::CreateKeyEvent(AKEY_EVENT_ACTION_DOWN, 4, 0)));
    ASSERT_TRUE(xHost::PushInputEvent(pQueue, xHost::CreateKeyEvent(AKEY_EVENT_ACTION_DOWN, 24, 0)));
    ASSERT_TRUE(xHost::PushInputEvent(pQueue, xHost::CreateMotionEvent(AMOTION_EVENT_ACTION_DOWN, &oFinger, 1, 0, 0)));
    xAndroid::process_input(&oApp, nullptr);
    // The event has been taken off the queue but no step has run, so the state is still unchanged.
    EXPECT_FALSE(xCInputModule::GetKeyState(xSInputKey::KEY_PhoneBack).IsPressed());

    xSTime oTime;
    oTime.Increment(0.016f);
    g_oInputModule.StepRun(oTime);
    EXPECT_TRUE(xCInputModule::GetKeyState(xSInputKey::KEY_PhoneBack).IsJustStroke());
    // The first finger acts as the left mouse button, and its position becomes the pointer's: 40,
    // 30.
    EXPECT_TRUE(xCInputModule::GetKeyState(xSInputKey::KEY_MouseButtonLeft).IsJustStroke());
    EXPECT_EQ(g_oInputModule.GetPointerPosition(), xCInt2(40, 30));

    ASSERT_TRUE(xHost::PushInputEvent(pQueue, xHost::CreateKeyEvent(AKEY_EVENT_ACTION_UP, 4, 0)));
    ASSERT_TRUE(xHost::PushInputEvent(pQueue, xHost::CreateMotionEvent(AMOTION_EVENT_ACTION_UP, &oFinger, 1, 0, 0)));
    xAndroid::process_input(&oApp, nullptr);
    oTime.Increment(0.016f);
    g_oInputModule.StepRun(oTime);
    EXPECT_TRUE(xCInputModule::GetKeyState(xSInputKey::KEY_PhoneBack).IsJustReleased());
    EXPECT_TRUE(xCInputModule::GetKeyState(xSInputKey::KEY_MouseButtonLeft).IsJustReleased());

    // Terminated, the module no longer receives events.
    g_oInputModule.TerminateModule();
    ASSERT_TRUE(xHost::PushInputEvent(pQueue, xHost::CreateKeyEvent(AKEY_EVENT_ACTION_DOWN, 4, 0)));
    xAndroid::process_input(&oApp, nullptr);
    // This is the raw key array filled by incoming events, read directly because no further step
    // runs. A zero shows that the press never reached it.
    EXPECT_EQ(g_aAndroidKeyDown[xSInputKey::KEY_PhoneBack], 0);
    xHost::DestroyInputQueue(pQueue);
}
