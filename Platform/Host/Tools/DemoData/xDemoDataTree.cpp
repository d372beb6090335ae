// The demo data tree: cache records, cooked and text objects, plain files.
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"

#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xResourceCooking.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Kernel/Values/xMd5.h"
#include "Common/Render/Resources/xTexture.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace
{
// Lays out a data folder in the form the engine's archive manager reads. Entries are first
// collected in memory, then written as the used-resource cache and scanned back into the global
// archive manager; from then on the writers ask that manager where an entry's own file or cooked
// file belongs. So the AddEntry calls come first, WriteCacheAndScan next and the entry writers
// last, while WriteFile needs only the root. The destructor shuts the global manager down, so the
// tree has to outlive any lookup made through it. Failures come back as false or as an empty path.
constexpr char c_szTag[] = "xDemoDataTree";
constexpr char c_szCacheName[] = "UsedRscCache.xt.Android";
} // namespace

xCDemoDataTree::xCDemoDataTree(std::string const& root) : m_sRoot(root)
{
    // Paths are made by appending to the root, and WriteEntryFile cuts exactly its length off
    // again, so the slash must be part of it: "out" becomes "out/", and "out/" stays as it is.
    if (m_sRoot.empty() || m_sRoot.back() != '/')
        m_sRoot.push_back('/');
}

xCDemoDataTree::~xCDemoDataTree()
{
    // The manager is global, so it is shut down only if this tree called Init on it; the flag is
    // set right after Init, which also covers a scan that failed.
    if (m_bScanned)
        g_oArchiveManager.ShutDown();
}

// Only records the entry: it reaches the cache and the manager if it is added before
// WriteCacheAndScan. With atFolder an archive "A" gets the folder "@A", which goes into the cooked
// name but not into the cache's archive line. A null cookExtension is stored as an empty string.
void xCDemoDataTree::AddEntry(char const* archive, char const* path, char const* cookExtension, bool atFolder)
{
    xSEntry oEntry;
    oEntry.m_sArchive = archive;
    oEntry.m_sFolder = atFolder ? std::string("@") + archive : std::string(archive);
    oEntry.m_sPath = path;
    oEntry.m_sCookExtension = cookExtension ? cookExtension : "";
    m_vEntries.push_back(oEntry);
}

std::string xCDemoDataTree::BuildCookedPattern(xSEntry const& entry)
{
    std::string const sFolder = entry.m_sFolder + "/";
    xCTString<char> sName;
    _xComputeCookedBaseFileName(xCTStr<char>(), xCTStr<char>(sFolder.c_str()), xCTStr<char>(entry.m_sPath.c_str()),
                                xCTStr<char>(), sName);
    // The base name starts with the cooking folder's "/".
    std::string sPattern(sName.Sz() + 1);
    // With the base name "/a" and the extension ".gen" the result is "a.[RSCTYPE].gen".
    sPattern += ".";
    sPattern += c_sResourceTypePlaceholder.Sz();
    sPattern += entry.m_sCookExtension.empty() ? c_sGenCookExtension.Sz() : entry.m_sCookExtension;
    return sPattern;
}

bool xCDemoDataTree::WriteCacheAndScan()
{
    // Records in file order; the reader adds each at the front, so the
    // entries the manager lists come out reversed.
    std::string sCache;
    // Three lines per entry: archive, path, cooked pattern.
    for (xSEntry const& rEntry : m_vEntries)
        sCache += rEntry.m_sArchive + "\n" + rEntry.m_sPath + "\n" + BuildCookedPattern(rEntry) + "\n";
    if (!WriteFile(c_szCacheName, sCache))
        return false;
    // Init and the scan read what was just written, so the cache file has to be complete by now.
    g_oArchiveManager.Init(xCTStr<char>(m_sRoot.c_str()));
    m_bScanned = true;
    xCConfigFile oSettings;
    if (!g_oArchiveManager.ScanArchives(oSettings))
    {
        xLog(xSLogLevel::Error, c_szTag, "the used-resource cache of %s gives no archive", m_sRoot.c_str());
        return false;
    }
    return true;
}

xCArchiveEntry* xCDemoDataTree::_FindEntry(char const* archive, char const* path) const
{
    // Before the scan the manager is not asked at all: a call made too early ends as a logged
    // missing entry.
    xCArchive* const pArchive = m_bScanned ? g_oArchiveManager.FindArchive(xCTStr<char>(archive), false) : nullptr;
    xCArchiveEntry* const pEntry = pArchive ? pArchive->FindEntry(xCTStr<char>(path)) : nullptr;
    if (!pEntry)
        xLog(xSLogLevel::Error, c_szTag, "no entry %s in archive %s", path, archive);
    return pEntry;
}

std::string xCDemoDataTree::GetEntryPath(char const* archive, char const* path) const
{
    xCArchiveEntry const* const pEntry = _FindEntry(archive, path);
    if (!pEntry)
        return std::string();
    xCTString<char> sPath;
    xCArchiveManager::GetEntryFilePath(*pEntry, sPath);
    return std::string(sPath.Sz());
}

