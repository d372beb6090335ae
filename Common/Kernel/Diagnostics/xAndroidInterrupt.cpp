// The fatal stop: four lines to the system log, then SIGABRT.
#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"

#include "Common/Kernel/Diagnostics/xDeviceLog.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"

#include <csignal>
#include <cstdlib>

namespace
{
// The stop's lines are among the platform layer's own messages, under its tag.
constexpr char c_szTag[] = "xAndroidLog";
constexpr char c_szRule[] = "====================";
} // namespace

void _xAndroidInterrupt(char const* function, char const* file, unsigned int line)
{
    xLogText(xSLogLevel::Error, c_szTag, c_szRule);
    {
        xCTString<char> sLine;
        xStringBlindFormat(sLine, "xAndroidInterrupt @ {0} {1} {2}", function, file, line);
        xLogText(xSLogLevel::Error, c_szTag, sLine.Sz());
    }
    xAndroid::LogBacktrace();
    xLogText(xSLogLevel::Error, c_szTag, c_szRule);
    // Only this process: signalling the whole group would also end the
    // programs that started it (a shell, a test runner).
    std::raise(SIGABRT);
    // SIGABRT may be caught or ignored; the stop still never returns.
    std::abort();
}
