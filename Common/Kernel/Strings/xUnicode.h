// The engine's character knowledge: decoding, measuring and encoding UTF-8,
// converting Unicode text to 8-bit (Latin-1) text, classifying code points,
// the Unicode ranges, and fallback characters that transliterate what a font
// or an 8-bit text cannot show into printable ASCII.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xStrFunctions.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <cstring>

class xITypeFormatParam;
template <class T, class TChar>
struct xSTStringFormat;

struct xSUnicode
{
    // A 32-bit code point.
    enum ECodepoint : xUInt32
    {
    };

    struct xSRange
    {
        enum EType
        {
            eLatinPrintable,
            eLatinSupplement,
            eLatinExtendedA,
            eLatinExtendedB,
            eIpaExtensions,
            eSpacingModifierLetters,
            eCombiningDiacriticalMarks,
            eGreekAndCoptic,
            eCyrillic,
            eCyrillicSupplementary,
            eHangulJamo,
            eLatinExtendedAdditional,
            eGreekExtended,
            eGeneralPunctuation,
            eSuperscriptsAndSubscripts,
            eCurrencySymbols,
            eCjkSymbolsAndPunctuation,
            eHiragana,
            eKatakana,
            eCount // no range
        };

        // The range's label ("LatinPrintable"...); the empty text from eCount on.
        static xCTStr<char> const& GetLabel(unsigned index);
    };

    // Two letters per byte: 'a' + its low 4 bits, then 'a' + its high 4 bits;
    // out takes 2 * count characters.
    static void EncodeToSimple16(unsigned char const* bytes, unsigned count, char* out);
    // One byte per pair of letters: (first - 'a') + 16 * (second - 'a'); out
    // takes count bytes, letters 2 * count characters.
    static void DecodeFromSimple16(char const* letters, unsigned count, char* out);

    // Classification.
    static bool IsBreakableCodepoint(unsigned codepoint);
    static bool IsSpaceCodepoint(unsigned codepoint);
    static bool IsPunctuationCodepoint(unsigned codepoint);
    static bool IsQuotationCodepoint(unsigned codepoint);
    static bool IsDigitCodepoint(unsigned codepoint);
    static bool IsLatinPrintableCodepoint(unsigned codepoint);
    // The first range holding the code point, or eCount.
    static xSRange::EType GetRange(unsigned codepoint);
    static bool IsInRange(unsigned codepoint, xSRange::EType range);
    // The low 16 bits read as a signed 16-bit value: above U+7FFF comes back negative.
    static wchar_t GetCharW(unsigned codepoint);
    // Some byte is 0x80 or above.
    static bool GetStringMayContainUft8(char const* text);
    // The bytes EF BB BF followed by "#".
    static bool HasUtf8BomHeader(char const* text);
    // Every byte lies in 32..126 (true for an empty text), as xCTSz<char>::IsLatinPrintable.
    static bool IsLatinPrintable(char const* text);

    // Decoding and measuring zero-terminated UTF-8. After an invalid byte
    // nothing more is decoded.
    // Both are inline, so that a caller passing a known function gets it inlined.
    using xTDecodeCallback = void (*)(unsigned codepoint, void* user);
    [[gnu::always_inline]] static inline void DecodeFromUtf8(char const* text, xTDecodeCallback callback,
                                                             void* user);
    // errorOffset: all ones, or the text's length when the text is not valid
    // UTF-8 to its end; errorCount: 0, or 1 in that case.
    [[gnu::always_inline]] static inline void DecodeFromUtf8(char const* text, xTDecodeCallback callback,
                                                             void* user, unsigned& errorOffset, unsigned& errorCount);
    // The length after conversion to 8-bit text: each code point counts the
    // characters that stand for it there (0 to 4), one without an 8-bit form counts 1.
    static unsigned ComputeCodepointsCountFromUtf8(char const* text);
    // The bytes up to and including the one that completes the count-th code
    // point; the whole text when it has fewer; 0 for a count of 0.
    static unsigned ComputeCharsCountForUtf8Codepoints(char const* text, unsigned count);
    // The characters that ConvertFromUtf8 with the same mode appends, with the
    // errors it reports.
    static unsigned ComputeLengthFromUtf8(char const* text, char mode, unsigned& firstError, unsigned& errorCount);
    static unsigned ComputeLengthFromUtf8(char const* text, wchar_t, unsigned& firstError, unsigned& errorCount);

