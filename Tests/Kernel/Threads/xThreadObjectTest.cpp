// Thread objects: starting, stopping on request, joining and timed joining.
#include "Common/Kernel/Threads/xThreadObject.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
struct xSProcData
{
    xCProcThread* m_pThread = nullptr;
    std::atomic<bool> m_bRan{false};
    std::atomic<bool> m_bWasLocal{false};
    std::atomic<bool> m_bRelease{false};
};

void ProcBody(void* data)
{
    xSProcData* const pData = static_cast<xSProcData*>(data);
    pData->m_bWasLocal = pData->m_pThread->IsLocal();
    while (!pData->m_bRelease)
        xThread::LocalSleep(200);
    pData->m_bRan = true;
}

// Runs until it is asked to stop.
class xCStoppableThread : public xIThread
{
public:
    void Run() override
    {
        while (!IsStopRequired())
            xThread::LocalSleep(200);
        m_bStopped = true;
    }
    std::atomic<bool> m_bStopped{false};
};
} // namespace

TEST(xThreadObjectTest, AProcThreadCallsItsFunctionOnItsOwnThread)
{
    xSProcData oData;
    xCProcThread oThread(&ProcBody, &oData);
    oData.m_pThread = &oThread;
    EXPECT_FALSE(oThread.IsStarted());
    EXPECT_EQ(xCTStr<char>("xThread"), oThread.GetStart().GetName());
    EXPECT_EQ(65536u, oThread.GetStart().GetStackSize());
    EXPECT_TRUE(oThread.GetStart().IsJoinable());

    ASSERT_TRUE(oThread.Start(xCThreadStart("xProc", 16384, xThreadPriority::eNormal, false, true)));
    EXPECT_TRUE(oThread.IsStarted());
    EXPECT_NE(0u, oThread.GetId());
    EXPECT_FALSE(oThread.IsLocal());
    EXPECT_EQ(xCTStr<char>("xProc"), oThread.GetStart().GetName());
    EXPECT_FALSE(oThread.TryJoin());

    // A thread that has not ended is not joined, and stays started.
    EXPECT_FALSE(oThread.TimedJoin(2000));
    EXPECT_TRUE(oThread.IsStarted());
    oData.m_bRelease = true;
    EXPECT_TRUE(oThread.TimedJoin(10000000));
    EXPECT_FALSE(oThread.IsStarted());
    EXPECT_EQ(0u, oThread.GetId());
    EXPECT_TRUE(oData.m_bRan);
    EXPECT_TRUE(oData.m_bWasLocal);
    EXPECT_TRUE(oThread.TimedJoin(0));

    // A copy takes the function and pointer, not the thread.
    xCProcThread oCopy(oThread);
    EXPECT_FALSE(oCopy.IsStarted());
    oData.m_pThread = &oCopy;
    oData.m_bRan = false;
    oData.m_bWasLocal = false;
    ASSERT_TRUE(oCopy.Start(oCopy.GetStart()));
    oCopy.Join();
    EXPECT_TRUE(oData.m_bRan);
    EXPECT_TRUE(oData.m_bWasLocal);

    // Without a function the thread just ends.
    xCProcThread oEmpty;
    ASSERT_TRUE(oEmpty.Start(oEmpty.GetStart()));
    oEmpty.Join();
    EXPECT_FALSE(oEmpty.IsStarted());
}

TEST(xThreadObjectTest, AThreadStopsWhenAskedTo)
{
    xCStoppableThread oThread;
    EXPECT_FALSE(oThread.IsStopRequired());
    ASSERT_TRUE(oThread.Start(oThread.GetStart()));
    oThread.RequireStop();
    EXPECT_TRUE(oThread.IsStopRequired());
    oThread.Join();
    EXPECT_TRUE(oThread.m_bStopped);
    EXPECT_FALSE(oThread.IsStarted());
    // Joining a thread that is not started does nothing.
    oThread.Join();
}
