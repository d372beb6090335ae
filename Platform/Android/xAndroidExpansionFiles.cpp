// The expansion files: zip or mounted image, the mount requests and their
// callbacks, and the mode the archive manager chooses the resource root by.
#include "Platform/Android/xAndroidExpansionFiles.h"

#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Platform/Android/xAndroid.h"

#include <android/log.h>
#include <android/obb.h>
#include <android/storage_manager.h>

#include <cstring>

namespace
{
// Finds the main and patch expansion files and makes their contents reachable. SetObbFileNames has
// to come first, as InitObbMode tests those names: a zip is opened at once, while an image is
// handed to the storage manager, which answers later through a callback. A shared counter goes up
// with each mount or unmount request and down with its callback, so callers can wait until it is 0
// and then read the mounted flags and paths. The mode tells which of the two ways is in use, not
// whether a mount has succeeded.
constexpr char c_szTag[] = "xAndroidLog";

constinit AStorageManager* g_pStorageManager = nullptr;
constinit AObbInfo* g_pMainObbInfo = nullptr;
constinit AObbInfo* g_pPatchObbInfo = nullptr;

// The build may carry the key (X_OBB_MOUNT_KEY, from a file outside the
// sources); SetObbMountKey replaces it.
#ifndef X_OBB_MOUNT_KEY
#define X_OBB_MOUNT_KEY ""
#endif

// Built at the first call, so it can be used whatever the order in which other files' globals are
// constructed.
xCTString<char>& GrabMountKey()
{
    static xCTString<char> s_sKey(X_OBB_MOUNT_KEY);
    return s_sKey;
}

void LogScan(char const* what, AObbInfo* info)
{
    __android_log_print(ANDROID_LOG_INFO, c_szTag, "Scan %s OBB file : \n\t-Package name : %s\n\t-VersionCode : %d \n\t-Flags : %d",
                        what, AObbInfo_getPackageName(info), AObbInfo_getVersion(info), AObbInfo_getFlags(info));
}

void RequestMount(xCTString<char> const& file, void* data)
{
    // The platform mounts only unencrypted images, with a null key.
    if (!GrabMountKey().IsEmpty())
        __android_log_write(ANDROID_LOG_WARN, c_szTag,
                            "An OBB mount key is set, but keyed mounts are not supported by the platform: "
                            "mounting without it");
    // Counted before the request is made, because the callback may run before the call returns and
    // would otherwise take the counter below 0.
    xAndroid::GetExpansionFiles().m_i32PendingOperations += 1;
    AStorageManager_mountObb(g_pStorageManager, file.Sz(), nullptr, &xAndroid::ObbMountCallBack, data);
}

void RequestUnmount(xCTString<char> const& file, bool force, void* data)
{
    xAndroid::GetExpansionFiles().m_i32PendingOperations += 1;
    AStorageManager_unmountObb(g_pStorageManager, file.Sz(), force ? 1 : 0, &xAndroid::ObbUnMountCallBack, data);
}

// The storage manager's answer for a file, "" when it has none.
xCTStr<char> MountedPathOf(xCTString<char> const& file)
{
    // Both a missing storage manager and a null answer become an empty string, so no string is
    // built from a null pointer.
    char const* const szPath = g_pStorageManager ? AStorageManager_getMountedObbPath(g_pStorageManager, file.Sz()) : nullptr;
    return xCTStr<char>(szPath ? szPath : "");
}
} // namespace

