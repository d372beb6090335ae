// The toggle, the multi-toggle and the condition on a running scene: the
// signals each method fires, the random draws through the generator's seam,
// the clamps of loaded data and states, and the stored forms.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Game/LevelLogic/xConditionGo.h"
#include "Common/Game/LevelLogic/xMultiToggleGo.h"
#include "Common/Game/LevelLogic/xToggleGo.h"
#include "Common/Game/Logic/xGoDelegate.h"
#include "Common/Kernel/Values/xRandom48.h"
#include "Tests/Game/LevelLogic/xLevelLogicTestSupport.h"
#include "Tests/Support/xLogCapture.h"

#include <string>
#include <vector>

namespace
{
using xTLabels = std::vector<std::string>;

// The number that the next random draw returns. A test sets it before it invokes a method that
// draws.
long g_lDraw = 0;
// Takes the place of the random generator, so the outcome of a draw can be worked out by hand. It
// returns the same number however often it is asked, so code that drew again until the value
// changed would never end.
long _FixedDraw() { return g_lDraw; }

class xCToggleGoTest : public xCLevelLogicTest
{
protected:
    void SetUp() override
    {
        xCLevelLogicTest::SetUp();
        xSetRandom48Function(&_FixedDraw);
    }
    // The random function is global to the process, so passing null takes the fixed draw out again
    // before other tests run.
    void TearDown() override
    {
        xSetRandom48Function(nullptr);
        xCLevelLogicTest::TearDown();
    }
    // ConstructCopy takes the variant's type from T, so the caller picks the type the script
    // method expects: a bool for the toggle, 1u and not 1 for the unsigned of the multi-toggle.
    template <class T>
    static xCVariant Argument(T value)
    {
        xCVariant oValue;
        oValue.ConstructCopy(value);
        return oValue;
    }
};
} // namespace

// The rows form one sequence: each starts from the value the row before it left, beginning with
// false. Setting the value it already has must fire nothing, so the second "on" and the second
// "off" expect empty lists.
TEST_F(xCToggleGoTest, ToggleMethodsFireOnlyOnChange)
{
    xCToggleGo& rToggle = Place<xCToggleGo>("switch");
    xNote(rToggle.m_oCallToggle, "toggle");
    xNote(rToggle.m_oCallTrue, "on");
    xNote(rToggle.m_oCallFalse, "off");
    Begin();
    struct xSCase
    {
        xUInt32 m_u32Id;
        // The bool argument as 0 or 1; -1 stands for a method that takes no argument.
        int m_iArgument;
        xTLabels m_vFired;
        bool m_bValue;
    };
    xSCase const aCases[] = {
        {0x07F58B46u, -1, {"toggle", "on"}, true}, // Sc_SetValueOn
        {0x07F58B46u, -1, {}, true},
        {0x000017E2u, -1, {"toggle", "off"}, false}, // Sc_ToggleValue
        {0x000017E2u, -1, {"toggle", "on"}, true},
        {0x07F58B44u, -1, {"toggle", "off"}, false}, // Sc_SetValueOff
        {0x07F58B44u, -1, {}, false},
        {0x000017E3u, 0, {}, false}, // Sc_SetValue
        {0x000017E3u, 1, {"toggle", "on"}, true},
    };
    for (xSCase const& rCase : aCases)
    {
        std::vector<xCVariant> vArguments;
        if (rCase.m_iArgument >= 0)
            vArguments.push_back(Argument(rCase.m_iArgument != 0));
        ASSERT_TRUE(Invoke(rToggle, rCase.m_u32Id, vArguments)) << std::hex << rCase.m_u32Id;
        EXPECT_EQ(Step(), rCase.m_vFired) << std::hex << rCase.m_u32Id;
        xCVariant oOn, oOff;
        // The two queries answer opposite questions, is it on and is it off, and are checked after
        // every step so that they can't drift apart.
        ASSERT_TRUE(Invoke(rToggle, 0x000017E4u, {}, &oOn));
        ASSERT_TRUE(Invoke(rToggle, 0x086199A9u, {}, &oOff));
        EXPECT_EQ(*oOn.GetPtr<bool>(), rCase.m_bValue) << std::hex << rCase.m_u32Id;
        EXPECT_EQ(*oOff.GetPtr<bool>(), !rCase.m_bValue) << std::hex << rCase.m_u32Id;
    }
    // States load without a signal; a restart takes the start value again.
    xCToggleGoState oState;
    rToggle.SaveGoState(oState);
    EXPECT_TRUE(oState.m_bCurrentValue);
    // The loaded value differs from the current true, so a load that went through the normal
    // setter would fire "toggle" and "off" and show up in the next Step.
    oState.m_bCurrentValue = false;
    rToggle.LoadGoState(oState);
    EXPECT_FALSE(rToggle.GetValue());
    EXPECT_EQ(Step(), xTLabels{});
    // The value is false here, loaded from the state. Changing the start value shows after the
    // restart, and the restart fires nothing even though the value goes from false to true.
    rToggle.m_bInitValue = true;
    Scene().GameStop();
    Scene().GameStart();
    EXPECT_TRUE(rToggle.GetValue());
    EXPECT_EQ(Step(), xTLabels{});
}

