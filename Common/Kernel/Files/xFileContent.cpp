// Whole-file reading over the file layer and whole-file writing through the atomic writer.
#include "Common/Kernel/Files/xFileContent.h"

#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xAtomicFileWriter.h"
#include "Common/Kernel/Files/xFileFunctions.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFileOpen.h"
#include "Common/Kernel/Strings/xUnicode.h"

#include <cstring>

namespace
{
// A file open for one reader, closed on every way out of it.
class xCReadFile
{
public:
    // The constructor reports nothing: a failed open leaves the handle null, so ask IsOpen before
    // using it.
    xCReadFile(xCTStr<char> const& path, xCFileOpen const& mode) : m_sPath(path), m_pHandle(nullptr)
    {
        xFile::OpenFile(m_pHandle, m_sPath.Sz(), mode);
    }
    ~xCReadFile()
    {
        if (m_pHandle)
            xFile::CloseFile(m_pHandle);
    }
    // Two copies would close the same handle twice.
    xCReadFile(xCReadFile const&) = delete;
    xCReadFile& operator=(xCReadFile const&) = delete;

    bool IsOpen() const { return m_pHandle != nullptr; }
    char const* GetPath() const { return m_sPath.Sz(); }
    FILE* const& GetHandle() const { return m_pHandle; }

private:
    xCTString<char> const m_sPath;
    FILE* m_pHandle;
};
} // namespace

bool xGetTextFileContentS(xCTStr<char> const& path, xCTString<char>& content)
{
    xCReadFile const oFile(path, xCFileOpen::TextReadExisting);
    unsigned uSize = 0;
    if (!oFile.IsOpen() || !xFile::GetFileSize(oFile.GetPath(), uSize))
        return false;
    if (uSize > c_uMaxTextFileSize)
    {
        xLog(xSLogLevel::Error, "xFileContent", "%s holds %u bytes, more than a text file may (%u): not read",
             xCTString<char>(path).Sz(), uSize, c_uMaxTextFileSize);
        return false;
    }
    xCTString<char> sText;
    if (uSize != 0)
    {
        // Zeroed first: a zip entry or an asset may deliver fewer bytes.
        char* const pBuffer = sText.Resize(uSize);
        // The byte after the text is zeroed as well, so strlen below finds an end. The text stops
        // at the first zero: the bytes "ab", 0, "c" give a length of 2.
        std::memset(pBuffer, 0, uSize + 1);
        if (!xFile::ReadFile(oFile.GetHandle(), pBuffer, uSize))
            return false;
        sText._SetLength(unsigned(std::strlen(pBuffer)));
    }
    // The caller's text is replaced only here, so every failure leaves it as it was.
    content = static_cast<xCTString<char>&&>(sText);
    return true;
}

bool xGetTextFileContent(xCTStr<char> const& path, xCTString<char>& content)
{
    return xGetTextFileContentS(path, content);
}

bool xGetBinaryFileContent(xCTStr<char> const& path, xCTVector<xUInt8>& content)
{
    xCReadFile const oFile(path, xCFileOpen::BinaryReadExisting);
    unsigned uSize = 0;
    if (!oFile.IsOpen() || !xFile::GetFileSize(oFile.GetHandle(), uSize))
        return false;
    // An empty file succeeds without touching the content: old items stay.
    if (uSize == 0)
        return true;
    content.SetLength(uSize, true);
    if (xFile::ReadFile(oFile.GetHandle(), content.GetData(), uSize))
        return true;
    // The vector already has the file's length and possibly part of its bytes, so it is emptied on
    // failure.
    content.Clear();
    return false;
}

bool xWriteBinaryFile(xCTStr<char> const& path, void const* data, unsigned size)
{
    return xCAtomicFileWriter::WriteWholeFile(path, data, size) && size != 0;
}

bool xWriteTextFile(xCTStr<char> const& path, xCTStr<char> const& text)
{
    return xWriteBinaryFile(path, text.Sz(), text.GetLength());
}

bool xWriteUtf8TextFile(xCTStr<char> const& path, xCTStr<wchar_t> const& text)
{
    xCTString<char> sUtf8;
    xSUnicode::EncodeToUtf8(sUtf8, text);
    return xWriteTextFile(path, sUtf8);
}

bool xInsertTextFileSection(xCTStr<char> const& path, xCTStr<char> const& begin, xCTStr<char> const& end,
                            xCTStr<char> const& content, xCTStr<char> const& anchor, bool force)
{
    xCTString<char> sOld;
    if (!xGetTextFileContentS(path, sOld))
        return false;

    xCTString<char> sSection(begin);
    sSection.AddStr(content);
    sSection.AddStr(end);

    // Without a begin marker or an anchor in the file, the section goes at the end: both bounds
    // start there and nothing is replaced.
    unsigned uFrom = sOld.GetLength();
    unsigned uTo = uFrom;
    int const iBegin = begin.IsEmpty() ? -1 : sOld.FindFirstIndex(begin);
    if (iBegin >= 0)
    {
        uFrom = unsigned(iBegin);
        uTo = uFrom + begin.GetLength();
        // The end marker is sought only behind the begin marker. In "x[1]y" with "[" and "]",
        // uFrom is 1, uTo is 2 and iEnd is 1, so uTo becomes 4 and "[1]" is replaced whole. If the
        // end marker is not found, only the begin marker is replaced and the text after it stays.
        int const iEnd = end.IsEmpty() ? -1 : (sOld + uTo).FindFirstIndex(end);
        if (iEnd >= 0)
            uTo += unsigned(iEnd) + end.GetLength();
    }
    else if (!anchor.IsEmpty())
    {
        // The section goes in front of the anchor, which stays.
        int const iAnchor = sOld.FindFirstIndex(anchor);
        if (iAnchor >= 0)
            uFrom = uTo = unsigned(iAnchor);
    }

    xCTString<char> sNew;
    sNew.AddStr(xCTStr<char>(sOld.Sz(), nullptr, uFrom, false, true));
    sNew.AddStr(sSection);
    sNew.AddStr(sOld + uTo);
    // Nothing to change counts as success, so a read-only file that is already up to date passes
    // without force.
    if (sNew == sOld)
        return true;
    // force clears the read-only flag, and it is not set again here.
    if (xFileIsReadOnly(path) && (!force || !xSetFileReadOnly(path, false)))
        return false;
    return xCAtomicFileWriter::WriteWholeFile(path, sNew.Sz(), sNew.GetLength());
}
