// The call schedule's pending occurrences and their run.
#include "Common/Game/Logic/xGameCallScheduleStep.h"

#include "Common/Game/Logic/xGameCall.h"
#include "Common/Kernel/Time/xTime.h"

// Keeps pending calls in a linked list sorted by due time, so a step looks only at the head and
// stops at the first occurrence that isn't due yet. The list owns its records but not the calls
// they point to. A call must therefore be dropped from the list before it dies, which the game
// call's destructor does through its signal's scene.
void xCGameCallRecord::Call() const { m_pCall->_Call(m_oInfo); }

xCGameCallScheduleStep::xCGameCallScheduleStep() : xIScheduleStep(0, "Schedule step"_xs) {}

xCGameCallScheduleStep::~xCGameCallScheduleStep() { ClearAllCallOccurences(); }

void xCGameCallScheduleStep::StepRun(xSTime const& time)
{
    // The record leaves the list before its call runs, so the call may add or
    // drop occurrences (its own included) freely; the head is read again after.
    while (m_pFirst && m_pFirst->m_fDueTime <= time.m_fTotal)
    {
        xCGameCallRecord* const pRecord = m_pFirst;
        m_pFirst = pRecord->m_pNext;
        pRecord->m_pNext = nullptr;
        pRecord->Call();
        // Freed only after the run, because the call's signal points at the information inside
        // this record meanwhile.
        delete pRecord;
    }
}

void xCGameCallScheduleStep::AddCallOccurrence(xIGameCall& call, xCGameCallSignalInfo const& info, float dueTime)
{
    xCGameCallRecord* const pRecord = new xCGameCallRecord(call, info, dueTime);
    // Walks the links instead of the records, so inserting at the head needs no special case. With
    // 1, 2, 3 pending, a new 2 stops at the old 2 and goes before it.
    xCGameCallRecord** ppAt = &m_pFirst;
    while (*ppAt && (*ppAt)->m_fDueTime < dueTime)
        ppAt = &(*ppAt)->m_pNext;
    pRecord->m_pNext = *ppAt;
    *ppAt = pRecord;
}

void xCGameCallScheduleStep::RemoveAnyCallOccurence(xIGameCall& call)
{
    for (xCGameCallRecord** ppAt = &m_pFirst; *ppAt;)
    {
        xCGameCallRecord* const pRecord = *ppAt;
        if (pRecord->m_pCall != &call)
        {
            ppAt = &pRecord->m_pNext;
            continue;
        }
        *ppAt = pRecord->m_pNext;
        // ppAt stays where it is, since its link now leads to the next record; neighbouring
        // occurrences of the same call are caught too.
        delete pRecord;
    }
}

void xCGameCallScheduleStep::ClearAllCallOccurences()
{
    while (xCGameCallRecord* const pRecord = m_pFirst)
    {
        m_pFirst = pRecord->m_pNext;
        delete pRecord;
    }
}

unsigned xCGameCallScheduleStep::GetCallOccurenceCount() const
{
    unsigned uCount = 0;
    for (xCGameCallRecord const* pRecord = m_pFirst; pRecord; pRecord = pRecord->m_pNext)
        ++uCount;
    return uCount;
}
