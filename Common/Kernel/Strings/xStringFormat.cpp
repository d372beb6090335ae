// The "{0}" text formatter: the template reader and the formatters of the
// kernel's scalar and text types.
#include "Common/Kernel/Strings/xStringFormat.h"

#include "Common/Kernel/Containers/xVector.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cwctype>
#include <cstring>

// Reads a template once from left to right, copying runs of plain text and calling one type-erased
// formatter per placeholder, with the code between ":" and "}" wrapped in a parameter object. A
// new string can receive its text from a per-thread scratch string; otherwise the text is appended
// directly. The formatters fetch their code through _xGetFormatCode: one that starts with "%" is
// checked and rebuilt before it reaches AddPrint, while other codes select fixed forms. Floats
// take an integer-only path first and fall back to the standard library. The list of custom
// formats holds bare addresses and serves both character types.
xCTVector<xICustomTextTypeFormat*, xCBasicAllocator, 0u> g_vpCustomUIntTextTypeFormats;

namespace
{
template <class TChar>
constexpr xCTStr<TChar> const& _GetEmptyCode()
{
    if constexpr (std::is_same_v<TChar, char>)
        return c_sEmptyA;
    else
        return c_sEmptyW;
}

template <class TChar>
void _AddChars(xCTString<TChar>& out, TChar const* text, unsigned length)
{
    // The view is marked as not constant, so the string copies the characters. Sharing them would
    // leave it pointing into a caller's stack array, such as aText in _AddUnsigned.
    if (length != 0)
        out._AddStr(xCTStr<TChar>(text, nullptr, length, false, true));
}

// A text of the kernel's own, in either character type.
template <class TChar>
void _AddAscii(xCTString<TChar>& out, char const* text)
{
    out._AddStr(xCTStr<char>(text));
}

template <class TChar>
void _AddUnsigned(xCTString<TChar>& out, xUInt64 value, unsigned minDigits, bool negative)
{
    // Digits are written from the right end, so no reversal is needed. The largest 64-bit value
    // takes 20 digits, which leaves room for the sign.
    TChar aText[24];
    unsigned uAt = 24;
    // 64-bit divisions run only until the rest fits 32 bits: 4294967296 gives up its "6" here and
    // 429496729 goes on below.
    for (; value > 0xFFFFFFFFu; value /= 10)
        aText[--uAt] = TChar('0' + value % 10);
    xUInt32 u32Value = xUInt32(value);
    // The test comes last so that zero still yields one digit.
    do
    {
        aText[--uAt] = TChar('0' + u32Value % 10);
        u32Value /= 10;
    } while (u32Value != 0);
    // Padding goes in before the sign, which keeps the sign in front: 512 with four digits becomes
    // "0512", or "-0512" when negative.
    while (24 - uAt < minDigits)
        aText[--uAt] = TChar('0');
    if (negative)
        aText[--uAt] = TChar('-');
    _AddChars(out, aText + uAt, 24 - uAt);
}

bool _IsIn(char const* set, unsigned ch)
{
    // The scan ends at the set's terminating zero, so a zero character never matches.
    for (; *set; ++set)
        if (unsigned(static_cast<unsigned char>(*set)) == ch)
            return true;
    return false;
}

// The printf format of a code made of one conversion: "%", flags, width,
// precision, any length modifier (replaced by the one the value needs) and a
// conversion from the allowed ones. Anything else (a "*", "%n", a second
// conversion) gives false, so a code can never read the wrong argument.
// With precisionStar the precision becomes ".*" and precision receives the
// code's own, or -1 when it has none.
template <class TChar>
bool _BuildConversion(xCTStr<TChar> const& code, char const* allowed, char const* modifier, bool precisionStar,
                      TChar (&format)[16], int& precision)
{
    unsigned const uLength = code.GetLength();
    unsigned uOut = 0;
    // Reading starts behind the "%", which callers have already checked through _IsPrintfCode.
    unsigned i = 1;
    format[uOut++] = TChar('%');
    precision = -1;
    // A leading "0" counts as a flag, so "%08d" gives the flag "0" here and the width "8" in the
    // next loop.
    for (; i < uLength && _IsIn("-+ #0", unsigned(code[i])); ++i)
        format[uOut++] = code[i];
    for (; i < uLength && code[i] >= TChar('0') && code[i] <= TChar('9'); ++i)
        format[uOut++] = code[i];
    if (i < uLength && code[i] == TChar('.'))
    {
        ++i;
        // A "." without digits means precision 0, as in printf; -1 stays reserved for a code
        // without a ".".
        int iPrecision = 0;
        unsigned const uDigits = i;
        for (; i < uLength && code[i] >= TChar('0') && code[i] <= TChar('9'); ++i)
            iPrecision = iPrecision * 10 + int(code[i] - TChar('0'));
        if (precisionStar)
            precision = iPrecision;
        else
        {
            format[uOut++] = TChar('.');
            for (unsigned j = uDigits; j < i; ++j)
                format[uOut++] = code[j];
        }
    }
    // The code's own length modifier is dropped because it could disagree with the argument really
    // passed: "%lld" for a bool becomes "%d", which matches the int handed over.
    for (; i < uLength && _IsIn("hlLqjzt", unsigned(code[i])); ++i)
    {
    }
    // Exactly one character must be left, and it must be an allowed conversion. "%5" has none left
    // and "%d%d" has too many, so both are refused.
    if (i + 1 != uLength || code[i] == 0 || !_IsIn(allowed, unsigned(code[i])))
        return false;
    // The star is written even when the code had no precision, so a caller that asks for it must
    // pass an int before the value in every case.
    if (precisionStar)
    {
        format[uOut++] = TChar('.');
        format[uOut++] = TChar('*');
    }
    for (; *modifier; ++modifier)
        format[uOut++] = TChar(*modifier);
    format[uOut++] = code[i];
    format[uOut] = 0;
    return true;
}

// A value printed with the conversion of a "%" code, when it allows one.
template <class TChar, class TValue>
void _PrintConversion(xCTString<TChar>& out, xCTStr<TChar> const& code, char const* allowed, TValue value)
{
    // Sized for the template reader's codes of at most five characters. The rebuilt format adds at
    // most ".*", a modifier and the terminating zero to such a code.
    TChar aFormat[16];
    int iPrecision;
    // A refused code adds nothing to the output. The value travels through a variadic call, so its
    // type has to be the one that the allowed conversions read.
    if (_BuildConversion(code, allowed, "", false, aFormat, iPrecision))
        out.AddPrint(aFormat, value);
}

template <class TChar>
bool _IsPrintfCode(xCTStr<TChar> const& code)
{
    return code.GetLength() != 0 && code[0] == TChar('%');
}

template <class TChar>
TChar _ChangeCase(TChar ch, bool upper)
{
    // toupper and tolower are undefined for negative values other than EOF, so a byte above 127
    // has to pass through unsigned char first.
    if constexpr (std::is_same_v<TChar, char>)
        return char(upper ? std::toupper(static_cast<unsigned char>(ch)) : std::tolower(static_cast<unsigned char>(ch)));
    else
        return wchar_t(upper ? std::towupper(wint_t(ch)) : std::towlower(wint_t(ch)));
}

template <class TChar, class TSource>
void _FormatTextConversion(TSource const* text, unsigned length, xCTString<TChar>& out, xCTStr<TChar> const& code)
{
    TChar aFormat[16];
    int iPrecision = -1;
    // A wide text takes "%ls" in either output, a byte text "%s".
    char const* const szModifier = std::is_same_v<TSource, wchar_t> ? "l" : "";
    if (_BuildConversion(code, "s", szModifier, true, aFormat, iPrecision))
    {
        if (text == nullptr)
        {
            // Runs again with a literal so that width and precision apply to the word too: "%6s"
            // gives two spaces and "NULL", "%.2s" gives "NU". The literal is not null, so this
            // goes one level deep.
            _FormatTextConversion("NULL", 4, out, code);
            return;
        }
        // Views need not end at their length: never read past it.
        int const iLength = int(length);
        // The smaller of precision and length is passed: for a text of five characters "%.3s"
        // passes 3, while "%s" and "%.9s" pass 5.
        out.AddPrint(aFormat, iPrecision >= 0 && iPrecision < iLength ? iPrecision : iLength, text);
        return;
    }
    // "%p" prints the address and does not read the characters, so a null text needs no
    // replacement here.
    if (_BuildConversion(code, "p", "", false, aFormat, iPrecision))
        out.AddPrint(aFormat, static_cast<void const*>(text));
}
} // namespace

