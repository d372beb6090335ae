// Start-up and shut-down functions: order by priority and registration,
// skipped placeholders, partial passes and registration while a pass runs.
#include "Common/Kernel/Application/xGlobalFunction.h"

#include "Common/Kernel/Memory/xFreeAllocator.h"
#include "Tests/Kernel/Application/xGlobalFunctionTestLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace xGlobalFunctionLog
{
// InvokeAll walks the global list and starts or stops the functions whose priority lies in an
// inclusive range, and Sort puts the highest priority first. Each called function adds a letter to
// a shared log, so a test compares one string to check both the order and the number of calls. Two
// bands of priorities keep these functions apart from others in the program: one for those
// registered at load, one for those a test creates itself. The fixture clears the log before each
// test and stops both bands afterwards.
xSLoadedFunction g_oA('A', &LogCall<'A'>, c_uStaticBand + 10);
xSLoadedFunction g_oB('B', &LogCall<'B'>, c_uStaticBand + 10);
xSLoadedFunction g_oC('C', &LogCall<'C'>, c_uStaticBand + 99);
// These are defined in another unit. The language does not fix which unit is initialised first, so
// their place among A, B and C is known only at run time.
extern xSLoadedFunction g_oD, g_oE, g_oF, g_oPlaceholder, g_oMissing;
} // namespace xGlobalFunctionLog

using namespace xGlobalFunctionLog;

namespace
{
// Priorities of the functions the tests register themselves.
constexpr unsigned c_uBand = 2345600;
constexpr unsigned c_uBandEnd = c_uBand + 99;

class xGlobalFunctionTest : public testing::Test
{
protected:
    void SetUp() override { GrabLog().clear(); }
    void TearDown() override
    {
        xCGlobalFunction::InvokeAll(false, c_uBand, c_uBandEnd);
        // The functions registered at load outlive a test. One left started would not be called by
        // the next start-up pass, and its letter would be missing from the log.
        xCGlobalFunction::InvokeAll(false, c_uStaticBand, c_uStaticBandEnd);
    }
};

int IndexInList(xCGlobalFunction const& function)
{
    int i = 0;
    // The list is used without a null check, so the function asked about has to be registered.
    xCGlobalFunction::xSList* const pList = xCGlobalFunction::GetGlobalList();
    for (xCGlobalFunction* p = pList->m_pFirst; p != xCGlobalFunction::GetEnd(); p = p->GetNext(), ++i)
        if (p == &function)
            return i;
    return -1;
}
} // namespace

TEST_F(xGlobalFunctionTest, LoadedFunctionsRunByPriorityThenRegistrationAndStopInReverse)
{
    std::vector<xSLoadedFunction const*> vpReal = {&g_oA, &g_oB, &g_oC, &g_oD, &g_oE, &g_oF};
    // The expected order is computed because registration order across units can vary. C (+99) and
    // F (+20) come first and E (+5) last, but A, B and D share +10: the result is "CFABDE", or
    // "CFDABE" if the other unit registers first.
    std::sort(vpReal.begin(), vpReal.end(), [](xSLoadedFunction const* a, xSLoadedFunction const* b) {
        if (a->m_oFunction.GetPriority() != b->m_oFunction.GetPriority())
            return a->m_oFunction.GetPriority() > b->m_oFunction.GetPriority();
        return a->m_iSequence < b->m_iSequence;
    });
    std::string sStart, sStop;
    for (xSLoadedFunction const* p : vpReal)
        sStart += p->m_cName;
    // Inserting at the front reverses the order while the letter is lowered, so "CF" becomes "fc".
    for (char c : sStart)
        sStop.insert(sStop.begin(), char(c - 'A' + 'a'));
    // Within one unit, declaration order.
    EXPECT_LT(g_oA.m_iSequence, g_oB.m_iSequence);

    xCGlobalFunction::Sort();
    // Eight functions are registered in this band, but the placeholder and the null one are not
    // counted.
    EXPECT_EQ(xCGlobalFunction::InvokeAll(true, c_uStaticBand, c_uStaticBandEnd), 6u);
    EXPECT_EQ(GrabLog(), sStart);
    EXPECT_TRUE(g_oA.m_oFunction.IsInvoked());
    EXPECT_FALSE(g_oPlaceholder.m_oFunction.IsInvoked());

    // A second start-up pass calls nothing and still counts the real functions.
    GrabLog().clear();
    EXPECT_EQ(xCGlobalFunction::InvokeAll(true, c_uStaticBand, c_uStaticBandEnd), 6u);
    EXPECT_EQ(GrabLog(), "");

    EXPECT_EQ(xCGlobalFunction::InvokeAll(false, c_uStaticBand, c_uStaticBandEnd), 6u);
    EXPECT_EQ(GrabLog(), sStop);
    EXPECT_FALSE(g_oA.m_oFunction.IsInvoked());

    // Sorting a sorted list keeps equals in registration order (the next
    // start-up of a terminated application).
    xCGlobalFunction::Sort();
    GrabLog().clear();
    xCGlobalFunction::InvokeAll(true, c_uStaticBand, c_uStaticBandEnd);
    EXPECT_EQ(GrabLog(), sStart);
}

