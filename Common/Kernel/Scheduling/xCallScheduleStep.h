// A schedule step that makes one bound call with the step time.
#pragma once

#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Scheduling/xScheduleStep.h"
#include "Common/Kernel/Strings/xStr.h"

struct xSTime;

class xCCallScheduleStep : public xIScheduleStep
{
public:
    using xCCall = xCTCall1<xSTime const&, void>;

    // Starts with an empty call, which does nothing when run.
    xCCallScheduleStep(int priority, xCTStr<char> const& name);

    void StepRun(xSTime const& time) override;

    xCCall const& GetCall() const { return m_oCall; }
    void SetCall(xCCall const& call) { m_oCall = call; }

private:
    xCCall m_oCall;
};
