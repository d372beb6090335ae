// The fatal stop: four lines to the system log, then SIGABRT.
#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"

#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/Diagnostics/xDeviceLog.h"

#include <csignal>
#include <cstdlib>

void _xAndroidInterrupt(char const* function, char const* file, unsigned int line)
{
    xAndroid::LogErrorMsg("====================");
    {
        xCTString<char> sLine;
        xStringBlindFormat(sLine, "xAndroidInterrupt @ {0} {1} {2}", function, file, line);
        xAndroid::LogErrorMsg(sLine.Sz());
    }
    xAndroid::LogBacktrace();
    xAndroid::LogErrorMsg("====================");
    // Only this process: signalling the whole group would also end the
    // programs that started it (a shell, a test runner).
    std::raise(SIGABRT);
    // SIGABRT may be caught or ignored; the stop still never returns.
    std::abort();
}
