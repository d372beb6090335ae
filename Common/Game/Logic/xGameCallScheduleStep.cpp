// The call schedule's pending occurrences and their run.
#include "Common/Game/Logic/xGameCallScheduleStep.h"

#include "Common/Game/Logic/xGameCall.h"
#include "Common/Kernel/Time/xTime.h"

xCGameCallScheduleStep::xCGameCallScheduleStep() : xIScheduleStep(0, "Schedule step"_xs) {}

void xCGameCallScheduleStep::StepRun(xSTime const& time)
{
    // The first record is taken out before its call runs, so a call may add
    // or remove occurrences freely.
    while (!m_vRecords.IsEmpty() && m_vRecords[0].m_fDueTime <= time.m_fTotal)
    {
        xIGameCall* const pCall = m_vRecords[0].m_pCall;
        m_vRecords.Remove(0);
        pCall->Call();
    }
}

void xCGameCallScheduleStep::AddCallOccurrence(xIGameCall& call, float dueTime)
{
    unsigned uIndex = m_vRecords.GetCount();
    while (uIndex > 0 && m_vRecords[uIndex - 1].m_fDueTime > dueTime)
        --uIndex;
    m_vRecords.Insert(uIndex) = xSRecord{&call, dueTime};
}

void xCGameCallScheduleStep::RemoveAnyCallOccurence(xIGameCall& call)
{
    for (unsigned i = m_vRecords.GetCount(); i-- > 0;)
        if (m_vRecords[i].m_pCall == &call)
            m_vRecords.Remove(i);
}

void xCGameCallScheduleStep::ClearAllCallOccurences() { m_vRecords.Clear(); }
