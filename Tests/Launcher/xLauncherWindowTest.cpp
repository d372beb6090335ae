// The launcher's window: a wait for input ends as its wake descriptor is
// counted up, and drains it, so the next wait waits again.
#include "Platform/Host/Launcher/xLauncherWindow.h"

#include <gtest/gtest.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

TEST(xLauncherWindowTest, AWakeEndsTheWaitAndIsDrained)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    xLauncher::xCLauncherWindow oWindow;
    std::string sError;
    ASSERT_TRUE(oWindow.Open(64, 64, sError)) << sError;
    int const iWake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    ASSERT_GE(iWake, 0);
    // The window's own first events (mapping, exposure) come before the wake is read.
    uint64_t const u64One = 1;
    ASSERT_EQ(write(iWake, &u64One, sizeof(u64One)), ssize_t(sizeof(u64One)));
    xLauncher::xCLauncherWindow::xSInput oInput;
    uint64_t u64Left = 0;
    bool bDrained = false;
    for (int i = 0; i < 100 && !bDrained; ++i)
    {
        oWindow.WaitForInput(10000, oInput, iWake);
        bDrained = read(iWake, &u64Left, sizeof(u64Left)) < 0;
        if (!bDrained)
        {
            ASSERT_EQ(write(iWake, &u64Left, sizeof(u64Left)), ssize_t(sizeof(u64Left)));
        }
    }
    EXPECT_TRUE(bDrained) << "a wait left its wake counted: the next one would not wait";
    close(iWake);
    oWindow.Close();
}
