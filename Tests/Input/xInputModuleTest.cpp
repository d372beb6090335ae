// The input module stepped directly: platform key and touch events folded
// into key states once per step, focus loss, the wheel, the pointer, the
// accelerometer and the first pad with its drivers.
#include "Tests/Support/xInputTestFixture.h"

#include "Tests/Support/xLogCapture.h"
#include "Common/Input/xAndroidGestureDetector.h"

#include <android/sensor.h>

#include <bit>
#include <utility>

using xCInputModuleKeysTest = xCInputModuleTest;

// A step looks at whether the key is down when it runs, not at the events in between. A tap that
// begins and ends between two steps is therefore lost, with neither a stroke nor a release.
TEST_F(xCInputModuleKeysTest, PressAndReleaseBetweenStepsMakesNoStroke)
{
    Press(29);
    Release(29);
    Step();
    EXPECT_FALSE(State(xSInputKey::KEY_A).IsPressed());
    EXPECT_FALSE(State(xSInputKey::KEY_A).IsJustStroke());
    EXPECT_FALSE(State(xSInputKey::KEY_A).IsJustReleased());
}

TEST_F(xCInputModuleKeysTest, HeldKeyStrokesOnceAndRepeatsChangeNothing)
{
    Press(29);
    Step();
    EXPECT_TRUE(State(xSInputKey::KEY_A).IsJustStroke());
    // A non-zero third argument makes this an auto-repeat of a key already held, which must not
    // count as a second stroke.
    Key(AKEY_EVENT_ACTION_DOWN, 29, 1);
    Step();
    EXPECT_TRUE(State(xSInputKey::KEY_A).IsPressed());
    EXPECT_FALSE(State(xSInputKey::KEY_A).IsJustStroke());
    // One step passed after the stroke, so the duration equals a single step of 0.1 seconds.
    EXPECT_NEAR(State(xSInputKey::KEY_A).GetPressedDuration(), 0.1f, 1e-6f);

    Release(29);
    // A repeat that arrives after the release must not press the key again. If it did, the step
    // would see the key still down and report no release.
    Key(AKEY_EVENT_ACTION_DOWN, 29, 3);
    Step();
    EXPECT_TRUE(State(xSInputKey::KEY_A).IsJustReleased());
    Step();
    EXPECT_FALSE(State(xSInputKey::KEY_A).IsPressed());
}

// The result says whether the event was taken. The volume codes 24 and 25 and code 223 map to no
// key, so they are declined, and a negative code must be refused before it can be used as an
// index.
TEST_F(xCInputModuleKeysTest, KeyCodesHandledOrDeclined)
{
    EXPECT_TRUE(Key(AKEY_EVENT_ACTION_DOWN, 4));
    Step();
    EXPECT_TRUE(State(xSInputKey::KEY_PhoneBack).IsJustStroke());
    EXPECT_FALSE(Key(AKEY_EVENT_ACTION_DOWN, 24));
    EXPECT_FALSE(Key(AKEY_EVENT_ACTION_DOWN, 25));
    EXPECT_FALSE(Key(AKEY_EVENT_ACTION_DOWN, 223));
    EXPECT_FALSE(Key(AKEY_EVENT_ACTION_DOWN, -1));
    // Neither a down nor an up, but still reported as handled because code 29 belongs to a key.
    EXPECT_TRUE(Key(AKEY_EVENT_ACTION_MULTIPLE, 29));
}

// Focus loss treats three kinds of key differently. An active key gets an ordinary release, a pad
// key is cleared without a release event, and an inactive key keeps the state it had.
TEST_F(xCInputModuleKeysTest, LosingFocusReleasesHeldKeysOnce)
{
    Press(29);                                  // KEY_A, active
    Press(96);                                  // KEY_PadButton0 through a game-pad key event
    g_aAndroidKeyDown[xSInputKey::KEY_Up] = 1;  // no Android code: inactive once activation is reconfigured
    g_oInputModule.ReconfigureKeysActivation();
    Step();
    // The second step turns the strokes into plain holding, so what follows starts from keys
    // already held.
    Step();
    EXPECT_TRUE(State(xSInputKey::KEY_A).IsPressed());
    EXPECT_TRUE(State(xSInputKey::KEY_PadButton0).IsPressed());
    EXPECT_TRUE(State(xSInputKey::KEY_Up).IsPressed());
    EXPECT_FALSE(State(xSInputKey::KEY_Up).IsActive());

    ms_bFocus = false;
    Step();
    EXPECT_TRUE(State(xSInputKey::KEY_A).IsJustReleased());
    EXPECT_FALSE(State(xSInputKey::KEY_A).IsPressed());
    EXPECT_FALSE(State(xSInputKey::KEY_PadButton0).IsPressed());
    EXPECT_FALSE(State(xSInputKey::KEY_PadButton0).IsJustReleased());
    EXPECT_TRUE(State(xSInputKey::KEY_Up).IsPressed());
    // Focus is still away, but the release isn't reported again on later steps.
    Step();
    EXPECT_FALSE(State(xSInputKey::KEY_A).IsJustReleased());

    // Focus back with the key still down: a fresh stroke.
    ms_bFocus = true;
    // Losing focus cleared the key's state but not its entry in g_aAndroidKeyDown, so the next
    // step with focus sees the key go from up to down.
    Step();
    EXPECT_TRUE(State(xSInputKey::KEY_A).IsJustStroke());
    // Both arrays are globals and this test wrote to them directly. Without this, the held KEY_Up
    // and the inactive keys could carry over into later tests.
    g_aAndroidKeyDown[xSInputKey::KEY_Up] = 0;
    for (unsigned k = 0; k < xSInputKey::c_uKeyCount; ++k)
        g_aInputKeyStates[k].SetActive(true);
}

