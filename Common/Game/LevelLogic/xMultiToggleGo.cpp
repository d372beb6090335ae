// The multi-toggle: stored form and its clamps, the steps, the checked set,
// the random draws and the saved value.
#include "Common/Game/LevelLogic/xMultiToggleGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/LevelLogic/xLogicSignals.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Values/xRandom48.h"

#include <algorithm>

// Keeps a number from 0 up to a maximum and fires signals when a script changes it. The step, loop
// and random methods and _ScSetValue work out the new value and hand it to _ChangeValue, which
// stores it and fires the general signal, then the one for that value. _ChangeValue tests neither
// the range nor whether the value differs, so its callers must. Starting the game and loading a
// saved state write m_uValue directly and fire nothing. Both clamp it to m_uMaxValue, because the
// loop and random arithmetic relies on a value no higher than that.
xREGISTER_CLASS(xCMultiToggleGoState);
xREGISTER_CLASS(xCMultiToggleGo);

namespace
{
#ifdef X_ASSERTIONS
// Used by the log calls alone, which are compiled under the same switch.
constexpr char c_szTag[] = "xMultiToggleGo";
#endif

// One draw of the 48-bit generator below the bound (not 0).
unsigned _Draw(unsigned bound) { return unsigned(xRandom48()) % bound; }
} // namespace

void xCMultiToggleGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("MultiToggle state"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x08338F9Eu, m_uCurrentValue);
}

bool xCMultiToggleGoState::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_uCurrentValue, "");
}

void xCMultiToggleGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Multi Toggle"_xs).Version(1, 0).Icon("Editor/Icon/icon_toggle_32.png"_xs);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Code());
    auto& rInit = xMETA_ATTRIBUTE(oClass, 0x08339276u, m_uInitValue);
    rInit.SetLabel("Value on start"_xs);
    // This limit is the one common to all multi-toggles, not the object's own m_uMaxValue, so it
    // does not rule out a start value above that maximum. Serialize and GameStart lower such a
    // value.
    rInit.SetMax(c_uLargestValue);
    auto& rMax = xMETA_ATTRIBUTE(oClass, 0x083392EFu, m_uMaxValue);
    rMax.SetLabel("Max value"_xs);
    rMax.SetMax(c_uLargestValue);
    auto const fDescribe = [](auto& field, xCTStr<char> const& label, xCTStr<char> const& help) {
        field.SetLabel(label);
        field.SetHelp(help);
    };
    fDescribe(xMETA_ATTRIBUTE(oClass, 0x08339279u, m_oCallToggle), "Signal when toggle"_xs, "Called on any value toggle"_xs);
    fDescribe(xMETA_ATTRIBUTE(oClass, 0x08338FD5u, m_oCall0), "Signal if 0"_xs, "Called after toggle if new value is 0"_xs);
    fDescribe(xMETA_ATTRIBUTE(oClass, 0x08338FD6u, m_oCall1), "Signal if 1"_xs, "Called after toggle if new value is 1"_xs);
    fDescribe(xMETA_ATTRIBUTE(oClass, 0x08338FD7u, m_oCall2), "Signal if 2"_xs, "Called after toggle if new value is 2"_xs);
    fDescribe(xMETA_ATTRIBUTE(oClass, 0x08338FD8u, m_oCall3), "Signal if 3"_xs, "Called after toggle if new value is 3"_xs);
    xMETA_METHOD(oClass, 0x08339002u, Sc_IncreaseValue);
    xMETA_METHOD(oClass, 0x08339003u, Sc_DecreaseValue);
    xMETA_METHOD(oClass, 0x083396D4u, Sc_IncreaseValueLoop);
    xMETA_METHOD(oClass, 0x083396D5u, Sc_DecreaseValueLoop);
    xMETA_METHOD(oClass, 0x089F7952u, Sc_RandomValue);
    xMETA_METHOD(oClass, 0x083392FCu, Sc_RandomValueForceChange);
    xMETA_METHOD(oClass, 0x08339618u, Sc_SetValue0);
    xMETA_METHOD(oClass, 0x0833961Bu, Sc_SetValue1);
    xMETA_METHOD(oClass, 0x0833961Cu, Sc_SetValue2);
    xMETA_METHOD(oClass, 0x0833961Du, Sc_SetValue3);
    xMETA_METHOD(oClass, 0x08339656u, Sc_SetValueMax);
    xMETA_METHOD(oClass, 0x0833961Eu, Sc_IsValue0);
    xMETA_METHOD(oClass, 0x0833961Fu, Sc_IsValue1);
    xMETA_METHOD(oClass, 0x08339620u, Sc_IsValue2);
    xMETA_METHOD(oClass, 0x08339621u, Sc_IsValue3);
    xMETA_METHOD(oClass, 0x08339008u, Sc_GetValue);
    xMETA_METHOD(oClass, 0x0833900Au, Sc_SetValue, "NewValue"_xs);
    auto& rGetInt = xMETA_METHOD(oClass, 0x0833900Bu, Sc_GetValueInt);
    rGetInt.SetLabel("Get value"_xs);
    rGetInt.SetHelp("Get value as xInt"_xs);
}

