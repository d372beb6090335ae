// Events: timed waits, waking every waiter, and signals that find no waiter.
#include "Common/Kernel/Threads/xEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

TEST(xEventTest, AWaitWithoutSignalEndsAfterItsTime)
{
    xCEvent oEvent;
    for (long long llWait : {1000LL, 15000LL})
    {
        auto const oStart = std::chrono::steady_clock::now();
        oEvent.Wait(llWait);
        EXPECT_GE(std::chrono::steady_clock::now() - oStart, std::chrono::microseconds(llWait));
    }
    oEvent.Wait(0);
    oEvent.Wait(-1);
}

TEST(xEventTest, SignalWakesEveryWaiter)
{
    xCEvent oEvent;
    std::atomic<int> iWoken = 0;
    std::vector<std::thread> aWaiters;
    for (int i = 0; i < 3; ++i)
        aWaiters.emplace_back([&] {
            oEvent.Wait(xCEvent::c_llInfinite);
            ++iWoken;
        });
    // A signal reaches only the threads waiting at that moment: repeat until all woke.
    while (iWoken < 3)
    {
        oEvent.Signal();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (std::thread& oWaiter : aWaiters)
        oWaiter.join();
}

TEST(xEventTest, ASignalWithoutWaiterIsLost)
{
    xCEvent oEvent;
    oEvent.Signal();
    auto const oStart = std::chrono::steady_clock::now();
    oEvent.Wait(10000);
    EXPECT_GE(std::chrono::steady_clock::now() - oStart, std::chrono::microseconds(10000));
}