// No pad creator is registered here, so the press comes from the key event alone. The second step
// matters: a module that cleared pad keys for want of a driver would lose the key or stroke it
// anew.
TEST_F(xCInputModuleKeysTest, PadKeysFromAGamePadKeyEventStayHeld)
{
    Press(96);
    Step();
    EXPECT_TRUE(State(xSInputKey::KEY_PadButton0).IsJustStroke());
    Step();
    EXPECT_TRUE(State(xSInputKey::KEY_PadButton0).IsPressed());
    EXPECT_FALSE(State(xSInputKey::KEY_PadButton0).IsJustStroke());
    Release(96);
    Step();
    EXPECT_TRUE(State(xSInputKey::KEY_PadButton0).IsJustReleased());
}

TEST_F(xCInputModuleKeysTest, ModifiersWheelAndEvents)
{
    Press(29);
    g_aAndroidKeyDown[xSInputKey::KEY_Shift] = 1;
    g_aAndroidKeyDown[xSInputKey::KEY_Alt] = 1;
    // Three notches make one stroke of the wheel-up key; the amount doesn't lead to several
    // strokes. The step then sets the movement back to 0.
    g_oInputModule._AddWheelMovement(3);
    // Event 0 becomes a stroke of the left double-click key and event 1, used below, of the right
    // one.
    g_oInputModule.AddEvent(0);
    Step();
    EXPECT_EQ(xCInputModule::GetCurrentKeyModifier().GetValue(), xCInputKeyModifierFlags::ShiftAlt);
    EXPECT_TRUE(State(xSInputKey::KEY_MouseWheelUp).IsJustStroke());
    EXPECT_FALSE(State(xSInputKey::KEY_MouseWheelDown).IsPressed());
    EXPECT_TRUE(State(xSInputKey::KEY_MouseButtonDoubleLeft).IsJustStroke());
    EXPECT_FALSE(State(xSInputKey::KEY_MouseButtonDoubleRight).IsPressed());
    EXPECT_EQ(g_oInputModule.GetWheel(), 0);
    EXPECT_EQ(g_oInputModule.GetPendingEventCount(), 0u);
    // The handled event moves from the pending list to the free one. After the second event the
    // count is still 1, so AddEvent took the free entry instead of making another.
    EXPECT_EQ(g_oInputModule.GetFreeEventCount(), 1u);

    g_aAndroidKeyDown[xSInputKey::KEY_Shift] = 0;
    g_aAndroidKeyDown[xSInputKey::KEY_Alt] = 0;
    g_oInputModule.AddEvent(1);
    Step();
    EXPECT_EQ(g_oInputModule.GetFreeEventCount(), 1u);
    // No wheel movement came in since the last step, so the wheel key is released by itself; the
    // platform sends no release for it.
    EXPECT_TRUE(State(xSInputKey::KEY_MouseWheelUp).IsJustReleased());
    EXPECT_TRUE(State(xSInputKey::KEY_MouseButtonDoubleRight).IsJustStroke());
    EXPECT_EQ(xCInputModule::GetCurrentKeyModifier().GetValue(), 0u);
}

// A step separates press and release, as both within one step would leave nothing to log. The
// messages carry the identifier KEY_Esc, not the label Escape.
TEST_F(xCInputModuleKeysTest, StrokesAndReleasesAreLogged)
{
    xCLogCapture oLog;
    Press(111);
    Step();
    Release(111);
    Step();
    EXPECT_TRUE(oLog.Has("Input: KEY_Esc stroked"));
    EXPECT_TRUE(oLog.Has("Input: KEY_Esc released"));
}

