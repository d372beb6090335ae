// printf-style formatting: strings built from a format when constructed, and
// formatting into a caller's fixed character buffer.
#pragma once

#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <cstdarg>
#include <type_traits>
#include <utility>

// Only a real va_list selects the va_list forms: a literal 0 or nullptr
// passed as an argument must reach the variadic forms. The decayed type is
// taken through a by-value parameter (std::decay_t on va_list draws an
// attribute warning).
template <class T>
T _xDecayPrintArg(T);
using xTPrintArgList = decltype(_xDecayPrintArg(std::declval<va_list&>()));
template <class L>
inline constexpr bool c_bIsPrintArgList = std::is_same_v<L, xTPrintArgList>;

// An owning string holding the text of a printf-style format.
template <class T>
class xCTPrint : public xCTString<T>
{
public:
    explicit xCTPrint(T const* format, ...);
    template <class L, class = std::enable_if_t<c_bIsPrintArgList<L>>>
    xCTPrint(T const* format, L args)
    {
        this->_AddPrint(format, args);
    }
};

extern template class xCTPrint<char>;
extern template class xCTPrint<wchar_t>;

template <class TSource, class TChar>
struct xSTStringFormat<xCTPrint<TSource>, TChar> : xSTStringFormat<xCTStr<TSource>, TChar>
{
};

// Formats into a buffer of capacity characters. False when the whole text
// fit (length: its length); true when it was cut: the buffer then ends with
// a zero at capacity - 1 and length is the length kept.
bool xStrPrint(unsigned& length, char* buffer, unsigned capacity, char const* format, ...);
bool xStrPrint(unsigned& length, wchar_t* buffer, unsigned capacity, wchar_t const* format, ...);
bool _xStrPrintArgs(unsigned& length, char* buffer, unsigned capacity, char const* format, va_list args);
bool _xStrPrintArgs(unsigned& length, wchar_t* buffer, unsigned capacity, wchar_t const* format, va_list args);
template <class T, class L, class = std::enable_if_t<c_bIsPrintArgList<L>>>
bool xStrPrint(unsigned& length, T* buffer, unsigned capacity, T const* format, L args)
{
    return _xStrPrintArgs(length, buffer, capacity, format, args);
}

// vsnprintf's result. The wide form formats nothing: a buffer of capacity 1
// receives a terminating zero, any other stays unchanged; it answers 0.
int xPrintArgList(char* buffer, unsigned capacity, char const* format, va_list args);
int xPrintArgList(wchar_t* buffer, unsigned capacity, wchar_t const* format, va_list args);
