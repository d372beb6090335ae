// Unicode: UTF-8 decoding, measuring, conversion and encoding, code-point
// classes and ranges, and the fallback (transliteration) tables.
#include "Common/Kernel/Strings/xUnicode.h"

#include "Common/Kernel/Strings/xStrFunctions.h"
#include "Common/Kernel/Strings/xStringFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using ECodepoint = xSUnicode::ECodepoint;
// Expected as a "first error" or "first fallback" offset when there was none. Zero could not
// serve, since it is a real offset.
constexpr unsigned c_uNone = 0xFFFFFFFFu;

// Callback handed to DecodeFromUtf8. The cast is unchecked, so user must point to a
// std::vector<unsigned>. It appends, so a vector used twice would hold both results.
void Collect(unsigned codepoint, void* user)
{
    static_cast<std::vector<unsigned>*>(user)->push_back(codepoint);
}

// Uses the overload without counters, so a rejected text shows only as a shorter vector. The text
// is passed without a length and ends at its zero byte, which is why U+0000 cannot be tried
// through this helper.
std::vector<unsigned> Decode(char const* text)
{
    std::vector<unsigned> aCodes;
    xSUnicode::DecodeFromUtf8(text, &Collect, &aCodes);
    return aCodes;
}

// Copies by GetLength() instead of up to the terminator, so a stray zero byte or a wrong length
// makes the comparison fail instead of being cut off unnoticed.
std::string Bytes(xCTStr<char> const& text)
{
    return std::string(text.Sz(), text.GetLength());
}

std::u32string Fallbacks(unsigned codepoint)
{
    // Four is the longest sequence expected below: U+2030 gives the degree sign, '/', 'o', 'o'.
    // Only the first uCount entries are read, so the array needs no initial value.
    ECodepoint aOut[4];
    unsigned const uCount = xSUnicode::GetFallbackCharacters(codepoint, aOut);
    std::u32string sOut;
    for (unsigned i = 0; i < uCount; ++i)
        sOut.push_back(char32_t(aOut[i]));
    return sOut;
}
} // namespace

TEST(xUnicodeTest, DecodeReportsCompletedCodepointsAndStopsAtInvalidBytes)
{
    // The lead byte gives 3 and the next byte 0x29: 3 * 64 + 0x29 = 0xE9.
    EXPECT_EQ(Decode("\xC3\xA9"), std::vector<unsigned>{0xE9});
    // These three bytes would spell the surrogate U+D800, which UTF-8 forbids, so the callback is
    // not called.
    EXPECT_EQ(Decode("\xED\xA0\x80"), std::vector<unsigned>{});
    EXPECT_EQ(Decode("a\xE2\x82\xAC\xF0\x9F\x98\x80z"), (std::vector<unsigned>{'a', 0x20AC, 0x1F600, 'z'}));
    // Decoding does not resume after a bad byte: 'b' is not reported. The literal is split because
    // "\xFFb" would be read as one long hex escape.
    EXPECT_EQ(Decode("a\xFF" "b"), std::vector<unsigned>{'a'});
    EXPECT_EQ(Decode("a\xC0\xAF" "b"), std::vector<unsigned>{'a'}); // overlong '/'
    EXPECT_EQ(Decode("a\xF4\x90\x80\x80"), std::vector<unsigned>{'a'}); // above U+10FFFF
}

// On failure this overload gives the length of the whole text as the offset, not the place of the
// bad byte: in "ab\xFF" "cd" the bad byte is at 2 but 5 is expected. ConvertFromUtf8 below does
// report the byte.
TEST(xUnicodeTest, DecodeWithCountersReportsAnInvalidTextAtItsLength)
{
    struct xSCase
    {
        char const* m_szText;
        unsigned m_uOffset;
        unsigned m_uCount;
        // Code points completed before the failure have already reached the callback, so an
        // invalid text still leaves a partial result: 2 for both broken cases.
        size_t m_uDecoded;
    };
    for (xSCase const& c : {xSCase{"a\xC3\xA9", c_uNone, 0, 2}, xSCase{"", c_uNone, 0, 0},
                            xSCase{"ab\xFF" "cd", 5, 1, 2}, xSCase{"ab\xE2\x82", 4, 1, 2}})
    {
        std::vector<unsigned> aCodes;
        // Both counters start at a value that no case expects, so a call that leaves one of them
        // unwritten fails the test.
        unsigned uOffset = 7;
        unsigned uCount = 7;
        xSUnicode::DecodeFromUtf8(c.m_szText, &Collect, &aCodes, uOffset, uCount);
        EXPECT_EQ(uOffset, c.m_uOffset) << c.m_szText;
        EXPECT_EQ(uCount, c.m_uCount) << c.m_szText;
        EXPECT_EQ(aCodes.size(), c.m_uDecoded) << c.m_szText;
    }
}

// The count is of characters after conversion to 8-bit text, not of code points, so one code point
// can add several, one or none.
TEST(xUnicodeTest, CodepointsCountIsTheLengthInEightBitText)
{
    struct xSCase
    {
        char const* m_szText;
        unsigned m_uCount;
    };
    // Sums come from the lengths of the fallbacks: U+2034 and U+2037 give 3 + 3 = 6, U+2030 and
    // U+2057 give 4 + 4 = 8, and the zero-width U+200B and U+200D add nothing between 'a' and 'b'.
    // An invalid byte ends the count, so "ab\xFF" "cd" gives 2.
    for (xSCase const& c : {xSCase{"", 0}, xSCase{"abc", 3}, xSCase{"\xC3\xA9t\xC3\xA9", 3},
                            xSCase{"\xC5\x92", 2},             // U+0152 "OE"
                            xSCase{"\xE2\x80\xA5", 2},         // U+2025 ".."
                            xSCase{"a\xE2\x80\xA6", 4},        // U+2026 "..."
                            xSCase{"\xE2\x80\xB4\xE2\x80\xB7", 6}, // U+2034, U+2037
                            xSCase{"\xE2\x80\xB0\xE2\x81\x97", 8}, // U+2030, U+2057
                            xSCase{"a\xE2\x80\x8B\xE2\x80\x8D" "b", 2}, // U+200B, U+200D
                            xSCase{"\xE4\xB8\xAD", 1},         // no 8-bit form: 1
                            xSCase{"ab\xFF" "cd", 2}})
        EXPECT_EQ(xSUnicode::ComputeCodepointsCountFromUtf8(c.m_szText), c.m_uCount) << c.m_szText;
}

