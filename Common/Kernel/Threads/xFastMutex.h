// A non-recursive mutex of one atomic word: taking it free is one
// compare-exchange, giving it back a plain release store (no locked
// instruction); a thread that finds it taken spins a little, then yields
// until it is free. For the short sections of the pools. Constant-initialised,
// so it serves before static construction.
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
        if (!TryLock())
            _LockContended();
    }
    void Unlock() { m_abTaken.store(false, std::memory_order_release); }
    bool TryLock()
    {
        bool bExpected = false;
        return m_abTaken.compare_exchange_strong(bExpected, true, std::memory_order_acquire, std::memory_order_relaxed);
    }

private:
    void _LockContended();

    std::atomic<bool> m_abTaken{false};
};
