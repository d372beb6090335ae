// Schedulers: run order by priority, removal during and after runs, lookups,
// and the call and signal steps.
#include "Common/Kernel/Scheduling/xScheduler.h"

#include "Common/Kernel/Scheduling/xCallScheduleStep.h"
#include "Common/Kernel/Scheduling/xSignalScheduleStep.h"
#include "Common/Kernel/Time/xTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// A step that logs its label when it runs and when it is told about its
// scheduler, and does whatever work a test gives it.
class xCLogStep : public xIScheduleStep
{
public:
    // The log is kept by reference and must outlive the step, whose destructor still writes to it.
    xCLogStep(std::vector<std::string>& log, int priority, std::string label, unsigned id = 0)
        : xIScheduleStep(priority, xCTStr<char>("xCLogStep")), m_oLog(log), m_sLabel(std::move(label))
    {
        SetId(id);
    }
    // Logged apart from the removal, so that a test can tell a step that was only taken out from
    // one that was deleted.
    ~xCLogStep() override { m_oLog.push_back("~" + m_sLabel); }

    void StepRun(xSTime const& time) override
    {
        m_fLastTotal = time.m_fTotal;
        // Logged before the work, so whatever the work causes comes later in the log.
        m_oLog.push_back(m_sLabel);
        if (m_fWork)
            m_fWork(*this);
    }
    void AddingToScheduler() override
    {
        // The suffix appears only if the step is in a list at this moment. An expected entry
        // without it therefore proves that the step is told before it is linked.
        m_oLog.push_back("+" + m_sLabel + (IsInList() ? " linked" : ""));
    }
    void RemovedFromScheduler() override
    {
        // Here the missing suffix proves the opposite order: the step is already unlinked when it
        // is told.
        m_oLog.push_back("-" + m_sLabel + (IsInList() ? " linked" : ""));
    }
    bool CanBeRemoved() override { return m_bCanBeRemoved; }

    std::vector<std::string>& m_oLog;
    std::string m_sLabel;
    std::function<void(xCLogStep&)> m_fWork;
    // When true, the scheduler takes the step out after its next run. False keeps it until a test
    // removes it.
    bool m_bCanBeRemoved = false;
    float m_fLastTotal = -1.0f;
};

class xSchedulerTest : public ::testing::Test
{
protected:
    // The run entries of the log, without the notifications.
    std::vector<std::string> Runs() const
    {
        std::vector<std::string> aRuns;
        // Entries are told apart by their first character, so a label must not begin with one of
        // these signs: a step labelled "-1" would be dropped as a removal.
        for (std::string const& sEntry : m_aLog)
            if (sEntry[0] != '+' && sEntry[0] != '-' && sEntry[0] != '~')
                aRuns.push_back(sEntry);
        return aRuns;
    }
    // Clears the log first, so only what this run causes is seen and not the earlier additions.
    void RunOnce()
    {
        m_aLog.clear();
        m_oScheduler.Run(m_oTime);
    }

    std::vector<std::string> m_aLog;
    xCScheduler m_oScheduler;
    xSTime m_oTime = {0.016f, 2.0f};
};

using xStrings = std::vector<std::string>;
} // namespace

TEST_F(xSchedulerTest, RunsByDescendingPriorityThenInsertionOrder)
{
    xCLogStep oA(m_aLog, 200, "200a");
    xCLogStep oB(m_aLog, 300, "300");
    xCLogStep oC(m_aLog, 200, "200b");
    xCLogStep oD(m_aLog, -1, "neg");
    // The lowest and highest integers must sort correctly too; comparing priorities by subtraction
    // would overflow with them.
    xCLogStep oE(m_aLog, xCt::iMin, "min");
    xCLogStep oF(m_aLog, 0, "0");
    xCLogStep oG(m_aLog, xCt::iMax, "max");
    for (xCLogStep* pStep : {&oA, &oB, &oC, &oD, &oE, &oF, &oG})
        m_oScheduler.AddStep(*pStep);
    EXPECT_EQ(7u, m_oScheduler.GetCount());
    RunOnce();
    // The steps were added in mixed order. Only the two at 200 depend on that order: 200a came
    // first and stays in front.
    EXPECT_EQ((xStrings{"max", "300", "200a", "200b", "0", "neg", "min"}), Runs());
    EXPECT_EQ(2.0f, oA.m_fLastTotal);
    EXPECT_EQ(&oG, m_oScheduler.GetFirstStep());
    EXPECT_EQ(&oE, m_oScheduler.GetLastStep());
    // There is a current step only while a run is under way.
    EXPECT_EQ(nullptr, m_oScheduler.GetCurrentStep());
    // The steps are locals and end before the fixture's scheduler, so each test takes its own out
    // first.
    for (xCLogStep* pStep : {&oA, &oB, &oC, &oD, &oE, &oF, &oG})
        m_oScheduler.RemoveStep(*pStep);
}

