// The Android achievements manager over the Play Games service.
#include "Common/Input/Achievements/xAndroidAchievementsManager.h"

#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Platform/Android/xGooglePlayGameService.h"

// Sends unlock requests to Play Games and never answers whether an achievement is completed. An
// achievement's completion therefore stays unknown until a request goes out, after which the
// caller caches it as completed.
xCAndroidAchievementsManager g_oAndroidAchMgr;

xCAndroidAchievementsManager::xCAndroidAchievementsManager() : xIAchievementsManager(true)
{
}

bool xCAndroidAchievementsManager::_IsAchievementCompleted(xCAchievement const&, bool&)
{
    return false;
}

bool xCAndroidAchievementsManager::_CompleteAchievement(xCAchievement const& achievement)
{
    xCTString<char> const sName(achievement.GetName());
    xLog(xSLogLevel::Info, "xAndroidAchievementsManager", "Achievement %s", sName.Sz());
    // Refusing while signed out leaves the completion unrecorded, so a later attempt can still
    // send the request.
    if (!xAndroid::GpgIsSignedIn())
        return false;
    xCTString<char> const sPlatformId(achievement.GetPlatformId());
    xLog(xSLogLevel::Info, "xAndroidAchievementsManager", "DeclString %s", sPlatformId.Sz());
    if (sPlatformId.IsEmpty())
        return false;
    xLog(xSLogLevel::Info, "xAndroidAchievementsManager", "Achievement %s : request unlock.\n", sPlatformId.Sz());
    xAndroid::GpgUnlockAchievement(sPlatformId.Sz());
    // True means that the request was made, not that Play Games confirmed it.
    return true;
}
