// The text format reader, its line functions and the harvester of the old
// per-object class text.
#include "Common/Basis/Serialization/xTextLoader.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfoLoaderHarvester.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

// One buffer serves header, line and value reads. A pointer into it holds its text until the next
// read, so a caller that reads on must copy the text first, as Serialize does with the class text.
char g_oCTextLoaderBuffer[c_uTextLoaderBufferSize];
// Length of the value last read by _ReadValue. TryFastInteger and the byte block reader take it
// from here rather than as a parameter, so they must run before another value is read.
xUInt32 g_uFileGetLineReadChars = 0;

namespace
{
// One place of the buffer is kept for the terminator.
constexpr unsigned c_uMaxLineLength = c_uTextLoaderBufferSize - 1;
// The first format version with a class table.
constexpr xUInt16 c_uClassTableMinor = 10;
char const c_szNullTextStream[] = "<Null Text Stream>";

// Stands for "no value" without being null, which means a failed read. It is writable only because
// the line functions return char*; it is shared, so nothing may be written into it.
char s_acEmpty[1] = {'\0'};

// Skips a line's leading tabs; false for a line that holds no data (empty,
// a comment, a brace).
inline bool SkipToData(char const*& line, unsigned& length)
{
    // Pointer and length move together, so the length remains that of the text from the pointer to
    // the end of the line.
    while (length && *line == '\t')
    {
        ++line;
        --length;
    }
    if (length == 0)
        return false;
    char const ch = line[0];
    // A single slash is enough at the start, and a slash in second place also drops the line. A
    // data line therefore must not begin with a slash or a brace.
    return !(ch == '/' || ch == '{' || ch == '}' || (length > 1 && line[1] == '/'));
}

// The next data line of a memory stream, in place (not terminated), and its
// first "=" (null when none); otherwise as GetDataLine.
char const* GetMemoryDataLine(xCMemoryTextStream& stream, unsigned size, unsigned& length, bool& atEnd,
                              unsigned* lineNumber, char const*& equal)
{
    atEnd = false;
    for (;;)
    {
        // The qualified name calls this class's own IsEof without virtual dispatch, as this runs
        // for every line.
        if (stream.xCMemoryTextStream::IsEof())
        {
            atEnd = true;
            length = 0;
            return s_acEmpty;
        }
        char const* pLine = nullptr;
        xInt32 iEqualAt = -1;
        xInt32 const iLength = stream.ReadLineInPlace(pLine, size, '=', iEqualAt);
        // Counted before the result is looked at, and for skipped lines too, so an error message
        // names the line that failed.
        if (lineNumber)
            ++*lineNumber;
        if (iLength < 0)
            return nullptr;
        // Kept as an address in the stream's own text, so it stays right when SkipToData moves
        // pLine past the tabs.
        equal = iEqualAt < 0 ? nullptr : pLine + iEqualAt;
        unsigned uLength = unsigned(iLength);
        if (!SkipToData(pLine, uLength))
            continue;
        length = uLength;
        return pLine;
    }
}

// Part of a line into the buffer, terminated.
char* CopyToBuffer(char const* text, unsigned length, char* buffer)
{
    // The caller must have made sure that the buffer holds length + 1 characters.
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return buffer;
}

// The next data line: tabs skipped, comments, braces and empty lines passed.
// Null when a line cannot be read; atEnd tells the end of the data apart.
char* GetDataLine(xIReadTextStream& stream, char* buffer, unsigned size, unsigned& length, bool& atEnd,
                  unsigned* lineNumber, xCMemoryTextStream* memory = nullptr)
{
    if (memory)
    {
        // Only filled in to satisfy the call: this path hands out the whole line, and GetValue
        // searches for the sign again if needed.
        char const* pEqual = nullptr;
        char const* const pLine = GetMemoryDataLine(*memory, size, length, atEnd, lineNumber, pEqual);
        return pLine ? CopyToBuffer(pLine, length, buffer) : nullptr;
    }
    atEnd = false;
    for (;;)
    {
        if (stream.IsEof())
        {
            // The end gives an empty string, not null. A data line is never empty, so a length of
            // 0 also tells the end.
            atEnd = true;
            buffer[0] = '\0';
            length = 0;
            return buffer;
        }
        xInt32 const iLength = stream.ReadLine(buffer, size);
        if (lineNumber)
            ++*lineNumber;
        if (iLength < 0)
            return nullptr;
        char const* pLine = buffer;
        unsigned uLength = unsigned(iLength);
        if (!SkipToData(pLine, uLength))
            continue;
        length = uLength;
        // Gives the position past the tabs as a writable pointer, without casting away the const
        // of pLine.
        return buffer + (pLine - buffer);
    }
}

// What follows the first "=", with its length.
char* GetValue(char* line, unsigned length, unsigned& valueLength)
{
    char* const pEqual = std::strchr(line, '=');
    if (!pEqual)
    {
        valueLength = 0;
        return s_acEmpty;
    }
    // For "a=12" with length 4 the sign is at 1, so the value length is 4 - 2 = 2. A further "="
    // belongs to the value.
    valueLength = length - unsigned(pEqual + 1 - line);
    return pEqual + 1;
}

// A decimal number within [low, high]; p moves past its digits.
bool ParseNumber(char const*& p, xInt64 low, xInt64 high, xInt64& out)
{
    bool bNegative = false;
    if (*p == '-')
    {
        bNegative = true;
        ++p;
    }
    if (*p < '0' || *p > '9')
        return false;
    xInt64 iValue = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
    {
        iValue = iValue * 10 + (*p - '0');
        // Stops once the value passes 4294967296, so the 64-bit sum cannot overflow however many
        // digits follow. No range asked for in this file needs a larger number.
        if (iValue > 0xFFFFFFFFll + 1)
            return false;
    }
    out = bNegative ? -iValue : iValue;
    return out >= low && out <= high;
}

// A class id as the formats write it: signed decimal, or unsigned.
bool ParseClassId(char const*& p, xUInt32& id)
{
    xInt64 iValue = 0;
    if (!ParseNumber(p, -0x80000000ll, 0xFFFFFFFFll, iValue))
        return false;
    // Both spellings end as the same 32 bits: "-1" and "4294967295" each give 4294967295.
    id = xUInt32(iValue);
    return true;
}

// An index into a table of count entries. With count 0 the upper limit is -1, so every index is
// refused; index keeps its old value on failure.
bool ParseIndex(char const* p, unsigned count, unsigned& index)
{
    xInt64 iValue = 0;
    if (!ParseNumber(p, 0, xInt64(count) - 1, iValue))
        return false;
    index = unsigned(iValue);
    return true;
}

// \n is a line feed, \x0D a carriage return and two backslashes one; any
// other backslash stays with what follows it, so hand-written paths such as
// C:\rocks keep their letters. Files written before carriage returns were
// escaped hold no \x0D: their backslashes were all doubled.
void Unescape(char const* text, xCTString<char>& out)
{
    // Most of the work is spared for text without a backslash, which is taken over as it is.
    if (!std::strchr(text, '\\'))
    {
        out = text;
        return;
    }
    xCTString<char> sOut;
    for (char const* p = text; *p; ++p)
    {
        // A backslash that ends the text has nothing to escape and is kept.
        if (*p != '\\' || p[1] == '\0')
        {
            sOut.AddChar(*p);
            continue;
        }
        char const chNext = p[1];
        if (chNext == 'n')
            sOut.AddChar('\n');
        else if (std::strncmp(p + 1, "x0D", 3) == 0)
        {
            // The sequence is four characters long: 2 are skipped here, one below and one by the
            // loop. The other cases use up two characters, the last two of those steps.
            sOut.AddChar('\r');
            p += 2;
        }
        else if (chNext == '\\')
            sOut.AddChar('\\');
        else
        {
            sOut.AddChar('\\');
            sOut.AddChar(chNext);
        }
        ++p;
    }
    out = static_cast<xCTString<char>&&>(sOut);
}

// The float of a plain decimal ("-12.5", "1e-05", as the saver writes them)
// without the general conversion: up to 15 significant digits and a power of
// ten up to 22 are exact in double precision, so one multiplication or
// division rounds as strtod does. False sends the text to xStrToFloat.
bool TryFastFloat(char const* text, float& value)
{
    // Indexed by the size of the exponent, 0 to 22, which the range test below guarantees.
    static double const s_adPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    char const* p = text;
    bool const bNegative = *p == '-';
    if (bNegative)
        ++p;
    // Leading zeros count too: a text of more than 15 digits goes to the general scan.
    xUInt64 uMantissa = 0;
    char const* const pDigits = p;
    // The subtraction is unsigned, so a character below '0' wraps to a large number and one
    // comparison ends the loop for both sides. A long run of digits may wrap the mantissa too, but
    // such a text is refused by the digit count.
    for (unsigned uDigit; (uDigit = unsigned(*p - '0')) < 10; ++p)
        uMantissa = uMantissa * 10 + uDigit;
    int iDigits = int(p - pDigits);
    int iExponent = 0;
    if (*p == '.')
    {
        char const* const pFraction = ++p;
        for (unsigned uDigit; (uDigit = unsigned(*p - '0')) < 10; ++p)
            uMantissa = uMantissa * 10 + uDigit;
        // The fraction's digits join the mantissa and lower the exponent: "-12.5" gives 125 and
        // -1, thus 125 / 10 with the sign put back at the end. Subtracting the negative exponent
        // then adds those digits to the count, here 2 + 1 = 3.
        iExponent = -int(p - pFraction);
        iDigits -= iExponent;
    }
    if (iDigits == 0 || iDigits > 15)
        return false;
    if (*p == 'e' || *p == 'E')
    {
        ++p;
        bool const bNegativeExponent = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;
        if (*p < '0' || *p > '9')
            return false;
        int iValue = 0;
        // The limit keeps the number from overflowing. A longer exponent leaves digits unread, and
        // the test for the end of the text then refuses it.
        for (; *p >= '0' && *p <= '9' && iValue < 1000; ++p)
            iValue = iValue * 10 + (*p - '0');
        iExponent += bNegativeExponent ? -iValue : iValue;
    }
    // The whole text must have been used up; a trailing blank or letter sends it to the general
    // scan. The exponent tested is the combined one: "1.5e-05" has -1 - 5 = -6.
    if (*p != '\0' || iExponent < -22 || iExponent > 22)
        return false;
    double dValue = double(uMantissa);
    // Dividing by an exact power keeps the result to a single rounding; a factor such as 1e-5
    // would itself be inexact already.
    dValue = iExponent < 0 ? dValue / s_adPowers[-iExponent] : dValue * s_adPowers[iExponent];
    float const fValue = float(bNegative ? -dValue : dValue);
    if (std::isinf(fValue))
        return false;
    value = fValue;
    return true;
}

// Plain decimals, as the saver writes them, through from_chars; anything else
// (blanks, a sign, a value out of range) through the general scan, which
// gives the same value for plain decimals.
template <class T>
bool TryFastInteger(char const* text, T& value)
{
    // Relies on the length left by _ReadValue, so text must be the value just read. On failure
    // from_chars leaves value untouched, and the caller can go on to the general scan.
    char const* const pEnd = text + g_uFileGetLineReadChars;
    auto const oResult = std::from_chars(text, pEnd, value);
    return oResult.ec == std::errc();
}

// Shared by the unsigned, bool and byte readers, which then apply their own limits to the result.
unsigned ScanUInt(char const* text, bool& ok)
{
    unsigned uValue = 0;
    ok = TryFastInteger(text, uValue);
    return ok ? uValue : xStrToUInt(text, ok);
}

// False for null, for a class outside the xISerializable family and for one that cannot create
// objects, so a caller may pass a failed lookup straight in.
bool IsSerializableClass(xIMetaClass const* metaClass)
{
    xIMetaClass const* const pSerializable = xCTRegisterClass<xISerializable>::MetaClass();
    return metaClass && pSerializable && metaClass->IsKindOf(*pSerializable) && metaClass->CanCreateObjects();
}

// Objects are made through their meta class; xISerializable is the first base of every such class.
xISerializable* CreateSerializable(xIMetaClass const& metaClass)
{
    return static_cast<xISerializable*>(metaClass.CreateObject());
}
} // namespace

