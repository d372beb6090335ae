// A counting semaphore over a process-private POSIX unnamed semaphore.
#include "Common/Kernel/Threads/xSemaphore.h"

#include "Common/Kernel/Threads/xThread.h"

#include <cerrno>

// Counts permits: Release posts them, and Acquire or TryAcquire takes one each, sleeping while
// there are none. The flag lets Terminate run twice, or on an uncreated semaphore, without
// destroying anything.
xCSemaphore::xCSemaphore() : m_bInitialized(false), m_oSemaphore()
{
    Initialize(0);
}

xCSemaphore::xCSemaphore(unsigned int initialCount) : m_bInitialized(false), m_oSemaphore()
{
    Initialize(initialCount);
}

xCSemaphore::xCSemaphore(_xCNoInitArg const&) : m_bInitialized(false), m_oSemaphore() {}

xCSemaphore::~xCSemaphore()
{
    Terminate();
}

void xCSemaphore::Initialize(unsigned int)
{
    sem_init(&m_oSemaphore, 0, 0);
    m_bInitialized = true;
}

void xCSemaphore::Terminate()
{
    if (!m_bInitialized)
        return;
    m_bInitialized = false;
    sem_destroy(&m_oSemaphore);
}

void xCSemaphore::Acquire()
{
    // A signal handler can interrupt the wait with no permit taken, so EINTR tries again.
    while (sem_wait(&m_oSemaphore) != 0 && errno == EINTR)
    {
    }
}

bool xCSemaphore::TryAcquire(unsigned int milliseconds)
{
    // Widened before multiplying, as 5000000 ms gives 5000000000 microseconds, beyond 32 bits. The
    // deadline is absolute, so retries after EINTR do not lengthen the wait.
    timespec const oUntil = xThread::_GetDeadline((long long)milliseconds * 1000);
    int iResult;
    while ((iResult = sem_clockwait(&m_oSemaphore, CLOCK_MONOTONIC, &oUntil)) != 0 && errno == EINTR)
    {
    }
    return iResult == 0;
}

void xCSemaphore::Release(unsigned int count)
{
    for (unsigned int i = 0; i < count; ++i)
        sem_post(&m_oSemaphore);
}
