// The file binary stream.
#include "Common/Kernel/Streams/xFileBinaryStream.h"

#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"

// Moves whole blocks between memory and one owned file handle, which the open calls set up with
// true where the text stream passes false. Failure comes back as a value (-1, false or xCt::uMax),
// and a closed stream mostly answers the same way. The two memory stream helpers are built on
// Write and Read, so they work from the current file position.
bool xCFileBinaryStream::OpenAsRead(xCTStr<char> const& path)
{
    return m_oFile.OpenAsRead(path, true);
}

bool xCFileBinaryStream::OpenAsRead(xCTStr<char> const& path, xCFileBinaryStreamGuard& guard)
{
    // The open runs while the arguments are evaluated, so the file is already open, or has failed
    // to open, when the guard is asked to take the stream.
    return guard._Take(OpenAsRead(path), this);
}

bool xCFileBinaryStream::OpenAsWriteCreate(xCTStr<char> const& path)
{
    return m_oFile.OpenAsWriteCreate(path, true);
}

bool xCFileBinaryStream::OpenAsWriteCreate(xCTStr<char> const& path, xCFileBinaryStreamGuard& guard)
{
    return guard._Take(OpenAsWriteCreate(path), this);
}

xInt32 xCFileBinaryStream::Write(void const* data, unsigned size)
{
    // Nothing to write counts as success even on a closed stream, so storing an empty memory
    // stream gives 0, not -1.
    if (size == 0)
        return 0;
    if (!m_oFile.IsOpen() || !xFile::WriteFile(m_oFile.GetHandle(), data, size))
        return -1;
    return xInt32(size);
}

bool xCFileBinaryStream::Read(void* buffer, unsigned size)
{
    if (size == 0)
        return true;
    if (!m_oFile.IsOpen())
        return false;
    // A zip entry or a package asset may deliver a block in several parts.
    unsigned char* const pBuffer = static_cast<unsigned char*>(buffer);
    unsigned uRead = 0;
    // For 10 bytes delivered as 6 and 4, uRead goes 0, 6, 10, and the second call asks for the 4
    // missing bytes at offset 6.
    while (uRead < size)
    {
        unsigned uCount = 0;
        // A count of 0 must end the loop, as uRead would never grow again. The parts read before a
        // failure stay in the buffer.
        if (!xFile::ReadFileAvailable(m_oFile.GetHandle(), pBuffer + uRead, size - uRead, uCount) || uCount == 0)
            return false;
        uRead += uCount;
    }
    return true;
}

bool xCFileBinaryStream::Eof() const
{
    return !m_oFile.IsOpen() || xFile::IsFileAtEnd(m_oFile.GetHandle());
}

void xCFileBinaryStream::SeekToBeginning()
{
    if (m_oFile.IsOpen())
        xFile::SeekFileToBeginning(m_oFile.GetHandle());
}

xUInt32 xCFileBinaryStream::GetFileSize() const
{
    unsigned uSize = 0;
    if (!m_oFile.IsOpen() || !xFile::GetFileSize(m_oFile.GetHandle(), uSize))
        return xCt::uMax;
    return uSize;
}

xInt32 xCFileBinaryStream::WriteMemoryStreamContentToFile(xCMemoryBinaryStream const& memory)
{
    return Write(memory.GetContent().GetData(), memory.GetContent().GetCount());
}

bool xCFileBinaryStream::ReadFileContentToMemoryStream(xCMemoryBinaryStream& memory, bool replace)
{
    unsigned uSize = 0;
    if (!m_oFile.IsOpen() || !xFile::GetFileSize(m_oFile.GetHandle(), uSize))
        return false;
    if (uSize == 0)
    {
        if (replace)
            memory.SetEmptyBuffer(0);
        return true;
    }
    xCTVector<unsigned char>& oContent = memory.GetContent();
    unsigned const uOld = replace ? 0 : oContent.GetCount();
    // Written as a subtraction because uOld + uSize could wrap to a small length, and the read
    // would then run past the storage.
    if (uSize > xCt::uMax - uOld)
        return false;
    oContent.SetLength(uOld + uSize, true);
    // With 100 old bytes and a file of 40, appending gives a length of 140 and fills offsets 100
    // to 139; replacing gives 40 and fills from 0. The size is that of the whole file, so the file
    // must stand at its beginning for Read to find that many bytes.
    return Read(oContent.GetData() + uOld, uSize);
}
