// A fixture that steps the input module directly: fresh key states, focus
// under the test's control, and helpers that feed it platform events.
#pragma once

#include "Common/Input/xInputKeyAction.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Time/xTime.h"
#include "xHost/xHostAndroid.h"

#include <gtest/gtest.h>

#include <android/input.h>

#include <initializer_list>
#include <vector>

// Drives the global input module by hand, so a test decides when time moves and which events
// arrive. SetUp resets the global key states, modifiers and first pad, which outlive a single
// test. A test then sends events through Key or Touch, calls Step or StepTo, and reads State.
// TearDown removes the key actions before it terminates the module, then drops the pad creators
// and the focus hook.
class xCInputModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The flag is static, so a value set by one test would otherwise carry over to the next.
        ms_bFocus = true;
        xPlatform::SetHasFocusFunction(&_HasFocus);
        for (unsigned k = 0; k < xSInputKey::c_uKeyCount; ++k)
            g_aInputKeyStates[k] = xCInputKeyState();
        g_oInputCurrentKeyModifier = xCInputKeyModifierFlags();
        g_oInputModule.InitializeModule();
        Touch(AMOTION_EVENT_ACTION_CANCEL, {});
        g_oInputModule.GrabFirstPadState().Reset();
    }
    void TearDown() override
    {
        // Each pass asks for the first action again, since removal changes the list; the loop ends
        // only once RemoveFromModule has emptied it.
        while (xCInputKeyAction* pAction = xCInputModule::GetKeyActions().GetFirst())
            pAction->RemoveFromModule();
        g_oInputModule.TerminateModule();
        xIInputPadDriver::_UnregisterAllPadCreators();
        xPlatform::SetHasFocusFunction(nullptr);
    }

    // One step of dt seconds.
    void Step(float dt = 0.1f)
    {
        m_oTime.Increment(dt);
        g_oInputModule.StepRun(m_oTime);
    }
    // One step ending at the given total time.
    void StepTo(float total)
    {
        m_oTime.SetCurrent(total);
        g_oInputModule.StepRun(m_oTime);
    }
    static bool Key(int action, int code, int repeat = 0)
    {
        // The event belongs to this helper: it is destroyed right after the callback, so only the
        // handled flag leaves.
        AInputEvent* const pEvent = xHost::CreateKeyEvent(action, code, repeat);
        bool const bHandled = xCInputModule::_AndroidInputEventCb(pEvent);
        xHost::DestroyInputEvent(pEvent);
        return bHandled;
    }
    static void Press(int code) { Key(AKEY_EVENT_ACTION_DOWN, code); }
    static void Release(int code) { Key(AKEY_EVENT_ACTION_UP, code); }
    static bool Touch(int action, std::initializer_list<xHost::xSHostPointer> pointers, long long timeNs = 0,
                      long long downNs = 0)
    {
        std::vector<xHost::xSHostPointer> const v(pointers);
        AInputEvent* const pEvent = xHost::CreateMotionEvent(action, v.data(), unsigned(v.size()), timeNs, downNs);
        bool const bHandled = xCInputModule::_AndroidInputEventCb(pEvent);
        xHost::DestroyInputEvent(pEvent);
        return bHandled;
    }
    static xCInputKeyState const& State(unsigned key) { return xCInputModule::GetKeyState(key); }

    static bool _HasFocus() { return ms_bFocus; }
    inline static bool ms_bFocus = true;
    xSTime m_oTime;
};
