// Calendar dates (xCDate) and the styles in which they are written as text.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

template <class T>
class xCTString;

// Separators and parts of a date text, and the placeholder code that picks it.
class xCDateFormatStyle
{
public:
    constexpr xCDateFormatStyle(char dateSeparator, char dateTimeSeparator, char timeSeparator, bool units,
                                bool withDate, bool withHours, bool withMinutes, bool withSeconds,
                                xCTStr<char> const& code)
        : m_cDateSeparator(dateSeparator), m_cDateTimeSeparator(dateTimeSeparator), m_cTimeSeparator(timeSeparator),
          m_bUnits(units), m_bDate(withDate), m_bHours(withHours), m_bMinutes(withMinutes), m_bSeconds(withSeconds),
          m_sCode(code)
    {
    }

    // 2026-12-17_13h-06m-20s, code "f".
    static xCDateFormatStyle const FilePathSafe;
    // 2026/12/17 13h:06m:20s, code "t".
    static xCDateFormatStyle const ReaderFriendly;
    // 2026/12/17, code "d".
    static xCDateFormatStyle const Ymd;
    // " 13:06", code "h".
    static xCDateFormatStyle const Hm;

    // The preset whose code is the given one: "f", "d" or "h"; ReaderFriendly otherwise.
    static xCDateFormatStyle const& FindFromCode(xCTStr<char> const& code);
    static xCDateFormatStyle const& FindFromCode(xCTStr<wchar_t> const& code);

    char m_cDateSeparator;
    char m_cDateTimeSeparator;
    char m_cTimeSeparator;
    // "h", "m" and "s" after the hours, minutes and seconds.
    bool m_bUnits;
    bool m_bDate;
    bool m_bHours;
    bool m_bMinutes;
    bool m_bSeconds;
    xCTStr<char> m_sCode;
};

// A calendar date and time of day in eight 16-bit fields.
class xCDate
{
public:
    // 1970-01-01 00:00:00.000, a Sunday.
    constexpr xCDate()
        : m_uYear(1970), m_uMonth(1), m_uDayOfWeek(1), m_uDay(1), m_uHour(0), m_uMinute(0), m_uSecond(0),
          m_uMillisecond(0)
    {
    }
    constexpr xCDate(xUInt16 year, xUInt16 month, xUInt16 day, xUInt16 hour = 0, xUInt16 minute = 0,
                     xUInt16 second = 0, xUInt16 millisecond = 0, xUInt16 dayOfWeek = 1)
        : m_uYear(year), m_uMonth(month), m_uDayOfWeek(dayOfWeek), m_uDay(day), m_uHour(hour), m_uMinute(minute),
          m_uSecond(second), m_uMillisecond(millisecond)
    {
    }

    void Reset() { *this = xCDate(); }

    // Same year, month and day of the month.
    bool IsSameDay(xCDate const& other) const;
    // This date is the calendar day after the other's.
    bool IsNextDay(xCDate const& other) const;

    // Every field but the day of the week takes part; the order is chronological.
    bool operator==(xCDate const& other) const { return _Compare(other) == 0; }
    bool operator!=(xCDate const& other) const { return _Compare(other) != 0; }
    bool operator<(xCDate const& other) const { return _Compare(other) < 0; }
    bool operator>(xCDate const& other) const { return _Compare(other) > 0; }
    bool operator<=(xCDate const& other) const { return _Compare(other) <= 0; }
    bool operator>=(xCDate const& other) const { return _Compare(other) >= 0; }

    // Appends the parts the style has: date, then hours, minutes and seconds,
    // each time part only after the one before it.
    void Format(xCTString<char>& out, xCDateFormatStyle const& style) const;
    void Format(xCTString<wchar_t>& out, xCDateFormatStyle const& style) const;

    xUInt16 m_uYear;      // e.g. 2026
    xUInt16 m_uMonth;     // 1 to 12
    xUInt16 m_uDayOfWeek; // 1 to 7, Sunday 1
    xUInt16 m_uDay;       // 1 to 31
    xUInt16 m_uHour;      // 0 to 23
    xUInt16 m_uMinute;
    xUInt16 m_uSecond;
    xUInt16 m_uMillisecond; // 0 when filled from the system

private:
    int _Compare(xCDate const& other) const;
};

// The text of a date in a style, for both character types; the formatter of
// dates and xCDate::Format write through it.
template <class TChar>
void _xStringFormatDate(xCDate const& date, xCTString<TChar>& out, xCDateFormatStyle const& style);
