// Key names, Android mapping, modifier flags and the per-frame key state.
#include "Common/Input/xInputKeyModifierFlags.h"
#include "Common/Input/xInputKeyState.h"
#include "Common/Input/xInputKeys.h"
#include "Common/Kernel/Time/xTime.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Copies by pointer and length instead of stopping at a terminator, so the comparison also covers
// the length the text reports.
std::string _Text(xCTStr<char> const& text)
{
    return std::string(text.Sz(), text.GetLength());
}
} // namespace

// The rows sit mostly at the edges of the number ranges (36, 58, 93, 117, 141, 142). An entry
// inserted into or dropped from the name tables shifts the rows after it and fails here.
TEST(xInputKeys, NamesOfEveryGroup)
{
    struct
    {
        unsigned m_uKey;
        char const* m_szId;
        char const* m_szLabel;
        char const* m_szShort;
    } const aCases[] = {
        {0, "KEY_None", "None", ""},
        {1, "KEY_A", "A", "A"},
        {36, "KEY_N9", "9", "9"},
        {37, "KEY_Numpad0", "Numpad 0", "N0"},
        {58, "KEY_F12", "F12", "F12"},
        {63, "KEY_+", "+", "+"},
        {66, "KEY_/", "/", "/"},
        {73, "KEY_Esc", "Escape", "Esc"},
        {93, "KEY_MouseWheelDown", "Mouse wheel down", "MsWhDn"},
        {103, "KEY_PadButton9", "Pad button 9 Start", "Bt9"},
        {117, "KEY_PadButton23", "Pad right stick right", "RtStRt"},
        {118, "KEY_ToolPadButton0", "Tool Pad button 0 QuadDown", "TlBt0"},
        {141, "KEY_ToolPadButton23", "Tool Pad right stick right", "TlRtStRt"},
        {142, "KEY_PhoneBack", "Phone button back", "Back"},
    };
    for (auto const& c : aCases)
    {
        EXPECT_EQ(_Text(xSInputKey::GetId(c.m_uKey)), c.m_szId) << c.m_uKey;
        EXPECT_EQ(_Text(xSInputKey::GetLabel(c.m_uKey)), c.m_szLabel) << c.m_uKey;
        EXPECT_EQ(_Text(xSInputKey::GetShortLabel(c.m_uKey)), c.m_szShort) << c.m_uKey;
    }
    // 143 is one past the last key, 142, and is also what FromAndroid returns for a code without a
    // key. It shows dashes, while key 0 has the label None.
    EXPECT_EQ(_Text(xSInputKey::GetLabel(143)), "---");
    EXPECT_EQ(_Text(xSInputKey::GetShortLabel(143)), "---");
    // A key number from damaged data reads the same entry, never past the table.
    for (unsigned uKey : {143u, 5000u, 0xFFFFFFFFu})
    {
        EXPECT_EQ(_Text(xSInputKey::GetId(uKey)), "") << uKey;
        EXPECT_EQ(_Text(xSInputKey::GetLabel(uKey)), "---") << uKey;
        EXPECT_EQ(_Text(xSInputKey::GetShortLabel(uKey)), "---") << uKey;
    }
}

TEST(xInputKeys, FindFromLabelIgnoresCaseAndIdentifiers)
{
    EXPECT_EQ(xSInputKey::FindFromLabel("escape"_xs), 73);
    EXPECT_EQ(xSInputKey::FindFromLabel("MOUSE LEFT BUTTON"_xs), 85);
    EXPECT_EQ(xSInputKey::FindFromLabel("KEY_Esc"_xs), 0);
    // 0 is both the number of the key labelled None and the result for a label that isn't found,
    // so a caller can't tell the two apart.
    EXPECT_EQ(xSInputKey::FindFromLabel("None"_xs), 0);
    // Uses the highest key number, so a search that stops one entry early fails.
    EXPECT_EQ(xSInputKey::FindFromLabel(xSInputKey::GetLabel(142)), 142);
}

