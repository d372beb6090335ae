// The game call that moves an object onto another, with its rotation on request.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGameCall.h"

class xCBasicTeleportCall : public xIGameCall
{
    xMETA_CLASS(xCBasicTeleportCall, xIGameCall, 0x06EAFF7F);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCBasicTeleportCall();
    xCBasicTeleportCall(xCBasicTeleportCall const&) = delete;
    xCBasicTeleportCall& operator=(xCBasicTeleportCall const&) = delete;

    // The game call part, the object, the destination, the rotation flag.
    bool Serialize(xISerializer& serializer) override;
    // Nothing unless both references resolve.
    void Call() override;
    // "Teleport <object> to <destination>".
    void BuildShortName(xCTString<char>& name) const override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source) override;

    xCTGoPtr<xCGameObject> m_pObject;
    xCTGoPtr<xCGameObject> m_pDestination;
    bool m_bApplyRotation = true;
};
