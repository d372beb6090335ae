// The memory binary stream.
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"

#include <cstring>

// Keeps the bytes in one vector with a separate read position, so bytes just written can be read
// without seeking. Callers can also change the vector directly and may leave it shorter than the
// read position. For that reason Eof compares with >=, and the methods that subtract the position
// from the count ask Eof first.
xInt32 xCMemoryBinaryStream::Write(void const* data, unsigned size)
{
    if (size == 0)
        return 0;
    m_oContent.AddCopyRange(static_cast<unsigned char const*>(data), size);
    return xInt32(size);
}

bool xCMemoryBinaryStream::Read(void* buffer, unsigned size)
{
    // With 10 bytes and the position at 7, a read of 3 succeeds and a read of 4 fails without
    // moving the position.
    if (Eof() || m_oContent.GetCount() - m_uReadPosition < size)
        return false;
    if (size)
        std::memcpy(buffer, m_oContent.GetData() + m_uReadPosition, size);
    m_uReadPosition += size;
    return true;
}

bool xCMemoryBinaryStream::Seek(xInt64 offset)
{
    if (Eof())
        return false;
    // Widened to 64 bits so that a negative offset gives a negative position to refuse, not a
    // wrapped one.
    xInt64 const iPosition = xInt64(m_uReadPosition) + offset;
    if (iPosition < 0 || iPosition > xInt64(m_oContent.GetCount()))
        return false;
    m_uReadPosition = xUInt32(iPosition);
    return true;
}

xCTBuffer<unsigned char> xCMemoryBinaryStream::GetContentAtReadPosition()
{
    if (Eof())
        return xCTBuffer<unsigned char>();
    return xCTBuffer<unsigned char>(m_oContent.GetData() + m_uReadPosition, m_oContent.GetCount() - m_uReadPosition);
}

xCTBuffer<unsigned char const> xCMemoryBinaryStream::GetContentAtReadPosition() const
{
    if (Eof())
        return xCTBuffer<unsigned char const>();
    return xCTBuffer<unsigned char const>(m_oContent.GetData() + m_uReadPosition, m_oContent.GetCount() - m_uReadPosition);
}

unsigned char* xCMemoryBinaryStream::SetEmptyBuffer(unsigned size)
{
    m_uReadPosition = 0;
    if (size == 0)
    {
        m_oContent.Clear();
        return nullptr;
    }
    m_oContent.SetLength(size, true);
    // The pointer leads into m_oContent, so it must not be used after the vector has moved its
    // storage, as a later Write may cause.
    return m_oContent.GetData();
}
