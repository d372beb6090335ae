// Script values and counters on a running scene: every script method by its
// member id, the inverted steps by one, wrap-around without undefined
// behaviour, the counter's threshold signal, states and the stored form.
#include "Tests/Game/Logic/xLogicObjectTestSupport.h"

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Logic/xCounterGo.h"
#include "Common/Game/Logic/xScriptValueGO.h"
#include "Common/Game/Logic/xOwnedObjects.h"
#include "Common/Game/Saves/xGoStateBuffer.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

// These tests place script value objects in a scene, start it, and call their methods by member
// id, checking the current value and the answer after a call. Starting the scene copies the
// initial value into the current one, so a test sets initial values before StartScene. The counter
// tests also step a frame before they read how often the threshold signal's call has run. The
// remaining tests carry current values over a stop and start through saved states, copy objects
// through text and through cloning, and compare the meta classes behind the value templates.
xREGISTER_CLASS(xCCountingTestCall);

namespace
{
constexpr int c_iMin = std::numeric_limits<int>::min();
constexpr int c_iMax = std::numeric_limits<int>::max();

// One method call: the current value before and after, the argument, the
// result (none for a method without one).
template <class T>
struct xSCall
{
    // Printed with a failing check. The rows of a table share the same lines in Run, so this text
    // is what tells them apart.
    char const* m_szWhat;
    xUInt32 m_u32Id;
    T m_tBefore;
    std::optional<T> m_oArgument;
    T m_tAfter;
    std::optional<double> m_oResult;
};

// Adds a table runner to the scene fixture, so that a test on one object is mostly a list of calls
// with their expected effects.
class xCScriptValueTest : public xCLogicObjectTest
{
protected:
    // A caller names both template arguments: T cannot be deduced from the braced list of rows,
    // and it comes after TObject. The object has to be placed already, because the call finds it
    // by its name.
    template <class TObject, class T>
    void Run(TObject& object, std::vector<xSCall<T>> const& calls)
    {
        for (xSCall<T> const& rCall : calls)
        {
            // Writing the value directly makes a row independent of the one before it, so rows can
            // be added, removed or moved freely.
            object.m_tCurrentValue = rCall.m_tBefore;
            std::vector<xCVariant> vArguments;
            // This asks whether an argument is present, not what it is. The boolean row that sets
            // the current value to false holds an argument of false, and it must still be passed.
            if (rCall.m_oArgument)
                vArguments.push_back(Arg<T>(*rCall.m_oArgument));
            xCVariant oResult;
            // A fatal check in a helper leaves only the helper: the remaining rows are skipped,
            // while the test that called Run goes on after it.
            ASSERT_TRUE(Invoke(object.GetGoName().Sz(), rCall.m_u32Id, vArguments, &oResult)) << rCall.m_szWhat;
            EXPECT_EQ(object.m_tCurrentValue, rCall.m_tAfter) << rCall.m_szWhat;
            // Both sides may be empty. A method without a result has to leave the variant without
            // a number, which matches the empty result in its row, so an unexpected answer fails
            // as well.
            EXPECT_EQ(Number(oResult), rCall.m_oResult) << rCall.m_szWhat;
        }
    }
};
} // namespace

TEST_F(xCScriptValueTest, BooleanMethodsByTheirIds)
{
    xCBoolScriptValueGO& rFlag = Place(new xCBoolScriptValueGO(), "flag");
    // Set before the scene starts, because the start is what carries it into the current value.
    // True differs from the default a bool would have, so the check after StartScene shows that
    // the copy took place.
    rFlag.m_tInitialValue = true;
    StartScene();
    EXPECT_TRUE(rFlag.m_tCurrentValue);
    // With an initial value of true, the reset row goes from false to true, and the test for the
    // initial value answers 0.0 for a current false and 1.0 for a current true. Boolean answers
    // are compared as the numbers 0.0 and 1.0.
    Run<xCBoolScriptValueGO, bool>(rFlag, {
                                              {"get initial", 0x02A10BA4u, false, {}, false, 1.0},
                                              {"get current", 0x02A10BA5u, false, {}, false, 0.0},
                                              {"set current", 0x02A10BA6u, true, false, false, {}},
                                              {"reset", 0x02A10BA7u, false, {}, true, {}},
                                              {"set true", 0x02A10BA8u, false, {}, true, {}},
                                              {"set false", 0x02A10BA9u, true, {}, false, {}},
                                              {"toggle", 0x02A10BAAu, true, {}, false, {}},
                                              {"is initial", 0x02A10BABu, false, {}, false, 0.0},
                                              {"is initial again", 0x02A10BABu, true, {}, true, 1.0},
                                          });
}

