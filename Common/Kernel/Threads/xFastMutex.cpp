// The contended path of the fast mutex: a short spin, then yields.
#include "Common/Kernel/Threads/xFastMutex.h"

#include <sched.h>

void xCFastMutex::_LockContended()
{
    for (unsigned i = 0;; ++i)
    {
        // Reads until it looks free, so waiters do not bounce its cache line.
        if (!m_abTaken.load(std::memory_order_relaxed) && TryLock())
            return;
        if (i < 64)
        {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        else
            sched_yield();
    }
}