xCMultiToggleGo::xCMultiToggleGo()
    : m_oCallToggle(*this), m_oCall0(*this), m_oCall1(*this), m_oCall2(*this), m_oCall3(*this)
{
}

bool xCMultiToggleGo::Serialize(xISerializer& serializer)
{
    if (!xCGameObject::Serialize(serializer) || !xLogicSignals::Serialize(serializer, m_oCallToggle) ||
        !xLogicSignals::Serialize(serializer, m_oCall0) || !xLogicSignals::Serialize(serializer, m_oCall1) ||
        !xLogicSignals::Serialize(serializer, m_oCall2) || !xLogicSignals::Serialize(serializer, m_oCall3) ||
        !serializer.Serialize(m_uInitValue, "") || !serializer.Serialize(m_uMaxValue, ""))
        return false;
    if (!serializer.IsSaving())
    {
        m_uMaxValue = std::min(m_uMaxValue, c_uLargestValue);
        // The maximum has to be clamped first, since the start value is measured against the
        // result. With a maximum of 2 after its clamp, a loaded start value of 3 becomes 2.
        m_uInitValue = std::min(m_uInitValue, m_uMaxValue);
    }
    return true;
}

void xCMultiToggleGo::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    xLogicSignals::Register(*this, {&m_oCallToggle, &m_oCall0, &m_oCall1, &m_oCall2, &m_oCall3});
}

void xCMultiToggleGo::OnPostGameRegister()
{
    xCGameObject::OnPostGameRegister();
    xLogicSignals::PostRegister({&m_oCallToggle, &m_oCall0, &m_oCall1, &m_oCall2, &m_oCall3});
}

void xCMultiToggleGo::OnGameUnregister()
{
    xCGameObject::OnGameUnregister();
    xLogicSignals::Unregister({&m_oCallToggle, &m_oCall0, &m_oCall1, &m_oCall2, &m_oCall3});
}

void xCMultiToggleGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCGameObject::GameCheck(kind, report);
    xLogicSignals::Check(*this, kind, report, {&m_oCallToggle, &m_oCall0, &m_oCall1, &m_oCall2, &m_oCall3});
}

void xCMultiToggleGo::GameStart()
{
    xCGameObject::GameStart();
    // Clamped again for a start value or maximum that did not come through loading. No signal
    // announces the start value.
    m_uValue = std::min(m_uInitValue, m_uMaxValue);
}

void xCMultiToggleGo::GameStop() { xCGameObject::GameStop(); }

xIMetaType const* xCMultiToggleGo::GetGoStateType() const { return xCTRegisterClass<xCMultiToggleGoState>::MetaClass(); }

void xCMultiToggleGo::SaveGoState(xIGoState& state) const
{
    if (xCMultiToggleGoState* const pState = dynamic_cast<xCMultiToggleGoState*>(&state))
        pState->m_uCurrentValue = m_uValue;
}

void xCMultiToggleGo::LoadGoState(xIGoState const& state)
{
    xCMultiToggleGoState const* const pState = dynamic_cast<xCMultiToggleGoState const*>(&state);
    if (!pState)
        return;
    // Written without _ChangeValue, so restoring a value does not repeat the signals that fired
    // when it was first reached. A saved 3 under a maximum of 2 ends as 2.
    m_uValue = pState->m_uCurrentValue;
    if (m_uValue <= m_uMaxValue)
        return;
#ifdef X_ASSERTIONS
    xLog(xSLogLevel::Warn, c_szTag, "Load: Lowering MaxValue from %u to %u", m_uValue, m_uMaxValue);
#endif
    m_uValue = m_uMaxValue;
}

