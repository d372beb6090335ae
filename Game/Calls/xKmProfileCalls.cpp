// The achievement, statistic and store-review level calls.
#include "Game/Calls/xKmProfileCalls.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Game/Levels/xGameStateStack.h"
#include "Game/Calls/xKmCallSupport.h"
#include "Game/Menus/xKmAskForReviewMessageGs.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Settings/xKmSku.h"

// Two of these calls write to the player's profile and the third reads it to decide whether to
// push a question over the current game state. They fetch the profile with GrabKmProfile at the
// moment of the call and do nothing when there is none. An empty achievement id or statistic name
// also ends the call early, and in that case the short name falls back to the base class's.
xREGISTER_CLASS(xCKmAchievementCompleteCall);
xREGISTER_CLASS(xCKmAchievementStatCall);
xREGISTER_CLASS(xCKmReviewOpportunityCall);

void xCKmAchievementCompleteCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Achievement complete"_xs).Version(1, 1).Icon("Editor/Icon/icon_achievement_complete_32.png"_xs);
    xMETA_ATTRIBUTE(oClass, 0x083A37EC, m_sAchievementId);
}

bool xCKmAchievementCompleteCall::Serialize(xISerializer& serializer)
{
    // The numbers are stored even when m_bUseProgress is false, so the layout is the same for both
    // settings of the flag.
    return xIGameCall::Serialize(serializer) && serializer.Serialize(m_sAchievementId, "") &&
           serializer.Serialize(m_uProgress, "") && serializer.Serialize(m_uMaximum, "") &&
           serializer.Serialize(m_bUseProgress, "");
}

bool xCKmAchievementCompleteCall::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    // The base class gets the first chance to handle the change. Because of the ||, the former
    // name is tried when the base reports false, and true means that one of the two handled it.
    return xIGameCall::OnLoadingChangedClassHierarchy(info) ||
           info.HandleClassNameChange(xCTStr<char>(c_szFormerName), "xCKmAchievementCompleteCall"_xs);
}

void xCKmAchievementCompleteCall::Call()
{
    if (m_sAchievementId.IsEmpty())
        return;
    // The flag switches both numbers together. With progress 3 and maximum 10 the profile gets 3
    // of 10 when the flag is set, and 1 of 1 when it is clear, whatever the two members hold.
    if (xCKmProfile* const pProfile = GrabKmProfile())
        pProfile->SetAchievementProgress(m_sAchievementId, m_bUseProgress ? m_uProgress : 1u,
                                         m_bUseProgress ? m_uMaximum : 1u);
}

void xCKmAchievementCompleteCall::BuildShortName(xCTString<char>& name) const
{
    if (m_sAchievementId.IsEmpty())
        xIGameCall::BuildShortName(name);
    else
        name = m_sAchievementId;
}

void xCKmAchievementStatCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta)
        .Label("Achievement stat"_xs)
        .Version(1, 0)
        .Icon("Editor/Icon/icon_achievement_stat_32.png"_xs);
}

bool xCKmAchievementStatCall::Serialize(xISerializer& serializer)
{
    return xIGameCall::Serialize(serializer) && serializer.Serialize(m_sStatName, "") &&
           serializer.Serialize(m_uAmount, "") && serializer.Serialize(m_bIncrement, "");
}

void xCKmAchievementStatCall::Call()
{
    if (m_sStatName.IsEmpty())
        return;
    xCKmProfile* const pProfile = GrabKmProfile();
    if (!pProfile)
        return;
    if (m_bIncrement)
        pProfile->IncrementUIntStat(m_sStatName, m_uAmount);
    else
        pProfile->MaximixeUIntStat(m_sStatName, m_uAmount);
}

void xCKmAchievementStatCall::BuildShortName(xCTString<char>& name) const
{
    if (m_sStatName.IsEmpty())
        xIGameCall::BuildShortName(name);
    else
        name = m_sStatName;
}

void xCKmReviewOpportunityCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Review opportunity"_xs);
}

bool xCKmReviewOpportunityCall::CanOffer(xCKmProfile const& profile)
{
    // One refusal or one completed review is enough to end the offers, whatever the asked count
    // is.
    return profile.m_uReviewRefusedCount == 0 && profile.m_uReviewDoneCount == 0 &&
           profile.m_uReviewAskedCount <= c_uMaxAsked;
}

void xCKmReviewOpportunityCall::Call()
{
    if (!xKmSku::IsTablet())
        return;
    xCKmProfile* const pProfile = GrabKmProfile();
    xCKmGameScene* const pScene = xKmGetCallScene(*this);
    // A null scene gives a null game, so the single test of pGame below covers both.
    xIGame* const pGame = pScene ? pScene->GetGame() : nullptr;
    if (!pProfile || !pGame || !CanOffer(*pProfile))
        return;
    xIGameState* const pTop = pGame->GetStateStack().GetTop();
    if (!pTop)
        return;
    // The new state is created after the last early return, so a declined offer allocates nothing.
    // The call keeps no pointer to it, and the counts that CanOffer reads are not changed here.
    pTop->PushChildState(pGame->GetStepTime(), *new xCKmAskForReviewMessageGs());
}
