// Dates and durations as text.
#include "Common/Kernel/Strings/xStringFormatDate.h"

#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"

#include <ctime>

// Turns dates, time stamps and durations into text appended to the caller's string. The xCDate
// formatter maps the placeholder's code to a style, while a duration is written piece by piece
// through xStringBlindFormat, largest unit first.
template <class TChar>
void xSTStringFormat<xCDate, TChar>::Format(xCDate const& date, xCTString<TChar>& out, xITypeFormatParam& param)
{
    _xStringFormatDate(date, out, xCDateFormatStyle::FindFromCode(_xGetFormatCode<TChar>(param)));
}

template struct xSTStringFormat<xCDate, char>;
template struct xSTStringFormat<xCDate, wchar_t>;

void xFormatDateTime(long time, xCTString<char>& out, char const* format)
{
    std::time_t const oTime = std::time_t(time);
    std::tm oLocal;
    if (localtime_r(&oTime, &oLocal) == nullptr)
        return;
    char acText[256];
    std::size_t const uLength =
        std::strftime(acText, sizeof(acText), format ? format : "%a %d/%m/%Y %H:%M:%S", &oLocal);
    out._AddStr(xCTStr<char>(acText, nullptr, unsigned(uLength), false, true));
}

void xFormatDateTimeDiff(long from, long to, xCTString<char>& out)
{
    xFormatDateTimeDiff(to - from, out);
}

void xFormatDateTimeDiff(long seconds, xCTString<char>& out)
{
    long lRest = seconds;
    // 90061 prints "1d, 1h, 1mn, 1s". A negative number passes none of the comparisons and prints
    // as seconds alone: -90 gives "-90s".
    if (lRest > 86400)
    {
        xStringBlindFormat(out, "{0}d, ", lRest / 86400);
        lRest %= 86400;
    }
    if (lRest > 3600)
    {
        xStringBlindFormat(out, "{0}h, ", lRest / 3600);
        lRest %= 3600;
    }
    if (lRest > 60)
    {
        xStringBlindFormat(out, "{0}mn, ", lRest / 60);
        lRest %= 60;
    }
    xStringBlindFormat(out, "{0}s", lRest);
}
