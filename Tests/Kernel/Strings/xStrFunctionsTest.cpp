// Character-string functions: copies, comparisons, searches, hash key,
// character conversions, quotes, boolean texts and the UTF-8 decoder step.
#include "Common/Kernel/Strings/xStrFunctions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(xStrFunctionsTest, NCpyCopiesAtMostNCharactersAndTerminates)
{
    struct Case
    {
        char const* source;
        unsigned n;
        char const* expected;
    };
    // The bound n leaves out the terminator, so the target needs room for n + 1 characters: n = 3
    // writes "hel" and a zero. A bound past the end stops at the zero of the source, and n = 0
    // still writes the terminator.
    for (Case const& c : {Case{"hello", 3, "hel"}, Case{"hi", 5, "hi"}, Case{"abc", 0, ""}, Case{"", 4, ""}})
    {
        char acBuffer[8];
        // The fill makes a missing terminator show up, because the comparison would then read on
        // into the x characters.
        std::memset(acBuffer, 'x', sizeof(acBuffer));
        EXPECT_EQ(xStrNCpy(acBuffer, c.source, c.n), 0);
        EXPECT_STREQ(acBuffer, c.expected) << c.source << " " << c.n;
    }
    wchar_t awBuffer[8];
    EXPECT_EQ(xStrNCpy(awBuffer, L"hello", 2), 0);
    EXPECT_STREQ(awBuffer, L"he");
}

TEST(xStrFunctionsTest, NEqAndNIEqCompareTheFirstNCharacters)
{
    EXPECT_TRUE(xStrNEq("abcX", "abcY", 3));
    EXPECT_FALSE(xStrNEq("abcX", "abcY", 4));
    EXPECT_FALSE(xStrNEq("aBc", "abc", 3));
    // A bound of 10 is harmless for two-character texts, since the comparison ends at the shared
    // terminator. If just one text ends within the bound, its zero differs from the other's
    // character and the texts are unequal.
    EXPECT_TRUE(xStrNEq("ab", "ab", 10));
    EXPECT_FALSE(xStrNEq("ab", "abc", 10));
    EXPECT_TRUE(xStrNIEq("aBcX", "AbCy", 3));
    EXPECT_FALSE(xStrNIEq("ab", "abc", 3));
    EXPECT_TRUE(xStrNIEq("AB", "ab", 10));

    EXPECT_TRUE(xStrNEq(L"abcX", L"abcY", 3));
    EXPECT_FALSE(xStrNEq(L"abcX", L"abcY", 4));
    // Wide case folding goes beyond ASCII. The '!' sits at index 3, outside the three compared
    // characters.
    EXPECT_TRUE(xStrNIEq(L"\u00C9T\u00C9", L"\u00E9t\u00E9!", 3));
    EXPECT_FALSE(xStrNIEq(L"ab", L"abc", 3));
    EXPECT_TRUE(xStrNIEq(L"AB", L"ab", 10));
}

TEST(xStrFunctionsTest, IChrFindsACharacterIgnoringCase)
{
    char const* const pText = "heLLo";
    // The result points into the searched text, at the first match: indexes 2 and 3 both qualify
    // and 2 is returned.
    EXPECT_EQ(xStrIChr(pText, 'l'), pText + 2);
    EXPECT_EQ(xStrIChr(pText, 'H'), pText);
    EXPECT_EQ(xStrIChr(pText, 'z'), nullptr);
    wchar_t const* const pWide = L"a\u00C9b";
    EXPECT_EQ(xStrIChr(pWide, L'\u00E9'), pWide + 1);
    EXPECT_EQ(xStrIChr(pWide, L'z'), nullptr);
}

TEST(xStrFunctionsTest, IStrFindsTheFirstOccurrenceIgnoringCase)
{
    char const* const pText = "the cat and the dog";
    EXPECT_EQ(xStrIStr(pText, "THE"), pText);
    EXPECT_EQ(xStrIStr(pText, "AND THE"), pText + 8);
    // "dog" matches from index 16, but the text ends where the 's' would have to be.
    EXPECT_EQ(xStrIStr(pText, "dogs"), nullptr);
    // An empty word finds nothing here, unlike strstr, which would return the start of the text.
    EXPECT_EQ(xStrIStr(pText, ""), nullptr);
    EXPECT_EQ(xStrIStr("", "a"), nullptr);

    wchar_t const* const pWide = L"gro\u00DFe \u00C4PFEL";
    EXPECT_EQ(xStrIStr(pWide, L"\u00E4pfel"), pWide + 6);
    EXPECT_EQ(xStrIStr(pWide, L""), nullptr);
}

