/*
 * Checks text formatting with numbered placeholders by comparing complete output texts. Format and
 * FormatW pass their arguments to xStringBlindFormat with a new string, and other tests call the
 * code reader, the size, enumeration and text helpers directly. A placeholder selects an argument,
 * and its optional code after the colon is interpreted by the formatter for that argument's type.
 * The floating-point tests use the host's printf as the reference, and the last test covers
 * formatting inside a formatter.
 */
#include "Common/Kernel/Strings/xStringFormat.h"

#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace
{
template <class... TArgs>
std::string Format(char const* format, TArgs const&... args)
{
    xCTString<char> sOut;
    xStringBlindFormat(sOut, format, args...);
    return sOut.Sz();
}

template <class... TArgs>
std::wstring FormatW(wchar_t const* format, TArgs const&... args)
{
    xCTString<wchar_t> sOut;
    xStringBlindFormat(sOut, format, args...);
    return sOut.Sz();
}

struct xSCase
{
    char const* m_szFormat;
    char const* m_szExpected;
};
} // namespace

TEST(xStringFormatTest, PlaceholdersSelectArgumentAndFormatter)
{
    EXPECT_EQ(Format("[{0}|{1}|{2}]", 1.f, 2.5f, 3.f), "[1|2.5|3]");
    EXPECT_EQ(Format("{1} {0}", 7, "a"), "a 7");
    EXPECT_EQ(Format("{} and {:x}", 10, 255u), "10 and 000000ff");
    // A placeholder without an index uses its own position among the placeholders. Here {1} has
    // position 0, so the two that follow select arguments 1 and 2, giving b, b and c.
    EXPECT_EQ(Format("{1}{}{}", 'a', 'b', 'c'), "bbc");
    EXPECT_EQ(Format("Include{0}", 3u), "Include3");
    EXPECT_EQ(Format("no placeholder"), "no placeholder");
    EXPECT_EQ(Format("{0}{1}{2}{3}{4}{5}{6}", 0, 1, 2, 3, 4, 5, 6), "0123456");
}

TEST(xStringFormatTest, MalformedPlaceholdersAreCopiedAsText)
{
    // An index is a single digit and a code has at most five characters, so {10} and the seven
    // letters of "toolong" stay as text. In "{{0}" the first brace is copied and the second one
    // starts a valid placeholder. An empty code, as in {:}, is accepted.
    static xSCase const c_aCases[] = {
        {"{0:toolong}", "{0:toolong}"}, {"{x}", "{x}"},     {"a{", "a{"},       {"{{0}", "{A"},
        {"{10}", "{10}"},               {"{0", "{0"},       {"{0:x", "{0:x"},   {"{:}", "A"},
        {"}{0}{", "}A{"},               {"{0:abcde}", "A"}, {"{ 0}", "{ 0}"},
    };
    for (xSCase const& oCase : c_aCases)
        EXPECT_EQ(Format(oCase.m_szFormat, 'A'), oCase.m_szExpected) << oCase.m_szFormat;
}

TEST(xStringFormatTest, PlaceholderBeyondTheArgumentsAppendsNothing)
{
    // A well-formed placeholder disappears when its argument is absent, whereas a malformed one is
    // copied.
    EXPECT_EQ(Format("<{0}|{1}|{2}>", 5), "<5||>");
    EXPECT_EQ(Format("<{9}>", 1, 2), "<>");
    EXPECT_EQ(Format("<{0}>"), "<>");
}

TEST(xStringFormatTest, AppendsToTheExistingText)
{
    xCTString<char> sOut("x=");
    xStringBlindFormat(sOut, "{0};", 4);
    xStringBlindFormat(sOut, "{0}", "y");
    EXPECT_STREQ(sOut.Sz(), "x=4;y");
}

