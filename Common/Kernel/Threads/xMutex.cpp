// A mutex over POSIX threads, recursive or not.
#include "Common/Kernel/Threads/xMutex.h"

// Wraps a POSIX mutex whose lifetime is tracked by one flag, set by Initialize and cleared by
// Terminate. The locking calls do not test that flag, so Initialize must come first.
xCMutex::xCMutex(bool recursive, char const* name) : m_oMutex(), m_oAttributes(), m_bInitialized(false)
{
    Initialize(recursive, name);
}

xCMutex::xCMutex(_xCNoInitArg const&) : m_oMutex(), m_oAttributes(), m_bInitialized(false) {}

xCMutex::~xCMutex()
{
    if (m_bInitialized)
        Terminate();
}

void xCMutex::Initialize(bool recursive, char const*)
{
    pthread_mutexattr_init(&m_oAttributes);
    // A recursive mutex needs one Unlock per Lock; with the normal type, a thread locking again
    // deadlocks on itself.
    pthread_mutexattr_settype(&m_oAttributes, recursive ? PTHREAD_MUTEX_RECURSIVE : PTHREAD_MUTEX_NORMAL);
    pthread_mutex_init(&m_oMutex, &m_oAttributes);
    m_bInitialized = true;
}

void xCMutex::Terminate()
{
    // Makes a repeated Terminate, or one before Initialize, do nothing.
    if (!m_bInitialized)
        return;
    m_bInitialized = false;
    pthread_mutex_destroy(&m_oMutex);
    pthread_mutexattr_destroy(&m_oAttributes);
}

void xCMutex::Lock()
{
    pthread_mutex_lock(&m_oMutex);
}

void xCMutex::Unlock()
{
    pthread_mutex_unlock(&m_oMutex);
}

bool xCMutex::TryLock()
{
    return pthread_mutex_trylock(&m_oMutex) == 0;
}

bool xCMutex::TimedLock(long long)
{
    return false;
}
