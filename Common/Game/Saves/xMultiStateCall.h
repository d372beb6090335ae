// The game call "Progress modify": sets a multi-state store's state from
// level logic, applying it at once on request.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGameCall.h"

class xCMultiStateStoreGo;

class xCMultiStateCall : public xIGameCall
{
    xMETA_CLASS(xCMultiStateCall, xIGameCall, 0x06AECD41);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCMultiStateCall();
    xCMultiStateCall(xCMultiStateCall const&) = delete;
    xCMultiStateCall& operator=(xCMultiStateCall const&) = delete;

    // The game call part, the store reference, the index, the apply flag.
    bool Serialize(xISerializer& serializer) override;
    // Nothing when the store is not in the game.
    void Call() override;

    xCTGoPtr<xCMultiStateStoreGo> m_pStore;
    unsigned m_uStateIndex = 0;
    bool m_bApplyNow = false;
};
