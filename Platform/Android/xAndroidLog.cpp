#include "Platform/Android/xAndroidLog.h"

#include <android/log.h>

namespace xAndroid
{
int LogMsg(int priority, char const* tag, char const* text)
{
    return __android_log_write(priority, tag, text);
}

int LogErrorMsg(char const* text)
{
    return __android_log_write(ANDROID_LOG_ERROR, "xAndroidLog", text);
}

void LogBacktrace()
{
}
} // namespace xAndroid
