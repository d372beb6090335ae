// The level calls that act on the hero: moving him onto a marker, and taking
// or releasing one of the game-call locks of his inputs.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Game/App/xKmClassTable.h"

class xCKmHeroGo;

class xCKmTeleportCall : public xIGameCall
{
    xMETA_CLASS(xCKmTeleportCall, xIGameCall, xKmClassId("xCKmTeleportCall"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCKmTeleportCall();
    xCKmTeleportCall(xCKmTeleportCall const&) = delete;
    xCKmTeleportCall& operator=(xCKmTeleportCall const&) = delete;

    // The call's part, the hero, the marker, the rotation flag.
    bool Serialize(xISerializer& serializer) override;
    // Nothing unless both the hero and the marker resolve.
    void Call() override;
    // "Teleport to <marker>".
    void BuildShortName(xCTString<char>& name) const override;
    // The hero empty or not found; the marker only when named and not found.
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source) override;
    void SetHeroPtrName(xCTStr<char> const& name);

    xCTGoPtr<xCKmHeroGo> m_pHero;
    xCTGoPtr<xCGameObject> m_pTeleport;
    bool m_bTeleportUsesRotation = true;
};

class xCKmDisableHeroCall : public xIGameCall
{
    xMETA_CLASS(xCKmDisableHeroCall, xIGameCall, xKmClassId("xCKmDisableHeroCall"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCKmDisableHeroCall();
    xCKmDisableHeroCall(xCKmDisableHeroCall const&) = delete;
    xCKmDisableHeroCall& operator=(xCKmDisableHeroCall const&) = delete;

    bool Serialize(xISerializer& serializer) override;
    // One lock taken (false) or released (true).
    void Call() override;
    // "Hero inputs active" or "Hero inputs inactive".
    void BuildShortName(xCTString<char>& name) const override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source) override;
    void SetHeroPtrName(xCTStr<char> const& name);

    xCTGoPtr<xCKmHeroGo> m_pHero;
    bool m_bEnableHero = false;
};
