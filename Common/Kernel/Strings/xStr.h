// Text views (xCTStr), zero-terminated texts (xCTSz), small texts held inline
// (xCTStrChars), the shared empty texts and the conversions of texts to numbers.
#pragma once

#include "Common/Kernel/Containers/xTypeSwap.h"
#include "Common/Kernel/Diagnostics/xIndexCheck.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <cstdarg>
#include <string>
#include <type_traits>

class xCBasicAllocator;
template <class T, class A, unsigned alignment>
class xCTVector;
template <class T>
class xCTString;
template <class T>
class xCTSz;

// The one empty text of each character type: every empty view points here.
inline constexpr char c_acEmptyTextA[1] = {};
inline constexpr wchar_t c_awcEmptyTextW[1] = {};
inline constexpr char const* c_szaEmpty = c_acEmptyTextA;
inline constexpr wchar_t const* c_szwEmpty = c_awcEmptyTextW;

template <class T>
constexpr T const* _xGetEmptyText()
{
    if constexpr (std::is_same_v<T, char>)
        return c_szaEmpty;
    else
        return c_szwEmpty;
}

// A character pointer and a length word: bits 0-29 the length, bit 30 "const"
// (the characters live as long as the program and may be shared without a
// copy), bit 31 "pure" (a plain view, not an owning string). Operations marked
// (z) read up to the terminating zero rather than up to the length.
template <class T>
class xCTStr
{
    static_assert(std::is_same_v<T, char> || std::is_same_v<T, wchar_t>, "char or wchar_t texts only");

public:
    static constexpr xUInt32 c_uLengthMask = 0x3FFFFFFFu;
    static constexpr xUInt32 c_uConstBit = 0x40000000u;
    static constexpr xUInt32 c_uPureBit = 0x80000000u;

    constexpr xCTStr() : m_pText(_xGetEmptyText<T>()), m_uLengthWord(c_uConstBit | c_uPureBit) {}
    constexpr xCTStr(T const* text) : xCTStr(text, false, true) {}
    // A text whose first character is zero becomes the shared empty text of length 0.
    constexpr xCTStr(T const* text, unsigned length) : xCTStr(text, length, false, true) {}
    constexpr xCTStr(T const* text, bool isConst, bool isPure)
        : xCTStr(text, unsigned(std::char_traits<T>::length(text)), isConst, isPure)
    {
    }
    constexpr xCTStr(T const* text, unsigned length, bool isConst, bool isPure)
        : m_pText(text[0] ? text : _xGetEmptyText<T>()),
          m_uLengthWord(_MakeLengthWord(text[0] ? length : 0, isConst, isPure))
    {
    }
    // The pointer is kept as given, even for an empty text.
    constexpr xCTStr(T const* text, void*, unsigned length, bool isConst, bool isPure)
        : m_pText(text), m_uLengthWord(_MakeLengthWord(length, isConst, isPure))
    {
    }
    xCTStr(xCTSz<T> const& text);
    xCTStr(std::basic_string<T> const& text)
        : xCTStr(text.empty() ? _xGetEmptyText<T>() : text.c_str(), unsigned(text.size()), false, true)
    {
    }
    // A copy is always a plain view; the const bit travels with it.
    constexpr xCTStr(xCTStr const& other) : m_pText(other.m_pText), m_uLengthWord(other.m_uLengthWord | c_uPureBit) {}
    xCTStr& operator=(xCTStr const& other)
    {
        m_pText = other.m_pText;
        m_uLengthWord = other.m_uLengthWord | c_uPureBit;
        return *this;
    }

    unsigned GetLength() const { return m_uLengthWord & c_uLengthMask; }
    bool IsEmpty() const { return GetLength() == 0; }
    bool IsConst() const { return (m_uLengthWord & c_uConstBit) != 0; }
    bool IsPure() const { return (m_uLengthWord & c_uPureBit) != 0; }
    void _SetConst(bool isConst) { m_uLengthWord = isConst ? (m_uLengthWord | c_uConstBit) : (m_uLengthWord & ~c_uConstBit); }
    void _SetEmpty()
    {
        m_pText = _xGetEmptyText<T>();
        m_uLengthWord = (m_uLengthWord & c_uPureBit) | c_uConstBit;
    }

    xCTStr const& Str() const { return *this; }
    T const* Sz() const { return m_pText; }
    T GetFirst() const { return m_pText[0]; }
    // An empty text answers its terminating zero.
    T GetLast() const { return GetLength() ? m_pText[GetLength() - 1] : T(0); }
    T GetAt(unsigned index) const { return m_pText[index]; }
    // Within the length; checked in the sanitizer build (xIndexCheck.h).
    T operator[](xTIndex index) const { return m_pText[_xCheckArrayIndex(index, GetLength())]; }
    // The kernel's pointer check does nothing on this platform.
    void SelfCheck() const {}

