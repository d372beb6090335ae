// Task sets: a number of independent items that the task scheduler cuts into
// ranges for worker threads, and the range records it queues.
#pragma once

#include "Common/Kernel/Threads/xMutex.h"
#include "Common/Kernel/xTypes/xTypes.h"

// A half-open range [start, end) of item indexes.
struct xCTaskSetPartition
{
    xUInt32 m_uStart;
    xUInt32 m_uEnd;
};

class xITaskSet
{
public:
    // One item.
    xITaskSet();
    explicit xITaskSet(xUInt32 setSize);
    xITaskSet(xUInt32 setSize, xUInt32 minRange);
    virtual ~xITaskSet();
    xITaskSet(xITaskSet const&) = delete;
    xITaskSet& operator=(xITaskSet const&) = delete;

    // Runs the items of the partition on the thread of the given index (0 the
    // waiting thread, workers 1 and up).
    virtual void ExecuteRange(xCTaskSetPartition partition, unsigned int threadIndex) = 0;

    xUInt32 GetSetSize() const { return m_uSetSize; }
    void SetSetSize(xUInt32 setSize) { m_uSetSize = setSize; }
    // The ranges of this set that are queued or running; 0 when the set is complete.
    xUInt32 GetPending() const { return __atomic_load_n(&m_uPending, __ATOMIC_SEQ_CST); }
    void _SetPending(xUInt32 pending) { __atomic_store_n(&m_uPending, pending, __ATOMIC_SEQ_CST); }
    // A range has ended; returns the ranges still pending.
    xUInt32 _FinishRange();

private:
    xUInt32 m_uSetSize;
    // Kept and not used on this platform.
    [[maybe_unused]] xUInt32 m_uMinRange;
    [[maybe_unused]] xUInt32 m_uRangeOption;
    volatile xUInt32 m_uPending;
    xCMutex m_oLock;
};

// A queued range of a task set.
struct _xCSubTaskSet
{
    xITaskSet* m_pTaskSet;
    xUInt32 m_uStart;
    xUInt32 m_uEnd;
};

// Cuts at most count items off the front of the range: returns [start,
// start + min(count, end - start)) and moves the range's start past it.
_xCSubTaskSet SplitTask(_xCSubTaskSet& range, unsigned int count);