TEST_F(xSchedulerTest, AddingAndRemovingNotifyTheStepAndKeepTheLinks)
{
    xCLogStep oStep(m_aLog, 5, "s");
    EXPECT_EQ(nullptr, oStep.m_pNext);
    EXPECT_EQ(nullptr, oStep.GetScheduler());

    m_oScheduler.AddStep(oStep);
    EXPECT_EQ(&m_oScheduler, oStep.GetScheduler());
    // The last step points to a shared end marker, so a null next pointer means that the step is
    // in no list.
    EXPECT_EQ(_xCNodeListBase::_GetEnd(), oStep.m_pNext);
    EXPECT_EQ(nullptr, oStep.m_pPrev);

    m_oScheduler.RemoveStep(oStep);
    EXPECT_EQ(nullptr, oStep.m_pNext);
    EXPECT_EQ(nullptr, oStep.GetScheduler());
    EXPECT_EQ(0u, m_oScheduler.GetCount());
    EXPECT_TRUE(m_oScheduler.IsEmpty());
    // Told before linking and after unlinking; never deleted.
    EXPECT_EQ((xStrings{"+s", "-s"}), m_aLog);
}

TEST_F(xSchedulerTest, ChangingThePriorityOfALinkedStepDoesNotMoveIt)
{
    xCLogStep oA(m_aLog, 10, "a");
    xCLogStep oB(m_aLog, 5, "b");
    m_oScheduler.AddStep(oA);
    m_oScheduler.AddStep(oB);
    // The priority is read when the step is added. Now 100, b still runs behind a with 10, until
    // it is removed and added again.
    oB.SetPriority(100);
    RunOnce();
    EXPECT_EQ((xStrings{"a", "b"}), Runs());
    m_oScheduler.RemoveStep(oA);
    m_oScheduler.RemoveStep(oB);
}

TEST_F(xSchedulerTest, AStepThatCanBeRemovedRunsOnceAndIsDeletedOnlyWhenAsked)
{
    for (bool bDelete : {false, true})
    {
        SCOPED_TRACE(bDelete);
        m_aLog.clear();
        // Allocated on its own because in the second round the scheduler deletes it, which a local
        // could not survive.
        xCLogStep* const pOnce = new xCLogStep(m_aLog, 10, "once");
        pOnce->m_bCanBeRemoved = true;
        pOnce->SetDeleteOnRemove(bDelete);
        xCLogStep oAfter(m_aLog, 0, "after");
        m_oScheduler.AddStep(*pOnce);
        m_oScheduler.AddStep(oAfter);
        m_oScheduler.Run(m_oTime);
        // The second run shows that the step is really gone: "after" appears twice, "once" does
        // not.
        m_oScheduler.Run(m_oTime);
        if (bDelete)
            EXPECT_EQ((xStrings{"+once", "+after", "once", "-once", "~once", "after", "after"}), m_aLog);
        else
        {
            EXPECT_EQ((xStrings{"+once", "+after", "once", "-once", "after", "after"}), m_aLog);
            EXPECT_EQ(nullptr, pOnce->GetScheduler());
            // Without the delete flag the scheduler only unlinks the step, and the test still owns
            // it.
            delete pOnce;
        }
        EXPECT_EQ(1u, m_oScheduler.GetCount());
        m_oScheduler.RemoveStep(oAfter);
    }
}

