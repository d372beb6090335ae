// The condition: asks its probe when triggered and fires its true or its
// false signal; nothing when the probe cannot answer.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Logic/xGameProbe.h"
#include "Common/Game/Objects/xImmaterialGo.h"

class xCConditionGo : public xIImmaterialGo
{
    xMETA_CLASS(xCConditionGo, xIImmaterialGo, 0x00002030u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCConditionGo();

    // The game-object part, the true signal, the false signal (from minor
    // 1) and the probe as an embedded object.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;

    void Sc_TriggerIn();

    xCGameCallSignal m_oCallTrue;
    xCGameCallSignal m_oCallFalse;
    xCGameProbe m_oProbe;
};
