// The platform layer's writes to the system log.
#include "Platform/Android/xAndroidLog.h"

#include "Platform/Android/xAndroid.h"
#include "Common/Kernel/Strings/xString.h"

#include <android/asset_manager.h>
#include <android/log.h>

#include <dirent.h>
#include <unwind.h>

#include <cstring>

namespace
{
// Sends text to the Android log, converts between Android priorities and the engine's levels 0 to
// 5, and lists folders. The Msg functions pass their text on unformatted, while the Prt and Print
// ones expand a printf format. The folder dumps build their lines with LogLine and LogEntry, which
// write through LogMsg under the shared tag. The frame collector at the end is separate: it logs
// nothing and only fills the caller's buffer.
constexpr char c_szTag[] = "xAndroidLog";
// One past the last real level, so GetLogPriority(6) fails its range check and answers
// ANDROID_LOG_UNKNOWN.
constexpr int c_iNoLevel = 6;

// Indexed by Android priority, 0 (unknown) to 8 (silent). ANDROID_LOG_WARN is 5 and gives level 3,
// and entry 3 of the table below leads back to it; the two tables must be changed together.
constexpr int c_aiLevelOfPriority[] = {c_iNoLevel, c_iNoLevel, 0, 1, 2, 3, 4, 5, c_iNoLevel};
constexpr int c_aiPriorityOfLevel[] = {ANDROID_LOG_VERBOSE, ANDROID_LOG_DEBUG, ANDROID_LOG_INFO,
                                       ANDROID_LOG_WARN,    ANDROID_LOG_ERROR, ANDROID_LOG_FATAL};

// Turns null into empty text, so a dump asked for a null path can still log its failure line.
xCTStr<char> Text(char const* text)
{
    return xCTStr<char>(text ? text : "");
}

void LogLine(int priority, xCTStr<char> const& first, char const* path)
{
    xCTString<char> sLine(first);
    sLine.AddStr(Text(path));
    xAndroid::LogMsg(priority, c_szTag, sLine.Sz());
}

void LogEntry(int priority, char const* path, char const* name)
{
    xCTString<char> sLine(Text(path));
    sLine.AddStr(xCTStr<char>(" : "));
    sLine.AddStr(Text(name));
    xAndroid::LogMsg(priority, c_szTag, sLine.Sz());
}
} // namespace

namespace xAndroid
{
int LogMsg(int priority, char const* tag, char const* text)
{
    return __android_log_write(priority, tag, text);
}

// The list is used up by this call; the caller still has to end it and must not read from it
// again.
int LogPrintV(int priority, char const* tag, char const* format, va_list arguments)
{
    return __android_log_vprint(priority, tag, format, arguments);
}

int LogPrint(int priority, char const* tag, char const* format, ...)
{
    va_list oArguments;
    va_start(oArguments, format);
    int const iResult = __android_log_vprint(priority, tag, format, oArguments);
    va_end(oArguments);
    return iResult;
}

int LogVerboseMsg(char const* text)
{
    return __android_log_write(ANDROID_LOG_VERBOSE, c_szTag, text);
}

int LogInfoMsg(char const* text)
{
    return __android_log_write(ANDROID_LOG_INFO, c_szTag, text);
}

// The arguments must match the format. Text that may contain percent signs belongs in LogInfoMsg,
// which does not interpret them.
int LogInfoPrt(char const* format, ...)
{
    va_list oArguments;
    va_start(oArguments, format);
    int const iResult = __android_log_vprint(ANDROID_LOG_INFO, c_szTag, format, oArguments);
    va_end(oArguments);
    return iResult;
}

int LogWarnMsg(char const* text)
{
    return __android_log_write(ANDROID_LOG_WARN, c_szTag, text);
}

int LogWarnPrt(char const* format, ...)
{
    va_list oArguments;
    va_start(oArguments, format);
    int const iResult = __android_log_vprint(ANDROID_LOG_WARN, c_szTag, format, oArguments);
    va_end(oArguments);
    return iResult;
}

int LogErrorMsg(char const* text)
{
    return __android_log_write(ANDROID_LOG_ERROR, c_szTag, text);
}

int GetLogLevel(int priority)
{
    // ANDROID_LOG_SILENT is 8, the last index of the nine-entry table, so this check keeps the
    // lookup inside it.
    if (priority < 0 || priority > ANDROID_LOG_SILENT)
        return c_iNoLevel;
    return c_aiLevelOfPriority[priority];
}

int GetLogPriority(int level)
{
    if (level < 0 || level >= int(sizeof(c_aiPriorityOfLevel) / sizeof(c_aiPriorityOfLevel[0])))
        return ANDROID_LOG_UNKNOWN;
    return c_aiPriorityOfLevel[level];
}

void LogStorageDirContent(char const* path, int priority)
{
    DIR* const pDir = path ? opendir(path) : nullptr;
    if (!pDir)
    {
        LogLine(priority, xCTStr<char>("Can't storage open dir "), path);
        return;
    }
    LogLine(priority, xCTStr<char>("Content of storage dir "), path);
    // An entry is valid only until the next readdir on the same folder, so its name is logged at
    // once and not kept.
    while (dirent const* pEntry = readdir(pDir))
    {
        // The folder itself and its parent are no content.
        if (std::strcmp(pEntry->d_name, ".") == 0 || std::strcmp(pEntry->d_name, "..") == 0)
            continue;
        LogEntry(priority, path, pEntry->d_name);
    }
    closedir(pDir);
}

void LogAssetDirContent(char const* path, int priority)
{
    AAssetDir* const pDir = path ? AAssetManager_openDir(GetAssetManager(), path) : nullptr;
    if (!pDir)
    {
        LogLine(priority, xCTStr<char>("Can't assert dir "), path);
        return;
    }
    LogLine(priority, xCTStr<char>("Content of asset dir "), path);
    // The returned name also lasts only until the next call, and null ends the list.
    while (char const* szName = AAssetDir_getNextFileName(pDir))
        LogEntry(priority, path, szName);
    AAssetDir_close(pDir);
}

void LogBacktrace()
{
}

// The unwinder calls this once per frame. Advancing m_pCurrent is the only record of progress, so
// the caller gets the frame count from how far it moved.
int xAndroidUnwindCallback(_Unwind_Context* context, void* buffer)
{
    xSBacktraceBuffer& oBuffer = *static_cast<xSBacktraceBuffer*>(buffer);
    uintptr_t const uPc = _Unwind_GetIP(context);
    // Counters 0 and 1 are skipped without ending the walk. For others the lowest bit, which marks
    // Thumb code on 32-bit ARM, is dropped: 0x8001 is stored as 0x8000.
    if (uPc > 1)
    {
        if (oBuffer.m_pCurrent == oBuffer.m_pEnd)
            return _URC_END_OF_STACK;
        *oBuffer.m_pCurrent++ = uPc & ~uintptr_t(1);
    }
    return _URC_NO_REASON;
}

bool IsLoggable(int priority, char const* tag, int defaultPriority)
{
    return __android_log_is_loggable(priority, tag, defaultPriority) != 0;
}
} // namespace xAndroid