TEST_F(xCScriptValueTest, IntegerMethodsByTheirIdsWrapWithoutOverflow)
{
    xCIntScriptValueGO& rNumber = Place(new xCIntScriptValueGO(), "number");
    rNumber.m_tInitialValue = 7;
    StartScene();
    EXPECT_EQ(rNumber.m_tCurrentValue, 7);
    // The methods taking an amount wrap at the ends of the range: c_iMax plus 1 gives c_iMin, and
    // c_iMin minus 1 gives c_iMax. The steps by one stop there instead. Negating c_iMin gives
    // c_iMin again, since its positive counterpart does not fit in an int. The comparisons take no
    // argument and measure the current value against the initial 7, so 6 is lower, 7 is not
    // higher, and 8 is higher or equal.
    Run<xCIntScriptValueGO, int>(
        rNumber, {
                     {"get initial", 0x02A10C0Du, 1, {}, 1, 7.0},
                     {"get current", 0x02A10C0Eu, 3, {}, 3, 3.0},
                     {"set current", 0x02A10C0Fu, 3, 9, 9, {}},
                     {"reset", 0x02A10C10u, 3, {}, 7, {}},
                     {"increment", 0x02A10C11u, 3, 4, 7, {}},
                     {"increment wraps", 0x02A10C11u, c_iMax, 1, c_iMin, {}},
                     {"decrement", 0x02A10C12u, 3, 4, -1, {}},
                     {"decrement wraps", 0x02A10C12u, c_iMin, 1, c_iMax, {}},
                     // The steps by one are inverted, as level data expects.
                     {"increment by one lowers", 0x02A10C13u, 7, {}, 6, {}},
                     {"increment by one stops at the minimum", 0x02A10C13u, c_iMin, {}, c_iMin, {}},
                     {"decrement by one raises", 0x02A10C14u, 7, {}, 8, {}},
                     {"decrement by one stops at the maximum", 0x02A10C14u, c_iMax, {}, c_iMax, {}},
                     {"negate", 0x02A10C15u, 5, {}, -5, {}},
                     {"negate the minimum", 0x02A10C15u, c_iMin, {}, c_iMin, {}},
                     {"is initial", 0x02A10C16u, 7, {}, 7, 1.0},
                     {"lower", 0x02A10C17u, 6, {}, 6, 1.0},
                     {"lower or equal", 0x02A10C18u, 7, {}, 7, 1.0},
                     {"higher", 0x02A10C19u, 7, {}, 7, 0.0},
                     {"higher or equal", 0x02A10C1Au, 8, {}, 8, 1.0},
                 });
}

TEST_F(xCScriptValueTest, FloatMethodsByTheirIds)
{
    xCFloatScriptValueGO& rLevel = Place(new xCFloatScriptValueGO(), "gauge");
    // The numbers in this test are sums of powers of two, which a float holds exactly. That is why
    // the results can be compared for equality, without a tolerance.
    rLevel.m_tInitialValue = 1.5f;
    StartScene();
    float const fNan = std::numeric_limits<float>::quiet_NaN();
    // The comparisons again use the initial value, here 1.5: a current 1.0 is lower, and 2.0 is
    // not lower or equal. Their four ids do not continue the run of the other float methods but
    // follow shortly after the integer ones, so an id cannot be worked out from the row above it.
    Run<xCFloatScriptValueGO, float>(rLevel, {
                                                 {"get initial", 0x02A10C78u, 0.0f, {}, 0.0f, 1.5},
                                                 {"set current", 0x02A10C7Au, 0.0f, 2.0f, 2.0f, {}},
                                                 {"reset", 0x02A10C7Bu, 0.0f, {}, 1.5f, {}},
                                                 {"increment", 0x02A10C7Cu, 1.0f, 0.5f, 1.5f, {}},
                                                 {"decrement", 0x02A10C7Du, 1.0f, 0.5f, 0.5f, {}},
                                                 {"increment by one lowers", 0x02A10C7Eu, 1.5f, {}, 0.5f, {}},
                                                 {"decrement by one raises", 0x02A10C7Fu, 1.5f, {}, 2.5f, {}},
                                                 {"negate", 0x02A10C80u, 1.5f, {}, -1.5f, {}},
                                                 {"is initial", 0x02A10C81u, 1.5f, {}, 1.5f, 1.0},
                                                 {"lower", 0x02A10C1Eu, 1.0f, {}, 1.0f, 1.0},
                                                 {"lower or equal", 0x02A10C1Fu, 2.0f, {}, 2.0f, 0.0},
                                                 {"higher", 0x02A10C20u, 2.0f, {}, 2.0f, 1.0},
                                                 {"higher or equal", 0x02A10C21u, 1.0f, {}, 1.0f, 0.0},
                                             });
    // A NaN compares false every way.
    rLevel.m_tCurrentValue = fNan;
    // These are the test for the initial value and the four comparisons. They are called outside
    // Run because Run also compares the current value afterwards, and a NaN is not equal even to
    // itself, so such a row would fail whatever the method did.
    for (xUInt32 u32Id : {0x02A10C81u, 0x02A10C1Eu, 0x02A10C1Fu, 0x02A10C20u, 0x02A10C21u})
    {
        xCVariant oResult;
        ASSERT_TRUE(Invoke("gauge", u32Id, {}, &oResult));
        EXPECT_EQ(Number(oResult), 0.0) << std::hex << u32Id;
    }
}