TEST_F(xSchedulerTest, RemoveStepAtRunEndFinishesTheRunAndGoesOn)
{
    for (bool bDelete : {false, true})
    {
        SCOPED_TRACE(bDelete);
        m_aLog.clear();
        xCLogStep* const pLeaving = new xCLogStep(m_aLog, 10, "leaving");
        // Asks for removal from within the step's own run, where it is the current step and must
        // stay whole until StepRun returns.
        pLeaving->m_fWork = [&](xCLogStep& step) {
            EXPECT_EQ(&step, m_oScheduler.GetCurrentStep());
            EXPECT_TRUE(step.IsRunning());
            m_oScheduler.RemoveStepAtRunEnd(step, bDelete);
            // Still uses the step after the request. In the log this entry must come before
            // "-leaving", which proves that the removal waited.
            step.m_oLog.push_back("end of run");
        };
        xCLogStep oNext(m_aLog, 0, "next");
        m_oScheduler.AddStep(*pLeaving);
        m_oScheduler.AddStep(oNext);
        m_oScheduler.Run(m_oTime);
        xStrings aExpected = {"+leaving", "+next", "leaving", "end of run", "-leaving"};
        if (bDelete)
            aExpected.push_back("~leaving");
        aExpected.push_back("next");
        EXPECT_EQ(aExpected, m_aLog);
        EXPECT_EQ(1u, m_oScheduler.GetCount());
        if (!bDelete)
        {
            // The step may be looked at only in this case; with bDelete true it no longer exists.
            EXPECT_FALSE(pLeaving->IsRunning());
            delete pLeaving;
        }
        // The request was used up: the next run keeps the remaining step.
        RunOnce();
        EXPECT_EQ((xStrings{"next"}), m_aLog);
        m_oScheduler.RemoveStep(oNext);
    }
}

TEST_F(xSchedulerTest, RemoveStepOnTheRunningStepWaitsForTheRunEnd)
{
    xCLogStep oSelf(m_aLog, 10, "self");
    // Plain RemoveStep here, not the call made for the end of the run: the scheduler notices that
    // the step is the running one and puts the removal off.
    oSelf.m_fWork = [&](xCLogStep& step) { m_oScheduler.RemoveStep(step); };
    xCLogStep oNext(m_aLog, 0, "next");
    m_oScheduler.AddStep(oSelf);
    m_oScheduler.AddStep(oNext);
    RunOnce();
    // The run goes on with the next step although the one it came from has left the list.
    EXPECT_EQ((xStrings{"self", "-self", "next"}), m_aLog);
    EXPECT_EQ(nullptr, oSelf.GetScheduler());
    m_oScheduler.RemoveStep(oNext);
}

TEST_F(xSchedulerTest, StepsAddedOrRemovedDuringARunAreSeen)
{
    xCLogStep oFirst(m_aLog, 10, "first");
    xCLogStep oSecond(m_aLog, 5, "second");
    xCLogStep oThird(m_aLog, 1, "third");
    xCLogStep oLate(m_aLog, 0, "late");
    xCLogStep oEarly(m_aLog, 20, "early");
    // The first removes the next step and adds one after and one before itself.
    oFirst.m_fWork = [&](xCLogStep&) {
        // The next step is unlinked during the run, so the scheduler may look up its successor
        // only after the current step has finished.
        m_oScheduler.RemoveStep(oSecond);
        m_oScheduler.AddStep(oLate);
        m_oScheduler.AddStep(oEarly);
    };
    m_oScheduler.AddStep(oFirst);
    m_oScheduler.AddStep(oSecond);
    m_oScheduler.AddStep(oThird);
    RunOnce();
    // At 0, oLate is linked behind the current position and still runs. At 20, oEarly goes in
    // front of it and has to wait for the next run.
    EXPECT_EQ((xStrings{"first", "third", "late"}), Runs());
    oFirst.m_fWork = nullptr;
    RunOnce();
    EXPECT_EQ((xStrings{"early", "first", "third", "late"}), Runs());
    // oSecond is missing here because the first run already took it out.
    for (xCLogStep* pStep : {&oFirst, &oThird, &oLate, &oEarly})
        m_oScheduler.RemoveStep(*pStep);
}

