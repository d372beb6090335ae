// The schedule step base.
#include "Common/Kernel/Scheduling/xScheduleStep.h"

#include "Common/Kernel/Scheduling/xScheduler.h"

// Holds a step's priority, id and flags and gives its hooks default bodies that do nothing. A
// derived step supplies StepRun; the scheduler sets the running flag around that call.
xIScheduleStep::xIScheduleStep(int priority, xCTStr<char> const&)
    : m_iPriority(priority), m_uId(0), m_bDeleteOnRemove(false), m_bRunning(false)
{
}

xIScheduleStep::xIScheduleStep(xCTStr<char> const& name) : xIScheduleStep(0, name)
{
}

xIScheduleStep::xIScheduleStep(xIScheduleStep const& other)
    : xCTNodeListNode<xIScheduleStep, 0u>(other), m_iPriority(other.m_iPriority), m_uId(other.m_uId),
      m_bDeleteOnRemove(false), m_bRunning(false)
{
}

xIScheduleStep::~xIScheduleStep() = default;

void xIScheduleStep::AddingToScheduler()
{
}

void xIScheduleStep::RemovedFromScheduler()
{
}

// By default a step stays in its scheduler after a run.
bool xIScheduleStep::CanBeRemoved()
{
    return false;
}

xCScheduler* xIScheduleStep::GetScheduler() const
{
    // The cast holds because steps are linked through AddStep into an xCScheduler, whose list is a
    // private base; the friend declaration makes the cast legal here.
    return static_cast<xCScheduler*>(GetList());
}
