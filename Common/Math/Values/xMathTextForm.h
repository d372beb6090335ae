// What the maths value types need to name their text formatters without
// pulling in the formatter itself, and the small pieces their formatters share.
#pragma once

#include <type_traits>

template <class T>
class xCTString;
class xITypeFormatParam;
template <class TChar>
class xCTTextTypeFormatParam;
template <class T, class TChar>
struct xSTStringFormat;

// Appends the value's text form with the empty format code: the body of the
// types' own Format members (used where the formatter's header is included).
template <class T, class TChar>
void _xFormatMathValue(T const& value, xCTString<TChar>& out)
{
    xSTStringFormat<T, TChar>::Format(value, out, xCTTextTypeFormatParam<TChar>::GetEmpty());
}

// The pattern in the character type of the target string.
template <class TChar>
constexpr TChar const* _xMathTextPattern(char const* narrow, wchar_t const* wide)
{
    if constexpr (std::is_same_v<TChar, char>)
        return narrow;
    else
        return wide;
}
