// The file-layer handle that a file stream holds, with the mode it was opened
// in, and the guard that closes a file stream when it goes out of scope.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <cstdio>

class xCFileOpen;

class xCFileStreamHandle
{
public:
    static constexpr xUInt32 c_uOpenRead = 0;
    static constexpr xUInt32 c_uOpenWrite = 1;
    static constexpr xUInt32 c_uClosed = 3;

    xCFileStreamHandle() = default;
    ~xCFileStreamHandle() { Close(); }
    xCFileStreamHandle(xCFileStreamHandle const&) = delete;
    xCFileStreamHandle& operator=(xCFileStreamHandle const&) = delete;

    // Each closes what is open, then opens the path; on failure it stays
    // closed. Reading takes an existing file, writing creates or empties one.
    bool OpenAsRead(xCTStr<char> const& path, bool binary);
    bool OpenAsWriteCreate(xCTStr<char> const& path, bool binary);
    void Close();

    bool IsOpen() const { return m_pHandle != nullptr; }
    bool IsOpenAsRead() const { return m_pHandle && m_uOpenMode != c_uOpenWrite; }
    bool IsOpenAsWrite() const { return m_pHandle && m_uOpenMode != c_uOpenRead; }
    // A standard I/O stream, not a package asset or a zip entry.
    bool IsDeviceFile() const;
    FILE* const& GetHandle() const { return m_pHandle; }
    xUInt32 GetOpenMode() const { return m_uOpenMode; }
    // The path the file was opened with; empty while closed.
    xCTStr<char> GetPath() const { return m_sPath; }

private:
    bool _Open(xCTStr<char> const& path, xCFileOpen const& mode, xUInt32 openMode);

    FILE* m_pHandle = nullptr;
    xUInt32 m_uOpenMode = c_uClosed;
    xCTString<char> m_sPath;
};

// Closes the guarded stream, when it has one that is open, at the end of the scope.
template <class TStream>
class xCTFileStreamGuard
{
public:
    xCTFileStreamGuard() = default;
    ~xCTFileStreamGuard()
    {
        if (m_pStream && m_pStream->IsOpen())
            m_pStream->Close();
    }
    xCTFileStreamGuard(xCTFileStreamGuard const&) = delete;
    xCTFileStreamGuard& operator=(xCTFileStreamGuard const&) = delete;

    // Takes the stream when it was opened; returns whether it was.
    bool _Take(bool opened, TStream* stream)
    {
        if (opened)
            m_pStream = stream;
        return opened;
    }
    TStream* GetStream() const { return m_pStream; }

private:
    TStream* m_pStream = nullptr;
};