TEST(xUnicodeTest, CharsCountForCodepointsEndsAtTheCompletingByte)
{
    // Byte offsets: 'a' is at 0, the two-byte U+00E9 at 1 and 2, the space at 3 and 'b' at 4. Two
    // code points therefore take 3 bytes.
    char const* const szText = "a\xC3\xA9 b";
    EXPECT_EQ(xSUnicode::ComputeCharsCountForUtf8Codepoints(szText, 0), 0u);
    EXPECT_EQ(xSUnicode::ComputeCharsCountForUtf8Codepoints(szText, 1), 1u);
    EXPECT_EQ(xSUnicode::ComputeCharsCountForUtf8Codepoints(szText, 2), 3u);
    EXPECT_EQ(xSUnicode::ComputeCharsCountForUtf8Codepoints(szText, 4), 5u);
    // Asking for more code points than the text holds gives the length of the text.
    EXPECT_EQ(xSUnicode::ComputeCharsCountForUtf8Codepoints(szText, 9), 5u);
    // When an invalid byte prevents the count from being reached, the result is again the whole
    // length, 4, and not the offset 1 of that byte.
    EXPECT_EQ(xSUnicode::ComputeCharsCountForUtf8Codepoints("a\xFF" "bc", 3), 4u);
}

// Each case also checks that ComputeLengthFromUtf8 measures what the conversion appends.
TEST(xUnicodeTest, ConvertFromUtf8FollowsTheFallbackMode)
{
    struct xSCase
    {
        char const* m_szText;
        // What to do with a code point that has neither an 8-bit form nor a fallback: 0 ends the
        // conversion there, 1 writes the byte 0x2D, 2 and 3 leave the character out, and '?' is
        // itself written in its place. Malformed bytes end the conversion whatever the mode.
        char m_cMode;
        char const* m_szExpected;
        // Byte offset at which the first error was noticed. For a well-formed but unconvertible
        // character that is its last byte: U+4E2D at bytes 1 to 3 gives 3. A byte that cannot
        // continue the text gives its own offset, and a text cut off inside a sequence gives its
        // length.
        unsigned m_uFirstError;
        // Unconvertible characters and malformed input share this counter. In mode 2, U+4E2D
        // followed by 0xFF gives 2: the first is skipped and the second ends the text.
        unsigned m_uErrorCount;
    };
    // A fallback is not an error, so the first three rows expect no error at all. In the third,
    // U+0153 gives "oe", U+2030 gives "o/oo", U+200B gives nothing and U+2014 gives "-" after the
    // literal one. The degree sign of U+2030 becomes 'o' here, whereas ConvertFromWide keeps it as
    // the byte 0xB0.
    xSCase const aCases[] = {
        {"\xE2\x80\xA6", 0, "...", c_uNone, 0},
        {"caf\xC3\xA9 \xE2\x80\x9Cok\xE2\x80\x9D", 0, "caf\xE9 \"ok\"", c_uNone, 0},
        {"\xC5\x93\xE2\x80\xB0\xE2\x80\x8B-\xE2\x80\x94", 0, "oeo/oo--", c_uNone, 0},
        {"a\xE4\xB8\xAD" "b", 0, "a", 3, 1},
        {"a\xE4\xB8\xAD" "b", 1, "a\x2D" "b", 3, 1},
        {"a\xE4\xB8\xAD" "b", 2, "ab", 3, 1},
        {"a\xE4\xB8\xAD" "b", 3, "ab", 3, 1},
        {"a\xE4\xB8\xAD" "b", '?', "a?b", 3, 1},
        {"a\xE4\xB8\xAD\xE4\xB8\xAD", '?', "a??", 3, 2},
        {"a\xFF" "b", '?', "a", 1, 1},
        {"a\xE4\xB8\xAD\xFF" "b", 2, "a", 3, 2},
        {"a\xC3", '?', "a", 2, 1},
    };
    for (xSCase const& c : aCases)
    {
        // The leading '>' shows that the conversion appends: had it replaced the old content, the
        // character would be missing from the result.
        xCTString<char> sOut(">"_xs);
        unsigned uFirst = 7;
        unsigned uCount = 7;
        xSUnicode::ConvertFromUtf8(c.m_szText, c.m_cMode, uFirst, uCount, sOut);
        EXPECT_EQ(Bytes(sOut), std::string(">") + c.m_szExpected) << c.m_szText << " mode " << int(c.m_cMode);
        EXPECT_EQ(uFirst, c.m_uFirstError) << c.m_szText << " mode " << int(c.m_cMode);
        EXPECT_EQ(uCount, c.m_uErrorCount) << c.m_szText << " mode " << int(c.m_cMode);

        unsigned uLengthFirst = 7;
        unsigned uLengthCount = 7;
        // One is subtracted because sOut also holds the '>' that was there before the conversion.
        EXPECT_EQ(xSUnicode::ComputeLengthFromUtf8(c.m_szText, c.m_cMode, uLengthFirst, uLengthCount),
                  sOut.GetLength() - 1)
            << c.m_szText << " mode " << int(c.m_cMode);
        // Measuring must report the same errors as converting, or a caller that measures first
        // would be told something different the second time.
        EXPECT_EQ(uLengthFirst, uFirst);
        EXPECT_EQ(uLengthCount, uCount);
    }
}

// Wide output needs no fallbacks: U+4E2D, an error in the 8-bit conversion, passes through here.
// What is left as an error is malformed or unfinished UTF-8.
TEST(xUnicodeTest, ConvertFromUtf8ToWideKeepsWholeCodepoints)
{
    struct xSCase
    {
        char const* m_szText;
        wchar_t const* m_szExpected;
        unsigned m_uFirstError;
        unsigned m_uErrorCount;
    };
    // After 0xED only 0x80 to 0x9F may follow, so the surrogate in the second case is rejected at
    // its second byte, offset 3, and the 'z' behind it is not converted. The third text ends
    // inside a sequence and so reports its length, 4.
    for (xSCase const& c : {xSCase{"a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", L"a\u00E9\u4E2D\U0001F600", c_uNone, 0},
                            xSCase{"ab\xED\xA0\x80z", L"ab", 3, 1}, xSCase{"ab\xF0\x9F", L"ab", 4, 1}})
    {
        xCTString<wchar_t> sOut;
        unsigned uFirst = 7;
        unsigned uCount = 7;
        xSUnicode::ConvertFromUtf8(c.m_szText, L'\0', uFirst, uCount, sOut);
        EXPECT_EQ(std::wstring(sOut.Sz()), c.m_szExpected) << c.m_szText;
        EXPECT_EQ(uFirst, c.m_uFirstError) << c.m_szText;
        EXPECT_EQ(uCount, c.m_uErrorCount) << c.m_szText;

        unsigned uLengthFirst = 7;
        unsigned uLengthCount = 7;
        EXPECT_EQ(xSUnicode::ComputeLengthFromUtf8(c.m_szText, L'\0', uLengthFirst, uLengthCount), sOut.GetLength());
        EXPECT_EQ(uLengthFirst, uFirst);
        EXPECT_EQ(uLengthCount, uCount);
    }
    // The overload without error counters also appends: the 'x' stays in front.
    xCTString<wchar_t> sOut(L"x");
    xSUnicode::ConvertFromUtf8("\xC3\xA9", sOut);
    EXPECT_EQ(std::wstring(sOut.Sz()), L"x\u00E9");
}