TEST(xStrFunctionsTest, NIStrComparesAtMostNCharactersOfTheWord)
{
    char const* const pText = "a catalogue";
    // The bound shortens the word, not the text: with 2 only "CA" has to match, which it does at
    // index 2, while with 3 the 'x' has no counterpart.
    EXPECT_EQ(xStrNIStr(pText, "CAxyz", 2), pText + 2);
    EXPECT_EQ(xStrNIStr(pText, "CAxyz", 3), nullptr);
    // A bound of 0 means the whole word, so "LOGUE" is found at index 6. A bound longer than the
    // word has the same effect.
    EXPECT_EQ(xStrNIStr(pText, "LOGUE", 0), pText + 6);
    EXPECT_EQ(xStrNIStr(pText, "logues", 0), nullptr);
    EXPECT_EQ(xStrNIStr(pText, "ue", 10), pText + 9);
    EXPECT_EQ(xStrNIStr(pText, "", 2), nullptr);
    wchar_t const* const pWide = L"a catalogue";
    EXPECT_EQ(xStrNIStr(pWide, L"CAxyz", 2), pWide + 2);
    EXPECT_EQ(xStrNIStr(pWide, L"CAxyz", 3), nullptr);
}

TEST(xStrFunctionsTest, HashKeyMultipliesBy33OverUnsignedBytes)
{
    EXPECT_EQ(xStrHashKey(""), 0u);
    EXPECT_EQ(xStrHashKey("a"), 97u);
    // The running value is multiplied by 33 before the next byte is added: 97 * 33 + 98 = 3299.
    EXPECT_EQ(xStrHashKey("ab"), 97u * 33u + 98u);
    // A byte above 127 counts as its unsigned value.
    EXPECT_EQ(xStrHashKey("\xE9"), 0xE9u);
    // 32-bit wrap-around: the same value on every platform.
    xUInt32 uExpected = 0;
    // The cast to unsigned char comes before the widening, so a signed char cannot be
    // sign-extended. By the seventh character the value has outgrown 32 bits, which makes this
    // text long enough to test the wrap.
    for (char const* p = "a rather long name that overflows"; *p; ++p)
        uExpected = uExpected * 33u + xUInt32(static_cast<unsigned char>(*p));
    EXPECT_EQ(xStrHashKey("a rather long name that overflows"), uExpected);
}

TEST(xStrFunctionsTest, EndsWithGivesTheSuffixPosition)
{
    char const* const pText = "level.xt";
    // The position is the text length minus the suffix length, 8 - 3 = 5. An empty suffix
    // therefore gives the address of the terminator, at 8.
    EXPECT_EQ(xStrEndsWith(pText, ".xt"), pText + 5);
    EXPECT_EQ(xStrEndsWith(pText, "level.xt"), pText);
    EXPECT_EQ(xStrEndsWith(pText, ""), pText + 8);
    EXPECT_EQ(xStrEndsWith(pText, ".XT"), nullptr);
    // A suffix longer than the text has to give null, since the subtraction would place it before
    // the start.
    EXPECT_EQ(xStrEndsWith("xt", "a.xt"), nullptr);
}

