// The package's expansion files: a main file, and optionally a patch file,
// next to the package. A main file that is a zip archive is opened as the
// master zip ("/ZZ/" paths); any other is mounted with the storage manager,
// which answers on a thread of its own, and its mounted folder becomes the
// resource root.
#pragma once

#include "Common/Kernel/Strings/xString.h"

#include <atomic>
#include <cstdint>

namespace xAndroid
{
struct androidExpansionFiles
{
    bool m_bZipOpened = false;
    bool m_bStorageMode = false;
    bool m_bMainMounted = false;
    bool m_bPatchMounted = false;
    // Mount and unmount requests whose callback has not come yet. The
    // callbacks write the flags and paths before they count down, so they
    // are read only once this is 0.
    std::atomic<int32_t> m_i32PendingOperations{0};
    xCTString<char> m_sMainFile;
    xCTString<char> m_sPatchFile;
    xCTString<char> m_sMainMountedPath;
    xCTString<char> m_sPatchMountedPath;
};

// The one record, built on first use.
androidExpansionFiles& GetExpansionFiles();

extern char const* const g_szMainExpansionFileId;
extern char const* const g_szPatchExpansionFileId;

// The key the images were made with: a setting the launcher provides, never
// built into the program and never logged.
void SetObbMountKey(xCTStr<char> const& key);

// "{folder}/main.{version}.{package}.obb" and the patch file alike.
void SetObbFileNames(xCTStr<char> const& obbFolder, int versionCode, xCTStr<char> const& packageName);

// Opens the main file as the master zip, or asks for the main and patch
// mounts (game thread, once, before the application initialises).
void InitObbMode();
// No request is waiting for its callback.
bool IsObbOperationPending();
// After the pending requests were answered: false, with an error logged,
// when the main image was handed for mounting and did not mount, so no
// resource root exists.
bool CheckMainObbMounted();

bool GetIsMainObbMounted();
bool GetIsPatchObbMounted();
xCTString<char> GetPatchObbMountedPath();

// Requests that the callbacks answer; true.
bool MountMainObb(void* data);
bool MountPatchObb(void* data);
bool UnMountMainObb(bool force, void* data);
// Always without force.
bool UnMountPatchObb(bool force, void* data);
// Unmounts what is mounted (main with force, patch without) and deletes the
// scanned information.
void DeinitObbs();

// The storage manager's callbacks.
void ObbMountCallBack(char const* file, int32_t state, void* data);
void ObbUnMountCallBack(char const* file, int32_t state, void* data);
// True for the main or the patch file, with that file's flag and path.
bool IdentifyObb(char const* file, bool*& mountedFlag, xCTString<char>*& mountedPath);

// Back to the state at load, deleting the storage manager and the scanned
// information without unmounting; for tests, once nothing is pending.
void _ResetExpansionFiles();
} // namespace xAndroid
