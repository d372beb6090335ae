// The system log on the host: one line per message on standard error.
#include <android/log.h>

#include <cstdio>

extern "C" int __android_log_write(int priority, const char* tag, const char* text)
{
    static const char c_acLetters[] = "??VDIWEFS";
    const char cLetter = (priority >= 0 && priority <= ANDROID_LOG_SILENT) ? c_acLetters[priority] : '?';
    std::fprintf(stderr, "%c/%s: %s\n", cLetter, tag ? tag : "", text ? text : "");
    return 1;
}
