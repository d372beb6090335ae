// The local achievements manager: completed names in memory, and their
// stored form inside the profile.
#include "Common/Input/Achievements/xLocalAchievementsManager.h"

#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Keeps completed achievements as a list of names: _CompleteAchievement adds to it,
// _IsAchievementCompleted looks a name up, and Serialize carries the list to or from the profile.
xCLocalAchievementsManager::xCLocalAchievementsManager() : xIAchievementsManager(false)
{
}

xCLocalAchievementsManager::~xCLocalAchievementsManager() = default;

bool xCLocalAchievementsManager::ResetProfile()
{
    Clear();
    return true;
}

void xCLocalAchievementsManager::Clear()
{
    m_vsCompleted.Clear();
}

bool xCLocalAchievementsManager::_IsAchievementCompleted(xCAchievement const& achievement, bool& completed)
{
    // Find gives an index, so 0 is a hit; ~0u alone means the name is absent.
    completed = m_vsCompleted.Find(xCTString<char>(achievement.GetName())) != ~0u;
    return true;
}

bool xCLocalAchievementsManager::_CompleteAchievement(xCAchievement const& achievement)
{
    m_vsCompleted.AddCopyIfNotFound(xCTString<char>(achievement.GetName()));
    return true;
}

bool xCLocalAchievementsManager::Serialize(xISerializer& serializer, char const* name)
{
    // The version goes through first; if that fails, the names are left untouched.
    unsigned uVersion = 0;
    if (!serializer.Serialize(uVersion, ""))
        return false;
    return xSTSerialize<xCTVector<xCTString<char>>>::Serialize(serializer, m_vsCompleted, name);
}
