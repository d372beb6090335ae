// An event without signalled state: a Signal wakes the threads waiting at that
// moment and is otherwise lost.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

#include <pthread.h>

class xCEvent
{
public:
    // Waits without limit.
    static constexpr long long c_llInfinite = 9223372036854775807LL;

    xCEvent();
    ~xCEvent() {}
    xCEvent(xCEvent const&) = delete;
    xCEvent& operator=(xCEvent const&) = delete;

    void Initialize();
    void Terminate() {}

    // Waits until signalled or until the microseconds have passed.
    void Wait(long long microseconds);
    // Wakes every waiting thread.
    void Signal();

private:
    pthread_cond_t m_oCondition;
    pthread_mutex_t m_oMutex;
    // Counts signals, so that a waiter woken spuriously goes back to waiting.
    xUInt64 m_uSignalCount;
};
