// The one place that knows whether an achievement is completed and records or
// unlocks it. One manager is current at a time; achievements register with
// it and keep a pointer to it.
#pragma once

#include "Common/Input/Achievements/xAchievement.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Strings/xStr.h"

class xIAchievementsManager
{
public:
    // With becomeCurrent the new manager replaces the current one.
    explicit xIAchievementsManager(bool becomeCurrent);
    // No current manager afterwards when this one was it; registered
    // achievements are not unlinked.
    virtual ~xIAchievementsManager();
    xIAchievementsManager(xIAchievementsManager const&) = delete;
    xIAchievementsManager& operator=(xIAchievementsManager const&) = delete;

    // The singleton xCTSingleton<xIAchievementsManager>; null when none is.
    static xIAchievementsManager* GetCurrent();
    static void SetCurrent(xIAchievementsManager* manager);

    virtual bool CanResetProfile() const { return false; }
    virtual bool ResetProfile() { return false; }
    // Links the achievement first in the list; one already in a list is refused.
    virtual void RegisterAchievement(xCAchievement& achievement);
    // Only for an achievement in this manager's list; others are refused.
    virtual void UnregisterAchievement(xCAchievement& achievement);
    // False when the manager cannot tell; completed is then untouched.
    virtual bool _IsAchievementCompleted(xCAchievement const& achievement, bool& completed) = 0;
    virtual bool _CompleteAchievement(xCAchievement const& achievement) = 0;

    // The two operations above, recording the answer in the achievement.
    bool CompleteAchievement(xCAchievement& achievement);
    bool IsAchievementCompleted(xCAchievement& achievement, bool& completed);
    // The first achievement of the name from the front (the one registered last).
    bool CompleteAchievementByName(xCTStr<char> const& name);
    xCAchievement* FindAchievementByName(xCTStr<char> const& name) const;

    xCTNodeList<xCAchievement, 0u> const& GetAchievements() const { return m_oAchievements; }

private:
    xCTNodeList<xCAchievement, 0u> m_oAchievements;
};
