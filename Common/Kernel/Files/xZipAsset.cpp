// Reading one open master-archive entry.
#include "Common/Kernel/Files/xZipAsset.h"

#include "Common/Kernel/Memory/xBasicAllocator.h"

#include <cstring>

// Serves reads of one entry from either a memory block or an archive stream, with m_bStored
// choosing which length and position count. A new asset is an empty inflated one, at its end until
// _SetContent or _OpenStored fills it. Read is all or nothing in its result, while ReadAvailable
// cuts the request to what is left.
xCZipAsset::xCZipAsset()
    : m_pContent(nullptr), m_uContentLength(0), m_uContentPosition(0), m_bStored(false), m_uSize(0),
      m_uReadPosition(0)
{
}

xCZipAsset::~xCZipAsset()
{
    // Null for a stored entry and for an asset whose opening failed.
    if (m_pContent)
        xCBasicAllocator::Deallocate(m_pContent);
}

void xCZipAsset::_SetContent(xByte* content, unsigned length)
{
    m_pContent = content;
    m_uContentLength = length;
    m_uContentPosition = 0;
}

bool xCZipAsset::_OpenStored(xCZipReader const& reader, unsigned index, xUInt64 size)
{
    if (!m_oStream.Open(reader, index, size))
        return false;
    // Set only once the stream is open, so a failed open leaves the asset in its empty inflated
    // state.
    m_bStored = true;
    m_uSize = size;
    m_uReadPosition = 0;
    return true;
}

unsigned xCZipAsset::GetContentLength() const
{
    return unsigned(_GetTotal());
}

unsigned xCZipAsset::GetReadPosition() const
{
    return unsigned(_GetPosition());
}

void xCZipAsset::SeekReadPosition(unsigned offset)
{
    // No range check: an offset past the end is kept, and the reads have to cope with it.
    if (IsStored())
        m_uReadPosition = offset;
    else
        m_uContentPosition = offset;
}

bool xCZipAsset::Eof() const
{
    return _GetPosition() >= _GetTotal();
}

bool xCZipAsset::Read(void* buffer, unsigned size)
{
    if (IsStored())
    {
        // Too few bytes left fails without reading, as for an inflated entry.
        if (Eof() || m_uSize - m_uReadPosition < size)
            return false;
        xInt64 const iRead = m_oStream.Read(m_uReadPosition, buffer, size);
        if (iRead > 0)
            m_uReadPosition += xUInt64(iRead);
        return iRead == xInt64(size);
    }
    // Eof goes first because a position past the end would make the unsigned subtraction wrap to a
    // huge remainder.
    if (Eof() || m_uContentLength - m_uContentPosition < size)
        return false;
    std::memcpy(buffer, m_pContent + m_uContentPosition, size);
    m_uContentPosition += size;
    return true;
}

xInt32 xCZipAsset::ReadAvailable(void* buffer, unsigned size)
{
    xUInt64 const uTotal = _GetTotal();
    xUInt64 const uPosition = _GetPosition();
    // A position sought beyond the end reads as the end.
    if (uPosition >= uTotal)
        return 0;
    // With 10 bytes in total, position 7 and size 8, the count becomes 3.
    xUInt64 uCount = uTotal - uPosition;
    if (uCount > size)
        uCount = size;
    // The count must fit the signed result.
    if (uCount > xUInt64(xCt::iMax))
        uCount = xUInt64(xCt::iMax);

    if (!IsStored())
    {
        std::memcpy(buffer, m_pContent + m_uContentPosition, uCount);
        m_uContentPosition += xUInt32(uCount);
        return xInt32(uCount);
    }
    xInt64 const iRead = m_oStream.Read(m_uReadPosition, buffer, uCount);
    if (iRead > 0)
        m_uReadPosition += xUInt64(iRead);
    // A short read is a failure even though bytes arrived: if 5 of 8 come, the position moves by 5
    // and the result is -1.
    if (iRead == xInt64(uCount))
        return xInt32(uCount);
    return m_uReadPosition < m_uSize ? -1 : 0;
}