// A keyboard or pad key is active when ToAndroid gives it a code. KEY_ToolPadButton0 is key 118,
// whose code is 0, so it goes inactive, while the mouse keys tested here stay active.
TEST_F(xCInputModuleKeysTest, ActivationFollowsAndroidCodes)
{
    g_oInputModule.ReconfigureKeysActivation();
    EXPECT_TRUE(State(xSInputKey::KEY_A).IsActive());
    EXPECT_TRUE(State(xSInputKey::KEY_MouseButtonLeft).IsActive());
    EXPECT_TRUE(State(xSInputKey::KEY_MouseWheelDown).IsActive());
    EXPECT_TRUE(State(xSInputKey::KEY_PadButton16).IsActive());  // writes back 96
    EXPECT_FALSE(State(xSInputKey::KEY_Delete).IsActive());
    EXPECT_FALSE(State(xSInputKey::KEY_ToolPadButton0).IsActive());
    // Activation is stored in the global key states, so it is switched back on for every key
    // before the next test.
    for (unsigned k = 0; k < xSInputKey::c_uKeyCount; ++k)
        g_aInputKeyStates[k].SetActive(true);
}

using xCInputModuleTouchTest = xCInputModuleTest;

TEST_F(xCInputModuleTouchTest, TwoFingerGesture)
{
    // Fractions are cut off: 100.7 and 200.2 become 100 and 200. The first finger also acts as the
    // left mouse button and moves the pointer.
    Touch(AMOTION_EVENT_ACTION_DOWN, {{7, 100.7f, 200.2f}});
    ASSERT_EQ(g_oInputModule.GetTouchStatuses().GetCount(), 1u);
    EXPECT_EQ(g_aAndroidKeyDown[xSInputKey::KEY_MouseButtonLeft], 1);
    EXPECT_EQ(g_oInputModule.GetPointerPosition(), xCInt2(100, 200));

    // The action value holds the pointer's index from bit 8 up. 1 << 8 means index 1 in the list,
    // here the finger with id 9; the index isn't the id.
    Touch(AMOTION_EVENT_ACTION_POINTER_DOWN | (1 << 8), {{7, 100.0f, 200.0f}, {9, 300.0f, 50.0f}});
    ASSERT_EQ(g_oInputModule.GetTouchStatuses().GetCount(), 2u);
    xCTouchStatus const* pSecond = g_oInputModule.FindTouchStatusById(9);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_TRUE(pSecond->m_bStroked);
    EXPECT_EQ(pSecond->m_oPosition, xCInt2(300, 50));
    // A second finger gets a status of its own but doesn't pull the pointer away from the first.
    EXPECT_EQ(g_oInputModule.GetPointerPosition(), xCInt2(100, 200));

    // A move updates the known fingers and ends their stroked mark. Id 4 never went down, so its
    // position is ignored and no status is made.
    Touch(AMOTION_EVENT_ACTION_MOVE, {{7, 110.0f, 210.0f}, {9, 310.0f, 60.0f}, {4, 1.0f, 1.0f}});
    EXPECT_FALSE(g_oInputModule.FindTouchStatusById(9)->m_bStroked);
    EXPECT_EQ(g_oInputModule.FindTouchStatusById(7)->m_oPosition, xCInt2(110, 210));
    EXPECT_EQ(g_oInputModule.FindTouchStatusById(4), nullptr);

    // Only the finger at index 1 leaves. The other still touches, so the left button stays down
    // and the step below reports a stroke, not a release.
    Touch(AMOTION_EVENT_ACTION_POINTER_UP | (1 << 8), {{7, 110.0f, 210.0f}, {9, 310.0f, 60.0f}});
    EXPECT_EQ(g_oInputModule.GetTouchStatuses().GetCount(), 1u);
    EXPECT_EQ(g_oInputModule.FindTouchStatusById(9), nullptr);
    Step();
    EXPECT_TRUE(State(xSInputKey::KEY_MouseButtonLeft).IsJustStroke());

    Touch(AMOTION_EVENT_ACTION_UP, {{7, 110.0f, 210.0f}});
    EXPECT_TRUE(g_oInputModule.GetTouchStatuses().IsEmpty());
    Step();
    EXPECT_TRUE(State(xSInputKey::KEY_MouseButtonLeft).IsJustReleased());
}

// A cancel ends the whole gesture at once, unlike a pointer-up, which removes one finger. The
// button must come up with it, or it would stay held with no finger left to release it.
TEST_F(xCInputModuleTouchTest, CancelReleasesEveryPointer)
{
    Touch(AMOTION_EVENT_ACTION_DOWN, {{1, 10.0f, 10.0f}});
    Touch(AMOTION_EVENT_ACTION_POINTER_DOWN | (1 << 8), {{1, 10.0f, 10.0f}, {2, 50.0f, 50.0f}});
    Step();
    EXPECT_TRUE(State(xSInputKey::KEY_MouseButtonLeft).IsPressed());
    EXPECT_TRUE(Touch(AMOTION_EVENT_ACTION_CANCEL, {{1, 10.0f, 10.0f}, {2, 50.0f, 50.0f}}));
    EXPECT_TRUE(g_oInputModule.GetTouchStatuses().IsEmpty());
    Step();
    EXPECT_TRUE(State(xSInputKey::KEY_MouseButtonLeft).IsJustReleased());
}