TEST_F(xCToggleGoTest, MultiToggleMethodsStepSetAndDraw)
{
    xCMultiToggleGo& rToggle = Place<xCMultiToggleGo>("dial");
    xNote(rToggle.m_oCallToggle, "toggle");
    xNote(rToggle.m_oCall0, "0");
    xNote(rToggle.m_oCall1, "1");
    xNote(rToggle.m_oCall2, "2");
    xNote(rToggle.m_oCall3, "3");
    Begin();
    // m_uMax and m_uValue are the state before the call, m_lDraw is what the generator answers,
    // and m_vFired and m_uAfter are what the method must leave behind.
    struct xSCase
    {
        char const* m_szName;
        unsigned m_uMax, m_uValue;
        xUInt32 m_u32Id;
        long m_lDraw;
        xTLabels m_vFired;
        unsigned m_uAfter;
    };
    // The random rows fit a draw modulo the number of values: 6 with maximum 3 gives 6 % 4 = 2.
    // The forced change fits a draw among the other values, moved up by one at or above the
    // current one. With maximum 3 and value 1, draw 5 gives 5 % 3 = 2 and so 3, and draw 1 gives 1
    // and so 2. With maximum 1 and value 1, draw 1 gives 1 % 1 = 0, which is below the value and
    // stays.
    xSCase const aCases[] = {
        {"increase", 3, 1, 0x08339002u, 0, {"toggle", "2"}, 2},
        {"increase at the maximum", 2, 2, 0x08339002u, 0, {}, 2},
        {"decrease", 3, 1, 0x08339003u, 0, {"toggle", "0"}, 0},
        {"decrease at 0", 3, 0, 0x08339003u, 0, {}, 0},
        {"loop up at maximum 0", 0, 0, 0x083396D4u, 0, {}, 0},
        {"loop down at maximum 0", 0, 0, 0x083396D5u, 0, {}, 0},
        {"forced change at maximum 0", 0, 0, 0x083392FCu, 5, {}, 0},
        {"random at maximum 0 draws 0", 0, 0, 0x089F7952u, 7, {}, 0},
        {"loop up from the maximum", 2, 2, 0x083396D4u, 0, {"toggle", "0"}, 0},
        {"loop down from 0", 3, 0, 0x083396D5u, 0, {"toggle", "3"}, 3},
        {"a set above the maximum", 2, 0, 0x0833961Du, 0, {}, 0},
        {"set 1", 3, 0, 0x0833961Bu, 0, {"toggle", "1"}, 1},
        {"set 0", 3, 2, 0x08339618u, 0, {"toggle", "0"}, 0},
        {"set 2", 3, 0, 0x0833961Cu, 0, {"toggle", "2"}, 2},
        {"set 3 to itself", 3, 3, 0x0833961Du, 0, {}, 3},
        {"set the maximum", 2, 0, 0x08339656u, 0, {"toggle", "2"}, 2},
        {"random", 3, 0, 0x089F7952u, 6, {"toggle", "2"}, 2},
        {"random to the same value", 3, 2, 0x089F7952u, 6, {}, 2},
        // A generator that keeps answering the current value still ends.
        {"forced change, draw below the value", 1, 1, 0x083392FCu, 1, {"toggle", "0"}, 0},
        {"forced change skips the value", 3, 1, 0x083392FCu, 1, {"toggle", "2"}, 2},
        {"forced change, draw above the value", 3, 1, 0x083392FCu, 5, {"toggle", "3"}, 3},
    };
    for (xSCase const& rCase : aCases)
    {
        // Each case is made independent of the one before it by a restart, which takes the new
        // start value. Maximum and start value have to be set before GameStart. If the restart
        // fired a signal, its label would turn up in the Step below.
        rToggle.m_uMaxValue = rCase.m_uMax;
        rToggle.m_uInitValue = rCase.m_uValue;
        Scene().GameStop();
        Scene().GameStart();
        ASSERT_EQ(rToggle.GetValue(), rCase.m_uValue) << rCase.m_szName;
        g_lDraw = rCase.m_lDraw;
        // A refused change is no failed call: Invoke returns true for "increase at the maximum"
        // too, and the empty list of labels shows the refusal.
        ASSERT_TRUE(Invoke(rToggle, rCase.m_u32Id)) << rCase.m_szName;
        EXPECT_EQ(Step(), rCase.m_vFired) << rCase.m_szName;
        EXPECT_EQ(rToggle.GetValue(), rCase.m_uAfter) << rCase.m_szName;
    }

    // The queries and the set with an argument.
    rToggle.m_uMaxValue = 3;
    // The last case left the value at 3, so setting 1 is a change and fires. The 4 that follows is
    // above the maximum of 3 and leaves the value at 1, which the queries then read.
    ASSERT_TRUE(Invoke(rToggle, 0x0833900Au, {Argument(1u)}));
    EXPECT_EQ(Step(), (xTLabels{"toggle", "1"}));
    ASSERT_TRUE(Invoke(rToggle, 0x0833900Au, {Argument(4u)}));
    EXPECT_EQ(Step(), xTLabels{});
    xCVariant oResult;
    ASSERT_TRUE(Invoke(rToggle, 0x08339008u, {}, &oResult));
    EXPECT_EQ(*oResult.GetPtr<unsigned>(), 1u);
    // This query gives the value as an int, the one before it as an unsigned, so each result is
    // read back through its own type.
    ASSERT_TRUE(Invoke(rToggle, 0x0833900Bu, {}, &oResult));
    EXPECT_EQ(*oResult.GetPtr<int>(), 1);
    // Four queries ask whether the value is 0, 1, 2 or 3. It is 1 here, so the second id alone
    // answers true.
    for (xUInt32 u32Id : {0x0833961Eu, 0x0833961Fu, 0x08339620u, 0x08339621u})
    {
        ASSERT_TRUE(Invoke(rToggle, u32Id, {}, &oResult));
        EXPECT_EQ(*oResult.GetPtr<bool>(), u32Id == 0x0833961Fu) << std::hex << u32Id;
    }

    // A loaded state above the maximum is lowered to it, silently.
    rToggle.m_uMaxValue = 1;
    xCMultiToggleGoState oState;
    oState.m_uCurrentValue = 3;
    rToggle.LoadGoState(oState);
    EXPECT_EQ(rToggle.GetValue(), 1u);
    EXPECT_EQ(Step(), xTLabels{});
    // Saving again shows that the lowered value was stored in the object and not just reported by
    // GetValue.
    rToggle.SaveGoState(oState);
    EXPECT_EQ(oState.m_uCurrentValue, 1u);
}

