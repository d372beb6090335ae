// UTF-8 decoding, measuring, conversion and encoding, code-point classes,
// Unicode ranges and the fallback (transliteration) tables.
#include "Common/Kernel/Strings/xUnicode.h"

#include "Common/Kernel/Strings/xStrFunctions.h"
#include "Common/Kernel/Strings/xStringFormat.h"

#include <cstring>
#include <type_traits>
#include <utf8cpp/utf8.h>

namespace
{
// Decodes UTF-8 through _xUtf8Walk, whose callback receives a code point with its offset and
// answers whether to go on. Measuring and converting share the templates ConvertToLatin1 and
// ConvertToWide, so a computed length follows the same rules as the conversion. Encoding goes the
// other way, through utfcpp. Fallbacks come from constant tables tried in a fixed order:
// decomposed Latin letters, Russian Cyrillic, then the rows of c_aFallbackRows. A fallback may
// itself lie outside ASCII, so callers that need printable text apply the lookup again to its
// result.
constexpr unsigned c_uUtf8Accept = 0;

bool IsValidEnd(xSUtf8WalkEnd const& end)
{
    // A walk stopped by its callback ended on a decoded code point and counts as valid. Otherwise
    // the text must end in the accept state, so a sequence cut short by the end of the text is an
    // error.
    return end.m_bStopped || end.m_uState == c_uUtf8Accept;
}

// A text that lies in out's own buffer, copied into keep before out grows.
char const* KeepAside(char const* text, xCTString<char> const& out, xCTString<char>& keep)
{
    // Appending to out may move or overwrite the characters still being read. The addresses are
    // compared as integers because the text usually belongs to another object. The result may
    // point into keep, which therefore has to live as long as the result is used.
    xUIntPtr const uAt = reinterpret_cast<xUIntPtr>(text);
    xUIntPtr const uStart = reinterpret_cast<xUIntPtr>(out.Sz());
    if (out.IsConst() || uAt < uStart || uAt > uStart + out.GetCapacity())
        return text;
    keep._Assign(xCTStr<char>(text, nullptr, unsigned(std::strlen(text)), false, true));
    return keep.Sz();
}

// What stands for a code point above 255 in 8-bit text, or null.
char const* GetLatin1Text(unsigned codepoint)
{
    switch (codepoint)
    {
    case 0x0152:
        return "OE";
    case 0x0153:
        return "oe";
    case 0x202F:
        return " ";
    case 0x2033:
        return "\"";
    case 0x2032:
    case 0x2039:
    case 0x203A:
        return "'";
    case 0x2034:
    case 0x2037:
        return "'''";
    case 0x2025:
        return "..";
    case 0x2026:
        return "...";
    case 0x2057:
        return "....";
    case 0x2030:
        return "o/oo";
    default:
        break;
    }
    if (codepoint >= 0x2002 && codepoint <= 0x200A)
        return " ";
    // These zero-width characters have a form, the empty text: they vanish without counting as an
    // error, which null would cause.
    if (codepoint >= 0x200B && codepoint <= 0x200D)
        return "";
    if (codepoint >= 0x2012 && codepoint <= 0x2015)
        return "-";
    if (codepoint >= 0x201C && codepoint <= 0x201F)
        return "\"";
    if (codepoint >= 0x2018 && codepoint <= 0x201B)
        return "'";
    if (codepoint >= 0x2022 && codepoint <= 0x2024)
        return ".";
    return nullptr;
}

// The characters a code point takes in 8-bit text, or -1 without a form.
int GetLatin1Length(unsigned codepoint)
{
    // Code points below 256 are their own 8-bit character. A length of 0 (U+200B) differs from -1:
    // the first is a successful conversion to nothing, the second an error.
    if (codepoint < 256)
        return 1;
    char const* const pText = GetLatin1Text(codepoint);
    return pText ? int(std::strlen(pText)) : -1;
}

// The narrow conversion, shared by ConvertFromUtf8 and ComputeLengthFromUtf8:
// convert(codepoint) appends the 8-bit form and answers whether there is
// one, addChar(ch) appends a byte that the mode asks for.
template <class FConvert, class FAddChar>
void ConvertToLatin1(char const* text, char mode, unsigned& firstError, unsigned& errorCount,
                     FConvert&& convert, FAddChar&& addChar)
{
    firstError = xCt::uMax;
    errorCount = 0;
    auto noteError = [&firstError, &errorCount](unsigned offset) {
        // xCt::uMax doubles as "no error yet", so only the first offset is kept while the count
        // goes on.
        if (firstError == xCt::uMax)
            firstError = offset;
        ++errorCount;
    };
    xSUtf8WalkEnd const oEnd = _xUtf8Walk(text, xCt::uMax, [&](unsigned codepoint, unsigned offset) {
        if (convert(codepoint))
            return true;
        noteError(offset);
        // Mode 0 stops at the first code point without a form, 1 keeps its low 8 bits, 2 and 3
        // skip it, and any other value is itself the replacement character. For U+4E2D, mode 1
        // adds 0x2D, a '-', and mode '?' adds '?'.
        switch (static_cast<unsigned char>(mode))
        {
        case 0:
            return false;
        case 1:
            addChar(static_cast<char>(codepoint & 0xFF));
            return true;
        case 2:
        case 3:
            return true;
        default:
            addChar(mode);
            return true;
        }
    });
    // A bad end adds one error to those noted in the walk. A stop in mode 0 is not counted twice,
    // since IsValidEnd accepts a stopped walk.
    if (!IsValidEnd(oEnd))
        noteError(oEnd.m_uOffset);
}

// The wide conversion, shared by ConvertFromUtf8 and ComputeLengthFromUtf8.
template <class FAdd>
void ConvertToWide(char const* text, unsigned& firstError, unsigned& errorCount, FAdd&& add)
{
    firstError = xCt::uMax;
    errorCount = 0;
    // Every decoded code point is accepted here, so only the end of the walk can fail and the
    // error count is 0 or 1.
    xSUtf8WalkEnd const oEnd = _xUtf8Walk(text, xCt::uMax, [&add](unsigned codepoint, unsigned) {
        add(codepoint);
        return true;
    });
    if (!IsValidEnd(oEnd))
    {
        firstError = oEnd.m_uOffset;
        errorCount = 1;
    }
}

bool IsPrintable(unsigned codepoint)
{
    return codepoint >= 32 && codepoint <= 126;
}

// ---------------------------------------------------------------------------
// Ranges

struct xSRangeInfo
{
    unsigned m_uFirst;
    unsigned m_uLast;
    xCTStr<char> m_sLabel;
};

// The rows must stand in the order of xSRange::EType, because GetRange casts the row index to the
// enumeration and IsInRange and GetLabel index by it. A row too many does not compile, but two
// swapped rows would.
constexpr xSRangeInfo c_aRanges[xSUnicode::xSRange::eCount] = {
    {0x0020, 0x007F, "LatinPrintable"_xs},
    {0x00A0, 0x00FF, "LatinSupplement"_xs},
    {0x0100, 0x017F, "LatinExtendedA"_xs},
    {0x0180, 0x024F, "LatinExtendedB"_xs},
    {0x0250, 0x02AF, "IpaExtensions"_xs},
    {0x02B0, 0x02FF, "SpacingModifierLetters"_xs},
    {0x0300, 0x036F, "CombiningDiacriticalMarks"_xs},
    {0x0370, 0x03FF, "GreekAndCoptic"_xs},
    {0x0400, 0x04FF, "Cyrillic"_xs},
    {0x0500, 0x052F, "CyrillicSupplementary"_xs},
    {0x1100, 0x11FF, "HangulJamo"_xs},
    {0x1E00, 0x1EFF, "LatinExtendedAdditional"_xs},
    {0x1F00, 0x1FFF, "GreekExtended"_xs},
    {0x2000, 0x206F, "GeneralPunctuation"_xs},
    {0x2070, 0x209F, "SuperscriptsAndSubscripts"_xs},
    {0x20A0, 0x20CF, "CurrencySymbols"_xs},
    {0x3000, 0x303F, "CjkSymbolsAndPunctuation"_xs},
    {0x3040, 0x309F, "Hiragana"_xs},
    {0x30A0, 0x30FF, "Katakana"_xs},
};

// ---------------------------------------------------------------------------
// Fallback tables

// U+00C0 to U+0180: the ASCII letter of each letter whose canonical
// decomposition is that letter and combining marks; '.' for the others.
constexpr char c_acDecomposedLatin[] =
    "AAAAAA.CEEEEIIII.NOOOOO..UUUUY.."  // U+00C0
    "aaaaaa.ceeeeiiii.nooooo..uuuuy.y"  // U+00E0
    "AaAaAaCcCcCcCcDd..EeEeEeEeEeGgGg"  // U+0100
    "GgGgHh..IiIiIiIiI...JjKk.LlLlLl."  // U+0120
    "...NnNnNn...OoOoOo..RrRrRrSsSsSs"  // U+0140
    "SsTtTt..UuUuUuUuUuUuWwYyYZzZzZz."  // U+0160
    ".";                                // U+0180
constexpr unsigned c_uDecomposedFirst = 0x00C0;
constexpr unsigned c_uDecomposedLast = 0x0180;
// The table is indexed by distance from U+00C0, so a missing or extra letter would shift all that
// follow. Six rows of 32 and one more make 193 entries; the - 1 leaves out the literal's closing
// zero.
static_assert(sizeof(c_acDecomposedLatin) - 1 == c_uDecomposedLast - c_uDecomposedFirst + 1);

// Russian Cyrillic in ISO 9, the hard and soft signs as a double quote and an
// apostrophe: U+0410 to U+042F; the lower-case letters follow them.
constexpr char32_t c_acCyrillicUpper[32] = {
    U'A', U'B', U'V', U'G', U'D', U'E', U'\u017D', U'Z', U'I', U'J', U'K', U'L', U'M', U'N', U'O', U'P',
    U'R', U'S', U'T', U'U', U'F', U'H', U'C', U'\u010C', U'\u0160', U'\u015C', U'"', U'Y', U'\'', U'\u00C8',
    U'\u00DB', U'\u00C2'};
constexpr char32_t c_acCyrillicLower[32] = {
    U'a', U'b', U'v', U'g', U'd', U'e', U'\u017E', U'z', U'i', U'j', U'k', U'l', U'm', U'n', U'o', U'p',
    U'r', U's', U't', U'u', U'f', U'h', U'c', U'\u010D', U'\u0161', U'\u015D', U'"', U'y', U'\'', U'\u00E8',
    U'\u00FB', U'\u00E2'};
// U+0401 and U+0451 lie outside the 64 consecutive code points that the two tables cover, so their
// results are kept apart.
constexpr char32_t c_cCyrillicYoUpper = U'\u00CB';
constexpr char32_t c_cCyrillicYoLower = U'\u00EB';

// One row of the other fallbacks: the code points first to last share a
// multi-character result (null: none) and a single character (0: none).
struct xSFallbackRow
{
    unsigned m_uFirst;
    unsigned m_uLast;
    char32_t const* m_pMulti;
    char32_t m_cSingle;
};

// A row from U+00C0 to U+0180 takes effect only where c_acDecomposedLatin holds '.', because that
// table is tried first. A row can have a text and no single character: U+00BD gives "1/2" but
// nothing where one character is wanted.
constexpr xSFallbackRow c_aFallbackRows[] = {
    {0x0022, 0x0022, U"''", U'\''},
    {0x0060, 0x0060, U"'", U'\''},
    {0x00A0, 0x00A0, U" ", U' '},
    {0x00A1, 0x00A1, U"!", U'!'},
    {0x00A2, 0x00A2, U"c", U'c'},
    {0x00A3, 0x00A3, U"L", U'L'},
    {0x00A5, 0x00A5, U"Y", U'Y'},
    {0x00A9, 0x00A9, U"(c)", U'c'},
    {0x00AB, 0x00AB, U"<<", U'"'},
    {0x00AE, 0x00AE, U"(r)", U'r'},
    {0x00AF, 0x00B0, U"o", U'o'},
    {0x00B1, 0x00B1, U"+-", 0},
    {0x00B2, 0x00B2, U"^2", U'2'},
    {0x00B3, 0x00B3, U"^3", U'3'},
    {0x00B4, 0x00B4, U"'", U'\''},
    {0x00B5, 0x00B5, U"u", U'u'},
    {0x00B9, 0x00B9, U"^1", U'1'},
    {0x00BB, 0x00BB, U">>", U'"'},
    {0x00BC, 0x00BC, U"1/4", 0},
    {0x00BD, 0x00BD, U"1/2", 0},
    {0x00BE, 0x00BE, U"3/4", 0},
    {0x00BF, 0x00BF, U"?", U'?'},
    {0x00C6, 0x00C6, U"AE", 0},
    {0x00D7, 0x00D7, U"x", U'x'},
    {0x00D8, 0x00D8, U"O", U'O'},
    {0x00DF, 0x00DF, U"ss", U'B'},
    {0x00E6, 0x00E6, U"ae", 0},
    {0x00F7, 0x00F7, U"/", U'/'},
    {0x00F8, 0x00F8, U"o", U'o'},
    {0x0110, 0x0110, U"D", U'D'},
    {0x0111, 0x0111, U"d", U'd'},
    {0x0126, 0x0126, U"H", U'H'},
    {0x0127, 0x0127, U"h", U'h'},
    {0x0131, 0x0131, U"i", U'i'},
    {0x0132, 0x0132, U"IJ", 0},
    {0x0133, 0x0133, U"ij", 0},
    {0x013F, 0x013F, U"L", U'L'},
    {0x0140, 0x0140, U"l", U'l'},
    {0x0141, 0x0141, U"L", U'L'},
    {0x0142, 0x0142, U"l", U'l'},
    {0x0149, 0x0149, U"n", U'n'},
    {0x0152, 0x0152, U"OE", 0},
    {0x0153, 0x0153, U"oe", 0},
    {0x0166, 0x0166, U"T", U'T'},
    {0x0167, 0x0167, U"t", U't'},
    {0x017F, 0x017F, U"s", U's'},
    {0x0180, 0x0180, U"b", U'b'},
    {0x2002, 0x2006, U" ", U' '},
    {0x2009, 0x2009, U" ", U' '},
    {0x2012, 0x2015, U"-", U'-'},
    {0x2018, 0x201B, U"'", U'\''},
    {0x201C, 0x201F, U"\"", U'"'},
    {0x2020, 0x2020, U"+", 0},
    {0x2021, 0x2021, U"++", 0},
    {0x2022, 0x2024, U".", U'.'},
    {0x2025, 0x2025, U"..", 0},
    {0x2026, 0x2026, U"...", 0},
    {0x202F, 0x202F, U" ", U'\u00A0'},
    {0x2030, 0x2030, U"\u00B0/oo", 0},
    {0x2032, 0x2032, U"'", U'\''},
    {0x2033, 0x2033, U"\"", U'"'},
    {0x2039, 0x2039, U"<", U'\''},
    {0x203A, 0x203A, U">", U'\''},
};

xSFallbackRow const* FindFallbackRow(unsigned codepoint)
{
    // The first matching row wins, so the rows need no sorting but should not overlap.
    for (xSFallbackRow const& oRow : c_aFallbackRows)
        if (codepoint >= oRow.m_uFirst && codepoint <= oRow.m_uLast)
            return &oRow;
    return nullptr;
}

char DecomposedLatinLetter(unsigned codepoint)
{
    if (codepoint < c_uDecomposedFirst || codepoint > c_uDecomposedLast)
        return 0;
    // U+00E9 is at index 41, the 'e' of the second row. A '.' becomes 0, which tells the callers
    // to try the next table.
    char const cLetter = c_acDecomposedLatin[codepoint - c_uDecomposedFirst];
    return cLetter == '.' ? 0 : cLetter;
}

bool IsRussianCyrillic(unsigned codepoint)
{
    return codepoint == 0x0401 || (codepoint >= 0x0410 && codepoint <= 0x044F) || codepoint == 0x0451;
}
} // namespace

