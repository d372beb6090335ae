// The storage manager and the expansion-file scanner on the host: images are
// folders with a record file; mounts are kept process-wide, as the system's,
// and every answer comes through the callback on a thread of its own.
#include <android/log.h>
#include <android/obb.h>
#include <android/storage_manager.h>

#include "xHost/xHostStorage.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>

struct AStorageManager
{
    int m_iUnused;
};

struct AObbInfo
{
    std::string m_sPackageName;
    int32_t m_i32Version;
    int32_t m_i32Flags;
};

namespace
{
constexpr char c_szRecordName[] = "/xHostObb.txt";

std::atomic<bool> g_bAvailable{true};
// Under g_oMountsProtect.
std::string g_sOwnerPackage;
std::mutex g_oMountsProtect;

struct xSMount
{
    std::string m_sFolder;
    // Mounted for every caller only once the answer is being delivered.
    bool m_bDelivered = false;
};
// Mounted image file name to its mount; the strings stay put until erased.
std::map<std::string, xSMount>& GrabMounts()
{
    static std::map<std::string, xSMount> s_oMounts;
    return s_oMounts;
}

struct xSRecord
{
    std::string m_sPackageName;
    int m_iVersion = 0;
    int m_iFlags = 0;
    std::string m_sKey;
};

bool ReadRecord(char const* folder, xSRecord& record)
{
    struct stat oStat;
    if (!folder || stat(folder, &oStat) != 0 || !S_ISDIR(oStat.st_mode))
        return false;
    std::ifstream oFile(std::string(folder) + c_szRecordName);
    if (!oFile)
        return false;
    std::string sLine;
    while (std::getline(oFile, sLine))
    {
        size_t const uEqual = sLine.find('=');
        if (uEqual == std::string::npos)
            continue;
        std::string const sName = sLine.substr(0, uEqual);
        std::string const sValue = sLine.substr(uEqual + 1);
        if (sName == "package")
            record.m_sPackageName = sValue;
        else if (sName == "version")
            record.m_iVersion = std::atoi(sValue.c_str());
        else if (sName == "flags")
            record.m_iFlags = std::atoi(sValue.c_str());
        else if (sName == "key")
            record.m_sKey = sValue;
    }
    return true;
}

// The answer travels with copies only: the manager may be gone by then. A
// mount shows as mounted from its delivery on.
void Answer(AStorageManager_obbCallbackFunc callback, std::string file, int32_t state, void* data)
{
    std::thread([callback, sFile = std::move(file), state, data]() {
        if (state == AOBB_STATE_MOUNTED)
        {
            std::lock_guard<std::mutex> const oLock(g_oMountsProtect);
            if (auto const it = GrabMounts().find(sFile); it != GrabMounts().end())
                it->second.m_bDelivered = true;
        }
        if (callback)
            callback(sFile.c_str(), state, data);
    }).detach();
}

// Under the lock: the mount of the file once delivered, else null.
xSMount const* FindDelivered(char const* filename)
{
    auto const it = GrabMounts().find(filename);
    return it != GrabMounts().end() && it->second.m_bDelivered ? &it->second : nullptr;
}
} // namespace

bool xHost::WriteObbImageRecord(char const* folder, char const* packageName, int version, int flags,
                                char const* key)
{
    if (!folder)
        return false;
    std::ofstream oFile(std::string(folder) + c_szRecordName);
    oFile << "package=" << (packageName ? packageName : "") << "\nversion=" << version << "\nflags=" << flags
          << "\nkey=" << (key ? key : "") << "\n";
    return bool(oFile);
}

void xHost::SetStorageManagerAvailable(bool available)
{
    g_bAvailable = available;
}

void xHost::SetObbOwnerPackage(char const* packageName)
{
    std::lock_guard<std::mutex> const oLock(g_oMountsProtect);
    g_sOwnerPackage = packageName ? packageName : "";
}

