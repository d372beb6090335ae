// Game variables: their reflected identity, the stored initial value, the
// bounded steps of the unsigned variable and the delay's timer.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Framework/xGameVar.h"
#include "Common/Game/Objects/xGameAtom.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <cfloat>

TEST(xGameVarTest, ClassesHaveTheirIdsLabelsAndReflectedBases)
{
    xStartReflectionForTests();
    xIMetaClass const* const pSerializable = xCTRegisterClass<xISerializable>::MetaClass();
    xIMetaClass const* const pVar = xCTRegisterClass<xIGameVar>::MetaClass();
    struct
    {
        xIMetaClass const* m_pClass;
        xUInt32 m_u32Id;
        char const* m_szLabel;
        xIMetaClass const* m_pSuper;
    } const aCases[] = {
        {pVar, 0x2B678FE, "xIGameVar", pSerializable},
        {xCTRegisterClass<xCFloatGameVar>::MetaClass(), 0x2B67CE7, "Float game variable", pVar},
        // Reflection does not see the unsigned variable as a game variable.
        {xCTRegisterClass<xCUIntGameVar>::MetaClass(), 0x2B67CE9, "UInt game variable", pSerializable},
        {xCTRegisterClass<xCDelayGameVar>::MetaClass(), 0x2B67912, "Delay", pVar},
    };
    for (auto const& oCase : aCases)
    {
        ASSERT_NE(oCase.m_pClass, nullptr) << oCase.m_szLabel;
        EXPECT_EQ(oCase.m_pClass->GetId(), oCase.m_u32Id);
        EXPECT_STREQ(oCase.m_pClass->GetLabel().Sz(), oCase.m_szLabel);
        EXPECT_EQ(oCase.m_pClass->GetSuperClass(), oCase.m_pSuper) << oCase.m_szLabel;
        EXPECT_FALSE(oCase.m_pClass->IsAbstract()) << oCase.m_szLabel;
    }

    // The delay's initial value is edited in seconds and never below 0.
    xIMetaField const* const pDelay =
        static_cast<xCMetaClass const*>(xCTRegisterClass<xCDelayGameVar>::MetaClass())->FindField(0x2A73AA7, false);
    ASSERT_NE(pDelay, nullptr);
    EXPECT_STREQ(pDelay->GetName().Sz(), "GetInitialValue/SetInitialValue");
    EXPECT_EQ(pDelay->GetConstraints().GetCount(), 1u);

    EXPECT_EQ(xCFloatGameVar().GetCurrentValue(), 0.0f);
    EXPECT_EQ(xCUIntGameVar().GetCurrentValue(), 0u);
    EXPECT_EQ(xCDelayGameVar().GetCurrentValue(), 1.0f);
}

TEST(xGameVarTest, OnlyTheInitialValueIsStoredAndResetBringsItBack)
{
    xStartReflectionForTests();
    xCFloatGameVar oFloat(2.5f);
    oFloat.SetCurrentValue(7.0f);
    xCUIntGameVar oUInt(9);
    oUInt.SetCurrentValue(3);
    for (xIGameVar* pVar : {static_cast<xIGameVar*>(&oFloat), static_cast<xIGameVar*>(&oUInt)})
    {
        xSTestRoundTrip const oCopies = xTestRoundTrip(*pVar);
        ASSERT_TRUE(oCopies.m_bText && oCopies.m_bBinary);
        for (xISerializable* pRead : {oCopies.m_pFromText, oCopies.m_pFromBinary})
        {
            if (auto* pReadFloat = dynamic_cast<xCFloatGameVar*>(pRead))
            {
                EXPECT_EQ(pReadFloat->GetInitialValue(), 2.5f);
                // Loading sets the initial value only.
                EXPECT_EQ(pReadFloat->GetCurrentValue(), 0.0f);
                pReadFloat->Reset();
                EXPECT_EQ(pReadFloat->GetCurrentValue(), 2.5f);
            }
            else
            {
                auto* pReadUInt = dynamic_cast<xCUIntGameVar*>(pRead);
                ASSERT_NE(pReadUInt, nullptr);
                EXPECT_EQ(pReadUInt->GetInitialValue(), 9u);
                EXPECT_EQ(pReadUInt->GetCurrentValue(), 0u);
                pReadUInt->Reset();
                EXPECT_EQ(pReadUInt->GetCurrentValue(), 9u);
            }
        }
        xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
    }
}

TEST(xGameVarTest, CopiesBelongToNoAtom)
{
    class xCAtom : public xIGameAtom
    {
    } oAtom;
    xCDelayGameVar const oOwned(oAtom, 2.0f);
    EXPECT_EQ(oOwned.GetOwner(), &oAtom);
    EXPECT_FALSE(oOwned.IsInList());
    xCDelayGameVar const oCopy(oOwned);
    EXPECT_EQ(oCopy.GetOwner(), nullptr);
    EXPECT_EQ(oCopy.GetInitialValue(), 2.0f);
}

