// A binary stream over a byte vector in memory: writes append, reads move a
// read position.
#pragma once

#include "Common/Kernel/Streams/xBinaryStream.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"

class xCMemoryBinaryStream : public xIWriteBinaryStream, public xIReadBinaryStream
{
public:
    xCMemoryBinaryStream() = default;

    // Appends at the end; the read position stays.
    xInt32 Write(void const* data, unsigned size) override;
    // False at the end (even for 0 bytes) or when fewer than size bytes remain.
    bool Read(void* buffer, unsigned size) override;
    bool Eof() const override { return m_uReadPosition >= m_oContent.GetCount(); }
    void SeekToBeginning() override { m_uReadPosition = 0; }

    // Moves the read position by the offset; false at the end, or when the
    // position would leave the content (its length itself is allowed).
    bool Seek(xInt64 offset);
    // The bytes from the read position to the end.
    xCTBuffer<unsigned char> GetContentAtReadPosition();
    xCTBuffer<unsigned char const> GetContentAtReadPosition() const;
    // Rewinds and gives a content of exactly size bytes (kept bytes stay, new
    // ones are zero); 0 frees the storage and gives null.
    unsigned char* SetEmptyBuffer(unsigned size);

    xCTVector<unsigned char>& GetContent() { return m_oContent; }
    xCTVector<unsigned char> const& GetContent() const { return m_oContent; }
    xUInt32 GetReadPosition() const { return m_uReadPosition; }

    // What the bytes were read from, for the errors of their loaders.
    void SetDebugDataSourceName(xCTStr<char> const& name) { m_sName = name; }
    xCTStr<char> GetDebugDataSourceName() override { return m_sName; }

private:
    xCTVector<unsigned char> m_oContent;
    xCTString<char> m_sName;
    xUInt32 m_uReadPosition = 0;
};
