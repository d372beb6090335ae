// The conditional game call: asks its probe and fires its success or its
// failure signal by the answer.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Logic/xGameProbe.h"

class xCConditionalGameCall : public xIGameCall
{
    xMETA_CLASS(xCConditionalGameCall, xIGameCall, 0x000022E4);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The probe and both signals answer their look-ups through the call.
    xCConditionalGameCall();
    xCConditionalGameCall(xCConditionalGameCall const&) = delete;
    xCConditionalGameCall& operator=(xCConditionalGameCall const&) = delete;

    // The game call part, the probe embedded, then both signals.
    bool Serialize(xISerializer& serializer) override;
    void Call() override;
    // The probe's short name, then " ?".
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;

    xCGameProbe m_oProbe;
    xCGameCallSignal m_oSignalSuccess;
    xCGameCallSignal m_oSignalFailure;
};