// ---------------------------------------------------------------------------
// Classification

bool xSUnicode::IsBreakableCodepoint(unsigned codepoint)
{
    // The non-breaking spaces U+00A0 and U+202F are left out, though IsSpaceCodepoint counts them.
    // The range ends with the zero-width space U+200B, where a line may break too.
    return codepoint == 0x20 || (codepoint >= 0x2002 && codepoint <= 0x200B);
}

bool xSUnicode::IsSpaceCodepoint(unsigned codepoint)
{
    // Below U+00A0 only the plain space counts; tabs and line ends do not.
    if (codepoint < 0xA0)
        return codepoint == 0x20;
    return codepoint == 0xA0 || (codepoint >= 0x2002 && codepoint <= 0x200B) || codepoint == 0x202F;
}

bool xSUnicode::IsPunctuationCodepoint(unsigned codepoint)
{
    switch (codepoint)
    {
    case '!':
    case ',':
    case '.':
    case ':':
    case ';':
    case '?':
    case 0x00A1:
    case 0x00BF:
    case 0x2026:
        return true;
    default:
        return false;
    }
}

bool xSUnicode::IsQuotationCodepoint(unsigned codepoint)
{
    switch (codepoint)
    {
    case 0x0022:
    case 0x0027:
    case 0x0060:
    case 0x00AB:
    case 0x00BB:
    case 0x2039:
    case 0x203A:
        return true;
    default:
        // The runs are the curly quotes, the primes and the CJK corner brackets.
        return (codepoint >= 0x2018 && codepoint <= 0x201F) || (codepoint >= 0x2032 && codepoint <= 0x2037) ||
               (codepoint >= 0x300C && codepoint <= 0x300F);
    }
}

