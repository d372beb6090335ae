// The master archive: entry lookup, folder listings and opening entries.
#include "Common/Kernel/Files/xZipAssetManager.h"

#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"
#include "Common/Kernel/Files/xDirectoryContent.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Files/xZipAsset.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <cstring>
#include <strings.h>

xCZipAssetManager g_oZipMgr;

namespace
{
void _LogOpenFailure(char const* reason, char const* name)
{
    xCTString<char> sLine;
    sLine.Print("xCZipAssetManager: %s: %s", reason, name);
    xLogText(xSLogLevel::Error, "xZipAssetManager", sLine.Sz());
}

// Deflate never packs more than 1032 bytes into one.
constexpr xUInt64 c_uMaxDeflateRatio = 1032;
constexpr xUInt16 c_uDeflate = 8;

// The sizes come from the archive's directory, which a damaged or forged file
// fills as it likes: no entry holds more than the archive, nor inflates past
// what its method can reach. Null when they are plausible, else why not.
char const* _CheckEntrySizes(xSZipEntryStat const& stat, xUInt64 archiveSize)
{
    if (stat.m_uCompressedSize > archiveSize)
        return "the entry claims more data than the archive holds";
    if (stat.m_uMethod == 0 && stat.m_uUncompressedSize > archiveSize)
        return "the stored entry claims more data than the archive holds";
    if (stat.m_uMethod == c_uDeflate && stat.m_uUncompressedSize / c_uMaxDeflateRatio > stat.m_uCompressedSize)
        return "the entry claims to inflate past what deflate can reach";
    // Stored entries are read from the archive as they go; inflated ones are held whole.
    if (stat.m_uMethod != 0 && stat.m_uUncompressedSize > xCZipAssetManager::c_uMaxInflatedSize)
        return "the entry inflates past the 64 MiB one entry may take";
    if (stat.m_uUncompressedSize > xCt::uMax)
        return "the entry is too large to inflate";
    return nullptr;
}

// The name itself, or a copy in fixed with every "\" turned into "/".
char const* _FixSeparators(char const* name, xCTString<char>& fixed)
{
    if (!std::strchr(name, '\\'))
        return name;
    fixed = name;
    fixed.Replace('\\', '/');
    return fixed.Sz();
}
} // namespace

xCZipAssetManager::xCZipAssetManager() = default;

xCZipAssetManager::~xCZipAssetManager()
{
    _EndReader();
}

void xCZipAssetManager::_EndReader()
{
    for (xCZipAsset* pAsset : m_vpOpenAssets)
        pAsset->_DetachArchive();
    m_oReader.End();
}

xCZipAssetManager& xCZipAssetManager::Get()
{
    return g_oZipMgr;
}

bool xCZipAssetManager::OpenZipArchive(char const* path)
{
    _EndReader();
    return m_oReader.Open(path);
}

void xCZipAssetManager::CloseZipArchive()
{
    _EndReader();
}

xInt64 xCZipAssetManager::_Locate(char const* name) const
{
    xCTString<char> sFixed;
    return m_oReader.LocateEntry(_FixSeparators(name, sFixed));
}

bool xCZipAssetManager::IsAssetExisting(char const* name, bool& isFolder)
{
    xInt64 const iIndex = _Locate(name);
    if (iIndex < 0)
        return false;
    isFolder = m_oReader.IsEntryADirectory(unsigned(iIndex));
    return true;
}

bool xCZipAssetManager::HasEntriesUnder(char const* folder) const
{
    xCTString<char> sFixed;
    xCTString<char> sFolder(xCTStr<char>(_FixSeparators(folder, sFixed)));
    if (!sFolder.IsEmpty() && !sFolder.EndsWith('/'))
        sFolder._AddChar('/');
    unsigned const uCount = m_oReader.GetEntriesCount();
    for (unsigned i = 0; i < uCount; ++i)
    {
        xSZipEntryStat oStat;
        if (m_oReader.GetEntryStat(i, oStat) && strncasecmp(oStat.m_szName, sFolder.Sz(), sFolder.GetLength()) == 0)
            return true;
    }
    return false;
}

bool xCZipAssetManager::GetAssetSize(char const* name, xUInt64& size)
{
    xInt64 const iIndex = _Locate(name);
    xSZipEntryStat oStat;
    if (iIndex < 0 || !m_oReader.GetEntryStat(unsigned(iIndex), oStat))
        return false;
    // A size no open would accept is none.
    if (char const* const szWrong = _CheckEntrySizes(oStat, m_oReader.GetArchiveSize()))
    {
        _LogOpenFailure(szWrong, oStat.m_szName);
        return false;
    }
    size = oStat.m_uUncompressedSize;
    return true;
}

