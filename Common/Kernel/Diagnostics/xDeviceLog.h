// The device's system log as the kernel needs it, declared here and defined
// by the device layer (Platform/Android): text at an Android priority with a
// tag, the layer's own messages (tag "xAndroidLog"), the conversions between
// engine log levels and system-log priorities.
#pragma once

#include <cstdarg>

namespace xAndroid
{
// Writes text at an Android priority with a tag; returns the log call's result.
int LogMsg(int priority, char const* tag, char const* text);
// The same with a printf format; the list form takes the arguments as a va_list.
int LogPrint(int priority, char const* tag, char const* format, ...) __attribute__((format(printf, 3, 4)));
int LogPrintV(int priority, char const* tag, char const* format, va_list arguments);

// Priority 2, 4, 5 and 6 with the tag "xAndroidLog".
int LogVerboseMsg(char const* text);
int LogInfoMsg(char const* text);
int LogInfoPrt(char const* format, ...) __attribute__((format(printf, 1, 2)));
int LogWarnMsg(char const* text);
int LogWarnPrt(char const* format, ...) __attribute__((format(printf, 1, 2)));
int LogErrorMsg(char const* text);

// System-log priority (0 to 8) to engine level (xSLogLevel, 0 to 5); 6 means
// no level, also for a priority outside the system log's range.
int GetLogLevel(int priority);
// Engine level to priority (2 to 7); a level outside 0 to 5 gives 0 (unknown).
int GetLogPriority(int level);

// Whether a line at the priority under the tag reaches the system log: the
// device's setting for the tag ("log.tag.TAG"), else the default priority.
bool IsLoggable(int priority, char const* tag, int defaultPriority);

// The call stack is not logged in this build.
void LogBacktrace();
} // namespace xAndroid
