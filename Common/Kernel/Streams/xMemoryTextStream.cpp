// The memory text stream.
#include "Common/Kernel/Streams/xMemoryTextStream.h"

#include <bit>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
bool IsLineEnd(char ch)
{
    return ch == '\n' || ch == '\r';
}

static_assert(std::endian::native == std::endian::little, "the line-end scan takes the first byte as the lowest");

constexpr xUInt64 c_uOnes = 0x0101010101010101ull;

// The high bit of every zero byte; the lowest one set is the first zero.
xUInt64 ZeroBytes(xUInt64 word)
{
    return (word - c_uOnes) & ~word & (c_uOnes << 7);
}

// The first line feed, carriage return or zero in [text, end), end when
// none; and the first mark before it (null when none).
char const* FindLineEnd(char const* text, char const* end, char mark, char const*& marked)
{
    marked = nullptr;
#if defined(__SSE2__)
    // Sixteen bytes at a time where the host has the vector compares; the
    // word loop below takes the rest.
    __m128i const oZeros = _mm_setzero_si128();
    __m128i const oFeeds = _mm_set1_epi8('\n');
    __m128i const oReturns = _mm_set1_epi8('\r');
    __m128i const oMarks = _mm_set1_epi8(mark);
    for (; end - text >= 16; text += 16)
    {
        __m128i const oBytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(text));
        __m128i const oEnds = _mm_or_si128(_mm_cmpeq_epi8(oBytes, oZeros),
                                           _mm_or_si128(_mm_cmpeq_epi8(oBytes, oFeeds), _mm_cmpeq_epi8(oBytes, oReturns)));
        unsigned const uEnds = unsigned(_mm_movemask_epi8(oEnds));
        if (!marked)
        {
            unsigned uMarked = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(oBytes, oMarks)));
            if (uEnds)
                uMarked &= (uEnds & (0 - uEnds)) - 1;
            if (uMarked)
                marked = text + std::countr_zero(uMarked);
        }
        if (uEnds)
            return text + std::countr_zero(uEnds);
    }
#endif
    xUInt64 const uMarks = c_uOnes * static_cast<unsigned char>(mark);
    for (; end - text >= 8; text += 8)
    {
        xUInt64 uWord;
        std::memcpy(&uWord, text, 8);
        xUInt64 const uEnds = ZeroBytes(uWord) | ZeroBytes(uWord ^ (c_uOnes * '\n')) | ZeroBytes(uWord ^ (c_uOnes * '\r'));
        if (!marked)
        {
            // Only the lowest bit of each mask is exact: marks from the line end up are dropped.
            xUInt64 uMarked = ZeroBytes(uWord ^ uMarks);
            if (uEnds)
                uMarked &= (uEnds & (0 - uEnds)) - 1;
            if (uMarked)
                marked = text + (std::countr_zero(uMarked) >> 3);
        }
        if (uEnds)
            return text + (std::countr_zero(uEnds) >> 3);
    }
    for (; text < end && *text != '\n' && *text != '\r' && *text != '\0'; ++text)
        if (!marked && *text == mark)
            marked = text;
    return text;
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
    // A line feed is never found before the line end: no mark.
    xInt32 iMarkAt = -1;
    return ReadLineInPlace(line, size, '\n', iMarkAt);
}

xInt32 xCMemoryTextStream::ReadLineInPlace(char const*& line, unsigned size, char mark, xInt32& markAt)
{
    char const* const pContent = m_sContent.Sz();
    unsigned const uLength = m_sContent.GetLength();
    unsigned uPosition = m_uReadPosition;
    line = pContent + uPosition;
    markAt = -1;
    // Without room for the terminator nothing can be delivered.
    if (size == 0)
        return uPosition >= uLength ? 0 : -1;
    if (uPosition >= uLength)
        return 0;

    // The span stops at a line end, a zero or the end.
    char const* pMarked = nullptr;
    unsigned const uSpan = unsigned(FindLineEnd(line, pContent + uLength, mark, pMarked) - line);
    // A line too long fails after the characters that would have filled the buffer.
    if (uSpan > size - 1)
    {
        m_uReadPosition = uPosition + size - 1;
        return -1;
    }
    if (pMarked)
        markAt = xInt32(pMarked - line);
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
