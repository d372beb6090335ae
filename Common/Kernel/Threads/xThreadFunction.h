// Per-thread start and stop functions: units register f(bool) at load, and a
// thread started with its "run per-thread functions" flag calls all of them
// with true before its own function and with false after it.
#pragma once

#include "Common/Kernel/Containers/xGlobalListNode.h"

class xCThreadFunction : public xCTGlobalListNode<xCThreadFunction, 0u>
{
public:
    using xTFunction = void (*)(bool start);

    // Joins the front of the global list; the name is not kept.
    xCThreadFunction(xTFunction function, char const* name);
    xCThreadFunction(xCThreadFunction const&) = delete;
    xCThreadFunction& operator=(xCThreadFunction const&) = delete;

    // Calls the function when it is set; whether it was called.
    bool Invoke(bool start);
    // Calls every function that is set, newest registration first in both
    // directions; how many were called.
    static unsigned InvokeAll(bool start);

    xTFunction GetFunction() const { return m_pfFunction; }

private:
    xTFunction m_pfFunction;
};
