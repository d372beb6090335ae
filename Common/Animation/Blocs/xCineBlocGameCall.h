// The bloc that fires a game-call signal when entered.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGameCallSignal.h"

class xCCineBlocGameCall : public xIInstantCineBloc
{
    xMETA_CLASS(xCCineBlocGameCall, xICineBloc, 0x071EE29Eu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCCineBlocGameCall();
    ~xCCineBlocGameCall() override;

    // The base, then the signal (post-loaded when read).
    bool Serialize(xISerializer& serializer) override;
    void GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const override;
    // Registers the signal in the context's scene.
    void LoadData() override;
    void OnPostGameRegister() override;
    void UnloadData() override;
    // Fires from the context's game and scene (empty without a scene) at the context's position.
    void Entering(xSTime const& time) override;

    xCGameCallSignal m_oGameSignal;

private:
    bool m_bSignalRegistered = false;
};
