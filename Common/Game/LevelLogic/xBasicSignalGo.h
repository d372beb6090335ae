// The basic signal: a placed logic object without position that fires its
// one signal on its own: when the level starts, on the first scene update
// after the start, on every update, or when a script triggers it. Its
// enabled flag gates the scripted trigger alone.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xImmaterialGo.h"

struct xSTime;

// The saved state of a basic signal: its enabled flag.
class xCGoStateBasicSignalGo : public xIGoState
{
    xMETA_CLASS(xCGoStateBasicSignalGo, xIGoState, 0x08CC6660u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;

    bool m_bActive = false;
};

class xCBasicSignalGo : public xIImmaterialGo
{
    xMETA_CLASS(xCBasicSignalGo, xIImmaterialGo, 0x00001FA4u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCBasicSignalGo();

    // The game-object part, the active-on-start and trigger-on-start flags,
    // the signal, the every-update flag (from minor 1) and the first-update
    // flag (from minor 2).
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    void GameStart() override;
    void GameStop() override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    // A loaded disabled state also ends per-update firing; loading never fires.
    void LoadGoState(xIGoState const& state) override;

    // The step function: fires, then leaves unless firing on every update.
    void GameUpdateSignal(xSTime const& time);

    void Sc_SetEnabled(bool enabled) { m_bEnabled = enabled; }
    void Sc_Enable() { m_bEnabled = true; }
    void Sc_Disable() { m_bEnabled = false; }
    // Fires once when enabled.
    void Sc_Trigger();

    bool IsEnabled() const { return m_bEnabled; }
    bool IsRegistered() const { return m_bRegistered; }

    bool m_bActiveOnStart = true;
    bool m_bTriggerSignalOnStart = false;
    bool m_bTriggerOnFirstUpdate = false;
    bool m_bTriggerEveryFrame = false;
    xCGameCallSignal m_oSignal;

private:
    void _Fire();
    void _LeaveStep();

    bool m_bEnabled = false;
    bool m_bRegistered = false;
};
