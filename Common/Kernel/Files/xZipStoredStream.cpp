// libzip checksums a source that spans a whole entry as it is read; for a
// stored entry that costs most of the read time, and a reader that seeks
// could never check the sum anyway. So the stream reads every byte but the
// last through a source over that range, which libzip leaves unchecked, and
// the last byte through a one-byte source of its own.
#include "Common/Kernel/Files/xZipStoredStream.h"

#include "Common/Kernel/Files/xZipReader.h"

#include "Common/Kernel/Files/xZipLibrary.h"


namespace
{
// An open source over [start, start + length) of the entry, or null.
zip_source_t* _OpenRange(zip_t* archive, unsigned index, xUInt64 start, xUInt64 length)
{
    zip_source_t* const pSource = xZip::SourceZip(archive, archive, index, 0, start, zip_int64_t(length));
    if (pSource && xZip::SourceOpen(pSource) != 0)
    {
        xZip::SourceFree(pSource);
        return nullptr;
    }
    return pSource;
}

void _CloseRange(zip_source_t* source)
{
    xZip::SourceClose(source);
    xZip::SourceFree(source);
}
} // namespace

bool xCZipStoredStream::Open(xCZipReader const& reader, unsigned index, xUInt64 size)
{
    Close();
    zip_t* const pArchive = reader._GetArchive();
    if (!pArchive || size > xUInt64(INT64_MAX))
        return false;
    // A length of 0 would mean "to the end": a one-byte entry has no body.
    if (size > 1)
    {
        m_pBody = _OpenRange(pArchive, index, 0, size - 1);
        if (!m_pBody)
            return false;
    }
    m_pArchive = pArchive;
    m_uIndex = index;
    m_uSize = size;
    m_uBodyPosition = 0;
    return true;
}

void xCZipStoredStream::Close()
{
    if (m_pBody)
        _CloseRange(m_pBody);
    m_pBody = nullptr;
    m_pArchive = nullptr;
}

xInt64 xCZipStoredStream::Read(xUInt64 position, void* buffer, xUInt64 count)
{
    if (!m_pArchive)
        return -1;
    if (position >= m_uSize || count == 0)
        return 0;
    if (count > m_uSize - position)
        count = m_uSize - position;

    xUInt64 uDone = 0;
    xUInt64 const uBodySize = m_uSize - 1;
    if (position < uBodySize)
    {
        xUInt64 const uWanted = count < uBodySize - position ? count : uBodySize - position;
        if (m_uBodyPosition != position)
        {
            if (xZip::SourceSeek(m_pBody, zip_int64_t(position), SEEK_SET) != 0)
                return -1;
            m_uBodyPosition = position;
        }
        zip_int64_t const iRead = xZip::SourceRead(m_pBody, buffer, uWanted);
        if (iRead < 0)
            return -1;
        m_uBodyPosition += xUInt64(iRead);
        uDone = xUInt64(iRead);
        if (uDone < uWanted)
            return xInt64(uDone);
    }
    if (uDone < count)
    {
        zip_source_t* const pLast = _OpenRange(m_pArchive, m_uIndex, uBodySize, 1);
        zip_int64_t const iRead = pLast ? xZip::SourceRead(pLast, static_cast<xByte*>(buffer) + uDone, 1) : -1;
        if (pLast)
            _CloseRange(pLast);
        if (iRead < 0)
            return uDone ? xInt64(uDone) : -1;
        uDone += xUInt64(iRead);
    }
    return xInt64(uDone);
}
