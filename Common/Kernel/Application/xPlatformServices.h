// The platform services: paths, environment, child processes, dynamic
// modules, call stacks, focus, progress of long operations, message boxes,
// the cursor, the screen-on mode and the clipboard. On this platform most of
// them answer fixed values so that desktop callers keep working.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCAsyncProcessArg;
class xCCallstackDump;

// The progress of a long operation as the notification function receives it.
struct xSNotifyProcessParam
{
    xFloat m_fTotal;
    xFloat m_fDelta;
    xFloat m_fCurrent;
};

namespace xPlatform
{
struct EProcessMsg
{
    enum Type
    {
        Begin = 0,
        Update,
        End
    };
};

// The answer may ask to stop the operation (2).
using xTNotifyProcessFunction = int (*)(EProcessMsg::Type message, xSNotifyProcessParam const& param);

struct xCursor
{
    // The toolkit uses 0 (default), 1 (over a scroll bar or a clickable
    // header), 3 (resize left-right) and 4 (resize up-down).
    enum EType : xUInt32
    {
        eDefault = 0
    };
};

// A cursor made from a picture; none can be made on this platform.
class xCustomCursor
{
};

// Paths and environment. The executable's path is the placeholder "/dir/app.name".
void GetOsName(xCTString<char>& out);
void GetOsUserName(xCTString<char>& out);
void GetOsHostName(xCTString<char>& out);
bool GetOsSupportsFullscreen();
void* GetDefaultWindowHandle();
// Appends the value; false when the variable is not set.
bool GetEnvVariable(char const* name, xCTString<char>& value);
bool SetEnvVariable(char const* name, char const* value);
void GetExecutableFileName(xCTString<char>& out);
void GetExecutableDirectory(xCTString<char>& out);
void GetCurrentDirectory(xCTString<char>& out);
// The executable's path, ".", the name ("Out" when empty) and "/".
void GetOutputDirectory(xCTString<char>& out, xCTStr<char> const& name);
void SetConfigFileName(xCTStr<char> const& name);
bool IsDefaultConfigFileName();
// Appends the name set, else the executable's path without its extension.
void GetConfigFileName(xCTString<char>& out);

// Child processes: nothing is started on this platform.
bool StartAsynchronousProcess(xCTStr<char> const& command, char const* arguments);
bool StartAsynchronousProcess(xCAsyncProcessArg const& process, void*& handle);
bool TryWaitForAsynchronousProcessEnd(void* handle);
bool WaitForAsynchronousProcessEnd(void* handle);
bool TerminateAsynchronousProcess(void* handle);
bool RunSynchronousProcess(xCAsyncProcessArg const& process);
[[noreturn]] void ExitProcess(int status);

// Dynamic modules, opened with immediate binding.
bool LoadDynamicModule(char const* path);
bool LoadDynamicModule(char const* path, void*& handle);
bool AddDynamicModuleSearchPath(char const* path);
void UnloadDynamicModule(void* handle);

// Call stacks, which are never recorded here: every dump is empty.
xCCallstackDump* GetCallStackDump(unsigned int skip, xCTStr<char> const& separator);
void FreeCallStackDump(xCCallstackDump* dump);
void DecodeCallStackDump(xCCallstackDump const& dump, xCTString<char>& out);
void GetDecodedCallStackDump(xCTString<char>& out, unsigned int skip, xCTStr<char> const& separator);

// Focus: the installed function's answer, true without one.
void SetHasFocusFunction(bool (*function)());
bool HasFocus();

// Progress of long operations; each notification returns the function's answer.
void SetNotifyProcessFunction(xTNotifyProcessFunction function);
xTNotifyProcessFunction GetNotifyProcessFunction();
int NotifyProcessBegin(xFloat total);
// The position grows by delta and wraps at the total.
int NotifyProcessUpdate(xFloat delta);
int NotifyProcessEnd();
xFloat GetNotifyProgressCurrentModulo();
xFloat GetNotifyProgressTotal();

// Message boxes show nothing here; the questions answer 0 (no, cancel).
void MessageBoxOk(char const* message, char const* title);
int MessageBoxYesNo(char const* message, char const* title);
int MessageBoxOkCancel(char const* message, char const* title);

// The cursor.
void SetCursorType(xCursor::EType type);
xCursor::EType GetCursorType();
xCustomCursor* AddCustomCursorType(xCTStr<char> const& file);
void SetCustomCursorType(xCustomCursor* cursor);
void RemoveCustomCursorType(xCustomCursor* cursor);
xCustomCursor* GetCustomCursorType();
void SetCursorVisible(bool visible);
bool IsCursorVisible();
void EnableCursorClip();
void DisableCursorClip();
bool IsScreenSaverRunning();

// Interactive mode keeps the screen on while it lasts.
void StartInteractiveMode();
void StopInteractiveMode();
bool IsInInteractiveMode();

bool SetClipboard(xCTStr<char> const& text);
bool GetClipboard(xCTString<char>& text);
} // namespace xPlatform

// The notification function installed at load: answers 0.
int _xDefaultNotifyProcess(xPlatform::EProcessMsg::Type message, xSNotifyProcessParam const& param);
// Installs nothing on this platform.
void _xRegisterCallstackWalker();