// The two directions are separate mappings and not inverses. Code 67 gives key 68, but key 68
// gives 0, meaning no code. Key 110 gives code 96, while code 96 gives key 94.
TEST(xInputKeys, AndroidMappingBothWays)
{
    struct
    {
        unsigned m_uCode;
        unsigned m_uKey;
    } const aCases[] = {{4, 142},  {24, 143},  {25, 143},  {5, 143},  {29, 1},    {54, 26}, {7, 27},
                        {153, 46}, {142, 58},  {157, 63},  {67, 68},  {66, 74},   {96, 94}, {109, 102},
                        {108, 103}, {22, 109}, {222, 143}, {223, 143}, {100000, 143}};
    for (auto const& c : aCases)
        EXPECT_EQ(unsigned(xSInputKey::FromAndroid(c.m_uCode)), c.m_uKey) << c.m_uCode;
    // Keys 102 and 103 cross over: 102 belongs to code 109 and 103 to code 108. A plain offset
    // between the two numberings would swap them.
    EXPECT_EQ(xSInputKey::ToAndroid(102), 108u);
    EXPECT_EQ(xSInputKey::ToAndroid(103), 109u);
    EXPECT_EQ(xSInputKey::ToAndroid(68), 0u);
    EXPECT_EQ(xSInputKey::ToAndroid(110), 96u);
    EXPECT_EQ(xSInputKey::ToAndroid(118), 0u);
    EXPECT_EQ(xSInputKey::ToAndroid(142), 4u);
}

// Checks both sides of the borders: mouse keys start at 85, pad buttons run from 94 to 105 and pad
// axes from 106 to 117. Key 117 counts as an axis although its identifier is KEY_PadButton23.
TEST(xInputKeys, RangePredicates)
{
    EXPECT_FALSE(xSInputKey::IsKeyboardButton(0));
    EXPECT_TRUE(xSInputKey::IsKeyboardButton(84));
    EXPECT_TRUE(xSInputKey::IsMouseButton(85));
    EXPECT_TRUE(xSInputKey::IsMouseButton(93));
    EXPECT_TRUE(xSInputKey::IsPadButton(94));
    EXPECT_TRUE(xSInputKey::IsPadButton(105));
    EXPECT_FALSE(xSInputKey::IsPadButton(106));
    EXPECT_TRUE(xSInputKey::IsPadAxis(106));
    EXPECT_TRUE(xSInputKey::IsPadAxis(117));
    EXPECT_FALSE(xSInputKey::IsPadAxis(118));
}

// Modifiers come first, in the order Ctrl, Alt, Shift, then the key. A key that is itself one of
// the given modifiers is written once, and key 0 or 143 adds neither a name nor a plus sign.
TEST(xInputKeys, AddFormat)
{
    struct
    {
        unsigned m_uKey;
        unsigned m_uFlags;
        char const* m_szExpected;
    } const aCases[] = {
        {0, 0, ""},
        {xSInputKey::KEY_Shift, xCInputKeyModifierFlags::Shift, "Shift"},
        {xSInputKey::KEY_A, xCInputKeyModifierFlags::Any, "Ctrl+Alt+Shift+A"},
        {xSInputKey::KEY_Esc, xCInputKeyModifierFlags::None, "Escape"},
        {143, xCInputKeyModifierFlags::Ctrl, "Ctrl"},
    };
    for (auto const& c : aCases)
    {
        // The text starts non-empty to prove that AddFormat appends and puts no separator before
        // its own first part.
        xCTString<char> sText("x:");
        xSInputKey::AddFormat(sText, c.m_uKey, xCInputKeyModifierFlags(c.m_uFlags));
        EXPECT_EQ(_Text(sText), std::string("x:") + c.m_szExpected) << c.m_uKey;
    }
    xCTString<char> sText;
    // With several keys, 0 is skipped and a repeated key is written once: 0, B, B, C becomes B+C.
    xSInputKey::AddFormat(sText, 0, xSInputKey::KEY_B, xSInputKey::KEY_B, xSInputKey::KEY_C);
    EXPECT_EQ(_Text(sText), "B+C");
}