// The value is stored before the signals, so calls that read it see the new one. The second signal
// is chosen by the parameter, not by m_uValue: if the general signal leads to another change, the
// signal for this value still fires afterwards.
void xCMultiToggleGo::_ChangeValue(unsigned value)
{
    m_uValue = value;
    xLogicSignals::Fire(m_oCallToggle, *this);
    xLogicSignals::Fire(_GetSignal(value), *this);
}

void xCMultiToggleGo::_ScSetValue(unsigned value)
{
    // A value above the maximum is refused, not clamped, and the current one stays. Setting the
    // current value again fires nothing.
    if (value > m_uMaxValue)
    {
#ifdef X_ASSERTIONS
        xLog(xSLogLevel::Warn, c_szTag, "Value %u is too high, max %u", value, m_uMaxValue);
#endif
        return;
    }
    if (value != m_uValue)
        _ChangeValue(value);
}

xCGameCallSignal& xCMultiToggleGo::_GetSignal(unsigned value)
{
    switch (value)
    {
    case 1: return m_oCall1;
    case 2: return m_oCall2;
    case 3: return m_oCall3;
    // Takes 0 and also anything above 3, so a signal is returned for any input.
    default: return m_oCall0;
    }
}

void xCMultiToggleGo::Sc_IncreaseValue()
{
    // Stops at the maximum: there the value stays and no signal fires, in contrast to
    // Sc_IncreaseValueLoop.
    if (m_uValue < m_uMaxValue)
    {
        _ChangeValue(m_uValue + 1);
        return;
    }
#ifdef X_ASSERTIONS
    xLog(xSLogLevel::Warn, c_szTag, "Cannot increase value, already at %u/%u", m_uValue, m_uMaxValue);
#endif
}

void xCMultiToggleGo::Sc_DecreaseValue()
{
    // The test also keeps the unsigned subtraction below from wrapping at 0.
    if (m_uValue > 0)
    {
        _ChangeValue(m_uValue - 1);
        return;
    }
#ifdef X_ASSERTIONS
    xLog(xSLogLevel::Warn, c_szTag, "Cannot decrease value, already at %u/%u", m_uValue, m_uMaxValue);
#endif
}

void xCMultiToggleGo::Sc_IncreaseValueLoop()
{
    // With a maximum of 0 the loop would lead from 0 back to 0 and fire signals for no change.
    // With a higher maximum the result differs from the current value, so no further test is
    // needed. At 3 of 3, (3 + 1) % 4 gives 0.
    if (m_uMaxValue != 0)
        _ChangeValue((m_uValue + 1) % (m_uMaxValue + 1));
}

void xCMultiToggleGo::Sc_DecreaseValueLoop()
{
    if (m_uMaxValue != 0)
        _ChangeValue((m_uValue + m_uMaxValue) % (m_uMaxValue + 1));
}

void xCMultiToggleGo::Sc_RandomValue()
{
    // The bound is one above the maximum so that the maximum itself can be drawn. The current
    // value can come up too, and then no signal fires.
    unsigned const uDrawn = _Draw(m_uMaxValue + 1);
    if (uDrawn != m_uValue)
        _ChangeValue(uDrawn);
}

void xCMultiToggleGo::Sc_RandomValueForceChange()
{
    // There is no other value to change to, and a bound of 0 would make _Draw divide by zero.
    if (m_uMaxValue == 0)
        return;
    // One draw among the max other values, skipping the current one: a
    // generator that repeats itself cannot hold the loop of redraws.
    unsigned uDrawn = _Draw(m_uMaxValue);
    // Closes the gap left by the current value. With a maximum of 3 and a current value of 1 the
    // draw is 0, 1 or 2, which becomes 0, 2 or 3. This holds only while the current value is
    // within the maximum.
    if (uDrawn >= m_uValue)
        ++uDrawn;
    _ChangeValue(uDrawn);
}
