// The kernel's clock: the step time every scheduler step receives, wall-clock
// reads, local dates from the system, time texts and calendar rules. Every
// read goes through one installable clock, so code that paces itself on time
// can be driven by a clock of the caller's own.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCDate;
class xCDateFormatStyle;
template <class T>
class xCTString;

// A step's duration and the accumulated time, in seconds.
struct xSTime
{
    static xSTime const Null;

    // The delta becomes the time elapsed since the total, then the total becomes the time.
    void SetCurrent(float time)
    {
        m_fDelta = time - m_fTotal;
        m_fTotal = time;
    }
    void Increment(float delta)
    {
        m_fDelta = delta;
        m_fTotal += delta;
    }

    float m_fDelta = 0.0f;
    float m_fTotal = 0.0f;
};

// Where the kernel reads the time and waits. The system clock is installed
// unless another is (xTime::SetClock).
class xIClock
{
public:
    virtual ~xIClock() = default;

    // Microseconds since 1970 from the wall clock.
    virtual long long GetMicroTime() const = 0;
    // Seconds since 1970.
    virtual xInt64 GetTimeT() const = 0;
    // Waits at least the given microseconds.
    virtual void Sleep(long long microseconds) = 0;
};

// How FormatMicroTime prints a duration.
class xCMicroTimeFormatStyle
{
public:
    constexpr xCMicroTimeFormatStyle(long long unit, unsigned decimals, bool showUnit, bool automaticUnit, char separator)
        : m_iUnit(unit), m_uDecimals(decimals), m_bShowUnit(showUnit), m_bAutomaticUnit(automaticUnit),
          m_cSeparator(separator)
    {
    }

    // Microseconds, 2 decimals, unit shown and chosen automatically, " " before it.
    static xCMicroTimeFormatStyle const Default;

    long long m_iUnit; // microseconds per unit: 1, 1000 or 1000000
    unsigned m_uDecimals;
    bool m_bShowUnit;
    // A larger unit for larger values: milliseconds from 1000 us, seconds from 1000000 us.
    bool m_bAutomaticUnit;
    char m_cSeparator;
};

namespace xTime
{
// Seconds since 1970.
xInt64 GetSystemTimeT();
// Microseconds since 1970 from the wall clock; both read the same clock.
long long GetSystemTime();
long long GetUpTime();
// Waits through the installed clock.
void Sleep(long long microseconds);

// The installed clock; null installs the system clock again.
xIClock& GetClock();
void SetClock(xIClock* clock);
// The clock of the system (gettimeofday, time, nanosleep).
xIClock& GetSystemClock();

// The current local date, and the local date of a time in seconds since 1970.
// A time the system cannot convert leaves the date as it was.
void GetLocalSystemDate(xCDate& date);
void GetLocalSystemDateFromTime(xCDate& date, xInt64 time);
// Universal dates are not available on this platform: the date is left as it was.
void GetUtcSystemDate(xCDate& date);
void GetUtcDateFromTime(xCDate& date, xInt64 time);

// Appends the current local time: date, hours and minutes always, seconds
// when the style has them (ReaderFriendly when style is null).
void FormatSystemTime(xCTString<char>& out, xCDateFormatStyle const* style = nullptr);
// Appends a duration in microseconds (the default style when style is null),
// e.g. "1.50 ms": the whole part and the truncated fraction in the chosen unit.
void FormatMicroTime(xCTString<char>& out, long long microseconds, xCMicroTimeFormatStyle const* style = nullptr);

bool IsLeapYear(unsigned short year);
// 28 to 31 for months 1 to 12; 0 for a month outside them.
unsigned short GetLastDayOfMonth(unsigned short year, unsigned short month);
} // namespace xTime
