// A counting semaphore over a process-private POSIX unnamed semaphore.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

#include <semaphore.h>

class xCSemaphore
{
public:
    // Every construction starts the count at 0; the argument is not used.
    xCSemaphore();
    explicit xCSemaphore(unsigned int initialCount);
    // Leaves the semaphore uncreated until Initialize.
    explicit xCSemaphore(_xCNoInitArg const& noInit);
    ~xCSemaphore();
    xCSemaphore(xCSemaphore const&) = delete;
    xCSemaphore& operator=(xCSemaphore const&) = delete;

    void Initialize(unsigned int initialCount);
    void Terminate();
    bool IsInitialized() const { return m_bInitialized; }

    // Waits until the count is positive and takes one.
    void Acquire();
    // True when one could be taken within the given milliseconds.
    bool TryAcquire(unsigned int milliseconds);
    // Adds count to the count, one post each.
    void Release(unsigned int count);

private:
    bool m_bInitialized;
    sem_t m_oSemaphore;
};