TEST(xStringFormatTest, GetCodeReadsCodesOfAtMostFiveCharacters)
{
    // Five code characters and the terminator fill this array exactly.
    char acCode[6];
    unsigned uLength = 99;
    char const* const szEmpty = "}rest";
    // The result points just past the closing brace, where the caller goes on reading the format.
    EXPECT_EQ(_xStringFormatGetCode(szEmpty, acCode, uLength), szEmpty + 1);
    EXPECT_EQ(uLength, 0u);
    char const* const szFive = ":%08lx}z";
    // The colon, five code characters and the brace make seven characters to skip.
    EXPECT_EQ(_xStringFormatGetCode(szFive, acCode, uLength), szFive + 7);
    EXPECT_EQ(uLength, 5u);
    EXPECT_STREQ(acCode, "%08lx");
    // The reader returns null for a sixth code character, for a code without a closing brace and
    // for text that starts with neither a colon nor a brace.
    EXPECT_EQ(_xStringFormatGetCode(":abcdef}", acCode, uLength), nullptr);
    EXPECT_EQ(_xStringFormatGetCode(":ab", acCode, uLength), nullptr);
    EXPECT_EQ(_xStringFormatGetCode("x}", acCode, uLength), nullptr);
}

TEST(xStringFormatTest, PrePostCallSurroundsEachArgument)
{
    struct xCRecorder
    {
        // Each call leaves one bracket, so the recorded text shows both the number of calls and
        // their order.
        void OnCall(bool before) { m_sCalls += before ? '(' : ')'; }
        std::string m_sCalls;
    } oRecorder;
    xCTCall1<bool, void> const oCall(&oRecorder, &xCRecorder::OnCall);
    int const iValue = 3;
    void const* const apArguments[1] = {&iValue};
    xTStringBlindFormatFunc<char> const apfFormat[1] = {&xSTStringBlindFormat<int, char>::Format};
    xCTString<char> sOut;
    // The argument count is 1, so {1} selects nothing and causes no calls. The two uses of {0}
    // give one pair of brackets each.
    _xStringBlindFormat(sOut, "a{0}b{0}{1}", apArguments, apfFormat, 1, oCall);
    EXPECT_STREQ(sOut.Sz(), "a3b3");
    EXPECT_EQ(oRecorder.m_sCalls, "()()");
}

// The size of -1 below is that of 2^64 - 1 bytes: 17179869183 whole gigabytes with 1023 whole
// megabytes left over, and the rest dropped.
TEST(xStringFormatTest, Integers)
{
    EXPECT_EQ(Format("{0:x}|{0:s}|{0}", 255u), "000000ff|255B|255");
    EXPECT_EQ(Format("{0:s}", 1536), "1.0512KB");
    // The digit count is twice the size of the argument's type, so -1 gives two digits as a signed
    // char and sixteen as a long long.
    EXPECT_EQ(Format("{0:x}|{1:x}|{2:x}|{3:x}", (signed char)-1, (short)-1, -1, -1LL),
              "ff|ffff|ffffffff|ffffffffffffffff");
    EXPECT_EQ(Format("{0:x}|{1:ax}", (unsigned char)10, (unsigned short)10), "0a|000a");
    EXPECT_EQ(Format("{0:x}|{1:x}", xInt64(0x123456789), xUInt64(1) << 40), "0000000123456789|0000010000000000");
    // INT_MIN and LLONG_MIN have no positive counterpart in their own type, so a formatter that
    // simply negated them would overflow.
    EXPECT_EQ(Format("{0}|{1}|{2}", INT_MIN, LLONG_MIN, ULLONG_MAX),
              "-2147483648|-9223372036854775808|18446744073709551615");
    EXPECT_EQ(Format("{0}|{1}|{2}", (signed char)-128, (short)-32768, (unsigned short)65535), "-128|-32768|65535");
    // A long prints what the host's long holds.
    EXPECT_EQ(Format("{0}|{1}", 5000000000L, 5000000000UL), "5000000000|5000000000");
    // A negative byte size counts as its unsigned 64-bit equivalent.
    EXPECT_EQ(Format("{0:s}", -1), "17179869183.1023GB");
    // An 'x' anywhere in the code wins over 's'.
    EXPECT_EQ(Format("{0:sx}|{0:%d}", 16), "00000010|16");
}