TEST(xStrFunctionsTest, CharacterConversions)
{
    // Narrowing keeps the low byte, so 0x01E9 becomes 0xE9. The cast to unsigned char makes the
    // comparison independent of the signedness of char.
    EXPECT_EQ(static_cast<unsigned char>(xChrWideToAscii(L'\u01E9')), 0xE9u);
    EXPECT_EQ(xChrWideToAscii(L'A'), 'A');
    // Bytes widen as Latin-1 whatever the signedness of char.
    EXPECT_EQ(xChrAsciiToWide('\xE9'), L'\u00E9');
    EXPECT_EQ(xChrAsciiToWide('z'), L'z');

    struct Case
    {
        unsigned code;
        unsigned expected;
    };
    // The cases sit on the edges of two accepted ranges, 32 to 126 and 160 to 383; other codes
    // give the replacement character. An accepted code above 255 is cut to its low byte: 383 is
    // 0x17F and gives 0x7F.
    for (Case const& c : {Case{31, '?'}, Case{32, ' '}, Case{126, '~'}, Case{127, '?'}, Case{159, '?'},
                          Case{160, 0xA0}, Case{0xE9, 0xE9}, Case{383, 0x7F}, Case{384, '?'}, Case{0x2019, '?'}})
        EXPECT_EQ(static_cast<unsigned char>(xChrUnicodeToAscii(c.code, '?')), c.expected) << c.code;
}

TEST(xStrFunctionsTest, IsQuoteKnowsTheQuoteCharacters)
{
    for (unsigned uCode : {0x22u, 0x27u, 0x60u, 0xABu, 0xBBu, 0x2018u, 0x2019u, 0x201Cu, 0x201Fu, 0x2039u, 0x203Au})
        EXPECT_TRUE(xChrIsQuote(uCode)) << std::hex << uCode;
    // Most of these are direct neighbours of quote characters. 0x10022 has the double quote 0x22
    // in its low 16 bits, so it would pass if the code were cut to 16 bits.
    for (unsigned uCode : {0x21u, 0x23u, 0x61u, 0xAAu, 0xBCu, 0x2017u, 0x2020u, 0x2038u, 0x203Bu, 0x10022u})
        EXPECT_FALSE(xChrIsQuote(uCode)) << std::hex << uCode;
}

TEST(xStrFunctionsTest, BoolToStringGivesTheConstantTexts)
{
    // Comparing addresses shows that the function returns a reference to the global constants and
    // not to a copy.
    EXPECT_EQ(&xBoolToString(true), &c_sTrue);
    EXPECT_EQ(&xBoolToString(false), &c_sFalse);
    EXPECT_TRUE(c_sTrue == "true");
    EXPECT_TRUE(c_sFalse == "false");
    EXPECT_EQ(c_sTrue.GetLength(), 4u);
    EXPECT_EQ(c_sFalse.GetLength(), 5u);
    EXPECT_TRUE(c_sTrue.IsConst() && c_sTrue.IsPure());
}

namespace
{
struct xSDecoded
{
    bool bAccepted = false;
    unsigned uCode = 0;
    std::vector<unsigned> aStates;
};

// Feeds the bytes one by one to the decoder and records the state after each. State 0 means a
// complete code point, 1 means rejected, and other values mean that more bytes are expected.
xSDecoded Decode(std::vector<unsigned> const& bytes)
{
    xSDecoded oResult;
    // Both variables carry the decoder's progress from one call to the next, so they must start at
    // 0 and live outside the loop.
    unsigned uState = 0;
    unsigned uCode = 0;
    for (unsigned uByte : bytes)
    {
        unsigned const uReturned = _xUtf8Decode(&uState, &uCode, uByte);
        EXPECT_EQ(uReturned, uState);
        oResult.aStates.push_back(uState);
    }
    // Looking at the last state is enough to detect a rejection, because state 1 is not left
    // again. An empty input counts as accepted.
    oResult.bAccepted = uState == 0;
    oResult.uCode = uCode;
    return oResult;
}

// Up to four bytes, without heap traffic: the exhaustive tests below run millions of them.
struct xSBytes
{
    unsigned aBytes[4];
    unsigned uCount;
    bool operator==(xSBytes const& other) const
    {
        // Only the first uCount entries take part in the comparison, so the count has to match
        // before the bytes are looked at.
        if (uCount != other.uCount)
            return false;
        for (unsigned i = 0; i < uCount; ++i)
            if (aBytes[i] != other.aBytes[i])
                return false;
        return true;
    }
};

// Builds the shortest UTF-8 form, with six bits in each continuation byte. 0x20AC gives 0xE0 | 2,
// 0x80 | 2 and 0x80 | 0x2C, which is E2 82 AC. Surrogates and values above 0x10FFFF are not
// refused here, so callers test IsScalarValue first.
xSBytes Encode(unsigned cp)
{
    if (cp < 0x80)
        return {{cp}, 1};
    if (cp < 0x800)
        return {{0xC0 | (cp >> 6), 0x80 | (cp & 0x3F)}, 2};
    if (cp < 0x10000)
        return {{0xE0 | (cp >> 12), 0x80 | ((cp >> 6) & 0x3F), 0x80 | (cp & 0x3F)}, 3};
    return {{0xF0 | (cp >> 18), 0x80 | ((cp >> 12) & 0x3F), 0x80 | ((cp >> 6) & 0x3F), 0x80 | (cp & 0x3F)}, 4};
}

bool IsScalarValue(unsigned cp)
{
    return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}
} // namespace

