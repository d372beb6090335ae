#include "Common/Kernel/xAndroidInterrupt.h"

#include "Platform/Android/xAndroidLog.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

void _xAndroidInterrupt(char const* function, char const* file, unsigned int line)
{
    char acLine[1024];
    std::snprintf(acLine, sizeof(acLine), "xAndroidInterrupt @ %s %s %u", function ? function : "",
                  file ? file : "", line);
    xAndroid::LogErrorMsg("====================");
    xAndroid::LogErrorMsg(acLine);
    xAndroid::LogBacktrace();
    xAndroid::LogErrorMsg("====================");
    // Only this process: signalling the whole group would also end the
    // programs that started it (a shell, a test runner).
    std::raise(SIGABRT);
    std::abort();
}
