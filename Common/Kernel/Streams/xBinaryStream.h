// The block-based stream interfaces through which the binary serialisation
// format, the caches and the clipboard read and write bytes.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xIWriteBinaryStream
{
public:
    virtual ~xIWriteBinaryStream() = default;

    // The number of bytes written: 0 for an empty write, -1 on failure.
    virtual xInt32 Write(void const* data, unsigned size) = 0;
};

class xIReadBinaryStream
{
public:
    virtual ~xIReadBinaryStream() = default;

    // All size bytes or nothing useful: false when they could not be had.
    virtual bool Read(void* buffer, unsigned size) = 0;
    virtual bool Eof() const = 0;
    virtual void SeekToBeginning() = 0;
    virtual xCTStr<char> GetDebugDataSourceName() { return xCTStr<char>(); }
};
