// The memory text stream.
#include "Common/Kernel/Streams/xMemoryTextStream.h"

#include <cstdio>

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

    unsigned uCopied = 0;
    while (m_uReadPosition < uLength)
    {
        char const ch = pContent[m_uReadPosition];
        if (ch == '\0' || IsLineEnd(ch))
            break;
        if (uCopied == size - 1)
        {
            buffer[uCopied] = '\0';
            return -1;
        }
        buffer[uCopied++] = ch;
        ++m_uReadPosition;
    }
    buffer[uCopied] = '\0';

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