bool xSUnicode::IsDigitCodepoint(unsigned codepoint)
{
    return codepoint >= '0' && codepoint <= '9';
}

bool xSUnicode::IsLatinPrintableCodepoint(unsigned codepoint)
{
    return IsPrintable(codepoint);
}

xSUnicode::xSRange::EType xSUnicode::GetRange(unsigned codepoint)
{
    for (unsigned i = 0; i < xSRange::eCount; ++i)
        if (codepoint >= c_aRanges[i].m_uFirst && codepoint <= c_aRanges[i].m_uLast)
            return xSRange::EType(i);
    // The ranges leave gaps, for example U+0080 to U+009F; eCount then means "in no range".
    return xSRange::eCount;
}

bool xSUnicode::IsInRange(unsigned codepoint, xSRange::EType range)
{
    // GetRange can return eCount, which must not index the table. The unsigned cast turns a
    // negative value into a large one, so it is refused as well.
    if (unsigned(range) >= xSRange::eCount)
        return false;
    return codepoint >= c_aRanges[range].m_uFirst && codepoint <= c_aRanges[range].m_uLast;
}

xCTStr<char> const& xSUnicode::xSRange::GetLabel(unsigned index)
{
    // Both results are lasting objects, so the reference stays valid, and any value from GetRange
    // can be passed, eCount giving the empty label.
    return index < eCount ? c_aRanges[index].m_sLabel : c_sEmptyA;
}

