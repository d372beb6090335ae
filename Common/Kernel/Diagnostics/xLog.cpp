// The engine's log on the device log: levels become system-log priorities.
#include "Common/Kernel/Diagnostics/xLog.h"

#include "Common/Kernel/Diagnostics/xDeviceLog.h"

#include <cstdarg>

// Forwards log lines to the device layer, converting each engine level to a system-log priority on
// the way.
int xLog(xSLogLevel::EType level, char const* tag, char const* format, ...)
{
    va_list oArguments;
    va_start(oArguments, format);
    int const iResult = xAndroid::LogPrintV(xAndroid::GetLogPriority(level), tag, format, oArguments);
    // The list must be ended before returning, so the result is held in a local first.
    va_end(oArguments);
    return iResult;
}

int xLogText(xSLogLevel::EType level, char const* tag, char const* text)
{
    return xAndroid::LogMsg(xAndroid::GetLogPriority(level), tag, text);
}

bool xLogIsOn(xSLogLevel::EType level, char const* tag, xSLogLevel::EType defaultLevel)
{
    // Both levels are converted, because the device layer compares priorities.
    return xAndroid::IsLoggable(xAndroid::GetLogPriority(level), tag, xAndroid::GetLogPriority(defaultLevel));
}
