// The executor of one group of the registered test cases: it runs the cases
// whose names match a pattern and no exclusion, counts what it ran, what was
// disabled and what was filtered out, and reports the totals.
#pragma once

#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xVector.h"

class xCTestRegister;
template <class T>
class xCTBuffer;

struct xCTestCounts
{
    void Reset() { *this = xCTestCounts(); }
    bool operator==(xCTestCounts const&) const = default;

    unsigned m_uRun = 0;
    unsigned m_uDisabled = 0;
    unsigned m_uFiltered = 0;
};

class xCTestExec
{
public:
    using xTCaseCall = xCTCall1<xCTestRegister&>;

    explicit xCTestExec(unsigned group) : m_uGroup(group) {}
    virtual ~xCTestExec() = default;

    virtual void ExecuteCases(char const* pattern, xCTBuffer<char const*> const* exclusions);
    // Start, Run and Stop.
    virtual void RunCase(xCTestRegister& testCase);
    // For executors that report the totals.
    virtual void ExecutionFinished(unsigned, unsigned, unsigned) {}

    // The walk of ExecuteCases without running anything; each call only when set.
    xCTestCounts IterateCases(xTCaseCall const& run, xTCaseCall const& disabled, xTCaseCall const& filtered,
                              char const* pattern, xCTBuffer<char const*> const* exclusions) const;

    // Called after every executed case.
    void AddListener(xTCaseCall const& listener) { m_voListeners.AddCopy(listener); }
    unsigned GetGroup() const { return m_uGroup; }
    unsigned GetExecutedCount() const { return m_uExecuted; }
    unsigned GetDisabledCount() const { return m_uDisabled; }
    unsigned GetFilteredCount() const { return m_uFiltered; }
    xCTestRegister* GetCurrentCase() const { return m_pCurrent; }

private:
    unsigned m_uGroup;
    unsigned m_uExecuted = 0;
    unsigned m_uDisabled = 0;
    unsigned m_uFiltered = 0;
    xCTVector<xTCaseCall> m_voListeners;
    xCTestRegister* m_pCurrent = nullptr;
};
