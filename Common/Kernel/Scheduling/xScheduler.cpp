// The scheduler: ordered steps and their run.
#include "Common/Kernel/Scheduling/xScheduler.h"

#include "Common/Kernel/Time/xTime.h"

// Keeps steps sorted by falling priority and runs them from first to last. While a step runs,
// requests to remove it are only noted in two flags, and Run carries them out once StepRun has
// returned. Every removal ends in _Detach, which unlinks, notifies and optionally deletes.
xCScheduler::xCScheduler() : m_pCurrent(nullptr), m_bRemoveAtRunEnd(false), m_bDeleteAtRunEnd(false)
{
}

xCScheduler::~xCScheduler() = default;

void xCScheduler::AddStep(xIScheduleStep& step)
{
    step.AddingToScheduler();
    for (xIScheduleStep& oOther : *this)
    {
        // Strictly lower, so equals stay in the order added: with 300, 100, 100 in the list, a new
        // 200 goes before the first 100 and a new 100 goes last.
        if (oOther.m_iPriority < step.m_iPriority)
        {
            InsertBefore(step, oOther);
            return;
        }
    }
    AddLast(step);
}

void xCScheduler::RemoveStep(xIScheduleStep& step)
{
    // Unlinking the running step would lose the run's place in the list.
    if (&step == m_pCurrent && step.m_bRunning)
    {
        m_bRemoveAtRunEnd = true;
        return;
    }
    _Detach(step, false);
}

// The step argument is ignored: the flags apply to whichever step is running, so call this only
// from inside that step's StepRun.
void xCScheduler::RemoveStepAtRunEnd(xIScheduleStep&, bool deleteStep)
{
    m_bRemoveAtRunEnd = true;
    m_bDeleteAtRunEnd = deleteStep;
}

xIScheduleStep* xCScheduler::FindFirstStepById(unsigned id) const
{
    for (xIScheduleStep const& oStep : *this)
        if (oStep.m_uId == id)
            return const_cast<xIScheduleStep*>(&oStep);
    return nullptr;
}

xIScheduleStep* xCScheduler::FindFirstStepByPriorityAndId(int priority, unsigned id) const
{
    for (xIScheduleStep const& oStep : *this)
        if (oStep.m_iPriority == priority && oStep.m_uId == id)
            return const_cast<xIScheduleStep*>(&oStep);
    return nullptr;
}

xIScheduleStep* xCScheduler::FindSingleStepByPriorityAndId(int priority, unsigned id) const
{
    return FindFirstStepByPriorityAndId(priority, id);
}

void xCScheduler::Run(xSTime const& time)
{
    xIScheduleStep* pStep = GetFirst();
    while (pStep)
    {
        m_pCurrent = pStep;
        pStep->m_bRunning = true;
        pStep->StepRun(time);
        pStep->m_bRunning = false;
        // Read after the run, so that steps the run added or removed are seen.
        xIScheduleStep* const pNext = pStep->GetNext();
        if (m_bRemoveAtRunEnd)
        {
            // The request is copied and cleared before the step is detached, so that it cannot
            // carry over to the next step.
            bool const bDelete = m_bDeleteAtRunEnd;
            m_bRemoveAtRunEnd = false;
            m_bDeleteAtRunEnd = false;
            m_pCurrent = nullptr;
            _Detach(*pStep, bDelete);
        }
        else if (pStep->CanBeRemoved())
        {
            // CanBeRemoved is asked only when no explicit request was made, and here the step's
            // own flag decides on deletion.
            _Detach(*pStep, pStep->m_bDeleteOnRemove);
        }
        pStep = pNext;
    }
    m_pCurrent = nullptr;
}

void xCScheduler::_Detach(xIScheduleStep& step, bool deleteStep)
{
    Remove(step);
    // The hook needs a live object, so the delete comes last.
    step.RemovedFromScheduler();
    if (deleteStep)
        delete &step;
}