// ---------------------------------------------------------------------------
// Parameters

template <class TChar>
xCTTextTypeFormatParam<TChar>& xCTTextTypeFormatParam<TChar>::GetEmpty()
{
    // Created on the first call and then handed to every caller as the same object, one for each
    // character type.
    static xCTTextTypeFormatParam s_oEmpty(_GetEmptyCode<TChar>());
    return s_oEmpty;
}

template <class TChar>
bool xCTTextTypeFormatParam<TChar>::Has(TChar letter) const
{
    return _xStringFormatCodeHas(*m_pCode, letter);
}

template <class TChar>
void xCTTextTypeFormatParam<TChar>::RegisterCustomUInt(xICustomTextTypeFormat& format)
{
    // Only the address is kept, so the format object has to stay alive until it is unregistered.
    g_vpCustomUIntTextTypeFormats.AddCopy(&format);
}

template <class TChar>
void xCTTextTypeFormatParam<TChar>::UnregisterCustomUInt(xICustomTextTypeFormat& format)
{
    unsigned const uIndex = g_vpCustomUIntTextTypeFormats.Find(&format);
    // Find answers uMax for an address that is not in the list; unregistering such a format
    // changes nothing.
    if (uIndex != xCt::uMax)
        g_vpCustomUIntTextTypeFormats.Remove(uIndex);
}

