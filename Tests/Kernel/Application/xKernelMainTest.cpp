// The kernel's start-up and shut-down passes: the switches they read, the
// main thread, the registered functions and the bound main function. Each
// test runs the whole kernel start-up, so each runs in a process of its own.
#include "Common/Kernel/Application/xKernelMain.h"

#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Memory/xFreeAllocator.h"
#include "Common/Kernel/Application/xPlatform.h"
#include "Common/Kernel/Threads/xThread.h"
#include "Tests/Kernel/Application/xGlobalFunctionTestLog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

using xGlobalFunctionLog::GrabLog;

namespace
{
// The start-up letters of the test functions registered at load, the
// shut-down letters in reverse.
std::string ToStopLog(std::string sStart)
{
    std::reverse(sStart.begin(), sStart.end());
    for (char& c : sStart)
        c = char(c - 'A' + 'a');
    return sStart;
}

struct xSModes
{
    std::vector<char const*> m_vArguments;
    xPlatform::ELaunchMode::Type m_eBefore;
    xPlatform::ELaunchMode::Type m_eAfter;
    bool m_bCommandLineMode;
};

void CheckModes(xSModes const& c)
{
    xCCommandLine const oLine(int(c.m_vArguments.size()), c.m_vArguments.data());
    xPlatform::SetLaunchMode(c.m_eBefore);
    xPlatform::SetCommandLineMode(true);
    xKernelMainInit();
    bool const bOk = xPlatform::GetLaunchMode() == c.m_eAfter && xPlatform::IsCommandLineMode() == c.m_bCommandLineMode;
    xKernelMainTerminate();
    _exit(bOk ? 0 : 1);
}

int g_iMainCalls = 0;
std::string g_sLogSeenByMain;
bool g_bPoolsSeenByMain = false;
int Main()
{
    ++g_iMainCalls;
    g_sLogSeenByMain = GrabLog();
    g_bPoolsSeenByMain = xCFreeAllocator::AllInitialized();
    return 7;
}
} // namespace

TEST(xKernelMainDeathTest, SwitchesSetTheLaunchAndCommandLineModes)
{
    using namespace xPlatform::ELaunchMode;
    xSModes const aCases[] = {
        {{}, eDemo, eDemo, false},
        {{}, eDev, eDev, false},
        {{"-dev", "-demo"}, eDemo, eDev, false},
        {{"-demo"}, eDev, eDemo, false},
        {{"-dev=1"}, eDemo, eDev, false},
        {{"-devx", "-cmdlinex"}, eDemo, eDemo, false},
        {{"-cmdline"}, eDemo, eDemo, true},
    };
    for (xSModes const& c : aCases)
    {
        SCOPED_TRACE(c.m_vArguments.empty() ? "(none)" : c.m_vArguments[0]);
        EXPECT_EXIT(CheckModes(c), testing::ExitedWithCode(0), "");
    }
}

TEST(xKernelMainDeathTest, WithoutACommandLineNoSwitchIsSet)
{
    auto Run = [] {
        if (*xCTSingleton<xCCommandLine>::_GrabPointer())
            _exit(2);
        xKernelMainInit();
        _exit(xPlatform::GetLaunchMode() == xPlatform::ELaunchMode::eDemo && !xPlatform::IsCommandLineMode() ? 0 : 1);
    };
    EXPECT_EXIT(Run(), testing::ExitedWithCode(0), "");
}

TEST(xKernelMainDeathTest, TheInitialisingThreadBecomesTheMainThread)
{
    auto Run = [] {
        xThreadId uStarter = 0;
        // The start-up functions of every linked unit run (and may log) on this
        // thread: give it a stack like the game thread's, not the minimum.
        xCThreadStart const oStart("Init", 1u << 20, xThreadPriority::eNormal, false, true);
        xThreadId const uId = xThread::Start(
            oStart,
            [](void* pStarter) {
                xKernelMainInit();
                *static_cast<xThreadId*>(pStarter) = xThread::GetLocalId();
            },
            &uStarter, nullptr);
        xThread::Join(uId);
        _exit(uStarter != 0 && xThread::GetMainId() == uStarter && !xThread::IsMain() ? 0 : 1);
    };
    EXPECT_EXIT(Run(), testing::ExitedWithCode(0), "");
}

TEST(xKernelMainDeathTest, MainRunsTheBoundFunctionBetweenTheTwoPasses)
{
    auto Run = [] {
        int const iResult = xKernelMain(0, nullptr, xCTCall0<int>(&Main));
        std::string const sStart = g_sLogSeenByMain;
        if (iResult != 7 || g_iMainCalls != 1)
            _exit(1);
        // The kernel's own functions ran too, and stopped.
        if (!g_bPoolsSeenByMain || xCFreeAllocator::AllInitialized())
            _exit(5);
        // All six test functions started before the main function, and only they.
        if (sStart.size() != 6 || sStart.find_first_not_of("ABCDEF") != std::string::npos)
            _exit(2);
        if (GrabLog() != sStart + ToStopLog(sStart))
            _exit(3);
        // An empty main function: still both passes, and 0.
        GrabLog().clear();
        if (xKernelMain(3, nullptr, xCTCall0<int>()) != 0 || GrabLog() != sStart + ToStopLog(sStart))
            _exit(4);
        _exit(0);
    };
    EXPECT_EXIT(Run(), testing::ExitedWithCode(0), "");
}

TEST(xKernelMainDeathTest, CrashSwitchEndsTheProcessAfterTheStartUp)
{
    auto Run = [] {
        char const* const apArguments[] = {"-crash"};
        xCCommandLine const oLine(1, apArguments);
        xKernelMainInit();
        _exit(0);
    };
    EXPECT_DEATH(Run(), "");
}
