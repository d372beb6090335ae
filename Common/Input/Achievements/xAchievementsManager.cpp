// The achievements manager base: the current manager, the list of registered
// achievements and the completion requests by achievement or by name.
#include "Common/Input/Achievements/xAchievementsManager.h"

#include "Common/Kernel/Memory/xSingleton.h"
#include "Common/Kernel/Diagnostics/xLog.h"

// Holds the current manager, a linked list of registered achievements, and the requests made on
// them. Registration links an achievement and gives it a pointer back to the manager, through
// which its own queries and completions then run. Derived classes supply the two underscore
// operations that answer or unlock; the public versions call them and write the result into the
// achievement.
xIAchievementsManager::xIAchievementsManager(bool becomeCurrent)
{
    if (becomeCurrent)
        SetCurrent(this);
}

xIAchievementsManager::~xIAchievementsManager()
{
    // Tested so that destroying a manager that has already been replaced leaves its successor
    // current.
    if (GetCurrent() == this)
        SetCurrent(nullptr);
}

xIAchievementsManager* xIAchievementsManager::GetCurrent()
{
    return *xCTSingleton<xIAchievementsManager>::_GrabPointer();
}

void xIAchievementsManager::SetCurrent(xIAchievementsManager* manager)
{
    *xCTSingleton<xIAchievementsManager>::_GrabPointer() = manager;
}

void xIAchievementsManager::RegisterAchievement(xCAchievement& achievement)
{
    // A second link would corrupt both lists.
    if (achievement.IsInList())
    {
        xLogText(xSLogLevel::Error, "xAchievementsManager",
                 "Achievements manager: achievement already registered, not registered again");
        return;
    }
    achievement._SetManager(this);
    m_oAchievements.AddFirst(achievement);
}

void xIAchievementsManager::UnregisterAchievement(xCAchievement& achievement)
{
    // The list is compared before removal, since taking a node out through a list it does not
    // belong to would damage the links.
    if (achievement.GetList() != &m_oAchievements)
    {
        xLogText(xSLogLevel::Error, "xAchievementsManager",
                 "Achievements manager: achievement not registered here, not unregistered");
        return;
    }
    m_oAchievements.Remove(achievement);
    // From here on the achievement can no longer reach this manager, and Complete succeeds only if
    // a yes is already cached.
    achievement._SetManager(nullptr);
}

bool xIAchievementsManager::CompleteAchievement(xCAchievement& achievement)
{
    if (!_CompleteAchievement(achievement))
        return false;
    // Recorded only after success, so a refused request leaves the earlier answer in place.
    achievement._SetCompletion(xCTriBool::True);
    return true;
}

bool xIAchievementsManager::IsAchievementCompleted(xCAchievement& achievement, bool& completed)
{
    if (!_IsAchievementCompleted(achievement, completed))
        return false;
    // Both yes and no are recorded, which ends the achievement's own asking.
    achievement._SetCompletion(xCTriBool(completed));
    return true;
}

bool xIAchievementsManager::CompleteAchievementByName(xCTStr<char> const& name)
{
    xCAchievement* const pAchievement = FindAchievementByName(name);
    // An unknown name gives a null pointer and so returns false without reaching the manager.
    return pAchievement && CompleteAchievement(*pAchievement);
}

xCAchievement* xIAchievementsManager::FindAchievementByName(xCTStr<char> const& name) const
{
    // Registration adds at the front, so among equal names the newest registration is found first.
    for (xCAchievement const& oAchievement : m_oAchievements)
        if (oAchievement.GetName().Equals(name))
            return const_cast<xCAchievement*>(&oAchievement);
    return nullptr;
}