TEST_F(xCScriptValueTest, TheCounterFiresWhenCountingUpByOneLandsOnTheThreshold)
{
    xCCounterGo& rCounter = Place(new xCCounterGo(), "counter");
    Count(rCounter.m_oThresholdSignal, "reached");
    // Takes no part in the counting. It is here for the last checks, which call a counter id on an
    // integer value.
    Place(new xCIntScriptValueGO(), "number");
    StartScene();
    // The steps below are laid out for this default: five steps up from 0 reach it. With another
    // default the table of expected runs would have to change too.
    EXPECT_EQ(rCounter.m_iThreshold, 5);

    constexpr xUInt32 c_uUp = 135538481u, c_uDown = 135538482u;
    // Each step, then the runs of the signal's call so far.
    std::vector<std::pair<xUInt32, int>> const vSteps = {
        {c_uUp, 0}, {c_uUp, 0}, {c_uUp, 0}, {c_uUp, 0}, {c_uUp, 1}, {c_uUp, 1},
        // 6 -> 5 -> 4 -> 5: only the last step fires.
        {c_uDown, 1}, {c_uDown, 1}, {c_uUp, 2},
    };
    for (std::size_t i = 0; i < vSteps.size(); ++i)
    {
        ASSERT_TRUE(Invoke("counter", vSteps[i].first, {}));
        // The frame comes before the count is read, so that a call set off by this step has had a
        // scene step to run in.
        Frame();
        EXPECT_EQ(Runs("reached"), vSteps[i].second) << "step " << i + 1;
    }
    EXPECT_EQ(rCounter.m_tCurrentValue, 5);

    // Reaching the threshold any other way fires nothing.
    xCVariant oEqual;
    for (auto const& [u32Id, iArgument] : std::vector<std::pair<xUInt32, int>>{{135538477u, 5}, {135538479u, 5}})
    {
        // Starting from 0 makes the equality check below meaningful. If the value were left at 5
        // from the previous round, a call that did nothing would pass as well.
        rCounter.m_tCurrentValue = 0;
        ASSERT_TRUE(Invoke("counter", u32Id, {Arg(iArgument)}));
        Frame();
        ASSERT_TRUE(Invoke("counter", 137201517u, {}, &oEqual));
        EXPECT_EQ(Number(oEqual), 1.0);
    }
    EXPECT_EQ(Runs("reached"), 2);

    // The threshold tests.
    rCounter.m_tCurrentValue = 4;
    // At 4, one below the threshold of 5, id 137201517 answers 0.0, where it answered 1.0 for a
    // value of 5 in the loop above.
    std::vector<std::pair<xUInt32, double>> const vTests = {{135538483u, 0.0}, {137236771u, 0.0}, {137236774u, 1.0},
                                                            {137236776u, 1.0}, {137201517u, 0.0}, {137201531u, 1.0}};
    for (auto const& [u32Id, dAnswer] : vTests)
    {
        xCVariant oResult;
        ASSERT_TRUE(Invoke("counter", u32Id, {}, &oResult));
        EXPECT_EQ(Number(oResult), dAnswer) << u32Id;
    }
    // Ids are per class: the counter's first id is not the integer value's, and back.
    EXPECT_FALSE(Invoke("number", 135538475u, {}));
    EXPECT_FALSE(Invoke("counter", 0x02A10C0Du, {}));
    // This id negates an integer value in the table further up. The counter has no method under
    // it, so the call has to fail.
    EXPECT_FALSE(Invoke("counter", 0x02A10C15u, {}));
}

