// The "{0}" text formatter: templates whose placeholders name their arguments
// by position, with an optional code ("{1:x}"). Arguments travel without their
// type, next to one formatter function per argument that knows it; the typed
// front end xStringBlindFormat builds both lists from up to seven arguments.
#pragma once

#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <cstddef>
#include <memory>
#include <type_traits>

class xICustomTextTypeFormat;

// The code of one placeholder. Formatters read text codes only; a parameter
// of another kind reads as the empty code.
class xITypeFormatParam
{
public:
    static constexpr xUInt32 c_u32TextCode = 0;

    xUInt32 GetKind() const { return m_u32Kind; }

protected:
    explicit constexpr xITypeFormatParam(xUInt32 kind) : m_u32Kind(kind) {}

    xUInt32 m_u32Kind;
};

// A placeholder's code as text (at most 5 characters). The tests look for one
// letter anywhere in the code.
template <class TChar>
class xCTTextTypeFormatParam : public xITypeFormatParam
{
public:
    explicit constexpr xCTTextTypeFormatParam(xCTStr<TChar> const& code)
        : xITypeFormatParam(c_u32TextCode), m_pCode(&code)
    {
    }

    // A shared parameter with the empty code.
    static xCTTextTypeFormatParam& GetEmpty();

    xCTStr<TChar> const& GetCode() const { return *m_pCode; }
    bool Has(TChar letter) const;
    bool HasName() const { return Has(TChar('n')); }
    bool HasLabel() const { return Has(TChar('l')); }
    bool HasNameOrLabel() const { return HasName() || HasLabel(); }
    bool HasInteger() const { return Has(TChar('i')); }
    bool HasHexadecimal() const { return Has(TChar('x')); }

    // Entries of g_vpCustomUIntTextTypeFormats, a registry kept for callers:
    // the formatters print unsigned integers their own way and never read it.
    static void RegisterCustomUInt(xICustomTextTypeFormat& format);
    // Removes the first entry equal to it; nothing when it is absent.
    static void UnregisterCustomUInt(xICustomTextTypeFormat& format);

private:
    xCTStr<TChar> const* m_pCode;
};

// A custom way of printing unsigned integers.
class xICustomTextTypeFormat
{
public:
    virtual ~xICustomTextTypeFormat() = default;
};

extern xCTVector<xICustomTextTypeFormat*, xCBasicAllocator, 0u> g_vpCustomUIntTextTypeFormats;

// The code of any parameter: a text code's text, else the empty code.
template <class TChar>
xCTStr<TChar> const& _xGetFormatCode(xITypeFormatParam const& param);

// A formatter: appends the text of the argument it knows the type of.
template <class TChar>
using xTStringBlindFormatFunc = void (*)(void const* argument, xCTString<TChar>& out, xITypeFormatParam& param);

// Specialised for every type that can be printed, with
// static void Format(T const&, xCTString<TChar>&, xITypeFormatParam&).
template <class T, class TChar = char>
struct xSTStringFormat;

// The formatter function of T: the argument pointer taken as a T.
template <class T, class TChar = char>
struct xSTStringBlindFormat
{
    static void Format(void const* argument, xCTString<TChar>& out, xITypeFormatParam& param)
    {
        xSTStringFormat<T, TChar>::Format(*static_cast<T const*>(argument), out, param);
    }
};

// The type of an absent argument.
struct xNoFormatType
{
    xUInt32 m_u32Word;
};

// Called with true before and false after each argument when not empty.
inline constexpr xCTCall1<bool, void> c_oStringBlindFormatNullPrePostCall{};

// Appends the template to out. A placeholder is "{", an optional digit naming
// the argument (else the next one in order), an optional ":" and code of at
// most 5 characters, and "}"; anything else is copied as text. A placeholder
// naming an argument at or beyond count appends nothing.
void _xStringBlindFormat(xCTString<char>& out, char const* format, void const* const* arguments,
                         xTStringBlindFormatFunc<char> const* formatters, unsigned count,
                         xCTCall1<bool, void> const& prePost);
void _xStringBlindFormat(xCTString<wchar_t>& out, wchar_t const* format, void const* const* arguments,
                         xTStringBlindFormatFunc<wchar_t> const* formatters, unsigned count,
                         xCTCall1<bool, void> const& prePost);

template <class TChar, class TFormat>
void __xStringBlindFormat(xCTString<TChar>& out, TFormat const* format, void const* const* arguments,
                          xTStringBlindFormatFunc<TChar> const* formatters, unsigned count,
                          xCTCall1<bool, void> const& prePost)
{
    static_assert(std::is_same_v<TChar, TFormat>, "the template has the characters of the output");
    _xStringBlindFormat(out, format, arguments, formatters, count, prePost);
}

// The typed front end: appends the template with up to seven arguments, e.g.
// xStringBlindFormat(out, "[{0}|{1}]", 1, "a").
template <class TChar, class TFormat, class... TArgs>
void xStringBlindFormat(xCTString<TChar>& out, TFormat const* format, TArgs const&... args);

