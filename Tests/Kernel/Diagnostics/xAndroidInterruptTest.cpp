// The fatal stop: its four lines reach the error log with the tag
// "xAndroidLog", and the process ends by SIGABRT.
#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"

#include <gtest/gtest.h>

#include <csignal>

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