// Null means the read failed. Passing the address of g_uFileGetLineReadChars as count selects a
// stricter mode, in which an empty or overlong line comes back as the shared empty string. With
// another count, or none, the buffer is returned whatever the length.
char* FileGetLine(xIReadTextStream& stream, xUInt32* count, char* buffer, unsigned size)
{
    xInt32 const iLength = stream.ReadLine(buffer, size);
    if (iLength < 0)
        return nullptr;
    if (count == &g_uFileGetLineReadChars)
    {
        g_uFileGetLineReadChars = xUInt32(iLength);
        if (iLength < 1 || unsigned(iLength) > c_uMaxLineLength)
            return s_acEmpty;
        return buffer;
    }
    if (count)
        *count = xUInt32(iLength);
    return buffer;
}

// At the end of the data this returns an empty string with count 0, not null; null is kept for a
// line that could not be read.
char* FileGetDataLine(xIReadTextStream& stream, xUInt32* count, char* buffer, unsigned size)
{
    unsigned uLength = 0;
    bool bAtEnd = false;
    char* const pLine = GetDataLine(stream, buffer, size, uLength, bAtEnd, nullptr);
    if (count)
        *count = uLength;
    return pLine;
}

// Gives only the text after the first "=". A line without the sign and the end of the data both
// come back as an empty string with count 0.
char* FileGetDataOnDataLine(xIReadTextStream& stream, xUInt32* count, char* buffer, unsigned size)
{
    unsigned uLength = 0;
    bool bAtEnd = false;
    char* const pLine = GetDataLine(stream, buffer, size, uLength, bAtEnd, nullptr);
    if (!pLine)
        return nullptr;
    unsigned uValueLength = 0;
    char* const pValue = GetValue(pLine, uLength, uValueLength);
    if (count)
        *count = uValueLength;
    return pValue;
}

