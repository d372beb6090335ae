// Threads: stack sizes, names, joinable and detached threads, the main thread and sleeping.
#include "Common/Kernel/Threads/xThread.h"

#include "Common/Kernel/Threads/xSemaphore.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace
{
// What a started thread sees of itself.
struct xSSeen
{
    size_t m_uStackSize = 0;
    int m_iDetachState = -1;
    char m_acName[32] = {};
    bool m_bMain = true;
    xCSemaphore* m_pDone = nullptr;
};

void LookAtSelf(void* data)
{
    xSSeen& oSeen = *static_cast<xSSeen*>(data);
    pthread_attr_t oAttributes;
    pthread_getattr_np(pthread_self(), &oAttributes);
    pthread_attr_getstacksize(&oAttributes, &oSeen.m_uStackSize);
    pthread_attr_getdetachstate(&oAttributes, &oSeen.m_iDetachState);
    pthread_attr_destroy(&oAttributes);
    pthread_getname_np(pthread_self(), oSeen.m_acName, sizeof(oSeen.m_acName));
    oSeen.m_bMain = xThread::IsMain();
}

xSSeen StartAndJoin(char const* name, xUInt32 stackSize)
{
    xSSeen oSeen;
    xCThreadStart const oStart(name, stackSize, xThreadPriority::eNormal, false, true);
    xThreadId uId = 0;
    xThreadId const uStarted = xThread::Start(oStart, LookAtSelf, &oSeen, &uId);
    EXPECT_NE(uStarted, 0u);
    EXPECT_EQ(uId, uStarted);
    xThread::Join(uStarted);
    return oSeen;
}
} // namespace

TEST(xThreadTest, StacksAreAtLeastTheMinimum)
{
    xUInt32 const uMin = PTHREAD_STACK_MIN > 8192 ? xUInt32(PTHREAD_STACK_MIN) : 8192u;
    struct
    {
        xUInt32 m_uAsked, m_uCreated;
    } const aCases[] = {{0, uMin},
                        {4096, uMin},
                        {8192, uMin},
                        // The system's minimum is 128 KiB on some processors.
                        {65536, std::max(65536u, uMin)},
                        {1u << 20, std::max(1u << 20, uMin)}};
    for (auto const& c : aCases)
    {
        SCOPED_TRACE(c.m_uAsked);
        EXPECT_EQ(xThread::GetCreatedStackSize(c.m_uAsked), c.m_uCreated);
        // Sanitizer run-times may enlarge the stacks they are asked for.
        EXPECT_GE(StartAndJoin("xStack", c.m_uAsked).m_uStackSize, c.m_uCreated);
    }
}

TEST(xThreadTest, NamesAreCutToWhatTheSystemTakes)
{
    struct
    {
        char const* m_szGiven;
        char const* m_szSeen;
    } const aCases[] = {{"xWorker", "xWorker"},
                        {"Exactly15Chars!", "Exactly15Chars!"},
                        {"AVeryLongThreadNameIndeed", "AVeryLongThread"},
                        {"", ""},
                        {nullptr, ""}};
    for (auto const& c : aCases)
    {
        SCOPED_TRACE(c.m_szSeen);
        xSSeen const oSeen = StartAndJoin(c.m_szGiven, 0);
        EXPECT_STREQ(oSeen.m_acName, c.m_szSeen);
        EXPECT_EQ(oSeen.m_iDetachState, PTHREAD_CREATE_JOINABLE);
        EXPECT_FALSE(oSeen.m_bMain);
    }
}

TEST(xThreadTest, ThreadsThatAreNotJoinableRunDetached)
{
    xCSemaphore oDone;
    xSSeen oSeen;
    oSeen.m_pDone = &oDone;
    xCThreadStart const oStart("xDetached", 0, xThreadPriority::eNormal, false, false);
    EXPECT_NE(xThread::Start(
                  oStart,
                  [](void* data) {
                      LookAtSelf(data);
                      static_cast<xSSeen*>(data)->m_pDone->Release(1);
                  },
                  &oSeen, nullptr),
              0u);
    oDone.Acquire();
    EXPECT_EQ(oSeen.m_iDetachState, PTHREAD_CREATE_DETACHED);
}

TEST(xThreadTest, JoinMultipleWaitsForEveryThread)
{
    static int s_aiDone[3];
    xCThreadStart const oStart("xMany", 0, xThreadPriority::eNormal, false, true);
    xThreadId auIds[3];
    for (int i = 0; i < 3; ++i)
    {
        s_aiDone[i] = 0;
        xThread::Start(
            oStart,
            [](void* data) {
                xThread::LocalSleep(1000);
                *static_cast<int*>(data) = 1;
            },
            &s_aiDone[i], &auIds[i]);
    }
    EXPECT_EQ(xThread::JoinMultiple(auIds, 3), 0);
    EXPECT_EQ(s_aiDone[0] + s_aiDone[1] + s_aiDone[2], 3);
    EXPECT_EQ(xThread::JoinMultiple(nullptr, 0), 0);
}

TEST(xThreadTest, LocalExitEndsTheThread)
{
    int iReached = 0;
    xCThreadStart const oStart("xExit", 0, xThreadPriority::eNormal, false, true);
    xThreadId const uId = xThread::Start(
        oStart,
        [](void* data) {
            xThread::LocalExit();
            *static_cast<int*>(data) = 1;
        },
        &iReached, nullptr);
    xThread::Join(uId);
    EXPECT_EQ(iReached, 0);
}

TEST(xThreadTest, RunCallsTheFunctionOnTheCallingThread)
{
    xCThreadStart oStart("xRun", 0, xThreadPriority::eHighest, true, true);
    oStart.SetRunThreadFunctions(true);
    EXPECT_EQ(oStart.GetName(), "xRun");
    EXPECT_EQ(oStart.GetPriority(), xThreadPriority::eHighest);
    EXPECT_TRUE(oStart.GetOption());
    char acBefore[32], acAfter[32];
    pthread_getname_np(pthread_self(), acBefore, sizeof(acBefore));
    xThreadId uRanOn = 0;
    oStart._SetFunction([](void* data) { *static_cast<xThreadId*>(data) = xThread::GetLocalId(); }, &uRanOn);
    oStart.Run();
    pthread_getname_np(pthread_self(), acAfter, sizeof(acAfter));
    EXPECT_EQ(uRanOn, xThread::GetLocalId());
    EXPECT_STREQ(acAfter, acBefore);
}

TEST(xThreadTest, TheLoadingThreadIsMainUntilChanged)
{
    xThreadId const uMain = xThread::GetMainId();
    EXPECT_EQ(uMain, xThread::GetLocalId());
    EXPECT_TRUE(xThread::IsMain());
    xThread::SetMainId(uMain + 1);
    EXPECT_FALSE(xThread::IsMain());
    xThread::SetMainId(uMain);
    EXPECT_TRUE(xThread::IsMain());
    EXPECT_GE(xThread::GetHardwareThreadsCount(), 1u);
}

TEST(xThreadTest, LocalSleepWaitsAtLeastTheGivenTime)
{
    auto const oStart = std::chrono::steady_clock::now();
    xThread::LocalSleep(3000);
    EXPECT_GE(std::chrono::steady_clock::now() - oStart, std::chrono::microseconds(3000));
    xThread::LocalSleep(0);
    xThread::LocalSleep(-5);
}