    // Appends the decoded text. A code point without an 8-bit form is an error
    // that the mode handles: 0 stops, 1 writes its low 8 bits, 2 and 3 skip it,
    // any other value is written as the replacement. Invalid UTF-8 (also a
    // sequence cut short by the end of the text) is an error that ends the
    // conversion. firstError is the byte offset of the first error (all ones
    // when none), errorCount the number of errors.
    static void ConvertFromUtf8(char const* text, char mode, unsigned& firstError, unsigned& errorCount,
                                xCTString<char>& out);
    static void ConvertFromUtf8(char const* text, wchar_t, unsigned& firstError, unsigned& errorCount,
                                xCTString<wchar_t>& out);
    static void ConvertFromUtf8(char const* text, xCTString<wchar_t>& out);
    // Characters up to 255 are appended as bytes. A larger one is transliterated
    // when asked and possible (counted in firstFallback, fallbackCount, by
    // character index), else it is an error that the mode handles as above,
    // except that 3 ends the conversion.
    static void ConvertFromWide(wchar_t const* text, bool transliterate, unsigned& firstFallback,
                                unsigned& fallbackCount, char mode, unsigned& firstError, unsigned& errorCount,
                                xCTString<char>& out);

    // Appends the UTF-8 bytes of a code point; a surrogate or a value above
    // U+10FFFF appends nothing.
    static void EncodeToUtf8(xCTString<char>& out, unsigned codepoint);
    // Appends the UTF-8 text of every character, or nothing at all when one is invalid.
    static void EncodeToUtf8(xCTString<char>& out, xCTStr<wchar_t> const& text);

    // Fallback characters: the multi-character transliteration (returns the
    // count, 0 without one) and the single-character one (0 without one).
    // Results may lie outside ASCII and have fallbacks of their own.
    static unsigned GetFallbackCharacters(unsigned codepoint, ECodepoint (&out)[4]);
    static ECodepoint GetFallbackCharacter(unsigned codepoint);

    // Appends the UTF-8 text with every character outside 32..126 replaced by
    // its printable fallback, or by the replacement (none when it is zero).
    // True when a character needed it, and at once on invalid UTF-8.
    static bool FallbackNonLatinPrintable(xCTString<char>& out, xCTStr<char> const& utf8, char replacement);
    // In place: every character outside 32..126 (a byte value, a whole wide
    // character) becomes xChrFallBackToLatinPrintable of it; with a zero
    // replacement one without a fallback is removed. True when any changed.
    static bool FallbackNonLatinPrintable(xCTString<char>& text, char replacement);
    static bool FallbackNonLatinPrintable(xCTString<wchar_t>& text, char replacement);
};

// How a walk over UTF-8 ended: the automaton's state (0 accepted, 1
// rejected, else inside a sequence) and the byte offset where it stopped (the
// rejecting byte, the byte whose code point stopped it, or the end of the text).
struct xSUtf8WalkEnd
{
    unsigned m_uState;
    unsigned m_uOffset;
    bool m_bStopped;
};

// A byte's part in a valid sequence that it starts: the sequence's length (0
// for a byte that starts none) and the range of the second byte, which E0 and
// F0 narrow against overlong forms, ED against surrogates and F4 against what
// lies beyond U+10FFFF.
struct xSUtf8Lead
{
    unsigned char m_uLength;
    // The second byte lies in m_uSecondLow + 0..m_uSecondSpan; a low of 256
    // leaves no byte for a byte that starts no sequence.
    unsigned char m_uSecondSpan;
    xUInt16 m_uSecondLow;
};

struct xSUtf8LeadTable
{
    xSUtf8Lead m_aLeads[128];