// The signals exist for the values 0 to 3, so 3 is the highest number that either field may take,
// whether it comes from an editor or from a file.
TEST_F(xCToggleGoTest, MultiToggleNumbersAreBoundedInTheEditorAndOnLoad)
{
    xCMetaClass const* const pClass = dynamic_cast<xCMetaClass const*>(xCTRegisterClass<xCMultiToggleGo>::MetaClass());
    ASSERT_NE(pClass, nullptr);
    // The first id is the field of the start value, the second that of the maximum.
    for (xUInt32 u32Id : {0x08339276u, 0x083392EFu})
    {
        xIMetaField const* const pField = pClass->FindField(u32Id, false);
        ASSERT_NE(pField, nullptr);
        xCMultiToggleGo oEdited;
        xCVariant oFive;
        oFive.ConstructCopy(5u);
        // SetValue reports success although 5 is stored as 3: a number out of range is bounded and
        // not rejected.
        EXPECT_TRUE(pField->SetValue(&oEdited, oFive, xCt::uMax, 0));
        EXPECT_EQ(u32Id == 0x08339276u ? oEdited.m_uInitValue : oEdited.m_uMaxValue, 3u) << std::hex << u32Id;
    }
    // Direct assignment goes past the bounds, so the saved data holds 5 and 4. On load the maximum
    // becomes 3, and the start value of 4 comes down to 3 as well.
    xCMultiToggleGo oSource;
    oSource.m_uMaxValue = 5;
    oSource.m_uInitValue = 4;
    xCheckRoundTrips<xCMultiToggleGo>(oSource, [](xCMultiToggleGo const& rLoaded) {
        EXPECT_EQ(rLoaded.m_uMaxValue, 3u);
        EXPECT_EQ(rLoaded.m_uInitValue, 3u);
    });
    EXPECT_EQ(oSource.m_uMaxValue, 5u) << "saving clamps nothing";
}

