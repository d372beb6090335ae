// The contended paths of the fast mutex: a short spin, then futex waits.
#include "Common/Kernel/Threads/xFastMutex.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
long Futex(std::atomic<int>* word, int operation, int value)
{
    return syscall(SYS_futex, reinterpret_cast<int*>(word), operation | FUTEX_PRIVATE_FLAG, value, nullptr, nullptr, 0);
}
} // namespace

void xCFastMutex::_LockContended()
{
    // A holder of the pools' lock keeps it for a few instructions.
    for (int i = 0; i < 64; ++i)
    {
        int iExpected = 0;
        if (m_aiState.load(std::memory_order_relaxed) == 0 &&
            m_aiState.compare_exchange_weak(iExpected, 1, std::memory_order_acquire, std::memory_order_relaxed))
            return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    // Marked as waited for; sleeps while someone holds it.
    while (m_aiState.exchange(2, std::memory_order_acquire) != 0)
        Futex(&m_aiState, FUTEX_WAIT, 2);
}

void xCFastMutex::_WakeOne()
{
    Futex(&m_aiState, FUTEX_WAKE, 1);
}
