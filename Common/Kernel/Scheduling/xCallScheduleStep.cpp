// A schedule step that makes one bound call.
#include "Common/Kernel/Scheduling/xCallScheduleStep.h"

xCCallScheduleStep::xCCallScheduleStep(int priority, xCTStr<char> const& name) : xIScheduleStep(priority, name)
{
}

void xCCallScheduleStep::StepRun(xSTime const& time)
{
    m_oCall(time);
}
