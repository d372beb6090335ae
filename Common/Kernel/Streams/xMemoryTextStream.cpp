// The memory text stream.
#include "Common/Kernel/Streams/xMemoryTextStream.h"

#include <cstdio>
#include <cstring>

bool xCMemoryTextStream::PrintF(char const* format, ...)
{
    va_list args;
    va_start(args, format);
    bool const bOk = m_sContent._AddPrint(format, args);
    va_end(args);
    return bOk;
}

bool xCMemoryTextStream::WriteLine(xCTStr<char> const& text)
{
    m_sContent.AddStr(text);
    m_sContent.AddChar('\n');
    return true;
}

xInt32 xCMemoryTextStream::ReadLineInPlace(char const*& line, unsigned size)
{
    // A line feed is never found before the line end: no mark.
    xInt32 iMarkAt = -1;
    return ReadLineInPlace(line, size, '\n', iMarkAt);
}

xInt32 xCMemoryTextStream::ReadLine(char* buffer, unsigned size)
{
    char const* pLine = nullptr;
    unsigned const uStart = m_uReadPosition;
    xInt32 const iLength = ReadLineInPlace(pLine, size);
    if (size == 0)
        return iLength;
    // A line that does not fit fills the buffer with what was consumed.
    unsigned const uCopied = iLength < 0 ? m_uReadPosition - uStart : unsigned(iLength);
    if (uCopied)
        std::memcpy(buffer, pLine, uCopied);
    buffer[uCopied] = '\0';
    return iLength;
}

bool xCMemoryTextStream::ReadHexValue(int& value)
{
    unsigned uValue = 0;
    bool const bOk = m_uReadPosition < m_sContent.GetLength() &&
                     std::sscanf(m_sContent.Sz() + m_uReadPosition, "%02x", &uValue) == 1;
    if (bOk)
        value = int(uValue);
    // Never beyond the content: past its length the stream would never end.
    unsigned const uLeft = m_sContent.GetLength() - m_uReadPosition;
    m_uReadPosition += uLeft < 2 ? uLeft : 2;
    return bOk;
}