wchar_t xSUnicode::GetCharW(unsigned codepoint)
{
    // Only the low 16 bits survive, taken as a signed number: U+1F600 becomes 0xF600, which is
    // -2560 where wchar_t is a wider signed type.
    return wchar_t(xInt16(xUInt16(codepoint & 0xFFFF)));
}

bool xSUnicode::GetStringMayContainUft8(char const* text)
{
    // UTF-8 uses bytes from 0x80 up only in multi-byte sequences, so false means plain ASCII. True
    // is no proof of UTF-8, since an accented letter in 8-bit text gives it too.
    for (; *text; ++text)
        if (static_cast<unsigned char>(*text) >= 0x80)
            return true;
    return false;
}

bool xSUnicode::HasUtf8BomHeader(char const* text)
{
    // The byte order mark counts only with a '#' right after it. strncmp stops at the closing
    // zero, so a text shorter than four characters is not read past its end.
    return std::strncmp(text, "\xEF\xBB\xBF#", 4) == 0;
}

bool xSUnicode::IsLatinPrintable(char const* text)
{
    // The cast keeps bytes from 0x80 up from turning negative; they fail the test, so any
    // multi-byte sequence gives false. An empty text gives true.
    for (; *text; ++text)
        if (!IsPrintable(static_cast<unsigned char>(*text)))
            return false;
    return true;
}