TEST(xGameVarTest, UnsignedStepsStopAtTheBoundWithoutWrapping)
{
    struct
    {
        unsigned m_uCurrent, m_uStep, m_uBound, m_uIncremented, m_uDecremented;
    } const aCases[] = {
        {5, 2, 10, 7, 10},      // increment within the bound; below the bound a decrement lands on it
        {9, 2, 10, 10, 10},     // the step would pass the bound
        {8, 2, 10, 10, 10},     // the step lands on the bound
        {12, 1, 10, 10, 11},    // above the bound
        {5, 20, 10, 10, 10},    // a step larger than the bound
        {20, 3, 10, 10, 17},    // decrement above the bound
        {12, 3, 10, 10, 10},    // the decrement would pass the bound
        {0xFFFFFFF0u, 0x20, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}, // b + a and current + a would wrap
        {0xFFFFFFFFu, 5, 0xFFFFFFF0u, 0xFFFFFFF0u, 0xFFFFFFFAu},
        {3, 0, 3, 3, 3},
    };
    for (auto const& oCase : aCases)
    {
        xCUIntGameVar oUp(0), oDown(0);
        oUp.SetCurrentValue(oCase.m_uCurrent);
        oDown.SetCurrentValue(oCase.m_uCurrent);
        EXPECT_EQ(oUp.IncrementValue(oCase.m_uStep, oCase.m_uBound), oCase.m_uIncremented) << oCase.m_uCurrent;
        EXPECT_EQ(oUp.GetCurrentValue(), oCase.m_uIncremented);
        EXPECT_EQ(oDown.DecrementValue(oCase.m_uStep, oCase.m_uBound), oCase.m_uDecremented) << oCase.m_uCurrent;
    }
}

TEST(xGameVarTest, DelayRunsFromAStartUntilTheSceneTimeReachesItsEnd)
{
    xCDelayGameVar oDelay(2.0f);
    EXPECT_TRUE(oDelay.IsStopped(-1.0e30f));
    EXPECT_EQ(oDelay.GetTimeLeftToNextReady(10.0f), 0.0f);

    ASSERT_TRUE(oDelay.TryStart(10.0f));
    EXPECT_TRUE(oDelay.IsStarted(10.0f));
    EXPECT_FALSE(oDelay.TryStart(11.0f));
    EXPECT_EQ(oDelay.GetNextReadyTime(), 12.0f);
    EXPECT_EQ(oDelay.GetTimeLeftToNextReady(11.5f), 0.5f);
    // Past the end the time left is 0, never negative.
    EXPECT_EQ(oDelay.GetTimeLeftToNextReady(13.0f), 0.0f);
    // Exactly at the next-ready time the delay is ready and starts again.
    EXPECT_TRUE(oDelay.IsStopped(12.0f));
    EXPECT_TRUE(oDelay.TryStart(12.0f));
    EXPECT_EQ(oDelay.GetNextReadyTime(), 14.0f);

    oDelay.ForceStart(13.0f);
    EXPECT_EQ(oDelay.GetNextReadyTime(), 15.0f);
    oDelay.Stop();
    EXPECT_TRUE(oDelay.IsStopped(13.0f));
    EXPECT_EQ(oDelay.GetNextReadyTime(), -FLT_MAX);
}

TEST(xGameVarTest, PostponingLengthensRunningDelaysAndLaterStartsUntilReset)
{
    xCDelayGameVar oDelay(2.0f);
    // A stopped delay is not postponed.
    oDelay.PostponeNextReady(0.0f, 5.0f);
    EXPECT_EQ(oDelay.GetCurrentValue(), 2.0f);
    EXPECT_TRUE(oDelay.IsStopped(0.0f));

    ASSERT_TRUE(oDelay.TryStart(0.0f));
    oDelay.PostponeNextReady(1.0f, 3.0f);
    EXPECT_EQ(oDelay.GetNextReadyTime(), 5.0f);
    EXPECT_EQ(oDelay.GetCurrentValue(), 5.0f);
    ASSERT_TRUE(oDelay.TryStart(5.0f));
    EXPECT_EQ(oDelay.GetNextReadyTime(), 10.0f);

    oDelay.Reset();
    EXPECT_EQ(oDelay.GetCurrentValue(), 2.0f);
    EXPECT_TRUE(oDelay.IsStopped(6.0f));
    EXPECT_EQ(oDelay.GetInitialValue(), 2.0f);
}
