// Mutexes: exclusion between threads, recursion, uncreated mutexes.
#include "Common/Kernel/Threads/xMutex.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// TryLock from another thread.
bool TryLockElsewhere(xCMutex& mutex)
{
    bool bTaken = false;
    std::thread([&] {
        bTaken = mutex.TryLock();
        if (bTaken)
            mutex.Unlock();
    }).join();
    return bTaken;
}
} // namespace

TEST(xMutexTest, AHeldMutexRefusesOtherThreads)
{
    for (bool bRecursive : {false, true})
    {
        SCOPED_TRACE(bRecursive);
        xCMutex oMutex(bRecursive, "xMutexTest");
        EXPECT_TRUE(oMutex.IsInitialized());
        oMutex.Lock();
        EXPECT_FALSE(TryLockElsewhere(oMutex));
        oMutex.Unlock();
        EXPECT_TRUE(TryLockElsewhere(oMutex));
        EXPECT_FALSE(oMutex.TimedLock(1000));
        EXPECT_TRUE(TryLockElsewhere(oMutex));
    }
}

TEST(xMutexTest, ARecursiveMutexIsTakenAgainByItsOwner)
{
    xCMutex oMutex(true, nullptr);
    oMutex.Lock();
    EXPECT_TRUE(oMutex.TryLock());
    oMutex.Unlock();
    EXPECT_FALSE(TryLockElsewhere(oMutex));
    oMutex.Unlock();
    EXPECT_TRUE(TryLockElsewhere(oMutex));

    xCMutex oPlain(false, nullptr);
    oPlain.Lock();
    EXPECT_FALSE(oPlain.TryLock());
    oPlain.Unlock();
}

TEST(xMutexTest, GuardsACounter)
{
    xCMutex oMutex(false, "xCounter");
    int iCounter = 0;
    std::vector<std::thread> aThreads;
    for (int i = 0; i < 4; ++i)
        aThreads.emplace_back([&] {
            for (int j = 0; j < 20000; ++j)
            {
                oMutex.Lock();
                ++iCounter;
                oMutex.Unlock();
            }
        });
    for (std::thread& oThread : aThreads)
        oThread.join();
    EXPECT_EQ(iCounter, 80000);
}

TEST(xMutexTest, UncreatedUntilInitialized)
{
    xCMutex oMutex{_xCNoInitArg()};
    EXPECT_FALSE(oMutex.IsInitialized());
    oMutex.Terminate();
    oMutex.Initialize(false, "later");
    EXPECT_TRUE(oMutex.IsInitialized());
    EXPECT_TRUE(oMutex.TryLock());
    oMutex.Unlock();
    oMutex.Terminate();
    EXPECT_FALSE(oMutex.IsInitialized());
}
