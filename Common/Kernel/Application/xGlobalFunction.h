// The registry of start-up and shut-down functions. A unit declares its work
// as a global, e.g.
//   static xCGlobalFunction s_oScheduler(&_xInitTermScheduler, xSGlobalFunctionPriority::eUtilities,
//                                        "Scheduler");
// and the kernel calls it with true at start-up (highest priority first) and
// with false at shut-down (in reverse, only if it ran).
#pragma once

#include "Common/Kernel/Application/xGlobalFunctionPriority.h"
#include "Common/Kernel/Containers/xGlobalListNode.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCGlobalFunction : public xCTGlobalListNode<xCGlobalFunction, 0u>
{
public:
    using xTFunction = void (*)(bool start);

    // Joins the global list; during a pass the node goes straight to its place
    // by priority. The name is not kept.
    xCGlobalFunction(xTFunction function, unsigned int priority, char const* name);
    xCGlobalFunction(xCGlobalFunction const&) = delete;
    xCGlobalFunction& operator=(xCGlobalFunction const&) = delete;

    // False for a missing function or the placeholder. Otherwise calls the
    // function when the requested state differs from the current one; true.
    bool Invoke(bool start);

    // Start (true, first to last) or stop (false, last to first) every function
    // whose priority lies in [minimum, maximum]; each runs at most once per
    // state. Returns how many real functions lie in the range.
    static unsigned InvokeAll(bool start);
    static unsigned InvokeAll(bool start, unsigned int minimum, unsigned int maximum);

    // Sorts into descending priority; equals in registration order, however
    // often the list is sorted.
    static void Sort();

    xTFunction GetFunction() const { return m_pfFunction; }
    unsigned int GetPriority() const { return m_uPriority; }
    bool IsInvoked() const { return m_bInvoked; }
    // A function that is set and is not the placeholder.
    bool HasRealFunction() const;

    // True while a start-up or shut-down pass runs.
    static bool m_bInvokingAll;

private:
    // Before the first node of lower or equal priority, or at the end.
    void _LinkByPriority();
    // Before the first node of lower priority or registered later, or at the end.
    void _LinkInOrder();

    xTFunction m_pfFunction;
    xUInt32 m_uPriority;
    // The registration rank: a sorted list is no longer newest first, so
    // sorting it again must not rely on its order.
    xUInt32 m_uSequence;
    bool m_bInvoked;

    static xUInt32 ms_uNextSequence;
};

// The placeholder for work that does not exist on this platform; never called.
void xNullGlobalFunction(bool start);
