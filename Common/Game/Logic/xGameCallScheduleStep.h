// The call schedule of one game scene: the pending occurrences of game calls
// fired with a delay, kept by due time, and run by the scene scheduler once
// the scene's time has reached them.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Scheduling/xScheduleStep.h"

class xIGameCall;
struct xSTime;

class xCGameCallScheduleStep : public xIScheduleStep
{
public:
    // Priority 0; the scene gives the step its own.
    xCGameCallScheduleStep();
    xCGameCallScheduleStep(xCGameCallScheduleStep const&) = delete;
    xCGameCallScheduleStep& operator=(xCGameCallScheduleStep const&) = delete;

    // Runs, in due order, every occurrence due at the step's total time,
    // those added meanwhile included.
    void StepRun(xSTime const& time) override;

    // After every occurrence due no later, so equal times run in the order added.
    void AddCallOccurrence(xIGameCall& call, float dueTime);
    // Drops every pending occurrence of the call without running it.
    void RemoveAnyCallOccurence(xIGameCall& call);
    // Drops every pending occurrence without running it.
    void ClearAllCallOccurences();

    unsigned GetCallOccurenceCount() const { return m_vRecords.GetCount(); }

private:
    struct xSRecord
    {
        xIGameCall* m_pCall;
        float m_fDueTime;
    };

    xCTVector<xSRecord> m_vRecords;
};
