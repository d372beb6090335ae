// Reads a stored (uncompressed) zip entry in place, at any position.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCZipReader;
struct zip;
struct zip_source;

class xCZipStoredStream
{
public:
    xCZipStoredStream() : m_pArchive(nullptr), m_uIndex(0), m_uSize(0), m_pBody(nullptr), m_uBodyPosition(0) {}
    ~xCZipStoredStream() { Close(); }
    xCZipStoredStream(xCZipStoredStream const&) = delete;
    xCZipStoredStream& operator=(xCZipStoredStream const&) = delete;

    // The entry must be stored and hold size bytes.
    bool Open(xCZipReader const& reader, unsigned index, xUInt64 size);
    void Close();
    bool IsOpen() const { return m_pArchive != nullptr; }

    // Up to count bytes from the position, never past the entry's end: the
    // number read (0 at or past the end), or -1. Once the archive is closed
    // every read fails.
    xInt64 Read(xUInt64 position, void* buffer, xUInt64 count);

private:
    zip* m_pArchive;
    xUInt32 m_uIndex;
    xUInt64 m_uSize;
    // Every byte but the last (see the .cpp), and where it stands.
    zip_source* m_pBody;
    xUInt64 m_uBodyPosition;
};
