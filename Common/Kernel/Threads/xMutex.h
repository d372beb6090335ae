// A mutex over POSIX threads, recursive or not.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

#include <pthread.h>

class xCMutex
{
public:
    // Creates the mutex at once; the name is not kept.
    xCMutex(bool recursive, char const* name);
    // Leaves the mutex uncreated until Initialize.
    explicit xCMutex(_xCNoInitArg const& noInit);
    ~xCMutex();
    xCMutex(xCMutex const&) = delete;
    xCMutex& operator=(xCMutex const&) = delete;

    void Initialize(bool recursive, char const* name);
    void Terminate();
    bool IsInitialized() const { return m_bInitialized; }

    void Lock();
    void Unlock();
    // True when the mutex was taken without waiting.
    bool TryLock();
    // Timed locking is not available on this platform: always false, takes nothing.
    bool TimedLock(long long microseconds);

private:
    pthread_mutex_t m_oMutex;
    pthread_mutexattr_t m_oAttributes;
    bool m_bInitialized;
};