TEST(xStrFunctionsTest, Utf8DecodeEuroSign)
{
    xSDecoded const oDecoded = Decode({0xE2, 0x82, 0xAC});
    ASSERT_EQ(oDecoded.aStates.size(), 3u);
    EXPECT_NE(oDecoded.aStates[0], 0u);
    EXPECT_NE(oDecoded.aStates[1], 0u);
    EXPECT_NE(oDecoded.aStates[0], 1u);
    EXPECT_NE(oDecoded.aStates[1], 1u);
    EXPECT_EQ(oDecoded.aStates[2], 0u);
    EXPECT_EQ(oDecoded.uCode, 0x20ACu);
}

TEST(xStrFunctionsTest, Utf8DecodeAcceptsEveryScalarValue)
{
    for (unsigned cp = 0; cp <= 0x10FFFF; ++cp)
    {
        if (!IsScalarValue(cp))
            continue;
        xSBytes const oBytes = Encode(cp);
        unsigned uState = 0;
        unsigned uCode = 0;
        for (unsigned i = 0; i < oBytes.uCount; ++i)
        {
            _xUtf8Decode(&uState, &uCode, oBytes.aBytes[i]);
            bool const bLast = i + 1 == oBytes.uCount;
            // Before the last byte the state must be neither 0 nor 1: an early 0 would split one
            // character into two. FAIL leaves the test at the first mismatch, which avoids a flood
            // of messages from over a million code points.
            if (bLast ? uState != 0 : (uState == 0 || uState == 1))
                FAIL() << "U+" << std::hex << cp << " byte " << i << " state " << uState;
        }
        if (uCode != cp)
            FAIL() << "U+" << std::hex << cp << " decoded as " << uCode;
    }
}

TEST(xStrFunctionsTest, Utf8DecodeRejectsIllFormedSequences)
{
    std::vector<std::vector<unsigned>> const aInvalid = {
        {0x80},                   // continuation without a lead
        {0xBF},
        {0xC0, 0x80},             // overlong U+0000
        {0xC1, 0xBF},             // overlong U+007F
        {0xC2, 0x41},             // missing continuation
        {0xE0, 0x80, 0x80},       // overlong
        {0xE0, 0x9F, 0xBF},       // overlong U+07FF
        {0xED, 0xA0, 0x80},       // surrogate U+D800
        {0xED, 0xBF, 0xBF},       // surrogate U+DFFF
        {0xE1, 0x80, 0xC0},       // bad third byte
        {0xF0, 0x80, 0x80, 0x80}, // overlong
        {0xF0, 0x8F, 0xBF, 0xBF}, // overlong U+FFFF
        {0xF4, 0x90, 0x80, 0x80}, // U+110000
        {0xF5, 0x80, 0x80, 0x80},
        {0xF8, 0x88, 0x80, 0x80, 0x80},
        {0xFE},
        {0xFF},
    };
    for (std::vector<unsigned> const& aBytes : aInvalid)
    {
        xSDecoded const oDecoded = Decode(aBytes);
        // Some of these inputs are rejected at the first byte and others later; the last state
        // covers both because rejection sticks.
        EXPECT_EQ(oDecoded.aStates.back(), 1u) << std::hex << aBytes[0] << " " << aBytes.size();
    }
    // The rejecting state is final: valid input after it stays rejected.
    EXPECT_EQ(Decode({0xFF, 0x41, 0xC3, 0xA9}).aStates, (std::vector<unsigned>{1, 1, 1, 1}));
}

