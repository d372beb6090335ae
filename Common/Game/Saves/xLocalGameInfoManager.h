// The one manager of the device's user profiles: the profile list and the
// current profile. The global instance registers itself as the singleton.
#pragma once

#include "Common/Game/Saves/xLocalGameInfo.h"
#include "Common/Kernel/Memory/xSingleton.h"
#include "Common/Kernel/Strings/xString.h"

class xCLocalGameInfoManager : public xCLocalGameInfo, public xCTSingleton<xCLocalGameInfoManager>
{
public:
    xCLocalGameInfoManager() = default;
    xCLocalGameInfoManager(xCLocalGameInfoManager const&) = delete;
    xCLocalGameInfoManager& operator=(xCLocalGameInfoManager const&) = delete;

    // The manager is stored as the plain profile list.
    xIMetaClass* GetMetaClass() const override;

    // Appends a profile with the default values and makes it current.
    void CreateDefaultProfile();
    // Reads "xProject/UserProfiles.xb" under the user's folder; on success
    // its profiles replace the list and the last becomes current. A missing
    // file changes nothing; a damaged one is logged and kept aside.
    bool LoadFromDisk();
    // Writes the list there as a whole, or leaves the former file.
    bool SaveToDisk() const;
    // "<user folder>xProject/UserProfiles.xb"; false (logged) without a home folder.
    static bool GetProfilesPath(xCTString<char>& path);
    // Null while there is no current profile.
    xCUserProfile* GetCurrentProfile();
    xCUserProfile const* GetCurrentProfile() const;

private:
    // Kept as an index: the profile storage moves when the list grows.
    unsigned m_uCurrentProfile = xCt::uMax;
};

extern xCLocalGameInfoManager g_oCLocalGameInfoManager;
