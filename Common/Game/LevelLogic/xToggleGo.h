// The toggle: an on/off value that level scripts switch, with a signal for
// any change and one for each new value. Its value is saved as an object state.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xImmaterialGo.h"

class xCToggleGoState : public xIGoState
{
    xMETA_CLASS(xCToggleGoState, xIGoState, 0x077183E8u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;

    bool m_bCurrentValue = false;
};

class xCToggleGo : public xIImmaterialGo
{
    xMETA_CLASS(xCToggleGo, xIImmaterialGo, 0x000017DEu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCToggleGo();

    // The game-object part, the toggle signal (from minor 1), the true and
    // false signals, the start value.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    // The start value; nothing fires.
    void GameStart() override;
    void GameStop() override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    // Nothing fires.
    void LoadGoState(xIGoState const& state) override;

    // Sets the value and fires the toggle signal, then the new value's, without comparing.
    void _ChangeValue(bool value);

    void Sc_ToggleValue() { _ChangeValue(!m_bValue); }
    void Sc_SetValueOn() { Sc_SetValue(true); }
    void Sc_SetValueOff() { Sc_SetValue(false); }
    // Changes and fires only when the value differs.
    void Sc_SetValue(bool value);
    bool Sc_GetValueIsOn() const { return m_bValue; }
    bool Sc_GetValueIsOff() const { return !m_bValue; }

    bool GetValue() const { return m_bValue; }

    bool m_bInitValue = false;
    xCGameCallSignal m_oCallToggle;
    xCGameCallSignal m_oCallTrue;
    xCGameCallSignal m_oCallFalse;

private:
    bool m_bValue = false;
};