// ---------------------------------------------------------------------------

xCTextLoader::xCTextLoader() = default;

xCTextLoader::~xCTextLoader()
{
    Close();
}

// Always returns false, so a caller can report and leave in one statement. Each call is logged,
// with at most 80 characters of the detail, while m_sError keeps the first reason since it was
// last cleared.
bool xCTextLoader::_Fail(char const* what, char const* detail)
{
    xCTStr<char> const sSource = GetDebugDataSourceName();
    if (detail)
        xLog(xSLogLevel::Error, "xTextLoader", "%s, line %u: %s: \"%.80s\"", sSource.Sz(), m_uLine, what, detail);
    else
        xLog(xSLogLevel::Error, "xTextLoader", "%s, line %u: %s", sSource.Sz(), m_uLine, what);
    // The first reason is the cause; later ones are its consequences.
    if (m_sError.IsEmpty())
    {
        if (detail)
            m_sError.Print("line %u: %s: \"%.80s\"", m_uLine, what, detail);
        else
            m_sError.Print("line %u: %s", m_uLine, what);
    }
    return false;
}

// Reads the header at once, so the version is known before any object is loaded. The stream is not
// owned and must outlive its use here. When it is a memory stream, m_pMemory is set too and values
// are read in place.
bool xCTextLoader::Open(xIReadTextStream& stream)
{
    m_pStream = &stream;
    m_pMemory = dynamic_cast<xCMemoryTextStream*>(&stream);
    m_uLine = 0;
    // Cleared before the header is read, because _Fail records a reason only while this is empty.
    // It survives a failed Open, so the caller can still ask for the reason.
    m_sError = xCTStr<char>();
    if (ReadHeader())
        return true;
    m_pStream = nullptr;
    m_pMemory = nullptr;
    return false;
}

// Opens the loader's own file and passes it on as a plain stream. Without a stream there is no
// line to name, so a file that cannot be opened is reported directly and not through _Fail.
bool xCTextLoader::Open(xCTStr<char> const& path)
{
    Close();
    if (!m_oFile.OpenAsRead(path))
    {
        char const* const szName = path.IsEmpty() ? "a file of no name" : path.Sz();
        xLog(xSLogLevel::Error, "xTextLoader", "cannot open %s", szName);
        m_sError.Print("cannot open %s", szName);
        return false;
    }
    if (Open(static_cast<xIReadTextStream&>(m_oFile)))
        return true;
    m_oFile.Close();
    m_pStream = nullptr;
    return false;
}

// May be called at any time, also twice or with nothing open. A stream given by the caller is only
// forgotten, while the loader's own file is closed. The last error stays.
void xCTextLoader::Close()
{
    if (m_oFile.IsOpen())
        m_oFile.Close();
    m_pStream = nullptr;
    m_pMemory = nullptr;
}

xCTStr<char> xCTextLoader::GetDebugDataSourceName() const
{
    if (!m_pStream)
        return xCTStr<char>(c_szNullTextStream);
    return m_pStream->GetDebugDataSourceName();
}

// The first line only has to be readable; the second must hold a "V" followed by major and minor
// number. The numbers are compared as integers, so in "V1.10" the minor is 10 and newer than
// "V1.9".
bool xCTextLoader::ReadHeader()
{
    if (!m_pStream)
        return _Fail("no stream");
    ++m_uLine;
    if (!FileGetLine(*m_pStream, nullptr, g_oCTextLoaderBuffer, c_uTextLoaderBufferSize))
        return _Fail("the first line cannot be read");
    ++m_uLine;
    char const* const pLine =
        FileGetLine(*m_pStream, &g_uFileGetLineReadChars, g_oCTextLoaderBuffer, c_uTextLoaderBufferSize);
    if (!pLine)
        return _Fail("the version line cannot be read");
    char const* const pV = std::strchr(pLine, 'V');
    int iMajor = 0;
    int iMinor = 0;
    if (!pV || xStrScan(pV + 1, "%d.%d", &iMajor, &iMinor) != 2)
        return _Fail("no format version", pLine);
    // The major number must match exactly, while an older minor is accepted and steers the format
    // branches elsewhere in the loader. A newer minor is refused.
    if (iMajor != c_uTextMajorVersion || iMinor < 0 || iMinor > c_uTextMinorVersion)
        return _Fail("unsupported format version", pLine);
    m_u16Major = xUInt16(iMajor);
    m_u16Minor = xUInt16(iMinor);
    // Flags exist from minor 3 on; for an older file the header ends with the version line.
    return m_u16Minor < 3 || ReadHeaderFlags();
}

bool xCTextLoader::ReadHeaderFlags()
{
    if (!m_pStream)
        return _Fail("no stream");
    ++m_uLine;
    // Header lines go through FileGetLine because they start with slashes, which the data line
    // functions would skip as comments.
    char const* pLine = FileGetLine(*m_pStream, nullptr, g_oCTextLoaderBuffer, c_uTextLoaderBufferSize);
    int iCount = 0;
    // The count is mandatory even when there are no flags: "//FLAGS=0" is then the whole section.
    // A negative count is refused.
    if (!pLine || xStrScan(pLine, "//FLAGS=%d", &iCount) != 1 || iCount < 0)
        return _Fail("no flag count", pLine);
    for (int i = 0; i < iCount; ++i)
    {
        ++m_uLine;
        pLine = FileGetLine(*m_pStream, nullptr, g_oCTextLoaderBuffer, c_uTextLoaderBufferSize);
        if (!pLine || std::strncmp(pLine, "//FLAG:", 7) != 0)
            return _Fail("malformed flag line", pLine);
        char const* const pName = pLine + 7;
        char const* const pEqual = std::strchr(pName, '=');
        if (!pEqual)
            return _Fail("malformed flag line", pLine);
        xCTString<char> sName;
        // "//FLAG:Name=1" is passed on as "Name" and "1". The split is at the first "=", so the
        // value may contain more of them.
        sName._Assign(xCTStr<char>(pName, unsigned(pEqual - pName)));
        ProcessFlag(sName, xCTStr<char>(pEqual + 1));
    }
    return true;
}

