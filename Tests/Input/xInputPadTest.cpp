// The pad state's dead zones and the setters drivers use; pad labels.
#include "Common/Input/xInputPad.h"
#include "Common/Input/xInputPadDriver.h"
#include "Common/Kernel/Application/xGlobalFunction.h"

#include <gtest/gtest.h>

#include <string>

// Exercises the pad state the way a driver uses it: sticks, triggers and the hat are set, then
// positions, axis values and buttons are read back. Stick positions come first, and separate calls
// derive direction buttons and axes from them, so a changed stick needs a new conversion call
// before its buttons are read. A stick vector shorter than its dead zone reads as zero and one
// longer than 1 is scaled to unit length. The label tables and the start-up hooks need no pad
// state and are read directly.
TEST(xInputPad, StickDeadZoneAndNormalisation)
{
    xCInputPadStickState oStick;
    // The length of (0.1, 0.1) is about 0.14, inside the default dead zone, so both components
    // read as zero.
    oStick.SetPosition(xCVec2(0.1f, 0.1f));
    EXPECT_EQ(oStick.GetPosition(), xCVec2(0.0f, 0.0f));
    // The length of (0.9, 0.9) is about 1.27, so the vector is scaled to length 1: 0.9 / 1.27
    // gives about 0.707 per component.
    oStick.SetPosition(xCVec2(0.9f, 0.9f));
    EXPECT_NEAR(oStick.GetPosition().m_fX, 0.70710677f, 1e-5f);
    EXPECT_NEAR(oStick.GetPosition().m_fY, 0.70710677f, 1e-5f);
    oStick.SetPosition(xCVec2(0.3f, -0.4f));
    EXPECT_EQ(oStick.GetPosition(), xCVec2(0.3f, -0.4f));
    // This position has length 0.5. It passed the default dead zone just above, but a dead zone of
    // 0.6 given to the read itself suppresses it.
    EXPECT_EQ(oStick.GetPosition(0.6f), xCVec2(0.0f, 0.0f));

    xCInputAxisState oAxis;
    // A single axis has a dead zone too: 0.005 falls inside it, while -0.5 comes back with its
    // sign.
    oAxis.SetValue(0.005f);
    EXPECT_EQ(oAxis.GetValue(), 0.0f);
    oAxis.SetValue(-0.5f);
    EXPECT_EQ(oAxis.GetValue(), -0.5f);
}

TEST(xInputPad, ResetKeepsDeadZones)
{
    xCInputPadState oPad;
    // The dead zone is a setting rather than input, so it has to survive a reset that clears
    // position, buttons, vibration and text.
    oPad.m_oLeftStick.m_fDeadZone = 0.3f;
    // The length here is about 0.71, well past the dead zone of 0.3, so the zero position read
    // after the reset is not the dead zone's doing.
    oPad.m_oLeftStick.SetPosition(xCVec2(0.5f, 0.5f));
    oPad.SetButton(23, true);
    oPad.SetVibration(0.8f);
    oPad.m_sText = "pad"_xs;
    oPad.Reset();
    EXPECT_EQ(oPad.m_oLeftStick.GetPosition(), xCVec2(0.0f, 0.0f));
    EXPECT_EQ(oPad.m_oLeftStick.m_fDeadZone, 0.3f);
    EXPECT_EQ(oPad.m_u32Buttons, 0u);
    EXPECT_EQ(oPad.m_aVibrations[1].GetValue(), 0.0f);
    EXPECT_TRUE(oPad.m_sText.IsEmpty());
    // Index 40 has no bit in a 32-bit mask, so the query must answer false instead of shifting by
    // more than the mask's width.
    EXPECT_FALSE(oPad.GetButton(40));
}