// ---------------------------------------------------------------------------
// Decoding and measuring

unsigned xSUnicode::ComputeCodepointsCountFromUtf8(char const* text)
{
    unsigned uCount = 0;
    _xUtf8Walk(text, xCt::uMax, [&uCount](unsigned codepoint, unsigned) {
        int const iLength = GetLatin1Length(codepoint);
        // What is summed is the length in 8-bit characters: U+2026 counts 3 for "...", U+200B
        // counts 0, and a code point without a form counts 1.
        uCount += iLength < 0 ? 1u : unsigned(iLength);
        return true;
    });
    return uCount;
}

unsigned xSUnicode::ComputeCharsCountForUtf8Codepoints(char const* text, unsigned count)
{
    if (count == 0)
        return 0;
    unsigned uSeen = 0;
    xSUtf8WalkEnd const oEnd =
        _xUtf8Walk(text, xCt::uMax, [&uSeen, count](unsigned, unsigned) { return ++uSeen != count; });
    return oEnd.m_bStopped ? oEnd.m_uOffset + 1 : unsigned(std::strlen(text));
}

unsigned xSUnicode::ComputeLengthFromUtf8(char const* text, char mode, unsigned& firstError, unsigned& errorCount)
{
    unsigned uLength = 0;
    ConvertToLatin1(
        text, mode, firstError, errorCount,
        [&uLength](unsigned codepoint) {
            // This test has to agree with _xConvertFromUnicode on which code points have a form
            // and how long it is, or a buffer sized by the result would not match the conversion.
            int const iLength = GetLatin1Length(codepoint);
            if (iLength < 0)
                return false;
            uLength += unsigned(iLength);
            return true;
        },
        [&uLength](char) { ++uLength; });
    return uLength;
}

unsigned xSUnicode::ComputeLengthFromUtf8(char const* text, wchar_t, unsigned& firstError, unsigned& errorCount)
{
    unsigned uLength = 0;
    ConvertToWide(text, firstError, errorCount, [&uLength](unsigned) { ++uLength; });
    return uLength;
}

// ---------------------------------------------------------------------------
// Conversions

template <>
bool _xConvertFromUnicode<char>(unsigned codepoint, xCTString<char>& out)
{
    if (codepoint < 256)
    {
        out._AddChar(static_cast<char>(codepoint));
        return true;
    }
    char const* const pText = GetLatin1Text(codepoint);
    // Nothing has been appended at this point, so the caller is free to apply its error mode.
    if (!pText)
        return false;
    out._AddStr(xCTStr<char>(pText, nullptr, unsigned(std::strlen(pText)), false, true));
    return true;
}

void xSUnicode::ConvertFromUtf8(char const* text, char mode, unsigned& firstError, unsigned& errorCount,
                                xCTString<char>& out)
{
    // sKeep is declared outside the call because the walk reads from it while out grows.
    xCTString<char> sKeep;
    ConvertToLatin1(
        KeepAside(text, out, sKeep), mode, firstError, errorCount,
        [&out](unsigned codepoint) { return _xConvertFromUnicode<char>(codepoint, out); },
        [&out](char ch) { out._AddChar(ch); });
}

