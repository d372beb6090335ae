// The ini reader and writer.
#include "Common/Kernel/Streams/xMiniIni.h"

#include "Common/Kernel/Files/xAtomicFileWriter.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFileOpen.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace
{
// A line holds at most this many bytes before its newline.
constexpr unsigned c_uLineMax = 510;
constexpr unsigned c_uLineSize = 512;
// A written key line holds at most this many bytes before its newline.
constexpr unsigned c_uKeyLineMax = 509;
constexpr unsigned c_uKeyMax = 508;

// The refused file last logged on this thread: a refused file is read key
// after key, and one line about it is enough.
thread_local char t_acLastRefused[256];

// Settings are small: a larger file (an endless one, an inflated bomb in the
// expansion image) is refused whole rather than scanned once per key. The
// recorded size is asked before opening, as opening a zip entry inflates it.
bool IsTooLarge(char const* path)
{
    unsigned uSize = 0;
    if (!xFile::GetFileSize(path, uSize))
    {
        // Past 4 GiB a device file's size does not fit the answer.
        struct stat oStat;
        if (stat(path, &oStat) != 0 || oStat.st_size <= off_t(c_uIniMaxFileSize))
            return false;
        uSize = xCt::uMax;
    }
    if (uSize <= c_uIniMaxFileSize)
        return false;
    if (std::strncmp(t_acLastRefused, path, sizeof(t_acLastRefused) - 1) != 0)
    {
        xLog(xSLogLevel::Error, "xMiniIni",
             "ini file %s holds %u bytes, more than the %u an ini file may hold: it is not read", path, uSize,
             c_uIniMaxFileSize);
        std::snprintf(t_acLastRefused, sizeof(t_acLastRefused), "%s", path);
    }
    return true;
}

struct ELineRead
{
    enum Type
    {
        eLine,
        eEnd,
        eTooLong,
        eError
    };
};

// An open ini file read line by line; the line number names the line a
// warning is about. Bytes come through a block, not one call each: a lookup
// may scan the whole file.
struct xSIniSource
{
    FILE* m_pFile;
    char const* m_szPath;
    unsigned m_uLine;
    unsigned m_uNext = 0;
    unsigned m_uEnd = 0;
    char m_acBlock[4096];
};

// The next byte; false at the end of the file (atEnd set) or on a read error.
bool NextByte(xSIniSource& source, char& ch, bool& atEnd)
{
    if (source.m_uNext == source.m_uEnd)
    {
        unsigned uCount = 0;
        if (!xFile::ReadFileAvailable(source.m_pFile, source.m_acBlock, unsigned(sizeof(source.m_acBlock)), uCount))
        {
            atEnd = xFile::IsFileAtEnd(source.m_pFile);
            return false;
        }
        if (uCount == 0)
        {
            atEnd = true;
            return false;
        }
        source.m_uNext = 0;
        source.m_uEnd = uCount;
    }
    ch = source.m_acBlock[source.m_uNext++];
    return true;
}

// One line without its newline; the last line may lack one. A line too long
// for the buffer is read to its end and answered eTooLong, so the next read
// starts on the next line; longLine, when given, receives all of it.
ELineRead::Type ReadLine(xSIniSource& source, char* line, xCTString<char>* longLine = nullptr)
{
    unsigned uCount = 0;
    bool bAny = false;
    bool bTooLong = false;
    for (;;)
    {
        char ch;
        bool bAtEnd = false;
        if (!NextByte(source, ch, bAtEnd))
        {
            if (!bAtEnd)
                return ELineRead::eError;
            if (!bAny)
                return ELineRead::eEnd;
            break;
        }
        bAny = true;
        if (ch == '\n')
            break;
        if (bTooLong)
        {
            if (longLine)
                longLine->AddChar(ch);
            continue;
        }
        if (uCount == c_uLineMax)
        {
            bTooLong = true;
            if (longLine)
            {
                *longLine = xCTStr<char>(line, uCount);
                longLine->AddChar(ch);
            }
            continue;
        }
        line[uCount++] = ch;
    }
    ++source.m_uLine;
    if (bTooLong)
    {
        xLog(xSLogLevel::Warn, "xMiniIni", "ini file %s: line %u is longer than %u bytes and is skipped",
                             source.m_szPath ? source.m_szPath : "?", source.m_uLine, c_uLineMax);
        return ELineRead::eTooLong;
    }
    line[uCount] = '\0';
    return ELineRead::eLine;
}

// The next line that fits the buffer; eEnd or eError otherwise.
ELineRead::Type ReadFittingLine(xSIniSource& source, char* line)
{
    ELineRead::Type eRead;
    while ((eRead = ReadLine(source, line)) == ELineRead::eTooLong)
    {
    }
    return eRead;
}

bool IsBlank(char ch)
{
    return (unsigned char)(ch) - 1u < 32u;
}

char LowerAscii(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch;
}

// The name, of the given length, against a whole zero-terminated text, ignoring ASCII case.
bool NameEquals(char const* name, unsigned length, char const* text)
{
    for (unsigned i = 0; i < length; ++i)
        if (text[i] == '\0' || LowerAscii(name[i]) != LowerAscii(text[i]))
            return false;
    return text[length] == '\0';
}

// The section name of a header line (from its first non-blank byte), or null.
char const* GetSectionName(char const* start, unsigned& length)
{
    if (*start != '[')
        return nullptr;
    char const* const pEnd = std::strchr(start, ']');
    if (!pEnd)
        return nullptr;
    length = unsigned(pEnd - start - 1);
    return start + 1;
}

// The separator of a key line (from its first non-blank byte), or null for
// comments and lines without one.
char* FindSeparator(char* start)
{
    if (*start == ';' || *start == '#')
        return nullptr;
    char* pSeparator = std::strchr(start, '=');
    return pSeparator ? pSeparator : std::strchr(start, ':');
}

unsigned KeyLength(char const* start, char const* separator)
{
    return unsigned(skiptrailing(separator, start) - start);
}

void CopyName(char* buffer, int size, char const* name, unsigned length)
{
    unsigned const uCopied = length < unsigned(size - 1) ? length : unsigned(size - 1);
    std::memcpy(buffer, name, uCopied);
    buffer[uCopied] = '\0';
}

// Cuts the value after a separator at its comment and trailing blanks and
// copies it out, without its enclosing quotes.
void CopyValue(char* value, char* buffer, int size)
{
    value = skipleading(value);
    bool bInQuotes = false;
    char* p = value;
    while (*p)
    {
        if ((p[0] == '"' && p[1] == '"') || (p[0] == '\\' && p[1] == '"'))
        {
            p += 2;
            continue;
        }
        if (*p == '"')
            bInQuotes = !bInQuotes;
        else if (!bInQuotes && (*p == ';' || *p == '#'))
            break;
        ++p;
    }
    *skiptrailing(p, value) = '\0';
    std::size_t const uLength = std::strlen(value);
    if (uLength >= 2 && value[0] == '"' && value[uLength - 1] == '"')
    {
        value[uLength - 1] = '\0';
        save_strncpy(buffer, value + 1, size, xSIniQuote::eDequote);
    }
    else
    {
        save_strncpy(buffer, value, size, xSIniQuote::eNone);
    }
}

// The lookup: a section by name or by index, then a key by name (its value is
// copied out) or by index (its name is).
bool getkeystring(xSIniSource& file, char const* section, char const* key, int sectionIndex, int keyIndex, char* buffer, int size)
{
    char acLine[c_uLineSize];
    if (*section || sectionIndex >= 0)
    {
        for (int iIndex = 0;;)
        {
            if (ReadFittingLine(file, acLine) != ELineRead::eLine)
                return false;
            unsigned uLength = 0;
            char const* const pName = GetSectionName(skipleading(acLine), uLength);
            if (!pName)
                continue;
            if (sectionIndex >= 0)
            {
                if (iIndex++ != sectionIndex)
                    continue;
                CopyName(buffer, size, pName, uLength);
                return true;
            }
            if (NameEquals(pName, uLength, section))
                break;
        }
    }

    for (int iIndex = 0;;)
    {
        if (ReadFittingLine(file, acLine) != ELineRead::eLine)
            return false;
        char* const pStart = skipleading(acLine);
        unsigned uLength = 0;
        if (GetSectionName(pStart, uLength))
            return false;
        char* const pSeparator = FindSeparator(pStart);
        if (!pSeparator)
            continue;
        unsigned const uKeyLength = KeyLength(pStart, pSeparator);
        if (keyIndex >= 0)
        {
            if (iIndex++ != keyIndex)
                continue;
            CopyName(buffer, size, pStart, uKeyLength);
            return true;
        }
        if (NameEquals(pStart, uKeyLength, key))
        {
            CopyValue(pSeparator + 1, buffer, size);
            return true;
        }
    }
}

// Opens the file for a lookup and closes it after.
bool LookUp(char const* file, char const* section, char const* key, int sectionIndex, int keyIndex, char* buffer, int size)
{
    FILE* pFile = nullptr;
    if (!file || IsTooLarge(file) || !xFile::OpenFile(pFile, file, xCFileOpen::TextReadExisting))
        return false;
    xSIniSource oSource = {pFile, file, 0, 0, 0, {}};
    bool const bFound = getkeystring(oSource, section ? section : "", key, sectionIndex, keyIndex, buffer, size);
    xFile::CloseFile(pFile);
    return bFound;
}

// The lines of a rewritten file, each ended by one newline; a blank line goes
// before every section header but the first line.
class xCIniLineWriter
{
public:
    explicit xCIniLineWriter(xCAtomicFileWriter& writer) : m_rWriter(writer) {}

    void Line(char const* text, unsigned length)
    {
        m_bOk = m_bOk && m_rWriter.Write(text, length) && m_rWriter.Write("\n", 1);
        m_bAny = true;
    }
    void Line(char const* text) { Line(text, unsigned(std::strlen(text))); }
    void Header(char const* line)
    {
        if (m_bAny)
            Line("", 0);
        Line(line);
    }
    void NewHeader(char const* section)
    {
        if (m_bAny)
            Line("", 0);
        m_bOk = m_bOk && m_rWriter.Write("[", 1) && m_rWriter.Write(section, unsigned(std::strlen(section)));
        Line("]", 1);
    }
    // The key, "=" and the value, quoted when reading it back needs quotes.
    void Key(char const* key, char const* value);

    bool IsOk() const { return m_bOk; }

private:
    xCAtomicFileWriter& m_rWriter;
    bool m_bAny = false;
    bool m_bOk = true;
};

bool NeedsQuotes(char const* value)
{
    std::size_t const uValueLength = std::strlen(value);
    return std::strpbrk(value, "\"#;") || (uValueLength && value[uValueLength - 1] == ' ');
}

// Whether the key line of the key and value holds both whole: a cut value
// would read back as another one.
bool FitsKeyLine(char const* key, char const* value)
{
    std::size_t const uKeyLength = std::strlen(key);
    if (uKeyLength > c_uKeyMax || std::strchr(value, '\n'))
        return false;
    std::size_t uValueLength = std::strlen(value);
    if (NeedsQuotes(value))
    {
        uValueLength += 2;
        for (char const* p = value; *p; ++p)
            uValueLength += *p == '"';
    }
    return uKeyLength + 1 + uValueLength <= c_uKeyLineMax;
}

void xCIniLineWriter::Key(char const* key, char const* value)
{
    char acLine[c_uKeyLineMax + 1];
    std::size_t uKeyLength = std::strlen(key);
    if (uKeyLength > c_uKeyMax)
        uKeyLength = c_uKeyMax;
    std::memcpy(acLine, key, uKeyLength);
    acLine[uKeyLength] = '=';
    save_strncpy(acLine + uKeyLength + 1, value, int(c_uKeyLineMax - uKeyLength),
                 NeedsQuotes(value) ? xSIniQuote::eEnquote : xSIniQuote::eNone);
    Line(acLine);
}

// A new file holding the key, under its header unless the section is the empty one.
int CreateFile(char const* section, char const* key, char const* value, char const* file)
{
    xCAtomicFileWriter oWriter;
    if (!oWriter.Open(xCTStr<char>(file)))
        return 0;
    xCIniLineWriter oLines(oWriter);
    if (*section)
        oLines.NewHeader(section);
    oLines.Key(key, value);
    return oLines.IsOk() && oWriter.Commit() ? 1 : 0;
}

// Copies the file with the key written, replaced or deleted (or the section
// deleted when the key is null). Blank lines are dropped.
bool Rewrite(xSIniSource& source, char const* section, char const* key, char const* value, xCIniLineWriter& lines)
{
    enum EPhase
    {
        eBefore,
        eInside,
        eAfter
    };
    // The empty section is the start of the file, before any header.
    EPhase ePhase = *section ? eBefore : eInside;
    bool const bDeleteSection = key == nullptr;
    bool const bWriteKey = key && value;
    bool bKeyDone = false;

    char acLine[c_uLineSize];
    xCTString<char> sLong;
    ELineRead::Type eRead;
    while ((eRead = ReadLine(source, acLine, &sLong)) == ELineRead::eLine || eRead == ELineRead::eTooLong)
    {
        if (eRead == ELineRead::eTooLong)
        {
            // Too long to read, yet the file's own text: it stays as it was.
            if (ePhase != eInside || !bDeleteSection)
                lines.Line(sLong.Sz(), sLong.GetLength());
            continue;
        }
        char* const pStart = skipleading(acLine);
        *skiptrailing(pStart + std::strlen(pStart), pStart) = '\0';
        if (*pStart == '\0')
            continue;
        unsigned uLength = 0;
        char const* const pSection = GetSectionName(pStart, uLength);
        switch (ePhase)
        {
        case eBefore:
            if (pSection && NameEquals(pSection, uLength, section))
            {
                ePhase = eInside;
                if (!bDeleteSection)
                    lines.Header(acLine);
            }
            else if (pSection)
                lines.Header(acLine);
            else
                lines.Line(acLine);
            break;
        case eInside:
            if (pSection)
            {
                if (bWriteKey && !bKeyDone)
                    lines.Key(key, value);
                bKeyDone = true;
                ePhase = eAfter;
                lines.Header(acLine);
                break;
            }
            if (bDeleteSection)
                break;
            if (!bKeyDone)
            {
                char* const pSeparator = FindSeparator(pStart);
                if (pSeparator && NameEquals(pStart, KeyLength(pStart, pSeparator), key))
                {
                    bKeyDone = true;
                    if (value)
                        lines.Key(key, value);
                    break;
                }
            }
            lines.Line(acLine);
            break;
        case eAfter:
            if (pSection)
                lines.Header(acLine);
            else
                lines.Line(acLine);
            break;
        }
    }
    // A failed read would cut the file short.
    if (eRead != ELineRead::eEnd)
        return false;

    if (ePhase == eInside && bWriteKey && !bKeyDone)
        lines.Key(key, value);
    else if (ePhase == eBefore && bWriteKey)
    {
        lines.NewHeader(section);
        lines.Key(key, value);
    }
    return lines.IsOk();
}
} // namespace

