// The kernel's clock functions, local dates and time texts.
#include "Common/Kernel/Time/xTime.h"

#include "Common/Kernel/Time/xDate.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Threads/xThread.h"

#include <sys/time.h>

#include <ctime>

// Every time read and wait is forwarded to the clock behind s_pClock, which is the system clock
// until SetClock replaces it. Local dates take their seconds from that clock and pass through
// localtime_r and _FillDate, and FormatSystemTime builds on them. The text functions append to the
// caller's string. An installed clock is not owned here, so it must outlive its use.
xSTime const xSTime::Null = {0.0f, 0.0f};

constinit xCMicroTimeFormatStyle const xCMicroTimeFormatStyle::Default(1, 2, true, true, ' ');

namespace
{
class xCSystemClock : public xIClock
{
public:
    constexpr xCSystemClock() = default;

    long long GetMicroTime() const override
    {
        timeval oNow;
        gettimeofday(&oNow, nullptr);
        // Widened before the multiplication, so the product is computed in 64 bits even where
        // time_t is narrower.
        return (long long)oNow.tv_sec * 1000000 + oNow.tv_usec;
    }
    xInt64 GetTimeT() const override { return xInt64(std::time(nullptr)); }
    void Sleep(long long microseconds) override { xThread::LocalSleep(microseconds); }
};

// Built at compile time, so static initialisers in other files can already read the time.
constinit xCSystemClock s_oSystemClock;
xIClock* s_pClock = &s_oSystemClock;

// A broken-down system time as a date; the system gives no milliseconds.
void _FillDate(xCDate& date, std::tm const& time)
{
    // std::tm counts years from 1900, and months and weekdays from 0: 126, 11 and 0 become 2026,
    // 12 and 1 (Sunday).
    date.m_uYear = xUInt16(time.tm_year + 1900);
    date.m_uMonth = xUInt16(time.tm_mon + 1);
    date.m_uDayOfWeek = xUInt16(time.tm_wday + 1);
    date.m_uDay = xUInt16(time.tm_mday);
    date.m_uHour = xUInt16(time.tm_hour);
    date.m_uMinute = xUInt16(time.tm_min);
    date.m_uSecond = xUInt16(time.tm_sec);
    date.m_uMillisecond = 0;
}

// The unit a duration is shown in.
long long _ChooseUnit(xCMicroTimeFormatStyle const& style, unsigned long long magnitude)
{
    // In automatic mode the style's unit is the smallest one used. With unit 1, 1500 us is shown
    // in milliseconds; with unit 1000, 500 us stays in milliseconds as 0.50.
    if (!style.m_bAutomaticUnit || style.m_iUnit >= 1000000)
        return style.m_iUnit;
    if (magnitude >= 1000000)
        return 1000000;
    if (magnitude >= 1000 || style.m_iUnit >= 1000)
        return 1000;
    return style.m_iUnit;
}

char const* _UnitName(long long unit)
{
    if (unit == 1000)
        return "ms";
    if (unit == 1000000)
        return "s";
    return "us";
}
} // namespace

xInt64 xTime::GetSystemTimeT()
{
    return s_pClock->GetTimeT();
}

long long xTime::GetSystemTime()
{
    return s_pClock->GetMicroTime();
}

long long xTime::GetUpTime()
{
    return s_pClock->GetMicroTime();
}

void xTime::Sleep(long long microseconds)
{
    s_pClock->Sleep(microseconds);
}

xIClock& xTime::GetClock()
{
    return *s_pClock;
}

void xTime::SetClock(xIClock* clock)
{
    // Null is turned into the system clock here, so the other functions can use the pointer
    // without a test.
    s_pClock = clock ? clock : &s_oSystemClock;
}

xIClock& xTime::GetSystemClock()
{
    return s_oSystemClock;
}

void xTime::GetLocalSystemDate(xCDate& date)
{
    GetLocalSystemDateFromTime(date, GetSystemTimeT());
}

