// A non-recursive mutex for the short sections of the pools, constant-initialised
// so it serves before static construction.
//
// It favours the first thread that takes it: while no other thread has wanted
// it, that thread takes and gives it back with plain stores (no locked
// instruction). The first other thread that wants it waits the favoured one out
// behind a process-wide memory barrier; from then on every thread takes one
// atomic word (one compare-exchange to take, a release store to give back, a
// short spin and then yields while it is taken). Where the barrier is not
// available the mutex starts on the atomic word.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

#include <atomic>

class xCFastMutex
{
public:
    constexpr xCFastMutex() = default;
    xCFastMutex(xCFastMutex const&) = delete;
    xCFastMutex& operator=(xCFastMutex const&) = delete;

    void Lock()
    {
        int const iMode = m_aiMode.load(std::memory_order_acquire);
        if (iMode == eFavoured)
        {
            if (_TryFavoured())
                return;
        }
        else if (iMode == eShared && _TryTake())
            return;
        _LockSlow();
    }
    void Unlock()
    {
        if (m_abFavouredIn.load(std::memory_order_relaxed) && _IsFavouredThread())
            m_abFavouredIn.store(false, std::memory_order_release);
        else
            m_abTaken.store(false, std::memory_order_release);
    }

    // True while the favoured thread takes the mutex with plain stores.
    bool IsFavouring() const { return m_aiMode.load(std::memory_order_acquire) == eFavoured; }

private:
    enum : int
    {
        eUnclaimed,
        eClaiming,
        eFavoured,
        eRevoking,
        eShared
    };

    static xUIntPtr _GetThreadId()
    {
        return reinterpret_cast<xUIntPtr>(__builtin_thread_pointer());
    }
    bool _IsFavouredThread() const { return m_uFavoured.load(std::memory_order_relaxed) == _GetThreadId(); }
    bool _TryFavoured()
    {
        if (!_IsFavouredThread())
            return false;
        m_abFavouredIn.store(true, std::memory_order_relaxed);
        // Keeps the store before the load; the revoking thread's barrier orders them
        // for the processor (see _LockSlow).
        std::atomic_signal_fence(std::memory_order_seq_cst);
        if (m_aiMode.load(std::memory_order_relaxed) == eFavoured)
            return true;
        m_abFavouredIn.store(false, std::memory_order_release);
        return false;
    }
    bool _TryTake()
    {
        bool bExpected = false;
        return m_abTaken.compare_exchange_strong(bExpected, true, std::memory_order_acquire, std::memory_order_relaxed);
    }
    void _LockSlow();

    std::atomic<int> m_aiMode{eUnclaimed};
    std::atomic<bool> m_abFavouredIn{false};
    std::atomic<bool> m_abTaken{false};
    std::atomic<xUIntPtr> m_uFavoured{0};
};
