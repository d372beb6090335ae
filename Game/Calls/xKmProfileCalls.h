// The level calls that write the player's profile: an achievement's
// progress, a statistic, and the offer to rate the game in the store.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Kernel/Strings/xString.h"
#include "Game/App/xKmClassTable.h"

class xCKmProfile;

class xCKmAchievementCompleteCall : public xIGameCall
{
    xMETA_CLASS(xCKmAchievementCompleteCall, xIGameCall, xKmClassId("xCKmAchievementCompleteCall"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    // The class's name in older levels.
    static constexpr char const* c_szFormerName = "xCKmAchievementCall";

    bool Serialize(xISerializer& serializer) override;
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    // Without the progress flag the achievement completes (1 of 1).
    void Call() override;
    void BuildShortName(xCTString<char>& name) const override;

    xCTString<char> m_sAchievementId;
    unsigned m_uProgress = 1;
    unsigned m_uMaximum = 1;
    bool m_bUseProgress = false;
};

class xCKmAchievementStatCall : public xIGameCall
{
    xMETA_CLASS(xCKmAchievementStatCall, xIGameCall, xKmClassId("xCKmAchievementStatCall"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    // Increments, or takes the larger (which the profile does not keep).
    void Call() override;
    void BuildShortName(xCTString<char>& name) const override;

    xCTString<char> m_sStatName;
    unsigned m_uAmount = 1;
    bool m_bIncrement = false;
};

class xCKmReviewOpportunityCall : public xIGameCall
{
    xMETA_CLASS(xCKmReviewOpportunityCall, xIGameCall, xKmClassId("xCKmReviewOpportunityCall"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    // Offers after which the question is not asked again.
    static constexpr unsigned c_uMaxAsked = 3;

    // Touch editions only: the question pushed over the top game state
    // while the profile allows another offer.
    void Call() override;
    static bool CanOffer(xCKmProfile const& profile);
};