    // The view from an index to the end; moving past the length is a fatal stop.
    xCTStr operator+(int index) const { return *this + unsigned(index); }
    xCTStr operator+(unsigned index) const;
    xCTStr& operator+=(unsigned index);
    xCTStr& operator++() { return *this += 1u; }

    // The flag bits play no part in comparisons.
    bool Equals(xCTStr const& other) const
    {
        return GetLength() == other.GetLength() && std::char_traits<T>::compare(m_pText, other.m_pText, GetLength()) == 0;
    }
    bool Equals(T const* text) const; // (z)
    bool Equals(xCTSz<T> const& text) const; // (z)
    bool operator==(xCTStr const& other) const { return Equals(other); }
    bool operator!=(xCTStr const& other) const { return !Equals(other); }
    bool operator==(T const* text) const { return Equals(text); }
    bool operator!=(T const* text) const { return !Equals(text); }
    bool operator==(xCTSz<T> const& text) const { return Equals(text); }
    bool operator!=(xCTSz<T> const& text) const { return !Equals(text); }
    bool EndsWith(xCTStr const& tail) const;
    bool EndsWith(T ch) const { return GetLength() != 0 && m_pText[GetLength() - 1] == ch; }
    bool EndsWithInsensitive(xCTStr const& tail) const; // (z)

    // Searches (z). A found view runs to the end of this view; nothing found
    // gives the shared empty text, const and pure (FindFirst(T) keeps this
    // view's const bit).
    xCTStr FindFirst(xCTStr const& text) const;
    xCTStr FindFirst(T ch) const;
    int FindFirstIndex(xCTStr const& text) const;
    int FindFirstIndex(T ch) const;
    xCTStr FindLast(xCTStr const& text) const;
    xCTStr FindLast(T ch) const;

    // Appends this text to out with every occurrence of from replaced by to;
    // an empty from appends the text unchanged.
    void Replace(xCTStr const& from, xCTStr const& to, xCTString<T>& out) const;
    // False when the text had to be cut to fit; a capacity of 0 writes nothing.
    bool CopyTo(T* buffer, unsigned capacity) const;
    // Cuts the text at every separator; keepEmpty keeps the empty fields too.
    void Split(T separator, xCTVector<xCTString<T>, xCBasicAllocator, 0u>& parts, bool keepEmpty) const;

    // Code points. char: the text is UTF-8 (z); ComputeCodepointsCount is its
    // length once converted to 8-bit text (xSUnicode::ComputeCodepointsCountFromUtf8)
    // and ComputeLengthForCodepointsCount the bytes of its first count code
    // points. wchar_t: one code point per character.
    unsigned ComputeCodepointsCount() const;
    unsigned ComputeLengthForCodepointsCount(unsigned count) const;
    bool ContainsMoreCodepointsThan(unsigned count) const { return GetLength() > ComputeLengthForCodepointsCount(count); }

protected:
    static constexpr xUInt32 _MakeLengthWord(unsigned length, bool isConst, bool isPure)
    {
        return (length & c_uLengthMask) | (isConst ? c_uConstBit : 0u) | (isPure ? c_uPureBit : 0u);
    }
    // The suffix from an index not beyond the length: empty, const and pure at the length.
    xCTStr _Suffix(unsigned index) const;

    T const* m_pText;
    xUInt32 m_uLengthWord;

    template <class U>
    friend struct xSTTypeSwap;
};

// A pointer to a zero-terminated text.
template <class T>
class xCTSz
{
    static_assert(std::is_same_v<T, char> || std::is_same_v<T, wchar_t>, "char or wchar_t texts only");

public:
    constexpr xCTSz() : m_pText(_xGetEmptyText<T>()) {}
    constexpr xCTSz(T const* text) : m_pText(text[0] ? text : _xGetEmptyText<T>()) {}
    // The pointer is kept as given.
    constexpr xCTSz(T const* text, void*) : m_pText(text) {}
    constexpr xCTSz(xCTSz const& other) = default;
    xCTSz& operator=(xCTSz const& other) = default;
    xCTSz& operator=(T const* text)
    {
        m_pText = text;
        return *this;
    }

    T const* Sz() const { return m_pText; }
    operator T const*() const { return m_pText; }
    // The int forms keep sz + 1 unambiguous where ptrdiff_t is int (32-bit targets).
    xCTSz operator+(int index) const { return xCTSz(m_pText + index); }
    xCTSz operator+(unsigned index) const { return xCTSz(m_pText + index); }