TEST_F(xCToggleGoTest, TheConditionFiresTheSignalOfItsProbesAnswer)
{
    xCConditionGo& rCondition = Place<xCConditionGo>("ask");
    xNote(rCondition.m_oCallTrue, "true");
    xNote(rCondition.m_oCallFalse, "false");
    Begin();
    // The method can be invoked while the probe has no test, but then neither signal fires, not
    // even the one for false.
    ASSERT_TRUE(Invoke(rCondition, 0x00002033u));
    EXPECT_EQ(Step(), xTLabels{}) << "no test, no answer";
    // The pointer is kept after the probe has taken the test, so that the loop can change the
    // answer and the negation in place. The test is not deleted here.
    xCFixedAnswerTest* const pTest = new xCFixedAnswerTest();
    xLoadProbeTest(rCondition.m_oProbe, pTest);
    struct xSCase
    {
        bool m_bAnswer, m_bNegate;
        char const* m_szFired;
    };
    // All four combinations are covered. Negation swaps the signals: an answer of true with
    // m_bNegate set fires "false".
    for (xSCase const& rCase : {xSCase{true, false, "true"}, xSCase{false, false, "false"}, xSCase{true, true, "false"},
                                xSCase{false, true, "true"}})
    {
        pTest->m_bAnswer = rCase.m_bAnswer;
        pTest->m_bNegate = rCase.m_bNegate;
        ASSERT_TRUE(Invoke(rCondition, 0x00002033u));
        EXPECT_EQ(Step(), xTLabels{rCase.m_szFired}) << rCase.m_bAnswer << rCase.m_bNegate;
    }
}

TEST(xToggleGoStoredTest, MinorZeroFilesLackTheirNewerSignals)
{
    xStartReflectionForTests();
    // The game-object part of a file that lists no versions reads nothing;
    // the flag after the signals shows where the read stood.
    xCToggleGo oToggleSource;
    // The start value is false unless set, so true can't be mistaken for a flag that was never
    // read.
    oToggleSource.m_bInitValue = true;
    xCTestRecordSerializer oToggleData(false);
    ASSERT_TRUE(oToggleData.PushLoadInfo());
    // Version 1.0 tells the toggle to leave out m_oCallToggle, and the record below holds the true
    // and false signals and the flag alone. Reading a third signal would use up the flag's token,
    // and the checks at the end would fail.
    oToggleData.AddLoadedClassInfo(0x17DEu, "xCToggleGo"_xs, xSClassInfo(1, 0));
    for (auto const& rToken : xRecordTokens([&](xISerializer& s) {
             return oToggleSource.m_oCallTrue.Serialize(s, "") && oToggleSource.m_oCallFalse.Serialize(s, "") &&
                    s.Serialize(oToggleSource.m_bInitValue, "");
         }))
        oToggleData.Add(rToken);
    xCToggleGo oToggle;
    ASSERT_TRUE(oToggle.Serialize(oToggleData));
    EXPECT_TRUE(oToggleData.IsAtEnd());
    EXPECT_TRUE(oToggle.m_bInitValue);

    // The condition's probe of an unversioned file is the old form, a method reference.
    xCConditionGo oConditionSource;
    xCTestRecordSerializer oConditionData(false);
    ASSERT_TRUE(oConditionData.PushLoadInfo());
    // A 1.0 condition has the true signal and no false one, so the probe's data follows straight
    // after m_oCallTrue.
    oConditionData.AddLoadedClassInfo(0x2030u, "xCConditionGo"_xs, xSClassInfo(1, 0));
    for (auto const& rToken :
         xRecordTokens([&](xISerializer& s) { return oConditionSource.m_oCallTrue.Serialize(s, ""); }))
        oConditionData.Add(rToken);
    // The object token stands where the read of the probe begins; the tokens of an empty method
    // reference follow it.
    oConditionData.Add(xCTestRecordSerializer::xSToken(xCTestRecordSerializer::eObject, ""));
    for (auto const& rToken : xRecordTokens([](xISerializer& s) {
             xCGoDelegate oOld;
             return oOld.Serialize(s, "");
         }))
        oConditionData.Add(rToken);
    xCConditionGo oCondition;
    ASSERT_TRUE(oCondition.Serialize(oConditionData));
    EXPECT_TRUE(oConditionData.IsAtEnd());
    // A method reference without a target leaves the probe with no test, and the load still
    // succeeds.
    EXPECT_EQ(oCondition.m_oProbe.GetTest(), nullptr);
}

