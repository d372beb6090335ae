// Task sets and their ranges.
#include "Common/Kernel/Scheduling/xTaskSet.h"

#include "Common/Kernel/Threads/xAtomic.h"

// Holds the size and pending count of a task set and cuts ranges off its items. The count falls by
// one as each range ends, which is how a waiting thread learns that the set is complete.
xITaskSet::xITaskSet() : xITaskSet(1, 1)
{
}

xITaskSet::xITaskSet(xUInt32 setSize) : xITaskSet(setSize, 1)
{
}

xITaskSet::xITaskSet(xUInt32 setSize, xUInt32 minRange)
    : m_uSetSize(setSize), m_uMinRange(minRange), m_uRangeOption(1), m_uPending(0), m_oLock(false, "xITaskSet")
{
}

xITaskSet::~xITaskSet() = default;

// The decrement is atomic because ranges of one set may end on several threads at once.
xUInt32 xITaskSet::_FinishRange()
{
    return xAtomic::Decrement(m_uPending);
}

_xCSubTaskSet SplitTask(_xCSubTaskSet& range, unsigned int count)
{
    // An empty or inverted range counts as 0 items left. Cutting 10 from [10, 25) returns [10, 20)
    // and leaves [20, 25); the next cut of 10 returns those last 5.
    xUInt32 const uLeft = range.m_uEnd > range.m_uStart ? range.m_uEnd - range.m_uStart : 0u;
    xUInt32 const uTaken = count < uLeft ? count : uLeft;
    _xCSubTaskSet const oPart = {range.m_pTaskSet, range.m_uStart, range.m_uStart + uTaken};
    range.m_uStart += uTaken;
    return oPart;
}
