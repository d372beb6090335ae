// The memory text stream's line scan, inline for the readers that take one
// line at a time (the text loader): without the call its results stay in
// registers. Included by xMemoryTextStream.h.
#pragma once

#include "Common/Kernel/Streams/xMemoryTextStream.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace _xMemoryTextLines
{
inline bool IsLineEnd(char ch)
{
    return ch == '\n' || ch == '\r';
}

static_assert(std::endian::native == std::endian::little, "the line-end scan takes the first byte as the lowest");

constexpr xUInt64 c_uOnes = 0x0101010101010101ull;

// The high bit of every zero byte; the lowest one set is the first zero.
inline xUInt64 ZeroBytes(xUInt64 word)
{
    return (word - c_uOnes) & ~word & (c_uOnes << 7);
}

// The first line feed, carriage return or zero in [text, end), end when
// none; and the first mark before it (null when none).
inline char const* FindLineEnd(char const* text, char const* end, char mark, char const*& marked)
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
} // namespace _xMemoryTextLines

inline xInt32 xCMemoryTextStream::ReadLineInPlace(char const*& line, unsigned size, char mark, xInt32& markAt)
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
    unsigned const uSpan = unsigned(_xMemoryTextLines::FindLineEnd(line, pContent + uLength, mark, pMarked) - line);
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
    while (uPosition < uLength && _xMemoryTextLines::IsLineEnd(pContent[uPosition]))
        ++uPosition;
    m_uReadPosition = uPosition;
    return xInt32(uSpan);
}
