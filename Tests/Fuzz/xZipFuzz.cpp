// libFuzzer target: any bytes as the master archive; every entry is listed,
// opened, read in chunks and sought, through the manager and the file layer.
#include "Common/Kernel/Files/xDirectoryContent.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFileOpen.h"
#include "Common/Kernel/Files/xZipAsset.h"
#include "Common/Kernel/Files/xZipAssetManager.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
// Larger entries would only measure the allocator: a compressed entry is
// inflated into memory whole.
constexpr xUInt64 c_uMaxInflated = 16u << 20;
constexpr unsigned c_uMaxEntries = 64;

std::string const& ArchivePath()
{
    static std::string const s_sPath = [] {
        char const* const szTmp = std::getenv("TMPDIR");
        std::string sTemplate = std::string(szTmp && szTmp[0] ? szTmp : "/tmp") + "/xzipfuzz_XXXXXX";
        int const iFile = mkstemp(sTemplate.data());
        if (iFile < 0)
            std::abort();
        close(iFile);
        return sTemplate;
    }();
    return s_sPath;
}

void ReadThroughTheFileLayer(char const* name)
{
    std::string const sPath = std::string("/ZZ/") + name;
    FILE* pHandle = nullptr;
    if (!xFile::OpenFile(pHandle, sPath.c_str(), xCFileOpen::BinaryReadExisting))
        return;
    unsigned uSize = 0;
    xFile::GetFileSize(pHandle, uSize);
    char acBuffer[4096];
    bool bEnd = false;
    while (xFile::ReadFile(pHandle, acBuffer, sizeof(acBuffer), &bEnd))
    {
    }
    xFile::SeekFileToPosition(pHandle, uSize / 2);
    xFile::ReadFileTextLine(pHandle, acBuffer, sizeof(acBuffer), &bEnd);
    xFile::SeekFileToPosition(pHandle, uSize + 7);
    unsigned uCount = 0;
    xFile::ReadFileAvailable(pHandle, acBuffer, sizeof(acBuffer), uCount);
    xFile::CloseFile(pHandle);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    FILE* const pFile = std::fopen(ArchivePath().c_str(), "wb");
    if (!pFile)
        return 0;
    std::fwrite(data, 1, size, pFile);
    std::fclose(pFile);
    bool const bOpened = g_oZipMgr.OpenZipArchive(ArchivePath().c_str());
    // The archive keeps its file open: the name can go at once, and nothing
    // is left behind when the run ends.
    std::remove(ArchivePath().c_str());
    if (!bOpened)
        return 0;

    xCDirectoryContent oContent;
    g_oZipMgr.GetDirectoryFiles("", oContent);
    g_oZipMgr.GetDirectorySubDirectories("", oContent);

    xCZipReader const& oReader = g_oZipMgr.GetReader();
    unsigned const uEntries = oReader.GetEntriesCount();
    for (unsigned i = 0; i < uEntries && i < c_uMaxEntries && g_oZipMgr.IsOpen(); ++i)
    {
        xSZipEntryStat oStat;
        if (!oReader.GetEntryStat(i, oStat))
            continue;
        // The name is the archive's: copy it before a failure can end the reader.
        std::string const sName = oStat.m_szName;
        // The size of the entry the name opens, which for a name given twice
        // is not entry i: large ones only slow the run down.
        xUInt64 uSize = 0;
        if (g_oZipMgr.GetAssetSize(sName.c_str(), uSize) && uSize > c_uMaxInflated)
            continue;
        bool bFolder = false;
        g_oZipMgr.IsAssetExisting(sName.c_str(), bFolder);
        if (bFolder)
            g_oZipMgr.GetDirectoryFiles(sName.c_str(), oContent);
        ReadThroughTheFileLayer(sName.c_str());
    }
    g_oZipMgr.CloseZipArchive();
    return 0;
}
