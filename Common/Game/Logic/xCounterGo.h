// The counter: an integer script value with a threshold, whose signal fires
// when counting up by one lands exactly on the threshold.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Logic/xScriptValueGO.h"

class xCCounterGoState : public xIGoState
{
    xMETA_CLASS(xCCounterGoState, xIGoState, 0x08142727u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;

    int m_iCurrentValue = 0;
};

class xCCounterGo : public xCTScalarScriptValueGO<int>
{
    xMETA_CLASS(xCCounterGo, xIScriptValueGO, 0x08142728u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCCounterGo();
    xCCounterGo(xCCounterGo const&) = delete;
    xCCounterGo& operator=(xCCounterGo const&) = delete;

    // The game object's fields, the initial value, the threshold, the signal.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;

    // Up by one (wrapping); fires the signal when the new value is the threshold.
    void Sc_IncrementByOne();
    void Sc_DecrementByOne() { Sc_Decrement(1); }
    bool Sc_IsGreaterOrEqualThreshold() const { return m_tCurrentValue >= m_iThreshold; }
    bool Sc_IsGreaterThreshold() const { return m_tCurrentValue > m_iThreshold; }
    bool Sc_IsLowerOrEqualThreshold() const { return m_tCurrentValue <= m_iThreshold; }
    bool Sc_IsLowerThreshold() const { return m_tCurrentValue < m_iThreshold; }
    bool Sc_IsEqualThreshold() const { return m_tCurrentValue == m_iThreshold; }
    bool Sc_IsNotEqualThreshold() const { return m_tCurrentValue != m_iThreshold; }

    int m_iThreshold = 5;
    xCGameCallSignal m_oThresholdSignal;
};