TEST_F(xCInputModuleTouchTest, PointerMoveGivesDeltaAndResetsIdleTime)
{
    xCVec2 const vWindow(800.0f, 400.0f);
    Touch(AMOTION_EVENT_ACTION_DOWN, {{1, 100.0f, 100.0f}});
    Step();
    // Sets the base for what follows: the pointer counts as moved to (100, 100) at this step's
    // time. Two steps of 0.1 without movement then give the idle time of 0.2.
    g_oInputModule._UpdateMousePosState(xCVec2(g_oInputModule.GetPointerPosition()), vWindow);
    Step();
    Step();
    g_oInputModule._UpdateMousePosState(xCVec2(g_oInputModule.GetPointerPosition()), vWindow);
    EXPECT_NEAR(g_oInputModule.GetPointerIdleTime(), 0.2f, 1e-5f);
    EXPECT_EQ(xCInputModule::GetMousePosState().m_vDelta, xCVec2(0.0f, 0.0f));

    Touch(AMOTION_EVENT_ACTION_MOVE, {{1, 180.0f, 60.0f}});
    Step();
    g_oInputModule._UpdateMousePosState(xCVec2(g_oInputModule.GetPointerPosition()), vWindow);
    // A reference to the module's own state, so the check after the zero-sized window below reads
    // the new values without fetching it again.
    xCInputMousePosState const& rState = xCInputModule::GetMousePosState();
    // From (100, 100) to (180, 60) is (80, -40). Divided by the 800 by 400 window, that gives the
    // relative delta (0.1, -0.1).
    EXPECT_EQ(rState.m_vDelta, xCVec2(80.0f, -40.0f));
    EXPECT_EQ(rState.m_vRelativePosition, xCVec2(180.0f / 800.0f, 60.0f / 400.0f));
    EXPECT_EQ(rState.m_vRelativeDelta, xCVec2(0.1f, -0.1f));
    EXPECT_EQ(g_oInputModule.GetPointerIdleTime(), 0.0f);
    EXPECT_EQ(g_oInputModule.GetLastPointerMoveTime(), m_oTime.m_fTotal);

    // A window not sized yet gives finite relative values.
    g_oInputModule._UpdateMousePosState(xCVec2(5.0f, 5.0f), xCVec2(0.0f, 0.0f));
    EXPECT_EQ(rState.m_vRelativePosition, xCVec2(0.0f, 0.0f));
    // Lifts the finger so that the global module keeps no touch for the next test.
    Touch(AMOTION_EVENT_ACTION_UP, {{1, 180.0f, 60.0f}});
}

// Each relative value is its own quotient, bit for bit, and a side of 0
// clears only its own axis.
TEST(xCInputMousePosStateTest, RelativeValuesAreThePlainQuotientsPerAxis)
{
    struct xSCase
    {
        xCVec2 m_vWindow;
        xCVec2 m_vFrom;
        xCVec2 m_vTo;
    };
    // The last three rows have a side of 0 or -0. In the last, the width of -0 gives x = 0, while
    // the height of -3 is still divided by, so y is 11 / -3.
    xSCase const aCases[] = {
        {xCVec2(1280.0f, 720.0f), xCVec2(60.0f, 60.0f), xCVec2(180.0f, 190.0f)},
        {xCVec2(1280.0f, 720.0f), xCVec2(180.0f, 190.0f), xCVec2(7.0f, 3.0f)},
        {xCVec2(3.0f, 7.0f), xCVec2(1.0f, 1.0f), xCVec2(-2.0f, 11.0f)},
        {xCVec2(0.0f, 720.0f), xCVec2(1.0f, 2.0f), xCVec2(5.0f, 11.0f)},
        {xCVec2(1280.0f, 0.0f), xCVec2(1.0f, 2.0f), xCVec2(5.0f, 11.0f)},
        {xCVec2(-0.0f, -3.0f), xCVec2(1.0f, 2.0f), xCVec2(5.0f, 11.0f)},
    };
    // Must stay a division. Multiplying by 1 / size rounds twice and can differ in the last bit.
    // Since -0 equals 0 in the test, a side of -0 also gives plain 0.
    auto const Quotient = [](float value, float size) { return size != 0.0f ? value / size : 0.0f; };
    // Compares the raw bits because == treats 0 and -0 as equal and would let a wrong sign of zero
    // pass.
    auto const Bits = [](xCVec2 const& v) {
        return std::make_pair(std::bit_cast<xUInt32>(v.m_fX), std::bit_cast<xUInt32>(v.m_fY));
    };
    for (xSCase const& c : aCases)
    {
        xCInputMousePosState oState;
        // The first update only sets the starting point; the second produces the delta that is
        // compared.
        oState._UpdateNewPosition(c.m_vFrom, c.m_vWindow, false);
        oState._UpdateNewPosition(c.m_vTo, c.m_vWindow, false);
        xCVec2 const vDelta(c.m_vTo.m_fX - c.m_vFrom.m_fX, c.m_vTo.m_fY - c.m_vFrom.m_fY);
        EXPECT_EQ(Bits(oState.m_vRelativePosition),
                  Bits(xCVec2(Quotient(c.m_vTo.m_fX, c.m_vWindow.m_fX), Quotient(c.m_vTo.m_fY, c.m_vWindow.m_fY))))
            << c.m_vWindow.m_fX << " x " << c.m_vWindow.m_fY;
        EXPECT_EQ(Bits(oState.m_vRelativeDelta),
                  Bits(xCVec2(Quotient(vDelta.m_fX, c.m_vWindow.m_fX), Quotient(vDelta.m_fY, c.m_vWindow.m_fY))))
            << c.m_vWindow.m_fX << " x " << c.m_vWindow.m_fY;
    }
}

