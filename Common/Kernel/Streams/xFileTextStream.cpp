// The file text stream.
#include "Common/Kernel/Streams/xFileTextStream.h"

#include "Common/Kernel/Files/xFile.h"

#include <cstdarg>
#include <cstring>

// Reads and writes text through one owned file handle. WriteLine and ReadLine go through the file
// layer, while PrintF and ReadHexValue use the C library on the handle itself and so first demand
// a device file. The reads and the end test share the handle's position, so mixed calls carry on
// where the last one stopped.
bool xCFileTextStream::OpenAsRead(xCTStr<char> const& path)
{
    return m_oFile.OpenAsRead(path, false);
}

bool xCFileTextStream::OpenAsRead(xCTStr<char> const& path, xCFileTextStreamGuard& guard)
{
    return guard._Take(OpenAsRead(path), this);
}

bool xCFileTextStream::OpenAsWriteCreate(xCTStr<char> const& path)
{
    return m_oFile.OpenAsWriteCreate(path, false);
}

bool xCFileTextStream::OpenAsWriteCreate(xCTStr<char> const& path, xCFileTextStreamGuard& guard)
{
    return guard._Take(OpenAsWriteCreate(path), this);
}

bool xCFileTextStream::PrintF(char const* format, ...)
{
    // Only a device file has a standard I/O stream to print on.
    if (!m_oFile.IsOpenAsWrite() || !m_oFile.IsDeviceFile())
        return false;
    va_list args;
    va_start(args, format);
    int const iWritten = std::vfprintf(m_oFile.GetHandle(), format, args);
    va_end(args);
    // vfprintf gives a negative number on failure and 0 for empty output; both answer false.
    return iWritten > 0;
}

bool xCFileTextStream::WriteLine(xCTStr<char> const& text)
{
    if (!m_oFile.IsOpenAsWrite())
        return false;
    return xFile::WriteFile(m_oFile.GetHandle(), text.Sz(), text.GetLength()) &&
           xFile::WriteFile(m_oFile.GetHandle(), "\n", 1);
}

xInt32 xCFileTextStream::ReadLine(char* buffer, unsigned size)
{
    if (size == 0)
        return 0;
    // Terminated before the open test, so a closed stream leaves an empty string along with its
    // -1.
    buffer[0] = '\0';
    if (!m_oFile.IsOpen())
        return -1;
    unsigned uStored = 0;
    for (;;)
    {
        // One place is kept for the terminator. With size 4, "ab" and its line feed fit, but "abc"
        // stops here with its line feed unread, and the next call starts with that line feed.
        if (uStored == size - 1)
        {
            buffer[uStored] = '\0';
            return -1;
        }
        char ch;
        bool bAtEnd = false;
        if (!xFile::ReadFile(m_oFile.GetHandle(), &ch, 1, &bAtEnd))
        {
            // The end of the data completes a last line that has no line feed; a read error gives
            // -1 and leaves the characters read so far, terminated.
            if (!bAtEnd)
            {
                buffer[uStored] = '\0';
                return -1;
            }
            break;
        }
        buffer[uStored++] = ch;
        if (ch == '\n')
            break;
    }
    buffer[uStored] = '\0';
    // The line feed was stored too and is cut off here with a carriage return before it: "ab\r\n"
    // stores 4 characters and returns 2.
    std::size_t const uLength = std::strcspn(buffer, "\r\n");
    buffer[uLength] = '\0';
    return xInt32(uLength);
}

bool xCFileTextStream::ReadHexValue(int& value)
{
    // Only a device file has a standard I/O stream to scan.
    if (!m_oFile.IsDeviceFile())
        return false;
    unsigned uValue = 0;
    // Takes at most two hex digits after any white space, so "1F2A" gives 0x1F and then 0x2A on
    // the next call. On failure value keeps what it had.
    if (std::fscanf(m_oFile.GetHandle(), "%02x", &uValue) != 1)
        return false;
    value = int(uValue);
    return true;
}

bool xCFileTextStream::IsEof()
{
    return !m_oFile.IsOpen() || xFile::IsFileAtEnd(m_oFile.GetHandle());
}

xCTStr<char> xCFileTextStream::GetDebugDataSourceName()
{
    xCTStr<char> const sPath = m_oFile.GetPath();
    return sPath.IsEmpty() ? xIReadTextStream::GetDebugDataSourceName() : sPath;
}
