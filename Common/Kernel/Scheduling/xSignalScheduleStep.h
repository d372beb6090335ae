// A schedule step that makes a list of bound calls with the step time; a call
// may leave the list while it runs (a finished sound fade does) without the
// next call being skipped.
#pragma once

#include "Common/Kernel/Application/xCallSignal.h"
#include "Common/Kernel/Scheduling/xScheduleStep.h"
#include "Common/Kernel/Strings/xStr.h"

struct xSTime;

class xCSignalScheduleStep : public xIScheduleStep
{
public:
    using xCSignal = xCTCallSafeSignal1<xSTime const&>;

    // Starts with an empty list.
    xCSignalScheduleStep(int priority, xCTStr<char> const& name);

    // Makes every call in list order.
    void StepRun(xSTime const& time) override;

    xCSignal& GetSignal() { return m_oSignal; }
    xCSignal const& GetSignal() const { return m_oSignal; }

private:
    xCSignal m_oSignal;
};
