// The program-binary cache's folder, file names and file format.
#include "Common/Gl/xGlProgramBinaryCache.h"

#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xAtomicFileWriter.h"
#include "Common/Kernel/Files/xDirectory.h"
#include "Common/Kernel/Files/xDirectoryContent.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFileContent.h"
#include "Common/Kernel/Files/xFileFunctions.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Kernel/Values/xCrc.h"

#include <cstring>
#include <unistd.h>

namespace
{
// Stores program binaries on disk and hands one back only when its header matches the key, the
// cache version and the driver's formats. Initialize settles the device folder and the enabled
// flag; Load, Save and Remove do nothing until it has succeeded. SetAvailableFormats must come
// after Initialize, which empties the format list, and before Load, which deletes a file whose
// format is not listed. The path holds only the key's name and feature key, so changed sources
// lead to the same file, where the stored hash exposes it as stale.
constexpr char c_szTag[] = "xGlProgramBinaryCache";
constexpr char c_szFolderPrefix[] = "Glsl-";

// Low byte first whatever the CPU's byte order, so 0x01020304 is stored as 04 03 02 01.
void PutU32(xUInt8* at, xUInt32 value)
{
    for (unsigned i = 0; i < 4; ++i)
        at[i] = xUInt8(value >> (8 * i));
}

xUInt32 GetU32(xUInt8 const* at)
{
    return xUInt32(at[0]) | xUInt32(at[1]) << 8 | xUInt32(at[2]) << 16 | xUInt32(at[3]) << 24;
}

// Load compares this with the value Save stored, so another seed or algorithm here makes every
// existing file fail and be deleted.
xUInt32 PayloadChecksum(void const* bytes, unsigned size)
{
    return xCrc32(static_cast<xByte const*>(bytes), size, 0);
}
} // namespace

xCGlProgramBinaryKey::xCGlProgramBinaryKey(xCTStr<char> const& streamId, xUInt64 featureKey)
    : m_sName(xFilePath::GetFileNameWithoutAllExtensions(streamId)), m_u64FeatureKey(featureKey)
{
    // Streams in different folders can share a file name and so a path; the full identifier in the
    // hash tells them apart.
    AddText(streamId);
    xUInt8 au8Key[8];
    PutU32(au8Key, xUInt32(featureKey));
    PutU32(au8Key + 4, xUInt32(featureKey >> 32));
    m_u64Hash = xCrc64(au8Key, sizeof(au8Key), m_u64Hash);
}

void xCGlProgramBinaryKey::AddText(xCTStr<char> const& text)
{
    // "ab" then "c" feeds 2, "ab", 1, "c", which "a" then "bc" cannot produce. Each call continues
    // from the hash so far, so a key matches a saved file only when the same texts are added in
    // the same order.
    xUInt8 au8Length[4];
    PutU32(au8Length, text.GetLength());
    m_u64Hash = xCrc64(au8Length, sizeof(au8Length), m_u64Hash);
    m_u64Hash = xCrc64(reinterpret_cast<xByte const*>(text.Sz()), text.GetLength(), m_u64Hash);
}

xCTString<char> xCGlProgramBinaryCache::BuildDeviceIdentifier(char const* version, char const* renderer)
{
    xCTString<char> sId("CI-");
    if (version)
    {
        sId.AddStr(version);
        sId.AddChar('-');
    }
    if (renderer)
        sId.AddStr(renderer);
    xCTString<char> sClean;
    // A slash left in would split the identifier into nested folders, while pruning compares a
    // single folder name. Version "ES 3.2" and renderer "GPU/1" give "CI-ES3.2-GPU1".
    for (unsigned i = 0; i < sId.GetLength(); ++i)
        if (!std::strchr(" /\\@?<>|*", sId.GetAt(i)))
            sClean.AddChar(sId.GetAt(i));
    return sClean;
}

bool xCGlProgramBinaryCache::Initialize(bool enabled, char const* version, char const* renderer,
                                        xCTStr<char> const& dataFolder)
{
    // State is reset before any early return, so a repeated call that fails leaves no folder or
    // formats from the earlier one. The identifier is set even when the cache is disabled.
    m_sDeviceId = BuildDeviceIdentifier(version, renderer);
    m_sFolder = xCTStr<char>();
    m_vFormats.Clear();
    m_bEnabled = false;
    if (!enabled)
        return false;
    if (dataFolder.IsEmpty())
    {
        xLog(xSLogLevel::Warn, c_szTag, "no private data folder: the program-binary cache is off");
        return false;
    }
    xCTString<char> sRoot(dataFolder);
    xFilePath::AddEndingSeparatorIfNone(sRoot);
    sRoot.AddStr("_LocalData/");
    m_sFolder = sRoot;
    m_sFolder.AddStr(c_szFolderPrefix);
    m_sFolder.AddStr(m_sDeviceId);
    m_sFolder.AddChar('/');
    if (!xCreateDirectory(m_sFolder, xSDirectoryCreate::eIfMissing, true))
    {
        xLog(xSLogLevel::Warn, c_szTag, "cannot make %s: the program-binary cache is off", m_sFolder.Sz());
        m_sFolder = xCTStr<char>();
        return false;
    }
    // A folder that cannot be removed is only logged; the cache is still enabled.
    _PruneOtherFolders(sRoot);
    m_bEnabled = true;
    return true;
}

