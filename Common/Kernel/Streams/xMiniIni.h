// The ini reader and writer: plain functions over the file layer, so an ini
// file may lie on the device, in the package assets or in the master zip.
// Nothing is cached: every call opens the file, scans it from the start and
// closes it. Sizes are in bytes and every text is zero-terminated. A line
// holds at most 510 bytes: a longer one is logged and skipped by the reads and
// copied unchanged by the writes. A file of more than c_uIniMaxFileSize bytes
// is logged and neither read nor rewritten.
#pragma once

// 4 MiB: far above any settings file.
inline constexpr unsigned c_uIniMaxFileSize = 4u << 20;

// The length of the value left in the buffer. A missing file, section or key
// leaves the default, cut to size - 1 bytes; 0 at once for a null key or
// buffer or a size that is not positive.
int ini_gets(char const* section, char const* key, char const* defaultText, char* buffer, int size, char const* file);
// The value in base 10 (saturated to 32 bits, as the device's long); an empty
// or missing value gives the default.
long ini_getl(char const* section, char const* key, long defaultValue, char const* file);
// The name of the section with that 0-based index, or an empty text; 0
// without touching the buffer when it is null or the size not positive.
int ini_getsection(int index, char* buffer, int size, char const* file);
// The name of the key line with that 0-based index within the section.
int ini_getkey(char const* section, int index, char* buffer, int size, char const* file);

// Writes or replaces the key; a null value deletes the key, a null key the
// whole section. The file is replaced as a whole: 1 when the new content is in
// place (or nothing had to change), 0 when it could not be, the file then
// keeping its old content. A key and value that do not fit one line whole
// (509 bytes) or a value with a line feed are refused (0, logged), never cut.
int ini_puts(char const* section, char const* key, char const* value, char const* file);
int ini_putl(char const* section, char const* key, long value, char const* file);

int _xReadPrivateProfileString(char const* section, char const* key, char const* defaultText, char* buffer, int size,
                               char const* file);
bool _xWritePrivateProfileString(char const* section, char const* key, char const* value, char const* file);

// Steps of the reader and writer, open to their tests.

// How save_strncpy copies.
struct xSIniQuote
{
    enum EType
    {
        // At most size - 1 bytes.
        eNone = 0,
        // A value that was in quotes: backslash-quote and quote-quote become one quote.
        eDequote,
        // For writing: in quotes, each quote as backslash-quote, cut so that
        // all of it fits; below 3 bytes it copies plainly.
        eEnquote
    };
};

void save_strncpy(char* destination, char const* source, int size, xSIniQuote::EType mode);
// The first byte that is not a blank (1 to 32).
char* skipleading(char const* text);
// Where the trailing blanks (bytes below 33) of the text before end begin.
char* skiptrailing(char const* end, char const* start);
