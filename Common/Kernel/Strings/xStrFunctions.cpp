// Free functions on zero-terminated narrow and wide character strings.
#include "Common/Kernel/Strings/xStrFunctions.h"

#include <cctype>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <strings.h>

namespace
{
// Bytes go through unsigned char: the ctype functions are undefined for
// negative values, and the device's plain char is unsigned.
int ToUpper(char ch)
{
    return std::toupper(static_cast<unsigned char>(ch));
}
wint_t ToUpper(wchar_t ch)
{
    return std::towupper(static_cast<wint_t>(ch));
}
int ToLower(char ch)
{
    return std::tolower(static_cast<unsigned char>(ch));
}
wint_t ToLower(wchar_t ch)
{
    return std::towlower(static_cast<wint_t>(ch));
}

template <class T>
int Copy(T* dest, T const* source, unsigned n)
{
    unsigned i = 0;
    for (; i < n && source[i]; ++i)
        dest[i] = source[i];
    dest[i] = 0;
    return 0;
}

template <class T>
T const* FindInsensitive(T const* text, T const* word, unsigned n)
{
    if (!text[0] || !word[0])
        return nullptr;
    for (; *text; ++text)
    {
        unsigned i = 0;
        while ((n == 0 || i < n) && word[i] && text[i] && ToUpper(text[i]) == ToUpper(word[i]))
            ++i;
        if ((n != 0 && i == n) || !word[i])
            return text;
    }
    return nullptr;
}

template <class T>
T const* FindCharInsensitive(T const* text, T ch)
{
    auto const lower = ToLower(ch);
    for (; *text; ++text)
        if (ToLower(*text) == lower)
            return text;
    return nullptr;
}
} // namespace

int xStrNCpy(char* dest, char const* source, unsigned int n)
{
    return Copy(dest, source, n);
}

int xStrNCpy(wchar_t* dest, wchar_t const* source, unsigned int n)
{
    return Copy(dest, source, n);
}

bool xStrNEq(char const* a, char const* b, unsigned int n)
{
    return std::strncmp(a, b, n) == 0;
}

bool xStrNEq(wchar_t const* a, wchar_t const* b, unsigned int n)
{
    return std::wcsncmp(a, b, n) == 0;
}

bool xStrNIEq(char const* a, char const* b, unsigned int n)
{
    return strncasecmp(a, b, n) == 0;
}

bool xStrNIEq(wchar_t const* a, wchar_t const* b, unsigned int n)
{
    for (unsigned i = 0; i < n; ++i)
    {
        if (ToLower(a[i]) != ToLower(b[i]))
            return false;
        if (!a[i])
            return true;
    }
    return true;
}

char const* xStrIChr(char const* text, char ch)
{
    return FindCharInsensitive(text, ch);
}

wchar_t const* xStrIChr(wchar_t const* text, wchar_t ch)
{
    return FindCharInsensitive(text, ch);
}

char const* xStrIStr(char const* text, char const* word)
{
    return FindInsensitive(text, word, 0);
}

wchar_t const* xStrIStr(wchar_t const* text, wchar_t const* word)
{
    return FindInsensitive(text, word, 0);
}

char const* xStrNIStr(char const* text, char const* word, unsigned int n)
{
    return FindInsensitive(text, word, n);
}

wchar_t const* xStrNIStr(wchar_t const* text, wchar_t const* word, unsigned int n)
{
    return FindInsensitive(text, word, n);
}

xUInt32 xStrHashKey(char const* text)
{
    xUInt32 uHash = 0;
    for (; *text; ++text)
        uHash = uHash * 33u + static_cast<unsigned char>(*text);
    return uHash;
}

char const* xStrEndsWith(char const* text, char const* suffix)
{
    std::size_t const uTextLength = std::strlen(text);
    std::size_t const uSuffixLength = std::strlen(suffix);
    if (uTextLength < uSuffixLength)
        return nullptr;
    char const* const pTail = text + (uTextLength - uSuffixLength);
    return std::strcmp(pTail, suffix) == 0 ? pTail : nullptr;
}

char xChrWideToAscii(wchar_t ch)
{
    return static_cast<char>(static_cast<unsigned char>(ch & 0xFF));
}

wchar_t xChrAsciiToWide(char ch)
{
    return static_cast<wchar_t>(static_cast<unsigned char>(ch));
}

char xChrUnicodeToAscii(unsigned int code, char fallback)
{
    if ((code >= 32 && code <= 126) || (code >= 160 && code <= 383))
        return static_cast<char>(static_cast<unsigned char>(code & 0xFF));
    return fallback;
}

bool xChrIsQuote(unsigned int code)
{
    switch (code)
    {
    case 0x22:
    case 0x27:
    case 0x60:
    case 0xAB:
    case 0xBB:
    case 0x2039:
    case 0x203A:
        return true;
    default:
        return code >= 0x2018 && code <= 0x201F;
    }
}

constinit xCTStr<char> const c_sTrue("true", 4, true, true);
constinit xCTStr<char> const c_sFalse("false", 5, true, true);

xCTStr<char> const& xBoolToString(bool value)
{
    return value ? c_sTrue : c_sFalse;
}

