// The task scheduler: cuts task sets into ranges that worker threads and the
// waiting thread run. On this platform no worker is ever started and queueing
// a task set is a fatal stop; the machinery stays for the array steps'
// parallel mode, which nothing turns on.
#pragma once

#include "Common/Kernel/Threads/xMutex.h"
#include "Common/Kernel/Threads/xSemaphore.h"
#include "Common/Kernel/Scheduling/xTaskSet.h"
#include "Common/Kernel/Threads/xThreadObject.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"

class xCTaskScheduler;

// A worker: runs queued ranges until it is asked to stop.
class xCTaskSchedulerThread : public xIThread
{
public:
    xCTaskSchedulerThread() : m_pScheduler(nullptr), m_iThreadIndex(-1) {}

    void Run() override;

    void _Set(xCTaskScheduler& scheduler, int threadIndex)
    {
        m_pScheduler = &scheduler;
        m_iThreadIndex = threadIndex;
    }
    int GetThreadIndex() const { return m_iThreadIndex; }

private:
    xCTaskScheduler* m_pScheduler;
    int m_iThreadIndex; // 1 and up, -1 until set
};

class xCTaskScheduler
{
public:
    xCTaskScheduler();
    // Frees the pipe and destroys the workers.
    ~xCTaskScheduler();
    xCTaskScheduler(xCTaskScheduler const&) = delete;
    xCTaskScheduler& operator=(xCTaskScheduler const&) = delete;

    // Starts one worker per processor online but one.
    void Initialize();
    // Stops, joins and destroys every worker.
    void WaitforAllAndTerminate();

    // A fatal stop on this platform.
    void AddTaskSetToPipe(xITaskSet& taskSet);
    // Helps with available ranges on thread index 0 until the set is complete.
    void WaitforTaskSet(xITaskSet const& taskSet);
    // Runs the last queued range, if any, on the thread of the given index.
    void _ExecuteAvailableTask(unsigned int threadIndex);

    unsigned GetThreadsCount() const { return m_oThreads.GetCount(); }
    xCSemaphore& _GetAvailable() { return m_oAvailable; }

private:
    xCTVector<xCTaskSchedulerThread> m_oThreads;
    xCSemaphore m_oAvailable; // counts queued ranges
    xCMutex m_oPipeLock;
    xCTVector<_xCSubTaskSet*> m_oPipe; // taken from the end
};

// The start-up function (priority 3000) of the main task scheduler: nothing
// to start, since no worker runs on this platform.
void _xInitTermMainTaskScheduler(bool start);

// The array steps' scheduler, and one for long work that nothing uses.
extern xCTaskScheduler g_oMainTaskScheduler;
extern xCTaskScheduler g_oLongTermTaskScheduler;