TEST(xStringFormatTest, ByteSizesCountTheNextSmallerUnit)
{
    struct xSSize
    {
        xUInt64 m_uBytes;
        char const* m_szExpected;
    };
    // The digits after the point are not a decimal fraction but a count of the next smaller unit,
    // padded to four digits. 1536 is 1 KB and 512 bytes, hence 1.0512KB. 3146752 is 3 MB and 1 KB,
    // hence 3.0001MB; one byte less leaves no whole kilobyte, so the part after the point is
    // dropped. Gigabytes are the largest unit, so 2^40 gives 1024GB.
    static xSSize const c_aCases[] = {
        {0, "0B"},
        {1023, "1023B"},
        {1024, "1KB"},
        {1536, "1.0512KB"},
        {2048, "2KB"},
        {1048575, "1023.1023KB"},
        {1048576, "1MB"},
        {3146752, "3.0001MB"},
        {3146751, "3MB"},
        {1073741824, "1GB"},
        {1073741824ull + 5 * 1048576ull, "1.0005GB"},
        {1ull << 40, "1024GB"},
    };
    for (xSSize const& oCase : c_aCases)
    {
        xCTString<char> sOut;
        _xStringFormatSize(oCase.m_uBytes, sOut);
        EXPECT_STREQ(sOut.Sz(), oCase.m_szExpected) << oCase.m_uBytes;
    }
    xCTString<wchar_t> sWide;
    _xStringFormatSize(1536, sWide);
    EXPECT_STREQ(sWide.Sz(), L"1.0512KB");
}

TEST(xStringFormatTest, Booleans)
{
    // The letter x gives two hexadecimal digits, i gives the number and l gives the word. With
    // both l and x the word wins.
    EXPECT_EQ(Format("{0}|{0:x}|{0:i}|{0:%d}|{0:l}|{0:lx}", true), "true|01|1|1|true|true");
    EXPECT_EQ(Format("{0}|{0:x}|{0:i}|{0:%03d}|{0:l}", false), "false|00|0|000|false");
    // A printf code reads the value as an int whatever length it names.
    EXPECT_EQ(Format("{0:%lld}|{0:%x}", true), "1|1");
    // A conversion that would read something else prints nothing.
    EXPECT_EQ(Format("<{0:%s}|{0:%n}|{0:%*d}|{0:%d%d}>", true), "<|||>");
}

TEST(xStringFormatTest, Floats)
{
    EXPECT_EQ(Format("{0}|{0:f}|{0:%.2f}", 3.14159), "3.14159|3.14159|3.14");
    EXPECT_EQ(Format("{0:a}", 1.0f), "0x1p+0");
    // The single letter a selects the hexadecimal form, but this two-letter code prints nothing.
    EXPECT_EQ(Format("<{0:ab}>", 1.0), "<>");
    // 2.25 is exactly representable and lies halfway between 2.2 and 2.3, so it rounds to the even
    // digit; the width of five adds two spaces. A long double length in the code is accepted for a
    // double.
    EXPECT_EQ(Format("{0:%5.1f}|{0:%Lg}", 2.25), "  2.2|2.25");
    // This conversion would read an int where a double was passed, so it is refused and leaves the
    // output empty.
    EXPECT_EQ(Format("<{0:%d}>", 2.0), "<>");
    EXPECT_EQ(FormatW(L"[{0}|{1}]", 2.5f, 1e20), L"[2.5|1e+20]");
}

TEST(xStringFormatTest, Texts)
{
    char const* const szNull = nullptr;
    EXPECT_EQ(Format("{0:f}|{0:U}|{0:u}|{0}", "Name"), "'Name'|NAME|name|Name");
    // Quoting combines with a change of case, and upper case wins when both case letters are
    // present.
    EXPECT_EQ(Format("{0:fU}|{0:Uu}", "Name"), "'NAME'|NAME");
    // A null pointer prints the word NULL, which then follows the case letters like ordinary text.
    EXPECT_EQ(Format("{0}|{0:u}|{0:U}", szNull), "NULL|null|NULL");
    EXPECT_EQ(Format("[{0}]", ""), "[]");
    EXPECT_EQ(Format("{0:%5s}|{0:%-4s}|{0:%.1s}", "ab"), "   ab|ab  |a");
    EXPECT_EQ(Format("{0:%s}", szNull), "NULL");
    EXPECT_EQ(Format("<{0:%d}>", "ab"), "<>");

    char acBuffer[] = "buf";
    // A mutable pointer and an array are types of their own to the templates, so both are tried
    // beside the constant pointer.
    char* const szMutable = acBuffer;
    xCTString<char> const sOwned("owned");
    xCTSz<char> const szView("sz");
    EXPECT_EQ(Format("{0}|{1}|{2:U}|{3}|{4}", szMutable, acBuffer, sOwned, szView, xCTStr<char>("view")),
              "buf|buf|OWNED|sz|view");
    // A view that stops before its text's end prints its own characters only.
    EXPECT_EQ(Format("{0}|{0:%s}|{0:%.9s}", xCTStr<char>("abcdef", 3u)), "abc|abc|abc");
}