TEST(xUnicodeTest, ConvertFromWideTransliteratesOrFollowsTheMode)
{
    struct xSCase
    {
        bool m_bTransliterate;
        // Same codes as for ConvertFromUtf8 except 3, which here ends the conversion like 0
        // instead of leaving the character out.
        char m_cMode;
        char const* m_szExpected;
        // Offsets count wide characters of the source, not bytes of the output. Characters
        // replaced through a fallback are counted apart from errors.
        unsigned m_uFirstFallback;
        unsigned m_uFallbackCount;
        unsigned m_uFirstError;
        unsigned m_uErrorCount;
    };
    // U+017D has a fallback (Z), U+4E2D none; U+2030's fallback keeps its degree sign as a byte.
    wchar_t const* const szText = L"\u00E9\u017D\u4E2Dx\u2030\u4E2D";
    // Source indexes: U+00E9 at 0, U+017D at 1, U+4E2D at 2, 'x' at 3, U+2030 at 4, U+4E2D at 5.
    // In the first row the fallbacks are at 1 and 4 and the errors at 2 and 5. Modes 0 and 3 stop
    // at index 2, so they count one of each. Without transliteration, indexes 1, 2, 4 and 5 are
    // all errors, and only U+00E9, which fits in a byte, and 'x' remain.
    xSCase const aCases[] = {
        {true, '?', "\xE9Z?x\xB0/oo?", 1, 2, 2, 2},
        {true, 0, "\xE9Z", 1, 1, 2, 1},
        {true, 3, "\xE9Z", 1, 1, 2, 1},
        {true, 1, "\xE9Z\x2Dx\xB0/oo\x2D", 1, 2, 2, 2},
        {true, 2, "\xE9Zx\xB0/oo", 1, 2, 2, 2},
        {false, 2, "\xE9x", c_uNone, 0, 1, 4},
    };
    for (xSCase const& c : aCases)
    {
        xCTString<char> sOut;
        unsigned uFirstFallback = 7;
        unsigned uFallbackCount = 7;
        unsigned uFirstError = 7;
        unsigned uErrorCount = 7;
        xSUnicode::ConvertFromWide(szText, c.m_bTransliterate, uFirstFallback, uFallbackCount, c.m_cMode, uFirstError,
                                   uErrorCount, sOut);
        EXPECT_EQ(Bytes(sOut), c.m_szExpected) << "mode " << int(c.m_cMode);
        EXPECT_EQ(uFirstFallback, c.m_uFirstFallback) << "mode " << int(c.m_cMode);
        EXPECT_EQ(uFallbackCount, c.m_uFallbackCount) << "mode " << int(c.m_cMode);
        EXPECT_EQ(uFirstError, c.m_uFirstError) << "mode " << int(c.m_cMode);
        EXPECT_EQ(uErrorCount, c.m_uErrorCount) << "mode " << int(c.m_cMode);
    }
}

TEST(xUnicodeTest, EncodeToUtf8AppendsValidCodepointsOnly)
{
    struct xSCase
    {
        unsigned m_uCode;
        char const* m_szBytes;
    };
    // One code point for each encoded length, then the limits: U+10FFFF is the last valid value,
    // 0xD800 and 0xDFFF are the two ends of the surrogates, and 0x110000 is the first value past
    // the end. The last three must leave the output untouched.
    for (xSCase const& c : {xSCase{'A', "A"}, xSCase{0xE9, "\xC3\xA9"}, xSCase{0x20AC, "\xE2\x82\xAC"},
                            xSCase{0x1F600, "\xF0\x9F\x98\x80"}, xSCase{0x10FFFF, "\xF4\x8F\xBF\xBF"},
                            xSCase{0xD800, ""}, xSCase{0xDFFF, ""}, xSCase{0x110000, ""}})
    {
        xCTString<char> sOut("<"_xs);
        xSUnicode::EncodeToUtf8(sOut, c.m_uCode);
        EXPECT_EQ(Bytes(sOut), std::string("<") + c.m_szBytes) << std::hex << c.m_uCode;
    }

    xCTString<char> sOut("<"_xs);
    // This overload takes a whole wide string and encodes each character in turn after the
    // existing '<'.
    xSUnicode::EncodeToUtf8(sOut, xCTStr<wchar_t>(L"a\U0001F600"));
    EXPECT_EQ(Bytes(sOut), "<a\xF0\x9F\x98\x80");
    // One invalid character: nothing at all is appended.
    wchar_t const awInvalid[] = {L'a', wchar_t(0xD800), L'b', 0};
    xSUnicode::EncodeToUtf8(sOut, xCTStr<wchar_t>(awInvalid));
    // sOut still holds the result of the previous call. Even the valid 'a' in front of the
    // surrogate must not have been added, so the string has to be checked before, or undone after,
    // a failure.
    EXPECT_EQ(Bytes(sOut), "<a\xF0\x9F\x98\x80");
}

TEST(xUnicodeTest, EncodeThenDecodeGivesBackEveryScalarValue)
{
    // Starts at 1 because Decode reads zero-terminated text. The one- and two-byte forms, up to
    // U+07FF, are tried completely, and after that one value in 61. As 61 has no factor in common
    // with 64, the low six bits still go through all their values.
    for (unsigned uCode = 1; uCode <= 0x10FFFF; uCode += uCode < 0x800 ? 1 : 61)
    {
        // Surrogates encode to nothing, so they cannot make the round trip.
        if (uCode >= 0xD800 && uCode <= 0xDFFF)
            continue;
        xCTString<char> sBytes;
        xSUnicode::EncodeToUtf8(sBytes, uCode);
        // FAIL leaves the test at the first mismatch, so a broken encoder does not print thousands
        // of failures.
        if (Decode(sBytes.Sz()) != std::vector<unsigned>{uCode})
            FAIL() << "U+" << std::hex << uCode;
    }
}

