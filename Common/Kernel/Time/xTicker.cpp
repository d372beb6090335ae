// The microsecond ticker and interval measures.
#include "Common/Kernel/Time/xTicker.h"

#include "Common/Kernel/Threads/xAtomic.h"
#include "Common/Kernel/Time/xTime.h"

// Ticks come from the clock installed in xTime, so replacing that clock also drives every measure.
// A measure keeps its first tick in m_uStart, where 0 doubles as "not running", and the shared
// count of running measures is changed atomically.
constinit xCTicker const xCTicker::Main(1000000.0);

xUInt32 xCTickerMeasure::ms_uRunningCount = 0;

unsigned long long xCTicker::Measure() const
{
    return (unsigned long long)xTime::GetUpTime();
}

unsigned long long xCTicker::TicksToMicroTime(unsigned long long ticks) const
{
    // The ratio first: at the main frequency it is exactly 1, so no count loses a microsecond.
    return (unsigned long long)(double(ticks) * (1000000.0 / m_dFrequency));
}

xCTickerMeasure::xCTickerMeasure(xCTStr<char> const& name, long long threshold, bool start, bool flag)
    : m_uStart(0), m_iThreshold(threshold), m_bFlag(flag), m_sName(name)
{
    if (start)
        Start();
}

xCTickerMeasure::~xCTickerMeasure()
{
    // A measure destroyed while running gives its place in the count back.
    if (IsStarted())
        xAtomic::Decrement(ms_uRunningCount);
}

void xCTickerMeasure::Start()
{
    // Restarting a running measure only moves its start; it is not counted twice.
    if (!IsStarted())
        xAtomic::Increment(ms_uRunningCount);
    m_uStart = xCTicker::Main.Measure();
}

long long xCTickerMeasure::Stop()
{
    unsigned long long const uNow = xCTicker::Main.Measure();
    long long const iElapsed = (long long)xCTicker::Main.TicksToMicroTime(uNow - m_uStart);
    // Must come before m_uStart is cleared, which would make the measure look stopped.
    if (IsStarted())
        xAtomic::Decrement(ms_uRunningCount);
    m_uStart = 0;
    return iElapsed;
}

unsigned xCTickerMeasure::GetRunningCount()
{
    return __atomic_load_n(&ms_uRunningCount, __ATOMIC_SEQ_CST);
}
