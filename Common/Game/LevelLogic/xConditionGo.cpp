// The condition: stored form, registration orders and the trigger.
#include "Common/Game/LevelLogic/xConditionGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/LevelLogic/xLogicSignals.h"

// Turns one scripted trigger into one of two signals, chosen by the answer of a probe.
// Sc_TriggerIn does this in a single call and stores no result, so two triggers in a row may take
// different branches. The other methods carry the signals and the probe through storing,
// registration and checks, the signals as a list through xLogicSignals and the probe by direct
// calls. A signal added here has to join each of those lists.
xREGISTER_CLASS(xCConditionGo);

namespace
{
constexpr xUInt16 c_uCurrentMinor = 1;
} // namespace

void xCConditionGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Condition"_xs).Version(1, c_uCurrentMinor).Icon("Editor/Icon/icon_question_32.png"_xs);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Code());
    xMETA_ATTRIBUTE(oClass, 0x00002031u, m_oCallTrue).SetLabel("Signal if true"_xs);
    xMETA_ATTRIBUTE(oClass, 0x00002034u, m_oCallFalse).SetLabel("Signal if false"_xs);
    xMETA_ATTRIBUTE(oClass, 0x00002032u, m_oProbe).SetLabel("Probe"_xs);
    xMETA_METHOD(oClass, 0x00002033u, Sc_TriggerIn);
}

xCConditionGo::xCConditionGo() : m_oCallTrue(*this), m_oCallFalse(*this), m_oProbe(*this) {}

bool xCConditionGo::Serialize(xISerializer& serializer)
{
    if (!xCGameObject::Serialize(serializer) || !xLogicSignals::Serialize(serializer, m_oCallTrue))
        return false;
    xUInt16 const uMinor =
        serializer.IsSaving() ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // Data of minor 0 goes straight from the true signal to the probe, so reading a false signal
    // there would consume the probe's data. Saving uses the current minor and writes both signals.
    if (uMinor >= 1 && !xLogicSignals::Serialize(serializer, m_oCallFalse))
        return false;
    return serializer.Serialize(static_cast<xISerializable&>(m_oProbe), "");
}

void xCConditionGo::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    m_oProbe.OnGameRegister();
    xLogicSignals::Register(*this, {&m_oCallTrue, &m_oCallFalse});
}

void xCConditionGo::OnPostGameRegister()
{
    xCGameObject::OnPostGameRegister();
    m_oProbe.OnPostGameRegister();
    xLogicSignals::PostRegister({&m_oCallTrue, &m_oCallFalse});
}

void xCConditionGo::OnGameUnregister()
{
    xCGameObject::OnGameUnregister();
    xLogicSignals::Unregister({&m_oCallTrue, &m_oCallFalse});
    // The probe goes after the signals here, the reverse of their order in OnGameRegister.
    m_oProbe.OnGameUnregister();
}

void xCConditionGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCGameObject::GameCheck(kind, report);
    xLogicSignals::Check(*this, kind, report, {&m_oCallTrue, &m_oCallFalse});
    const_cast<xCGameProbe&>(m_oProbe).GameCheck(kind, report, this);
}

void xCConditionGo::Sc_TriggerIn()
{
    bool bAnswer = false;
    // A failed call ends here with neither signal fired, so a missing answer is not treated as
    // false.
    if (!m_oProbe.Call(bAnswer))
        return;
    xLogicSignals::Fire(bAnswer ? m_oCallTrue : m_oCallFalse, *this);
}
