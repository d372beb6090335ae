// The fatal stop: its four lines reach the error log with the tag
// "xAndroidLog", and the process ends by SIGABRT; the macros fill in the place.
#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

TEST(xAndroidInterruptDeathTest, LogsTheStopAndAborts)
{
    EXPECT_EXIT(_xAndroidInterrupt("virtual void xCUnit::Run()", "xUnit", 42), testing::KilledBySignal(SIGABRT),
                "E/xAndroidLog: ====================\n"
                "E/xAndroidLog: xAndroidInterrupt @ virtual void xCUnit::Run\\(\\) xUnit 42\n"
                "E/xAndroidLog: ====================\n");
}

TEST(xAndroidInterruptDeathTest, EndsTheProcessEvenWhenSigAbrtIsIgnored)
{
    auto Run = [] {
        std::signal(SIGABRT, SIG_IGN);
        _xAndroidInterrupt("void f()", "xUnit", 7);
    };
    EXPECT_EXIT(Run(), testing::KilledBySignal(SIGABRT), "xAndroidInterrupt @ void f\\(\\) xUnit 7");
}

namespace
{
unsigned const c_uStopLine = __LINE__ + 3;
[[noreturn]] void StopHere(int)
{
    xFATAL_STOP();
}

// A helper that stops on its caller's behalf.
[[noreturn]] void StopForCaller(xSCallPlace place = xSCallPlace::Here())
{
    xFATAL_STOP_AT(place);
}
} // namespace

// The macro fills in the signature, the file and the line of the stop itself,
// in the logged format of the stop.
TEST(xAndroidInterruptDeathTest, TheMacroFillsInThePlaceOfTheStop)
{
    EXPECT_EXIT(StopHere(1), testing::KilledBySignal(SIGABRT),
                "E/xAndroidLog: xAndroidInterrupt @ void \\{anonymous\\}::StopHere\\(int\\) "
                "Tests/Kernel/Diagnostics/xAndroidInterruptTest\\.cpp " +
                    std::to_string(c_uStopLine) + "\n");
}

// Given a place, the stop names the line that called the helper, not the helper's.
TEST(xAndroidInterruptDeathTest, AStopAtAPlaceNamesTheCallersLine)
{
    unsigned const uLine = __LINE__ + 1;
    EXPECT_EXIT(StopForCaller(), testing::KilledBySignal(SIGABRT),
                "xAndroidInterrupt @ TestBody Tests/Kernel/Diagnostics/xAndroidInterruptTest\\.cpp " +
                    std::to_string(uLine) + "\n");
}