TEST(xUnicodeTest, ClassifiesCodepoints)
{
    struct xSCase
    {
        unsigned m_uCode;
        // The flags are independent, except that in these rows a breakable code point is also a
        // space. The reverse does not hold: the no-break spaces U+00A0 and U+202F are spaces that
        // must not allow a line break.
        bool m_bBreakable, m_bSpace, m_bPunctuation, m_bQuotation, m_bDigit, m_bPrintable;
    };
    // Rows that are easy to get wrong: tab and U+3000 are neither space nor breakable, '-' is not
    // punctuation, and the quotation marks include '`'. U+2037 and U+2038 sit on the two sides of
    // a limit, as do 0x1F and ' ' for printable characters.
    xSCase const aCases[] = {
        {' ', true, true, false, false, false, true},       {'\t', false, false, false, false, false, false},
        {0xA0, false, true, false, false, false, false},    {0x2002, true, true, false, false, false, false},
        {0x200B, true, true, false, false, false, false},   {0x200C, false, false, false, false, false, false},
        {0x202F, false, true, false, false, false, false},  {0x3000, false, false, false, false, false, false},
        {'!', false, false, true, false, false, true},      {';', false, false, true, false, false, true},
        {'-', false, false, false, false, false, true},     {0xBF, false, false, true, false, false, false},
        {0x2026, false, false, true, false, false, false},  {'"', false, false, false, true, false, true},
        {'`', false, false, false, true, false, true},      {0xBB, false, false, false, true, false, false},
        {0x201F, false, false, false, true, false, false},  {0x2037, false, false, false, true, false, false},
        {0x2038, false, false, false, false, false, false}, {0x203A, false, false, false, true, false, false},
        {0x300F, false, false, false, true, false, false},  {'0', false, false, false, false, true, true},
        {'9', false, false, false, false, true, true},      {'~', false, false, false, false, false, true},
        {0x7F, false, false, false, false, false, false},   {0x1F, false, false, false, false, false, false},
    };
    for (xSCase const& c : aCases)
    {
        EXPECT_EQ(xSUnicode::IsBreakableCodepoint(c.m_uCode), c.m_bBreakable) << std::hex << c.m_uCode;
        EXPECT_EQ(xSUnicode::IsSpaceCodepoint(c.m_uCode), c.m_bSpace) << std::hex << c.m_uCode;
        EXPECT_EQ(xSUnicode::IsPunctuationCodepoint(c.m_uCode), c.m_bPunctuation) << std::hex << c.m_uCode;
        EXPECT_EQ(xSUnicode::IsQuotationCodepoint(c.m_uCode), c.m_bQuotation) << std::hex << c.m_uCode;
        EXPECT_EQ(xSUnicode::IsDigitCodepoint(c.m_uCode), c.m_bDigit) << std::hex << c.m_uCode;
        EXPECT_EQ(xSUnicode::IsLatinPrintableCodepoint(c.m_uCode), c.m_bPrintable) << std::hex << c.m_uCode;
    }
}

TEST(xUnicodeTest, RangesAndTheirLabels)
{
    using xSRange = xSUnicode::xSRange;
    // GetRange answers eCount for a code point that lies in none of the known ranges, such as
    // 0x4E2D, or 0x80 in the gap between LatinPrintable and LatinSupplement.
    EXPECT_EQ(xSUnicode::GetRange(0xE9), xSRange::eLatinSupplement);
    EXPECT_EQ(xSUnicode::GetRange(0x4E2D), xSRange::eCount);
    EXPECT_EQ(xSUnicode::GetRange(0x1F), xSRange::eCount);
    EXPECT_EQ(xSUnicode::GetRange(0x80), xSRange::eCount);
    EXPECT_EQ(xSUnicode::GetRange(0x052F), xSRange::eCyrillicSupplementary);
    EXPECT_EQ(xSUnicode::GetRange(0x0530), xSRange::eCount);
    // The range includes 0x7F, while IsLatinPrintableCodepoint denies it. The two tests are not
    // interchangeable.
    EXPECT_TRUE(xSUnicode::IsInRange(0x7F, xSRange::eLatinPrintable));
    EXPECT_FALSE(xSUnicode::IsInRange(0xA0, xSRange::eLatinPrintable));
    // eCount is not a range, so nothing lies in it, not even a code point that belongs to a real
    // one.
    EXPECT_FALSE(xSUnicode::IsInRange(0x20, xSRange::eCount));

    struct xSCase
    {
        unsigned m_uFirst;
        unsigned m_uLast;
        char const* m_szLabel;
    };
    // Row i must describe the enumerator with the value i, since the loop below turns the index
    // into xSRange::EType. Both limits belong to the range.
    xSCase const aRanges[] = {
        {0x0020, 0x007F, "LatinPrintable"},           {0x00A0, 0x00FF, "LatinSupplement"},
        {0x0100, 0x017F, "LatinExtendedA"},           {0x0180, 0x024F, "LatinExtendedB"},
        {0x0250, 0x02AF, "IpaExtensions"},            {0x02B0, 0x02FF, "SpacingModifierLetters"},
        {0x0300, 0x036F, "CombiningDiacriticalMarks"}, {0x0370, 0x03FF, "GreekAndCoptic"},
        {0x0400, 0x04FF, "Cyrillic"},                 {0x0500, 0x052F, "CyrillicSupplementary"},
        {0x1100, 0x11FF, "HangulJamo"},               {0x1E00, 0x1EFF, "LatinExtendedAdditional"},
        {0x1F00, 0x1FFF, "GreekExtended"},            {0x2000, 0x206F, "GeneralPunctuation"},
        {0x2070, 0x209F, "SuperscriptsAndSubscripts"}, {0x20A0, 0x20CF, "CurrencySymbols"},
        {0x3000, 0x303F, "CjkSymbolsAndPunctuation"}, {0x3040, 0x309F, "Hiragana"},
        {0x30A0, 0x30FF, "Katakana"},
    };
    // Breaks the build when a range is added to the enumeration without a row here.
    static_assert(sizeof(aRanges) / sizeof(aRanges[0]) == xSRange::eCount);
    for (unsigned i = 0; i < xSRange::eCount; ++i)
    {
        EXPECT_EQ(xSUnicode::GetRange(aRanges[i].m_uFirst), xSRange::EType(i));
        EXPECT_EQ(xSUnicode::GetRange(aRanges[i].m_uLast), xSRange::EType(i));
        EXPECT_TRUE(xSRange::GetLabel(i) == aRanges[i].m_szLabel) << i;
        EXPECT_TRUE(xSRange::GetLabel(i).IsConst());
    }
    // The index one past the last range is accepted and gives an empty label.
    EXPECT_TRUE(xSRange::GetLabel(xSRange::eCount).IsEmpty());
}