// For lines needed whole, such as the first two of a wide string. Null has already been reported,
// apart from a missing stream, which returns null without a message.
char const* xCTextLoader::_ReadDataLine(char const* what)
{
    if (!m_pStream)
        return nullptr;
    unsigned uLength = 0;
    bool bAtEnd = false;
    char const* const pLine =
        GetDataLine(*m_pStream, g_oCTextLoaderBuffer, c_uTextLoaderBufferSize, uLength, bAtEnd, &m_uLine, m_pMemory);
    if (!pLine)
    {
        _Fail("a line cannot be read or is longer than 64,999 characters", what);
        return nullptr;
    }
    if (bAtEnd)
    {
        _Fail("the data ends early", what);
        return nullptr;
    }
    return pLine;
}

// The result lies in the shared buffer or is the shared empty string, so it must be used or copied
// before the next read.
char const* xCTextLoader::_ReadValue(char const* what)
{
    return _ReadValue(what, g_oCTextLoaderBuffer, c_uTextLoaderBufferSize);
}

// Lets the caller supply a larger buffer, which byte blocks need. The name is used only in
// messages: fields are matched by their order in the text, so reading must follow the order of
// writing.
char const* xCTextLoader::_ReadValue(char const* what, char* buffer, unsigned size)
{
    // Reset first, so a failed read or a line without "=" leaves a length of 0 and not that of an
    // earlier value.
    g_uFileGetLineReadChars = 0;
    if (!m_pStream)
        return nullptr;
    unsigned uLength = 0;
    bool bAtEnd = false;
    char const* pEqual = nullptr;
    char const* const pLine = m_pMemory ? GetMemoryDataLine(*m_pMemory, size, uLength, bAtEnd, &m_uLine, pEqual)
                                        : GetDataLine(*m_pStream, buffer, size, uLength, bAtEnd, &m_uLine);
    if (!pLine)
    {
        _Fail("a line cannot be read or is too long", what);
        return nullptr;
    }
    if (bAtEnd)
    {
        _Fail("the data ends early", what);
        return nullptr;
    }
    // Only the value is copied out of a memory stream.
    if (m_pMemory)
    {
        if (!pEqual)
            return s_acEmpty;
        char const* const pValue = pEqual + 1;
        // The line length counts from after the tabs, so taking off the name and the sign leaves
        // the value's length.
        unsigned const uValueLength = uLength - unsigned(pValue - pLine);
        g_uFileGetLineReadChars = uValueLength;
        // Most values are short: one copy of a fixed size, where the content
        // (its terminator included) and the buffer have room for it.
        xCTString<char> const& rContent = m_pMemory->GetContent();
        if (uValueLength < 16 && size >= 16 && pValue + 16 <= rContent.Sz() + rContent.GetLength() + 1)
        {
            std::memcpy(buffer, pValue, 16);
            // The copy may have brought along text of the following lines. For the value "12" the
            // terminator goes to index 2 and cuts that off.
            buffer[uValueLength] = '\0';
            return buffer;
        }
        return CopyToBuffer(pValue, uValueLength, buffer);
    }
    unsigned uValueLength = 0;
    // Any other stream's line is in the writable buffer.
    char const* const pValue = GetValue(const_cast<char*>(pLine), uLength, uValueLength);
    g_uFileGetLineReadChars = uValueLength;
    return pValue;
}

// Reads the count and then one line per class, whose position is the number that later references
// use. A line such as "Name[12](1.3)[7]" gives the name, id 12, version 1.3 and parent id 7; the
// last bracket may be absent.
bool xCTextLoader::_ReadClassTable()
{
    char const* pValue = _ReadValue("class count");
    if (!pValue)
        return false;
    bool bOk = false;
    int const iCount = xStrToInt(pValue, bOk);
    // Checked before the tables are sized, so a damaged count cannot ask for an enormous amount of
    // memory.
    if (!bOk || iCount < 0 || iCount > c_iMaxClasses)
        return _Fail("bad class count", pValue);

    xCTVector<xCMetaClassSaveInfo>& voClasses = GrabClassSaveInfos();
    voClasses.Clear();
    voClasses.SetLength(unsigned(iCount), true);
    m_vpTableClasses.Clear();
    m_vpTableClasses.SetLength(unsigned(iCount), true);
    // Null means "not looked up yet" here and "not checked yet" in the next table. Both belong to
    // this class table and must be emptied whenever it is read anew.
    for (xIMetaClass*& rpClass : m_vpTableClasses)
        rpClass = nullptr;
    m_vpCheckedClasses.Clear();
    m_vpCheckedClasses.SetLength(unsigned(iCount), true);
    for (xIMetaClass const*& rpClass : m_vpCheckedClasses)
        rpClass = nullptr;
    for (int i = 0; i < iCount; ++i)
    {
        pValue = _ReadValue("class line");
        if (!pValue)
            return false;
        xCMetaClassSaveInfo& rInfo = voClasses[unsigned(i)];
        char const* const pBracket = std::strchr(pValue, '[');
        char const* p = pBracket ? pBracket + 1 : nullptr;
        xInt64 iMajor = 0;
        xInt64 iMinor = 0;
        // The order matters: each step starts where the one before left p, and the first failure
        // ends the chain. Without a "[" p is null and nothing is searched.
        if (!p || !ParseClassId(p, rInfo.m_uId) || !(p = std::strchr(p, '(')) || !ParseNumber(++p, 0, 0xFFFF, iMajor) ||
            *p != '.' || !ParseNumber(++p, 0, 0xFFFF, iMinor))
            return _Fail("malformed class line", pValue);
        rInfo.m_sName._Assign(xCTStr<char>(pValue, unsigned(pBracket - pValue)));
        rInfo.m_uVersionMaj = xUInt16(iMajor);
        rInfo.m_uVersionMin = xUInt16(iMinor);
        // Set beforehand, since a class line without a second bracket has no parent.
        rInfo.m_uParentId = xCMetaClassSaveInfo::c_uNoParent;
        char const* const pParent = std::strchr(p, '[');
        if (pParent)
        {
            p = pParent + 1;
            if (!ParseClassId(p, rInfo.m_uParentId))
                return _Fail("malformed parent class id", pValue);
        }
    }
    RebuildBuildMetaClassInfoCache();
    // With a class table the versions come from it, as in the binary format;
    // nesting stays bounded by the loader's own depth count.
    if (iCount > 0)
        SetUseLoadInfo(false);
    return true;
}