TEST_F(xGlobalFunctionTest, PrioritiesCompareUnsigned)
{
    xCGlobalFunction oLowest(&LogCall<'L'>, 0u, "Lowest");
    xCGlobalFunction oHighest(&LogCall<'H'>, xSGlobalFunctionPriority::eHighest, "Highest");
    // Read as a signed 32-bit number this priority would be negative and would sort behind 0.
    xCGlobalFunction oMiddle(&LogCall<'M'>, 0x80000000u, "Middle");
    xCGlobalFunction::Sort();
    EXPECT_EQ(IndexInList(oHighest), 0);
    EXPECT_LT(IndexInList(oMiddle), IndexInList(oLowest));
    EXPECT_EQ(xCGlobalFunction::GetGlobalList()->m_pLast->GetPriority(), 0u);
}

TEST_F(xGlobalFunctionTest, PlaceholdersAndMissingFunctionsAreNeitherCalledNorCounted)
{
    xCGlobalFunction oMissing(nullptr, c_uBand, "Missing");
    xCGlobalFunction oPlaceholder(&xNullGlobalFunction, c_uBand, "Placeholder");
    xCGlobalFunction oReal(&LogCall<'R'>, c_uBand, "Real");
    EXPECT_FALSE(oMissing.Invoke(true));
    EXPECT_FALSE(oPlaceholder.Invoke(true));
    EXPECT_FALSE(oPlaceholder.IsInvoked());
    EXPECT_EQ(xCGlobalFunction::InvokeAll(true, c_uBand, c_uBandEnd), 1u);
    EXPECT_EQ(xCGlobalFunction::InvokeAll(false, c_uBand, c_uBandEnd), 1u);
    EXPECT_EQ(GrabLog(), "Rr");
}

TEST_F(xGlobalFunctionTest, InvokeCallsOnlyOnAChangeOfState)
{
    xCGlobalFunction oF(&LogCall<'F'>, c_uBand, "F");
    // True says that there is a real function, not that it was called: stopping one that never
    // started leaves no letter in the log.
    EXPECT_TRUE(oF.Invoke(false));
    EXPECT_TRUE(oF.Invoke(true));
    EXPECT_TRUE(oF.Invoke(true));
    EXPECT_TRUE(oF.IsInvoked());
    EXPECT_TRUE(oF.Invoke(false));
    EXPECT_EQ(GrabLog(), "Ff");
}

TEST_F(xGlobalFunctionTest, ShutDownCallsOnlyTheFunctionsThatRan)
{
    xCGlobalFunction oLow(&LogCall<'L'>, c_uBand + 10, "Low");
    xCGlobalFunction oHigh(&LogCall<'H'>, c_uBand + 50, "High");
    EXPECT_EQ(xCGlobalFunction::InvokeAll(true, c_uBand + 50, c_uBand + 50), 1u);
    // The count includes oLow, which lies in the range but was never started and so is not called.
    EXPECT_EQ(xCGlobalFunction::InvokeAll(false, c_uBand, c_uBandEnd), 2u);
    EXPECT_EQ(GrabLog(), "Hh");
    EXPECT_FALSE(oLow.IsInvoked());
}

namespace
{
// Filled by RegisterDuringPass and read by the test, which inspects the new functions after the
// pass and deletes them.
xCGlobalFunction* g_apRegisteredInPass[3];

// Registers a lower, an equal and a higher function while the pass runs.
void RegisterDuringPass(bool start)
{
    GrabLog() += start ? 'R' : 'r';
    // The shut-down call must not register again, or it would overwrite the pointers that the test
    // still has to delete.
    if (!start)
        return;
    EXPECT_TRUE(xCGlobalFunction::m_bInvokingAll);
    g_apRegisteredInPass[0] = new xCGlobalFunction(&LogCall<'L'>, c_uBand + 10, "Lower");
    g_apRegisteredInPass[1] = new xCGlobalFunction(&LogCall<'E'>, c_uBand + 50, "Equal");
    g_apRegisteredInPass[2] = new xCGlobalFunction(&LogCall<'H'>, c_uBand + 90, "Higher");
}
} // namespace

