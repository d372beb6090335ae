// The kernel's start-up and shut-down passes.
#include "Common/Kernel/Application/xKernelMain.h"

#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Application/xPlatform.h"
#include "Common/Kernel/Threads/xThread.h"
#include "Common/Kernel/Diagnostics/xUtilities.h"

namespace
{
bool HasSwitch(char const* name)
{
    xCCommandLine const* const pCommandLine = *xCTSingleton<xCCommandLine>::_GrabPointer();
    return pCommandLine && pCommandLine->Has(xCTStr<char>(name, true, true));
}
} // namespace

void xKernelMainInit()
{
    xThread::SetMainId(xThread::GetLocalId());
    if (HasSwitch("-dev"))
        xPlatform::SetLaunchMode(xPlatform::ELaunchMode::eDev);
    else if (HasSwitch("-demo"))
        xPlatform::SetLaunchMode(xPlatform::ELaunchMode::eDemo);
    xPlatform::SetCommandLineMode(HasSwitch("-cmdline"));
    xCGlobalFunction::Sort();
    xCGlobalFunction::InvokeAll(true);
    if (HasSwitch("-crash"))
        xCrashNow();
}

void xKernelMainTerminate()
{
    xCGlobalFunction::InvokeAll(false);
}

int xKernelMain(int, char const* const*, xCTCall0<int> const& main)
{
    xKernelMainInit();
    int const iResult = main.IsEmpty() ? 0 : main();
    xKernelMainTerminate();
    return iResult;
}