namespace xAndroid
{
char const* const g_szMainExpansionFileId = "main";
char const* const g_szPatchExpansionFileId = "patch";

androidExpansionFiles& GetExpansionFiles()
{
    static androidExpansionFiles s_oFiles;
    return s_oFiles;
}

void SetObbMountKey(xCTStr<char> const& key)
{
    GrabMountKey() = key;
}

// With folder "/obb", version 7 and package "a.b" the main file is "/obb/main.7.a.b.obb".
// IdentifyObb relies on the name starting with the identifier and a dot, so the two must change
// together.
void SetObbFileNames(xCTStr<char> const& obbFolder, int versionCode, xCTStr<char> const& packageName)
{
    androidExpansionFiles& oFiles = GetExpansionFiles();
    oFiles.m_sMainFile = xCTStr<char>();
    oFiles.m_sPatchFile = xCTStr<char>();
    xStringBlindFormat(oFiles.m_sMainFile, "{}/main.{}.{}.obb", obbFolder, versionCode, packageName);
    xStringBlindFormat(oFiles.m_sPatchFile, "{}/patch.{}.{}.obb", obbFolder, versionCode, packageName);
}

// Without a main file it returns before setting a mode and never looks for a patch. A zip leaves
// no operation pending; an image leaves one, or two if there is a patch file.
void InitObbMode()
{
    androidExpansionFiles& oFiles = GetExpansionFiles();
    if (oFiles.m_sMainFile.IsEmpty() || !xFile::GetFileExists(oFiles.m_sMainFile.Sz()))
    {
        __android_log_write(ANDROID_LOG_ERROR, c_szTag,
                            "OBB expansion file NOT found. (This log can occur because you are using external or internal storage)");
        return;
    }
    __android_log_write(ANDROID_LOG_INFO, c_szTag, "Main OBB expansion file found");

    if (xFile::IsFileAZipFile(oFiles.m_sMainFile.Sz()))
    {
        __android_log_write(ANDROID_LOG_INFO, c_szTag, "Main OBB expansion file is ZIP");
        if (xFile::OpenMasterZipFile(oFiles.m_sMainFile.Sz()))
            oFiles.m_bZipOpened = true;
        else
            __android_log_print(ANDROID_LOG_ERROR, c_szTag, "Cannot open ZIP OBB file %s", oFiles.m_sMainFile.Sz());
        return;
    }

    __android_log_write(ANDROID_LOG_INFO, c_szTag, "Main OBB expansion file is JOBB");
    // Set before the mount is even requested, so from here until the callback the mode is 1 while
    // CheckMainObbMounted still returns false.
    oFiles.m_bStorageMode = true;
    if (!g_pStorageManager)
        g_pStorageManager = AStorageManager_new();
    if (!g_pStorageManager)
    {
        __android_log_write(ANDROID_LOG_ERROR, c_szTag, "Storage Manager NOT created.");
        xFATAL_STOP();
    }

    __android_log_print(ANDROID_LOG_INFO, c_szTag, "Main OBB is mounted : %d",
                        AStorageManager_isObbMounted(g_pStorageManager, oFiles.m_sMainFile.Sz()));
    // A recreated activity scans again: the earlier scan is freed first.
    AObbInfo_delete(g_pMainObbInfo);
    g_pMainObbInfo = AObbScanner_getObbInfo(oFiles.m_sMainFile.Sz());
    if (g_pMainObbInfo)
    {
        LogScan("main", g_pMainObbInfo);
        // A different version is only logged, and so is a failed scan; the mount is requested in
        // either case.
        if (AObbInfo_getVersion(g_pMainObbInfo) != GetVersionCode())
            __android_log_write(ANDROID_LOG_ERROR, c_szTag, "Version code NOT compatible between apk and obb");
    }
    else
        __android_log_write(ANDROID_LOG_ERROR, c_szTag, "Main OBBInfo NOT created");
    __android_log_print(ANDROID_LOG_INFO, c_szTag, "Mounting main OBB : %s", oFiles.m_sMainFile.Sz());
    RequestMount(oFiles.m_sMainFile, nullptr);

    // The patch is optional, so its absence is no error and leaves just the main mount pending.
    if (oFiles.m_sPatchFile.IsEmpty() || !xFile::GetFileExists(oFiles.m_sPatchFile.Sz()))
        return;
    __android_log_write(ANDROID_LOG_INFO, c_szTag, "Patch OBB expansion file found");
    __android_log_print(ANDROID_LOG_INFO, c_szTag, "Patch OBB is mounted : %d",
                        AStorageManager_isObbMounted(g_pStorageManager, oFiles.m_sPatchFile.Sz()));
    AObbInfo_delete(g_pPatchObbInfo);
    g_pPatchObbInfo = AObbScanner_getObbInfo(oFiles.m_sPatchFile.Sz());
    if (g_pPatchObbInfo)
        LogScan("patch", g_pPatchObbInfo);
    else
        __android_log_write(ANDROID_LOG_ERROR, c_szTag,
                            "Patch OBBInfo NOT created. OBBInfo available only with OBB created by jOBB");
    __android_log_print(ANDROID_LOG_INFO, c_szTag, "Mounting patch OBB : %s", oFiles.m_sPatchFile.Sz());
    RequestMount(oFiles.m_sPatchFile, nullptr);
}

// Covers mounts and unmounts of both files together; it does not tell which one is outstanding or
// whether it succeeded.
bool IsObbOperationPending()
{
    return GetExpansionFiles().m_i32PendingOperations.load() != 0;
}

// Only an image has to be mounted, so with a zip or no expansion file the answer is true.
bool CheckMainObbMounted()
{
    androidExpansionFiles const& oFiles = GetExpansionFiles();
    if (!oFiles.m_bStorageMode || oFiles.m_bMainMounted)
        return true;
    __android_log_write(ANDROID_LOG_ERROR, c_szTag, "Main OBB expansion file NOT mounted");
    return false;
}

// 1 stands for a mounted image, 2 for an opened zip and 0 for neither; the image wins if both
// flags are set.
int GetObbMode()
{
    androidExpansionFiles const& oFiles = GetExpansionFiles();
    if (oFiles.m_bStorageMode)
        return 1;
    return oFiles.m_bZipOpened ? 2 : 0;
}

bool GetIsMainObbMounted()
{
    return GetExpansionFiles().m_bMainMounted;
}

bool GetIsPatchObbMounted()
{
    return GetExpansionFiles().m_bPatchMounted;
}

xCTString<char> GetMainObbMountedPath()
{
    return GetExpansionFiles().m_sMainMountedPath;
}

xCTString<char> GetPatchObbMountedPath()
{
    return GetExpansionFiles().m_sPatchMountedPath;
}

// The result says only that the request was made. Success shows later in the mounted flag, once no
// operation is pending.
bool MountMainObb(void* data)
{
    RequestMount(GetExpansionFiles().m_sMainFile, data);
    return true;
}

bool MountPatchObb(void* data)
{
    RequestMount(GetExpansionFiles().m_sPatchFile, data);
    return true;
}

bool UnMountMainObb(bool force, void* data)
{
    RequestUnmount(GetExpansionFiles().m_sMainFile, force, data);
    return true;
}

bool UnMountPatchObb(bool, void* data)
{
    RequestUnmount(GetExpansionFiles().m_sPatchFile, false, data);
    return true;
}

// The unmounts are only requested here, so the flags change when their callbacks arrive. The
// storage manager is kept, as those requests still depend on it and a later InitObbMode uses it
// again.
void DeinitObbs()
{
    androidExpansionFiles const& oFiles = GetExpansionFiles();
    if (g_pStorageManager && AStorageManager_isObbMounted(g_pStorageManager, oFiles.m_sMainFile.Sz()))
        UnMountMainObb(true, nullptr);
    if (g_pStorageManager && AStorageManager_isObbMounted(g_pStorageManager, oFiles.m_sPatchFile.Sz()))
        UnMountPatchObb(false, nullptr);
    AObbInfo_delete(g_pMainObbInfo);
    AObbInfo_delete(g_pPatchObbInfo);
    g_pMainObbInfo = nullptr;
    g_pPatchObbInfo = nullptr;
}

// Points the two outputs at the flag and path of the file that the storage manager names. They are
// left untouched when it returns false, so callers must test the result first.
bool IdentifyObb(char const* file, bool*& mountedFlag, xCTString<char>*& mountedPath)
{
    if (!file)
        return false;
    char const* const szSlash = std::strrchr(file, '/');
    char const* const szName = szSlash ? szSlash + 1 : file;
    // For "/obb/main.7.a.b.obb" the name is "main.7.a.b.obb" and the length 4, which matches
    // "main". Comparing lengths too keeps "mainly.obb", with 6, from matching.
    size_t const uLength = std::strcspn(szName, ".");
    androidExpansionFiles& oFiles = GetExpansionFiles();
    auto const Is = [szName, uLength](char const* id) { return std::strlen(id) == uLength && std::strncmp(szName, id, uLength) == 0; };
    if (Is(g_szMainExpansionFileId))
    {
        mountedFlag = &oFiles.m_bMainMounted;
        mountedPath = &oFiles.m_sMainMountedPath;
        return true;
    }
    if (Is(g_szPatchExpansionFileId))
    {
        mountedFlag = &oFiles.m_bPatchMounted;
        mountedPath = &oFiles.m_sPatchMountedPath;
        return true;
    }
    return false;
}

void ObbMountCallBack(char const* file, int32_t state, void*)
{
    bool* pbMounted = nullptr;
    xCTString<char>* psPath = nullptr;
    if (IdentifyObb(file, pbMounted, psPath))
    {
        // A file that was already mounted, say by an earlier activity, is as usable as a newly
        // mounted one, so both states set the flag and fetch the path.
        if (state == AOBB_STATE_MOUNTED || state == AOBB_STATE_ERROR_ALREADY_MOUNTED)
        {
            *pbMounted = true;
            *psPath = MountedPathOf(xCTString<char>(file));
        }
        else if (state == AOBB_STATE_UNMOUNTED)
            *pbMounted = false;
        else
            __android_log_print(ANDROID_LOG_ERROR, c_szTag, "Cannot mount the OBB file %s (state %d)", file, int(state));
    }
    // Comes last, so a thread that sees the counter at 0 finds the flag and path already written.
    // It also runs for failures and unknown files, or a waiter would never finish.
    GetExpansionFiles().m_i32PendingOperations -= 1;
}

// Leaves the mounted path as it was, so the path means something only while the flag is set. Any
// other state, such as a refused unmount, keeps the flag.
void ObbUnMountCallBack(char const* file, int32_t state, void*)
{
    bool* pbMounted = nullptr;
    xCTString<char>* psPath = nullptr;
    if (IdentifyObb(file, pbMounted, psPath))
    {
        if (state == AOBB_STATE_MOUNTED || state == AOBB_STATE_ERROR_ALREADY_MOUNTED)
            *pbMounted = true;
        else if (state == AOBB_STATE_UNMOUNTED)
            *pbMounted = false;
    }
    GetExpansionFiles().m_i32PendingOperations -= 1;
}

void _SetObbMountRequested(bool requested)
{
    GetExpansionFiles().m_bStorageMode = requested;
}

void _SetObbZipOpened(bool opened)
{
    GetExpansionFiles().m_bZipOpened = opened;
}

void _SetMainObbMountedPath(xCTStr<char> const& path)
{
    GetExpansionFiles().m_sMainMountedPath = path;
}

// Returns everything but the mount key to its starting state. No request may be outstanding: a
// late callback would take the counter from 0 to -1, and IsObbOperationPending would then stay
// true.
void _ResetExpansionFiles()
{
    AObbInfo_delete(g_pMainObbInfo);
    AObbInfo_delete(g_pPatchObbInfo);
    g_pMainObbInfo = nullptr;
    g_pPatchObbInfo = nullptr;
    AStorageManager_delete(g_pStorageManager);
    g_pStorageManager = nullptr;
    androidExpansionFiles& oFiles = GetExpansionFiles();
    oFiles.m_bZipOpened = oFiles.m_bStorageMode = oFiles.m_bMainMounted = oFiles.m_bPatchMounted = false;
    oFiles.m_i32PendingOperations = 0;
    oFiles.m_sMainFile = oFiles.m_sPatchFile = oFiles.m_sMainMountedPath = oFiles.m_sPatchMountedPath = xCTStr<char>();
}
} // namespace xAndroid