TEST(xUnicodeTest, SmallTextAndCharacterTests)
{
    EXPECT_EQ(xSUnicode::GetCharW(0x41), L'A');
    EXPECT_EQ(xSUnicode::GetCharW(0x7FFF), wchar_t(0x7FFF));
    // The code goes through a signed 16-bit value: 0x8000 becomes -32768. For 0x1F600 the upper
    // bits are lost first, leaving 0xF600 = 62976, and 62976 - 65536 = -2560. Code points above
    // 0x7FFF therefore do not come back unchanged.
    EXPECT_EQ(xSUnicode::GetCharW(0x8000), wchar_t(-32768));
    EXPECT_EQ(xSUnicode::GetCharW(0x1F600), wchar_t(-2560));

    EXPECT_FALSE(xSUnicode::GetStringMayContainUft8(""));
    // 0x7F is the highest byte that is still plain ASCII, so it must not count as a sign of UTF-8.
    EXPECT_FALSE(xSUnicode::GetStringMayContainUft8("plain \x7F"));
    EXPECT_TRUE(xSUnicode::GetStringMayContainUft8("caf\xC3\xA9"));

    // The three mark bytes alone are not enough: of these texts, those with '#' right behind the
    // mark are accepted, while the one with '[' is refused.
    EXPECT_FALSE(xSUnicode::HasUtf8BomHeader("\xEF\xBB\xBF"));
    EXPECT_TRUE(xSUnicode::HasUtf8BomHeader("\xEF\xBB\xBF#"));
    EXPECT_TRUE(xSUnicode::HasUtf8BomHeader("\xEF\xBB\xBF# comment"));
    EXPECT_FALSE(xSUnicode::HasUtf8BomHeader("\xEF\xBB\xBF[Section]"));
    EXPECT_FALSE(xSUnicode::HasUtf8BomHeader("#"));

    // An empty text has no offending character and so passes.
    EXPECT_TRUE(xSUnicode::IsLatinPrintable(""));
    EXPECT_TRUE(xSUnicode::IsLatinPrintable("Hello, World ~"));
    EXPECT_FALSE(xSUnicode::IsLatinPrintable("tab\there"));
    EXPECT_FALSE(xSUnicode::IsLatinPrintable("caf\xC3\xA9"));
}

TEST(xUnicodeTest, FallbackTables)
{
    struct xSCase
    {
        unsigned m_uCode;
        // Expected from GetFallbackCharacters, which may give several code points. Empty means
        // that there is no such fallback.
        std::u32string m_sMulti;
        // Expected from GetFallbackCharacter, which can give just one code point, or 0 for none.
        char32_t m_cSingle;
    };
    // Neither result can be derived from the other. U+00B1 has "+-" but no single form, U+0425 has
    // a single 'H' but no sequence, and U+00AB gives "<<" or a double quote. A fallback may itself
    // lie outside ASCII, as U+0416 gives U+017D, so callers that need ASCII must look it up again.
    // 'a' has no entry, so an empty answer does not mean that a character is unprintable.
    xSCase const aCases[] = {
        {0x00E9, U"e", U'e'},      {0x0107, U"c", U'c'},      {0x017E, U"z", U'z'},      {0x00C5, U"A", U'A'},
        {0x00FF, U"y", U'y'},      {0x0178, U"Y", U'Y'},      {0x0130, U"I", U'I'},      {0x0022, U"''", U'\''},
        {0x00B4, U"'", U'\''},     {0x00A0, U" ", U' '},      {0x202F, U" ", U'\u00A0'}, {0x2007, U"", 0},
        {0x00A9, U"(c)", U'c'},    {0x00AB, U"<<", U'"'},     {0x00BB, U">>", U'"'},     {0x00B1, U"+-", 0},
        {0x00B2, U"^2", U'2'},     {0x00B9, U"^1", U'1'},     {0x00BD, U"1/2", 0},       {0x00C6, U"AE", 0},
        {0x00E6, U"ae", 0},        {0x00D8, U"O", U'O'},      {0x00F8, U"o", U'o'},      {0x00DF, U"ss", U'B'},
        {0x00F7, U"/", U'/'},      {0x0111, U"d", U'd'},      {0x0131, U"i", U'i'},      {0x0133, U"ij", 0},
        {0x013F, U"L", U'L'},      {0x0142, U"l", U'l'},      {0x0149, U"n", U'n'},      {0x0153, U"oe", 0},
        {0x017F, U"s", U's'},      {0x0180, U"b", U'b'},      {0x2014, U"-", U'-'},      {0x201E, U"\"", U'"'},
        {0x2021, U"++", 0},        {0x2026, U"...", 0},       {0x2030, U"\u00B0/oo", 0}, {0x2039, U"<", U'\''},
        {0x203A, U">", U'\''},     {0x0410, U"A", U'A'},      {0x0416, U"\u017D", U'\u017D'},
        {0x0427, U"\u010C", U'\u010C'}, {0x0425, U"", U'H'},  {0x0429, U"", U'\u015C'},  {0x0445, U"", U'h'},
        {0x0449, U"", U'\u015D'},  {0x042A, U"\"", U'"'},     {0x044C, U"'", U'\''},     {0x042D, U"\u00C8", U'\u00C8'},
        {0x044F, U"\u00E2", U'\u00E2'}, {0x0401, U"\u00CB", U'\u00CB'}, {0x0451, U"\u00EB", U'\u00EB'},
        {0x0400, U"", 0},          {0x0450, U"", 0},          {0x4E2D, U"", 0},          {'a', U"", 0},
    };
    for (xSCase const& c : aCases)
    {
        // Both lookups run for each row, so a change to one table that is missed in the other
        // shows up here.
        EXPECT_EQ(Fallbacks(c.m_uCode), c.m_sMulti) << std::hex << c.m_uCode;
        EXPECT_EQ(unsigned(xSUnicode::GetFallbackCharacter(c.m_uCode)), unsigned(c.m_cSingle)) << std::hex
                                                                                              << c.m_uCode;
    }
}

