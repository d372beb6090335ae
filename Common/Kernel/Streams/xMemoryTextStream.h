// A text stream over a string in memory: lines are appended to the content and
// read back from a read position.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Streams/xTextStream.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCMemoryTextStream : public xIWriteTextStream, public xIReadTextStream
{
public:
    xCMemoryTextStream() = default;

    bool PrintF(char const* format, ...) override __attribute__((format(printf, 2, 3)));
    bool WriteLine(xCTStr<char> const& text) override;

    // A line ends at a line feed, a carriage return or a zero; the line ends
    // that follow are skipped, so an empty line is never returned after the
    // first. 0 at the end of the content.
    xInt32 ReadLine(char* buffer, unsigned size) override;
    // ReadLine without the copy: the line in place in the content (not
    // terminated) and its length. A line longer than size - 1 characters
    // moves the read position as far as ReadLine would and gives -1.
    xInt32 ReadLineInPlace(char const*& line, unsigned size);
    // The same, and the offset in the line of its first mark character (-1
    // when it has none or does not fit). Inline, in xMemoryTextStreamLines.h.
    inline xInt32 ReadLineInPlace(char const*& line, unsigned size, char mark, xInt32& markAt);
    // Moves on two characters whatever it read.
    bool ReadHexValue(int& value) override;
    bool IsEof() override { return m_uReadPosition >= m_sContent.GetLength(); }

    xCTString<char> const& GetContent() const { return m_sContent; }
    xUInt32 GetReadPosition() const { return m_uReadPosition; }

private:
    xCTString<char> m_sContent;
    xUInt32 m_uReadPosition = 0;
};

#include "Common/Kernel/Streams/xMemoryTextStreamLines.h"