TEST(xStringFormatTest, ChangingCaseNeverWritesIntoASharedText)
{
    // The two flags mark the text as constant, which lets an empty output string share its
    // characters. Changing case in place would then write into the literal, so a copy has to come
    // first.
    xCTStr<char> const sLiteral("literal", true, true);
    xCTString<char> sOut;
    xStringBlindFormat(sOut, "{0:U}", sLiteral);
    EXPECT_STREQ(sOut.Sz(), "LITERAL");
    EXPECT_STREQ(sLiteral.Sz(), "literal");
}

TEST(xStringFormatTest, TextsAndCharactersAcrossCharacterTypes)
{
    EXPECT_EQ(Format("{0}{1}", 'a', L'\u00e9'), "a\xe9");
    // The wide é becomes the byte E9, which upper-casing leaves alone in narrow text.
    EXPECT_EQ(Format("{0}|{0:U}", L"caf\u00e9"), "caf\xe9|CAF\xe9");
    EXPECT_EQ(Format("{0:%s}", L"wide"), "wide");
    // The narrow byte E9 must widen as an unsigned value; where char is signed, sign extension
    // would give a different character.
    EXPECT_EQ(FormatW(L"{0}|{1}|{2}", "caf\xe9", 'b', L'\u0416'), L"caf\u00e9|b|\u0416");
    EXPECT_EQ(FormatW(L"{0:%3s}|{1:%s}|{2:f}", "ab", L"cd", xCTString<char>("q")), L" ab|cd|'q'");
    EXPECT_EQ(FormatW(L"{0}|{1:x}|{2:s}", -12, 255u, 2048u), L"-12|000000ff|2KB");
    EXPECT_EQ(FormatW(L"{0}|{1:%5.1f}|{2:%03d}|{3:a}", '\xe9', 2.25, true, 1.0), L"\u00e9|  2.2|001|0x1p+0");
}

TEST(xStringFormatTest, PointersAndAbsentType)
{
    // Addresses are padded to eight digits after the 0x, so this one gains four zeros.
    void const* const pSmall = reinterpret_cast<void const*>(xUIntPtr(0x1234));
    // An address as wide as the pointer, the digits beyond eight unpadded.
    bool const b64 = sizeof(void*) == 8;
    void* const pLarge = reinterpret_cast<void*>(xUIntPtr(b64 ? 0x7fff12345678ull : 0x87654321u));
    EXPECT_EQ(Format("{0}|{1}", pSmall, pLarge), b64 ? "0x00001234|0x7fff12345678" : "0x00001234|0x87654321");
    EXPECT_EQ(Format("{0}", xNoFormatType{0xabcu}), "0x00000abc");
    EXPECT_EQ(FormatW(L"{0}", pSmall), L"0x00001234");
}

TEST(xStringFormatTest, EnumerationValues)
{
    xCTString<char> sOut;
    // The first number is the count of enumerators and the second is the value. A value equal to
    // the count prints as _Count and ignores the label passed with it.
    _xStringFormatEnumValue(5, 3, xCTStr<char>("Closed"), sOut, xCTTextTypeFormatParam<char>::GetEmpty());
    sOut._AddChar(' ');
    _xStringFormatEnumValue(5, 5, xCTStr<char>("Closed"), sOut, xCTTextTypeFormatParam<char>::GetEmpty());
    EXPECT_STREQ(sOut.Sz(), "Closed(3) _Count(5)");
    xCTString<wchar_t> sWide;
    // The label is narrow even for wide output, so its characters are widened on the way.
    _xStringFormatEnumValue(2, 0, xCTStr<char>("Open"), sWide, xCTTextTypeFormatParam<wchar_t>::GetEmpty());
    EXPECT_STREQ(sWide.Sz(), L"Open(0)");
}

TEST(xStringFormatTest, SzFormatsLikeACharacterPointer)
{
    xCTString<char> sOut;
    xCTStr<char> const sCode("f");
    xCTTextTypeFormatParam<char> oQuote(sCode);
    _xStringFormatSz("abc", 3, sOut, oQuote);
    _xStringFormatSz(static_cast<char const*>(nullptr), 0, sOut, xCTTextTypeFormatParam<char>::GetEmpty());
    // An empty text with the quoting code still gives both quotes.
    _xStringFormatSz("", 0, sOut, oQuote);
    EXPECT_STREQ(sOut.Sz(), "'abc'NULL''");
}