TEST_F(xCScriptValueTest, ACounterStartingAtItsThresholdFiresOnlyAfterCountingBackUp)
{
    xCCounterGo& rCounter = Place(new xCCounterGo(), "counter");
    rCounter.m_tInitialValue = 5;
    Count(rCounter.m_oThresholdSignal, "reached");
    StartScene();
    // Without this frame a count of 0 would prove little, because a call set off by the start
    // might not have run yet.
    Frame();
    EXPECT_EQ(Runs("reached"), 0);
    // From 5 down to 4 and up to 5 again. It is the step up onto the threshold that fires, and
    // both steps happen before a single frame.
    rCounter.Sc_DecrementByOne();
    rCounter.Sc_IncrementByOne();
    Frame();
    EXPECT_EQ(Runs("reached"), 1);
}

TEST_F(xCScriptValueTest, StatesRestoreTheCurrentValueAfterGameStartAndFireNothing)
{
    xCIntScriptValueGO& rNumber = Place(new xCIntScriptValueGO(), "number");
    xCBoolScriptValueGO& rFlag = Place(new xCBoolScriptValueGO(), "flag");
    xCFloatScriptValueGO& rGauge = Place(new xCFloatScriptValueGO(), "gauge");
    xCCounterGo& rCounter = Place(new xCCounterGo(), "counter");
    // Equal to the value that is saved and loaded for the counter below. Loading therefore puts
    // the counter exactly on its threshold, the case where a signal could be fired by mistake.
    rCounter.m_iThreshold = 3;
    Count(rCounter.m_oThresholdSignal, "reached");
    StartScene();

    struct xSObject
    {
        xCGameObject* m_pObject;
        xUInt32 m_u32StateId;
    };
    // These values differ from what a start gives the objects, so the later checks can tell a
    // loaded value from one that was merely reset.
    rNumber.m_tCurrentValue = -12;
    rFlag.m_tCurrentValue = true;
    rGauge.m_tCurrentValue = 2.25f;
    rCounter.m_tCurrentValue = 3;
    // The states are owned here and freed through xDestroyOwnedObject instead of a plain delete.
    // Their order in the vector follows the array below, and the loads further down rely on it: 0
    // is the number, 1 the flag, 2 the gauge and 3 the counter.
    std::vector<std::unique_ptr<xIGoState, void (*)(xIGoState*)>> vStates;
    for (xSObject const& rObject : {xSObject{&rNumber, 0x0E17F185u}, xSObject{&rFlag, 0x0E17EA54u},
                                    xSObject{&rGauge, 0x0E17F1B8u}, xSObject{&rCounter, 0x08142727u}})
    {
        xIMetaClass const* const pType = dynamic_cast<xIMetaClass const*>(rObject.m_pObject->GetGoStateType());
        ASSERT_NE(pType, nullptr);
        EXPECT_EQ(pType->GetId(), rObject.m_u32StateId);
        // With no existing state passed in, a state matching the object is returned and becomes
        // the test's to free. It goes into the vector before it is filled, so a later fatal check
        // cannot leak it.
        xIGoState* const pState = xMatchGoState(*rObject.m_pObject, nullptr);
        ASSERT_NE(pState, nullptr);
        vStates.emplace_back(pState, [](xIGoState* state) { xDestroyOwnedObject(state); });
        rObject.m_pObject->SaveGoState(*pState);
    }
    // The restart puts the number back from -12 to its initial 0. Loading has to come after the
    // start, which would otherwise overwrite the loaded values.
    Scene().GameStop();
    Scene().GameStart();
    EXPECT_EQ(rNumber.m_tCurrentValue, 0);
    rNumber.LoadGoState(*vStates[0]);
    rFlag.LoadGoState(*vStates[1]);
    rGauge.LoadGoState(*vStates[2]);
    rCounter.LoadGoState(*vStates[3]);
    // Gives a signal set off by loading the chance to run its call before the count is checked.
    Frame();
    EXPECT_EQ(rNumber.m_tCurrentValue, -12);
    EXPECT_TRUE(rFlag.m_tCurrentValue);
    EXPECT_EQ(rGauge.m_tCurrentValue, 2.25f);
    EXPECT_EQ(rCounter.m_tCurrentValue, 3);
    EXPECT_EQ(Runs("reached"), 0);

    // A fresh state holds the default value.
    xCIntScriptValueGOState oFresh;
    EXPECT_EQ(oFresh.m_tCurrentValue, 0);
}

