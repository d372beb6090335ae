// The platform services on Android: mostly fixed answers, plus the progress
// notification, the cursor state and the keep-screen-on window flag.
#include "Common/Kernel/Application/xPlatformServices.h"

#include "Common/Kernel/Threads/xAsyncProcessArg.h"
#include "Common/Kernel/Diagnostics/xCallstackDump.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Application/xDevice.h"

#include <android/native_activity.h>

#include <cmath>
#include <cstdlib>
#include <dlfcn.h>

namespace
{
constexpr xCTStr<char> c_sExecutablePath = "/dir/app.name"_xs;
constexpr xUInt32 c_uKeepScreenOnFlag = 0x80;

// A function-local string, so that other units' start-up code may set it.
xCTString<char>& ConfigFileName()
{
    static xCTString<char> s_sName;
    return s_sName;
}

using xTHasFocusFunction = bool (*)();
constinit xTHasFocusFunction s_pfHasFocus = nullptr;
constinit xPlatform::xTNotifyProcessFunction s_pfNotifyProcess = &_xDefaultNotifyProcess;
constinit xFloat s_fProgressTotal = 1.0f;
constinit xFloat s_fProgressCurrent = 0.0f;
constinit xPlatform::xCursor::EType s_eCursorType = xPlatform::xCursor::EType(8);
constinit xPlatform::xCustomCursor* s_pCustomCursor = nullptr;
constinit bool s_bCursorVisible = true;
constinit bool s_bInteractiveMode = false;

// An absent function (set to null) is not called and answers 0.
int Notify(xPlatform::EProcessMsg::Type message, xFloat delta)
{
    if (!s_pfNotifyProcess)
        return 0;
    xSNotifyProcessParam const oParam = {s_fProgressTotal, delta, s_fProgressCurrent};
    return s_pfNotifyProcess(message, oParam);
}

// The start of the placeholder path. Not marked const: a string would share
// it and its text would then run on past the cut.
xCTStr<char> ExecutablePathPrefix(unsigned length)
{
    return xCTStr<char>(c_sExecutablePath.Sz(), length, false, true);
}

// The placeholder path up to its last "/", included.
xCTStr<char> ExecutableDirectory()
{
    return ExecutablePathPrefix(c_sExecutablePath.GetLength() - c_sExecutablePath.FindLast('/').GetLength() + 1);
}

// Before the glue has stored an activity there is no window to change.
void SetKeepScreenOn(bool on)
{
    ANativeActivity* const pActivity = xAndroid::GetActivity();
    if (!pActivity)
        return;
    ANativeActivity_setWindowFlags(pActivity, on ? c_uKeepScreenOnFlag : 0u, on ? 0u : c_uKeepScreenOnFlag);
}

void _xLogPlatformInfo(bool) {}

void _xRegisterPlatformInfoFeed(bool) {}

// +1: the platform is logged before anything else starts, the pools included.
xCGlobalFunction s_oLogPlatformInfo(&_xLogPlatformInfo, xSGlobalFunctionPriority::eMemory + 1, "LogPlatformInfo");
// -1: right after the memory pools.
xCGlobalFunction s_oRegisterPlatformInfoFeed(&_xRegisterPlatformInfoFeed, xSGlobalFunctionPriority::eMemory - 1,
                                             "RegisterPlatformInfoFeed");
} // namespace

int _xDefaultNotifyProcess(xPlatform::EProcessMsg::Type, xSNotifyProcessParam const&)
{
    return 0;
}

void _xRegisterCallstackWalker() {}

