// Per-thread start and stop functions: newest first in both directions, null
// functions skipped, and run around the function of a thread that asks.
#include "Common/Kernel/Threads/xThreadFunction.h"

#include "Common/Kernel/Threads/xThread.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// Each thread's calls apart: threads of other tests may run these too.
std::mutex g_oLogProtect;
std::map<xThreadId, std::string> g_oLogs;

void Log(char c)
{
    std::lock_guard<std::mutex> const oLock(g_oLogProtect);
    g_oLogs[xThread::GetLocalId()] += c;
}

std::string TakeLog(xThreadId id)
{
    std::lock_guard<std::mutex> const oLock(g_oLogProtect);
    std::string sLog;
    sLog.swap(g_oLogs[id]);
    return sLog;
}

template <char C>
void LogCall(bool start)
{
    Log(start ? C : char(C - 'A' + 'a'));
}
} // namespace

TEST(xThreadFunctionTest, AnEmptyListCallsNothing)
{
    // Set aside whatever the units registered, and put it back in its order.
    std::vector<xCThreadFunction*> vpRegistered;
    if (xCThreadFunction::xSList* pList = xCThreadFunction::GetGlobalList())
        for (xCThreadFunction* p = pList->m_pFirst; p != xCThreadFunction::GetEnd(); p = p->GetNext())
            vpRegistered.push_back(p);
    for (xCThreadFunction* p : vpRegistered)
        p->_Unregister();
    EXPECT_EQ(xCThreadFunction::GetGlobalList(), nullptr);
    EXPECT_EQ(xCThreadFunction::InvokeAll(true), 0u);
    for (auto it = vpRegistered.rbegin(); it != vpRegistered.rend(); ++it)
        (*it)->_Register();
    if (!vpRegistered.empty())
    {
        EXPECT_EQ(xCThreadFunction::GetGlobalList()->m_pFirst, vpRegistered.front());
    }
}

TEST(xThreadFunctionTest, CallsTheSetFunctionsNewestFirstBothWays)
{
    unsigned const uBefore = xCThreadFunction::InvokeAll(true);
    xCThreadFunction::InvokeAll(false);
    TakeLog(xThread::GetLocalId());
    xCThreadFunction const oA(&LogCall<'A'>, "A");
    xCThreadFunction oNull(nullptr, "Null");
    xCThreadFunction const oB(&LogCall<'B'>, "B");
    EXPECT_FALSE(oNull.Invoke(true));
    EXPECT_EQ(xCThreadFunction::InvokeAll(true), uBefore + 2);
    EXPECT_EQ(xCThreadFunction::InvokeAll(false), uBefore + 2);
    EXPECT_EQ(TakeLog(xThread::GetLocalId()), "BAba");
}

TEST(xThreadFunctionTest, AThreadRunsThemAroundItsFunctionWhenAsked)
{
    xCThreadFunction const oA(&LogCall<'A'>, "A");
    xCThreadFunction const oB(&LogCall<'B'>, "B");
    for (bool bRun : {true, false})
    {
        SCOPED_TRACE(bRun);
        xCThreadStart oStart("Functions", 0, xThreadPriority::eNormal, false, true);
        oStart.SetRunThreadFunctions(bRun);
        xThreadId const uId = xThread::Start(oStart, [](void*) { Log('|'); }, nullptr, nullptr);
        ASSERT_NE(uId, 0u);
        xThread::Join(uId);
        EXPECT_EQ(TakeLog(uId), bRun ? "BA|ba" : "|");
    }
}
