// The achievements manager of the Android build: unlocks achievements on
// Play Games and remembers nothing itself. Its global object is the current
// manager from load on.
#pragma once

#include "Common/Input/Achievements/xAchievementsManager.h"

class xCAndroidAchievementsManager : public xIAchievementsManager
{
public:
    // Becomes the current manager.
    xCAndroidAchievementsManager();

    // Play Games is never asked: false, completed untouched.
    bool _IsAchievementCompleted(xCAchievement const& achievement, bool& completed) override;
    // Requests the unlock when signed in and the achievement has a platform
    // id; the unlock's outcome is not reported back.
    bool _CompleteAchievement(xCAchievement const& achievement) override;
};

extern xCAndroidAchievementsManager g_oAndroidAchMgr;
