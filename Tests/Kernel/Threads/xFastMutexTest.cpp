// The fast mutex: exclusion while it favours its first thread, while a second
// thread takes it over, and after.
#include "Common/Kernel/Threads/xFastMutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

TEST(xFastMutexTest, AHolderKeepsOtherThreadsOut)
{
    xCFastMutex oMutex;
    // Twice: first while the mutex favours this thread, then on the atomic word.
    for (int iRound = 0; iRound < 2; ++iRound)
    {
        SCOPED_TRACE(iRound);
        oMutex.Lock();
        std::atomic<bool> bTaken{false};
        std::thread oOther([&] {
            oMutex.Lock();
            bTaken = true;
            oMutex.Unlock();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(bTaken);
        oMutex.Unlock();
        oOther.join();
        EXPECT_TRUE(bTaken);
        EXPECT_FALSE(oMutex.IsFavouring());
    }
}

TEST(xFastMutexTest, CountsStayExactWhileThreadsTakeItOver)
{
    xCFastMutex oMutex;
    // Plain counters: a gap in exclusion loses updates.
    unsigned uCount = 0;
    constexpr unsigned c_uRounds = 200000;
    auto Work = [&] {
        for (unsigned i = 0; i < c_uRounds; ++i)
        {
            oMutex.Lock();
            ++uCount;
            oMutex.Unlock();
        }
    };
    // The first thread to take the mutex is favoured, and keeps taking it while
    // the others arrive.
    std::atomic<bool> bFirstRunning{false};
    bool bFavoured = false;
    std::thread oFirst([&] {
        oMutex.Lock();
        bFavoured = oMutex.IsFavouring();
        oMutex.Unlock();
        bFirstRunning = true;
        Work();
    });
    while (!bFirstRunning)
        std::this_thread::yield();
    std::vector<std::thread> aOthers;
    for (int i = 0; i < 3; ++i)
        aOthers.emplace_back(Work);
    oFirst.join();
    for (std::thread& oThread : aOthers)
        oThread.join();
#if defined(__linux__) && !defined(__ANDROID__)
    EXPECT_TRUE(bFavoured);
#endif
    EXPECT_EQ(uCount, 4 * c_uRounds);
    EXPECT_FALSE(oMutex.IsFavouring());
}
