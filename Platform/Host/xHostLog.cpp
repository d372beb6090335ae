// The system log on the host: one line per message on standard error, or to
// the sink a test installed. As on the device, a message keeps at most
// 4,068 bytes of text, and a newline is added only when it has none.
#include <android/log.h>

#include "xHost/xHostLog.h"

#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>

namespace
{
// The device's message limit, in bytes of text.
constexpr std::size_t c_uMaxText = 4068;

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
    std::string sText(text ? text : "");
    if (sText.size() > c_uMaxText)
        sText.resize(c_uMaxText);
    std::lock_guard<std::mutex> const oLock(g_oLogProtect);
    if (g_pfSink)
    {
        g_pfSink(priority, tag ? tag : "", sText.c_str(), g_pSinkData);
        return 1;
    }
    bool const bEndsLine = !sText.empty() && sText.back() == '\n';
    std::fprintf(stderr, "%c/%s: %s%s", cLetter, tag ? tag : "", sText.c_str(), bEndsLine ? "" : "\n");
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
