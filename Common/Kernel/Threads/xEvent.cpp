// An event over a POSIX condition variable and mutex.
#include "Common/Kernel/Threads/xEvent.h"

#include "Common/Kernel/Threads/xThread.h"

#include <cerrno>

// Blocks threads until another thread signals, by watching a counter instead of a flag. Wait and
// Signal both touch the counter under the mutex, so no signal can slip in between a waiter's check
// and its sleep.
xCEvent::xCEvent() : m_oCondition(PTHREAD_COND_INITIALIZER), m_oMutex(PTHREAD_MUTEX_INITIALIZER), m_uSignalCount(0) {}

void xCEvent::Initialize()
{
    m_oCondition = PTHREAD_COND_INITIALIZER;
    m_oMutex = PTHREAD_MUTEX_INITIALIZER;
    m_uSignalCount = 0;
}

void xCEvent::Wait(long long microseconds)
{
    pthread_mutex_lock(&m_oMutex);
    // Only a change from this snapshot ends the wait: entered at 5, it lasts until a Signal makes
    // it 6.
    xUInt64 const uSignalCount = m_uSignalCount;
    if (microseconds == c_llInfinite)
    {
        while (m_uSignalCount == uSignalCount)
            pthread_cond_wait(&m_oCondition, &m_oMutex);
    }
    else
    {
        // An absolute deadline taken once, so a spurious wake-up does not restart the full time.
        timespec const oUntil = xThread::_GetDeadline(microseconds);
        while (m_uSignalCount == uSignalCount)
            if (pthread_cond_clockwait(&m_oCondition, &m_oMutex, CLOCK_MONOTONIC, &oUntil) == ETIMEDOUT)
                break;
    }
    pthread_mutex_unlock(&m_oMutex);
}

void xCEvent::Signal()
{
    pthread_mutex_lock(&m_oMutex);
    ++m_uSignalCount;
    pthread_cond_broadcast(&m_oCondition);
    pthread_mutex_unlock(&m_oMutex);
}
