// Threads over POSIX: the start record, starting and joining, the calling
// thread's services and which thread is the main one.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <ctime>

// A POSIX thread identifier.
using xThreadId = unsigned long;

namespace xThreadPriority
{
// Kept in the start record; not applied on this platform.
enum EType
{
    eIdle = 0,
    eLowest = 1,
    eBelowNormal = 2,
    eNormal = 3,
    eAboveNormal = 4,
    eHighest = 5,
    eTimeCritical = 6,
};
} // namespace xThreadPriority

// The description of a thread to start. Each started thread works on its own
// copy, so one record may start several threads.
class xCThreadStart
{
public:
    // The name is viewed, not copied (a started thread keeps its own copy). The option is kept and not used on this platform;
    // a thread that is not joinable is created detached.
    xCThreadStart(char const* name, xUInt32 stackSize, xThreadPriority::EType priority, bool option, bool joinable);

    // The thread's sequence on the calling thread, without naming it.
    void Run() const;

    xCTStr<char> const& GetName() const { return m_sName; }
    xUInt32 GetStackSize() const { return m_uStackSize; }
    xThreadPriority::EType GetPriority() const { return m_ePriority; }
    bool GetOption() const { return m_bOption; }
    bool IsJoinable() const { return m_bJoinable; }
    // Whether the per-thread start and stop functions run around the thread's function.
    bool RunsThreadFunctions() const { return m_bRunThreadFunctions; }
    void SetRunThreadFunctions(bool run) { m_bRunThreadFunctions = run; }

    // The function and its data, set by xThread::Start.
    void _SetFunction(void (*function)(void*), void* userData) const;

private:
    xCTStr<char> m_sName;
    xUInt32 m_uStackSize;
    xThreadPriority::EType m_ePriority;
    bool m_bOption;
    bool m_bJoinable;
    bool m_bRunThreadFunctions;
    mutable void (*m_pFunction)(void*);
    mutable void* m_pUserData;
};

namespace xThread
{
// Starts a thread running function(userData) with a stack of at least
// max(stack size, 8192) bytes (or the system's minimum); the name is cut to the
// system's 15 characters. Returns the thread's identifier, also stored through
// id when not null; 0 when the thread could not be created.
xThreadId Start(xCThreadStart const& start, void (*function)(void*), void* userData, xThreadId* id);
// The stack size a thread is created with for the record's stack size.
xUInt32 GetCreatedStackSize(xUInt32 stackSize);

// Waits for the thread to end, discarding its result.
void Join(xThreadId id);
// Joins each thread in order; returns the last join's result (0 for none).
int JoinMultiple(xThreadId* ids, unsigned int count);

void LocalSleep(long long microseconds);
void LocalYield();
void LocalSetName(xCTStr<char> const& name);
[[noreturn]] void LocalExit();
xThreadId GetLocalId();

// The main thread: the loading thread, then the game thread once the kernel has started.
void SetMainId(xThreadId id);
xThreadId GetMainId();
bool IsMain();

unsigned int GetHardwareThreadsCount();

// The monotonic time the given microseconds from now, for timed waits.
timespec _GetDeadline(long long microseconds);
} // namespace xThread
