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

xInt32 xCMemoryTextStream::ReadLine(char* buffer, unsigned size)
{
    char const* const pContent = m_sContent.Sz();
    unsigned const uLength = m_sContent.GetLength();
    // Without room for the terminator nothing can be delivered.
    if (size == 0)
        return IsEof() ? 0 : -1;

    // The content ends with a zero: the span stops at a line end, a zero or the end.
    unsigned const uSpan = m_uReadPosition < uLength ? unsigned(std::strcspn(pContent + m_uReadPosition, "\r\n")) : 0;
    // A line too long for the buffer fills it and fails.
    unsigned const uCopied = uSpan < size ? uSpan : size - 1;
    if (uCopied)
        std::memcpy(buffer, pContent + m_uReadPosition, uCopied);
    buffer[uCopied] = '\0';
    m_uReadPosition += uCopied;
    if (uCopied < uSpan)
        return -1;

    // A zero ends its line like a line end: left in place it would stop the reader for good.
    if (m_uReadPosition < uLength && pContent[m_uReadPosition] == '\0')
        ++m_uReadPosition;
    while (m_uReadPosition < uLength && IsLineEnd(pContent[m_uReadPosition]))
        ++m_uReadPosition;
    return xInt32(uCopied);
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