TEST_F(xSchedulerTest, FindsStepsByIdAndPriority)
{
    xCLogStep oA(m_aLog, 10, "a", 7);
    xCLogStep oB(m_aLog, 20, "b", 7);
    xCLogStep oC(m_aLog, 10, "c", 8);
    xCLogStep oD(m_aLog, 10, "d", 7);
    // In the list the order becomes b, a, c, d: b leads with 20, the others follow at 10 as they
    // were added.
    for (xCLogStep* pStep : {&oA, &oB, &oC, &oD})
        m_oScheduler.AddStep(*pStep);
    // The first in list order counts, so b is found although a was added before it with the same
    // id.
    EXPECT_EQ(&oB, m_oScheduler.FindFirstStepById(7));
    EXPECT_EQ(&oC, m_oScheduler.FindFirstStepById(8));
    EXPECT_EQ(nullptr, m_oScheduler.FindFirstStepById(9));
    EXPECT_EQ(&oA, m_oScheduler.FindFirstStepByPriorityAndId(10, 7));
    // Only c has 10 and 8. The pair 10 and 7 fits both a and d, so it is asked for above with the
    // call that takes the first.
    EXPECT_EQ(&oC, m_oScheduler.FindSingleStepByPriorityAndId(10, 8));
    EXPECT_EQ(nullptr, m_oScheduler.FindFirstStepByPriorityAndId(20, 8));
    EXPECT_EQ(nullptr, m_oScheduler.FindSingleStepByPriorityAndId(30, 7));
    for (xCLogStep* pStep : {&oA, &oB, &oC, &oD})
        m_oScheduler.RemoveStep(*pStep);
}

TEST_F(xSchedulerTest, ACopyIsAnUnlinkedStepWithThePriorityAndId)
{
    xCLogStep oSource(m_aLog, 42, "source", 9);
    oSource.SetDeleteOnRemove(true);
    m_oScheduler.AddStep(oSource);
    // Copied while the source is linked and marked for deletion; the copy must take over neither
    // the links nor the scheduler, nor that mark.
    xCLogStep const oCopy(oSource);
    EXPECT_EQ(42, oCopy.GetPriority());
    EXPECT_EQ(9u, oCopy.GetId());
    EXPECT_EQ(nullptr, oCopy.m_pNext);
    EXPECT_EQ(nullptr, oCopy.GetScheduler());
    EXPECT_FALSE(oCopy.IsRunning());
    EXPECT_FALSE(oCopy.IsDeleteOnRemove());
    m_oScheduler.RemoveStep(oSource);
}

TEST_F(xSchedulerTest, TheSchedulerLeavesItsStepsAloneWhenDestroyed)
{
    xCLogStep* const pStep = new xCLogStep(m_aLog, 1, "kept");
    // Marked for deletion on removal, to show that the scheduler's end is not a removal: the log
    // gets neither "-kept" nor "~kept".
    pStep->SetDeleteOnRemove(true);
    {
        xCScheduler oScheduler;
        oScheduler.AddStep(*pStep);
    }
    EXPECT_EQ((xStrings{"+kept"}), m_aLog);
    delete pStep;
}

TEST_F(xSchedulerTest, CallAndSignalStepsPassTheStepTime)
{
    std::vector<float> aTotals;
    struct xSListener
    {
        void OnStep(xSTime const& time) { m_pTotals->push_back(time.m_fTotal * m_fScale); }
        std::vector<float>* m_pTotals;
        float m_fScale;
    };
    // Each scale marks its listener in the results, so the values show who was called and in what
    // order.
    xSListener oOne = {&aTotals, 1.0f};
    xSListener oTen = {&aTotals, 10.0f};
    xSListener oHundred = {&aTotals, 100.0f};

    xCCallScheduleStep oCall(20, xCTStr<char>("call"));
    xCSignalScheduleStep oSignal(10, xCTStr<char>("signal"));
    EXPECT_TRUE(oCall.GetCall().IsEmpty());
    EXPECT_EQ(0u, oSignal.GetSignal().GetCount());
    // Added first but runs second, as its priority is 10 against 20 for the call step.
    m_oScheduler.AddStep(oSignal);
    m_oScheduler.AddStep(oCall);
    // Empty steps do nothing.
    RunOnce();
    EXPECT_TRUE(aTotals.empty());

    oCall.SetCall(xCCallScheduleStep::xCCall(&oOne, &xSListener::OnStep));
    oSignal.GetSignal().Add(xCSignalScheduleStep::xCSignal::xCCall(&oHundred, &xSListener::OnStep));
    oSignal.GetSignal().Add(xCSignalScheduleStep::xCSignal::xCCall(&oTen, &xSListener::OnStep));
    RunOnce();
    // With a total of 2, the call step gives 2 x 1 first. The signal then calls its listeners in
    // the order they were added, 2 x 100 before 2 x 10.
    EXPECT_EQ((std::vector<float>{2.0f, 200.0f, 20.0f}), aTotals);
    m_oScheduler.RemoveStep(oCall);
    m_oScheduler.RemoveStep(oSignal);
}
