// The scheduler: an ordered list of schedule steps run one after the other
// with the step time, highest priority first.
#pragma once

#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Scheduling/xScheduleStep.h"
#include "Common/Kernel/xTypes/xTypes.h"

struct xSTime;

// Steps are in descending priority; equal priorities keep the order in which
// they were added. The scheduler does not own its steps: it deletes one only
// when a run removes it and the step (or the removal request) asks for it.
// Schedulers are run and changed on the game thread only.
class xCScheduler : private xCTNodeList<xIScheduleStep, 0u>
{
public:
    xCScheduler();
    // Leaves the steps alone.
    ~xCScheduler();

    // Calls the step's AddingToScheduler, then links it after every step of
    // a priority not below its own.
    void AddStep(xIScheduleStep& step);
    // Unlinks the step, then calls its RemovedFromScheduler; never deletes it.
    // The running step is removed when its run ends instead.
    void RemoveStep(xIScheduleStep& step);
    // From inside the running step's StepRun: remove that step when its run
    // ends, and delete it too when deleteStep is true.
    void RemoveStepAtRunEnd(xIScheduleStep& step, bool deleteStep);

    // The first step in run order with the id, or null.
    xIScheduleStep* FindFirstStepById(unsigned id) const;
    // The first step with both the priority and the id, or null.
    xIScheduleStep* FindFirstStepByPriorityAndId(int priority, unsigned id) const;
    // The same, where at most one such step exists.
    xIScheduleStep* FindSingleStepByPriorityAndId(int priority, unsigned id) const;

    // Runs every step once; steps added or removed by a run are seen.
    void Run(xSTime const& time);

    unsigned GetCount() const { return m_uCount; }
    bool IsEmpty() const { return m_uCount == 0; }
    xIScheduleStep* GetFirstStep() const { return GetFirst(); }
    xIScheduleStep* GetLastStep() const { return GetLast(); }
    // The step being run, null outside Run.
    xIScheduleStep* GetCurrentStep() const { return m_pCurrent; }

private:
    // Unlinks a step and tells it; deletes it when asked.
    void _Detach(xIScheduleStep& step, bool deleteStep);

    xIScheduleStep* m_pCurrent;
    bool m_bRemoveAtRunEnd;
    bool m_bDeleteAtRunEnd;

    friend class xIScheduleStep;
};
