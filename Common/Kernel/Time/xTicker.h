// The microsecond ticker (xCTicker) and the interval measure built on it
// (xCTickerMeasure), with the process-wide count of running measures.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"

// Tick counts and their conversion to time at a frequency in ticks per second.
class xCTicker
{
public:
    explicit constexpr xCTicker(double frequency) : m_dFrequency(frequency) {}

    // The one ticker: ticks are microseconds.
    static xCTicker const Main;
    static double _SampleFrequency() { return 1000000.0; }

    // The current tick count: 64-bit microseconds from the wall clock.
    unsigned long long Measure() const;
    unsigned long long TicksToMicroTime(unsigned long long ticks) const;
    double TicksToSeconds(unsigned long long ticks) const { return double(ticks) / m_dFrequency; }
    // Truncated.
    unsigned long long SecondsToTicks(double seconds) const
    {
        return (unsigned long long)(m_dFrequency * seconds);
    }
    double GetFrequency() const { return m_dFrequency; }

private:
    double m_dFrequency;
};

// Measures one interval on the main ticker.
class xCTickerMeasure
{
public:
    // The threshold and the flag are kept and not read on this platform.
    xCTickerMeasure(xCTStr<char> const& name, long long threshold, bool start, bool flag);
    ~xCTickerMeasure();
    xCTickerMeasure(xCTickerMeasure const&) = delete;
    xCTickerMeasure& operator=(xCTickerMeasure const&) = delete;

    // Records the current tick count; a measure not yet running starts counting as running.
    void Start();
    bool IsStarted() const { return m_uStart != 0; }
    // The microseconds since Start; the measure stops. A measure that was not
    // started answers a meaningless duration.
    long long Stop();

    xCTStr<char> const& GetName() const { return m_sName; }
    // How many measures of the process are running.
    static unsigned GetRunningCount();

private:
    unsigned long long m_uStart; // 0 when not running
    [[maybe_unused]] long long m_iThreshold;
    [[maybe_unused]] bool m_bFlag;
    xCTString<char> m_sName;

    static xUInt32 ms_uRunningCount;
};
