// A text stream over a file of the file layer: reading works on device files,
// package assets ("/AA/") and master-zip entries ("/ZZ/"), writing on device
// files only.
#pragma once

#include "Common/Kernel/Files/xFileStreamHandle.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Streams/xTextStream.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCFileTextStream;
using xCFileTextStreamGuard = xCTFileStreamGuard<xCFileTextStream>;

class xCFileTextStream : public xIWriteTextStream, public xIReadTextStream
{
public:
    xCFileTextStream() = default;

    // Each closes what is open first; the guard form hands the stream to the
    // guard on success.
    bool OpenAsRead(xCTStr<char> const& path);
    bool OpenAsRead(xCTStr<char> const& path, xCFileTextStreamGuard& guard);
    bool OpenAsWriteCreate(xCTStr<char> const& path);
    bool OpenAsWriteCreate(xCTStr<char> const& path, xCFileTextStreamGuard& guard);
    void Close() { m_oFile.Close(); }
    bool IsOpen() const { return m_oFile.IsOpen(); }
    bool IsOpenAsRead() const { return m_oFile.IsOpenAsRead(); }
    bool IsOpenAsWrite() const { return m_oFile.IsOpenAsWrite(); }

    // True when something was written.
    bool PrintF(char const* format, ...) override __attribute__((format(printf, 2, 3)));
    bool WriteLine(xCTStr<char> const& text) override;

    // Unlike the memory stream, an empty line is returned (as 0), like the
    // end of the data; a line needs room for its line end too.
    xInt32 ReadLine(char* buffer, unsigned size) override;
    bool ReadHexValue(int& value) override;
    // A closed stream is at its end.
    bool IsEof() override;
    // The path of the open file, so loaders name what they read.
    xCTStr<char> GetDebugDataSourceName() override;

private:
    xCFileStreamHandle m_oFile;
};
