// Start-up functions registered at load by a second unit, next to those of
// the start-up function tests, and the shared call log.
#include "Tests/Kernel/Application/xGlobalFunctionTestLog.h"

namespace xGlobalFunctionLog
{
namespace
{
int g_iNextSequence = 0;
} // namespace

std::string& GrabLog()
{
    static std::string s_oLog;
    return s_oLog;
}

xSLoadedFunction::xSLoadedFunction(char name, xCGlobalFunction::xTFunction function, unsigned priority)
    : m_cName(name), m_iSequence(g_iNextSequence++), m_oFunction(function, priority, "Test")
{
}

xSLoadedFunction g_oD('D', &LogCall<'D'>, c_uStaticBand + 10);
xSLoadedFunction g_oE('E', &LogCall<'E'>, c_uStaticBand + 5);
xSLoadedFunction g_oPlaceholder('-', &xNullGlobalFunction, c_uStaticBand + 10);
xSLoadedFunction g_oMissing('-', nullptr, c_uStaticBand + 10);
xSLoadedFunction g_oF('F', &LogCall<'F'>, c_uStaticBand + 20);
} // namespace xGlobalFunctionLog
