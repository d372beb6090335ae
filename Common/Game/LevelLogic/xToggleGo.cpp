// The toggle: stored form, the value changes and the saved value.
#include "Common/Game/LevelLogic/xToggleGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/LevelLogic/xLogicSignals.h"

// Keeps one on/off value and tells level scripts when it changes. GameStart and LoadGoState write
// the value directly and stay silent, while the script setters go through _ChangeValue, which
// stores first and fires afterwards. The state class carries the value between SaveGoState and
// LoadGoState. The three signals are registered, checked and unregistered as one group.
xREGISTER_CLASS(xCToggleGoState);
xREGISTER_CLASS(xCToggleGo);

namespace
{
// Both the version given to reflection and the one Serialize assumes when saving. A new stored
// field needs a higher number here and a test of its own in Serialize.
constexpr xUInt16 c_uCurrentMinor = 1;
} // namespace

void xCToggleGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Toggle state"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x077183F6u, m_bCurrentValue);
}

bool xCToggleGoState::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_bCurrentValue, "");
}

void xCToggleGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Toggle"_xs).Version(1, c_uCurrentMinor).Icon("Editor/Icon/icon_toggle_32.png"_xs);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Code());
    xMETA_ATTRIBUTE(oClass, 0x000017E1u, m_bInitValue).SetLabel("Value on start"_xs);
    auto& rToggle = xMETA_ATTRIBUTE(oClass, 0x000017E5u, m_oCallToggle);
    rToggle.SetLabel("Signal when toggle"_xs);
    rToggle.SetHelp("Called on any value toggle"_xs);
    auto& rTrue = xMETA_ATTRIBUTE(oClass, 0x000017DFu, m_oCallTrue);
    rTrue.SetLabel("Signal if true"_xs);
    rTrue.SetHelp("Called after toggle if new value is true"_xs);
    auto& rFalse = xMETA_ATTRIBUTE(oClass, 0x000017E0u, m_oCallFalse);
    rFalse.SetLabel("Signal if false"_xs);
    rFalse.SetHelp("Called after toggle if new value is false"_xs);
    xMETA_METHOD(oClass, 0x000017E2u, Sc_ToggleValue);
    xMETA_METHOD(oClass, 0x07F58B46u, Sc_SetValueOn);
    xMETA_METHOD(oClass, 0x07F58B44u, Sc_SetValueOff);
    xMETA_METHOD(oClass, 0x000017E3u, Sc_SetValue, "NewValue"_xs);
    xMETA_METHOD(oClass, 0x000017E4u, Sc_GetValueIsOn);
    xMETA_METHOD(oClass, 0x086199A9u, Sc_GetValueIsOff);
}

xCToggleGo::xCToggleGo() : m_oCallToggle(*this), m_oCallTrue(*this), m_oCallFalse(*this) {}

bool xCToggleGo::Serialize(xISerializer& serializer)
{
    if (!xCGameObject::Serialize(serializer))
        return false;
    // Saving takes the current version, so every field is written; loading takes the version the
    // data was saved with.
    xUInt16 const uMinor =
        serializer.IsSaving() ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // Data of minor 0 has no toggle signal: reading one would consume the true signal's data
    // instead.
    if (uMinor >= 1 && !xLogicSignals::Serialize(serializer, m_oCallToggle))
        return false;
    return xLogicSignals::Serialize(serializer, m_oCallTrue) && xLogicSignals::Serialize(serializer, m_oCallFalse) &&
           serializer.Serialize(m_bInitValue, "");
}

void xCToggleGo::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    xLogicSignals::Register(*this, {&m_oCallToggle, &m_oCallTrue, &m_oCallFalse});
}

void xCToggleGo::OnPostGameRegister()
{
    xCGameObject::OnPostGameRegister();
    xLogicSignals::PostRegister({&m_oCallToggle, &m_oCallTrue, &m_oCallFalse});
}

void xCToggleGo::OnGameUnregister()
{
    xCGameObject::OnGameUnregister();
    xLogicSignals::Unregister({&m_oCallToggle, &m_oCallTrue, &m_oCallFalse});
}

void xCToggleGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCGameObject::GameCheck(kind, report);
    xLogicSignals::Check(*this, kind, report, {&m_oCallToggle, &m_oCallTrue, &m_oCallFalse});
}

void xCToggleGo::GameStart()
{
    xCGameObject::GameStart();
    // Needed at each start, because GameStop leaves the last value in place.
    m_bValue = m_bInitValue;
}

void xCToggleGo::GameStop() { xCGameObject::GameStop(); }

// The type that SaveGoState and LoadGoState expect to be given: the three must be changed
// together.
xIMetaType const* xCToggleGo::GetGoStateType() const { return xCTRegisterClass<xCToggleGoState>::MetaClass(); }

void xCToggleGo::SaveGoState(xIGoState& state) const
{
    // A state of another class is left untouched; LoadGoState likewise keeps the present value
    // when given one.
    if (xCToggleGoState* const pState = dynamic_cast<xCToggleGoState*>(&state))
        pState->m_bCurrentValue = m_bValue;
}

void xCToggleGo::LoadGoState(xIGoState const& state)
{
    if (xCToggleGoState const* const pState = dynamic_cast<xCToggleGoState const*>(&state))
        m_bValue = pState->m_bCurrentValue;
}

void xCToggleGo::_ChangeValue(bool value)
{
    // Stored before firing, so that whatever a signal sets off already reads the new value.
    m_bValue = value;
    xLogicSignals::Fire(m_oCallToggle, *this);
    // Picked from the argument, so the signal matches this change whatever m_bValue holds by then.
    xLogicSignals::Fire(value ? m_oCallTrue : m_oCallFalse, *this);
}

void xCToggleGo::Sc_SetValue(bool value)
{
    // With the value already on, a second Sc_SetValueOn ends here and fires nothing.
    if (value != m_bValue)
        _ChangeValue(value);
}
