// Thread objects over xThread.
#include "Common/Kernel/Threads/xThreadObject.h"

#include "Common/Kernel/Time/xTime.h"

// Start launches a thread on _Body, which records its own id, calls the virtual Run and raises
// m_bEnded once that returns. Join and TimedJoin work from the handle in m_uStarted, while the id
// and the two flags are shared between threads and so go through atomics. The thread reaches the
// object through a raw pointer, so the object must live until the thread is done with it.
xIThread::xIThread()
    : m_uStarted(0), m_uId(0), m_bStopRequired(false), m_bEnded(false),
      m_oStart("xThread", 65536, xThreadPriority::eNormal, false, true)
{
}

xIThread::xIThread(xIThread const& other)
    : m_uStarted(0), m_uId(0), m_bStopRequired(false), m_bEnded(false), m_oStart(other.m_oStart)
{
}

xIThread::~xIThread() = default;

bool xIThread::Start(xCThreadStart const& start)
{
    m_oStart = start;
    // Cleared before the thread exists: cleared later, it could wipe out the mark of a thread that
    // had already finished.
    __atomic_store_n(&m_bEnded, false, __ATOMIC_SEQ_CST);
    xThreadId uId = 0;
    m_uStarted = xThread::Start(m_oStart, &_Body, this, &uId);
    // The thread writes its id too, so that it knows itself before Start returns.
    __atomic_store_n(&m_uId, uId, __ATOMIC_SEQ_CST);
    return m_uStarted != 0;
}

void xIThread::Join()
{
    if (m_uStarted == 0)
        return;
    xThread::Join(m_uStarted);
    // With the handle at 0 a second Join returns at once.
    m_uStarted = 0;
    __atomic_store_n(&m_uId, xThreadId(0), __ATOMIC_SEQ_CST);
}

bool xIThread::TimedJoin(long long microseconds)
{
    if (m_uStarted == 0)
        return true;
    // Joining is polled: the device's threads have no timed join.
    long long const iDeadline = xTime::GetUpTime() + microseconds;
    while (!__atomic_load_n(&m_bEnded, __ATOMIC_SEQ_CST))
    {
        // Tested after the end flag, so a timeout of 0 still joins a thread that has already
        // ended.
        if (xTime::GetUpTime() >= iDeadline)
            return false;
        xTime::Sleep(1000);
    }
    Join();
    return true;
}

bool xIThread::IsLocal() const
{
    xThreadId const uId = __atomic_load_n(&m_uId, __ATOMIC_SEQ_CST);
    // Id 0 stands for no thread and never matches a caller.
    return uId != 0 && xThread::GetLocalId() == uId;
}

void xIThread::_Body(void* thread)
{
    xIThread* const pThread = static_cast<xIThread*>(thread);
    __atomic_store_n(&pThread->m_uId, xThread::GetLocalId(), __ATOMIC_SEQ_CST);
    pThread->Run();
    __atomic_store_n(&pThread->m_bEnded, true, __ATOMIC_SEQ_CST);
}

void xCProcThread::Run()
{
    if (m_pFunction)
        m_pFunction(m_pUserData);
}
