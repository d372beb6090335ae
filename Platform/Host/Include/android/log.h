// Host stand-in of the device's system log: the priorities and the write calls.
#pragma once

#include <stdarg.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum android_LogPriority
{
    ANDROID_LOG_UNKNOWN = 0,
    ANDROID_LOG_DEFAULT,
    ANDROID_LOG_VERBOSE,
    ANDROID_LOG_DEBUG,
    ANDROID_LOG_INFO,
    ANDROID_LOG_WARN,
    ANDROID_LOG_ERROR,
    ANDROID_LOG_FATAL,
    ANDROID_LOG_SILENT
} android_LogPriority;

// Writes "<priority>/<tag>: text" to standard error; returns 1 (one line written).
int __android_log_write(int priority, const char* tag, const char* text);
// The same with a printf format.
int __android_log_print(int priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int __android_log_vprint(int priority, const char* tag, const char* format, va_list arguments);
// Whether a line at the priority under the tag is written: the property
// "log.tag.TAG" (a letter V, D, I, W, E, F or S) sets the tag's lowest
// priority, else default_prio does.
int __android_log_is_loggable(int prio, const char* tag, int default_prio);

#ifdef __cplusplus
}
#endif
