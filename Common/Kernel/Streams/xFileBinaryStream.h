// A binary stream over a file of the file layer: reading works on device
// files, package assets ("/AA/") and master-zip entries ("/ZZ/"), writing on
// device files only.
#pragma once

#include "Common/Kernel/Streams/xBinaryStream.h"
#include "Common/Kernel/Files/xFileStreamHandle.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCFileBinaryStream;
class xCMemoryBinaryStream;
using xCFileBinaryStreamGuard = xCTFileStreamGuard<xCFileBinaryStream>;

class xCFileBinaryStream : public xIWriteBinaryStream, public xIReadBinaryStream
{
public:
    xCFileBinaryStream() = default;

    // Each closes what is open first; the guard form hands the stream to the
    // guard on success.
    bool OpenAsRead(xCTStr<char> const& path);
    bool OpenAsRead(xCTStr<char> const& path, xCFileBinaryStreamGuard& guard);
    bool OpenAsWriteCreate(xCTStr<char> const& path);
    bool OpenAsWriteCreate(xCTStr<char> const& path, xCFileBinaryStreamGuard& guard);
    void Close() { m_oFile.Close(); }
    bool IsOpen() const { return m_oFile.IsOpen(); }
    bool IsOpenAsRead() const { return m_oFile.IsOpenAsRead(); }
    bool IsOpenAsWrite() const { return m_oFile.IsOpenAsWrite(); }

    // The whole block in one write: size, or -1.
    xInt32 Write(void const* data, unsigned size) override;
    // Every one of the size bytes, from any back end, or false.
    bool Read(void* buffer, unsigned size) override;
    // A closed stream is at its end.
    bool Eof() const override;
    void SeekToBeginning() override;
    // The path of the open file, so loaders name what they read.
    xCTStr<char> GetDebugDataSourceName() override { return m_oFile.GetPath(); }

    // 0xFFFFFFFF when the size cannot be had.
    xUInt32 GetFileSize() const;
    xInt32 WriteMemoryStreamContentToFile(xCMemoryBinaryStream const& memory);
    // Reads the whole file into the memory stream, in place of its content
    // or after it; the memory stream's read position stays.
    bool ReadFileContentToMemoryStream(xCMemoryBinaryStream& memory, bool replace);

private:
    xCFileStreamHandle m_oFile;
};