    static constexpr xSUtf8LeadTable Build()
    {
        xSUtf8LeadTable oTable{};
        for (unsigned i = 0; i < 128; ++i)
        {
            unsigned const uByte = 0x80 + i;
            unsigned const uLength = uByte < 0xC2 ? 0 : uByte < 0xE0 ? 2 : uByte < 0xF0 ? 3 : uByte < 0xF5 ? 4 : 0;
            unsigned const uLow = uByte == 0xE0 ? 0xA0 : uByte == 0xF0 ? 0x90 : 0x80;
            unsigned const uHigh = uByte == 0xED ? 0x9F : uByte == 0xF4 ? 0x8F : 0xBF;
            oTable.m_aLeads[i] = uLength ? xSUtf8Lead{static_cast<unsigned char>(uLength),
                                                      static_cast<unsigned char>(uHigh - uLow), xUInt16(uLow)}
                                         : xSUtf8Lead{0, 0, 256};
        }
        return oTable;
    }
};
inline constexpr xSUtf8LeadTable c_oUtf8LeadTable = xSUtf8LeadTable::Build();

// Feeds at most length bytes of a zero-terminated text to the automaton;
// visit(codepoint, offset of its last byte) sees every completed code point
// and returns false to stop. After an ASCII byte, runs of eight ASCII bytes go
// by at once; a whole valid sequence is read in one step without branching on
// its length. Anything else (and the last three bytes) takes one automaton step
// a byte, so errors stop where the automaton does.
template <class F>
[[gnu::always_inline]] inline xSUtf8WalkEnd _xUtf8Walk(char const* text, unsigned length, F&& visit)
{
    unsigned const uEnd = unsigned(strnlen(text, length));
    unsigned char const* const pBytes = reinterpret_cast<unsigned char const*>(text);
    unsigned uState = 0;
    unsigned uCode = 0;
    unsigned i = 0;
    while (i < uEnd)
    {
        unsigned const uLead = pBytes[i];
        if (uLead < 0x80)
        {
            if (i + 8 > uEnd)
            {
                if (!visit(uLead, i))
                    return {uState, i, true};
                ++i;
                continue;
            }
            // Eight bytes at a time, then the ASCII bytes in front of the first other one.
            for (;;)
            {
                xUInt64 u64Word;
                std::memcpy(&u64Word, pBytes + i, 8);
                xUInt64 const u64High = u64Word & 0x8080808080808080ull;
                unsigned const uAscii = u64High ? unsigned(__builtin_ctzll(u64High)) >> 3 : 8u;
                for (unsigned k = 0; k < uAscii; ++k)
                    if (!visit(unsigned(pBytes[i + k]), i + k))
                        return {uState, i + k, true};
                i += uAscii;
                if (uAscii < 8 || i + 8 > uEnd)
                    break;
            }
            continue;
        }
        if (i + 4 <= uEnd)
        {
            xSUtf8Lead const oLead = c_oUtf8LeadTable.m_aLeads[uLead - 0x80];
            unsigned const uSecond = pBytes[i + 1];
            unsigned const uThird = pBytes[i + 2];
            unsigned const uFourth = pBytes[i + 3];
            unsigned const uLength = oLead.m_uLength;
            // Continuation bytes after the second: none, one or two.
            unsigned const uTail = ((uThird & 0xC0) ^ 0x80) | (((uFourth & 0xC0) ^ 0x80) << 8);
            unsigned const uTailMask = uLength == 4 ? 0xFFFFu : uLength == 3 ? 0xFFu : 0u;
            if (uSecond - oLead.m_uSecondLow <= oLead.m_uSecondSpan &&
                (uTail & uTailMask) == 0)
            {
                unsigned const uLeadMask = 0x7Fu >> uLength;
                unsigned const uCodepoint = (((uLead & uLeadMask) << 18) | ((uSecond & 0x3F) << 12) |
                                             ((uThird & 0x3F) << 6) | (uFourth & 0x3F)) >>
                                            (6 * (4 - uLength));
                if (!visit(uCodepoint, i + uLength - 1))
                    return {uState, i + uLength - 1, true};
                i += uLength;
                continue;
            }
        }
        // One automaton step a byte until the sequence ends or fails.
        do
        {
            _xUtf8DecodeStep(uState, uCode, pBytes[i]);
            if (uState == 0)
                break;
            if (uState == 1)
                return {uState, i, false};
            ++i;
        } while (i < uEnd);
        if (uState != 0)
            break;
        if (!visit(uCode, i))
            return {uState, i, true};
        ++i;
    }
    return {uState, i, false};
}