void xCZipAssetManager::GetDirectorySubDirectories(char const* folder, xCDirectoryContent& content)
{
    _List(folder, true, content);
}

void xCZipAssetManager::GetDirectoryFiles(char const* folder, xCDirectoryContent& content)
{
    _List(folder, false, content);
}

void xCZipAssetManager::_List(char const* folder, bool folders, xCDirectoryContent& content)
{
    xCTString<char> sFixed;
    char const* const szFolder = _FixSeparators(folder, sFixed);
    std::size_t const uPrefix = std::strlen(szFolder);
    unsigned const uCount = m_oReader.GetEntriesCount();
    for (unsigned i = 0; i < uCount; ++i)
    {
        xSZipEntryStat oStat;
        if (!m_oReader.GetEntryStat(i, oStat))
        {
            _EndReader();
            xFATAL_STOP();
        }
        if (m_oReader.IsEntryADirectory(i) != folders || std::strncmp(oStat.m_szName, szFolder, uPrefix) != 0)
            continue;
        // A name given twice (letter case aside) is its first entry's, as for
        // every lookup: a later one is not listed.
        if (m_oReader.LocateEntry(oStat.m_szName) != xInt64(i))
            continue;
        char const* const szRest = oStat.m_szName + uPrefix;
        char const* const szSlash = std::strchr(szRest, '/');
        // One level deeper: a folder's first "/" ends it, a file has none.
        if (folders ? (!szSlash || szSlash[1] != 0) : szSlash != nullptr)
            continue;
        unsigned const uRest = unsigned(std::strlen(szRest));
        xSDirectoryContentEntry& oEntry = content.Add();
        oEntry.m_sName = xCTStr<char>(szRest, folders ? uRest - 1 : uRest);
        oEntry.m_sPath = "/ZZ/";
        oEntry.m_sPath._AddStr(xCTStr<char>(oStat.m_szName));
    }
}

xCZipAsset* xCZipAssetManager::OpenAssetForRead(char const* name)
{
    xInt64 const iIndex = _Locate(name);
    if (iIndex < 0)
        return nullptr;
    unsigned const uIndex = unsigned(iIndex);
    xSZipEntryStat oStat;
    if (!m_oReader.GetEntryStat(uIndex, oStat))
    {
        // The archive is taken for broken: every later lookup fails.
        _LogOpenFailure("cannot read the entry's record, the archive is closed", name);
        _EndReader();
        return nullptr;
    }
    if (oStat.m_bEncrypted)
    {
        _LogOpenFailure("encrypted entries cannot be read", oStat.m_szName);
        return nullptr;
    }

    if (char const* const szWrong = _CheckEntrySizes(oStat, m_oReader.GetArchiveSize()))
    {
        _LogOpenFailure(szWrong, oStat.m_szName);
        return nullptr;
    }

    xCZipAsset* const pAsset = new xCZipAsset;
    if (oStat.m_uMethod != 0)
    {
        // Inflated into a block that grows with the data, not one of the
        // recorded size; the checks above bound both the ratio and the total.
        xByte* pContent = nullptr;
        if (!m_oReader.ExtractToBlock(uIndex, oStat.m_uUncompressedSize, pContent))
        {
            delete pAsset;
            return nullptr;
        }
        pAsset->_SetContent(pContent, unsigned(oStat.m_uUncompressedSize));
    }
    else
    {
        if (!pAsset->_OpenStored(m_oReader, uIndex, oStat.m_uUncompressedSize))
        {
            _LogOpenFailure("cannot read the stored entry", oStat.m_szName);
            delete pAsset;
            return nullptr;
        }
    }
    m_vpOpenAssets.AddCopy(pAsset);
    return pAsset;
}

xInt32 xCZipAssetManager::Read(xCZipAsset& asset, void* buffer, unsigned size)
{
    return asset.ReadAvailable(buffer, size);
}

void xCZipAssetManager::CloseAsset(xCZipAsset& asset)
{
    unsigned const uSlot = m_vpOpenAssets.Find(&asset);
    if (uSlot != xCt::uMax)
        m_vpOpenAssets.Remove(uSlot);
    delete &asset;
}
