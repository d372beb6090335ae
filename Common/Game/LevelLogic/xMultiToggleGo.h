// The multi-toggle: a value from 0 to a maximum of at most 3 that level
// scripts step (bounded or wrapping), set or draw at random, with a signal
// for any change and one for each value. Its value is saved as an object state.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xImmaterialGo.h"

class xCMultiToggleGoState : public xIGoState
{
    xMETA_CLASS(xCMultiToggleGoState, xIGoState, 0x08338FA0u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;

    unsigned m_uCurrentValue = 0;
};

class xCMultiToggleGo : public xIImmaterialGo
{
    xMETA_CLASS(xCMultiToggleGo, xIImmaterialGo, 0x08338F5Du);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The largest maximum (and start value) a file may give.
    static constexpr unsigned c_uLargestValue = 3;

    xCMultiToggleGo();

    // The game-object part, the five signals, the start value and the
    // maximum; a loaded maximum above 3 becomes 3, then a start value above
    // the maximum becomes the maximum.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    // The start value, at most the maximum; nothing fires.
    void GameStart() override;
    void GameStop() override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    // A value above the maximum is lowered to it; nothing fires.
    void LoadGoState(xIGoState const& state) override;

    // Sets the value and fires the toggle signal, then the value's, without comparing.
    void _ChangeValue(unsigned value);
    // Nothing above the maximum or equal to the value; else _ChangeValue.
    void _ScSetValue(unsigned value);
    // The signal of the value; value 0's for any value past 3.
    xCGameCallSignal& _GetSignal(unsigned value);

    void Sc_IncreaseValue();
    void Sc_DecreaseValue();
    void Sc_IncreaseValueLoop();
    void Sc_DecreaseValueLoop();
    void Sc_RandomValue();
    // One draw among the values other than the current one.
    void Sc_RandomValueForceChange();
    void Sc_SetValue0() { _ScSetValue(0); }
    void Sc_SetValue1() { _ScSetValue(1); }
    void Sc_SetValue2() { _ScSetValue(2); }
    void Sc_SetValue3() { _ScSetValue(3); }
    void Sc_SetValueMax() { _ScSetValue(m_uMaxValue); }
    bool Sc_IsValue0() const { return m_uValue == 0; }
    bool Sc_IsValue1() const { return m_uValue == 1; }
    bool Sc_IsValue2() const { return m_uValue == 2; }
    bool Sc_IsValue3() const { return m_uValue == 3; }
    unsigned Sc_GetValue() const { return m_uValue; }
    void Sc_SetValue(unsigned value) { _ScSetValue(value); }
    int Sc_GetValueInt() const { return int(m_uValue); }

    unsigned GetValue() const { return m_uValue; }

    unsigned m_uInitValue = 0;
    unsigned m_uMaxValue = c_uLargestValue;
    xCGameCallSignal m_oCallToggle;
    xCGameCallSignal m_oCall0;
    xCGameCallSignal m_oCall1;
    xCGameCallSignal m_oCall2;
    xCGameCallSignal m_oCall3;

private:
    unsigned m_uValue = 0;
};
