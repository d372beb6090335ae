// The memory text stream.
#include "Common/Kernel/Streams/xMemoryTextStream.h"

#include <cstdio>
#include <cstring>

namespace
{
bool IsLineEnd(char ch)
{
    return ch == '\n' || ch == '\r';
}
} // namespace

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
    char const* const pContent = m_sContent.Sz();
    unsigned const uLength = m_sContent.GetLength();
    unsigned uPosition = m_uReadPosition;
    line = pContent + uPosition;
    // Without room for the terminator nothing can be delivered.
    if (size == 0)
        return uPosition >= uLength ? 0 : -1;
    if (uPosition >= uLength)
        return 0;

    // The content ends with a zero: the span stops at a line end, a zero or the end.
    char const* p = line;
    while (static_cast<unsigned char>(*p) > '\r' || (*p != '\n' && *p != '\r' && *p != '\0'))
        ++p;
    unsigned const uSpan = unsigned(p - line);
    // A line too long fails after the characters that would have filled the buffer.
    if (uSpan > size - 1)
    {
        m_uReadPosition = uPosition + size - 1;
        return -1;
    }
    uPosition += uSpan;

    // A zero ends its line like a line end: left in place it would stop the reader for good.
    if (uPosition < uLength && pContent[uPosition] == '\0')
        ++uPosition;
    while (uPosition < uLength && IsLineEnd(pContent[uPosition]))
        ++uPosition;
    m_uReadPosition = uPosition;
    return xInt32(uSpan);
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
