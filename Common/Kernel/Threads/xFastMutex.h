// A non-recursive mutex of one atomic word: taking it free is one exchange,
// giving it back one more; only contention reaches the kernel (a futex wait
// and wake). Constant-initialised, so it serves before static construction.
#pragma once

#include <atomic>

class xCFastMutex
{
public:
    constexpr xCFastMutex() = default;
    xCFastMutex(xCFastMutex const&) = delete;
    xCFastMutex& operator=(xCFastMutex const&) = delete;

    void Lock()
    {
        int iExpected = 0;
        if (m_aiState.compare_exchange_strong(iExpected, 1, std::memory_order_acquire, std::memory_order_relaxed))
            return;
        _LockContended();
    }
    void Unlock()
    {
        if (m_aiState.exchange(0, std::memory_order_release) == 2)
            _WakeOne();
    }
    bool TryLock()
    {
        int iExpected = 0;
        return m_aiState.compare_exchange_strong(iExpected, 1, std::memory_order_acquire, std::memory_order_relaxed);
    }

private:
    void _LockContended();
    void _WakeOne();

    // 0 free, 1 taken, 2 taken with waiters.
    std::atomic<int> m_aiState{0};
};