namespace xPlatform
{
void GetOsName(xCTString<char>& out)
{
    out.AddStr("Android Arm7A Os"_xs);
}

void GetOsUserName(xCTString<char>&) {}

void GetOsHostName(xCTString<char>&) {}

bool GetOsSupportsFullscreen()
{
    return true;
}

void* GetDefaultWindowHandle()
{
    return nullptr;
}

bool GetEnvVariable(char const* name, xCTString<char>& value)
{
    char const* const szValue = std::getenv(name);
    if (!szValue)
        return false;
    value.AddStr(xCTStr<char>(szValue));
    return true;
}

bool SetEnvVariable(char const*, char const*)
{
    return false;
}

void GetExecutableFileName(xCTString<char>& out)
{
    out.Assign(c_sExecutablePath);
}

void GetExecutableDirectory(xCTString<char>& out)
{
    out.AddStr(ExecutableDirectory());
}

void GetCurrentDirectory(xCTString<char>& out)
{
    out.AddStr(ExecutableDirectory());
}

void GetOutputDirectory(xCTString<char>& out, xCTStr<char> const& name)
{
    out.Assign(c_sExecutablePath);
    out.AddChar('.');
    out.AddStr(name.IsEmpty() ? "Out"_xs : name);
    out.AddChar('/');
}

void SetConfigFileName(xCTStr<char> const& name)
{
    ConfigFileName().Assign(name);
}

bool IsDefaultConfigFileName()
{
    return ConfigFileName().IsEmpty();
}

void GetConfigFileName(xCTString<char>& out)
{
    if (!IsDefaultConfigFileName())
    {
        out.AddStr(ConfigFileName());
        return;
    }
    out.AddStr(ExecutablePathPrefix(c_sExecutablePath.GetLength() - c_sExecutablePath.FindLast('.').GetLength()));
}

bool StartAsynchronousProcess(xCTStr<char> const&, char const*)
{
    return false;
}

bool StartAsynchronousProcess(xCAsyncProcessArg const&, void*&)
{
    return true;
}

bool TryWaitForAsynchronousProcessEnd(void*)
{
    return true;
}

bool WaitForAsynchronousProcessEnd(void*)
{
    return true;
}

bool TerminateAsynchronousProcess(void*)
{
    return true;
}

bool RunSynchronousProcess(xCAsyncProcessArg const&)
{
    return false;
}

void ExitProcess(int status)
{
    std::exit(status);
}

bool LoadDynamicModule(char const* path)
{
    void* pHandle = nullptr;
    return LoadDynamicModule(path, pHandle);
}

bool LoadDynamicModule(char const* path, void*& handle)
{
    void* const pHandle = dlopen(path, RTLD_NOW);
    if (!pHandle)
    {
        dlerror();
        return false;
    }
    handle = pHandle;
    return true;
}

bool AddDynamicModuleSearchPath(char const*)
{
    return true;
}

void UnloadDynamicModule(void*) {}

xCCallstackDump* GetCallStackDump(unsigned int, xCTStr<char> const&)
{
    return new xCCallstackDump;
}

void FreeCallStackDump(xCCallstackDump* dump)
{
    delete dump;
}

void DecodeCallStackDump(xCCallstackDump const& dump, xCTString<char>& out)
{
    out.Assign(dump.GetText());
}

void GetDecodedCallStackDump(xCTString<char>& out, unsigned int skip, xCTStr<char> const& separator)
{
    xCCallstackDump* const pDump = GetCallStackDump(skip, separator);
    DecodeCallStackDump(*pDump, out);
    FreeCallStackDump(pDump);
}

void SetHasFocusFunction(bool (*function)())
{
    s_pfHasFocus = function;
}

bool HasFocus()
{
    return s_pfHasFocus ? s_pfHasFocus() : true;
}

void SetNotifyProcessFunction(xTNotifyProcessFunction function)
{
    s_pfNotifyProcess = function;
}

xTNotifyProcessFunction GetNotifyProcessFunction()
{
    return s_pfNotifyProcess;
}

int NotifyProcessBegin(xFloat total)
{
    s_fProgressCurrent = 0.0f;
    s_fProgressTotal = total;
    return Notify(EProcessMsg::Begin, 0.0f);
}

int NotifyProcessUpdate(xFloat delta)
{
    s_fProgressCurrent += delta;
    if (s_fProgressTotal > 0.0000001f)
        s_fProgressCurrent = std::fmod(s_fProgressCurrent, s_fProgressTotal);
    return Notify(EProcessMsg::Update, delta);
}

int NotifyProcessEnd()
{
    return Notify(EProcessMsg::End, 0.0f);
}

xFloat GetNotifyProgressCurrentModulo()
{
    return s_fProgressCurrent;
}

xFloat GetNotifyProgressTotal()
{
    return s_fProgressTotal;
}

void MessageBoxOk(char const*, char const*) {}

int MessageBoxYesNo(char const*, char const*)
{
    return 0;
}

int MessageBoxOkCancel(char const*, char const*)
{
    return 0;
}

void SetCursorType(xCursor::EType type)
{
    if (!s_pCustomCursor)
        s_eCursorType = type;
}

xCursor::EType GetCursorType()
{
    return s_eCursorType;
}

xCustomCursor* AddCustomCursorType(xCTStr<char> const&)
{
    return nullptr;
}

void SetCustomCursorType(xCustomCursor* cursor)
{
    s_pCustomCursor = cursor;
    if (!cursor)
        s_eCursorType = xCursor::eDefault;
}

void RemoveCustomCursorType(xCustomCursor* cursor)
{
    if (cursor != s_pCustomCursor)
        return;
    s_pCustomCursor = nullptr;
    s_eCursorType = xCursor::eDefault;
}

xCustomCursor* GetCustomCursorType()
{
    return s_pCustomCursor;
}

void SetCursorVisible(bool visible)
{
    s_bCursorVisible = visible;
}

bool IsCursorVisible()
{
    return s_bCursorVisible;
}

void EnableCursorClip() {}

void DisableCursorClip() {}

bool IsScreenSaverRunning()
{
    return false;
}

void StartInteractiveMode()
{
    if (s_bInteractiveMode)
        return;
    s_bInteractiveMode = true;
    SetKeepScreenOn(true);
}

void StopInteractiveMode()
{
    if (!s_bInteractiveMode)
        return;
    s_bInteractiveMode = false;
    SetKeepScreenOn(false);
}

bool IsInInteractiveMode()
{
    return s_bInteractiveMode;
}

bool SetClipboard(xCTStr<char> const&)
{
    return false;
}

bool GetClipboard(xCTString<char>&)
{
    return false;
}
} // namespace xPlatform
