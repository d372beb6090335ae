// The system log on the host: one line per message on standard error, or to
// the sink a test installed.
#include <android/log.h>

#include "xHost/xHostLog.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace
{
std::mutex g_oLogProtect;
constinit xHost::xTLogSink g_pfSink = nullptr;
constinit void* g_pSinkData = nullptr;
} // namespace

void xHost::SetLogSink(xTLogSink sink, void* data)
{
    std::lock_guard<std::mutex> const oLock(g_oLogProtect);
    g_pfSink = sink;
    g_pSinkData = data;
}

extern "C" int __android_log_write(int priority, const char* tag, const char* text)
{
    static const char c_acLetters[] = "??VDIWEFS";
    const char cLetter = (priority >= 0 && priority <= ANDROID_LOG_SILENT) ? c_acLetters[priority] : '?';
    std::lock_guard<std::mutex> const oLock(g_oLogProtect);
    if (g_pfSink)
    {
        g_pfSink(priority, tag ? tag : "", text ? text : "", g_pSinkData);
        return 1;
    }
    std::fprintf(stderr, "%c/%s: %s\n", cLetter, tag ? tag : "", text ? text : "");
    return 1;
}

extern "C" int __android_log_vprint(int priority, const char* tag, const char* format, va_list arguments)
{
    if (!format)
        return __android_log_write(priority, tag, "");
    va_list oCopy;
    va_copy(oCopy, arguments);
    int const iLength = std::vsnprintf(nullptr, 0, format, oCopy);
    va_end(oCopy);
    if (iLength < 0)
        return -1;
    std::string sText(size_t(iLength), '\0');
    std::vsnprintf(sText.data(), sText.size() + 1, format, arguments);
    return __android_log_write(priority, tag, sText.c_str());
}

extern "C" int __android_log_print(int priority, const char* tag, const char* format, ...)
{
    va_list oArguments;
    va_start(oArguments, format);
    int const iResult = __android_log_vprint(priority, tag, format, oArguments);
    va_end(oArguments);
    return iResult;
}