// Turns the class reference of an object line into a class that can be created, or reports the
// reason and gives null. Only classes that passed the check are remembered, so a hit needs no
// further test.
xIMetaClass* xCTextLoader::_FindObjectClass(char const* value)
{
    // A class of the table is looked up once.
    unsigned uIndex = 0;
    // "C3" is entry 3 of the table. Older formats have no index and are looked up every time.
    bool const bIndexed = m_u16Minor >= c_uClassTableMinor && value[0] == 'C' &&
                          ParseIndex(value + 1, m_vpTableClasses.GetCount(), uIndex);
    if (bIndexed && m_vpTableClasses[uIndex])
        return m_vpTableClasses[uIndex];
    xIMetaClass* const pClass = _LookUpObjectClass(value);
    bool const bSerializable = IsSerializableClass(pClass);
    if (!pClass)
        _Fail("unknown class", value);
    else if (!bSerializable)
        _Fail("not a serialisable class", value);
    if (!bSerializable)
        return nullptr;
    if (bIndexed)
        m_vpTableClasses[uIndex] = pClass;
    return pClass;
}

// Knows three spellings by format: an index into the class table, a name with an id in brackets,
// and a bare name. Null means not found; _FindObjectClass does the reporting.
xIMetaClass* xCTextLoader::_LookUpObjectClass(char const* value)
{
    xCMetaClassLister& rLister = xCMetaClassLister::GrabInstance();
    if (m_u16Minor >= c_uClassTableMinor)
    {
        xCTVector<xCMetaClassSaveInfo> const& voClasses = GetClassSaveInfos();
        unsigned uIndex = 0;
        if (value[0] != 'C' || !ParseIndex(value + 1, voClasses.GetCount(), uIndex))
            return nullptr;
        return rLister.TryFindMetaClass(voClasses[uIndex].m_uId);
    }
    // Where an id was written it alone decides, so a class that has been renamed since is still
    // found.
    if (char const* p = std::strchr(value, '['))
    {
        ++p;
        xUInt32 uId = 0;
        if (!ParseClassId(p, uId))
            return nullptr;
        return rLister.TryFindMetaClass(uId);
    }
    // A class renamed before class ids were written.
    if (std::strcmp(value, "xI3dParticleRendererBillboardSettings") == 0)
        value = "xI3dBillboardParticleRendererSettings";
    return rLister.TryFindMetaClassByName(value, true);
}

// Only creates the objects and leaves their fields unread. References are table indices and may
// point forward, so every object has to exist before the first field is read.
bool xCTextLoader::_ReadObjectTable()
{
    char const* pValue = _ReadValue("object count");
    if (!pValue)
        return false;
    bool bOk = false;
    int const iCount = xStrToInt(pValue, bOk);
    if (!bOk || iCount < 0 || iCount > c_iMaxObjects)
        return _Fail("bad object count", pValue);

    xCTVector<xISerializable*>& vpObjects = GrabObjectTable();
    for (int i = 0; i < iCount; ++i)
    {
        pValue = _ReadValue("object line");
        xIMetaClass* const pClass = pValue ? _FindObjectClass(pValue) : nullptr;
        xISerializable* const pObject = pClass ? CreateSerializable(*pClass) : nullptr;
        if (pClass && !pObject)
            _Fail("the class made no object", pValue);
        if (!pObject)
        {
            // One bad line gives up the whole table. The objects made so far are destroyed here
            // through the classes that created them, and both lists are emptied so that the later
            // cleanup finds nothing to destroy again.
            for (unsigned u = 0; u < vpObjects.GetCount(); ++u)
                m_vpCreatedClasses[u]->DestroyObject(vpObjects[u]);
            vpObjects.Clear();
            m_vpCreatedClasses.Clear();
            m_oPointers.Reset(0);
            return false;
        }
        vpObjects.AddCopy(pObject);
        // Remembered beside the object because destruction goes through the same class; object and
        // class must stay at the same index.
        m_vpCreatedClasses.AddCopy(pClass);
    }
    m_oPointers.Reset(vpObjects.GetCount());
    return true;
}

// After a failed load only objects that an owner took survive. After a good one those marked as
// reached survive as well.
void xCTextLoader::_DestroyUnclaimedObjects(bool failed)
{
    xCTVector<xISerializable*>& vpObjects = GrabObjectTable();
    xCTVector<bool> vbReached;
    if (!failed)
        m_oPointers.ComputeReached(vbReached);
    // Runs from the back, since Remove moves the later entries down. The lower indices still to
    // come keep matching vbReached and m_vpCreatedClasses.
    for (unsigned u = vpObjects.GetCount(); u-- > 0;)
    {
        // A pointer that reached an object does not own it: only a taker does.
        bool const bKept = IsLoadedObjectTaken(*vpObjects[u]) || (u < vbReached.GetCount() && vbReached[u]);
        if (bKept)
            continue;
        xISerializable* const pObject = vpObjects[u];
        // The object leaves the post-load list and the table before it is destroyed, so neither is
        // left with a pointer to it.
        RemoveObjectFromPostLoad(*pObject);
        vpObjects.Remove(u);
        m_vpCreatedClasses[u]->DestroyObject(pObject);
        m_vpCreatedClasses.Remove(u);
    }
}

