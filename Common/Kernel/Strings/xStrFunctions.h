// Free functions on zero-terminated narrow and wide character strings: bounded
// copies and comparisons, case-insensitive searches, a hash key, character
// conversions, the quote test, the boolean texts and a UTF-8 decoder step.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

// Copies min(length of source, n) characters and a terminating zero: the
// destination holds n + 1 characters. Returns 0.
int xStrNCpy(char* dest, char const* source, unsigned int n);
int xStrNCpy(wchar_t* dest, wchar_t const* source, unsigned int n);

// The first n characters agree (as strncmp answering 0); xStrNIEq ignores case.
bool xStrNEq(char const* a, char const* b, unsigned int n);
bool xStrNEq(wchar_t const* a, wchar_t const* b, unsigned int n);
bool xStrNIEq(char const* a, char const* b, unsigned int n);
bool xStrNIEq(wchar_t const* a, wchar_t const* b, unsigned int n);

// The first character equal to ch ignoring case, or null.
char const* xStrIChr(char const* text, char ch);
wchar_t const* xStrIChr(wchar_t const* text, wchar_t ch);
// The first occurrence of word in text ignoring case, or null; an empty word
// or text gives null. xStrNIStr compares at most n characters of the word
// (n = 0: the whole word).
char const* xStrIStr(char const* text, char const* word);
wchar_t const* xStrIStr(wchar_t const* text, wchar_t const* word);
char const* xStrNIStr(char const* text, char const* word, unsigned int n);
wchar_t const* xStrNIStr(wchar_t const* text, wchar_t const* word, unsigned int n);

// h = h * 33 + byte over the text, from 0, in 32-bit arithmetic.
xUInt32 xStrHashKey(char const* text);
// The suffix's place inside text when text ends with it, else null.
char const* xStrEndsWith(char const* text, char const* suffix);

// The low 8 bits; bytes widen unchanged (Latin-1).
char xChrWideToAscii(wchar_t ch);
wchar_t xChrAsciiToWide(char ch);
// 32..126 stay, 160..383 keep their low 8 bits, anything else is the fallback.
char xChrUnicodeToAscii(unsigned int code, char fallback);
bool xChrIsQuote(unsigned int code);

extern xCTStr<char> const c_sTrue;
extern xCTStr<char> const c_sFalse;
xCTStr<char> const& xBoolToString(bool value);

// One step of the UTF-8 automaton: feeds a byte, updates the code point being
// built and returns the new state (also stored): 0 a code point is complete,
// 1 the input is invalid (and stays so), anything else needs more bytes.
unsigned int _xUtf8Decode(unsigned int* state, unsigned int* code, unsigned int byte);

// The automaton's table: the class of each byte, then the next state of each
// state (nine) and class (sixteen).
struct xSUtf8DecodeTable
{
    unsigned char m_aEntries[256 + 16 * 9];
};
extern xSUtf8DecodeTable const g_oUtf8DecodeTable;

// The step of _xUtf8Decode, inline for the decoding loops.
inline unsigned int _xUtf8DecodeStep(unsigned int& state, unsigned int& code, unsigned int byte)
{
    byte &= 0xFFu;
    unsigned const uClass = g_oUtf8DecodeTable.m_aEntries[byte];
    code = state != 0 ? (byte & 0x3Fu) | (code << 6) : byte & (0xFFu >> uClass);
    state = g_oUtf8DecodeTable.m_aEntries[256 + 16 * state + uClass];
    return state;
}