TEST(xInputPad, TriggersAndStickButtons)
{
    xCInputPadState oPad;
    // One signed value drives both triggers. The negative side is the left one, so -0.6 gives left
    // 0.6, right 0, and a trigger stick at x = -0.6.
    oPad.SetTriggersAxisAndButtons(-0.6f);
    EXPECT_FLOAT_EQ(oPad.GetAxis(xSInputPadAxis::TriggerLeft).GetValue(), 0.6f);
    EXPECT_EQ(oPad.GetAxis(xSInputPadAxis::TriggerRight).GetValue(), 0.0f);
    EXPECT_TRUE(oPad.GetButton(xSInputPadButton::TriggerLeft));
    EXPECT_FALSE(oPad.GetButton(xSInputPadButton::TriggerRight));
    EXPECT_EQ(oPad.m_oTriggerStick.GetPosition(), xCVec2(-0.6f, 0.0f));

    // Two booleans mean fully released or fully pressed, so the right axis becomes 1. The left
    // trigger's earlier 0.6 must be overwritten, or x would not reach 1.
    oPad.SetTriggersAxisAndButtons(false, true);
    EXPECT_EQ(oPad.m_oTriggerStick.GetPosition(), xCVec2(1.0f, 0.0f));
    EXPECT_EQ(oPad.GetAxis(xSInputPadAxis::TriggerRight).GetValue(), 1.0f);
    oPad.SetTriggersAxisAndButtons(0.2f, 0.9f);
    EXPECT_FALSE(oPad.GetButton(xSInputPadButton::TriggerLeft));
    EXPECT_TRUE(oPad.GetButton(xSInputPadButton::TriggerRight));
    // The trigger stick's x is right minus left: 0.9 - 0.2 = 0.7.
    EXPECT_FLOAT_EQ(oPad.m_oTriggerStick.GetPosition().m_fX, 0.7f);

    // Up is negative y. This vector has length 1, so it is not scaled, and -0.8 turns into 0.8 on
    // the up axis with 0 on the down axis.
    oPad.m_oLeftStick.SetPosition(xCVec2(0.6f, -0.8f));
    oPad.m_oRightStick.SetPosition(xCVec2(-0.5f, 0.0f));
    // Buttons and axes are filled by two separate calls that both start from the stick positions,
    // so both positions must be set before this point.
    oPad.SetStickButtonsFromStickStates();
    oPad.SetStickAxisStatesFromStickStates();
    EXPECT_TRUE(oPad.GetButton(xSInputPadButton::LeftStickUp));
    EXPECT_TRUE(oPad.GetButton(xSInputPadButton::LeftStickRight));
    EXPECT_FALSE(oPad.GetButton(xSInputPadButton::LeftStickDown));
    EXPECT_FALSE(oPad.GetButton(xSInputPadButton::RightStickLeft));  // strictly above 0.5
    EXPECT_FLOAT_EQ(oPad.GetAxis(xSInputPadAxis::LeftStickUp).GetValue(), 0.8f);
    EXPECT_EQ(oPad.GetAxis(xSInputPadAxis::LeftStickDown).GetValue(), 0.0f);
    EXPECT_FLOAT_EQ(oPad.GetAxis(xSInputPadAxis::RightStickLeft).GetValue(), 0.5f);
    // The left stick still points up and right, so the same position now presses two directional
    // buttons as well.
    oPad.SetDirectionalButtonsFromLeftStickState();
    EXPECT_TRUE(oPad.GetButton(xSInputPadButton::DirectionalUp));
    EXPECT_TRUE(oPad.GetButton(xSInputPadButton::DirectionalRight));
}