TEST_F(xCInputModuleTouchTest, FixedPointerHidesTheCursor)
{
    g_oInputModule.SetFixMousePosition(true);
    EXPECT_FALSE(xPlatform::IsCursorVisible());
    g_oInputModule._UpdateMousePosState(xCVec2(30.0f, 40.0f), xCVec2(100.0f, 100.0f));
    g_oInputModule._UpdateMousePosState(xCVec2(30.0f, 40.0f), xCVec2(100.0f, 100.0f));
    // Both calls pass the same position, which would normally give a delta of zero. With the
    // pointer fixed, the position itself comes out as the delta each time.
    EXPECT_EQ(xCInputModule::GetMousePosState().m_vDelta, xCVec2(30.0f, 40.0f));
    // Unfixing also brings the cursor back, which leaves the global module and the platform as the
    // next test expects them.
    g_oInputModule.SetFixMousePosition(false);
    EXPECT_TRUE(xPlatform::IsCursorVisible());
}

TEST_F(xCInputModuleTest, AccelerometerAndTypedText)
{
    ASensorEvent oEvent = {};
    oEvent.data[0] = 1.0f;
    oEvent.data[1] = -2.0f;
    oEvent.data[2] = 9.5f;
    xCInputModule::_AndroidSensorEventCb(oEvent);
    EXPECT_EQ(xCInputModule::GetAccelerometerState().m_fZ, 9.5f);
    EXPECT_EQ(xCInputModule::GetAccelerometerState().m_fY, -2.0f);

    // The codepoint is kept in full, but the character text takes one byte per character: the low
    // byte of 0x141 is 0x41, the letter A. Code that needs more than one-byte characters has to
    // read the codepoints.
    g_oInputModule._AddTypedCodepoint(0x141);
    EXPECT_TRUE(g_oInputModule.HasCharactersPressed());
    xCTString<char> sText;
    g_oInputModule.GetCharactersPressed(sText);
    EXPECT_EQ(sText.GetLength(), 1u);
    EXPECT_EQ(sText[0], 'A');
    EXPECT_EQ(g_oInputModule.GrabTypedCodepoints()[0], 0x141u);
    g_oInputModule.ClearCharactersPressed();
    g_oInputModule.GrabTypedCodepoints().SetLength(0, true);
    EXPECT_FALSE(g_oInputModule.HasCharactersPressed());
}

TEST_F(xCInputModuleTest, ModuleIdentity)
{
    EXPECT_EQ(xCInputModule::GetInstance(), &g_oInputModule);
    EXPECT_EQ(std::string(g_oInputModule.GetName().Sz()), "Input module");
    // The reflection test further down looks the class up by this same number, so the two must
    // change together.
    EXPECT_EQ(g_oInputModule.GetClassId(), 0x014D7CC0u);
    EXPECT_EQ(g_oInputModule.GetPriority(), 200);
    EXPECT_FALSE(g_oInputModule.HasKeyboard());
}

