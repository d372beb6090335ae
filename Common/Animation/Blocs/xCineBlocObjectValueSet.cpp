// The value-set bloc.
#include "Common/Animation/Blocs/xCineBlocObjectValueSet.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"

// On entry the bloc finds its target object, looks up a field by id in the object's reflected
// class and writes the stored bool to it through a variant. A missing object, class or field ends
// the entry with no write. The bloc does not restore the old value when it ends.
xREGISTER_CLASS(xCCineBlocObjectValueSet);

void xCCineBlocObjectValueSet::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Object value set cinematic bloc"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x02780617u, m_pTargetGoPtr).SetLabel("Target"_xs);
    xMETA_ATTRIBUTE(oClass, 0x02781A46u, m_bBoolValue).SetLabel("Value to set"_xs);
    xMETA_ATTRIBUTE(oClass, 0x02781A88u, m_uMetaMemberId).SetLabel("Member Id"_xs);
}

xCCineBlocObjectValueSet::xCCineBlocObjectValueSet() : m_pTargetGoPtr(*this, xSGoPtrContext::eDefault) {}

xCCineBlocObjectValueSet::~xCCineBlocObjectValueSet() = default;

bool xCCineBlocObjectValueSet::Serialize(xISerializer& serializer)
{
    return xICineBloc::Serialize(serializer) && m_pTargetGoPtr.Serialize(serializer, "m_pTargetGoPtr") &&
           serializer.Serialize(m_bBoolValue, "m_bBoolValue") && serializer.Serialize(m_uMetaMemberId, "m_uMetaMemberId");
}

void xCCineBlocObjectValueSet::BuildShortName(xCTString<char>& name) const { name = m_pTargetGoPtr.GetTargetName(); }

void xCCineBlocObjectValueSet::LoadData()
{
    xICineBloc::LoadData();
    m_pResolvedTarget = m_pTargetGoPtr.Get();
}

void xCCineBlocObjectValueSet::Entering(xSTime const& time)
{
    xICineBloc::Entering(time);
    // Looked up again rather than taken from LoadData, so the write goes to what the reference
    // gives at this moment.
    m_pResolvedTarget = m_pTargetGoPtr.Get();
    if (!m_pResolvedTarget)
        return;
    xIMetaClass const* const pClass = m_pResolvedTarget->GetMetaClass();
    // The search uses the target's actual class, so an id that fits one target may find nothing on
    // another.
    xIMetaField const* const pField = pClass ? pClass->FindField(m_uMetaMemberId, false) : nullptr;
    if (!pField)
        return;
    xCVariant oValue;
    oValue.ConstructCopy(m_bBoolValue);
    pField->SetValue(static_cast<void*>(m_pResolvedTarget), oValue, xCt::uMax, 0);
}
