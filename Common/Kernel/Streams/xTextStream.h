// The line-based stream interfaces through which the serialisation formats,
// the local texts and the save files read and write text.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xIReadTextStream;

class xIWriteTextStream
{
public:
    virtual ~xIWriteTextStream() = default;

    virtual bool PrintF(char const* format, ...) __attribute__((format(printf, 2, 3))) = 0;
    // The text, then a line feed.
    virtual bool WriteLine(xCTStr<char> const& text) = 0;

    // Copies every line of the reader until its end; false when a line could
    // not be read or written.
    bool ReadFromStream(xIReadTextStream& reader);
};

class xIReadTextStream
{
public:
    virtual ~xIReadTextStream() = default;

    // The length of the line read into the buffer (terminated, without its
    // line end), or -1 when it could not be read or did not fit.
    virtual xInt32 ReadLine(char* buffer, unsigned size) = 0;
    // Two hexadecimal digits.
    virtual bool ReadHexValue(int& value) = 0;
    virtual bool IsEof() = 0;
    virtual xCTStr<char> GetDebugDataSourceName();

    // Copies every line of this stream to the writer until the end.
    bool WriteToStream(xIWriteTextStream& writer);
};
