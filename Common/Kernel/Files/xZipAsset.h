// One open entry of the master archive: a compressed entry inflated into
// memory at opening, or a stored entry read in place from the archive.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Files/xZipStoredStream.h"

class xCZipReader;

class xCZipAsset
{
public:
    xCZipAsset();
    // Frees the inflated content; a stored entry's stream closes with it.
    ~xCZipAsset();
    xCZipAsset(xCZipAsset const&) = delete;
    xCZipAsset& operator=(xCZipAsset const&) = delete;

    // A stored entry reads in place; an inflated one from its content.
    bool IsStored() const { return m_bStored; }

    // Low 32 bits for a stored entry.
    unsigned GetContentLength() const;
    unsigned GetReadPosition() const;
    void SeekReadPosition(unsigned offset);
    bool Eof() const;
    // True only when all size bytes were delivered.
    bool Read(void* buffer, unsigned size);

    // The bytes delivered (at most size), 0 at the end of the entry, -1 on a
    // failed read.
    xInt32 ReadAvailable(void* buffer, unsigned size);

    // Takes the inflated content (a block of xCBasicAllocator holding length bytes).
    void _SetContent(xByte* content, unsigned length);
    // Opens the stored entry's stream; false when it cannot be read.
    bool _OpenStored(xCZipReader const& reader, unsigned index, xUInt64 size);
    // The archive is closing: later reads of a stored entry fail.
    void _DetachArchive() { m_oStream.Close(); }

private:
    xUInt64 _GetTotal() const { return IsStored() ? m_uSize : m_uContentLength; }
    xUInt64 _GetPosition() const { return IsStored() ? m_uReadPosition : m_uContentPosition; }

    // Inflated entry: the content and its read position.
    xByte* m_pContent;
    xUInt32 m_uContentLength;
    xUInt32 m_uContentPosition;
    // Stored entry.
    bool m_bStored;
    xCZipStoredStream m_oStream;
    xUInt64 m_uSize;
    xUInt64 m_uReadPosition;
};