TEST(xStringFormatTest, ParameterLetterTests)
{
    // One code can switch on several tests at once, and the letter l alone is enough for
    // HasNameOrLabel.
    xCTStr<char> const sCode("xli");
    xCTTextTypeFormatParam<char> const oParam(sCode);
    EXPECT_TRUE(oParam.HasHexadecimal());
    EXPECT_TRUE(oParam.HasLabel());
    EXPECT_TRUE(oParam.HasNameOrLabel());
    EXPECT_TRUE(oParam.HasInteger());
    EXPECT_FALSE(oParam.HasName());
    xCTTextTypeFormatParam<wchar_t> const& oEmpty = xCTTextTypeFormatParam<wchar_t>::GetEmpty();
    EXPECT_TRUE(oEmpty.GetCode().IsEmpty());
    EXPECT_FALSE(oEmpty.HasNameOrLabel());
}

TEST(xStringFormatTest, CustomUIntFormatsRegisterAndUnregister)
{
    struct xCCustom : xICustomTextTypeFormat
    {
    } oFirst, oSecond;
    // The list is global and may already hold entries, so the checks count from its present size.
    unsigned const uBefore = g_vpCustomUIntTextTypeFormats.GetCount();
    xCTTextTypeFormatParam<char>::RegisterCustomUInt(oFirst);
    xCTTextTypeFormatParam<wchar_t>::RegisterCustomUInt(oSecond);
    // Both character types share one list, and adding a format twice keeps two entries.
    xCTTextTypeFormatParam<char>::RegisterCustomUInt(oFirst);
    ASSERT_EQ(g_vpCustomUIntTextTypeFormats.GetCount(), uBefore + 3);
    // Removal takes the earliest match, turning first, second, first into second, first.
    xCTTextTypeFormatParam<char>::UnregisterCustomUInt(oFirst);
    EXPECT_EQ(g_vpCustomUIntTextTypeFormats[uBefore], &oSecond);
    EXPECT_EQ(g_vpCustomUIntTextTypeFormats[uBefore + 1], &oFirst);
    xCTTextTypeFormatParam<char>::UnregisterCustomUInt(oFirst);
    // The last entry for this object went in the call before, so this one finds nothing and
    // changes nothing.
    xCTTextTypeFormatParam<char>::UnregisterCustomUInt(oFirst);
    // The list holds addresses of local objects, so they must all be gone before the test returns.
    xCTTextTypeFormatParam<char>::UnregisterCustomUInt(oSecond);
    EXPECT_EQ(g_vpCustomUIntTextTypeFormats.GetCount(), uBefore);
    // Registered formats change no output.
    EXPECT_EQ(Format("{0}", 12u), "12");
}

TEST(xStringFormatTest, FloatsPrintAsPrintfGDoes)
{
    auto const PrintG = [](double value) {
        char acText[64];
        std::snprintf(acText, sizeof(acText), "%g", value);
        return std::string(acText);
    };
    // The values cover signed zeros, the switch to exponents on both sides, the smallest subnormal
    // and carries through all digits: 999999.5 rounds up to 1e+06.
    static double const c_adValues[] = {0.0,       -0.0,       1.0,         2.5,      -3.25,   0.1,
                                        1e-5,      1e-4,       123456,      1234567,  1e15,    1e100,
                                        -1e-300,   5e-324,     0.5e-4,      999999.5, 9.9999995, 1.0 / 3,
                                        2.0 / 3,   65536.0,    100.0,       0.000123456789,
                                        std::numeric_limits<double>::infinity(),
                                        -std::numeric_limits<double>::infinity()};
    for (double dValue : c_adValues)
    {
        EXPECT_EQ(Format("{0}", dValue), PrintG(dValue)) << dValue;
        EXPECT_EQ(Format("{0:f}", float(dValue)), PrintG(double(float(dValue)))) << dValue;
    }
    EXPECT_EQ(Format("{0}", std::numeric_limits<double>::quiet_NaN()), "nan");
}

