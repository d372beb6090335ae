// The asset manager on the host: the package's assets are the files of a
// folder, less what default packaging leaves out of a package: dot-files and
// dot-folders, and folders whose names begin with "_".
#include <android/asset_manager.h>

#include "xHost/xHostAndroid.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

struct AAssetManager
{
    std::string m_sFolder;
    // A package without assets: no folder.
    bool m_bEmpty = false;
};

struct AAsset
{
    std::FILE* m_pFile;
    off_t m_iLength;
    off_t m_iPosition;
};

struct AAssetDir
{
    std::vector<std::string> m_vNames;
    size_t m_uNext;
};

namespace
{
// A name inside the package: relative, and never climbing out of the folder,
// as nothing outside the package can be opened on the device.
bool IsPackageName(char const* name)
{
    if (!name || name[0] == '/')
        return false;
    std::string const sName(name);
    size_t uStart = 0;
    while (uStart <= sName.size())
    {
        size_t uEnd = sName.find('/', uStart);
        if (uEnd == std::string::npos)
            uEnd = sName.size();
        if (sName.compare(uStart, uEnd - uStart, "..") == 0)
            return false;
        uStart = uEnd + 1;
    }
    return true;
}

// Default packaging leaves out dot-names, and folders named "_...".
bool IsPackagedEntry(std::string const& entry, bool folder)
{
    return !entry.empty() && entry[0] != '.' && !(folder && entry[0] == '_');
}

// Whether every folder of the name is packaged, and its last part too (a
// folder when lastIsFolder).
bool IsPackagedName(char const* name, bool lastIsFolder)
{
    std::string const sName(name);
    if (sName.empty())
        return true;
    size_t uStart = 0;
    for (;;)
    {
        size_t const uEnd = sName.find('/', uStart);
        bool const bLast = uEnd == std::string::npos;
        std::string const sPart = sName.substr(uStart, bLast ? std::string::npos : uEnd - uStart);
        // "a//b" and a trailing "/" name no entry of their own.
        if (!sPart.empty() && !IsPackagedEntry(sPart, bLast ? lastIsFolder : true))
            return false;
        if (bLast)
            return true;
        uStart = uEnd + 1;
    }
}

std::string FullPath(AAssetManager const& manager, char const* name)
{
    return name[0] ? manager.m_sFolder + "/" + name : manager.m_sFolder;
}
} // namespace

AAssetManager* xHost::CreateAssetManager(char const* folder)
{
    struct stat oStat;
    if (!folder || stat(folder, &oStat) != 0 || !S_ISDIR(oStat.st_mode))
        return nullptr;
    AAssetManager* const pManager = new AAssetManager;
    pManager->m_sFolder = folder;
    while (pManager->m_sFolder.size() > 1 && pManager->m_sFolder.back() == '/')
        pManager->m_sFolder.pop_back();
    return pManager;
}

AAssetManager* xHost::CreateEmptyAssetManager()
{
    AAssetManager* const pManager = new AAssetManager;
    pManager->m_bEmpty = true;
    return pManager;
}

void xHost::DestroyAssetManager(AAssetManager* manager)
{
    delete manager;
}

extern "C" AAsset* AAssetManager_open(AAssetManager* manager, const char* filename, int)
{
    if (!manager || manager->m_bEmpty || !IsPackageName(filename) || !filename[0] || !IsPackagedName(filename, false))
        return nullptr;
    std::string const sPath = FullPath(*manager, filename);
    struct stat oStat;
    if (stat(sPath.c_str(), &oStat) != 0 || !S_ISREG(oStat.st_mode))
        return nullptr;
    std::FILE* const pFile = std::fopen(sPath.c_str(), "rb");
    if (!pFile)
        return nullptr;
    return new AAsset{pFile, off_t(oStat.st_size), 0};
}

extern "C" int AAsset_read(AAsset* asset, void* buffer, size_t count)
{
    if (!asset || (!buffer && count))
        return -1;
    off_t const iLeft = asset->m_iLength - asset->m_iPosition;
    size_t const uWanted = std::min<size_t>(count, size_t(iLeft > 0 ? iLeft : 0));
    // An int answer: one read gives at most 2 GiB.
    size_t const uAsked = std::min<size_t>(uWanted, 0x7FFFFFFF);
    if (uAsked == 0)
        return 0;
    if (std::fseek(asset->m_pFile, long(asset->m_iPosition), SEEK_SET) != 0)
        return -1;
    size_t const uRead = std::fread(buffer, 1, uAsked, asset->m_pFile);
    if (uRead == 0 && std::ferror(asset->m_pFile))
        return -1;
    asset->m_iPosition += off_t(uRead);
    return int(uRead);
}

extern "C" off_t AAsset_seek(AAsset* asset, off_t offset, int whence)
{
    if (!asset)
        return -1;
    off_t iBase;
    switch (whence)
    {
    case SEEK_SET: iBase = 0; break;
    case SEEK_CUR: iBase = asset->m_iPosition; break;
    case SEEK_END: iBase = asset->m_iLength; break;
    default: return -1;
    }
    off_t const iPosition = iBase + offset;
    if (iPosition < 0 || iPosition > asset->m_iLength)
        return -1;
    asset->m_iPosition = iPosition;
    return iPosition;
}

extern "C" off_t AAsset_getLength(AAsset* asset)
{
    return asset ? asset->m_iLength : -1;
}

extern "C" off_t AAsset_getRemainingLength(AAsset* asset)
{
    return asset ? asset->m_iLength - asset->m_iPosition : -1;
}

extern "C" void AAsset_close(AAsset* asset)
{
    if (!asset)
        return;
    std::fclose(asset->m_pFile);
    delete asset;
}

extern "C" AAssetDir* AAssetManager_openDir(AAssetManager* manager, const char* dirName)
{
    if (!manager || !IsPackageName(dirName ? dirName : ""))
        return nullptr;
    std::string const sFolder = FullPath(*manager, dirName ? dirName : "");
    // A missing or unpackaged folder lists nothing, as on the device.
    AAssetDir* const pAssetDir = new AAssetDir{{}, 0};
    DIR* const pDir =
        !manager->m_bEmpty && IsPackagedName(dirName ? dirName : "", true) ? opendir(sFolder.c_str()) : nullptr;
    if (!pDir)
        return pAssetDir;
    while (dirent const* pEntry = readdir(pDir))
    {
        struct stat oStat;
        std::string const sPath = sFolder + "/" + pEntry->d_name;
        if (stat(sPath.c_str(), &oStat) == 0 && S_ISREG(oStat.st_mode) && IsPackagedEntry(pEntry->d_name, false))
            pAssetDir->m_vNames.push_back(pEntry->d_name);
    }
    closedir(pDir);
    // A stable order, whatever the file system's.
    std::sort(pAssetDir->m_vNames.begin(), pAssetDir->m_vNames.end());
    return pAssetDir;
}

extern "C" const char* AAssetDir_getNextFileName(AAssetDir* assetDir)
{
    if (!assetDir || assetDir->m_uNext >= assetDir->m_vNames.size())
        return nullptr;
    return assetDir->m_vNames[assetDir->m_uNext++].c_str();
}

extern "C" void AAssetDir_close(AAssetDir* assetDir)
{
    delete assetDir;
}
