// A schedule step that makes a list of bound calls.
#include "Common/Kernel/Scheduling/xSignalScheduleStep.h"

xCSignalScheduleStep::xCSignalScheduleStep(int priority, xCTStr<char> const& name) : xIScheduleStep(priority, name)
{
}

void xCSignalScheduleStep::StepRun(xSTime const& time)
{
    m_oSignal.Notify(time);
}
