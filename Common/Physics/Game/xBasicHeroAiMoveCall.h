// The game call that sends a basic hero to another object's position and
// rotation.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Game/Objects/xGoPtr.h"

class xCBasicHeroGo;

class xCBasicHeroAiMoveCall : public xIGameCall
{
    xMETA_CLASS(xCBasicHeroAiMoveCall, xIGameCall, 0x06EB2685u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCBasicHeroAiMoveCall();
    xCBasicHeroAiMoveCall(xCBasicHeroAiMoveCall const&) = delete;
    xCBasicHeroAiMoveCall& operator=(xCBasicHeroAiMoveCall const&) = delete;

    // The game call part, the hero, the destination.
    bool Serialize(xISerializer& serializer) override;
    // Nothing unless both references resolve.
    void Call() override;
    // "Ai Move <hero> to <destination>".
    void BuildShortName(xCTString<char>& name) const override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source) override;

    xCTGoPtr<xCBasicHeroGo> m_pHero;
    xCTGoPtr<xCGameObject> m_pDestination;
};