// Loads a whole file in fixed order: class table, object table, the fields of each table object,
// then the main object. Each step runs only if those before it succeeded, but the cleanup below
// runs either way. On failure the main object may already be partly filled.
bool xCTextLoader::ProcessObjectAndPointers(xISerializable& object, char const* name)
{
    SetMainObject(&object);
    m_sError = xCTStr<char>();
    m_oPointers.Reset(0);
    m_vpCreatedClasses.Clear();
    bool bOk = m_pStream != nullptr || _Fail("no stream");
    if (bOk && m_u16Minor >= c_uClassTableMinor)
        bOk = _ReadClassTable();
    // A file of minor 0 has no object table. The table is then not read here.
    if (bOk && m_u16Minor != 0)
        bOk = _ReadObjectTable();

    xCTVector<xISerializable*> const& vpObjects = GetObjectTable();
    for (unsigned u = 0; bOk && u < vpObjects.GetCount(); ++u)
    {
        // Pointers read from now on are recorded as coming from this object, so the source must be
        // set before its fields are read.
        m_oPointers.SetSource(u);
        _SetLoadingOwner(vpObjects[u]);
        bOk = Serialize(*vpObjects[u], "");
    }
    m_oPointers.SetSource(xCLoadedObjectGraph::c_u32Main);
    _SetLoadingOwner(&object);
    if (bOk)
        bOk = Serialize(object, name);

    // The main object does not reach these and no owner took them: nothing
    // else would ever free them. After the post-loads: such an object may own
    // objects it took, which its destruction frees while the table still
    // lists them.
    if (bOk)
        CallPostLoads();
    _DestroyUnclaimedObjects(!bOk);
    // Must follow the cleanup above, which still asks which objects were taken.
    ForgetTakenObjects();
    ClearPostLoads();
    m_oPointers.Reset(0);
    m_vpCreatedClasses.Clear();
    if (bOk)
        ProcessObjectsToDelete();
    return bOk;
}

// Reads the object's class reference, checks it against the object's real classes and lets the
// object read its own fields. An object nested inside comes back through this method, so depth and
// load info are raised and lowered in pairs.
bool xCTextLoader::Serialize(xISerializable& object, char const* name)
{
    char const* const pValue = _ReadValue(name && name[0] ? name : "object");
    if (!pValue)
        return false;
    // The depth is tested first, so no level is pushed when it is already exhausted, and nothing
    // has to be undone on this return.
    if (m_uDepth >= c_uLoadInfoLevels || !PushLoadInfo())
        return _Fail("objects nested too deep", pValue);
    ++m_uDepth;

    bool bOk = false;
    if (m_u16Minor >= c_uClassTableMinor)
    {
        xCTVector<xCMetaClassSaveInfo> const& voClasses = GetClassSaveInfos();
        unsigned uIndex = 0;
        // The number is checked against the table's size before it is used, so "C5" in a table of
        // 5 classes is refused.
        if (pValue[0] != 'C' || !ParseIndex(pValue + 1, voClasses.GetCount(), uIndex))
            _Fail("bad class reference", pValue);
        else
            bOk = _CheckTableClasses(object, uIndex) ||
                  _Fail("the object's classes do not match the class table", pValue);
    }
    else
    {
        // The class text is copied: the fields reuse the line buffer.
        xCTString<char> sClassText(pValue);
        xCTextLoaderHarvester oHarvester(*this, object, sClassText.Sz());
        bOk = object.HarvestClassInfo(oHarvester);
        if (!bOk)
            _Fail("the object's classes do not match its class text", sClassText.Sz());
    }

    // The fields are read only after the classes were accepted, because their layout depends on
    // the recorded versions.
    if (bOk)
        bOk = object.Serialize(*this);
    // An object may refuse a value the loader read well.
    if (!bOk && m_sError.IsEmpty())
        _Fail("an object refused its fields");
    // Registered after the fields were read, so an object nested inside this one is registered
    // before it. Objects that failed are not registered.
    if (bOk)
        RegisterPostLoad(object);
    --m_uDepth;
    PopLoadInfo();
    return bOk;
}

bool xCTextLoader::_CheckTableClasses(xISerializable& object, unsigned classIndex)
{
    // With the versions in the class table (no load-info levels) the check
    // of a class chain that needed no hook gives the same answer every time.
    xIMetaClass const* const pClass = object.GetMetaClass();
    bool const bCacheable = pClass && !GetUseLoadInfo() && classIndex < m_vpCheckedClasses.GetCount();
    // The same index may be met with an object of another class, so an entry counts only if it
    // names this very class.
    if (bCacheable && m_vpCheckedClasses[classIndex] == pClass)
        return true;
    xCClassInfoLoaderHarvester oHarvester(*this, object, GetClassSaveInfos()[classIndex].m_uId);
    bool const bOk = object.HarvestClassInfo(oHarvester);
    // A hook may have changed the recorded classes: what was checked before may no longer hold.
    if (oHarvester.HasChangedClasses())
    {
        for (xIMetaClass const*& rpChecked : m_vpCheckedClasses)
            rpChecked = nullptr;
    }
    else if (bOk && bCacheable)
        m_vpCheckedClasses[classIndex] = pClass;
    return bOk;
}

// Creates an object from the class text on its line and fills it. The caller receives the object
// and must free it; on failure it is destroyed here and out keeps its old value.
bool xCTextLoader::CreateAndUnSerializeObject(xISerializable*& out)
{
    m_sError = xCTStr<char>();
    char const* const pValue = _ReadValue("object");
    if (!pValue)
        return false;
    char const* const pParen = std::strchr(pValue, '(');
    if (!pParen)
        return _Fail("no class text", pValue);
    // Copied because the object's own fields are read into the same buffer while the harvester is
    // still walking through this text.
    xCTString<char> sText(pValue);
    xCTString<char> sName;
    sName._Assign(xCTStr<char>(pValue, unsigned(pParen - pValue)));
    xIMetaClass* const pClass = xCMetaClassLister::GrabInstance().TryFindMetaClassByName(sName.Sz(), false);
    if (!IsSerializableClass(pClass))
        return _Fail("no serialisable class", sName.Sz());
    xISerializable* const pObject = CreateSerializable(*pClass);
    if (!pObject)
        return _Fail("the class made no object", sName.Sz());
    if (m_uDepth >= c_uLoadInfoLevels || !PushLoadInfo())
    {
        pClass->DestroyObject(pObject);
        return _Fail("objects nested too deep", sName.Sz());
    }
    ++m_uDepth;
    // With a class table a line holds an index such as "C3" and no class text, so this way of
    // loading is for older formats only.
    if (m_u16Minor >= c_uClassTableMinor)
        xFATAL_STOP();
    xCTextLoaderHarvester oHarvester(*this, *pObject, sText.Sz());
    bool const bOk = pObject->HarvestClassInfo(oHarvester) && pObject->Serialize(*this);
    --m_uDepth;
    PopLoadInfo();
    if (!bOk)
    {
        pClass->DestroyObject(pObject);
        return m_sError.IsEmpty() ? _Fail("the object's classes or fields do not match its class text", sText.Sz())
                                  : false;
    }
    out = pObject;
    return true;
}

// Takes back a pointer that AddPointer recorded. The graph knows objects by table index only,
// hence the search; an object outside the table is ignored.
void xCTextLoader::DropPointerRead(xISerializable const& object)
{
    xCTVector<xISerializable*> const& rTable = GetObjectTable();
    for (unsigned i = 0; i < rTable.GetCount(); ++i)
        if (rTable[i] == &object)
        {
            m_oPointers.DropPointer(i);
            return;
        }
}

