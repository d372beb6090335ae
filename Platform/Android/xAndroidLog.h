// The device's system log as the engine writes to it: the platform layer's
// messages (tag "xAndroidLog"), the conversions between engine log levels and
// system-log priorities, folder dumps and the backtrace frame collector.
#pragma once

#include <cstdarg>
#include <cstdint>

struct _Unwind_Context;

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

// Logs "Content of storage dir <path>" and one "<path> : <name>" line per
// entry of a device folder, or "Can't storage open dir <path>".
void LogStorageDirContent(char const* path, int priority);
// The same over an asset folder of the package (file names only), with
// "Content of asset dir " and "Can't assert dir ".
void LogAssetDirContent(char const* path, int priority);

// The call stack is not logged in this build.
void LogBacktrace();

// Where a backtrace walk stores program counters: from current up to end.
struct xSBacktraceBuffer
{
    uintptr_t* m_pCurrent;
    uintptr_t* m_pEnd;
};
// The frame collector of a backtrace walk: stores each frame's program
// counter (above 1, lowest bit cleared); ends the walk when the buffer is full.
int xAndroidUnwindCallback(_Unwind_Context* context, void* buffer);
} // namespace xAndroid