    bool IsEmpty() const { return m_pText[0] == 0; }
    bool IsNotEmpty() const { return m_pText[0] != 0; }
    T operator[](int index) const { return m_pText[index]; }
    T operator[](unsigned index) const { return m_pText[index]; }

    bool Equals(T const* text) const;
    bool Equals(xCTSz const& text) const { return Equals(text.m_pText); }
    bool operator==(T const* text) const { return Equals(text); }
    bool operator!=(T const* text) const { return !Equals(text); }
    bool operator==(xCTSz const& text) const { return Equals(text.m_pText); }
    bool operator!=(xCTSz const& text) const { return !Equals(text.m_pText); }
    bool EqualsN(T const* text, unsigned n) const;
    bool EqualsN(xCTSz const& text, unsigned n) const { return EqualsN(text.m_pText, n); }
    bool EqualsInsensitive(T const* text) const;
    bool EqualsInsensitive(xCTSz const& text) const { return EqualsInsensitive(text.m_pText); }
    int Compare(T const* text) const;
    int Compare(xCTSz const& text) const { return Compare(text.m_pText); }
    int CompareInsensitive(T const* text) const;
    int CompareInsensitive(xCTSz const& text) const { return CompareInsensitive(text.m_pText); }
    bool IsLess(xCTSz const& text) const { return Compare(text.m_pText) < 0; }

    xCTSz FindFirst(T ch) const;
    bool StartsWith(T ch) const { return m_pText[0] == ch; }
    bool StartsWith(T const* text) const;
    bool StartsWith(xCTSz const& text) const { return StartsWith(text.m_pText); }
    bool StartsWith(xCTStr<T> const& text) const;
    bool Contains(T ch) const;
    bool Contains(T const* text) const;
    bool ContainsInsensitive(T ch) const;
    bool ContainsInsensitive(T const* text) const;
    // True for an empty text.
    bool ContainsOnly(T ch) const;
    // Every word of the request (cut at spaces) occurs in the text, ignoring case.
    bool MatchesRequestString(T const* request) const;
    // Every character, as a whole code point, lies in 32..126.
    bool IsLatinPrintable() const { return GetFirstNonLatinPrintableCharacterIndex() < 0; }
    int GetFirstNonLatinPrintableCharacterIndex() const;

    // vsscanf on the text; the wide form reads nothing and answers 0. The
    // number scans are xStrToInt and its siblings on the text.
    int Scan(T const* format, ...) const;
    xInt ScanInt(xBool& ok) const;
    xUInt ScanUInt(xBool& ok) const;
    xFloat ScanFloat(xBool& ok) const;
    void* ScanPtr(xBool& ok) const;
    xInt ScanHexaInt(xBool& ok) const;
    xUInt ScanHexaUInt(xBool& ok) const;
    xInt ScanInt() const
    {
        xBool bOk;
        return ScanInt(bOk);
    }
    xUInt ScanUInt() const
    {
        xBool bOk;
        return ScanUInt(bOk);
    }
    xFloat ScanFloat() const
    {
        xBool bOk;
        return ScanFloat(bOk);
    }
    void* ScanPtr() const
    {
        xBool bOk;
        return ScanPtr(bOk);
    }
    xInt ScanHexaInt() const
    {
        xBool bOk;
        return ScanHexaInt(bOk);
    }
    xUInt ScanHexaUInt() const
    {
        xBool bOk;
        return ScanHexaUInt(bOk);
    }

private:
    T const* m_pText;

    template <class U>
    friend struct xSTTypeSwap;
};

// A text literal: a view whose const and pure bits are both set ("abc"_xs).
constexpr xCTStr<char> operator""_xs(char const* text, std::size_t length)
{
    return xCTStr<char>(length ? text : c_szaEmpty, nullptr, unsigned(length), true, true);
}
constexpr xCTStr<wchar_t> operator""_xs(wchar_t const* text, std::size_t length)
{
    return xCTStr<wchar_t>(length ? text : c_szwEmpty, nullptr, unsigned(length), true, true);
}

using xSzA = xCTSz<char>;
using xSzW = xCTSz<wchar_t>;

template <class T>
xCTStr<T>::xCTStr(xCTSz<T> const& text) : xCTStr(text.Sz(), false, true)
{
}