// Accepts "NULL", "MAIN" or "&" with a table index, "&4" being the fifth object. The object
// pointed to exists already, but its fields may not have been read yet, so it should not be used
// before the post-loads.
bool xCTextLoader::Serialize(xISerializable*& pointer, char const* name)
{
    char const* const pValue = _ReadValue(name);
    if (!pValue)
        return false;
    // Most pointers are references to the table: those are told by their first character.
    if (pValue[0] != '&')
    {
        if (std::strcmp(pValue, "NULL") == 0)
        {
            pointer = nullptr;
            return true;
        }
        if (std::strcmp(pValue, "MAIN") == 0)
        {
            pointer = GetMainObject();
            return true;
        }
        return _Fail("bad object reference", pValue);
    }
    unsigned uIndex = 0;
    if (!ParseIndex(pValue + 1, GetObjectTable().GetCount(), uIndex))
        return _Fail("bad object reference", pValue);
    pointer = GetObjectTable()[uIndex];
    // Only table references are recorded: the main object is not in the table and needs no
    // decision about being kept.
    m_oPointers.AddPointer(uIndex);
    return true;
}

// The readers below share one pattern: a missing line was reported by _ReadValue and just returns
// false, a text that does not convert is reported here, and value changes only on success.
bool xCTextLoader::Serialize(int& value, char const* name)
{
    char const* const pValue = _ReadValue(name);
    if (pValue && TryFastInteger(pValue, value))
        return true;
    bool bOk = false;
    int const iValue = pValue ? xStrToInt(pValue, bOk) : 0;
    if (!bOk)
        return pValue ? _Fail("not an integer", pValue) : false;
    value = iValue;
    return true;
}

bool xCTextLoader::Serialize(unsigned int& value, char const* name)
{
    char const* const pValue = _ReadValue(name);
    bool bOk = false;
    unsigned const uValue = pValue ? ScanUInt(pValue, bOk) : 0;
    if (!bOk)
        return pValue ? _Fail("not an unsigned integer", pValue) : false;
    value = uValue;
    return true;
}

bool xCTextLoader::Serialize(long long& value, char const* name)
{
    char const* const pValue = _ReadValue(name);
    bool bOk = false;
    xInt64 const iValue = pValue ? xStrToInt64(pValue, bOk) : 0;
    if (!bOk)
        return pValue ? _Fail("not a 64-bit integer", pValue) : false;
    value = iValue;
    return true;
}

bool xCTextLoader::Serialize(unsigned long long& value, char const* name)
{
    char const* const pValue = _ReadValue(name);
    bool bOk = false;
    xUInt64 const uValue = pValue ? xStrToUInt64(pValue, bOk) : 0;
    if (!bOk)
        return pValue ? _Fail("not an unsigned 64-bit integer", pValue) : false;
    value = uValue;
    return true;
}

bool xCTextLoader::Serialize(float& value, char const* name)
{
    char const* const pValue = _ReadValue(name);
    // A text the fast way declines is not yet an error: it may have too many digits or a large
    // exponent, which the general scan handles.
    if (pValue && TryFastFloat(pValue, value))
        return true;
    bool bOk = false;
    float const fValue = pValue ? xStrToFloat(pValue, bOk) : 0.0f;
    if (!bOk)
        return pValue ? _Fail("not a number", pValue) : false;
    value = fValue;
    return true;
}

bool xCTextLoader::Serialize(bool& value, char const* name)
{
    char const* const pValue = _ReadValue(name);
    bool bOk = false;
    unsigned const uValue = pValue ? ScanUInt(pValue, bOk) : 0;
    // Other numbers are refused and not taken as true, so a line read out of step is noticed
    // early.
    if (!bOk || uValue > 1)
        return pValue ? _Fail("a bool must be 0 or 1", pValue) : false;
    value = uValue == 1;
    return true;
}

bool xCTextLoader::Serialize(unsigned char& value, char const* name)
{
    char const* const pValue = _ReadValue(name);
    bool bOk = false;
    unsigned const uValue = pValue ? ScanUInt(pValue, bOk) : 0;
    // Read as a wider number first, so that 256 is refused and does not wrap to 0.
    if (!bOk || uValue > 255)
        return pValue ? _Fail("a byte must be 0 to 255", pValue) : false;
    value = static_cast<unsigned char>(uValue);
    return true;
}

bool xCTextLoader::Serialize(xCTString<char>& value, char const* name)
{
    char const* const pValue = _ReadValue(name);
    if (!pValue)
        return false;
    Unescape(pValue, value);
    return true;
}

// Takes several lines: the marker, the version, the length and then one line per character code.
// "Hi" has the length 2 and the codes 72 and 105. The text is built apart, so value is replaced
// only when all of it was read.
bool xCTextLoader::Serialize(xCTString<wchar_t>& value, char const* name)
{
    char const* pLine = _ReadDataLine(name);
    if (!pLine)
        return false;
    if (std::strncmp(pLine, "xCStringW|", 10) != 0)
        return _Fail("a wide string must start with xCStringW|", pLine);
    pLine = _ReadDataLine(name);
    if (!pLine)
        return false;
    bool bOk = false;
    // The scan sets bOk, so it must stand to the left of the test of bOk. A text that is no number
    // fails there even if it yields 0.
    if (std::strncmp(pLine, "ver=", 4) != 0 || xStrToInt(pLine + 4, bOk) != 0 || !bOk)
        return _Fail("a wide string must have ver=0", pLine);
    unsigned uLength = 0;
    if (!Serialize(uLength, "length"))
        return false;
    xCTString<wchar_t> sText;
    for (unsigned u = 0; u < uLength; ++u)
    {
        unsigned uCode = 0;
        if (!Serialize(uCode, "char"))
            return false;
        sText.AddChar(wchar_t(uCode));
    }
    value = static_cast<xCTString<wchar_t>&&>(sText);
    return true;
}

bool xCTextLoader::Serialize(char* chars, unsigned count, char const* name)
{
    char const* const pValue = _ReadValue(name);
    if (!pValue)
        return false;
    xCTString<char> sText;
    Unescape(pValue, sText);
    // Measured after unescaping, since an escape takes more room in the file than in memory. An
    // array of 8 holds 7 characters and the terminator; longer text is an error and is not cut.
    if (sText.GetLength() + 1 > count)
        return _Fail("the text does not fit its array", pValue);
    std::memcpy(chars, sText.Sz(), sText.GetLength() + 1);
    return true;
}

