// The slow paths of the fast mutex: claiming it for the first thread, handing it
// over to the atomic word when a second thread comes, and waiting while it is taken.
#include "Common/Kernel/Threads/xFastMutex.h"

#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"

#include <sched.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>
#define X_FAST_MUTEX_FAVOURS 1
#endif

namespace
{
void Pause(unsigned round)
{
    if (round < 64)
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    else
        sched_yield();
}

#ifdef X_FAST_MUTEX_FAVOURS
long MemoryBarrierCall(int command)
{
    return syscall(__NR_membarrier, command, 0, 0);
}

// The process may use the expedited barrier from now on.
bool RegisterBarrier()
{
    long const lCommands = MemoryBarrierCall(MEMBARRIER_CMD_QUERY);
    if (lCommands < 0 || !(lCommands & MEMBARRIER_CMD_PRIVATE_EXPEDITED))
        return false;
    return MemoryBarrierCall(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0;
}

// Registered once as the library loads, while the process mostly has one
// thread: the kernel then only fences, where with other threads sharing the
// memory it waits out a grace period (tens of milliseconds on a busy
// machine), which the first claim of a mutex would pay on the way to the
// first frame. The claims after find the process registered.
bool const g_bRegisteredAtLoad = RegisterBarrier();

// A full memory barrier on every running thread of the process.
bool ProcessBarrier()
{
    if (MemoryBarrierCall(MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0)
        return true;
    // A forked child may have lost the registration.
    return RegisterBarrier() && MemoryBarrierCall(MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0;
}
#else
bool RegisterBarrier()
{
    return false;
}

bool ProcessBarrier()
{
    return false;
}
#endif
} // namespace

void xCFastMutex::_LockSlow()
{
    for (unsigned uRound = 0;; ++uRound)
    {
        int iMode = m_aiMode.load(std::memory_order_acquire);
        switch (iMode)
        {
        case eUnclaimed:
            if (m_aiMode.compare_exchange_strong(iMode, eClaiming, std::memory_order_acq_rel))
            {
                bool const bFavours = RegisterBarrier();
                if (bFavours)
                    m_uFavoured.store(_GetThreadId(), std::memory_order_relaxed);
                m_aiMode.store(bFavours ? eFavoured : eShared, std::memory_order_release);
            }
            continue;
        case eFavoured:
            if (_TryFavoured())
                return;
            if (m_aiMode.compare_exchange_strong(iMode, eRevoking, std::memory_order_acq_rel))
            {
                // The favoured thread stores its flag, then reads the mode with no
                // fence of its own: the barrier puts one between the two, so it
                // either sees the mode changed or its flag is seen here.
                if (!ProcessBarrier())
                {
                    m_aiMode.store(eShared, std::memory_order_release);
                    xFATAL_STOP();
                }
                for (unsigned uWait = 0; m_abFavouredIn.load(std::memory_order_acquire); ++uWait)
                    Pause(uWait);
                m_aiMode.store(eShared, std::memory_order_release);
            }
            continue;
        case eShared:
            // Reads until it looks free, so waiters do not bounce its cache line.
            if (!m_abTaken.load(std::memory_order_relaxed) && _TryTake())
                return;
            break;
        default:
            break;
        }
        Pause(uRound);
    }
}
