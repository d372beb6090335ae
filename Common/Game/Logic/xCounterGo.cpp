// The counter: stored form, threshold signal, state and script methods.
#include "Common/Game/Logic/xCounterGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"

// Adds a threshold signal and a saveable state to a scripted integer. The counter passes its own
// registration steps on to the embedded signal, which fires from Sc_IncrementByOne() alone. The
// state object carries just the current value between SaveGoState() and LoadGoState(), while the
// threshold and the signal belong to the counter's own stored form.
xREGISTER_CLASS(xCCounterGoState);
xREGISTER_CLASS(xCCounterGo);

void xCCounterGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Counter state"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x08142726u, m_iCurrentValue);
}

bool xCCounterGoState::Serialize(xISerializer& serializer)
{
    return xIGoState::Serialize(serializer) && serializer.Serialize(m_iCurrentValue, "");
}

void xCCounterGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Counter"_xs).Version(1, 0);
    xMETA_METHOD(oClass, 135538475u, Sc_GetInitial).SetLabel("Get the initial value"_xs);
    xMETA_METHOD(oClass, 135538476u, Sc_GetCurrent).SetLabel("Get the current value"_xs);
    xMETA_METHOD(oClass, 135538477u, Sc_SetCurrent, "NewValue"_xs).SetLabel("Set the current value"_xs);
    xMETA_METHOD(oClass, 135538478u, Sc_Reset).SetHelp("Reset the current value to the initial value"_xs);
    xMETA_METHOD(oClass, 135538479u, Sc_Increment, "Amount"_xs).SetHelp("Increment the current value of given amount"_xs);
    xMETA_METHOD(oClass, 135538480u, Sc_Decrement, "Amount"_xs).SetHelp("Decrement the current value of given amount"_xs);
    xMETA_METHOD(oClass, 135538481u, Sc_IncrementByOne).SetHelp("Increment the current value by one"_xs);
    xMETA_METHOD(oClass, 135538482u, Sc_DecrementByOne).SetHelp("Decrement the current value by one"_xs);
    xMETA_METHOD(oClass, 135538483u, Sc_IsGreaterOrEqualThreshold)
        .SetHelp("Get whether current value is greater or equal to threshold"_xs);
    xMETA_METHOD(oClass, 137236771u, Sc_IsGreaterThreshold)
        .SetHelp("Get whether current value is strictly greater than threshold"_xs);
    xMETA_METHOD(oClass, 137236774u, Sc_IsLowerOrEqualThreshold)
        .SetHelp("Get whether current value is lower or equal to threshold"_xs);
    xMETA_METHOD(oClass, 137236776u, Sc_IsLowerThreshold)
        .SetHelp("Get whether current value is strictly lower than threshold"_xs);
    xMETA_METHOD(oClass, 137201517u, Sc_IsEqualThreshold).SetHelp("Get whether current value is equal to threshold"_xs);
    xMETA_METHOD(oClass, 137201531u, Sc_IsNotEqualThreshold)
        .SetHelp("Get whether current value is not equal to threshold"_xs);
}

// The cast picks the base through which the signal knows its owner; game calls in the signal reach
// the counter as their actual owner this way.
xCCounterGo::xCCounterGo() : m_oThresholdSignal(static_cast<xIGoPtrOwner&>(*this)) {}

bool xCCounterGo::Serialize(xISerializer& serializer)
{
    // The fields are read and written in this order, and the first failure ends the whole
    // operation, so a counter that failed to load may be partly filled.
    if (!xCTScalarScriptValueGO<int>::Serialize(serializer) || !serializer.Serialize(m_iThreshold, "") ||
        !m_oThresholdSignal.Serialize(serializer, ""))
        return false;
    // The signal finishes its loading only after all of its data has been read.
    if (!serializer.IsSaving())
        m_oThresholdSignal.PostLoad();
    return true;
}

void xCCounterGo::OnGameRegister()
{
    xCTScalarScriptValueGO<int>::OnGameRegister();
    // Without a scene the signal stays unregistered, which is why OnGameUnregister() asks before
    // undoing it.
    if (xCGameScene* const pScene = GetScene())
        m_oThresholdSignal.OnGameRegister(*pScene);
}

void xCCounterGo::OnPostGameRegister()
{
    xCTScalarScriptValueGO<int>::OnPostGameRegister();
    m_oThresholdSignal.OnPostGameRegister();
}

void xCCounterGo::OnGameUnregister()
{
    // The signal goes before the base part, the reverse of registration.
    if (m_oThresholdSignal.IsGameRegistered())
        m_oThresholdSignal.OnGameUnregister();
    xCTScalarScriptValueGO<int>::OnGameUnregister();
}

// Must name the type that SaveGoState() and LoadGoState() cast to; with a different type both
// casts give null and the value is neither saved nor restored.
xIMetaType const* xCCounterGo::GetGoStateType() const { return xCTRegisterClass<xCCounterGoState>::MetaClass(); }

void xCCounterGo::SaveGoState(xIGoState& state) const
{
    if (xCCounterGoState* const pState = dynamic_cast<xCCounterGoState*>(&state))
        pState->m_iCurrentValue = m_tCurrentValue;
}

void xCCounterGo::LoadGoState(xIGoState const& state)
{
    if (xCCounterGoState const* const pState = dynamic_cast<xCCounterGoState const*>(&state))
        m_tCurrentValue = pState->m_iCurrentValue;
}

void xCCounterGo::Sc_IncrementByOne()
{
    Sc_Increment(1);
    // Only equality after a single step counts. With the default threshold of 5, going from 4 to 5
    // fires and going from 5 to 6 doesn't. Dropping back to 4 and stepping up again fires once
    // more, as nothing records an earlier firing. Sc_DecrementByOne() from 6 to 5 stays silent.
    if (m_tCurrentValue == m_iThreshold)
        m_oThresholdSignal.Call(xCGameCallSignalInfo(*this));
}