TEST(xUnicodeTest, CyrillicRussianIso9)
{
    std::u32string sUpper;
    std::u32string sLower;
    // The 32 capitals start at U+0410 and the small letters at U+0430. U+0401 and U+0451 lie
    // outside these two runs and are checked separately below.
    for (unsigned i = 0; i < 32; ++i)
    {
        sUpper.push_back(char32_t(_xUnicodeGetFallbackCharacterCyrillicRussianIso9(0x0410 + i)));
        sLower.push_back(char32_t(_xUnicodeGetFallbackCharacterCyrillicRussianIso9(0x0430 + i)));
    }
    // The position in the string is the code minus 0x0410: U+0416 is at index 6 and gives U+017D.
    // The hard and soft signs give '"' and an apostrophe.
    EXPECT_EQ(sUpper, U"ABVGDE\u017DZIJKLMNOPRSTUFHC\u010C\u0160\u015C\"Y'\u00C8\u00DB\u00C2");
    EXPECT_EQ(sLower, U"abvgde\u017Ezijklmnoprstufhc\u010D\u0161\u015D\"y'\u00E8\u00FB\u00E2");
    EXPECT_EQ(unsigned(_xUnicodeGetFallbackCharacterCyrillicRussianIso9(0x0451)), 0xEBu);
    EXPECT_EQ(unsigned(_xUnicodeGetFallbackCharacterCyrillicRussianIso9(0x0401)), 0xCBu);
    // A Latin 'A' gives the same 0xCB as U+0401, so the result does not tell whether the argument
    // was a Russian letter. The range has to be known before the call.
    EXPECT_EQ(unsigned(_xUnicodeGetFallbackCharacterCyrillicRussianIso9('A')), 0xCBu);
}

TEST(xUnicodeTest, SUnicodeFallbackAppendsBytesAndTransliteratesAgain)
{
    struct xSCase
    {
        unsigned m_uCode;
        char const* m_szExpected;
    };
    // A result that fits in a byte is kept, as the 0xB0 of U+2030; one that does not is looked up
    // again, so U+0416 goes to U+017D and then to 'Z'. U+0429 gives nothing although a
    // single-character fallback exists for it, because the multi-character lookup has no entry.
    for (xSCase const& c : {xSCase{0x2030, "\xB0/oo"}, xSCase{0x0416, "Z"}, xSCase{0x00C6, "AE"},
                            xSCase{0x202F, " "}, xSCase{0x4E2D, ""}, xSCase{0x0429, ""}})
    {
        xCTString<char> sOut("<"_xs);
        // The return value counts the bytes added by this call and leaves out the '<' already
        // present.
        EXPECT_EQ(_xSUnicodeFallback(c.m_uCode, sOut), unsigned(std::string(c.m_szExpected).size()));
        EXPECT_EQ(Bytes(sOut), std::string("<") + c.m_szExpected) << std::hex << c.m_uCode;
    }
}

TEST(xUnicodeTest, FallBackToLatinPrintableEndsPrintableOrReplaced)
{
    EXPECT_EQ(xChrFallBackToLatinPrintable(0x017D, '?'), 'Z');
    EXPECT_EQ(xChrFallBackToLatinPrintable(0x4E2D, '#'), '#');
    // Two steps are needed: U+0416 gives U+017D, which is not printable ASCII, and that gives 'Z'.
    // In the same way U+202F reaches the space through U+00A0.
    EXPECT_EQ(xChrFallBackToLatinPrintable(0x0416, '?'), 'Z');
    EXPECT_EQ(xChrFallBackToLatinPrintable(0x202F, '?'), ' ');
    EXPECT_EQ(xChrFallBackToLatinPrintable(0x00DF, '?'), 'B');
    EXPECT_EQ(xChrFallBackToLatinPrintable('a', '?'), 'a');
    // A control character without a fallback gives the replacement, and 0 is handed back as it is.
    EXPECT_EQ(xChrFallBackToLatinPrintable('\n', 0), 0);
    // Every chain of the tables ends: printable, or the replacement.
    for (unsigned uCode = 0; uCode < 0x10000; ++uCode)
    {
        // With 0 as the replacement, a chain that finds no printable end can be told from one that
        // does. The loop would also not finish if two table entries led to each other.
        char const c = xChrFallBackToLatinPrintable(uCode, 0);
        // Without the cast, a byte above 0x7F could be negative as a char and turn into a huge
        // code point.
        if (c != 0 && !xSUnicode::IsLatinPrintableCodepoint(static_cast<unsigned char>(c)))
            FAIL() << std::hex << uCode;
    }
}

TEST(xUnicodeTest, FallbackNonLatinPrintableOfUtf8)
{
    struct xSCase
    {
        char const* m_szText;
        char m_cReplacement;
        char const* m_szExpected;
        // True when the output differs from the input, which includes a text cut short at
        // malformed bytes. An empty or fully printable text gives false.
        bool m_bResult;
    };
    // The replacement stands for a character without a usable fallback, such as U+0429 in the
    // second row, and 0 drops it instead. It is not written for malformed bytes: the last two rows
    // simply end after "ab". In the U+2030 row the degree sign is reduced further to 'o', since
    // the result must be printable ASCII.
    xSCase const aCases[] = {
        {"\xC3\x86r\xC3\xB8sk\xC3\xB8" "bing", '?', "AEroskobing", true},
        {"\xD0\xA9", '?', "?", true},
        {"\xD0\xA9", 0, "", true},
        {"\xD0\x96ivago", '?', "Zivago", true},
        {"50\xE2\x80\xB0", '?', "50o/oo", true},
        {"plain text", '?', "plain text", false},
        {"", '?', "", false},
        {"ab\xFF" "cd", '?', "ab", true},
        {"ab\xE2\x82", '?', "ab", true},
    };
    for (xSCase const& c : aCases)
    {
        xCTString<char> sOut;
        EXPECT_EQ(xSUnicode::FallbackNonLatinPrintable(sOut, xCTStr<char>(c.m_szText), c.m_cReplacement),
                  c.m_bResult)
            << c.m_szText;
        EXPECT_EQ(Bytes(sOut), c.m_szExpected) << c.m_szText;
    }
    // Reading its own text while it grows.
    xCTString<char> sSelf(xCTStr<char>("\xC3\x86\xC3\x86\xC3\x86\xC3\x86\xC3\x86\xC3\x86\xC3\x86\xC3\x86"));
    // Source and output are the same object. Appending may move its buffer, so the source must not
    // be read through an old pointer, and reading must end at the original length or the new
    // letters would be taken as input.
    EXPECT_TRUE(xSUnicode::FallbackNonLatinPrintable(sSelf, sSelf, '?'));
    // The output is appended, so the 16 original bytes stay and eight times "AE" follows.
    EXPECT_EQ(Bytes(sSelf), "\xC3\x86\xC3\x86\xC3\x86\xC3\x86\xC3\x86\xC3\x86\xC3\x86\xC3\x86" "AEAEAEAEAEAEAEAE");
}