bool xCTextLoader::Serialize(wchar_t*, unsigned, char const*)
{
    return true;
}

// Each byte is two letters from a to p, the low half first: 0x2F is written "pc", p being 15 and c
// being 2. The length must fit the given size exactly.
bool xCTextLoader::Serialize(void* bytes, unsigned size, char const* name)
{
    // Calculated in 64 bits, because twice a large size would wrap in 32 bits and pass the test
    // below.
    xUInt64 const uNeeded = 2ull * size + 202;
    if (uNeeded > 0xFFFFFFFFull)
        return _Fail("byte block too large", name);
    xCTVector<char> vcBuffer;
    char* pBuffer = g_oCTextLoaderBuffer;
    unsigned uBufferSize = c_uTextLoaderBufferSize;
    // A block too big for the shared buffer gets one of its own, which must live until the letters
    // are decoded.
    if (uNeeded > c_uTextLoaderBufferSize)
    {
        vcBuffer.SetLength(unsigned(uNeeded), true);
        pBuffer = &vcBuffer[0];
        uBufferSize = unsigned(uNeeded);
    }
    char const* const pValue = _ReadValue(name, pBuffer, uBufferSize);
    if (!pValue)
        return false;
    // Files before 1.2 end the letters without a z.
    bool const bWithEnd = m_u16Minor >= 2;
    xUInt64 const uExpected = 2ull * size + (bWithEnd ? 1 : 0);
    // The length is compared first, so the position of the "z" is looked at only when it exists.
    // For 3 bytes that is 7 characters with the "z" at index 6; without the end mark it is 6.
    if (g_uFileGetLineReadChars != uExpected || (bWithEnd && pValue[2ull * size] != 'z'))
        return _Fail("byte block of the wrong length", pValue);
    xUInt8* const pBytes = static_cast<xUInt8*>(bytes);
    for (unsigned u = 0; u < size; ++u)
    {
        unsigned const uLow = unsigned(pValue[2 * u] - 'a');
        unsigned const uHigh = unsigned(pValue[2 * u + 1] - 'a');
        // A character below 'a' wraps to a large unsigned number, so one comparison covers both
        // sides. The bytes decoded before a bad letter have been written already.
        if (uLow > 15 || uHigh > 15)
            return _Fail("byte block with a letter outside a to p", pValue);
        pBytes[u] = xUInt8(uLow | (uHigh << 4));
    }
    return true;
}

// ---------------------------------------------------------------------------

xCTextLoaderHarvester::xCTextLoaderHarvester(xISerializer& serializer, xISerializable& object, char const* classText)
    : m_rSerializer(serializer), m_rObject(object), m_pPosition(classText)
{
}

// Called for one class of the object's chain at a time, and compares it with the next entry of the
// class text, such as "Name[12](1.3)"; the id may be absent. False rejects the object.
bool xCTextLoaderHarvester::OnNewClass(xCTStr<char> const& name, xUInt32 id, xUInt32 major, xUInt32 minor)
{
    // A class that is skipped is accepted without a check and uses up no text, so the next one is
    // compared with the same entry.
    if (m_iSkipCount > 0)
    {
        --m_iSkipCount;
        return true;
    }
    // Once a hook has accepted an entry that still differs, text and chain no longer run in step,
    // so the remaining classes are not compared.
    if (m_bStop)
        return true;

    xCTString<char> sRecordedName;
    xSClassInfo oRecorded;
    if (!*m_pPosition)
    {
        // The class text ends before the chain: a class the data never knew.
        xCSerializationChangeInfo oInfo(m_rSerializer, sRecordedName, name, oRecorded, m_iSkipCount);
        oInfo.m_u32CurrentId = id;
        // Agreement alone is not enough: the recorded name starts empty and must have become the
        // current one by then.
        return m_rObject.OnLoadingChangedClassHierarchy(oInfo) && sRecordedName == name;
    }

    char const* p = m_pPosition;
    // The name ends at the id or, in text without ids, at the version.
    char const* const pNameEnd = p + std::strcspn(p, "[(");
    sRecordedName._Assign(xCTStr<char>(p, unsigned(pNameEnd - p)));
    p = pNameEnd;
    xUInt32 uRecordedId = 0;
    bool bHasId = false;
    if (*p == '[')
    {
        ++p;
        xInt64 iId = 0;
        if (!ParseNumber(p, 0, 0xFFFFFFFFll, iId) || *p != ']')
            return false;
        uRecordedId = xUInt32(iId);
        bHasId = true;
        ++p;
    }
    xInt64 iMajor = 0;
    xInt64 iMinor = 0;
    if (*p != '(' || !ParseNumber(++p, 0, 0xFFFF, iMajor) || *p != '.' || !ParseNumber(++p, 0, 0xFFFF, iMinor) ||
        *p != ')')
        return false;
    ++p;
    oRecorded = xSClassInfo(xUInt32(iMajor), xUInt32(iMinor));

    // The id is compared only if the text has one. A difference is not yet an error: the object's
    // hook decides, and may adjust the recorded values to match.
    if (sRecordedName != name || (bHasId && uRecordedId != id))
    {
        xCSerializationChangeInfo oInfo(m_rSerializer, sRecordedName, name, oRecorded, m_iSkipCount);
        oInfo.m_u32RecordedId = uRecordedId;
        oInfo.m_u32CurrentId = id;
        if (!m_rObject.OnLoadingChangedClassHierarchy(oInfo))
            return false;
        uRecordedId = oInfo.m_u32RecordedId;
        // Compared again with what the hook left behind. If it now matches, the following classes
        // are checked as usual.
        if (sRecordedName != name || (bHasId && uRecordedId != id))
            m_bStop = true;
    }
    // The major version must be equal and the recorded minor not newer. Code at 2.3 reads data of
    // 2.0 to 2.3 and refuses 2.4 and 1.9.
    if (oRecorded.GetMajorVersion() != major || oRecorded.GetMinorVersion() > minor)
        return false;
    // Stored under the current id and name, so the object's code finds the recorded version even
    // if the text used older ones. It must happen before the fields are read.
    m_rSerializer.AddLoadedClassInfo(id, name, oRecorded);
    // Past the separator.
    m_pPosition = *p ? p + 1 : p;
    return true;
}

// Loads an object from a stream in one call. The loader lives only for this call and leaves the
// stream open for the caller. After false the object may hold part of the new data.
bool xISerializable::LoadContentFromTextStream(xISerializable& object, xIReadTextStream& stream)
{
    xCTextLoader oLoader;
    return oLoader.Open(stream) && oLoader.ProcessObjectAndPointers(object, "Object");
}