void xHost::ForgetObbMounts()
{
    std::lock_guard<std::mutex> const oLock(g_oMountsProtect);
    GrabMounts().clear();
}

extern "C" AStorageManager* AStorageManager_new(void)
{
    return g_bAvailable ? new AStorageManager{0} : nullptr;
}

extern "C" void AStorageManager_delete(AStorageManager* manager)
{
    delete manager;
}

extern "C" void AStorageManager_mountObb(AStorageManager* manager, const char* filename, const char* key,
                                         AStorageManager_obbCallbackFunc callback, void* data)
{
    if (!manager || !filename)
        return;
    int32_t iState = AOBB_STATE_MOUNTED;
    xSRecord oRecord;
    {
        std::lock_guard<std::mutex> const oLock(g_oMountsProtect);
        // Keyed (encrypted) images are no longer supported by the platform:
        // only a null key mounts, and only an image made without one.
        if (GrabMounts().count(filename))
            iState = AOBB_STATE_ERROR_ALREADY_MOUNTED;
        else if (key || !ReadRecord(filename, oRecord) || !oRecord.m_sKey.empty())
            iState = AOBB_STATE_ERROR_COULD_NOT_MOUNT;
        // Another package's image is not this caller's to mount.
        else if (!g_sOwnerPackage.empty() && oRecord.m_sPackageName != g_sOwnerPackage)
        {
            iState = AOBB_STATE_ERROR_PERMISSION_DENIED;
            __android_log_print(ANDROID_LOG_ERROR, "StorageManager", "%s belongs to the package %s, not to %s", filename,
                                oRecord.m_sPackageName.c_str(), g_sOwnerPackage.c_str());
        }
        else
            GrabMounts()[filename] = {filename, false};
    }
    Answer(callback, filename, iState, data);
}

extern "C" void AStorageManager_unmountObb(AStorageManager* manager, const char* filename, const int,
                                           AStorageManager_obbCallbackFunc callback, void* data)
{
    if (!manager || !filename)
        return;
    int32_t iState;
    {
        std::lock_guard<std::mutex> const oLock(g_oMountsProtect);
        iState = GrabMounts().erase(filename) ? AOBB_STATE_UNMOUNTED : AOBB_STATE_ERROR_NOT_MOUNTED;
    }
    Answer(callback, filename, iState, data);
}

extern "C" int AStorageManager_isObbMounted(AStorageManager* manager, const char* filename)
{
    if (!manager || !filename)
        return 0;
    std::lock_guard<std::mutex> const oLock(g_oMountsProtect);
    return FindDelivered(filename) ? 1 : 0;
}

extern "C" const char* AStorageManager_getMountedObbPath(AStorageManager* manager, const char* filename)
{
    if (!manager || !filename)
        return nullptr;
    std::lock_guard<std::mutex> const oLock(g_oMountsProtect);
    xSMount const* const pMount = FindDelivered(filename);
    return pMount ? pMount->m_sFolder.c_str() : nullptr;
}

extern "C" AObbInfo* AObbScanner_getObbInfo(const char* filename)
{
    xSRecord oRecord;
    if (!ReadRecord(filename, oRecord))
        return nullptr;
    return new AObbInfo{oRecord.m_sPackageName, oRecord.m_iVersion, oRecord.m_iFlags};
}

extern "C" void AObbInfo_delete(AObbInfo* obbInfo)
{
    delete obbInfo;
}

extern "C" const char* AObbInfo_getPackageName(AObbInfo* obbInfo)
{
    return obbInfo ? obbInfo->m_sPackageName.c_str() : nullptr;
}

extern "C" int32_t AObbInfo_getVersion(AObbInfo* obbInfo)
{
    return obbInfo ? obbInfo->m_i32Version : 0;
}

extern "C" int32_t AObbInfo_getFlags(AObbInfo* obbInfo)
{
    return obbInfo ? obbInfo->m_i32Flags : 0;
}