char* skipleading(char const* text)
{
    while (IsBlank(*text))
        ++text;
    return const_cast<char*>(text);
}

char* skiptrailing(char const* end, char const* start)
{
    while (end > start && (unsigned char)(end[-1]) < 33u)
        --end;
    return const_cast<char*>(end);
}

void save_strncpy(char* destination, char const* source, int size, xSIniQuote::EType mode)
{
    if (size <= 0)
        return;
    unsigned const uSize = unsigned(size);
    unsigned uOut = 0;
    if (mode == xSIniQuote::eEnquote && uSize >= 3)
    {
        destination[uOut++] = '"';
        // Room is kept for the closing quote and the terminator.
        for (; *source; ++source)
        {
            unsigned const uNeeded = *source == '"' ? 2 : 1;
            if (uOut + uNeeded + 2 > uSize)
                break;
            if (*source == '"')
                destination[uOut++] = '\\';
            destination[uOut++] = *source;
        }
        destination[uOut++] = '"';
    }
    else if (mode == xSIniQuote::eDequote)
    {
        while (*source && uOut < uSize - 1)
        {
            if ((source[0] == '\\' || source[0] == '"') && source[1] == '"')
                ++source;
            destination[uOut++] = *source++;
        }
    }
    else
    {
        while (*source && uOut < uSize - 1)
            destination[uOut++] = *source++;
    }
    destination[uOut] = '\0';
}