// Returns the position after a placeholder, given the character after its
// optional digit: "}" gives the empty code, ":" with up to 5 characters and
// "}" gives that code; anything else gives null.
template <class TChar>
TChar const* _xStringFormatGetCode(TChar const* at, TChar (&code)[6], unsigned& length);

// A byte count in the largest unit that keeps it at least 1, the count of the
// next smaller unit after the point: 1536 prints 1.0512KB, 2048 prints 2KB.
template <class TChar>
void _xStringFormatSize(xUInt64 bytes, xCTString<TChar>& out);

// The label, or "_Count" when the value equals the count, then "(value)".
template <class TChar>
void _xStringFormatEnumValue(unsigned count, unsigned value, xCTStr<char> const& label, xCTString<TChar>& out,
                             xITypeFormatParam& param);

// A zero-terminated text as the character-pointer formatter prints it.
template <class TChar, class TSource>
void _xStringFormatSz(TSource const* text, unsigned length, xCTString<TChar>& out, xITypeFormatParam& param);

// The shared forms behind the formatters of the kernel's types.
template <class TChar>
void _xStringFormatBool(bool value, xCTString<TChar>& out, xITypeFormatParam& param);
template <class TChar>
void _xStringFormatFloat(double value, xCTString<TChar>& out, xITypeFormatParam& param);
// text null prints "NULL" ("null" with the code 'u').
template <class TChar, class TSource>
void _xStringFormatText(TSource const* text, unsigned length, xCTString<TChar>& out, xITypeFormatParam& param);
template <class TChar>
void _xStringFormatDecimal(xUInt64 magnitude, bool negative, xCTString<TChar>& out);
// "0x" and at least 8 hexadecimal digits.
template <class TChar>
void _xStringFormatAddress(xUInt64 value, xCTString<TChar>& out);
// Whether a code contains a letter.
template <class TChar>
bool _xStringFormatCodeHas(xCTStr<TChar> const& code, TChar letter);

// ---------------------------------------------------------------------------
// Formatters of the kernel's types.

template <class TChar>
struct xSTStringFormat<bool, TChar>
{
    static void Format(bool const& value, xCTString<TChar>& out, xITypeFormatParam& param)
    {
        _xStringFormatBool(value, out, param);
    }
};

// A character prints itself; a wide one keeps its low 8 bits in a narrow string.
template <class TChar>
struct xSTStringFormat<char, TChar>
{
    static void Format(char const& value, xCTString<TChar>& out, xITypeFormatParam&) { out._AddChar(value); }
};
template <class TChar>
struct xSTStringFormat<wchar_t, TChar>
{
    static void Format(wchar_t const& value, xCTString<TChar>& out, xITypeFormatParam&) { out._AddChar(value); }
};

// Integers: code 'x' hexadecimal (AddHexadecimal), else 's' a byte size, else decimal.
template <class T, class TChar>
struct _xSTStringFormatInteger
{
    static void Format(T const& value, xCTString<TChar>& out, xITypeFormatParam& param)
    {
        xCTStr<TChar> const& sCode = _xGetFormatCode<TChar>(param);
        if (!sCode.IsEmpty())
        {
            if (_xStringFormatCodeHas(sCode, TChar('x')))
            {
                out.AddHexadecimal(value);
                return;
            }
            if (_xStringFormatCodeHas(sCode, TChar('s')))
            {
                _xStringFormatSize(xUInt64(value), out);
                return;
            }
        }
        if constexpr (std::is_signed_v<T>)
            _xStringFormatDecimal(value < 0 ? 0 - xUInt64(value) : xUInt64(value), value < 0, out);
        else
            _xStringFormatDecimal(xUInt64(value), false, out);
    }
};

template <class TChar>
struct xSTStringFormat<signed char, TChar> : _xSTStringFormatInteger<signed char, TChar> {};
template <class TChar>
struct xSTStringFormat<short, TChar> : _xSTStringFormatInteger<short, TChar> {};
template <class TChar>
struct xSTStringFormat<int, TChar> : _xSTStringFormatInteger<int, TChar> {};
template <class TChar>
struct xSTStringFormat<long, TChar> : _xSTStringFormatInteger<long, TChar> {};
template <class TChar>
struct xSTStringFormat<long long, TChar> : _xSTStringFormatInteger<long long, TChar> {};
template <class TChar>
struct xSTStringFormat<unsigned char, TChar> : _xSTStringFormatInteger<unsigned char, TChar> {};
template <class TChar>
struct xSTStringFormat<unsigned short, TChar> : _xSTStringFormatInteger<unsigned short, TChar> {};
template <class TChar>
struct xSTStringFormat<unsigned int, TChar> : _xSTStringFormatInteger<unsigned int, TChar> {};
template <class TChar>
struct xSTStringFormat<unsigned long, TChar> : _xSTStringFormatInteger<unsigned long, TChar> {};
template <class TChar>
struct xSTStringFormat<unsigned long long, TChar> : _xSTStringFormatInteger<unsigned long long, TChar> {};