void xCGlProgramBinaryCache::_PruneOtherFolders(xCTStr<char> const& root) const
{
    xCDirectoryContent oFolders;
    xGetDirectorySubDirectories(root, oFolders, "*", true);
    xCTString<char> sOwn(c_szFolderPrefix);
    sOwn.AddStr(m_sDeviceId);
    for (xSDirectoryContentEntry const& oEntry : oFolders)
    {
        // Only names with the cache's prefix are candidates, so other data under the root stays. A
        // candidate is emptied first because rmdir removes only empty directories.
        if (!xCTSz<char>(oEntry.m_sName.Sz(), nullptr).StartsWith(c_szFolderPrefix) || oEntry.m_sName.Equals(sOwn))
            continue;
        // Binaries of another driver or GPU are never loaded again.
        if (!xDeleteDirectoryContent(oEntry.m_sPath) || ::rmdir(oEntry.m_sPath.Sz()) != 0)
            xLog(xSLogLevel::Warn, c_szTag, "cannot remove the old cache folder %s", oEntry.m_sPath.Sz());
    }
}

void xCGlProgramBinaryCache::SetAvailableFormats(xInt32 const* formats, unsigned count)
{
    m_vFormats.Clear();
    if (count)
        m_vFormats.AddCopyRange(formats, count);
}

void xCGlProgramBinaryCache::BuildFileName(xCTStr<char> const& name, xUInt64 featureKey, xCTString<char>& out) const
{
    out = m_sFolder;
    out.AddStr(name);
    out.AddPrint("~UID%llu.bin", static_cast<unsigned long long>(featureKey));
}

bool xCGlProgramBinaryCache::Load(xCGlProgramBinaryKey const& key, xInt32& format, xCTVector<xUInt8>& bytes) const
{
    if (!m_bEnabled)
        return false;
    xCTString<char> sPath;
    BuildFileName(key, sPath);
    if (!xFile::GetFileExists(sPath.Sz()))
        return false;
    xCTVector<xUInt8> vFile;
    // Strictly greater, so the header reads below stay in bounds and the payload has at least one
    // byte.
    bool bValid = xGetBinaryFileContent(sPath, vFile) && vFile.GetCount() > c_uHeaderSize;
    if (bValid)
    {
        xUInt8 const* const pHeader = vFile.GetData();
        xUInt64 const u64Hash = xUInt64(GetU32(pHeader + 8)) | xUInt64(GetU32(pHeader + 12)) << 32;
        xInt32 const i32Format = xInt32(GetU32(pHeader + 16));
        unsigned const uSize = vFile.GetCount() - c_uHeaderSize;
        xUInt8 const* const pPayload = pHeader + c_uHeaderSize;
        // The whole word counts: a format that differs in its upper bytes only is another format.
        bool const bKnownFormat = m_vFormats.Find(i32Format) != xCt::uMax;
        // The offsets mirror those in Save. A 1028-byte file has 1000 payload bytes, and a stored
        // size other than 1000 fails before the checksum is computed.
        bValid = GetU32(pHeader) == c_u32Magic && GetU32(pHeader + 4) == c_u32Version && u64Hash == key.GetHash() &&
                 GetU32(pHeader + 20) == uSize && GetU32(pHeader + 24) == PayloadChecksum(pPayload, uSize) &&
                 bKnownFormat;
        if (bValid)
        {
            // The outputs are written only after every check has passed, so a failed load leaves
            // the caller's values alone.
            format = i32Format;
            bytes.Clear();
            bytes.AddCopyRange(pPayload, uSize);
        }
    }
    // Save refuses a path that exists, so a bad file left here would block its replacement.
    if (!bValid)
        xDeleteFile(sPath);
    return bValid;
}

bool xCGlProgramBinaryCache::Save(xCGlProgramBinaryKey const& key, xInt32 format, void const* bytes,
                                  unsigned size) const
{
    if (!m_bEnabled || size == 0)
        return false;
    xCTString<char> sPath;
    BuildFileName(key, sPath);
    // An existing file is kept and the answer is false without a warning; to replace it, call
    // Remove first.
    if (xFile::GetFileExists(sPath.Sz()))
        return false;
    xUInt8 au8Header[c_uHeaderSize];
    PutU32(au8Header, c_u32Magic);
    PutU32(au8Header + 4, c_u32Version);
    PutU32(au8Header + 8, xUInt32(key.GetHash()));
    PutU32(au8Header + 12, xUInt32(key.GetHash() >> 32));
    PutU32(au8Header + 16, xUInt32(format));
    PutU32(au8Header + 20, size);
    PutU32(au8Header + 24, PayloadChecksum(bytes, size));
    xCAtomicFileWriter oWriter;
    if (!oWriter.Open(sPath) || !oWriter.Write(au8Header, c_uHeaderSize) || !oWriter.Write(bytes, size) ||
        !oWriter.Commit())
    {
        xLog(xSLogLevel::Warn, c_szTag, "cannot write %s: %s", sPath.Sz(),
             oWriter.GetError() != 0 ? std::strerror(oWriter.GetError()) : "unknown reason");
        return false;
    }
    return true;
}

void xCGlProgramBinaryCache::Remove(xCGlProgramBinaryKey const& key) const
{
    // After a failed Initialize the folder is empty and the built path would be a bare relative
    // name; this test keeps the delete away from it.
    if (!m_bEnabled)
        return;
    xCTString<char> sPath;
    BuildFileName(key, sPath);
    if (xFile::GetFileExists(sPath.Sz()))
        xDeleteFile(sPath);
}