std::string xCDemoDataTree::GetCookedPath(char const* archive, char const* path, xIMetaClass const& resourceClass) const
{
    xCArchiveEntry const* const pEntry = _FindEntry(archive, path);
    if (!pEntry)
        return std::string();
    std::string sExtension = c_sGenCookExtension.Sz();
    // The extension must be the one BuildCookedPattern put in the cache, or the file would not
    // match its record. An empty one falls back to the general extension, as it does there; among
    // duplicate entries the last one with an extension wins.
    for (xSEntry const& rEntry : m_vEntries)
        if (rEntry.m_sArchive == archive && rEntry.m_sPath == path && !rEntry.m_sCookExtension.empty())
            sExtension = rEntry.m_sCookExtension;
    xCTString<char> sName;
    _xBuildCookedFileName(*pEntry, resourceClass, xCTStr<char>(sExtension.c_str()), c_sCookingFolder, sName);
    return std::string(sName.Sz());
}

bool xCDemoDataTree::WriteCooked(char const* archive, char const* path, xIMetaClass const& resourceClass,
                                 xISerializable& object)
{
    std::string const sPath = GetCookedPath(archive, path, resourceClass);
    if (sPath.empty() || !MakeParentFolders(sPath) ||
        !xISerializable::SaveContentToFile(object, xCTStr<char>(sPath.c_str()), true))
    {
        xLog(xSLogLevel::Error, c_szTag, "cannot write the cooked %s/%s", archive, path);
        return false;
    }
    return true;
}

bool xCDemoDataTree::WriteCookedTexture(char const* archive, char const* path, unsigned width, unsigned height,
                                        std::function<void(unsigned x, unsigned y, xUInt8* rgba)> const& texel)
{
    xCTexture oTexture;
    oTexture.SetDimensions(xCUInt2(width, height));
    oTexture.SetPixelFormat(xSTexturePixelFormat::eRGBA8);
    xUInt8* const pPixels = oTexture.GetOrAllocPixelsRawSize(xUInt32(width * height * 4), 4);
    if (!pPixels)
        return false;
    // Four bytes per texel, row after row: at width 96, texel (2, 1) starts at byte (96 + 2) * 4 =
    // 392.
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            texel(x, y, pPixels + (y * width + x) * 4);
    return WriteCooked(archive, path, *xTGetMetaClassOf<xCTexture>(), oTexture);
}

bool xCDemoDataTree::WriteText(char const* archive, char const* path, xISerializable& object)
{
    std::string const sPath = GetEntryPath(archive, path);
    if (sPath.empty() || !MakeParentFolders(sPath) ||
        !xISerializable::SaveContentToFile(object, xCTStr<char>(sPath.c_str()), false))
    {
        xLog(xSLogLevel::Error, c_szTag, "cannot write %s/%s", archive, path);
        return false;
    }
    return true;
}

bool xCDemoDataTree::WriteFile(std::string const& relative, std::string const& content)
{
    std::string const sPath = m_sRoot + relative;
    if (!MakeParentFolders(sPath))
        return false;
    // Binary mode keeps the line ends exactly as given on every platform.
    std::ofstream oFile(sPath, std::ios::binary | std::ios::trunc);
    oFile.write(content.data(), std::streamsize(content.size()));
    oFile.close();
    // Tested after close, so that one check covers a failed open, a failed write and a failed
    // final flush.
    if (!oFile)
    {
        xLog(xSLogLevel::Error, c_szTag, "cannot write %s", sPath.c_str());
        return false;
    }
    return true;
}

bool xCDemoDataTree::WriteEntryFile(char const* archive, char const* path, std::string const& content)
{
    std::string const sPath = GetEntryPath(archive, path);
    // WriteFile puts the root in front again, so it is cut off here; this relies on the manager's
    // path starting with the same root that Init was given.
    return !sPath.empty() && WriteFile(sPath.substr(m_sRoot.size()), content);
}

xCUniqueId xCDemoDataTree::MakeUniqueId(char const* name)
{
    xUInt8 au8Digest[16];
    xComputeMd5(name, xUInt32(std::strlen(name)), au8Digest);
    xCUniqueId oId;
    // The digest is read high byte first, whatever the machine's byte order: 01 02 03 04 gives
    // 0x01020304. The casts come before the shifts because a byte shifted by 24 as a signed int
    // could overflow.
    oId.m_u32Data1 = xUInt32(au8Digest[0]) << 24 | xUInt32(au8Digest[1]) << 16 | xUInt32(au8Digest[2]) << 8 | au8Digest[3];
    oId.m_u16Data2 = xUInt16(au8Digest[4] << 8 | au8Digest[5]);
    oId.m_u16Data3 = xUInt16(au8Digest[6] << 8 | au8Digest[7]);
    std::memcpy(oId.m_au8Data4, au8Digest + 8, 8);
    return oId;
}

bool xCDemoDataTree::MakeParentFolders(std::string const& path)
{
    std::error_code oError;
    std::filesystem::path const oParent = std::filesystem::path(path).parent_path();
    // A bare file name has no folder to make.
    if (oParent.empty())
        return true;
    // The error code decides, not the return value, which is also false when the folders already
    // exist.
    std::filesystem::create_directories(oParent, oError);
    if (oError)
        xLog(xSLogLevel::Error, c_szTag, "cannot make the folder %s: %s", oParent.c_str(), oError.message().c_str());
    return !oError;
}