// Pads.
namespace
{
// Records each driver change as a pair of old and new pointer. The old driver may be gone by the
// time a test looks, so the pointers are only compared and never followed.
struct xSPadLog
{
    std::vector<std::pair<xIInputPadDriver*, xIInputPadDriver*>> m_vChanges;
    void OnChange(xSInputPadChange& change) { m_vChanges.emplace_back(change.m_pOldDriver, change.m_pNewDriver); }
};

// Stands in for a real pad. The module obtains its drivers through creator functions, so the
// controls are static: a test can steer a driver it never holds, and each instance obeys the same
// values.
class xCTestPadDriver : public xIInputPadDriver
{
public:
    xCTestPadDriver() : xIInputPadDriver(7) {}
    // Returning false reports the pad as lost. The vibration is noted as it is on entry, which is
    // what a device would be told to play in this step.
    bool UpdateState(xCInputPadState& state) override
    {
        ++ms_uUpdates;
        ms_fLastVibration = state.m_aVibrations[0].m_fValue;
        state.m_u32Buttons = ms_u32Buttons;
        state.m_aAxes[xSInputPadAxis::TriggerRight].SetValue(ms_fTrigger);
        return ms_bAlive;
    }
    inline static bool ms_bAlive = true;
    inline static unsigned ms_uUpdates = 0;
    inline static xUInt32 ms_u32Buttons = 0;
    inline static float ms_fTrigger = 0.0f;
    inline static float ms_fLastVibration = 0.0f;
};

unsigned g_uFirstCreatorCalls = 0;
unsigned g_uSecondCreatorCalls = 0;
// Hands over a newly allocated driver that the tests never delete. The call count shows how often
// the module asked.
xIInputPadDriver* _FirstCreator(xIInputPadDriver* const*, unsigned)
{
    ++g_uFirstCreatorCalls;
    return new xCTestPadDriver;
}
// A creator that finds no pad: the search goes on to the next one registered.
xIInputPadDriver* _NullCreator(xIInputPadDriver* const*, unsigned)
{
    return nullptr;
}
xIInputPadDriver* _SecondCreator(xIInputPadDriver* const*, unsigned)
{
    ++g_uSecondCreatorCalls;
    return new xCTestPadDriver;
}
} // namespace

class xCInputModulePadTest : public xCInputModuleTest
{
protected:
    // The driver's controls and the call counters are static and outlive a test, so they are reset
    // here. The callback is added before a test creates a driver, so the log also holds the first
    // change.
    void SetUp() override
    {
        xCInputModuleTest::SetUp();
        xCTestPadDriver::ms_bAlive = true;
        xCTestPadDriver::ms_uUpdates = 0;
        xCTestPadDriver::ms_u32Buttons = 0;
        xCTestPadDriver::ms_fTrigger = 0.0f;
        g_uFirstCreatorCalls = g_uSecondCreatorCalls = 0;
        xCInputModule::AddPadChangeCb(xCInputModule::xCPadChangeCallback(&m_oLog, &xSPadLog::OnChange));
    }
    xSPadLog m_oLog;
};

// Covers keys 94 to 117, the pad's buttons and axes. After the release and a further step, none
// may be left pressed.
TEST_F(xCInputModulePadTest, NoCreatorNoPad)
{
    g_oInputModule.RefreshPadDriver();
    EXPECT_FALSE(xCInputModule::HasPad());
    Press(96);
    Step();
    Release(96);
    Step();
    Step();
    for (unsigned k = 94; k <= 117; ++k)
        EXPECT_FALSE(State(k).IsPressed()) << k;
    EXPECT_TRUE(m_oLog.m_vChanges.empty());
}

// The table takes five creators; a sixth is refused with a log message and the count stays at 5.
// As all five find nothing, CreatePadDriver ends with null.
TEST_F(xCInputModulePadTest, CreatorTableHoldsFive)
{
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(xIInputPadDriver::RegisterPadCreator(&_NullCreator));
    xCLogCapture oLog;
    EXPECT_FALSE(xIInputPadDriver::RegisterPadCreator(&_FirstCreator));
    EXPECT_EQ(xIInputPadDriver::GetPadCreatorCount(), 5u);
    EXPECT_TRUE(oLog.Has("Input: the pad-creator table is full, the creator is refused"));
    EXPECT_EQ(xIInputPadDriver::CreatePadDriver(nullptr, 0), nullptr);
}