void xTime::GetLocalSystemDateFromTime(xCDate& date, xInt64 time)
{
    std::time_t const oTime = std::time_t(time);
    // localtime_r fills this local record instead of the C library's shared one, so threads
    // converting at the same time do not disturb each other.
    std::tm oLocal;
    // A time the system's time_t cannot hold is left as one it cannot convert.
    if (xInt64(oTime) != time || localtime_r(&oTime, &oLocal) == nullptr)
        return;
    _FillDate(date, oLocal);
}

void xTime::GetUtcSystemDate(xCDate&)
{
}

void xTime::GetUtcDateFromTime(xCDate&, xInt64)
{
}

void xTime::FormatSystemTime(xCTString<char>& out, xCDateFormatStyle const* style)
{
    // Given Hm, the text is still "2026/12/17 13:06", because the date, hours and minutes are
    // forced on below.
    xCDateFormatStyle const& oGiven = style ? *style : xCDateFormatStyle::ReaderFriendly;
    // Only the separators, the units and the seconds come from the style.
    xCDateFormatStyle const oStyle(oGiven.m_cDateSeparator, oGiven.m_cDateTimeSeparator, oGiven.m_cTimeSeparator,
                                   oGiven.m_bUnits, true, true, true, oGiven.m_bSeconds, oGiven.m_sCode);
    // Starts as 1970-01-01 00:00:00, which is what gets written if the current time cannot be
    // converted.
    xCDate oNow;
    GetLocalSystemDate(oNow);
    oNow.Format(out, oStyle);
}

void xTime::FormatMicroTime(xCTString<char>& out, long long microseconds, xCMicroTimeFormatStyle const* style)
{
    xCMicroTimeFormatStyle const& oStyle = style ? *style : xCMicroTimeFormatStyle::Default;
    // Negated as an unsigned value, because the most negative long long has no positive
    // counterpart and negating it directly would overflow.
    unsigned long long const uMagnitude =
        microseconds < 0 ? 0ull - (unsigned long long)microseconds : (unsigned long long)microseconds;
    long long const iChosen = _ChooseUnit(oStyle, uMagnitude);
    // A unit of 0 or less from the style becomes 1, which keeps the divisions below defined.
    unsigned long long const uUnit = iChosen > 0 ? (unsigned long long)iChosen : 1ull;
    // The sign is written by itself since the whole part may be 0: -500 us in milliseconds gives
    // "-0.50 ms".
    if (microseconds < 0)
        out._AddChar('-');
    out.AddPrint("%llu", uMagnitude / uUnit);
    if (oStyle.m_uDecimals > 0)
    {
        out._AddChar('.');
        // Long division, one digit at a time, so no decimals count overflows.
        unsigned long long uRest = uMagnitude % uUnit;
        // The rest stays below the unit, so each quotient is a single digit. For 1234567 us in
        // seconds the whole part is 1 and the rest 234567, which yields 2 and then 3: "1.23 s",
        // cut off rather than rounded.
        for (unsigned i = 0; i < oStyle.m_uDecimals; ++i)
        {
            uRest *= 10;
            out._AddChar(char('0' + uRest / uUnit));
            uRest %= uUnit;
        }
    }
    if (oStyle.m_bShowUnit)
    {
        out._AddChar(oStyle.m_cSeparator);
        out._AddStr(xCTStr<char>(_UnitName((long long)uUnit)));
    }
}

bool xTime::IsLeapYear(unsigned short year)
{
    // 2024 and 2000 are leap years; 1900 is not, being divisible by 100 but not by 400.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

unsigned short xTime::GetLastDayOfMonth(unsigned short year, unsigned short month)
{
    static constexpr unsigned short c_auLastDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Also keeps month - 1 inside the table.
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && IsLeapYear(year))
        return 29;
    return c_auLastDays[month - 1];
}