// A view of one to four characters kept in the object itself.
template <class T>
class xCTStrChars : public xCTStr<T>
{
public:
    explicit xCTStrChars(T a) : xCTStr<T>(m_aChars, nullptr, 0, false, true) { Set(a); }
    xCTStrChars(T a, T b) : xCTStr<T>(m_aChars, nullptr, 0, false, true) { Set(a, b); }
    xCTStrChars(T a, T b, T c) : xCTStr<T>(m_aChars, nullptr, 0, false, true) { Set(a, b, c); }
    xCTStrChars(T a, T b, T c, T d) : xCTStr<T>(m_aChars, nullptr, 0, false, true) { Set(a, b, c, d); }
    // The copy points at its own characters, not at the source's.
    xCTStrChars(xCTStrChars const& other) : xCTStr<T>(other) { _CopyFrom(other); }
    xCTStrChars& operator=(xCTStrChars const& other)
    {
        this->m_uLengthWord = other.m_uLengthWord;
        _CopyFrom(other);
        return *this;
    }

    // Set and Clear keep the two flag bits.
    void Set(T a) { _Set(a, 0, 0, 0, 1); }
    void Set(T a, T b) { _Set(a, b, 0, 0, 2); }
    void Set(T a, T b, T c) { _Set(a, b, c, 0, 3); }
    void Set(T a, T b, T c, T d) { _Set(a, b, c, d, 4); }
    void Clear() { _Set(0, 0, 0, 0, 0); }

private:
    void _Set(T a, T b, T c, T d, unsigned length)
    {
        m_aChars[0] = a;
        m_aChars[1] = b;
        m_aChars[2] = c;
        m_aChars[3] = d;
        m_aChars[4] = 0;
        this->m_pText = m_aChars;
        this->m_uLengthWord = (this->m_uLengthWord & ~xCTStr<T>::c_uLengthMask) | length;
    }
    void _CopyFrom(xCTStrChars const& other)
    {
        for (unsigned i = 0; i < 5; ++i)
            m_aChars[i] = other.m_aChars[i];
        this->m_pText = m_aChars;
    }

    T m_aChars[5];
};

template <class T>
struct xSTTypeSwap<xCTStr<T>>
{
    static void Swap(xCTStr<T>& a, xCTStr<T>& b)
    {
        T const* const pText = a.m_pText;
        xUInt32 const uLengthWord = a.m_uLengthWord;
        a.m_pText = b.m_pText;
        a.m_uLengthWord = b.m_uLengthWord;
        b.m_pText = pText;
        b.m_uLengthWord = uLengthWord;
    }
};

template <class T>
struct xSTTypeSwap<xCTSz<T>>
{
    static void Swap(xCTSz<T>& a, xCTSz<T>& b)
    {
        T const* const pText = a.m_pText;
        a.m_pText = b.m_pText;
        b.m_pText = pText;
    }
};

// Global empty views, const and pure. _xInitEmptyString sets c_sEmpty again and returns 0.
inline constexpr xCTStr<char> c_sEmptyA{};
inline constexpr xCTStr<wchar_t> c_sEmptyW{};
extern xCTStr<char> c_sEmpty;
int _xInitEmptyString();

// Texts to numbers: ok receives success. The wide forms of the 64-bit,
// pointer and hexadecimal conversions fail with 0; the wide xStrToUInt is a
// fatal stop.
xInt xStrToInt(char const* text, xBool& ok);
xInt xStrToInt(wchar_t const* text, xBool& ok);
xUInt xStrToUInt(char const* text, xBool& ok);
xUInt xStrToUInt(wchar_t const* text, xBool& ok);
xUInt64 xStrToUInt64(char const* text, xBool& ok);
xUInt64 xStrToUInt64(wchar_t const* text, xBool& ok);
xInt64 xStrToInt64(char const* text, xBool& ok);
xInt64 xStrToInt64(wchar_t const* text, xBool& ok);
xFloat xStrToFloat(char const* text, xBool& ok);
xFloat xStrToFloat(wchar_t const* text, xBool& ok);
void* xStrToPtr(char const* text, xBool& ok);
void* xStrToPtr(wchar_t const* text, xBool& ok);
xInt xStrHexaToInt(char const* text, xBool& ok);
xInt xStrHexaToInt(wchar_t const* text, xBool& ok);
xUInt xStrHexaToUInt(char const* text, xBool& ok);
xUInt xStrHexaToUInt(wchar_t const* text, xBool& ok);
// vsscanf; the wide forms read nothing and answer 0.
int xStrScan(char const* text, char const* format, ...);
int xStrScan(wchar_t const* text, wchar_t const* format, ...);
int xStrScanArgs(char const* text, char const* format, va_list args);
int xStrScanArgs(wchar_t const* text, wchar_t const* format, va_list args);