TEST(xInputKeys, ModifierFlagsKeepTheirUpperBitsOutOfComparisons)
{
    xCInputKeyModifierFlags const oAll(true, true, true);
    EXPECT_EQ(oAll.GetValue(), xCInputKeyModifierFlags::Any);
    // 0xF9 is 1111 1001 in binary. Bit 3 and those above it are dropped, which leaves 1, the same
    // value as setting only the first constructor argument.
    EXPECT_EQ(xCInputKeyModifierFlags(0xF9u).GetValue(), 1u);
    EXPECT_EQ(xCInputKeyModifierFlags(0xF9u), xCInputKeyModifierFlags(true, false, false));
    EXPECT_NE(oAll, xCInputKeyModifierFlags());
}

TEST(xInputKeyState, StrokeReleaseAndDuration)
{
    xCInputKeyState oState;
    EXPECT_TRUE(oState.IsActive());
    EXPECT_FALSE(oState.IsPressed());
    // -1 marks a key that isn't pressed, so it can't be mistaken for a key pressed for no time
    // yet.
    EXPECT_EQ(oState.GetPressedDuration(), -1.0f);

    xSTime oTime;
    oTime.m_fTotal = 10.0f;
    oState.Update(oTime, true);
    EXPECT_TRUE(oState.IsJustStroke());
    EXPECT_EQ(oState.GetStrokeTime(), 10.0f);
    // The expected duration is the sum of the frame steps, about 0.048. EXPECT_FLOAT_EQ allows
    // four units in the last place, far finer than subtracting two floats near 10 could give, as
    // those lie about 0.000001 apart.
    float fExpected = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        oTime.Increment(0.016f);
        fExpected += 0.016f;
        oState.Update(oTime, true);
        EXPECT_TRUE(oState.IsPressed());
        EXPECT_FALSE(oState.IsJustStroke());
    }
    EXPECT_FLOAT_EQ(oState.GetPressedDuration(), fExpected);
    EXPECT_EQ(oState.GetStrokeTime(), 10.0f);

    oState.Update(oTime, false);
    EXPECT_TRUE(oState.IsJustReleased());
    EXPECT_FALSE(oState.IsPressed());
    EXPECT_FALSE(oState.IsJustStroke());
    EXPECT_TRUE(oState.IsActive());
    // The time hasn't moved, yet the release is over: it lasts for one update, not for a span of
    // time.
    oState.Update(oTime, false);
    EXPECT_FALSE(oState.IsJustReleased());
}

// Eating a key hides its one-frame events, stroke and release, but not the fact that it is held.
// The mark lasts until the next Update, so a Release in the same frame is hidden too.
TEST(xInputKeyState, EatenHidesEventsNotPressed)
{
    xCInputKeyState oState;
    oState.Strike(1.0f);
    oState.SetEatenThisFrame();
    EXPECT_TRUE(oState.GetEvent(xSInputKeyEventKind::Pressed));
    EXPECT_FALSE(oState.GetEvent(xSInputKeyEventKind::JustStroke));
    oState.Release();
    EXPECT_FALSE(oState.GetEvent(xSInputKeyEventKind::JustReleased));
    oState.Update(xSTime::Null);
    EXPECT_FALSE(oState.IsEatenThisFrame());

    xCInputKeyState oCopy;
    oCopy.SetActive(false);
    oState.Strike(2.0f);
    // The copy takes the pressed state and stroke time but leaves the target's own active flag
    // alone, so a disabled key stays disabled.
    oCopy.CopyStatusFrom(oState);
    EXPECT_TRUE(oCopy.IsPressed());
    EXPECT_FALSE(oCopy.IsActive());
    EXPECT_EQ(oCopy.GetStrokeTime(), 2.0f);
    EXPECT_EQ(_Text(xSInputKeyEventKind::GetLabel(xSInputKeyEventKind::JustReleased)), "Just released");
}
