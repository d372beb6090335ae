// The main scheduler's singleton and its "Pre modules update" step.
#include "Common/Kernel/Scheduling/xMainScheduler.h"

#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Diagnostics/xProfile.h"
#include "Common/Kernel/Scheduling/xSignalScheduleStep.h"
#include "Common/Kernel/Scheduling/xTaskScheduler.h"
#include "Common/Kernel/Time/xTime.h"
#include "Tests/Support/xStopPattern.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Keeps the total of each call, so a test sees both how often it was called and with which time.
struct xSListener
{
    void OnStep(xSTime const& time) { m_aTotals.push_back(time.m_fTotal); }
    std::vector<float> m_aTotals;
};

// Finds the first entry of the global list that holds this function, or null if there is none or
// no list exists.
xCGlobalFunction* FindStartUpFunction(xCGlobalFunction::xTFunction function)
{
    auto* const pList = xCGlobalFunction::GetGlobalList();
    if (!pList)
        return nullptr;
    // The list ends at a marker, not at null, so the loop must compare with GetEnd.
    for (xCGlobalFunction* p = pList->m_pFirst; p != xCGlobalFunction::GetEnd(); p = p->GetNext())
        if (p->GetFunction() == function)
            return p;
    return nullptr;
}

// The step is recognised by its priority and an id of 0.
bool HasPreModulesStep(xCScheduler const& scheduler)
{
    return scheduler.FindSingleStepByPriorityAndId(xCMainScheduler::c_iPreModulesUpdatePriority, 0) != nullptr;
}
} // namespace

TEST(xMainSchedulerTest, TheGlobalMainSchedulerIsTheSingleton)
{
    xCMainScheduler* const pMain = xCMainScheduler::GetInstance();
    ASSERT_NE(nullptr, pMain);
    EXPECT_EQ(pMain, *xCTSingleton<xCMainScheduler>::_GrabPointer());
    // The pointer designates the scheduler itself.
    EXPECT_EQ(static_cast<void*>(static_cast<xCScheduler*>(pMain)), static_cast<void*>(pMain));

    {
        xCMainScheduler oOther;
        // Constructing a second scheduler takes over the registration at once.
        EXPECT_EQ(&oOther, xCMainScheduler::GetInstance());
        // Another instance put back in its place is not cleared by this one's end.
        *xCTSingleton<xCMainScheduler>::_GrabPointer() = pMain;
    }
    EXPECT_EQ(pMain, xCMainScheduler::GetInstance());
    {
        // This one is still registered when it ends, so it clears the pointer. The old instance
        // does not come back by itself and is put back by hand below, since the other tests need
        // it.
        xCMainScheduler oOther;
    }
    EXPECT_EQ(nullptr, xCMainScheduler::GetInstance());
    *xCTSingleton<xCMainScheduler>::_GrabPointer() = pMain;
}

TEST(xMainSchedulerTest, ThePreModulesUpdateStepLivesFromStartUpToShutDown)
{
    xCMainScheduler& oMain = *xCMainScheduler::GetInstance();
    // The kernel may have started it already; the test leaves it as it found it.
    bool const bWasStarted = HasPreModulesStep(oMain);
    // Stopping first gives a known state, and it does no harm if the step was never started.
    xCMainScheduler::_InitTermPreModulesUpdateStep(false);
    EXPECT_FALSE(HasPreModulesStep(oMain));

    // Taken after the stop, so that starting must add exactly one whether or not the step was
    // there before.
    unsigned const uCount = oMain.GetCount();
    xCMainScheduler::_InitTermPreModulesUpdateStep(true);
    EXPECT_EQ(uCount + 1, oMain.GetCount());
    xCSignalScheduleStep& oStep = xCMainScheduler::GrabPreModulesUpdateStep();
    EXPECT_EQ(300, oStep.GetPriority());
    EXPECT_EQ(&oMain, oStep.GetScheduler());
    // Starting twice makes no second step.
    xCMainScheduler::_InitTermPreModulesUpdateStep(true);
    EXPECT_EQ(&oStep, &xCMainScheduler::GrabPreModulesUpdateStep());
    EXPECT_EQ(uCount + 1, oMain.GetCount());

    xSListener oListener;
    oStep.GetSignal().Add(xCSignalScheduleStep::xCSignal::xCCall(&oListener, &xSListener::OnStep));
    // Runs the whole main scheduler; the total of 3.0 must reach the listener through the step's
    // signal, once.
    oMain.Run(xSTime{0.5f, 3.0f});
    EXPECT_EQ((std::vector<float>{3.0f}), oListener.m_aTotals);

    // The signal still holds a call to oListener, so the step is taken out before the listener
    // goes out of scope.
    xCMainScheduler::_InitTermPreModulesUpdateStep(false);
    EXPECT_EQ(uCount, oMain.GetCount());
    EXPECT_FALSE(HasPreModulesStep(oMain));
    if (bWasStarted)
        xCMainScheduler::_InitTermPreModulesUpdateStep(true);
}

TEST(xMainSchedulerDeathTest, AskingForTheStepOutsideItsLifeIsAFatalStop)
{
    // The step is stopped inside the death statement, in the child process, so the main scheduler
    // of this process keeps its state.
    EXPECT_DEATH(
        {
            xCMainScheduler::_InitTermPreModulesUpdateStep(false);
            xCMainScheduler::GrabPreModulesUpdateStep();
        },
        xStopPattern("xAndroidInterrupt @ static xCSignalScheduleStep& xCMainScheduler::GrabPreModulesUpdateStep\\(\\) "
                     "Common/Kernel/Scheduling/xMainScheduler\\.cpp [0-9]+"));
}

TEST(xMainSchedulerTest, StartUpFunctionsAreRegisteredAtTheirPriorities)
{
    // The functions that must have put themselves into the global list, with the priority each one
    // has there.
    struct
    {
        xCGlobalFunction::xTFunction m_pfFunction;
        unsigned m_uPriority;
    } const aCases[] = {
        {&xCMainScheduler::_InitTermPreModulesUpdateStep, 3000},
        {&_xInitTermMainTaskScheduler, 3000},
        {&_xInitTermRemotery, 9999},
    };
    for (auto const& oCase : aCases)
    {
        xCGlobalFunction* const pFunction = FindStartUpFunction(oCase.m_pfFunction);
        ASSERT_NE(nullptr, pFunction) << oCase.m_uPriority;
        EXPECT_EQ(oCase.m_uPriority, pFunction->GetPriority());
    }

    // The registered function builds the step at start-up and removes it at shut-down.
    xCGlobalFunction& oStep = *FindStartUpFunction(&xCMainScheduler::_InitTermPreModulesUpdateStep);
    // Remembered so that the last call can leave the function as the test found it, started or
    // not.
    bool const bWasInvoked = oStep.IsInvoked();
    xCMainScheduler& oMain = *xCMainScheduler::GetInstance();
    // Shutting down first makes the following start a real one, even if the kernel has already
    // invoked the function.
    oStep.Invoke(false);
    EXPECT_FALSE(HasPreModulesStep(oMain));
    oStep.Invoke(true);
    EXPECT_TRUE(HasPreModulesStep(oMain));
    oStep.Invoke(false);
    EXPECT_FALSE(HasPreModulesStep(oMain));
    oStep.Invoke(bWasInvoked);
}