TEST_F(xCScriptValueTest, TheStoredFormKeepsTheInitialValueThresholdAndSignal)
{
    xCCounterGo oCounter;
    oCounter.m_tInitialValue = -3;
    oCounter.m_iThreshold = 9;
    Count(oCounter.m_oThresholdSignal, "copied");
    xCFloatScriptValueGO oGauge;
    oGauge.m_tInitialValue = 0.75f;
    // The first pass goes through text, the second through CloneObject. The counter must come out
    // the same either way.
    for (bool bBinary : {false, true})
    {
        xISerializable* pCopy = nullptr;
        if (bBinary)
            ASSERT_TRUE(xISerializable::CloneObject(oCounter, pCopy));
        else
        {
            xCTString<char> sText;
            ASSERT_TRUE(xISerializable::CopyToString(oCounter, sText));
            ASSERT_TRUE(xISerializable::PasteFromString(sText, pCopy));
        }
        // The cast also checks that the copy was rebuilt as the concrete counter class, not just
        // as some serializable object.
        xCCounterGo* const pCounter = dynamic_cast<xCCounterGo*>(pCopy);
        ASSERT_NE(pCounter, nullptr);
        EXPECT_EQ(pCounter->m_tInitialValue, -3);
        EXPECT_EQ(pCounter->m_iThreshold, 9);
        EXPECT_EQ(pCounter->m_oThresholdSignal.GetCalls().GetCount(), 1u);
        // The copy belongs to the test and is handed back to the meta class it reports for itself,
        // as is the gauge's copy below.
        pCopy->GetMetaClass()->DestroyObject(pCopy);

        xISerializable* pGauge = nullptr;
        ASSERT_TRUE(xISerializable::CloneObject(oGauge, pGauge));
        EXPECT_EQ(static_cast<xCFloatScriptValueGO*>(pGauge)->m_tInitialValue, 0.75f);
        pGauge->GetMetaClass()->DestroyObject(pGauge);
    }
    // The concrete classes sit under the script value's meta class, which has no fields.
    xIMetaClass const* const pCounterClass = oCounter.GetMetaClass();
    ASSERT_NE(pCounterClass->GetSuperClass(), nullptr);
    EXPECT_EQ(pCounterClass->GetSuperClass()->GetId(), 0x02A15451u);
    // The registered name is not the C++ name: xCScriptValueGOStateBase is known to reflection as
    // xCTScriptValueGOState. Renaming the C++ class must leave this text alone.
    EXPECT_EQ(xCTRegisterClass<xCScriptValueGOStateBase>::MetaClass()->GetName(), "xCTScriptValueGOState"_xs);
    EXPECT_EQ(xCTRegisterClass<xCIntScriptValueGOState>::MetaClass()->GetSuperClass()->GetId(), 0x0E17E65Eu);
}

// The value templates are reflected without meta classes of their own.
TEST_F(xCScriptValueTest, TheValueTemplatesShareTheMetaClassesOfTheirBases)
{
    xCMetaClass* const pValue = xCTRegisterClass<xIScriptValueGO>::MetaClass();
    xCMetaClass* const pState = xCTRegisterClass<xCScriptValueGOStateBase>::MetaClass();
    ASSERT_NE(pValue, nullptr);
    ASSERT_NE(pState, nullptr);
    // Pointers are compared, not names or ids, so a second meta class that merely looked the same
    // would fail. A lookup through a template instance has to end at the very object its base
    // gives.
    EXPECT_EQ(xCTRegisterClass<xCTScriptValueGO<bool>>::MetaClass(), pValue);
    EXPECT_EQ(xCTRegisterClass<xCTScriptValueGO<int>>::MetaClass(), pValue);
    EXPECT_EQ(xCTRegisterClass<xCTScriptValueGO<float>>::MetaClass(), pValue);
    // The scalar template is a separate C++ type, checked here for int and float, and it too must
    // lead to the same meta class.
    EXPECT_EQ(xCTRegisterClass<xCTScalarScriptValueGO<int>>::MetaClass(), pValue);
    EXPECT_EQ(xCTRegisterClass<xCTScalarScriptValueGO<float>>::MetaClass(), pValue);
    EXPECT_EQ(xCTRegisterClass<xCTScriptValueGOState<bool>>::MetaClass(), pState);
    EXPECT_EQ(xCTRegisterClass<xCTScriptValueGOState<int>>::MetaClass(), pState);
    EXPECT_EQ(xCTRegisterClass<xCTScriptValueGOState<float>>::MetaClass(), pState);
    EXPECT_EQ(std::string(pState->GetName().Sz()), "xCTScriptValueGOState");
}