TEST(xToggleGoStoredTest, RoundTripsThroughBothForms)
{
    xStartReflectionForTests();
    xCToggleGo oToggle;
    // The numbers and the flag are picked inside their bounds, so the load has nothing to clamp
    // and must give back exactly what was saved.
    oToggle.m_bInitValue = true;
    xNote(oToggle.m_oCallToggle, "toggle");
    xCMultiToggleGo oMulti;
    oMulti.m_uMaxValue = 2;
    oMulti.m_uInitValue = 1;
    xNote(oMulti.m_oCall2, "2");
    xCConditionGo oCondition;
    xNote(oCondition.m_oCallFalse, "false");
    xLoadProbeTest(oCondition.m_oProbe, new xCFixedAnswerTest());
    xCheckRoundTrips<xCToggleGo>(oToggle, [](xCToggleGo const& rLoaded) {
        EXPECT_TRUE(rLoaded.m_bInitValue);
        EXPECT_EQ(rLoaded.m_oCallToggle.GetGameCallCount(), 1u);
    });
    xCheckRoundTrips<xCMultiToggleGo>(oMulti, [](xCMultiToggleGo const& rLoaded) {
        EXPECT_EQ(rLoaded.m_uMaxValue, 2u);
        EXPECT_EQ(rLoaded.m_uInitValue, 1u);
        EXPECT_EQ(rLoaded.m_oCall2.GetGameCallCount(), 1u);
    });
    xCheckRoundTrips<xCConditionGo>(oCondition, [](xCConditionGo const& rLoaded) {
        EXPECT_EQ(rLoaded.m_oCallFalse.GetGameCallCount(), 1u);
        // The cast checks that the test came back as its own class and was not lost or replaced by
        // a base object.
        EXPECT_NE(dynamic_cast<xCFixedAnswerTest const*>(rLoaded.m_oProbe.GetTest()), nullptr);
    });
}

#ifdef X_ASSERTIONS
TEST_F(xCToggleGoTest, MultiToggleRefusalsAreReported)
{
    xCMultiToggleGo& rToggle = Place<xCMultiToggleGo>("dial");
    rToggle.m_uMaxValue = 2;
    rToggle.m_uInitValue = 2;
    Begin();
    // The capture starts after Begin, so messages from the start of the scene stay out of the
    // comparison.
    xCLogCapture oLog;
    // The steps build on each other. At 2 of 2 the increase is refused, and 3 is above the
    // maximum. Setting 0 succeeds and must log nothing, as the list is compared as a whole, and it
    // makes the decrease fail at 0. The load then lowers 3 to 2.
    rToggle.Sc_IncreaseValue();
    rToggle.Sc_SetValue(3);
    rToggle.Sc_SetValue0();
    rToggle.Sc_DecreaseValue();
    xCMultiToggleGoState oState;
    oState.m_uCurrentValue = 3;
    rToggle.LoadGoState(oState);
    EXPECT_EQ(oLog.GetTexts(), (std::vector<std::string>{"Cannot increase value, already at 2/2",
                                                         "Value 3 is too high, max 2",
                                                         "Cannot decrease value, already at 0/2",
                                                         "Load: Lowering MaxValue from 3 to 2"}));
}
#endif