TEST(xUnicodeTest, FallbackNonLatinPrintableInPlace)
{
    char const* const szLiteral = "caf\xE9 \xC6";
    // Wraps the literal without making it writable; the assertion after it makes sure that the
    // test really starts from a constant string.
    xCTString<char> sText(xCTStr<char>(szLiteral, true, true));
    ASSERT_TRUE(sText.IsConst());
    EXPECT_TRUE(xSUnicode::FallbackNonLatinPrintable(sText, '?'));
    // The in-place form reads each byte as one code point and puts at most one character in its
    // place. 0xC6 therefore becomes '?', as "AE" would need two.
    EXPECT_EQ(Bytes(sText), "cafe ?");
    EXPECT_FALSE(sText.IsConst());
    // The change must have been made in a copy, because writing to a string literal is undefined
    // behaviour.
    EXPECT_EQ(std::string(szLiteral), "caf\xE9 \xC6");

    xCTString<char> sPlain("plain"_xs);
    EXPECT_FALSE(xSUnicode::FallbackNonLatinPrintable(sPlain, '?'));
    // With nothing to replace, the string stays constant, so no copy is made for text that is
    // already printable.
    EXPECT_TRUE(sPlain.IsConst());

    // A zero replacement drops the character instead of ending the text early.
    xCTString<char> sDropped("a\x01" "b\x02"_xs);
    EXPECT_TRUE(xSUnicode::FallbackNonLatinPrintable(sDropped, 0));
    EXPECT_EQ(Bytes(sDropped), "ab");
    // When each character is dropped, the string must end up empty.
    xCTString<char> sGone("\x01\x02"_xs);
    EXPECT_TRUE(xSUnicode::FallbackNonLatinPrintable(sGone, 0));
    EXPECT_TRUE(sGone.IsEmpty());

    xCTString<wchar_t> sWide(L"\u0416\u00E6\u4E2Dx");
    EXPECT_TRUE(xSUnicode::FallbackNonLatinPrintable(sWide, '?'));
    // U+0416 reaches 'Z' in two steps. U+00E6 has only the two-letter fallback "ae", which does
    // not fit in one place, so it becomes '?' like U+4E2D.
    EXPECT_EQ(std::wstring(sWide.Sz()), L"Z??x");
}

TEST(xUnicodeTest, FallbackRecordAndCodepointFormat)
{
    xSUnicodeFallback oFallback;
    EXPECT_FALSE(oFallback.m_bIsSet);
    EXPECT_EQ(unsigned(oFallback.m_aCodepoints[0]), 0u);
    oFallback.Set(ECodepoint('a'), ECodepoint('b'), ECodepoint('c'));
    // The second call gives fewer code points than the first. The places it does not name must be
    // cleared, or the old 'c' would remain at index 2.
    oFallback.Set(ECodepoint('x'), ECodepoint('y'));
    EXPECT_TRUE(oFallback.m_bIsSet);
    EXPECT_EQ(unsigned(oFallback.m_aCodepoints[1]), unsigned('y'));
    EXPECT_EQ(unsigned(oFallback.m_aCodepoints[2]), 0u);
    EXPECT_EQ(unsigned(oFallback.m_aCodepoints[3]), 0u);

    xCTString<char> sOut;
    // A code point is formatted as its decimal number, not as the character: 0x1F600 is 128512.
    xStringBlindFormat(sOut, "U{0}", ECodepoint(0x1F600));
    EXPECT_EQ(Bytes(sOut), "U128512");
    xCTString<wchar_t> sWide;
    xStringBlindFormat(sWide, L"{0}", ECodepoint(233));
    EXPECT_EQ(std::wstring(sWide.Sz()), L"233");
}

namespace
{
// The automaton fed one byte at a time: the code points, the offset after the
// last byte of each, the final state and the rejecting byte (else the length).
struct xSByteAtATime
{
    std::vector<unsigned> m_vCodes;
    // Kept in step with m_vCodes: entry i is the byte count that
    // ComputeCharsCountForUtf8Codepoints should give for i + 1 code points.
    std::vector<unsigned> m_vEnds;
    // 0 means between two code points, 1 means rejected, and other values mean inside an
    // unfinished sequence. A final value other than 0 is thus an error in either case.
    unsigned m_uState = 0;
    unsigned m_uStop = 0;
};

xSByteAtATime DecodeByteAtATime(std::string const& text)
{
    xSByteAtATime oOut;
    // Stays at the length unless a byte is rejected, which gives an unfinished text the same
    // offset that the conversions report for it.
    oOut.m_uStop = unsigned(text.size());
    unsigned uCode = 0;
    for (unsigned i = 0; i < text.size(); ++i)
    {
        // State and partial code are carried from one call to the next, and uCode is complete only
        // when the state is back at 0. The cast keeps bytes above 0x7F from being sign-extended.
        _xUtf8Decode(&oOut.m_uState, &uCode, static_cast<unsigned char>(text[i]));
        if (oOut.m_uState == 0)
        {
            oOut.m_vCodes.push_back(uCode);
            oOut.m_vEnds.push_back(i + 1);
        }
        else if (oOut.m_uState == 1)
        {
            // The rejecting byte itself is recorded, not the lead byte of its sequence. Nothing is
            // fed after a rejection, just as the decoders under test stop there.
            oOut.m_uStop = i;
            break;
        }
    }
    return oOut;
}
} // namespace

