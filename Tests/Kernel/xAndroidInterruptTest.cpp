/*
 * Checks in a death test that the interrupt logs a framed message and terminates.
 */
#include "Common/Kernel/xAndroidInterrupt.h"

#include <gtest/gtest.h>

TEST(xAndroidInterruptTest, LogsTheStopAndAborts)
{
    EXPECT_DEATH(_xAndroidInterrupt("void f()", "xUnit", 42),
                 "====================\n.*xAndroidInterrupt @ void f\\(\\) xUnit 42\n.*====================");
}
