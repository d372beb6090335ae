// The game call that changes the scene's master level: to the level it
// names, or to the sender's own level when it names none.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Logic/xGameCall.h"

class xCSetMasterLevelGameCall : public xIGameCall
{
    xMETA_CLASS(xCSetMasterLevelGameCall, xIGameCall, 0x000005D2);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCSetMasterLevelGameCall() = default;
    xCSetMasterLevelGameCall(xCSetMasterLevelGameCall const&) = delete;
    xCSetMasterLevelGameCall& operator=(xCSetMasterLevelGameCall const&) = delete;

    bool Serialize(xISerializer& serializer) override;
    // Nothing without the sender's scene, or with neither a level nor a sender.
    void Call() override;
    // "This level" for none, else the level's path.
    void BuildShortName(xCTString<char>& name) const override;
    void GameCheck(xSGameCheck::EType, xCGameReport&, xIGameAtom const*) override {}
    virtual void SetLevelRef(xCTResourceRef<xCGameStream> const& reference);

    xCTResourceRef<xCGameStream> m_oLevelRef;
};