TEST_F(xCInputModulePadTest, DriverFillsPadKeysAndAxisActions)
{
    xIInputPadDriver::RegisterPadCreator(&_NullCreator);
    xIInputPadDriver::RegisterPadCreator(&_FirstCreator);
    g_oInputModule.RefreshPadDriver();
    ASSERT_TRUE(xCInputModule::HasPad());
    // The null creator came first and was passed over. The driver remembers which creator made it.
    EXPECT_EQ(xCInputModule::GetPadDriver()->GetCreator(), &_FirstCreator);
    ASSERT_EQ(m_oLog.m_vChanges.size(), 1u);
    EXPECT_EQ(m_oLog.m_vChanges[0].first, nullptr);
    EXPECT_EQ(m_oLog.m_vChanges[0].second, xCInputModule::GetPadDriver());

    xCInputAxisAction aAxes[2];
    aAxes[0].m_uAxis = xSInputPadAxis::TriggerRight;
    g_oInputModule.SetAxisActions(aAxes, 2);
    // Bit n of the button mask drives pad button n, so bit 3 strokes KEY_PadButton3.
    xCTestPadDriver::ms_u32Buttons = 1u << 3;
    xCTestPadDriver::ms_fTrigger = 0.75f;
    Step();
    EXPECT_TRUE(State(xSInputKey::KEY_PadButton3).IsJustStroke());
    // The axis therefore lags one step: the first step still reads 0, and the second reads the
    // 0.75 that the driver stored in the first.
    EXPECT_EQ(aAxes[0].GetValue(), 0.0f);  // read before the pad's update
    Step();
    EXPECT_TRUE(State(xSInputKey::KEY_PadButton3).IsPressed());
    EXPECT_FALSE(State(xSInputKey::KEY_PadButton3).IsJustStroke());
    EXPECT_EQ(aAxes[0].GetValue(), 0.75f);
    EXPECT_EQ(aAxes[1].GetValue(), 0.0f);
    EXPECT_EQ(g_oInputModule.GetAxisAction(1), &aAxes[1]);
    EXPECT_EQ(g_oInputModule.GetAxisAction(2), nullptr);

    // Vibration kept from the device when disabled, then restored.
    g_oInputModule.GrabFirstPadState().SetVibration(0.5f);
    g_oInputModule.SetVibrationEnabled(false);
    Step();
    // The driver is given 0 while vibration is off, but the stored state keeps 0.5. That is why
    // switching it on again needs no new SetVibration call.
    EXPECT_EQ(xCTestPadDriver::ms_fLastVibration, 0.0f);
    EXPECT_EQ(xCInputModule::GetFirstPadState().m_aVibrations[1].m_fValue, 0.5f);
    g_oInputModule.SetVibrationEnabled(true);
    Step();
    EXPECT_EQ(xCTestPadDriver::ms_fLastVibration, 0.5f);

    // The driver is still updated without focus, but with its vibration at 0 so that the pad
    // doesn't go on shaking. The buttons it reports are discarded, although bit 3 is still set in
    // ms_u32Buttons.
    ms_bFocus = false;
    Step();
    EXPECT_EQ(xCTestPadDriver::ms_fLastVibration, 0.0f);
    EXPECT_EQ(xCInputModule::GetFirstPadState().m_u32Buttons, 0u);
    EXPECT_FALSE(State(xSInputKey::KEY_PadButton3).IsPressed());
    // The module keeps a pointer to the caller's array, as GetAxisAction above shows. aAxes is
    // local, so it must be detached before the test returns.
    g_oInputModule.SetAxisActions(nullptr, 0);
}

TEST_F(xCInputModulePadTest, DisablingPadsDropsTheDriver)
{
    xIInputPadDriver::RegisterPadCreator(&_FirstCreator);
    g_oInputModule.RefreshPadDriver();
    xIInputPadDriver* const pDriver = xCInputModule::GetPadDriver();
    ASSERT_NE(pDriver, nullptr);
    g_oInputModule.SetPadsDisabledByExternal(true);
    EXPECT_FALSE(xCInputModule::HasPad());
    ASSERT_EQ(m_oLog.m_vChanges.size(), 2u);
    EXPECT_EQ(m_oLog.m_vChanges[1].first, pDriver);
    EXPECT_EQ(m_oLog.m_vChanges[1].second, nullptr);
    // While pads are disabled, a refresh must not bring the driver back.
    g_oInputModule.RefreshPadDriver();
    EXPECT_FALSE(xCInputModule::HasPad());
    g_oInputModule.SetPadsDisabledByExternal(false);
    EXPECT_TRUE(xCInputModule::HasPad());
    // Setting the value it already has does nothing. The log holds three changes: created,
    // dropped, created again.
    g_oInputModule.SetPadsDisabledByExternal(false);
    EXPECT_EQ(m_oLog.m_vChanges.size(), 3u);
    // The callback is built anew from the same object and method and still matches the one added
    // in SetUp. The drop that follows goes unrecorded, so the count stays at 3.
    xCInputModule::RemovePadChangeCb(xCInputModule::xCPadChangeCallback(&m_oLog, &xSPadLog::OnChange));
    g_oInputModule.SetPadsDisabledByExternal(true);
    EXPECT_EQ(m_oLog.m_vChanges.size(), 3u);
    g_oInputModule.SetPadsDisabledByExternal(false);
}

