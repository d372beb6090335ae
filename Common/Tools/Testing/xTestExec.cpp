// Running and counting the registered test cases of a group.
#include "Common/Tools/Testing/xTestExec.h"

#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Tools/Testing/xTestRegister.h"

namespace
{
// Every case of the global list, newest first; the next is read before the
// call so that a case may leave the list while it is visited.
template <class F>
void xForEachCase(F const& visit)
{
    xCTestRegister::xSList* const pList = xCTestRegister::GetGlobalList();
    if (!pList)
        return;
    for (xCTestRegister* pCase = pList->m_pFirst; pCase && pCase != xCTestRegister::GetEnd();)
    {
        xCTestRegister* const pNext = pCase->GetNext();
        visit(*pCase);
        pCase = pNext;
    }
}
} // namespace

void xCTestExec::ExecuteCases(char const* pattern, xCTBuffer<char const*> const* exclusions)
{
    // The counters restart with each call, so the getters tell of the latest run only.
    m_uExecuted = m_uDisabled = m_uFiltered = 0;
    xForEachCase([&](xCTestRegister& rCase) {
        // Cases of other groups are left out of the totals altogether, even out of the filtered
        // count.
        if (rCase.GetGroup() != m_uGroup)
            return;
        // The name is tested before the disabled flag, so a disabled case that does not match
        // counts as filtered.
        if (!_xIsCaseSelected(rCase.GetName(), pattern, exclusions))
        {
            ++m_uFiltered;
            return;
        }
        if (rCase.IsDisabled())
        {
            ++m_uDisabled;
            return;
        }
        // GetCurrentCase gives the case only during RunCase; it is null again by the time the
        // listeners are called.
        m_pCurrent = &rCase;
        RunCase(rCase);
        m_pCurrent = nullptr;
        ++m_uExecuted;
        for (xTCaseCall const& rListener : m_voListeners)
            rListener(rCase);
    });
    // The filtered count goes before the disabled one here, unlike the field order of
    // xCTestCounts.
    ExecutionFinished(m_uExecuted, m_uFiltered, m_uDisabled);
}

void xCTestExec::RunCase(xCTestRegister& testCase)
{
    testCase.Start();
    testCase.Run();
    testCase.Stop();
}

xCTestCounts xCTestExec::IterateCases(xTCaseCall const& run, xTCaseCall const& disabled, xTCaseCall const& filtered,
                                      char const* pattern, xCTBuffer<char const*> const* exclusions) const
{
    // Counted in a local, so the executor's own counters keep the values of the last ExecuteCases.
    xCTestCounts oCounts;
    xForEachCase([&](xCTestRegister& rCase) {
        if (rCase.GetGroup() != m_uGroup)
            return;
        // A case is taken as one to run until a test below says otherwise. The tests follow the
        // order of ExecuteCases, so that both give the same totals.
        xTCaseCall const* pCall = &run;
        if (!_xIsCaseSelected(rCase.GetName(), pattern, exclusions))
        {
            ++oCounts.m_uFiltered;
            pCall = &filtered;
        }
        else if (rCase.IsDisabled())
        {
            ++oCounts.m_uDisabled;
            pCall = &disabled;
        }
        else
            ++oCounts.m_uRun;
        // The count is already raised, so an unset call still leaves correct totals.
        if (!pCall->IsEmpty())
            (*pCall)(rCase);
    });
    return oCounts;
}