namespace
{
// The UTF-8 automaton in one table: entries 0-255 give each byte's class,
// entry 256 + 16 x state + class the next state. A lead byte's class is also
// the shift that masks its payload bits (byte & (0xFF >> class)), which is
// why the classes are numbered as they are.
enum EUtf8Class : unsigned char
{
    eUtf8Ascii = 0,       // 00..7F
    eUtf8Invalid = 1,     // C0, C1, F5..FF: never in UTF-8
    eUtf8Lead2 = 2,       // C2..DF
    eUtf8LeadED = 3,      // ED: the next byte stays below A0 (no surrogates)
    eUtf8Lead3 = 4,       // E1..EC, EE, EF
    eUtf8LeadF4 = 5,      // F4: the next byte stays below 90 (up to U+10FFFF)
    eUtf8Lead4 = 6,       // F1..F3
    eUtf8Cont80 = 7,      // 80..8F
    eUtf8Cont90 = 8,      // 90..9F
    eUtf8ContA0 = 9,      // A0..BF
    eUtf8LeadE0 = 10,     // E0: the next byte is at least A0 (no overlongs)
    eUtf8LeadF0 = 11,     // F0: the next byte is at least 90 (no overlongs)
};

enum EUtf8State : unsigned char
{
    eUtf8Accept = 0,
    eUtf8Reject = 1,
    eUtf8Need1 = 2,    // one continuation byte
    eUtf8Need2 = 3,    // two continuation bytes
    eUtf8AfterE0 = 4,  // A0..BF, then one more
    eUtf8AfterED = 5,  // 80..9F, then one more
    eUtf8Need3 = 6,    // three continuation bytes
    eUtf8AfterF0 = 7,  // 90..BF, then two more
    eUtf8AfterF4 = 8,  // 80..8F, then two more
    eUtf8StateCount = 9
};

static_assert(eUtf8StateCount == 9, "the decode table's size in the header");
using xSUtf8Table = xSUtf8DecodeTable;

constexpr unsigned char ClassOf(unsigned byte)
{
    if (byte < 0x80)
        return eUtf8Ascii;
    if (byte < 0x90)
        return eUtf8Cont80;
    if (byte < 0xA0)
        return eUtf8Cont90;
    if (byte < 0xC0)
        return eUtf8ContA0;
    if (byte < 0xC2)
        return eUtf8Invalid;
    if (byte < 0xE0)
        return eUtf8Lead2;
    if (byte == 0xE0)
        return eUtf8LeadE0;
    if (byte == 0xED)
        return eUtf8LeadED;
    if (byte < 0xF0)
        return eUtf8Lead3;
    if (byte == 0xF0)
        return eUtf8LeadF0;
    if (byte < 0xF4)
        return eUtf8Lead4;
    if (byte == 0xF4)
        return eUtf8LeadF4;
    return eUtf8Invalid;
}

constexpr xSUtf8Table BuildUtf8Table()
{
    xSUtf8Table oTable{};
    for (unsigned uByte = 0; uByte < 256; ++uByte)
        oTable.m_aEntries[uByte] = ClassOf(uByte);

    auto set = [&oTable](unsigned state, unsigned cls, unsigned next) {
        oTable.m_aEntries[256 + 16 * state + cls] = static_cast<unsigned char>(next);
    };
    for (unsigned uState = 0; uState < eUtf8StateCount; ++uState)
        for (unsigned uClass = 0; uClass < 16; ++uClass)
            set(uState, uClass, eUtf8Reject);

    set(eUtf8Accept, eUtf8Ascii, eUtf8Accept);
    set(eUtf8Accept, eUtf8Lead2, eUtf8Need1);
    set(eUtf8Accept, eUtf8LeadE0, eUtf8AfterE0);
    set(eUtf8Accept, eUtf8Lead3, eUtf8Need2);
    set(eUtf8Accept, eUtf8LeadED, eUtf8AfterED);
    set(eUtf8Accept, eUtf8LeadF0, eUtf8AfterF0);
    set(eUtf8Accept, eUtf8Lead4, eUtf8Need3);
    set(eUtf8Accept, eUtf8LeadF4, eUtf8AfterF4);

    for (unsigned uCont : {unsigned(eUtf8Cont80), unsigned(eUtf8Cont90), unsigned(eUtf8ContA0)})
    {
        set(eUtf8Need1, uCont, eUtf8Accept);
        set(eUtf8Need2, uCont, eUtf8Need1);
        set(eUtf8Need3, uCont, eUtf8Need2);
    }
    set(eUtf8AfterE0, eUtf8ContA0, eUtf8Need1);
    set(eUtf8AfterED, eUtf8Cont80, eUtf8Need1);
    set(eUtf8AfterED, eUtf8Cont90, eUtf8Need1);
    set(eUtf8AfterF0, eUtf8Cont90, eUtf8Need2);
    set(eUtf8AfterF0, eUtf8ContA0, eUtf8Need2);
    set(eUtf8AfterF4, eUtf8Cont80, eUtf8Need2);
    return oTable;
}

} // namespace

constinit xSUtf8DecodeTable const g_oUtf8DecodeTable = BuildUtf8Table();

unsigned int _xUtf8Decode(unsigned int* state, unsigned int* code, unsigned int byte)
{
    return _xUtf8DecodeStep(*state, *code, byte);
}