int ini_gets(char const* section, char const* key, char const* defaultText, char* buffer, int size, char const* file)
{
    if (!key || !buffer || size <= 0)
        return 0;
    if (!LookUp(file, section, key, -1, -1, buffer, size))
        save_strncpy(buffer, defaultText ? defaultText : "", size, xSIniQuote::eNone);
    return int(std::strlen(buffer));
}

long ini_getl(char const* section, char const* key, long defaultValue, char const* file)
{
    char acValue[64];
    if (ini_gets(section, key, "", acValue, int(sizeof(acValue)), file) == 0)
        return defaultValue;
    long const iValue = std::strtol(acValue, nullptr, 10);
    if (iValue > xInt64(xCt::iMax))
        return xCt::iMax;
    if (iValue < xInt64(xCt::iMin))
        return xCt::iMin;
    return iValue;
}

int ini_getsection(int index, char* buffer, int size, char const* file)
{
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = '\0';
    if (index < 0 || !LookUp(file, "", nullptr, index, -1, buffer, size))
        return 0;
    return int(std::strlen(buffer));
}

int ini_getkey(char const* section, int index, char* buffer, int size, char const* file)
{
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = '\0';
    if (index < 0 || !LookUp(file, section, nullptr, -1, index, buffer, size))
        return 0;
    return int(std::strlen(buffer));
}