TEST(xInputPad, HatDirections)
{
    // Up, down, left, right for each direction 0 to 8.
    char const* const aszExpected[9] = {"....", "U...", "U..R", "...R", ".D.R", ".D..", ".DL.", "..L.", "U.L."};
    xCInputPadState oPad;
    // Direction 0 is centred and 1 to 8 go clockwise from up in steps of 45 degrees. One pad state
    // serves the whole loop, so a call must also release what the previous one pressed: going from
    // 2 (up and right) to 3 (right) has to clear up.
    for (unsigned d = 0; d < 9; ++d)
    {
        oPad.SetDirectionalButtonsFromClockwise(d);
        std::string s;
        s += oPad.GetButton(xSInputPadButton::DirectionalUp) ? 'U' : '.';
        s += oPad.GetButton(xSInputPadButton::DirectionalDown) ? 'D' : '.';
        s += oPad.GetButton(xSInputPadButton::DirectionalLeft) ? 'L' : '.';
        s += oPad.GetButton(xSInputPadButton::DirectionalRight) ? 'R' : '.';
        EXPECT_EQ(s, aszExpected[d]) << d;
    }
}

TEST(xInputPad, Labels)
{
    EXPECT_STREQ(xSInputPadButton::GetLabel(0), "ButtonQuadDown");
    EXPECT_STREQ(xSInputPadButton::GetLabelForSwitch(0), "B");
    // An index without a name in a platform's table gives a placeholder text, whereas an index
    // past the last button, 24 below, gives an empty string and not a null pointer.
    EXPECT_STREQ(xSInputPadButton::GetLabelForGc(9), "<unknown>");
    EXPECT_STREQ(xSInputPadButton::GetLabelForAndroid(8), "Start");
    EXPECT_STREQ(xSInputPadButton::GetLabelForDs4(8), "Share");
    EXPECT_STREQ(xSInputPadButton::GetLabel(12), "DirectionalUp");
    EXPECT_STREQ(xSInputPadButton::GetLabelForX360(23), "Right stick right");
    EXPECT_STREQ(xSInputPadButton::GetLabel(24), "");
    EXPECT_STREQ(c_sSteelseriesStratusXlWirelessModelId, "PAD_SSSXW");
    EXPECT_STREQ(c_sMicrosoftSideWinderPlugAndPlayModelLabel, "Microsoft SideWinder Plug & Play Game Pad");
}

// The platforms' driver hooks hold the null function here, so the start-up
// passes neither call nor count them.
TEST(xInputPad, DriverStartUpHooksDoNothingOnThisPlatform)
{
    struct
    {
        // A reference, so the checks read the global hook objects themselves and not copies of
        // them.
        xCGlobalFunction const& m_rHook;
        unsigned m_uPriority;
    } const aHooks[] = {
        {_xRegisterAndroidPadDriverCreator_GlobFunc, 10000}, {_xRegisterSwitchPadDriverCreator_GlobFunc, 10001},
        {_xRegisterPs4PadDriverCreator_GlobFunc, 10002},     {_xRegisterXOnePadCreator_GlobFunc, 10003},
        {_xRegisterXOnePadToSheduler_GlobFunc, 10003},       {_xRegisterLinuxPadDriverCreator_GlobFunc, 10004},
        {_xRegisterIohidPadCreator_GlobFunc, 10005},         {_xRegisterGcPadDriverCreator_GlobFunc, 10006},
        {_xRegisterWinmmPadCreator_GlobFunc, 10007},         {_xRegisterHidPadCreator_GlobFunc, 10008},
        {_xRegisterDInputPadDriverCreator_GlobFunc, 10009},  {_xRegisterXInputPadDriverCreator_GlobFunc, 10010},
        {_xInitTermPs4PadLibrary_GlobFunc, 3000},            {_xInitTermSwitchPadLibrary_GlobFunc, 3000},
        {_xInitTermIohid_GlobFunc, 3000},                    {_xInitTermHid_GlobFunc, 3000}};
    for (auto const& rHook : aHooks)
    {
        // A hook keeps its priority even while it holds the null function, so its place in the
        // start-up order is still checked.
        EXPECT_EQ(rHook.m_rHook.GetPriority(), rHook.m_uPriority);
        EXPECT_EQ(rHook.m_rHook.GetFunction(), &xNullGlobalFunction);
        EXPECT_FALSE(rHook.m_rHook.HasRealFunction());
    }
}
