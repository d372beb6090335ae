// Calendar dates and their text styles.
#include "Common/Kernel/Time/xDate.h"

#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Time/xTime.h"

// A style says which parts of a date are written and what stands between them, and
// _xStringFormatDate turns the two into text for both Format overloads. Text is appended, so
// whatever the string already holds stays in front. Comparison and the day tests read the date's
// fields directly, and no field is checked for its range here.
constinit xCDateFormatStyle const xCDateFormatStyle::FilePathSafe('-', '_', '-', true, true, true, true, true,
                                                                  xCTStr<char>("f", true, true));
constinit xCDateFormatStyle const xCDateFormatStyle::ReaderFriendly('/', ' ', ':', true, true, true, true, true,
                                                                    xCTStr<char>("t", true, true));
constinit xCDateFormatStyle const xCDateFormatStyle::Ymd('/', ' ', ':', true, true, false, false, false,
                                                         xCTStr<char>("d", true, true));
constinit xCDateFormatStyle const xCDateFormatStyle::Hm('/', ' ', ':', false, false, true, true, false,
                                                        xCTStr<char>("h", true, true));

namespace
{
// Only a code of exactly one character can match, and the length is tested before the first
// character is read. ReaderFriendly is not in the list because it is the answer for everything
// else, its own "t" included.
template <class TChar>
xCDateFormatStyle const& _FindFromCode(xCTStr<TChar> const& code)
{
    for (xCDateFormatStyle const* pStyle : {&xCDateFormatStyle::FilePathSafe, &xCDateFormatStyle::Ymd,
                                            &xCDateFormatStyle::Hm})
        if (code.GetLength() == 1 && code.GetFirst() == TChar(pStyle->m_sCode.GetFirst()))
            return *pStyle;
    return xCDateFormatStyle::ReaderFriendly;
}

// Digits come out lowest first, so they are buffered and written backwards after the zero padding:
// 6 with two digits becomes "06". The digit count is a minimum, not a limit, and a 16-bit field
// needs at most five of the eight places.
template <class TChar>
void _AddNumber(xCTString<TChar>& out, unsigned value, unsigned digits)
{
    TChar acDigits[8];
    unsigned uCount = 0;
    do
    {
        acDigits[uCount++] = TChar('0' + value % 10);
        value /= 10;
    } while (value != 0 && uCount < 8);
    for (unsigned i = uCount; i < digits; ++i)
        out._AddChar(TChar('0'));
    while (uCount > 0)
        out._AddChar(acDigits[--uCount]);
}

// The separator goes in front of the number, so a style without a date still begins with one, as
// in " 13:06".
template <class TChar>
void _AddTimePart(xCTString<TChar>& out, char separator, unsigned value, char unit, bool units)
{
    out._AddChar(TChar(separator));
    _AddNumber(out, value, 2);
    if (units)
        out._AddChar(TChar(unit));
}
} // namespace

xCDateFormatStyle const& xCDateFormatStyle::FindFromCode(xCTStr<char> const& code)
{
    return _FindFromCode(code);
}

xCDateFormatStyle const& xCDateFormatStyle::FindFromCode(xCTStr<wchar_t> const& code)
{
    return _FindFromCode(code);
}

bool xCDate::IsSameDay(xCDate const& other) const
{
    return m_uYear == other.m_uYear && m_uMonth == other.m_uMonth && m_uDay == other.m_uDay;
}

bool xCDate::IsNextDay(xCDate const& other) const
{
    if (m_uYear == other.m_uYear)
    {
        if (m_uMonth == other.m_uMonth)
            return m_uDay == other.m_uDay + 1;
        // Across a month end the other date must be on the last day of its month: 2024-03-01
        // follows 2024-02-29 but not 2024-02-28.
        return m_uMonth == other.m_uMonth + 1 && m_uDay == 1 &&
               other.m_uDay == xTime::GetLastDayOfMonth(m_uYear, other.m_uMonth);
    }
    return m_uYear == other.m_uYear + 1 && m_uMonth == 1 && m_uDay == 1 && other.m_uMonth == 12 &&
           other.m_uDay == 31;
}

int xCDate::_Compare(xCDate const& other) const
{
    // The fields are listed from the most to the least significant, so the first difference
    // decides. For 2026-12-17 against 2026-11-30 the years tie and month 12 beats 11, giving 1
    // before the days are looked at.
    xUInt16 const* const apThis[] = {&m_uYear, &m_uMonth, &m_uDay, &m_uHour, &m_uMinute, &m_uSecond, &m_uMillisecond};
    xUInt16 const* const apOther[] = {&other.m_uYear,   &other.m_uMonth,  &other.m_uDay,        &other.m_uHour,
                                      &other.m_uMinute, &other.m_uSecond, &other.m_uMillisecond};
    for (unsigned i = 0; i < 7; ++i)
        if (*apThis[i] != *apOther[i])
            return *apThis[i] < *apOther[i] ? -1 : 1;
    return 0;
}

void xCDate::Format(xCTString<char>& out, xCDateFormatStyle const& style) const
{
    _xStringFormatDate(*this, out, style);
}

void xCDate::Format(xCTString<wchar_t>& out, xCDateFormatStyle const& style) const
{
    _xStringFormatDate(*this, out, style);
}

template <class TChar>
void _xStringFormatDate(xCDate const& date, xCTString<TChar>& out, xCDateFormatStyle const& style)
{
    if (style.m_bDate)
    {
        _AddNumber(out, date.m_uYear, 4);
        out._AddChar(TChar(style.m_cDateSeparator));
        _AddNumber(out, date.m_uMonth, 2);
        out._AddChar(TChar(style.m_cDateSeparator));
        _AddNumber(out, date.m_uDay, 2);
    }
    // Leaving here also drops the minutes and seconds, whatever their flags say.
    if (!style.m_bHours)
        return;
    _AddTimePart(out, style.m_cDateTimeSeparator, date.m_uHour, 'h', style.m_bUnits);
    if (!style.m_bMinutes)
        return;
    _AddTimePart(out, style.m_cTimeSeparator, date.m_uMinute, 'm', style.m_bUnits);
    if (style.m_bSeconds)
        _AddTimePart(out, style.m_cTimeSeparator, date.m_uSecond, 's', style.m_bUnits);
}

// The template's body is visible only in this file, so both character types are instantiated here
// for callers elsewhere to link against.
template void _xStringFormatDate<char>(xCDate const&, xCTString<char>&, xCDateFormatStyle const&);
template void _xStringFormatDate<wchar_t>(xCDate const&, xCTString<wchar_t>&, xCDateFormatStyle const&);