int ini_puts(char const* section, char const* key, char const* value, char const* file)
{
    if (!file)
        return 0;
    if (!section)
        section = "";
    if (key && value && !FitsKeyLine(key, value))
    {
        xLog(xSLogLevel::Warn, "xMiniIni", "ini file %s: the value of %s does not fit a line of %u bytes and is not written", file,
                             key, c_uKeyLineMax);
        return 0;
    }
    if (IsTooLarge(file))
        return 0;
    FILE* pSource = nullptr;
    if (!xFile::OpenFile(pSource, file, xCFileOpen::TextReadExisting))
        return key && value ? CreateFile(section, key, value, file) : 1;

    if (key && value)
    {
        char acOld[c_uLineSize];
        xSIniSource oLookUp = {pSource, file, 0, 0, 0, {}};
        if (getkeystring(oLookUp, section, key, -1, -1, acOld, int(sizeof(acOld))) && std::strcmp(acOld, value) == 0)
        {
            xFile::CloseFile(pSource);
            return 1;
        }
        if (!xFile::SeekFileToBeginning(pSource))
        {
            xFile::CloseFile(pSource);
            return 0;
        }
    }

    xCAtomicFileWriter oWriter;
    if (!oWriter.Open(xCTStr<char>(file)))
    {
        xFile::CloseFile(pSource);
        return 0;
    }
    xCIniLineWriter oLines(oWriter);
    xSIniSource oSource = {pSource, file, 0, 0, 0, {}};
    bool const bOk = Rewrite(oSource, section, key, value, oLines);
    xFile::CloseFile(pSource);
    return bOk && oWriter.Commit() ? 1 : 0;
}

int ini_putl(char const* section, char const* key, long value, char const* file)
{
    char acValue[32];
    std::snprintf(acValue, sizeof(acValue), "%ld", value);
    return ini_puts(section, key, acValue, file);
}

int _xReadPrivateProfileString(char const* section, char const* key, char const* defaultText, char* buffer, int size,
                               char const* file)
{
    return ini_gets(section, key, defaultText, buffer, size, file);
}

bool _xWritePrivateProfileString(char const* section, char const* key, char const* value, char const* file)
{
    return ini_puts(section, key, value, file) != 0;
}
