// The task scheduler, its workers and its two global instances.
#include "Common/Kernel/Scheduling/xTaskScheduler.h"

#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"
#include "Common/Kernel/Application/xGlobalFunction.h"

// Runs queued ranges of task sets on worker threads and on the thread that waits for a set. The
// semaphore wakes a thread for a range, the mutex guards the pipe, and the set's pending count
// tells the waiter when the work is done. Initialize must come before the workers can help, and
// WaitforAllAndTerminate ends them.
xCTaskScheduler g_oMainTaskScheduler;
xCTaskScheduler g_oLongTermTaskScheduler;

void _xInitTermMainTaskScheduler(bool)
{
}

static xCGlobalFunction s_oMainTaskScheduler(&_xInitTermMainTaskScheduler, xSGlobalFunctionPriority::eUtilities,
                                             "Main task scheduler");

void xCTaskSchedulerThread::Run()
{
    while (!IsStopRequired())
    {
        m_pScheduler->_GetAvailable().Acquire();
        // The permit may have been released only to wake the worker for stopping, so the request
        // is checked again before any range is taken.
        if (IsStopRequired())
            return;
        m_pScheduler->_ExecuteAvailableTask(unsigned(m_iThreadIndex));
    }
}

xCTaskScheduler::xCTaskScheduler() : m_oAvailable(0), m_oPipeLock(false, "xCTaskScheduler")
{
}

xCTaskScheduler::~xCTaskScheduler()
{
    m_oPipe.Clear();
}

void xCTaskScheduler::Initialize()
{
    unsigned const uProcessors = xThread::GetHardwareThreadsCount();
    // One processor is left for the waiting thread, which uses index 0: 8 processors give 7
    // workers with indexes 1 to 7, and a single processor gives none.
    unsigned const uWorkers = uProcessors > 1 ? uProcessors - 1 : 0;
    // All workers exist before the first starts: a started worker must not move.
    m_oThreads.SetLength(uWorkers, true);
    xCThreadStart oStart("xCTaskSchedulerThread", 65536, xThreadPriority::eNormal, false, true);
    oStart.SetRunThreadFunctions(true);
    for (unsigned i = 0; i < uWorkers; ++i)
    {
        m_oThreads[i]._Set(*this, int(i + 1));
        m_oThreads[i].Start(oStart);
    }
}

void xCTaskScheduler::WaitforAllAndTerminate()
{
    for (xCTaskSchedulerThread& oThread : m_oThreads)
        if (oThread.IsStarted())
            oThread.RequireStop();
    // Workers blocked in Acquire cannot notice the stop request, so permits are released to wake
    // them, 70 for 7 workers. The requests must be made first, or a woken worker could go back to
    // waiting.
    m_oAvailable.Release(10 * m_oThreads.GetCount());
    for (xCTaskSchedulerThread& oThread : m_oThreads)
        if (oThread.IsStarted())
            oThread.Join();
    m_oThreads.Clear();
}

void xCTaskScheduler::AddTaskSetToPipe(xITaskSet&)
{
    xFATAL_STOP();
}

void xCTaskScheduler::WaitforTaskSet(xITaskSet const& taskSet)
{
    while (taskSet.GetPending() != 0)
    {
        // The waiter never blocks on the semaphore: it runs any available range, which may belong
        // to another set, or yields and looks at the pending count again.
        if (m_oAvailable.TryAcquire(0))
            _ExecuteAvailableTask(0);
        else
            xThread::LocalYield();
    }
}

void xCTaskScheduler::_ExecuteAvailableTask(unsigned int threadIndex)
{
    m_oPipeLock.Lock();
    // A permit does not guarantee a range, since the ones released for stopping have none behind
    // them.
    if (m_oPipe.IsEmpty())
    {
        m_oPipeLock.Unlock();
        return;
    }
    _xCSubTaskSet* const pRange = m_oPipe[m_oPipe.GetCount() - 1];
    m_oPipe.RemoveLast();
    // The lock is dropped before the range runs, so that other threads can take ranges meanwhile.
    m_oPipeLock.Unlock();
    xITaskSet& oSet = *pRange->m_pTaskSet;
    oSet.ExecuteRange(xCTaskSetPartition{pRange->m_uStart, pRange->m_uEnd}, threadIndex);
    // The waiting thread may end the set once this reaches 0: nothing reads it afterwards.
    oSet._FinishRange();
    delete pRange;
}
