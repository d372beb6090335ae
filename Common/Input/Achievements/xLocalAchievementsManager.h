// The achievements manager without a platform service: the names of the
// completed achievements, in completion order, saved with the profile.
#pragma once

#include "Common/Input/Achievements/xAchievementsManager.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

class xISerializer;

class xCLocalAchievementsManager : public xIAchievementsManager
{
public:
    // Does not become current.
    xCLocalAchievementsManager();
    ~xCLocalAchievementsManager() override;

    bool CanResetProfile() const override { return true; }
    bool ResetProfile() override;
    void Clear();
    // Always knows: completed is whether the name is in the list.
    bool _IsAchievementCompleted(xCAchievement const& achievement, bool& completed) override;
    // Adds the name once; never fails.
    bool _CompleteAchievement(xCAchievement const& achievement) override;

    // A version word (0, ignored when read), then the names as a vector.
    bool Serialize(xISerializer& serializer, char const* name);

    xCTVector<xCTString<char>> const& GetCompleted() const { return m_vsCompleted; }

private:
    xCTVector<xCTString<char>> m_vsCompleted;
};