TEST_F(xGlobalFunctionTest, AFunctionRegisteredDuringAPassRunsInItOnlyWhenPlacedAfterTheRunningOne)
{
    xCGlobalFunction oFirst(&LogCall<'F'>, c_uBand + 70, "First");
    xCGlobalFunction oRegistering(&RegisterDuringPass, c_uBand + 50, "Registering");
    xCGlobalFunction::Sort();
    unsigned const uListed = xCGlobalFunction::GetGlobalList()->m_uCount;

    // The three are First, Registering and Lower. Higher and Equal were inserted at places the
    // pass had already gone by.
    EXPECT_EQ(xCGlobalFunction::InvokeAll(true, c_uBand, c_uBandEnd), 3u);
    EXPECT_FALSE(xCGlobalFunction::m_bInvokingAll);
    EXPECT_EQ(GrabLog(), "FRL");
    xCGlobalFunction& oLower = *g_apRegisteredInPass[0];
    xCGlobalFunction& oEqual = *g_apRegisteredInPass[1];
    xCGlobalFunction& oHigher = *g_apRegisteredInPass[2];
    EXPECT_EQ(xCGlobalFunction::GetGlobalList()->m_uCount, uListed + 3);
    // Placed by priority, an equal one in front of the running one.
    EXPECT_EQ(oHigher.GetNext(), &oFirst);
    EXPECT_EQ(oFirst.GetNext(), &oEqual);
    EXPECT_EQ(oEqual.GetNext(), &oRegistering);
    EXPECT_EQ(oRegistering.GetNext(), &oLower);

    GrabLog().clear();
    // All five are counted, but only Higher and Equal have not been started yet.
    EXPECT_EQ(xCGlobalFunction::InvokeAll(true, c_uBand, c_uBandEnd), 5u);
    EXPECT_EQ(GrabLog(), "HE");
    GrabLog().clear();
    xCGlobalFunction::InvokeAll(false, c_uBand, c_uBandEnd);
    // The list now reads H, F, E, R, L, and shut-down walks it from the back.
    EXPECT_EQ(GrabLog(), "lrefh");
    // Deleted only after the shut-down pass, which still calls them.
    for (xCGlobalFunction* p : g_apRegisteredInPass)
        delete p;
}

TEST(xGlobalFunctionPriorityTest, LabelsAndValuesPairUp)
{
    ASSERT_EQ(xSGlobalFunctionPriority::GetValuesCount(), 19u);
    struct
    {
        unsigned m_uIndex;
        char const* m_szLabel;
        xUInt32 m_uValue;
    } const aCases[] = {{0, "Highest", 0xFFFFFFFFu}, {1, "Memory", 10000}, {10, "Utilities", 3000},
                        {15, "ReflectionSampleTestGoClassIcons", 990}, {18, "Lowest", 0}};
    for (auto const& c : aCases)
    {
        EXPECT_EQ(xSGlobalFunctionPriority::m_asLabels[c.m_uIndex], c.m_szLabel);
        EXPECT_TRUE(xSGlobalFunctionPriority::m_asLabels[c.m_uIndex].IsConst());
        EXPECT_EQ(xUInt32(xSGlobalFunctionPriority::m_aeValues[c.m_uIndex]), c.m_uValue);
    }
    // Strictly falling values also rule out duplicates. The first pair would fail if eHighest were
    // compared as a signed -1.
    for (unsigned i = 1; i < xSGlobalFunctionPriority::GetValuesCount(); ++i)
        EXPECT_GT(xSGlobalFunctionPriority::m_aeValues[i - 1], xSGlobalFunctionPriority::m_aeValues[i]);
}

TEST(xGlobalFunctionRegistryTest, ThePoolsAreRegisteredAsMemory)
{
    xCGlobalFunction::Sort();
    xCGlobalFunction const* pPools = nullptr;
    xCGlobalFunction::xSList* const pList = xCGlobalFunction::GetGlobalList();
    ASSERT_NE(pList, nullptr);
    // The entry is recognised by its function's address, so its label and its position do not
    // matter.
    for (xCGlobalFunction* p = pList->m_pFirst; p != xCGlobalFunction::GetEnd(); p = p->GetNext())
        if (p->GetFunction() == &_xInitTermAllFreeAlloctors)
            pPools = p;
    ASSERT_NE(pPools, nullptr);
    EXPECT_EQ(pPools->GetPriority(), 10000u);
}