void xSUnicode::ConvertFromUtf8(char const* text, wchar_t, unsigned& firstError, unsigned& errorCount,
                                xCTString<wchar_t>& out)
{
    // Each code point becomes exactly one wide character, never a surrogate pair, which is why
    // ComputeLengthFromUtf8 adds one for each.
    ConvertToWide(text, firstError, errorCount, [&out](unsigned codepoint) { out._AddChar(wchar_t(codepoint)); });
}

void xSUnicode::ConvertFromUtf8(char const* text, xCTString<wchar_t>& out)
{
    unsigned uFirstError;
    unsigned uErrorCount;
    // The wide character only selects the overload; its value is not read. Both error results are
    // dropped, so a caller who needs them must use the longer form.
    ConvertFromUtf8(text, L'\0', uFirstError, uErrorCount, out);
}

void xSUnicode::ConvertFromWide(wchar_t const* text, bool transliterate, unsigned& firstFallback,
                                unsigned& fallbackCount, char mode, unsigned& firstError, unsigned& errorCount,
                                xCTString<char>& out)
{
    firstFallback = xCt::uMax;
    fallbackCount = 0;
    firstError = xCt::uMax;
    errorCount = 0;
    for (unsigned i = 0; text[i] != 0; ++i)
    {
        unsigned const uCode = static_cast<unsigned>(text[i]);
        // Characters below 256 are copied unchanged even when transliteration is asked for. Both
        // reported positions are indexes into the wide text, not into out.
        if (uCode < 256)
        {
            out._AddChar(static_cast<char>(uCode));
            continue;
        }
        // A fallback that adds no character is treated as none, and the character goes on to the
        // error handling.
        if (transliterate && _xSUnicodeFallback(uCode, out) != 0)
        {
            if (firstFallback == xCt::uMax)
                firstFallback = i;
            ++fallbackCount;
            continue;
        }
        if (firstError == xCt::uMax)
            firstError = i;
        ++errorCount;
        // Unlike in ConvertToLatin1, mode 3 stops here just as mode 0 does. What was converted
        // before the stop stays in out.
        switch (static_cast<unsigned char>(mode))
        {
        case 0:
        case 3:
            return;
        case 1:
            out._AddChar(static_cast<char>(uCode & 0xFF));
            break;
        case 2:
            break;
        default:
            out._AddChar(mode);
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// Encoding. utfcpp reports an invalid code point by an exception, which
// stops here: nothing else in the engine throws.

namespace
{
// The UTF-8 bytes of a code point into bytes (room for 4); their count.
// Throws utf8::invalid_code_point for a surrogate or a value above U+10FFFF.
unsigned EncodeCodepoint(unsigned codepoint, char (&bytes)[4])
{
    // utf8::append returns the position after the last byte written, so the difference is the
    // count, 1 to 4.
    return unsigned(utf8::append(xUInt32(codepoint), bytes) - bytes);
}
} // namespace

void xSUnicode::EncodeToUtf8(xCTString<char>& out, unsigned codepoint)
{
    char acBytes[4];
    unsigned uCount;
    // The bytes go to a local array first, so an invalid code point leaves out untouched.
    try
    {
        uCount = EncodeCodepoint(codepoint, acBytes);
    }
    catch (utf8::invalid_code_point const&)
    {
        return;
    }
    for (unsigned i = 0; i < uCount; ++i)
        out._AddChar(acBytes[i]);
}

void xSUnicode::EncodeToUtf8(xCTString<char>& out, xCTStr<wchar_t> const& text)
{
    // The result is all or nothing: the text is encoded aside and appended only at the end, so one
    // invalid character leaves out as it was. Each wide character is taken as a whole code point,
    // and a surrogate makes the encoder throw.
    xCTString<char> sEncoded;
    try
    {
        for (unsigned i = 0, n = text.GetLength(); i < n; ++i)
        {
            char acBytes[4];
            unsigned const uCount = EncodeCodepoint(static_cast<unsigned>(text[i]), acBytes);
            for (unsigned j = 0; j < uCount; ++j)
                sEncoded._AddChar(acBytes[j]);
        }
    }
    catch (utf8::invalid_code_point const&)
    {
        return;
    }
    out._AddStr(sEncoded);
}

// ---------------------------------------------------------------------------
// Fallback characters

unsigned xSUnicode::GetFallbackCharacters(unsigned codepoint, ECodepoint (&out)[4])
{
    // The return value tells how many entries of out were written; the others are left unset. The
    // Latin table comes first, so its letter wins over a row for the same code point.
    if (char const cLetter = DecomposedLatinLetter(codepoint))
    {
        out[0] = ECodepoint(cLetter);
        return 1;
    }
    if (IsRussianCyrillic(codepoint))
    {
        // No single letters stand for Х and Щ (and their lower case) here.
        if (codepoint == 0x0425 || codepoint == 0x0429 || codepoint == 0x0445 || codepoint == 0x0449)
            return 0;
        // The letter may lie outside ASCII: U+0416 gives U+017D. Callers that need less have to
        // look that one up again.
        out[0] = _xUnicodeGetFallbackCharacterCyrillicRussianIso9(codepoint);
        return 1;
    }
    xSFallbackRow const* const pRow = FindFallbackRow(codepoint);
    if (!pRow || !pRow->m_pMulti)
        return 0;
    unsigned uCount = 0;
    // U+2030 fills all four places: the degree sign, '/', 'o' and 'o'. A longer row would be cut
    // at four.
    for (; uCount < 4 && pRow->m_pMulti[uCount]; ++uCount)
        out[uCount] = ECodepoint(pRow->m_pMulti[uCount]);
    return uCount;
}

xSUnicode::ECodepoint xSUnicode::GetFallbackCharacter(unsigned codepoint)
{
    if (char const cLetter = DecomposedLatinLetter(codepoint))
        return ECodepoint(cLetter);
    // No Cyrillic letter is left out here, unlike in GetFallbackCharacters: U+0425 gives 'H'.
    if (IsRussianCyrillic(codepoint))
        return _xUnicodeGetFallbackCharacterCyrillicRussianIso9(codepoint);
    xSFallbackRow const* const pRow = FindFallbackRow(codepoint);
    return ECodepoint(pRow ? pRow->m_cSingle : 0);
}

xSUnicode::ECodepoint _xUnicodeGetFallbackCharacterCyrillicRussianIso9(unsigned codepoint)
{
    if (codepoint >= 0x0410 && codepoint <= 0x042F)
        return xSUnicode::ECodepoint(c_acCyrillicUpper[codepoint - 0x0410]);
    if (codepoint >= 0x0430 && codepoint <= 0x044F)
        return xSUnicode::ECodepoint(c_acCyrillicLower[codepoint - 0x0430]);
    if (codepoint == 0x0451)
        return xSUnicode::ECodepoint(c_cCyrillicYoLower);
    // Meant for U+0401, but any code point not matched above ends here too, so callers test with
    // IsRussianCyrillic first.
    return xSUnicode::ECodepoint(c_cCyrillicYoUpper);
}

unsigned _xSUnicodeFallback(unsigned codepoint, xCTString<char>& out)
{
    xSUnicode::ECodepoint aFallback[4];
    unsigned const uCount = xSUnicode::GetFallbackCharacters(codepoint, aFallback);
    unsigned uAdded = 0;
    for (unsigned i = 0; i < uCount; ++i)
    {
        // A result that fits 8 bits is taken as it is, even an accented letter such as U+00C8. A
        // higher one is looked up again: U+0416 gives U+017D, which gives 'Z'.
        if (aFallback[i] < 256)
        {
            out._AddChar(static_cast<char>(aFallback[i]));
            ++uAdded;
            continue;
        }
        xCTString<char> sAgain;
        _xSUnicodeFallback(aFallback[i], sAgain);
        if (!sAgain.IsEmpty())
        {
            out._AddStr(sAgain);
            uAdded += sAgain.GetLength();
        }
    }
    // The sum counts characters added to out, not code points; ConvertFromWide reads 0 as "no
    // fallback".
    return uAdded;
}

char xChrFallBackToLatinPrintable(unsigned codepoint, char replacement)
{
    // One lookup may not be enough: U+202F gives U+00A0, which gives a space. The loop ends
    // because the tables lead to a printable character or to 0; a new entry must not lead back to
    // an earlier one. The replacement is returned unchecked, and may be 0.
    while (!IsPrintable(codepoint))
    {
        codepoint = xSUnicode::GetFallbackCharacter(codepoint);
        if (codepoint == 0)
            return replacement;
    }
    return static_cast<char>(codepoint);
}

bool _xSUnicode_FallbackNonLatinPrintable(xCTString<char>& out, unsigned codepoint, char replacement)
{
    if (IsPrintable(codepoint))
    {
        out._AddChar(static_cast<char>(codepoint));
        return false;
    }
    xSUnicode::ECodepoint aFallback[4];
    unsigned const uCount = xSUnicode::GetFallbackCharacters(codepoint, aFallback);
    // The replacement stands only for a code point without any fallback; when it is 0, the code
    // point is dropped.
    if (uCount == 0 && replacement != 0)
        out._AddChar(replacement);
    // Each part is reduced in turn, so U+2030 first gives the degree sign, '/', 'o', 'o' and ends
    // as "o/oo". The nested results are ignored, since the outer code point already counts as
    // changed.
    for (unsigned i = 0; i < uCount; ++i)
        _xSUnicode_FallbackNonLatinPrintable(out, aFallback[i], replacement);
    return true;
}

bool xSUnicode::FallbackNonLatinPrintable(xCTString<char>& out, xCTStr<char> const& utf8, char replacement)
{
    xCTString<char> sKeep;
    bool bAny = false;
    xSUtf8WalkEnd const oEnd = _xUtf8Walk(KeepAside(utf8.Sz(), out, sKeep), utf8.GetLength(),
                                        [&](unsigned codepoint, unsigned) {
                                            // The call stands before bAny on purpose: the other
                                            // way round, || would skip it after the first change
                                            // and the rest of the text would be lost.
                                            bAny = _xSUnicode_FallbackNonLatinPrintable(out, codepoint, replacement) || bAny;
                                            return true;
                                        });
    // A malformed or cut sequence counts as a change as well, because its bytes are not in out.
    return bAny || !IsValidEnd(oEnd);
}

namespace
{
// The in-place fallback of both string types; a character that becomes zero
// (no fallback, zero replacement) is removed rather than cutting the text.
template <class T>
bool FallbackInPlace(xCTString<T>& text, char replacement)
{
    unsigned const uLength = text.GetLength();
    T* pBuffer = nullptr;
    unsigned uOut = 0;
    for (unsigned i = 0; i < uLength; ++i)
    {
        // Each byte of a narrow string is read as one 8-bit character, not as UTF-8, so byte 0xE9
        // becomes 'e'. Without the cast it would be negative and turn into a huge code.
        unsigned const uCode = std::is_same_v<T, char> ? static_cast<unsigned char>(text[i]) : unsigned(text[i]);
        if (IsPrintable(uCode))
        {
            // Until the first replacement, the characters already stand in their places and
            // nothing is written. Later ones move down over removed ones; uOut never passes i, so
            // no unread character is overwritten.
            if (pBuffer)
                pBuffer[uOut] = text[i];
            ++uOut;
            continue;
        }
        // The writable buffer is requested only at the first character that needs it. A pointer
        // still null after the loop means that nothing changed.
        if (!pBuffer)
            pBuffer = text.UnConstBuffer();
        char const cPrintable = xChrFallBackToLatinPrintable(uCode, replacement);
        if (cPrintable != 0)
            pBuffer[uOut++] = T(static_cast<unsigned char>(cPrintable));
    }
    if (!pBuffer)
        return false;
    // A character becomes one character or none, so the text can only keep its length or shrink.
    if (uOut == 0)
        text.Resize(0);
    else if (uOut != uLength)
        text._SetLength(uOut);
    return true;
}
} // namespace

bool xSUnicode::FallbackNonLatinPrintable(xCTString<char>& text, char replacement)
{
    return FallbackInPlace(text, replacement);
}

bool xSUnicode::FallbackNonLatinPrintable(xCTString<wchar_t>& text, char replacement)
{
    return FallbackInPlace(text, replacement);
}

// ---------------------------------------------------------------------------
// Formatting

template <class TChar>
void xSTStringFormat<xSUnicode::ECodepoint, TChar>::Format(xSUnicode::ECodepoint const& value,
                                                           xCTString<TChar>& out, xITypeFormatParam&)
{
    // Prints the number of the code point, not its character: U+0041 prints 65. The placeholder's
    // code is ignored.
    _xStringFormatDecimal(xUInt64(value), false, out);
}

// Format is defined in this source file, so each character type it is used with needs its
// instantiation here.
template struct xSTStringFormat<xSUnicode::ECodepoint, char>;
template struct xSTStringFormat<xSUnicode::ECodepoint, wchar_t>;

void xSUnicode::EncodeToSimple16(unsigned char const* bytes, unsigned count, char* out)
{
    for (unsigned i = 0; i < count; ++i)
    {
        unsigned const uByte = bytes[i];
        // Each byte becomes two letters from 'a' to 'p', the low half first: 0x4F gives 'p' (15)
        // and 'e' (4). out needs room for twice count characters, and no closing zero is written.
        out[2 * i] = char('a' + (uByte & 15));
        out[2 * i + 1] = char('a' + (uByte >> 4));
    }
}

void xSUnicode::DecodeFromSimple16(char const* letters, unsigned count, char* out)
{
    for (unsigned i = 0; i < count; ++i)
    {
        // count is the number of bytes to produce, so twice as many letters are read, each
        // expected in 'a' to 'p'. "pe" gives 15 + 16 * 4 = 79, which is 0x4F again. Both letters
        // are read before out[i] is written, so decoding over the input works.
        unsigned const uLow = unsigned(letters[2 * i] - 'a');
        unsigned const uHigh = unsigned(letters[2 * i + 1] - 'a');
        out[i] = char((uLow + 16 * uHigh) & 0xFF);
    }
}