TEST_F(xCInputModulePadTest, LostPadTriesOneReplacement)
{
    xIInputPadDriver::RegisterPadCreator(&_FirstCreator);
    xIInputPadDriver::RegisterPadCreator(&_SecondCreator);
    g_oInputModule.RefreshPadDriver();
    xIInputPadDriver* const pOld = xCInputModule::GetPadDriver();
    ASSERT_NE(pOld, nullptr);
    // The flag is shared by all instances, so the replacement fails its first update just as the
    // old driver does.
    xCTestPadDriver::ms_bAlive = false;
    Step();
    // Only the first creator that answers is tried; its driver fails too.
    EXPECT_EQ(g_uFirstCreatorCalls, 2u);
    EXPECT_EQ(g_uSecondCreatorCalls, 0u);
    EXPECT_FALSE(xCInputModule::HasPad());
    ASSERT_EQ(m_oLog.m_vChanges.size(), 2u);
    EXPECT_EQ(m_oLog.m_vChanges[1].first, pOld);
    EXPECT_EQ(m_oLog.m_vChanges[1].second, nullptr);

    xCTestPadDriver::ms_bAlive = true;
    g_oInputModule.RefreshPadDriver();
    xIInputPadDriver* const pLost = xCInputModule::GetPadDriver();
    xCTestPadDriver::ms_bAlive = false;
    // The replacement answers this time.
    struct xSRevive
    {
        // Turns the shared flag back on while the step is running. The old driver has already
        // failed by then, and the replacement passes its first update.
        static xIInputPadDriver* Create(xIInputPadDriver* const*, unsigned)
        {
            xCTestPadDriver::ms_bAlive = true;
            return new xCTestPadDriver;
        }
    };
    // The driver in use stays in place when the creators are removed. This has to happen before
    // the step, or _FirstCreator would be asked first.
    xIInputPadDriver::_UnregisterAllPadCreators();
    xIInputPadDriver::RegisterPadCreator(&xSRevive::Create);
    Step();
    EXPECT_TRUE(xCInputModule::HasPad());
    // Comparing addresses works only if the lost driver still exists when its replacement is
    // allocated; otherwise the memory could be reused and the two pointers be equal.
    EXPECT_NE(xCInputModule::GetPadDriver(), pLost);
    EXPECT_EQ(xCInputModule::GetFirstPadState().m_pDriver, nullptr);
}

// Direction keys and the pad's directional buttons replace the stick value entirely, each giving a
// full -1 or 1 with y pointing down. With opposite directions held, the left and up keys win over
// the pad's right and down, giving (-1, -1).
TEST_F(xCInputModuleTest, DefaultVirtualStickPosition)
{
    xCInputPadState& rPad = g_oInputModule.GrabFirstPadState();
    rPad.m_oLeftStick.SetPosition(xCVec2(0.3f, 0.4f));
    EXPECT_EQ(xCInputModule::GetDefaultVirtualStickPosition(), xCVec2(0.3f, 0.4f));
    // Strikes the state directly, without a step, because the position is worked out from the key
    // and pad states at the time of the call.
    g_aInputKeyStates[xSInputKey::KEY_Left].Strike(0.0f);
    rPad.SetButton(xSInputPadButton::DirectionalDown, true);
    EXPECT_EQ(xCInputModule::GetDefaultVirtualStickPosition(), xCVec2(-1.0f, 1.0f));
    g_aInputKeyStates[xSInputKey::KEY_Up].Strike(0.0f);
    rPad.SetButton(xSInputPadButton::DirectionalRight, true);
    EXPECT_EQ(xCInputModule::GetDefaultVirtualStickPosition(), xCVec2(-1.0f, -1.0f));
}

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Tests/Support/xStartReflection.h"

// Reflection has to be started before the lookup. The id must lead to the very meta class object
// the module returns, not merely to one with the same name.
TEST(xInputModuleReflection, RegisteredUnderItsId)
{
    xStartReflectionForTests();
    xIMetaClass* const pMeta = xCMetaClassLister::GrabInstance().TryFindMetaClass(0x014D7CC0u);
    ASSERT_NE(pMeta, nullptr);
    EXPECT_EQ(std::string(pMeta->GetName().Sz()), "xCInputModule");
    EXPECT_EQ(std::string(pMeta->GetLabel().Sz()), "Input module");
    EXPECT_EQ(g_oInputModule.GetMetaClass(), pMeta);
}

// A finger gets a status only by going down. A move, a pointer-up or a hover for an unknown id
// must not create one, as no later event would be sure to remove it.
TEST_F(xCInputModuleTouchTest, UnseenPointersLeaveNoStatus)
{
    Touch(AMOTION_EVENT_ACTION_MOVE, {{3, 5.0f, 5.0f}});
    Touch(AMOTION_EVENT_ACTION_POINTER_UP | (1 << 8), {{3, 5.0f, 5.0f}, {8, 1.0f, 1.0f}});
    Touch(7, {{3, 5.0f, 5.0f}});  // hover move
    EXPECT_TRUE(g_oInputModule.GetTouchStatuses().IsEmpty());
    // A pointer index past the event's pointers is ignored.
    Touch(AMOTION_EVENT_ACTION_POINTER_DOWN | (4 << 8), {{3, 5.0f, 5.0f}, {8, 1.0f, 1.0f}});
    // The event asked for index 4 but carries two pointers, at 0 and 1. Neither is taken in its
    // place.
    EXPECT_TRUE(g_oInputModule.GetTouchStatuses().IsEmpty());
}
