// Text views, zero-terminated texts and the conversions of texts to numbers.
#include "Common/Kernel/Strings/xStr.h"

#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"
#include "Common/Kernel/Strings/xStrFunctions.h"
#include "Common/Kernel/Strings/xUnicode.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <strings.h>

namespace
{
// The standard functions under one name for both character types. Bytes go
// through unsigned char: the device's plain char is unsigned.
char const* FindText(char const* text, char const* word)
{
    return std::strstr(text, word);
}
wchar_t const* FindText(wchar_t const* text, wchar_t const* word)
{
    return std::wcsstr(text, word);
}
char const* FindChar(char const* text, char ch)
{
    return std::strchr(text, ch);
}
wchar_t const* FindChar(wchar_t const* text, wchar_t ch)
{
    return std::wcschr(text, ch);
}
int CompareTexts(char const* a, char const* b)
{
    return std::strcmp(a, b);
}
int CompareTexts(wchar_t const* a, wchar_t const* b)
{
    return std::wcscmp(a, b);
}
int CompareTexts(char const* a, char const* b, unsigned n)
{
    return std::strncmp(a, b, n);
}
int CompareTexts(wchar_t const* a, wchar_t const* b, unsigned n)
{
    return std::wcsncmp(a, b, n);
}
unsigned CodeOf(char ch)
{
    return static_cast<unsigned char>(ch);
}
unsigned CodeOf(wchar_t ch)
{
    return static_cast<unsigned>(ch);
}

// -1, 0 or 1 from the lower-case characters at the first difference; the same
// pointer is equal, a null text comes first.
int CompareInsensitiveWide(wchar_t const* a, wchar_t const* b)
{
    if (a == b)
        return 0;
    if (!a)
        return -1;
    if (!b)
        return 1;
    for (;; ++a, ++b)
    {
        wint_t const uA = std::towlower(static_cast<wint_t>(*a));
        wint_t const uB = std::towlower(static_cast<wint_t>(*b));
        if (uA != uB)
            return uA < uB ? -1 : 1;
        if (!uA)
            return 0;
    }
}
int CompareNoCase(char const* a, char const* b)
{
    return strcasecmp(a, b);
}
int CompareNoCase(wchar_t const* a, wchar_t const* b)
{
    return CompareInsensitiveWide(a, b);
}

// strtol and friends answer long: on the device a long is 32-bit, so results
// beyond the int range are clamped as the device's strtol clamps them.
int ClampToInt(long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

template <class T>
T const* SkipBlanks(T const* text)
{
    while (*text == T(' ') || *text == T('\t'))
        ++text;
    return text;
}

template <class T>
float FloatFromDouble(double value, T const* text, T const* end, xBool& ok)
{
    float const fValue = float(value);
    ok = end != text && !std::isinf(fValue);
    return fValue;
}
} // namespace

xCTStr<char> c_sEmpty;

int _xInitEmptyString()
{
    c_sEmpty = xCTStr<char>();
    return 0;
}

// ---------------------------------------------------------------------------
// xCTStr

template <class T>
xCTStr<T> xCTStr<T>::_Suffix(unsigned index) const
{
    if (index == GetLength())
        return xCTStr();
    return xCTStr(m_pText + index, GetLength() - index, IsConst(), true);
}

template <class T>
xCTStr<T> xCTStr<T>::operator+(unsigned index) const
{
    if (index > GetLength())
        xFATAL_STOP();
    return _Suffix(index);
}

template <class T>
xCTStr<T>& xCTStr<T>::operator+=(unsigned index)
{
    if (index > GetLength())
        xFATAL_STOP();
    if (index == GetLength())
    {
        _SetEmpty();
        return *this;
    }
    unsigned const uLength = GetLength() - index;
    m_pText += index;
    if (!m_pText[0])
        m_pText = _xGetEmptyText<T>();
    m_uLengthWord = (m_uLengthWord & ~c_uLengthMask) | uLength;
    return *this;
}

template <class T>
bool xCTStr<T>::Equals(T const* text) const
{
    return CompareTexts(m_pText, text) == 0;
}

template <class T>
bool xCTStr<T>::Equals(xCTSz<T> const& text) const
{
    return CompareTexts(m_pText, text.Sz()) == 0;
}

template <class T>
bool xCTStr<T>::EndsWith(xCTStr const& tail) const
{
    unsigned const uTail = tail.GetLength();
    return GetLength() >= uTail &&
           std::char_traits<T>::compare(m_pText + (GetLength() - uTail), tail.m_pText, uTail) == 0;
}

template <class T>
bool xCTStr<T>::EndsWithInsensitive(xCTStr const& tail) const
{
    unsigned const uTail = tail.GetLength();
    return GetLength() >= uTail && CompareNoCase(m_pText + (GetLength() - uTail), tail.m_pText) == 0;
}

template <class T>
xCTStr<T> xCTStr<T>::FindFirst(xCTStr const& text) const
{
    int const iIndex = FindFirstIndex(text);
    return iIndex < 0 ? xCTStr() : _Suffix(unsigned(iIndex));
}

template <class T>
xCTStr<T> xCTStr<T>::FindFirst(T ch) const
{
    int const iIndex = FindFirstIndex(ch);
    if (iIndex >= 0)
        return _Suffix(unsigned(iIndex));
    return xCTStr(_xGetEmptyText<T>(), nullptr, 0, IsConst(), true);
}

// A match beyond the length (a view shorter than its zero-terminated text)
// counts as none, so no result runs past the view.
template <class T>
int xCTStr<T>::FindFirstIndex(xCTStr const& text) const
{
    T const* const pFound = FindText(m_pText, text.m_pText);
    if (!pFound || unsigned(pFound - m_pText) > GetLength())
        return -1;
    return int(pFound - m_pText);
}

template <class T>
int xCTStr<T>::FindFirstIndex(T ch) const
{
    T const* const pFound = FindChar(m_pText, ch);
    if (!pFound || unsigned(pFound - m_pText) > GetLength())
        return -1;
    return int(pFound - m_pText);
}

template <class T>
xCTStr<T> xCTStr<T>::FindLast(xCTStr const& text) const
{
    unsigned const uLength = text.GetLength();
    if (uLength > GetLength())
        return xCTStr();
    for (unsigned uPos = GetLength() - uLength + 1; uPos-- > 0;)
        if (std::char_traits<T>::compare(m_pText + uPos, text.m_pText, uLength) == 0)
            return _Suffix(uPos);
    return xCTStr();
}

template <class T>
xCTStr<T> xCTStr<T>::FindLast(T ch) const
{
    for (unsigned uPos = GetLength() + 1; uPos-- > 0;)
        if (m_pText[uPos] == ch)
            return _Suffix(uPos);
    return xCTStr();
}

template <class T>
bool xCTStr<T>::CopyTo(T* buffer, unsigned capacity) const
{
    if (capacity == 0)
        return false;
    bool const bFits = GetLength() < capacity;
    unsigned const uCount = bFits ? GetLength() : capacity - 1;
    std::char_traits<T>::copy(buffer, m_pText, uCount);
    buffer[uCount] = 0;
    return bFits;
}

template <class T>
unsigned xCTStr<T>::ComputeCodepointsCount() const
{
    if constexpr (std::is_same_v<T, char>)
        return xSUnicode::ComputeCodepointsCountFromUtf8(m_pText);
    else
        return GetLength();
}

template <class T>
unsigned xCTStr<T>::ComputeLengthForCodepointsCount(unsigned count) const
{
    if constexpr (std::is_same_v<T, char>)
        return xSUnicode::ComputeCharsCountForUtf8Codepoints(m_pText, count);
    else
        return count < GetLength() ? count : GetLength();
}

template class xCTStr<char>;
template class xCTStr<wchar_t>;

// ---------------------------------------------------------------------------
// xCTSz

template <class T>
bool xCTSz<T>::Equals(T const* text) const
{
    return CompareTexts(m_pText, text) == 0;
}

template <class T>
bool xCTSz<T>::EqualsN(T const* text, unsigned n) const
{
    return CompareTexts(m_pText, text, n) == 0;
}

template <class T>
bool xCTSz<T>::EqualsInsensitive(T const* text) const
{
    return CompareNoCase(m_pText, text) == 0;
}

template <class T>
int xCTSz<T>::Compare(T const* text) const
{
    return CompareTexts(m_pText, text);
}

template <class T>
int xCTSz<T>::CompareInsensitive(T const* text) const
{
    return CompareNoCase(m_pText, text);
}

template <class T>
xCTSz<T> xCTSz<T>::FindFirst(T ch) const
{
    T const* const pFound = FindChar(m_pText, ch);
    return pFound ? xCTSz(pFound) : xCTSz();
}

template <class T>
bool xCTSz<T>::StartsWith(T const* text) const
{
    return CompareTexts(m_pText, text, unsigned(std::char_traits<T>::length(text))) == 0;
}

template <class T>
bool xCTSz<T>::StartsWith(xCTStr<T> const& text) const
{
    return CompareTexts(m_pText, text.Sz(), text.GetLength()) == 0;
}

template <class T>
bool xCTSz<T>::Contains(T ch) const
{
    return FindChar(m_pText, ch) != nullptr;
}

template <class T>
bool xCTSz<T>::Contains(T const* text) const
{
    return FindText(m_pText, text) != nullptr;
}

template <class T>
bool xCTSz<T>::ContainsInsensitive(T ch) const
{
    return xStrIChr(m_pText, ch) != nullptr;
}

template <class T>
bool xCTSz<T>::ContainsInsensitive(T const* text) const
{
    return xStrIStr(m_pText, text) != nullptr;
}

template <class T>
bool xCTSz<T>::ContainsOnly(T ch) const
{
    for (T const* p = m_pText; *p; ++p)
        if (*p != ch)
            return false;
    return true;
}

template <class T>
bool xCTSz<T>::MatchesRequestString(T const* request) const
{
    T const* pWord = request;
    for (;;)
    {
        T const* pEnd = pWord;
        while (*pEnd && *pEnd != T(' '))
            ++pEnd;
        if (pEnd != pWord && !xStrNIStr(m_pText, pWord, unsigned(pEnd - pWord)))
            return false;
        if (!*pEnd)
            return true;
        pWord = pEnd + 1;
    }
}

template <class T>
int xCTSz<T>::GetFirstNonLatinPrintableCharacterIndex() const
{
    for (T const* p = m_pText; *p; ++p)
    {
        unsigned const uCode = CodeOf(*p);
        if (uCode < 32 || uCode > 126)
            return int(p - m_pText);
    }
    return -1;
}

template <class T>
int xCTSz<T>::Scan(T const* format, ...) const
{
    va_list args;
    va_start(args, format);
    int const iRead = xStrScanArgs(m_pText, format, args);
    va_end(args);
    return iRead;
}

template <class T>
xInt xCTSz<T>::ScanInt(xBool& ok) const
{
    return xStrToInt(m_pText, ok);
}
template <class T>
xUInt xCTSz<T>::ScanUInt(xBool& ok) const
{
    return xStrToUInt(m_pText, ok);
}
template <class T>
xFloat xCTSz<T>::ScanFloat(xBool& ok) const
{
    return xStrToFloat(m_pText, ok);
}
template <class T>
void* xCTSz<T>::ScanPtr(xBool& ok) const
{
    return xStrToPtr(m_pText, ok);
}
template <class T>
xInt xCTSz<T>::ScanHexaInt(xBool& ok) const
{
    return xStrHexaToInt(m_pText, ok);
}
template <class T>
xUInt xCTSz<T>::ScanHexaUInt(xBool& ok) const
{
    return xStrHexaToUInt(m_pText, ok);
}

template class xCTSz<char>;
template class xCTSz<wchar_t>;

// ---------------------------------------------------------------------------
// Texts to numbers. errno is cleared before every conversion: a stale value
// left by earlier code must not turn a valid number into a failure.

xInt xStrToInt(char const* text, xBool& ok)
{
    char* pEnd;
    errno = 0;
    long const lValue = std::strtol(text, &pEnd, 10);
    ok = pEnd != text;
    return ClampToInt(lValue);
}

xInt xStrToInt(wchar_t const* text, xBool& ok)
{
    wchar_t* pEnd;
    errno = 0;
    long const lValue = std::wcstol(text, &pEnd, 10);
    ok = pEnd != text;
    return ClampToInt(lValue);
}

xUInt xStrToUInt(char const* text, xBool& ok)
{
    text = SkipBlanks(text);
    ok = false;
    if (*text == '-')
        return 0;
    char* pEnd;
    errno = 0;
    unsigned long const ulValue = std::strtoul(text, &pEnd, 10);
    // Beyond 32 bits the device's strtoul reports ERANGE.
    if (errno != 0 || pEnd == text || ulValue > UINT_MAX)
        return 0;
    ok = true;
    return xUInt(ulValue);
}

xUInt xStrToUInt(wchar_t const*, xBool&)
{
    xFATAL_STOP();
}

xUInt64 xStrToUInt64(char const* text, xBool& ok)
{
    text = SkipBlanks(text);
    ok = false;
    if (*text == '-')
        return 0;
    errno = 0;
    unsigned long long const ullValue = std::strtoull(text, nullptr, 10);
    if (errno == ERANGE)
        return 0;
    if (errno != 0)
        xFATAL_STOP();
    ok = true;
    return ullValue;
}

xUInt64 xStrToUInt64(wchar_t const*, xBool& ok)
{
    ok = false;
    return 0;
}

xInt64 xStrToInt64(char const* text, xBool& ok)
{
    ok = false;
    errno = 0;
    long long const llValue = std::strtoll(text, nullptr, 10);
    if (errno == ERANGE)
        return 0;
    if (errno != 0)
        xFATAL_STOP();
    ok = true;
    return llValue;
}

xInt64 xStrToInt64(wchar_t const*, xBool& ok)
{
    ok = false;
    return 0;
}

xFloat xStrToFloat(char const* text, xBool& ok)
{
    char* pEnd;
    errno = 0;
    double const dValue = std::strtod(text, &pEnd);
    return FloatFromDouble(dValue, text, pEnd, ok);
}

xFloat xStrToFloat(wchar_t const* text, xBool& ok)
{
    wchar_t* pEnd;
    errno = 0;
    double const dValue = std::wcstod(text, &pEnd);
    return FloatFromDouble(dValue, text, pEnd, ok);
}

// The device's pointers are 32-bit: the text holds at most eight hexadecimal digits.
void* xStrToPtr(char const* text, xBool& ok)
{
    unsigned uValue = 0;
    ok = std::sscanf(text, "0x%08x", &uValue) == 1;
    return ok ? reinterpret_cast<void*>(xUIntPtr(uValue)) : nullptr;
}

void* xStrToPtr(wchar_t const*, xBool& ok)
{
    ok = false;
    return nullptr;
}

xInt xStrHexaToInt(char const* text, xBool& ok)
{
    unsigned uValue = 0;
    ok = std::sscanf(text, "%x", &uValue) == 1;
    return ok ? xInt(uValue) : 0;
}

xInt xStrHexaToInt(wchar_t const*, xBool& ok)
{
    ok = false;
    return 0;
}

xUInt xStrHexaToUInt(char const* text, xBool& ok)
{
    unsigned uValue = 0;
    ok = std::sscanf(text, "%x", &uValue) == 1;
    return ok ? uValue : 0;
}

xUInt xStrHexaToUInt(wchar_t const*, xBool& ok)
{
    ok = false;
    return 0;
}

int xStrScan(char const* text, char const* format, ...)
{
    va_list args;
    va_start(args, format);
    int const iRead = std::vsscanf(text, format, args);
    va_end(args);
    return iRead;
}

int xStrScan(wchar_t const*, wchar_t const*, ...)
{
    return 0;
}

int xStrScanArgs(char const* text, char const* format, va_list args)
{
    return std::vsscanf(text, format, args);
}

int xStrScanArgs(wchar_t const*, wchar_t const*, va_list)
{
    return 0;
}
