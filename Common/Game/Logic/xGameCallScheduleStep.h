// The call schedule of one game scene: the pending occurrences of fired game
// calls, sorted by due time, run by the scene scheduler once the scene's
// game time has reached them.
#pragma once

#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Common/Kernel/Scheduling/xScheduleStep.h"

class xIGameCall;
struct xSTime;

// One pending occurrence: the call, a copy of its firing's information and
// its due time in seconds of game time (-1 in an empty record).
class xCGameCallRecord
{
public:
    xCGameCallRecord() = default;
    xCGameCallRecord(xIGameCall& call, xCGameCallSignalInfo const& info, float dueTime)
        : m_pCall(&call), m_oInfo(info), m_fDueTime(dueTime)
    {
    }

    // Runs the call with the record's information as its signal's current one.
    void Call() const;

    xCGameCallRecord* m_pNext = nullptr;
    xIGameCall* m_pCall = nullptr;
    xCGameCallSignalInfo m_oInfo;
    float m_fDueTime = -1.0f;
};

class xCGameCallScheduleStep : public xIScheduleStep
{
public:
    // Priority 0; the scene gives the step its own.
    xCGameCallScheduleStep();
    xCGameCallScheduleStep(xCGameCallScheduleStep const&) = delete;
    xCGameCallScheduleStep& operator=(xCGameCallScheduleStep const&) = delete;
    // Frees what is pending without running it.
    ~xCGameCallScheduleStep() override;

    // Runs, in due order, every occurrence due at the step's total time,
    // those added meanwhile included.
    void StepRun(xSTime const& time) override;

    // Before the first occurrence due no earlier: of equal due times, the
    // occurrence added last runs first.
    void AddCallOccurrence(xIGameCall& call, xCGameCallSignalInfo const& info, float dueTime);
    // Frees every pending occurrence of the call without running it.
    void RemoveAnyCallOccurence(xIGameCall& call);
    // Frees every pending occurrence without running it.
    void ClearAllCallOccurences();

    xCGameCallRecord const* GetFirstCallOccurence() const { return m_pFirst; }
    bool HasCallOccurences() const { return m_pFirst != nullptr; }
    unsigned GetCallOccurenceCount() const;

private:
    xCGameCallRecord* m_pFirst = nullptr;
};
