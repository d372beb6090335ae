// The console: output to the system log and the two colour stacks.
#include "Common/Kernel/Diagnostics/xConsole.h"

#include "Common/Kernel/Values/xColor.h"

#include <gtest/gtest.h>

// Log lines arrive on the error stream as priority, tag and text, with V for verbose.
TEST(xConsoleTest, PrintWritesVerboseWithTheConsoleTag)
{
    ::testing::internal::CaptureStderr();
    xConsole::Print("hello");
    xConsole::Print(xColors::Red, "in red");
    // The whole output is compared, so an escape sequence written for the red line would fail
    // here.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "V/xConsole: hello\nV/xConsole: in red\n");
    // The colour was only pushed for the call.
    EXPECT_EQ(xConsole::GetForegroundColor(), xColors::White);
}

// The stacks are shared by the whole process, so a test must leave them as it found them. Other
// tests here rely on white and on a stack with nothing but its bottom entry.
TEST(xConsoleTest, ColorStacksKeepTheirBottomEntry)
{
    EXPECT_EQ(xConsole::GetForegroundColor(), xColors::White);
    EXPECT_EQ(xConsole::GetBackgroundColor(), xColors::TransparentBlack);

    xConsole::PushColors(xColors::Red, xColors::Blue);
    // The foreground stack is now white, red, green, and the background stack transparent black,
    // blue.
    xConsole::PushForegroundColor(xColors::Green);
    EXPECT_EQ(xConsole::GetForegroundColor(), xColors::Green);
    // Set replaces the top entry and adds none: green becomes cyan, and the pop below brings back
    // red.
    xConsole::SetForegroundColor(xColors::Cyan);
    xConsole::SetBackgroundColor(xColors::Gray);
    EXPECT_EQ(xConsole::GetForegroundColor(), xColors::Cyan);
    EXPECT_EQ(xConsole::GetBackgroundColor(), xColors::Gray);
    xConsole::PopForegroundColor();
    EXPECT_EQ(xConsole::GetForegroundColor(), xColors::Red);
    xConsole::PopColors();
    EXPECT_EQ(xConsole::GetForegroundColor(), xColors::White);
    EXPECT_EQ(xConsole::GetBackgroundColor(), xColors::TransparentBlack);

    // Setting the bottom entry changes what an empty stack shows.
    xConsole::SetBackgroundColor(xColors::Black);
    EXPECT_EQ(xConsole::GetBackgroundColor(), xColors::Black);
    // Puts the default back, because no pop can undo a change to the bottom entry.
    xConsole::SetBackgroundColor(xColors::TransparentBlack);
}

TEST(xConsoleTest, AnsiSequencesOfTheBasicColors)
{
    struct xSCase
    {
        xCColor const& m_cColor;
        char const* m_szSequence;
    };
    // Gray and transparent black have no basic sequence and give an empty string.
    xSCase const aCases[] = {
        {xColors::Black, "\33[30m"},     {xColors::Red, "\33[31m"},   {xColors::Green, "\33[32m"},
        {xColors::Yellow, "\33[33m"},    {xColors::Blue, "\33[34m"},  {xColors::Purple, "\33[35m"},
        {xColors::Cyan, "\33[36m"},      {xColors::White, "\33[37m"}, {xColors::Gray, ""},
        {xColors::TransparentBlack, ""},
    };
    for (xSCase const& oCase : aCases)
        EXPECT_TRUE(xConsole::GetAnsiEscapeSequence(oCase.m_cColor).Equals(oCase.m_szSequence))
            << oCase.m_szSequence + 1;
    // Only exact matches count.
    EXPECT_TRUE(xConsole::GetAnsiEscapeSequence(xCColor(1.0f, 0.0f, 0.0f, 0.99f)).IsEmpty());
    EXPECT_TRUE(xConsole::SetWindowIcon("icon.png"));
}

TEST(xConsoleDeathTest, StackLimits)
{
    // With only the bottom entry left, a pop stops the process and does not empty the stack.
    EXPECT_DEATH(xConsole::PopForegroundColor(), "xAndroidInterrupt @ .*Pop.* Common/Kernel/Diagnostics/xConsole\\.cpp");
    EXPECT_DEATH(xConsole::PopBackgroundColor(), "xAndroidInterrupt @ .*Pop.* Common/Kernel/Diagnostics/xConsole\\.cpp");
    // Twenty entries are the limit, bottom one included, so the twentieth push stops. It happens
    // in a child process, and the stack here keeps its single entry.
    EXPECT_DEATH(
        {
            for (int i = 0; i < 20; ++i)
                xConsole::PushForegroundColor(xColors::Red);
        },
        "xAndroidInterrupt @ .*Push.* Common/Kernel/Diagnostics/xConsole\\.cpp");
    // Nineteen entries fit above the bottom one.
    for (int i = 0; i < 19; ++i)
        xConsole::PushForegroundColor(xColors::Red);
    // Takes off exactly the nineteen pushed entries; one more pop would be the fatal case above.
    for (int i = 0; i < 19; ++i)
        xConsole::PopForegroundColor();
    EXPECT_EQ(xConsole::GetForegroundColor(), xColors::White);
}