// The member bodies stand in this source file, so both character types are instantiated here for
// other units to link against.
template class xCTTextTypeFormatParam<char>;
template class xCTTextTypeFormatParam<wchar_t>;

template <class TChar>
xCTStr<TChar> const& _xGetFormatCode(xITypeFormatParam const& param)
{
    // The kind is checked before the cast; a parameter of another kind counts as an empty code and
    // selects the default form. The check is the same for both character types, so TChar must be
    // the one the parameter was made with.
    if (param.GetKind() != xITypeFormatParam::c_u32TextCode)
        return _GetEmptyCode<TChar>();
    return static_cast<xCTTextTypeFormatParam<TChar> const&>(param).GetCode();
}

template <class TChar>
bool _xStringFormatCodeHas(xCTStr<TChar> const& code, TChar letter)
{
    for (unsigned i = 0; i < code.GetLength(); ++i)
        if (code[i] == letter)
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// The template reader

template <class TChar>
TChar const* _xStringFormatGetCode(TChar const* at, TChar (&code)[6], unsigned& length)
{
    // Expects the position behind "{" and an optional index digit, and returns the position behind
    // "}", or null when this is no placeholder. ":%.2f}" gives the code "%.2f" with length 4.
    length = 0;
    code[0] = 0;
    if (*at == TChar('}'))
        return at + 1;
    if (*at != TChar(':'))
        return nullptr;
    for (++at; *at != TChar('}'); ++at)
    {
        // Stopping at five characters keeps the sixth element for the terminating zero. A longer
        // code, or a template that ends before "}", makes the whole placeholder plain text.
        if (*at == 0 || length == 5)
            return nullptr;
        code[length++] = *at;
    }
    code[length] = 0;
    return at + 1;
}

namespace
{
template <class TChar>
void _BlindFormat(xCTString<TChar>& out, TChar const* format, void const* const* arguments,
                  xTStringBlindFormatFunc<TChar> const* formatters, unsigned count,
                  xCTCall1<bool, void> const& prePost)
{
    // pRun marks the start of the plain text not yet written, p the reading position. Text is
    // appended in whole runs, when a placeholder or the end is reached.
    TChar const* pRun = format;
    TChar const* p = format;
    unsigned uPlace = 0;
    for (;;)
    {
        TChar const c = *p;
        if (c == 0)
            break;
        if (c != TChar('{'))
        {
            ++p;
            continue;
        }
        TChar const* pAfter = p + 1;
        unsigned uIndex = uPlace;
        // One digit at most is an index. In "{12}" the "2" is neither "}" nor ":", so the reader
        // refuses it and the braces stay in the text.
        if (*pAfter >= TChar('0') && *pAfter <= TChar('9'))
            uIndex = unsigned(*pAfter++ - TChar('0'));
        TChar acCode[6];
        unsigned uCodeLength = 0;
        // The empty code, the usual one, without the call.
        TChar const* const pEnd =
            *pAfter == TChar('}') ? (acCode[0] = 0, pAfter + 1) : _xStringFormatGetCode(pAfter, acCode, uCodeLength);
        if (pEnd == nullptr)
        {
            // Not a placeholder: the "{" is text and reading goes on after it.
            ++p;
            // pRun stays where it is, so the brace goes out with the run. Moving on by one
            // character lets "{{0}" print "{" followed by argument 0.
            continue;
        }
        _AddChars(out, pRun, unsigned(p - pRun));
        // A placeholder without a matching argument disappears from the output, and the pre- and
        // post-calls are skipped for it as well.
        if (uIndex < count && formatters[uIndex] != nullptr)
        {
            xCTStr<TChar> const oCode(acCode, nullptr, uCodeLength, false, true);
            xCTTextTypeFormatParam<TChar> oParam(oCode);
            if (!prePost.IsEmpty())
                prePost(true);
            formatters[uIndex](arguments[uIndex], out, oParam);
            if (!prePost.IsEmpty())
                prePost(false);
        }
        // Placeholders with an explicit index are counted too: in "{1}{}" the second one is at
        // place 1, so argument 1 is printed twice.
        ++uPlace;
        p = pEnd;
        pRun = p;
    }
    // Writes the text behind the last placeholder, or the whole template when it has none.
    _AddChars(out, pRun, unsigned(p - pRun));
}
} // namespace

namespace
{
// A thread's buffer for formatting into a new string: the text is built there
// and the new string receives it in one allocation, instead of growing step by
// step. Busy while in use, so a formatter that formats a new string of its own
// takes the plain path.
template <class TChar>
struct xSFormatScratch
{
    // Empty between uses, though it may keep its buffer.
    xCTString<TChar> m_sText;
    bool m_bBusy = false;
};

// Kept between calls up to this many characters.
constexpr unsigned c_uScratchKeep = 1024;

template <class TChar>
void _Format(xCTString<TChar>& out, TChar const* format, void const* const* arguments,
             xTStringBlindFormatFunc<TChar> const* formatters, unsigned count, xCTCall1<bool, void> const& prePost)
{
    // Only a new string with a template that starts with text: the first
    // append then gives out a buffer of its own in any case, and no pre- or
    // post-call can look at out while the text is elsewhere.
    if (!out.IsConst() || out.GetLength() != 0 || *format == 0 || *format == TChar('{') || !prePost.IsEmpty())
    {
        // An empty template adds no run, so a string that shares the empty text goes on sharing
        // it.
        _BlindFormat(out, format, arguments, formatters, count, prePost);
        return;
    }
    // One scratch per thread and character type, so no lock is needed, and a wide format nested in
    // a narrow one still finds its own free.
    static thread_local xSFormatScratch<TChar> s_oScratch;
    // A formatter called for the outer template is formatting a new string itself. The scratch
    // holds the outer text at that moment, so the inner text is built in place.
    if (s_oScratch.m_bBusy)
    {
        _BlindFormat(out, format, arguments, formatters, count, prePost);
        return;
    }
    s_oScratch.m_bBusy = true;
    xCTString<TChar>& sText = s_oScratch.m_sText;
    _BlindFormat(sText, format, arguments, formatters, count, prePost);
    unsigned const uLength = sText.GetLength();
    if (uLength != 0)
    {
        // The capacity that appending the text from the first buffer on doubles to.
        unsigned uCapacity = 15;
        // Doubles from 15, so 100 characters get a capacity of 120. Above half of uMax doubling
        // could wrap around, and the exact length is taken.
        while (uCapacity < uLength)
            uCapacity = uCapacity <= xCt::uMax / 2 ? 2 * uCapacity : uLength;
        // The order matters: Resize gives out a buffer of its own but leaves the length alone, and
        // _SetLength then sets the length and the terminating zero once the characters are in
        // place.
        TChar* const pBuffer = out.Resize(uCapacity);
        std::char_traits<TChar>::copy(pBuffer, sText.Sz(), uLength);
        out._SetLength(uLength);
    }
    // A large scratch is freed so that one long text does not hold memory for the life of the
    // thread; a smaller one keeps its buffer for the next call.
    if (sText.GetCapacity() > c_uScratchKeep)
        sText.Resize(0);
    else
        sText._SetLength(0);
    // Released last, after the text has been copied out and the scratch emptied.
    s_oScratch.m_bBusy = false;
}
} // namespace

void _xStringBlindFormat(xCTString<char>& out, char const* format, void const* const* arguments,
                         xTStringBlindFormatFunc<char> const* formatters, unsigned count,
                         xCTCall1<bool, void> const& prePost)
{
    _Format(out, format, arguments, formatters, count, prePost);
}

void _xStringBlindFormat(xCTString<wchar_t>& out, wchar_t const* format, void const* const* arguments,
                         xTStringBlindFormatFunc<wchar_t> const* formatters, unsigned count,
                         xCTCall1<bool, void> const& prePost)
{
    _Format(out, format, arguments, formatters, count, prePost);
}

// ---------------------------------------------------------------------------
// Formatters

template <class TChar>
void _xStringFormatSize(xUInt64 bytes, xCTString<TChar>& out)
{
    static char const* const c_aszUnits[] = {"B", "KB", "MB", "GB"};
    unsigned uUnit = 0;
    // Units are steps of 1024 and end at GB, so 2^40 bytes print as "1024GB".
    if (bytes >= (xUInt64(1) << 30))
        uUnit = 3;
    else if (bytes >= (xUInt64(1) << 20))
        uUnit = 2;
    else if (bytes >= (xUInt64(1) << 10))
        uUnit = 1;
    _AddUnsigned(out, bytes >> (10 * uUnit), 1, false);
    if (uUnit != 0)
    {
        // The digits behind the point count the next smaller unit, 0 to 1023, padded to four
        // places; they are not a decimal fraction. 1536 bytes are 1 KB and 512 B and print as
        // "1.0512KB". Anything below that unit is dropped.
        xUInt64 const uNext = (bytes >> (10 * (uUnit - 1))) & 1023u;
        if (uNext != 0)
        {
            out._AddChar(TChar('.'));
            _AddUnsigned(out, uNext, 4, false);
        }
    }
    _AddAscii(out, c_aszUnits[uUnit]);
}

template <class TChar>
void _xStringFormatEnumValue(unsigned count, unsigned value, xCTStr<char> const& label, xCTString<TChar>& out,
                             xITypeFormatParam&)
{
    // The value equal to the count has no label of its own: with a count of 3, value 3 prints
    // "_Count(3)", while smaller values print their label with the number in parentheses.
    if (value == count)
        _AddAscii(out, "_Count");
    else
        out._AddStr(label);
    out._AddChar(TChar('('));
    _AddUnsigned(out, value, 1, false);
    out._AddChar(TChar(')'));
}

template <class TChar>
void _xStringFormatBool(bool value, xCTString<TChar>& out, xITypeFormatParam& param)
{
    xCTStr<TChar> const& sCode = _xGetFormatCode<TChar>(param);
    if (_IsPrintfCode(sCode))
    {
        // Passed as an int, which is what these conversions read once the length modifier is gone.
        _PrintConversion(out, sCode, "diouxXc", int(value));
        return;
    }
    // "x" gives two digits and any other single letter except "l" gives one. An empty code, "l"
    // and longer codes give the word.
    if (sCode.GetLength() == 1 && sCode[0] == TChar('x'))
        _AddAscii(out, value ? "01" : "00");
    else if (sCode.GetLength() == 1 && sCode[0] != TChar('l'))
        out._AddChar(value ? TChar('1') : TChar('0'));
    else
        _AddAscii(out, value ? "true" : "false");
}

namespace
{
#ifdef __SIZEOF_INT128__
using xUInt128 = unsigned __int128;

unsigned _CountBits(xUInt128 value)
{
    // Gives the position of the highest set bit plus one: 5 gives 3. Zero is handled apart because
    // __builtin_clzll is undefined for it. The sum of two such counts bounds the size of a
    // product, which is how _ScaleRounded rules out overflow.
    xUInt64 const uHigh = xUInt64(value >> 64);
    if (uHigh != 0)
        return 128u - unsigned(__builtin_clzll(uHigh));
    xUInt64 const uLow = xUInt64(value);
    return uLow != 0 ? 64u - unsigned(__builtin_clzll(uLow)) : 0u;
}

// magnitude x 10^decimal, rounded to the nearest integer (ties to even) in
// exact integer arithmetic, with magnitude = mantissa x 2^binary; false when
// the numbers do not fit.
bool _ScaleRounded(xUInt64 mantissa, int binary, int decimal, xUInt64& out)
{
    static constexpr xUInt64 c_au64Powers[20] = {1ull,
                                                 10ull,
                                                 100ull,
                                                 1000ull,
                                                 10000ull,
                                                 100000ull,
                                                 1000000ull,
                                                 10000000ull,
                                                 100000000ull,
                                                 1000000000ull,
                                                 10000000000ull,
                                                 100000000000ull,
                                                 1000000000000ull,
                                                 10000000000000ull,
                                                 100000000000000ull,
                                                 1000000000000000ull,
                                                 10000000000000000ull,
                                                 100000000000000000ull,
                                                 1000000000000000000ull,
                                                 10000000000000000000ull};
    // 10^38 is the largest power of ten that fits 128 bits.
    if (decimal > 38 || decimal < -38)
        return false;
    // The usual case in 64 bits: a small fraction scaled up.
    if (decimal >= 0 && decimal < 20 && binary < 0 && binary > -64 &&
        _CountBits(mantissa) + _CountBits(c_au64Powers[decimal]) <= 64)
    {
        // The bits below uShift are the fraction. 2.5 is 5 x 2^-1: the quotient is 2 and the rest
        // equals the half, so the even 2 stays; 3.5 gives 3 with the same rest and goes up to 4.
        // uShift lies between 1 and 63, which keeps both shifts defined.
        xUInt64 const uScaled = mantissa * c_au64Powers[decimal];
        unsigned const uShift = unsigned(-binary);
        xUInt64 const uHalf = xUInt64(1) << (uShift - 1);
        xUInt64 const uRest = uScaled & ((xUInt64(1) << uShift) - 1);
        out = uScaled >> uShift;
        if (uRest > uHalf || (uRest == uHalf && (out & 1) != 0))
            ++out;
        return true;
    }
    // A whole number scaled up: exact.
    if (decimal >= 0 && decimal < 20 && binary >= 0 &&
        _CountBits(mantissa) + _CountBits(c_au64Powers[decimal]) + unsigned(binary) <= 64)
    {
        out = (mantissa * c_au64Powers[decimal]) << binary;
        return true;
    }
    unsigned const uDecimal = unsigned(decimal < 0 ? -decimal : decimal);
    // The table ends at 10^19, the largest power of ten in 64 bits; higher ones are multiplied up
    // from there.
    xUInt128 uPower = c_au64Powers[uDecimal < 19 ? uDecimal : 19];
    for (unsigned i = 19; i < uDecimal; ++i)
        uPower *= 10;
    // The result is kept as a fraction: a negative decimal or binary exponent enlarges the
    // denominator, a positive one the numerator. Each step checks the bit counts first, so neither
    // side grows beyond 127 bits.
    xUInt128 uNumerator = mantissa;
    xUInt128 uDenominator = 1;
    if (decimal >= 0)
    {
        if (_CountBits(uNumerator) + _CountBits(uPower) > 127)
            return false;
        uNumerator *= uPower;
    }
    else
        uDenominator = uPower;
    if (binary >= 0)
    {
        if (_CountBits(uNumerator) + unsigned(binary) > 127)
            return false;
        uNumerator <<= binary;
    }
    else
    {
        if (_CountBits(uDenominator) + unsigned(-binary) > 127)
            return false;
        uDenominator <<= -binary;
    }
    // A denominator that is a power of two divides by a shift.
    bool const bShift = decimal >= 0;
    unsigned const uShift = binary < 0 ? unsigned(-binary) : 0u;
    // With a decimal exponent of zero or more, the denominator is 1 or 2^uShift, so a shift and a
    // mask replace the much slower 128-bit division.
    xUInt128 const uQuotient = bShift ? uNumerator >> uShift : uNumerator / uDenominator;
    xUInt128 const uRest = bShift ? uNumerator & (uDenominator - 1) : uNumerator - uQuotient * uDenominator;
    if (uQuotient >> 64)
        return false;
    out = xUInt64(uQuotient);
    // Comparing the rest with what is missing to a full denominator tells above, at or below one
    // half without doubling the rest. A tie goes up only from an odd quotient.
    if (uRest > uDenominator - uRest || (uRest == uDenominator - uRest && (out & 1) != 0))
        ++out;
    return true;
}

// printf's "%g": the value rounded to six significant digits, exactly as
// printf rounds (to nearest, ties to even). Writes at most 13 characters
// into text and returns the count; 0 for zero, values not finite and values
// whose scaling does not fit the integer arithmetic.
unsigned _FormatG(double value, char* text)
{
    xUInt64 uBits;
    // Takes the bit pattern of the double: 1 sign bit, 11 exponent bits, 52 mantissa bits.
    std::memcpy(&uBits, &value, sizeof(uBits));
    bool const bNegative = (uBits >> 63) != 0;
    int const iBiased = int((uBits >> 52) & 0x7FF);
    xUInt64 uMantissa = uBits & ((xUInt64(1) << 52) - 1);
    if (iBiased == 0x7FF || (iBiased == 0 && uMantissa == 0))
        return 0;
    int iBinary;
    // A subnormal has no implicit leading bit and a fixed exponent. A normal value gets that bit
    // added below, and its exponent drops by 1075, the bias 1023 plus the 52 mantissa bits.
    if (iBiased == 0)
        iBinary = -1074;
    else
    {
        uMantissa |= xUInt64(1) << 52;
        iBinary = iBiased - 1075;
    }
    // Dropping trailing zero bits keeps the mantissa short, so more values fit the 64-bit cases of
    // _ScaleRounded: 0.5 shrinks from 2^52 x 2^-53 to 1 x 2^-1. The mantissa is not zero here, as
    // __builtin_ctzll requires.
    int const iTrailing = __builtin_ctzll(uMantissa);
    uMantissa >>= iTrailing;
    iBinary += iTrailing;
    // The decimal exponent, from the position of the top bit: exact or one low.
    int const iTop = iBinary + 63 - __builtin_clzll(uMantissa);
    // 78913 / 2^18 is close to log10(2), so this turns the binary exponent into a decimal one. For
    // 1000 the top bit is 9 and the result is 2, one low.
    int iExponent = (iTop * 78913) >> 18;
    xUInt64 uDigits;
    if (!_ScaleRounded(uMantissa, iBinary, 5 - iExponent, uDigits))
        return 0;
    // Seven digits mean that the estimate was low or that rounding carried over: 1000 gives
    // 1000000 with exponent 2, then 100000 with exponent 3. Scaling starts again from the mantissa
    // because dividing the rounded digits would round twice.
    if (uDigits >= 1000000)
    {
        ++iExponent;
        if (!_ScaleRounded(uMantissa, iBinary, 5 - iExponent, uDigits))
            return 0;
    }
    if (uDigits < 100000 || uDigits >= 1000000)
        return 0;
    // Three pairs of digits, each found apart, and the significant count
    // from the pairs rather than from the written digits.
    static constexpr char c_acPairs[] = "00010203040506070809101112131415161718192021222324"
                                        "25262728293031323334353637383940414243444546474849"
                                        "50515253545556575859606162636465666768697071727374"
                                        "75767778798081828384858687888990919293949596979899";
    xUInt32 const u32Digits = xUInt32(uDigits);
    // 123456 splits into 12, 34 and 56; each pair is then copied from the table at twice its
    // value.
    xUInt32 const u32High = u32Digits / 10000, u32Rest = u32Digits % 10000;
    xUInt32 const u32Mid = u32Rest / 100, u32Low = u32Rest % 100;
    char acDigits[6];
    std::memcpy(acDigits, c_acPairs + 2 * u32High, 2);
    std::memcpy(acDigits + 2, c_acPairs + 2 * u32Mid, 2);
    std::memcpy(acDigits + 4, c_acPairs + 2 * u32Low, 2);
    unsigned uCount;
    // Trailing zeros are not printed, as with "%g": 123400 has a last pair of 0 and a middle pair
    // of 34, which leaves 4 digits.
    if (u32Low != 0)
        uCount = u32Low % 10 != 0 ? 6 : 5;
    else if (u32Mid != 0)
        uCount = u32Mid % 10 != 0 ? 4 : 3;
    else
        uCount = u32High % 10 != 0 ? 2 : 1;

    char* pOut = text;
    if (bNegative)
        *pOut++ = '-';
    // The rule of "%g" at precision 6: plain notation for exponents from -4 to 5, exponent
    // notation outside.
    if (iExponent >= -4 && iExponent < 6)
    {
        if (iExponent < 0)
        {
            *pOut++ = '0';
            *pOut++ = '.';
            // Exponent -3 puts two zeros behind the point, so the digits 125 become "0.00125".
            for (int i = -1; i > iExponent; --i)
                *pOut++ = '0';
            for (unsigned i = 0; i < uCount; ++i)
                *pOut++ = acDigits[i];
        }
        else
        {
            unsigned const uWhole = unsigned(iExponent) + 1;
            // Places before the point beyond the significant digits are filled with zeros: digits
            // 12 with exponent 3 print as "1200".
            for (unsigned i = 0; i < uWhole; ++i)
                *pOut++ = i < uCount ? acDigits[i] : '0';
            if (uCount > uWhole)
            {
                *pOut++ = '.';
                for (unsigned i = uWhole; i < uCount; ++i)
                    *pOut++ = acDigits[i];
            }
        }
        return unsigned(pOut - text);
    }
    *pOut++ = acDigits[0];
    // A single digit takes no point: "1e+06", but "1.5e-07". The exponent has at least two digits,
    // as in printf.
    if (uCount > 1)
    {
        *pOut++ = '.';
        for (unsigned i = 1; i < uCount; ++i)
            *pOut++ = acDigits[i];
    }
    *pOut++ = 'e';
    *pOut++ = iExponent < 0 ? '-' : '+';
    unsigned const uExponent = unsigned(iExponent < 0 ? -iExponent : iExponent);
    if (uExponent >= 100)
        *pOut++ = char('0' + uExponent / 100);
    *pOut++ = char('0' + uExponent / 10 % 10);
    *pOut++ = char('0' + uExponent % 10);
    return unsigned(pOut - text);
}
#else
unsigned _FormatG(double, char*)
{
    // Without a 128-bit integer type, 0 sends each value to std::to_chars in _xStringFormatFloat.
    return 0;
}
#endif
} // namespace

template <class TChar>
void _xStringFormatFloat(double value, xCTString<TChar>& out, xITypeFormatParam& param)
{
    xCTStr<TChar> const& sCode = _xGetFormatCode<TChar>(param);
    if (_IsPrintfCode(sCode))
    {
        _PrintConversion(out, sCode, "fFeEgGaA", value);
        return;
    }
    // A code of several characters that does not start with "%" prints nothing.
    if (sCode.GetLength() > 1)
        return;
    char acText[64];
    if (sCode.GetLength() == 1 && sCode[0] != TChar('f'))
    {
        // A single letter other than "f" selects the hexadecimal form; "f" and the empty code
        // share the short decimal form below.
        int const iLength = std::snprintf(acText, sizeof(acText), "%a", value);
        out._AddStr(xCTStr<char>(acText, nullptr, iLength > 0 ? unsigned(iLength) : 0u, false, true));
        return;
    }
    // The text of printf's "%g", without its cost.
    unsigned uLength = _FormatG(value, acText);
    if (uLength == 0)
    {
        // Takes over zero, infinities, NaN and magnitudes that _FormatG declined. to_chars writes
        // no terminating zero, so the length comes from the end pointer.
        std::to_chars_result const oResult =
            std::to_chars(acText, acText + sizeof(acText), value, std::chars_format::general, 6);
        uLength = unsigned(oResult.ptr - acText);
    }
    out._AddStr(xCTStr<char>(acText, nullptr, uLength, false, true));
}

template <class TChar, class TSource>
void _xStringFormatText(TSource const* text, unsigned length, xCTString<TChar>& out, xITypeFormatParam& param)
{
    xCTStr<TChar> const& sCode = _xGetFormatCode<TChar>(param);
    if (_IsPrintfCode(sCode))
    {
        _FormatTextConversion(text, length, out, sCode);
        return;
    }
    // The letters combine in any order: "fU" turns abc into 'ABC' with the quotes. "U" wins when
    // both cases are given.
    bool const bQuote = _xStringFormatCodeHas(sCode, TChar('f'));
    bool const bUpper = _xStringFormatCodeHas(sCode, TChar('U'));
    bool const bLower = !bUpper && _xStringFormatCodeHas(sCode, TChar('u'));
    if (text == nullptr)
    {
        // A null text prints as a bare word without quotes, and only the lower-case letter changes
        // it.
        _AddAscii(out, bLower ? "null" : "NULL");
        return;
    }
    if (bQuote)
        out._AddChar(TChar('\''));
    // Taken after the opening quote, so the case change touches just the characters added next and
    // not what out held before.
    unsigned const uStart = out.GetLength();
    // A text of the other character type converts character by character
    // (bytes widen, wide characters keep their low 8 bits).
    out._AddStr(xCTStr<TSource>(text, nullptr, length, false, true));
    if (bUpper || bLower)
    {
        unsigned const uEnd = out.GetLength();
        // The buffer is asked for only when characters were added. UnConstBuffer first copies a
        // text that is still shared, which must not be written to.
        TChar* const pBuffer = uEnd > uStart ? out.UnConstBuffer() : nullptr;
        for (unsigned i = uStart; i < uEnd; ++i)
            pBuffer[i] = _ChangeCase(pBuffer[i], bUpper);
    }
    if (bQuote)
        out._AddChar(TChar('\''));
}

template <class TChar, class TSource>
void _xStringFormatSz(TSource const* text, unsigned, xCTString<TChar>& out, xITypeFormatParam& param)
{
    // The length is ignored and the text goes on as a plain pointer to that type's formatter.
    xSTStringFormat<TSource const*, TChar>::Format(text, out, param);
}

template <class TChar>
void _xStringFormatDecimal(xUInt64 magnitude, bool negative, xCTString<TChar>& out)
{
    // Magnitude and sign come apart so that the lowest signed 64-bit value can be printed: 2^63
    // with negative set gives "-9223372036854775808".
    _AddUnsigned(out, magnitude, 1, negative);
}

template <class TChar>
void _xStringFormatAddress(xUInt64 value, xCTString<TChar>& out)
{
    static char const c_acDigits[] = "0123456789abcdef";
    // Room for "0x" and the 16 digits of a 64-bit value.
    TChar aText[18];
    unsigned uAt = 18;
    do
    {
        // Runs until the value is used up and at least eight digits stand, which is when uAt
        // reaches 10: 0x1234 prints as "0x00001234", while larger values show all their digits.
        aText[--uAt] = TChar(c_acDigits[value & 15u]);
        value >>= 4;
    } while (value != 0 || uAt > 10);
    aText[--uAt] = TChar('x');
    aText[--uAt] = TChar('0');
    _AddChars(out, aText + uAt, 18 - uAt);
}

// These template bodies are also kept in this source file, so each combination of output and
// source character type that other units link against needs its line here.
template xCTStr<char> const& _xGetFormatCode<char>(xITypeFormatParam const&);
template xCTStr<wchar_t> const& _xGetFormatCode<wchar_t>(xITypeFormatParam const&);
template bool _xStringFormatCodeHas<char>(xCTStr<char> const&, char);
template bool _xStringFormatCodeHas<wchar_t>(xCTStr<wchar_t> const&, wchar_t);
template char const* _xStringFormatGetCode<char>(char const*, char (&)[6], unsigned&);
template wchar_t const* _xStringFormatGetCode<wchar_t>(wchar_t const*, wchar_t (&)[6], unsigned&);
template void _xStringFormatSize<char>(xUInt64, xCTString<char>&);
template void _xStringFormatSize<wchar_t>(xUInt64, xCTString<wchar_t>&);
template void _xStringFormatEnumValue<char>(unsigned, unsigned, xCTStr<char> const&, xCTString<char>&,
                                            xITypeFormatParam&);
template void _xStringFormatEnumValue<wchar_t>(unsigned, unsigned, xCTStr<char> const&, xCTString<wchar_t>&,
                                               xITypeFormatParam&);
template void _xStringFormatBool<char>(bool, xCTString<char>&, xITypeFormatParam&);
template void _xStringFormatBool<wchar_t>(bool, xCTString<wchar_t>&, xITypeFormatParam&);
template void _xStringFormatFloat<char>(double, xCTString<char>&, xITypeFormatParam&);
template void _xStringFormatFloat<wchar_t>(double, xCTString<wchar_t>&, xITypeFormatParam&);
template void _xStringFormatText<char, char>(char const*, unsigned, xCTString<char>&, xITypeFormatParam&);
template void _xStringFormatText<char, wchar_t>(wchar_t const*, unsigned, xCTString<char>&, xITypeFormatParam&);
template void _xStringFormatText<wchar_t, char>(char const*, unsigned, xCTString<wchar_t>&, xITypeFormatParam&);
template void _xStringFormatText<wchar_t, wchar_t>(wchar_t const*, unsigned, xCTString<wchar_t>&,
                                                   xITypeFormatParam&);
template void _xStringFormatSz<char, char>(char const*, unsigned, xCTString<char>&, xITypeFormatParam&);
template void _xStringFormatSz<char, wchar_t>(wchar_t const*, unsigned, xCTString<char>&, xITypeFormatParam&);
template void _xStringFormatSz<wchar_t, char>(char const*, unsigned, xCTString<wchar_t>&, xITypeFormatParam&);
template void _xStringFormatSz<wchar_t, wchar_t>(wchar_t const*, unsigned, xCTString<wchar_t>&, xITypeFormatParam&);
template void _xStringFormatDecimal<char>(xUInt64, bool, xCTString<char>&);
template void _xStringFormatDecimal<wchar_t>(xUInt64, bool, xCTString<wchar_t>&);
template void _xStringFormatAddress<char>(xUInt64, xCTString<char>&);
template void _xStringFormatAddress<wchar_t>(xUInt64, xCTString<wchar_t>&);