template <class TChar>
struct xSTStringFormat<float, TChar>
{
    static void Format(float const& value, xCTString<TChar>& out, xITypeFormatParam& param)
    {
        _xStringFormatFloat(value, out, param);
    }
};
template <class TChar>
struct xSTStringFormat<double, TChar>
{
    static void Format(double const& value, xCTString<TChar>& out, xITypeFormatParam& param)
    {
        _xStringFormatFloat(value, out, param);
    }
};

// Texts: code 'f' quotes, 'U' upper case, else 'u' lower case; a code starting
// with "%" is a printf conversion of the text.
template <class TSource, class TChar>
    requires(std::is_same_v<TSource, char> || std::is_same_v<TSource, wchar_t>)
struct xSTStringFormat<TSource const*, TChar>
{
    static void Format(TSource const* const& text, xCTString<TChar>& out, xITypeFormatParam& param)
    {
        _xStringFormatText(text, text ? unsigned(std::char_traits<TSource>::length(text)) : 0u, out, param);
    }
};
template <class TSource, class TChar>
    requires(std::is_same_v<TSource, char> || std::is_same_v<TSource, wchar_t>)
struct xSTStringFormat<TSource*, TChar>
{
    static void Format(TSource* const& text, xCTString<TChar>& out, xITypeFormatParam& param)
    {
        xSTStringFormat<TSource const*, TChar>::Format(text, out, param);
    }
};
// A text literal or character array.
template <class TSource, std::size_t N, class TChar>
    requires(std::is_same_v<TSource, char> || std::is_same_v<TSource, wchar_t>)
struct xSTStringFormat<TSource[N], TChar>
{
    static void Format(TSource const (&text)[N], xCTString<TChar>& out, xITypeFormatParam& param)
    {
        xSTStringFormat<TSource const*, TChar>::Format(text, out, param);
    }
};
template <class TSource, class TChar>
struct xSTStringFormat<xCTSz<TSource>, TChar>
{
    static void Format(xCTSz<TSource> const& text, xCTString<TChar>& out, xITypeFormatParam& param)
    {
        xSTStringFormat<TSource const*, TChar>::Format(text.Sz(), out, param);
    }
};
template <class TSource, class TChar>
struct xSTStringFormat<xCTStr<TSource>, TChar>
{
    static void Format(xCTStr<TSource> const& text, xCTString<TChar>& out, xITypeFormatParam& param)
    {
        _xStringFormatText(text.Sz(), text.GetLength(), out, param);
    }
};
template <class TSource, class TChar>
struct xSTStringFormat<xCTString<TSource>, TChar> : xSTStringFormat<xCTStr<TSource>, TChar>
{
};

// Pointers print "0x" and their address in at least 8 hexadecimal digits.
template <class TChar>
struct xSTStringFormat<void const*, TChar>
{
    static void Format(void const* const& value, xCTString<TChar>& out, xITypeFormatParam&)
    {
        _xStringFormatAddress(xUInt64(reinterpret_cast<xUIntPtr>(value)), out);
    }
};
template <class TChar>
struct xSTStringFormat<void*, TChar>
{
    static void Format(void* const& value, xCTString<TChar>& out, xITypeFormatParam& param)
    {
        xSTStringFormat<void const*, TChar>::Format(value, out, param);
    }
};

template <class TChar>
struct xSTStringFormat<xNoFormatType, TChar>
{
    static void Format(xNoFormatType const& value, xCTString<TChar>& out, xITypeFormatParam&)
    {
        _xStringFormatAddress(value.m_u32Word, out);
    }
};

// ---------------------------------------------------------------------------
// Implementation.

// The formatters of one argument list, padded to seven with the absent type's.
template <class TChar, class... TArgs>
struct _xSTStringBlindFormatTable
{
    xTStringBlindFormatFunc<TChar> m_apfFormat[7];

    static constexpr _xSTStringBlindFormatTable Build()
    {
        xTStringBlindFormatFunc<TChar> const apfGiven[] = {&xSTStringBlindFormat<TArgs, TChar>::Format..., nullptr};
        _xSTStringBlindFormatTable oTable{};
        for (unsigned i = 0; i < 7; ++i)
            oTable.m_apfFormat[i] = i < sizeof...(TArgs) ? apfGiven[i] : &xSTStringBlindFormat<xNoFormatType, TChar>::Format;
        return oTable;
    }
};

template <class TChar, class TFormat, class... TArgs>
void xStringBlindFormat(xCTString<TChar>& out, TFormat const* format, TArgs const&... args)
{
    static_assert(sizeof...(TArgs) <= 7, "at most seven arguments");
    constexpr unsigned c_uCount = unsigned(sizeof...(TArgs));
    static constexpr _xSTStringBlindFormatTable<TChar, TArgs...> c_oTable =
        _xSTStringBlindFormatTable<TChar, TArgs...>::Build();
    void const* apArguments[7] = {static_cast<void const*>(std::addressof(args))...};
    // The absent arguments are the kernel's null reference; nothing reads them.
    for (unsigned i = c_uCount; i < 7; ++i)
        apArguments[i] = reinterpret_cast<void const*>(xUIntPtr(255));
    __xStringBlindFormat(out, format, apArguments, c_oTable.m_apfFormat, c_uCount, c_oStringBlindFormatNullPrePostCall);
}
