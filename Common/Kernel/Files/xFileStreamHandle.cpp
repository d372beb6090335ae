// Opening and closing the handle of a file stream.
#include "Common/Kernel/Files/xFileStreamHandle.h"

#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFileOpen.h"
#include "Common/Kernel/Strings/xString.h"

namespace
{
// The descriptors of the streams, built on first use.
xCFileOpen const& ReadMode(bool binary)
{
    // Statics keep the returned reference valid after the call; the first call builds both,
    // whichever it asks for.
    static xCFileOpen const s_oText(xSFileOpenTarget::eExisting, xSFileOpenRights::eRead, xSFileOpenPosition::eBegin, false);
    static xCFileOpen const s_oBinary(xSFileOpenTarget::eExisting, xSFileOpenRights::eRead, xSFileOpenPosition::eBegin, true);
    return binary ? s_oBinary : s_oText;
}

xCFileOpen const& WriteMode(bool binary)
{
    static xCFileOpen const s_oText(xSFileOpenTarget::eAny, xSFileOpenRights::eWrite, xSFileOpenPosition::eBegin, false);
    static xCFileOpen const s_oBinary(xSFileOpenTarget::eAny, xSFileOpenRights::eWrite, xSFileOpenPosition::eBegin, true);
    return binary ? s_oBinary : s_oText;
}
} // namespace

bool xCFileStreamHandle::OpenAsRead(xCTStr<char> const& path, bool binary)
{
    return _Open(path, ReadMode(binary), c_uOpenRead);
}

bool xCFileStreamHandle::OpenAsWriteCreate(xCTStr<char> const& path, bool binary)
{
    return _Open(path, WriteMode(binary), c_uOpenWrite);
}

bool xCFileStreamHandle::_Open(xCTStr<char> const& path, xCFileOpen const& mode, xUInt32 openMode)
{
    // Closing before the attempt means a failed open leaves nothing of the previous file: null
    // handle, c_uClosed, empty path.
    Close();
    // A view need not end in a zero, so the open call gets a terminated copy, which then becomes
    // the stored path.
    xCTString<char> const sPath(path);
    FILE* pHandle = nullptr;
    if (!xFile::OpenFile(pHandle, sPath.Sz(), mode))
        return false;
    m_pHandle = pHandle;
    m_uOpenMode = openMode;
    m_sPath = sPath;
    return true;
}

void xCFileStreamHandle::Close()
{
    // Makes a second Close harmless, such as the destructor's after an explicit one.
    if (!m_pHandle)
        return;
    xFile::CloseFile(m_pHandle);
    m_pHandle = nullptr;
    m_uOpenMode = c_uClosed;
    m_sPath = xCTStr<char>();
}

bool xCFileStreamHandle::IsDeviceFile() const
{
    // A non-null handle may still stand for a zip or package asset, so both are ruled out; a
    // closed handle answers false before either check.
    return m_pHandle && !_xIsZipAssetPtr(m_pHandle) && !_xAndroidIsAssetPtr(m_pHandle);
}
