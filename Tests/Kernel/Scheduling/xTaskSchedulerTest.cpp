// The task scheduler on this platform: ranges, waiting on complete sets, the
// fatal stop of queueing, and starting and stopping workers by hand.
#include "Common/Kernel/Scheduling/xTaskScheduler.h"

#include "Common/Kernel/Scheduling/xTaskSet.h"
#include "Common/Kernel/Threads/xThread.h"
#include "Tests/Support/xStopPattern.h"

#include <gtest/gtest.h>

namespace
{
// Gives the tests a concrete xITaskSet. The inherited constructors let a set be built from
// nothing, from a size alone, or from a size and a second number, as the tests below do.
class xCCountingTaskSet : public xITaskSet
{
public:
    using xITaskSet::xITaskSet;
    void ExecuteRange(xCTaskSetPartition partition, unsigned int) override
    {
        // The end of a partition is exclusive, so a partition from 10 to 20 adds 10 items.
        m_uItems += partition.m_uEnd - partition.m_uStart;
    }
    xUInt32 m_uItems = 0;
};
} // namespace

TEST(xTaskSchedulerTest, SplitTaskCutsTheFrontOfARange)
{
    xCCountingTaskSet oSet(25);
    _xCSubTaskSet oRange = {&oSet, 10, 25};
    // The steps share one range and must run in this order. From 10 to 25, taking 10 cuts off 10
    // to 20; asking for 10 again finds just 5 left and gives 20 to 25; after that the parts are
    // empty, at 25 to 25.
    struct
    {
        unsigned m_uCount;
        xUInt32 m_uPartStart, m_uPartEnd, m_uLeftStart;
    } const aSteps[] = {{10, 10, 20, 20}, {10, 20, 25, 25}, {10, 25, 25, 25}, {0, 25, 25, 25}};
    for (auto const& oStep : aSteps)
    {
        // SplitTask moves the start of oRange forward itself, which is why the range is not const
        // and the next step goes on from what is left.
        _xCSubTaskSet const oPart = SplitTask(oRange, oStep.m_uCount);
        EXPECT_EQ(&oSet, oPart.m_pTaskSet);
        EXPECT_EQ(oStep.m_uPartStart, oPart.m_uStart);
        EXPECT_EQ(oStep.m_uPartEnd, oPart.m_uEnd);
        EXPECT_EQ(oStep.m_uLeftStart, oRange.m_uStart);
        EXPECT_EQ(25u, oRange.m_uEnd);
    }
}

TEST(xTaskSchedulerTest, TaskSetDefaultsAndWaitingOnACompleteSet)
{
    xCCountingTaskSet const oDefault;
    EXPECT_EQ(1u, oDefault.GetSetSize());
    EXPECT_EQ(0u, oDefault.GetPending());
    xCCountingTaskSet const oSized(40, 8);
    EXPECT_EQ(40u, oSized.GetSetSize());

    // Nothing is pending and nothing is queued: it returns at once.
    g_oMainTaskScheduler.WaitforTaskSet(oSized);
    g_oMainTaskScheduler._ExecuteAvailableTask(0);
    // Waiting and looking for work start no workers: without a call of Initialize both global
    // schedulers stay at zero threads.
    EXPECT_EQ(0u, g_oMainTaskScheduler.GetThreadsCount());
    EXPECT_EQ(0u, g_oLongTermTaskScheduler.GetThreadsCount());
}

TEST(xTaskSchedulerDeathTest, QueueingATaskSetIsAFatalStop)
{
    xCCountingTaskSet oSet(4);
    // The death test runs the statement in a child process, so the stop does not end the test run.
    // The pattern leaves the line number open, so edits to the scheduler source do not break it.
    EXPECT_DEATH(g_oMainTaskScheduler.AddTaskSetToPipe(oSet),
                 xStopPattern("xAndroidInterrupt @ void xCTaskScheduler::AddTaskSetToPipe\\(xITaskSet&\\) "
                              "Common/Kernel/Scheduling/xTaskScheduler\\.cpp [0-9]+"));
}

TEST(xTaskSchedulerTest, WorkersStartAndStopWhenAskedTo)
{
    xCTaskScheduler oScheduler;
    oScheduler.Initialize();
    unsigned const uProcessors = xThread::GetHardwareThreadsCount();
    // One worker fewer than there are processors: 8 give 7 and 1 gives none. The comparison also
    // keeps a count of 0 from wrapping around in the unsigned subtraction.
    ASSERT_EQ(uProcessors > 1 ? uProcessors - 1 : 0u, oScheduler.GetThreadsCount());
    oScheduler.WaitforAllAndTerminate();
    EXPECT_EQ(0u, oScheduler.GetThreadsCount());
}
