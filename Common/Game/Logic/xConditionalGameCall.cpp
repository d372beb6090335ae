// The conditional game call: registration, stored form, the question asked.
#include "Common/Game/Logic/xConditionalGameCall.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Logic/xGameTest.h"

// Branches a firing on the answer of an embedded probe. Call() asks the probe's test, applies the
// test's negation and passes the firing's information to one of two embedded signals. The probe
// and the signals aren't known to the scene on their own, so each registration step of the call is
// handed on to them.
xREGISTER_CLASS(xCConditionalGameCall);

void xCConditionalGameCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Conditional"_xs).Version(1, 0).Icon("Editor/Icon/icon_question_32.png"_xs);
    xMETA_ATTRIBUTE(oClass, 0x22E5, m_oProbe);
    xMETA_ATTRIBUTE(oClass, 0x22E6, m_oSignalSuccess);
    xMETA_ATTRIBUTE(oClass, 0x22E7, m_oSignalFailure);
}

bool xCConditionalGameCall::Serialize(xISerializer& serializer)
{
    if (!xIGameCall::Serialize(serializer))
        return false;
    if (!serializer.Serialize(static_cast<xISerializable&>(m_oProbe), ""))
        return false;
    // The stored order is success, then failure, and must stay the same for saving and loading.
    // PostLoad() runs for each signal once its own data is in.
    for (xCGameCallSignal* pSignal : {&m_oSignalSuccess, &m_oSignalFailure})
    {
        if (!pSignal->Serialize(serializer, ""))
            return false;
        if (!serializer.IsSaving())
            pSignal->PostLoad();
    }
    return true;
}

xCConditionalGameCall::xCConditionalGameCall() : m_oProbe(*this), m_oSignalSuccess(*this), m_oSignalFailure(*this) {}

void xCConditionalGameCall::Call()
{
    xIGameTest* const pTest = m_oProbe.GetTest();
    if (!pTest)
        return;
    bool bRaw = false;
    // A test that can't answer fires neither signal, so failure means a real negative answer.
    if (!pTest->_Call(bRaw))
        return;
    // The nested calls are scheduled from the current game time.
    xCGameCallSignal& rSignal = bRaw != pTest->m_bNegate ? m_oSignalSuccess : m_oSignalFailure;
    rSignal.Call(GetSignalInfo());
}

void xCConditionalGameCall::BuildShortName(xCTString<char>& name) const
{
    m_oProbe.BuildShortName(name);
    name.AddStr(" ?"_xs);
}

void xCConditionalGameCall::OnGameRegister()
{
    m_oProbe.OnGameRegister();
    xCGameCallSignal* const pOwner = GetOwningSignal();
    // The signals need a scene to register with; without one only the probe has been registered.
    if (!pOwner || !pOwner->GetScene())
        return;
    m_oSignalSuccess.OnGameRegister(*pOwner->GetScene());
    m_oSignalFailure.OnGameRegister(*pOwner->GetScene());
}

void xCConditionalGameCall::OnPostGameRegister()
{
    m_oProbe.OnPostGameRegister();
    m_oSignalSuccess.OnPostGameRegister();
    m_oSignalFailure.OnPostGameRegister();
}

void xCConditionalGameCall::OnGameUnregister()
{
    // Takes things down in the reverse of registration: the signals first, then the probe.
    m_oSignalSuccess.OnGameUnregister();
    m_oSignalFailure.OnGameUnregister();
    m_oProbe.OnGameUnregister();
}