TEST(xStrFunctionsTest, Utf8DecodeBoundaries)
{
    struct Case
    {
        std::vector<unsigned> bytes;
        unsigned code;
    };
    // These are the first and last code points of the encoding lengths, plus the two neighbours of
    // the surrogate gap, 0xD7FF and 0xE000.
    for (Case const& c : {Case{{0x7F}, 0x7F}, Case{{0xC2, 0x80}, 0x80}, Case{{0xDF, 0xBF}, 0x7FF},
                          Case{{0xE0, 0xA0, 0x80}, 0x800}, Case{{0xED, 0x9F, 0xBF}, 0xD7FF},
                          Case{{0xEE, 0x80, 0x80}, 0xE000}, Case{{0xEF, 0xBF, 0xBF}, 0xFFFF},
                          Case{{0xF0, 0x90, 0x80, 0x80}, 0x10000}, Case{{0xF4, 0x8F, 0xBF, 0xBF}, 0x10FFFF}})
    {
        xSDecoded const oDecoded = Decode(c.bytes);
        EXPECT_TRUE(oDecoded.bAccepted) << std::hex << c.code;
        EXPECT_EQ(oDecoded.uCode, c.code);
    }
}

// The automaton takes a multi-byte input as one code point exactly when the
// input is the canonical encoding of a scalar value: every two-byte input,
// every three-byte input with an E0..EF lead and four-byte inputs over every
// second byte.
TEST(xStrFunctionsTest, Utf8DecodeAgreesWithTheEncodingOnShortInputs)
{
    auto oneCodePoint = [](xSBytes const& bytes, unsigned& code) {
        unsigned uState = 0;
        code = 0;
        for (unsigned i = 0; i < bytes.uCount; ++i)
        {
            _xUtf8Decode(&uState, &code, bytes.aBytes[i]);
            bool const bLast = i + 1 == bytes.uCount;
            // Ending early counts as a failure: the bytes 41 41 finish in state 0, but they are
            // two code points, not one.
            if (!bLast && (uState == 0 || uState == 1))
                return false;
        }
        return uState == 0;
    };
    auto canonical = [](xSBytes const& bytes, unsigned& code) {
        // The shift removes the length marker from the lead byte: the mask is 0x1F for two bytes,
        // 0x0F for three and 0x07 for four.
        code = bytes.aBytes[0] & (0x7Fu >> bytes.uCount);
        for (unsigned i = 1; i < bytes.uCount; ++i)
            code = (code << 6) | (bytes.aBytes[i] & 0x3F);
        // Encoding the value again exposes malformed input. C0 80 folds to 0, whose encoding is a
        // single byte, and C2 41 folds to 0x81, whose encoding is C2 81. The scalar test comes
        // first because Encode does not check its argument.
        return IsScalarValue(code) && Encode(code) == bytes;
    };
    auto check = [&](xSBytes const& bytes) {
        unsigned uDecoded;
        unsigned uExpected;
        bool const bDecoded = oneCodePoint(bytes, uDecoded);
        bool const bExpected = canonical(bytes, uExpected);
        // The code points are compared only if both sides accept, since a rejected input has no
        // meaningful value.
        return bDecoded == bExpected && (!bDecoded || uDecoded == uExpected);
    };
    for (unsigned b0 = 0; b0 < 256; ++b0)
        for (unsigned b1 = 0; b1 < 256; ++b1)
            ASSERT_TRUE(check({{b0, b1}, 2})) << std::hex << b0 << " " << b1;
    for (unsigned b0 = 0xE0; b0 < 0xF0; ++b0)
        for (unsigned b1 = 0; b1 < 256; ++b1)
            for (unsigned b2 = 0; b2 < 256; ++b2)
                ASSERT_TRUE(check({{b0, b1, b2}, 3})) << std::hex << b0 << " " << b1 << " " << b2;
    for (unsigned b0 = 0xF0; b0 < 0xF8; ++b0)
        for (unsigned b1 = 0; b1 < 256; ++b1)
            for (unsigned b2 : {0x80u, 0xBFu, 0x7Fu})
                for (unsigned b3 : {0x80u, 0xBFu, 0xC0u})
                    ASSERT_TRUE(check({{b0, b1, b2, b3}, 4})) << std::hex << b0 << " " << b1 << " " << b2 << " " << b3;
}
