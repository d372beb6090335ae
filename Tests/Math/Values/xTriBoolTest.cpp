// Tests of the three-state boolean: its rules, the editor's radio group and
// its text form.
#include "Common/Math/Values/xTriBool.h"

#include "Tests/Math/Values/xMathTestUtils.h"

#include <gtest/gtest.h>

using xMathTest::Text;
using xMathTest::WideText;

// Builds tri-state values from nothing, from a bool and from an enumerator, then checks what they
// answer to the logic calls, the setters and the text output. The logic rules run from one table,
// so a new rule means a new row. The setter test works on a single object whose state carries over
// from call to call, which makes its order of calls matter.
TEST(xTriBoolTest, ConstructionStates)
{
    EXPECT_EQ(xCTriBool().GetValue(), xCTriBool::Default);
    EXPECT_EQ(xCTriBool(true).GetValue(), xCTriBool::True);
    EXPECT_EQ(xCTriBool(false).GetValue(), xCTriBool::False);
    EXPECT_EQ(xCTriBool(xCTriBool::False).GetValue(), xCTriBool::False);
}

TEST(xTriBoolTest, RulesOfEachState)
{
    struct SCase
    {
        xCTriBool::EType m_eState;
        xBool m_bA, m_bB;
        // A set state stands in for m_bB, and Default lets m_bB through; the result is then joined
        // with m_bA. So {True, true, false} gives And true although m_bB is false, while {Default,
        // true, false} gives false.
        xBool m_bOrDefault, m_bAnd, m_bOr;
    };
    // GetOrDefault takes m_bA as its default.
    SCase const aCases[] = {
        {xCTriBool::False, true, true, false, false, true},    {xCTriBool::False, false, true, false, false, false},
        {xCTriBool::True, false, true, true, false, true},     {xCTriBool::True, true, false, true, true, true},
        {xCTriBool::Default, false, true, false, false, true}, {xCTriBool::Default, true, true, true, true, true},
        {xCTriBool::Default, true, false, true, false, true},
    };
    for (SCase const& oCase : aCases)
    {
        xCTriBool const oValue(oCase.m_eState);
        SCOPED_TRACE(testing::Message() << oCase.m_eState << " " << oCase.m_bA << " " << oCase.m_bB);
        EXPECT_EQ(oValue.GetOrDefault(oCase.m_bA), oCase.m_bOrDefault);
        EXPECT_EQ(oValue.ApplyAnd(oCase.m_bA, oCase.m_bB), oCase.m_bAnd);
        EXPECT_EQ(oValue.ApplyOr(oCase.m_bA, oCase.m_bB), oCase.m_bOr);
    }
}

TEST(xTriBoolTest, UiSettersSelectTheirStateWhateverTheyAreGiven)
{
    xCTriBool oValue(false);
    // The argument is ignored: passing false still moves the value from False to True.
    oValue.UiSetIsTrue(false);
    EXPECT_EQ(oValue.GetValue(), xCTriBool::True);
    EXPECT_TRUE(oValue.UiGetIsTrue());
    EXPECT_FALSE(oValue.UiGetIsFalse());
    EXPECT_FALSE(oValue.UiGetIsDefault());
    oValue.UiSetIsDefault(false);
    EXPECT_TRUE(oValue.UiGetIsDefault());
    oValue.UiSetIsFalse(true);
    EXPECT_TRUE(oValue.UiGetIsFalse());
}

TEST(xTriBoolTest, TextFormAndValidity)
{
    EXPECT_EQ(Text(xCTriBool(false)), "[False]");
    EXPECT_EQ(Text(xCTriBool(true)), "[True]");
    EXPECT_EQ(Text(xCTriBool()), "[Default]");
    EXPECT_EQ(WideText(xCTriBool()), L"[Default]");

    xCTriBool oOdd;
    // A number outside the three states is stored as it is, fails the validity check and prints as
    // the bare number in brackets.
    oOdd.SetValue(xCTriBool::EType(7));
    EXPECT_FALSE(oOdd.IsValidValue());
    EXPECT_TRUE(xCTriBool().IsValidValue());
    EXPECT_EQ(Text(oOdd), "[7]");
    EXPECT_EQ(WideText(oOdd), L"[7]");

    xCTString<char> sOut("x=");
    // Formatting appends, so the "x=" already in the string must survive.
    xStringBlindFormat(sOut, "{0}", xCTriBool(true));
    EXPECT_STREQ(sOut.Sz(), "x=[True]");
}
