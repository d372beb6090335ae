// Threads over POSIX: the start record, starting and joining, the calling
// thread's services and which thread is the main one.
#include "Common/Kernel/Threads/xThread.h"

#include "Common/Kernel/Threads/xThreadFunction.h"

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <type_traits>

static_assert(std::is_same_v<pthread_t, xThreadId>, "thread identifiers are POSIX thread identifiers");

namespace
{
xThreadId g_uMainThreadId = pthread_self();

constexpr xUInt32 c_uMinStackSize = 8192;
// The system refuses longer thread names.
constexpr unsigned c_uMaxOsNameLength = 15;

// The per-thread start and stop functions that units registered.
void InvokeThreadFunctions(bool start)
{
    xCThreadFunction::InvokeAll(start);
}

// What a new thread starts from: its own copy of the start record, so that one
// record may start several threads at once, and the name as the system takes it.
struct xSThreadLaunch
{
    explicit xSThreadLaunch(xCThreadStart const& start) : m_oStart(start)
    {
        xCTStr<char> const& sName = start.GetName();
        unsigned const uLength = sName.GetLength() < c_uMaxOsNameLength ? sName.GetLength() : c_uMaxOsNameLength;
        std::memcpy(m_acOsName, sName.Sz(), uLength);
        m_acOsName[uLength] = 0;
    }

    xCThreadStart m_oStart;
    char m_acOsName[c_uMaxOsNameLength + 1];
};

void* ThreadProcedure(void* launch)
{
    // Off the heap at once: the function may end the thread with LocalExit.
    xSThreadLaunch* const pLaunch = static_cast<xSThreadLaunch*>(launch);
    xSThreadLaunch const oLaunch = *pLaunch;
    delete pLaunch;
    pthread_setname_np(pthread_self(), oLaunch.m_acOsName);
    oLaunch.m_oStart.Run();
    return nullptr;
}
} // namespace

xCThreadStart::xCThreadStart(char const* name, xUInt32 stackSize, xThreadPriority::EType priority, bool option,
                             bool joinable)
    : m_sName(name ? name : ""), m_uStackSize(stackSize), m_ePriority(priority), m_bOption(option),
      m_bJoinable(joinable), m_bRunThreadFunctions(false), m_pFunction(nullptr), m_pUserData(nullptr)
{
}

void xCThreadStart::Run() const
{
    // The profiler would be told the thread's name here; it has no use for it on this platform.
    if (m_bRunThreadFunctions)
        InvokeThreadFunctions(true);
    if (m_pFunction)
        m_pFunction(m_pUserData);
    if (m_bRunThreadFunctions)
        InvokeThreadFunctions(false);
}

void xCThreadStart::_SetFunction(void (*function)(void*), void* userData) const
{
    m_pFunction = function;
    m_pUserData = userData;
}

xUInt32 xThread::GetCreatedStackSize(xUInt32 stackSize)
{
    xUInt32 uSize = stackSize > c_uMinStackSize ? stackSize : c_uMinStackSize;
    long const lSystemMin = PTHREAD_STACK_MIN;
    if (lSystemMin > 0 && uSize < xUInt64(lSystemMin))
        uSize = xUInt32(lSystemMin);
    return uSize;
}

xThreadId xThread::Start(xCThreadStart const& start, void (*function)(void*), void* userData, xThreadId* id)
{
    start._SetFunction(function, userData);
    pthread_attr_t oAttributes;
    if (pthread_attr_init(&oAttributes) != 0)
        return 0;
    pthread_attr_setstacksize(&oAttributes, GetCreatedStackSize(start.GetStackSize()));
    pthread_attr_setdetachstate(&oAttributes, start.IsJoinable() ? PTHREAD_CREATE_JOINABLE : PTHREAD_CREATE_DETACHED);
    xSThreadLaunch* const pLaunch = new xSThreadLaunch(start);
    pthread_t oThread;
    int const iResult = pthread_create(&oThread, &oAttributes, ThreadProcedure, pLaunch);
    pthread_attr_destroy(&oAttributes);
    if (iResult != 0)
    {
        delete pLaunch;
        return 0;
    }
    if (id)
        *id = oThread;
    return oThread;
}

void xThread::Join(xThreadId id)
{
    pthread_join(id, nullptr);
}

int xThread::JoinMultiple(xThreadId* ids, unsigned int count)
{
    int iResult = 0;
    for (unsigned int i = 0; i < count; ++i)
        iResult = pthread_join(ids[i], nullptr);
    return iResult;
}

void xThread::LocalSleep(long long microseconds)
{
    if (microseconds <= 0)
        return;
    // nanosleep rather than usleep: usleep's argument is 32-bit.
    timespec oLeft = {time_t(microseconds / 1000000), long(microseconds % 1000000) * 1000};
    while (nanosleep(&oLeft, &oLeft) != 0 && errno == EINTR)
    {
    }
}

void xThread::LocalYield() {}

void xThread::LocalSetName(xCTStr<char> const&) {}

void xThread::LocalExit()
{
    pthread_exit(nullptr);
}

xThreadId xThread::GetLocalId()
{
    return pthread_self();
}

void xThread::SetMainId(xThreadId id)
{
    g_uMainThreadId = id;
}

xThreadId xThread::GetMainId()
{
    return g_uMainThreadId;
}

bool xThread::IsMain()
{
    return pthread_equal(pthread_self(), g_uMainThreadId) != 0;
}

unsigned int xThread::GetHardwareThreadsCount()
{
    return unsigned(sysconf(_SC_NPROCESSORS_ONLN));
}

timespec xThread::_GetDeadline(long long microseconds)
{
    timespec oNow;
    clock_gettime(CLOCK_MONOTONIC, &oNow);
    if (microseconds < 0)
        microseconds = 0;
    long long const llNanoseconds = oNow.tv_nsec + (microseconds % 1000000) * 1000;
    oNow.tv_sec += time_t(microseconds / 1000000 + llNanoseconds / 1000000000);
    oNow.tv_nsec = long(llNanoseconds % 1000000000);
    return oNow;
}
