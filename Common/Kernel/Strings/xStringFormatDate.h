// Dates and durations as text: the formatter of xCDate, a time stamp through
// strftime, and a number of seconds as days, hours, minutes and seconds
// ("1d, 1h, 1mn, 1s").
#pragma once

#include "Common/Kernel/Time/xDate.h"
#include "Common/Kernel/Strings/xStringFormat.h"

template <class T>
class xCTString;

// The placeholder's code picks the style: "f" FilePathSafe, "d" Ymd, "h" Hm,
// any other ReaderFriendly.
template <class TChar>
struct xSTStringFormat<xCDate, TChar>
{
    static void Format(xCDate const& date, xCTString<TChar>& out, xITypeFormatParam& param);
};
extern template struct xSTStringFormat<xCDate, char>;
extern template struct xSTStringFormat<xCDate, wchar_t>;

// Appends the local time of a time stamp (seconds since 1970) formatted by
// strftime, "%a %d/%m/%Y %H:%M:%S" when format is null; at most 255 characters.
void xFormatDateTime(long time, xCTString<char>& out, char const* format);
// The difference to - from, as below.
void xFormatDateTimeDiff(long from, long to, xCTString<char>& out);
// Whole days, hours and minutes, each only when the rest is above one such
// unit, then the seconds: 60 prints "60s", 86400 prints "24h, 0s".
void xFormatDateTimeDiff(long seconds, xCTString<char>& out);