// The decoding loops against the automaton fed one byte at a time: the same
// code points, the same stop, the same counts of errors and their offsets,
// over random texts of ASCII runs, valid sequences and stray bytes.
TEST(xUnicodeTest, DecodingMatchesTheByteAtATimeAutomaton)
{
    // A fixed seed makes each run use the same texts, so a failure can be repeated.
    std::uint32_t u32Seed = 12345;
    auto const Next = [&u32Seed] {
        u32Seed = u32Seed * 1664525u + 1013904223u;
        // The low bits of a generator that wraps at a power of two repeat after short periods, so
        // they are dropped before the modulo operations use the value.
        return u32Seed >> 8;
    };
    char const* const apPieces[] = {"abcdefgh", "The lamp. ", "\xC3\xA9", "\xE2\x80\xA6", "\xF0\x9F\x98\x80",
                                    "\xD0\x9F", "\x80",       "\xC3",      "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                    "\xE0\x80", "x"};
    for (int iText = 0; iText < 400; ++iText)
    {
        std::string sText;
        // From 0 to 23 pieces, so empty texts occur too.
        unsigned const uPieces = Next() % 24;
        // The first six pieces are valid UTF-8. Even-numbered texts use only those, so long runs
        // without errors are covered; odd-numbered ones draw from all twelve. Broken pieces can
        // join into something valid, as 0xC3 followed by 0x80 gives U+00C0, so the expected result
        // is taken from the automaton and not from the choice of pieces.
        for (unsigned k = 0; k < uPieces; ++k)
            sText += apPieces[Next() % (iText % 2 ? 12 : 6)];
        SCOPED_TRACE(sText);
        // What the automaton gives byte by byte.
        xSByteAtATime const oExpected = DecodeByteAtATime(sText);
        std::vector<unsigned> const& vExpected = oExpected.m_vCodes;
        unsigned const uState = oExpected.m_uState, uStop = oExpected.m_uStop;
        std::vector<unsigned> vGot;
        unsigned uOffset = 0, uErrors = 0;
        xSUnicode::DecodeFromUtf8(sText.c_str(), &Collect, &vGot, uOffset, uErrors);
        EXPECT_EQ(vGot, vExpected);
        // At most one error can be counted, since decoding ends at the first. An unfinished
        // sequence at the end counts as one as well.
        EXPECT_EQ(uErrors, uState == 0 ? 0u : 1u);
        // The wide conversion reports the rejecting byte, or the end of an unfinished text.
        xCTString<wchar_t> sWide;
        unsigned uFirst = 0, uCount = 0;
        xSUnicode::ConvertFromUtf8(sText.c_str(), L'\0', uFirst, uCount, sWide);
        // One wide character is expected for each code point, also above U+FFFF, so this relies on
        // a wchar_t wider than 16 bits.
        EXPECT_EQ(sWide.GetLength(), vExpected.size());
        EXPECT_EQ(uFirst, uState == 0 ? c_uNone : uStop);
        // Stopping after each code point ends on its last byte.
        if (!vExpected.empty())
        {
            // Only the upper limit is checked here; the exact end of a code point is compared in
            // the next test.
            EXPECT_LE(xSUnicode::ComputeCharsCountForUtf8Codepoints(sText.c_str(), unsigned(vExpected.size())),
                      unsigned(sText.size()));
        }
    }
}

// Every lead byte with second bytes at the edges of each lead's range and
// short or broken tails, in the middle of a text and at its end (where fewer
// than four bytes remain): the decoders agree with the automaton fed one byte
// at a time on the code points, the error count and the rejecting offset.
TEST(xUnicodeTest, DecodingMatchesTheAutomatonAtSequenceEdges)
{
    // The values lie on both sides of the limits for a second byte: 0x80 to 0xBF in general, from
    // 0xA0 after 0xE0, up to 0x9F after 0xED, from 0x90 after 0xF0 and up to 0x8F after 0xF4. Zero
    // is left out because it would end the C string.
    unsigned char const aSeconds[] = {0x01, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC2, 0xE0, 0xF0, 0xFF};
    char const* const apTails[] = {"", "\x80", "\xBF", "\xBF\x80", "\x80\xBF\x80", "A", "\x80\x41", "\xC0"};
    char const* const apEnds[] = {"", " and more text"};
    // Starting at 0x80 also covers bytes that can never begin a sequence: continuation bytes,
    // 0xC0, 0xC1 and those above 0xF4.
    for (unsigned uLead = 0x80; uLead < 0x100; ++uLead)
        for (unsigned char const uSecond : aSeconds)
            for (char const* const pTail : apTails)
                for (char const* const pEnd : apEnds)
                {
                    // The two letters put the lead byte at offset 2. With an empty tail and end
                    // the text stops right after the second byte, so a decoder that reads ahead
                    // meets the end of the text.
                    std::string const sText = std::string("ab") + char(uLead) + char(uSecond) + pTail + pEnd;
                    xSByteAtATime const oExpected = DecodeByteAtATime(sText);
                    std::vector<unsigned> const& vExpected = oExpected.m_vCodes;
                    std::vector<unsigned> const& vEnds = oExpected.m_vEnds;
                    unsigned const uState = oExpected.m_uState, uStop = oExpected.m_uStop;
                    std::vector<unsigned> vGot;
                    unsigned uOffset = 0, uErrors = 0;
                    xSUnicode::DecodeFromUtf8(sText.c_str(), &Collect, &vGot, uOffset, uErrors);
                    xCTString<wchar_t> sWide;
                    unsigned uFirst = 0, uCount = 0;
                    xSUnicode::ConvertFromUtf8(sText.c_str(), L'\0', uFirst, uCount, sWide);
                    // The checks are joined into one condition, so the 128 * 14 * 8 * 2 = 28672
                    // texts produce output only on a mismatch. The third code point is the first
                    // one after "ab"; its end offset is compared only if it was decoded, since
                    // vEnds[2] does not exist otherwise.
                    if (vGot != vExpected || uErrors != (uState == 0 ? 0u : 1u) ||
                        uFirst != (uState == 0 ? c_uNone : uStop) || sWide.GetLength() != vExpected.size() ||
                        (vEnds.size() > 2 && xSUnicode::ComputeCharsCountForUtf8Codepoints(sText.c_str(), 3) != vEnds[2]))
                    {
                        ADD_FAILURE() << "lead " << std::hex << uLead << " second " << unsigned(uSecond) << " tail '"
                                      << pTail << "' end '" << pEnd << "'";
                    }
                }
}
