// Virtual sticks: direction from keys or the pad stick, strike hysteresis and
// the stored form.
#include "Tests/Support/xInputTestFixture.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include "Common/Input/xInputVirtualStick.h"

using xCInputVirtualStickTest = xCInputModuleTest;

TEST_F(xCInputVirtualStickTest, KeysOverrideTheStick)
{
    xCInputVirtualStickState oStick(true);
    EXPECT_TRUE(oStick.IsLeftStick());
    // This pad position lies within the dead zone, so with no key down the virtual stick reads as
    // centred.
    g_oInputModule.GrabFirstPadState().m_oLeftStick.SetPosition(xCVec2(0.1f, 0.1f));
    EXPECT_EQ(oStick.GetPosition(), xCVec2(0.0f, 0.0f));

    // Up is negative y and left is negative x. The two keys add up to (-1, -1), which is scaled to
    // unit length, about -0.707 per component.
    g_aInputKeyStates[xSInputKey::KEY_Up].Strike(0.0f);
    g_aInputKeyStates[xSInputKey::KEY_Left].Strike(0.0f);
    xCVec2 const v = oStick.GetPosition();
    EXPECT_NEAR(v.m_fX, -0.70710677f, 1e-5f);
    EXPECT_NEAR(v.m_fY, -0.70710677f, 1e-5f);
    g_aInputKeyStates[xSInputKey::KEY_Left].Release();
    // Up is still held, so up and down cancel out. The pad stick now stands at (0.5, 0.5), yet the
    // result is zero: held keys replace the stick even when their sum is nothing.
    g_aInputKeyStates[xSInputKey::KEY_Down].Strike(0.0f);
    g_oInputModule.GrabFirstPadState().m_oLeftStick.SetPosition(xCVec2(0.5f, 0.5f));
    EXPECT_EQ(oStick.GetPosition(), xCVec2(0.0f, 0.0f));

    // An explicitly set position wins over both sources. The two keys are still down and the pad
    // stick is still deflected, but neither shows in the result.
    oStick.m_bPositionSet = true;
    oStick.m_vPosition = xCVec2(0.25f, 0.5f);
    EXPECT_EQ(oStick.GetPosition(), xCVec2(0.25f, 0.5f));
}

TEST_F(xCInputVirtualStickTest, StrikeHysteresis)
{
    xCInputVirtualStickState oStick(false);
    // A reference to the live pad state, so the next strike computation sees what the loop writes
    // through it.
    xCInputPadStickState& rRight = g_oInputModule.GrabFirstPadState().m_oRightStick;
    struct
    {
        // Traced through the table: 0.7 strikes once and holding it does not repeat. Falling back
        // to 0.3 is not far enough to arm the stick again, so 0.65 gives nothing. 0.19 arms it,
        // 0.5 is too weak to strike, and 0.7 strikes. Swinging straight to -0.61 without passing
        // the centre in between gives nothing.
        float m_fX;
        float m_fExpected;
    } const aSequence[] = {{0.7f, 1.0f}, {0.7f, 0.0f}, {0.3f, 0.0f}, {0.65f, 0.0f},
                           {0.19f, 0.0f}, {0.5f, 0.0f}, {0.7f, 1.0f}, {-0.61f, 0.0f}};
    for (auto const& c : aSequence)
    {
        rRight.SetPosition(xCVec2(c.m_fX, 0.0f));
        EXPECT_EQ(oStick.ComputeStrikeDirection(), xCVec2(c.m_fExpected, 0.0f)) << c.m_fX;
    }
}

TEST_F(xCInputVirtualStickTest, KeyStrokesStrikeUnlessEaten)
{
    xCInputVirtualStickState oStick(true);
    g_aAndroidKeyDown[xSInputKey::KEY_Left] = 1;
    Step();
    // The key goes up in the platform's array, but no new frame has run, so the stroke taken in by
    // the last step is still there to be read.
    g_aAndroidKeyDown[xSInputKey::KEY_Left] = 0;
    EXPECT_EQ(oStick.ComputeStrikeDirection(), xCVec2::NegUnitX);
    // Eating the key hides its stroke from later readers in the same frame, so the second
    // computation finds no strike.
    xCInputModule::SetKeyStateEatenThisFrame(xSInputKey::KEY_Left);
    EXPECT_EQ(oStick.ComputeStrikeDirection(), xCVec2(0.0f, 0.0f));
    Step();
}

TEST_F(xCInputVirtualStickTest, StoredFormRoundTripsAndRefusesOutOfTableKeys)
{
    xCInputVirtualStickState oSaved(false);
    oSaved.m_aUpKeys[1] = xSInputKey::KEY_W;
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSaved.Serialize(oSaver, "stick"));
    oSaver.StartLoading();
    // Built as the opposite stick with default keys, so the matching side and the W key below can
    // only come from the record.
    xCInputVirtualStickState oLoaded(true);
    ASSERT_TRUE(oLoaded.Serialize(oSaver, "stick"));
    EXPECT_FALSE(oLoaded.IsLeftStick());
    EXPECT_EQ(oLoaded.m_aUpKeys[1], unsigned(xSInputKey::KEY_W));
    EXPECT_EQ(oLoaded.m_aRightKeys[0], unsigned(xSInputKey::KEY_Right));

    // A damaged or foreign record: key values past the table load as empty slots.
    xCTestRecordSerializer oDamaged(false);
    // The record holds the side flag first and then eight key values. 500, -3 and 143 are outside
    // the key table and end up as 0 in the slots checked below, while their valid neighbours are
    // kept.
    oDamaged.AddBool(true);
    for (long long llKey : {59LL, 60LL, 500LL, -3LL, 143LL, 60LL, 61LL, 62LL})
        oDamaged.AddInt(llKey);
    xCInputVirtualStickState oRead(false);
    ASSERT_TRUE(oRead.Serialize(oDamaged, "stick"));
    EXPECT_TRUE(oRead.IsLeftStick());
    EXPECT_EQ(oRead.m_aLeftKeys[0], 0u);
    EXPECT_EQ(oRead.m_aRightKeys[0], 0u);
    EXPECT_EQ(oRead.m_aUpKeys[1], 0u);
    EXPECT_EQ(oRead.m_aDownKeys[1], 60u);
    // The bad entries must not spoil the rest: the down key still steers, and gives 1.
    g_aInputKeyStates[xSInputKey::KEY_Down].Strike(0.0f);
    EXPECT_EQ(oRead.GetPosition(), xCVec2(0.0f, 1.0f));

    // A truncated record fails at the first missing item.
    xCTestRecordSerializer oShort(false);
    oShort.AddBool(false);
    oShort.AddInt(59);
    xCInputVirtualStickState oPartial(true);
    EXPECT_FALSE(oPartial.Serialize(oShort, "stick"));
    // The record's flag says right stick and was present before the data ran out, yet the object
    // still says left: a failed load must not leave that flag half applied.
    EXPECT_TRUE(oPartial.IsLeftStick());
}