// Random floats and doubles, values of at most six significant digits at
// every scale and ties at the sixth digit print as printf's "%g" prints them.
TEST(xStringFormatTest, RandomFloatsPrintAsPrintfGDoes)
{
    // A fixed seed makes a failure repeatable. It must not be zero, because the shifts and
    // exclusive ors below would then return zero forever.
    std::uint64_t u64Seed = 0x9E3779B97F4A7C15ull;
    auto const Next = [&u64Seed] {
        u64Seed ^= u64Seed << 13;
        u64Seed ^= u64Seed >> 7;
        u64Seed ^= u64Seed << 17;
        return u64Seed;
    };
    auto const Check = [](double value) {
        char acText[64];
        std::snprintf(acText, sizeof(acText), "%g", value);
        // The failure message adds the exact hexadecimal value, because six digits do not identify
        // the number that failed.
        if (Format("{0}", value) != acText)
            ADD_FAILURE() << "%g of " << acText << " (" << std::hexfloat << value << ")";
    };
    for (int i = 0; i < 20000; ++i)
    {
        std::uint64_t const u64Bits = Next();
        std::uint32_t const u32Bits = std::uint32_t(u64Bits >> 32);
        double dValue;
        float fValue;
        // Copying the bytes reinterprets the bits without breaking the aliasing rules, and random
        // patterns can also form subnormals, infinities and NaNs.
        std::memcpy(&dValue, &u64Bits, sizeof(dValue));
        std::memcpy(&fValue, &u32Bits, sizeof(fValue));
        Check(dValue);
        Check(double(fValue));
        // A short decimal, as a double and rounded to a float.
        double const dShort = double(Next() % 1000000) * std::pow(10.0, int(Next() % 90) - 50);
        Check(dShort);
        // The powers run from -50 to 39, wider than the range of float, so this conversion can
        // also end in zero or infinity.
        Check(double(float(dShort)));
        Check(-double(float(dShort)));
        // Seven digits ending in 5: a tie at the sixth digit.
        double const dTie = double(Next() % 1000000 * 10 + 5) * std::pow(10.0, int(Next() % 12) - 6);
        // For example 1234565 lies exactly between two six-digit results and goes to the even one,
        // 1.23456e+06. Scaled by a negative power, the stored binary value may lie slightly to one
        // side, and that side then decides.
        Check(dTie);
        Check(double(float(dTie)));
    }
}

namespace
{
// A value whose formatter formats a new string of its own.
struct xSNestedValue
{
    int m_iValue;
};
} // namespace

template <>
struct xSTStringFormat<xSNestedValue, char>
{
    static void Format(xSNestedValue const& value, xCTString<char>& out, xITypeFormatParam&)
    {
        // This call runs while the outer format call is still at work, so state shared between the
        // two could spoil the outer text.
        xCTString<char> sInner;
        xStringBlindFormat(sInner, "<{0}|{1}>", value.m_iValue, "in");
        out._AddStr(sInner);
    }
};

// Formatting into a new string gives the text that appending to a string
// gives, in a buffer of its own, also when a formatter formats a new string
// itself, for long texts and after them.
TEST(xStringFormatTest, NewStringsGetTheAppendedText)
{
    std::string const sLong(3000, 'z');
    xCTString<char> sNested;
    xStringBlindFormat(sNested, "a{0}b{1}", xSNestedValue{7}, 2.5f);
    EXPECT_STREQ(sNested.Sz(), "a<7|in>b2.5");
    // The long text comes between two short ones, so leftovers from it would show in the last
    // round.
    for (char const* const pText : {"Levels/Moor/Level01.xt", sLong.c_str(), ""})
    {
        xCTString<char> sNew;
        xStringBlindFormat(sNew, "Loading '{0}' ({1} of {2})", pText, 3u, 12u);
        xCTString<char> sAppended("> ");
        xStringBlindFormat(sAppended, "Loading '{0}' ({1} of {2})", pText, 3u, 12u);
        // The offset skips the two characters that stood in the string before the append.
        EXPECT_EQ(std::string(sNew.Sz()), std::string(sAppended.Sz() + 2));
        EXPECT_FALSE(sNew.IsConst());
        EXPECT_GE(sNew.GetCapacity(), sNew.GetLength());
        EXPECT_GE(sNew.GetCapacity(), 15u);
    }
    xCTString<wchar_t> sWide;
    xStringBlindFormat(sWide, L"[{0}|{1}]", 1.f, L"w");
    EXPECT_EQ(std::wstring(sWide.Sz()), L"[1|w]");
}
