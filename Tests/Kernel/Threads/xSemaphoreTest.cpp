// Semaphores: counting, timed and blocking acquisition across threads.
#include "Common/Kernel/Threads/xSemaphore.h"

#include "Common/Kernel/Threads/xThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(xSemaphoreTest, CountsReleases)
{
    // The initial count is not used: every semaphore starts at 0.
    xCSemaphore oSemaphore(5);
    EXPECT_FALSE(oSemaphore.TryAcquire(0));
    oSemaphore.Release(2);
    EXPECT_TRUE(oSemaphore.TryAcquire(0));
    EXPECT_TRUE(oSemaphore.TryAcquire(0));
    EXPECT_FALSE(oSemaphore.TryAcquire(0));
    oSemaphore.Release(0);
    EXPECT_FALSE(oSemaphore.TryAcquire(0));
}

TEST(xSemaphoreTest, TimedAcquisitionWaits)
{
    xCSemaphore oSemaphore;
    auto const oStart = std::chrono::steady_clock::now();
    EXPECT_FALSE(oSemaphore.TryAcquire(20));
    EXPECT_GE(std::chrono::steady_clock::now() - oStart, std::chrono::milliseconds(20));

    std::thread oReleaser([&] {
        xThread::LocalSleep(5000);
        oSemaphore.Release(1);
    });
    EXPECT_TRUE(oSemaphore.TryAcquire(60000));
    oReleaser.join();
}

TEST(xSemaphoreTest, AcquireBlocksUntilReleased)
{
    xCSemaphore oSemaphore;
    xCSemaphore oAcquired;
    std::thread oWaiter([&] {
        oSemaphore.Acquire();
        oSemaphore.Acquire();
        oAcquired.Release(1);
    });
    oSemaphore.Release(1);
    EXPECT_FALSE(oAcquired.TryAcquire(20));
    oSemaphore.Release(1);
    oAcquired.Acquire();
    oWaiter.join();
}

TEST(xSemaphoreTest, UncreatedUntilInitialized)
{
    xCSemaphore oSemaphore{_xCNoInitArg()};
    EXPECT_FALSE(oSemaphore.IsInitialized());
    oSemaphore.Initialize(3);
    EXPECT_TRUE(oSemaphore.IsInitialized());
    EXPECT_FALSE(oSemaphore.TryAcquire(0));
    oSemaphore.Terminate();
    EXPECT_FALSE(oSemaphore.IsInitialized());
}
