// What the start-up function tests share with the units that register test
// functions at load: the call log, the registration sequence and the band of
// priorities that only these tests use.
#pragma once

#include "Common/Kernel/Application/xGlobalFunction.h"

#include <string>

namespace xGlobalFunctionLog
{
// Start-up calls append the upper-case letter, shut-down calls the lower-case one.
std::string& GrabLog();
template <char C>
void LogCall(bool start)
{
    GrabLog() += start ? C : char(C - 'A' + 'a');
}

// Priorities of the functions registered at load.
inline constexpr unsigned c_uStaticBand = 1234500;
inline constexpr unsigned c_uStaticBandEnd = c_uStaticBand + 99;

// A function registered at load that remembers when it registered.
struct xSLoadedFunction
{
    xSLoadedFunction(char name, xCGlobalFunction::xTFunction function, unsigned priority);

    char m_cName;
    int m_iSequence;
    xCGlobalFunction m_oFunction;
};
} // namespace xGlobalFunctionLog
