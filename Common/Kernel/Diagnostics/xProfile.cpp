// The profiler hooks, empty on this platform.
#include "Common/Kernel/Diagnostics/xProfile.h"

#include "Common/Kernel/Application/xGlobalFunction.h"

void xProfile::SetThreadName(char const*)
{
}

void xProfile::ScopeBegin(char const*)
{
}

void xProfile::ScopeEnd()
{
}

void xProfile::ReportValue(char const*, float)
{
}

void xProfile::ReportValue(char const*, unsigned int)
{
}

void xProfile::SyncUpdate()
{
}

void _xInitTermRemotery(bool)
{
}

// -1: right after the memory pools, so that the profiler sees the rest of the start-up.
static xCGlobalFunction s_oRemotery(&_xInitTermRemotery, xSGlobalFunctionPriority::eMemory - 1, "Remotery");