inline void xSUnicode::DecodeFromUtf8(char const* text, xTDecodeCallback callback, void* user)
{
    _xUtf8Walk(text, xCt::uMax, [callback, user](unsigned codepoint, unsigned) {
        callback(codepoint, user);
        return true;
    });
}

inline void xSUnicode::DecodeFromUtf8(char const* text, xTDecodeCallback callback, void* user, unsigned& errorOffset,
                                      unsigned& errorCount)
{
    xSUtf8WalkEnd const oEnd = _xUtf8Walk(text, xCt::uMax, [callback, user](unsigned codepoint, unsigned) {
        callback(codepoint, user);
        return true;
    });
    errorOffset = xCt::uMax;
    errorCount = 0;
    if (oEnd.m_uState != 0)
    {
        errorOffset = unsigned(std::strlen(text));
        errorCount = 1;
    }
}

// Up to three code points followed by a zero, and whether they were set.
struct xSUnicodeFallback
{
    xSUnicodeFallback() : m_aCodepoints{}, m_bIsSet(false) {}

    void Set(xSUnicode::ECodepoint a) { _Set(a, xSUnicode::ECodepoint(0), xSUnicode::ECodepoint(0)); }
    void Set(xSUnicode::ECodepoint a, xSUnicode::ECodepoint b) { _Set(a, b, xSUnicode::ECodepoint(0)); }
    void Set(xSUnicode::ECodepoint a, xSUnicode::ECodepoint b, xSUnicode::ECodepoint c) { _Set(a, b, c); }

    xSUnicode::ECodepoint m_aCodepoints[4];
    bool m_bIsSet;

private:
    void _Set(xSUnicode::ECodepoint a, xSUnicode::ECodepoint b, xSUnicode::ECodepoint c)
    {
        m_aCodepoints[0] = a;
        m_aCodepoints[1] = b;
        m_aCodepoints[2] = c;
        m_aCodepoints[3] = xSUnicode::ECodepoint(0);
        m_bIsSet = true;
    }
};

// Appends the 8-bit form of a code point: 0-255 as that byte, a few
// typographic characters as their ASCII look-alikes (U+2026 "...", U+2030
// "o/oo", U+200B-U+200D nothing). False when it has none.
template <class T>
bool _xConvertFromUnicode(unsigned codepoint, xCTString<T>& out);
template <>
bool _xConvertFromUnicode<char>(unsigned codepoint, xCTString<char>& out);

// The ISO 9 letter of a Russian Cyrillic letter (U+0410-U+044F, U+0451);
// U+00CB (the letter of U+0401) for any other code point.
xSUnicode::ECodepoint _xUnicodeGetFallbackCharacterCyrillicRussianIso9(unsigned codepoint);
// Appends the multi-character fallback as bytes, transliterating again a
// result beyond 255; returns the number of characters appended.
unsigned _xSUnicodeFallback(unsigned codepoint, xCTString<char>& out);
// The single-character fallback, repeated until printable ASCII; the
// replacement when a step finds none.
char xChrFallBackToLatinPrintable(unsigned codepoint, char replacement);
// Appends a printable code point and returns false; otherwise appends its
// multi-character fallback made printable the same way, or the replacement
// (nothing when zero), and returns true.
bool _xSUnicode_FallbackNonLatinPrintable(xCTString<char>& out, unsigned codepoint, char replacement);

// A code point prints in decimal.
template <class TChar>
struct xSTStringFormat<xSUnicode::ECodepoint, TChar>
{
    static void Format(xSUnicode::ECodepoint const& value, xCTString<TChar>& out, xITypeFormatParam& param);
};
