// The game call that gives the player one entry of a collectible set: the
// entry is marked found, a new one shows the set's progress, and the set's
// journal opens at the entry.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Kernel/Strings/xString.h"
#include "Game/App/xKmClassTable.h"

class xCKmCollectibleGo;

class xCKmCollectibleTakeCall : public xIGameCall
{
    xMETA_CLASS(xCKmCollectibleTakeCall, xIGameCall, xKmClassId("xCKmCollectibleTakeCall"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 1;

    xCKmCollectibleTakeCall();
    xCKmCollectibleTakeCall(xCKmCollectibleTakeCall const&) = delete;
    xCKmCollectibleTakeCall& operator=(xCKmCollectibleTakeCall const&) = delete;
    ~xCKmCollectibleTakeCall() override;

    bool Serialize(xISerializer& serializer) override;
    void Call() override;
    // "Take <set>:<entry>".
    void BuildShortName(xCTString<char>& name) const override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;

    xCTGoPtr<xCKmCollectibleGo> m_pCollectibleSet;
    xCTString<char> m_sEntryId;
    bool m_bOpenJournal = true;
    bool m_bShowProgress = true;
};
