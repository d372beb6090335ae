// External values and value sets.
#include "Common/Basis/Serialization/xExternalValue.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xVariantMetaClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"

// Stores field values apart from the objects they are meant for and writes them back through
// reflection. A value pairs a meta field with a variant; in the data the field is recorded as a
// member id and a class id, which loading resolves through the class lister. A set owns its values
// but only refers to its parents. Lookups can fall back to the parents, while applying uses the
// set's own values, so an inherited value has to be copied into the set before ApplyValues writes
// it.
xREGISTER_CLASS(xCExternalValue);
xREGISTER_CLASS(xCExternalValueSet);

namespace
{
// Values are made by meta classes (the loader's and ours) and freed the same way.
void _xDestroyValue(xCExternalValue* value)
{
    if (value)
        xCTRegisterClass<xCExternalValue>::MetaClass()->DestroyObject(value);
}

xCExternalValue* _xNewValue()
{
    return static_cast<xCExternalValue*>(xCTRegisterClass<xCExternalValue>::MetaClass()->CreateObject());
}
} // namespace

void xCExternalValue::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 1877, m_oValue).SetReadOnly(true);
}

xUInt32 xCExternalValue::GetMetaFieldId() const
{
    return m_pField ? m_pField->GetId() : 0;
}

bool xCExternalValue::Serialize(xISerializer& serializer)
{
    xUInt32 uMemberId = GetMetaFieldId();
    // The class id is that of the class the field belongs to, since the member id alone does not
    // say where to look on loading.
    xUInt32 uClassId = m_pField && m_pField->GetClass() ? m_pField->GetClass()->GetId() : 0;
    if (!serializer.Serialize(uMemberId, "") || !serializer.Serialize(uClassId, ""))
        return false;
    if (!serializer.IsSaving())
    {
        // An unknown class and a meta class of another kind both give null here, and so end in the
        // same error as a missing field.
        xCMetaClass const* const pClass =
            dynamic_cast<xCMetaClass const*>(xCMetaClassLister::GrabInstance().TryFindMetaClass(uClassId));
        xIMetaField const* const pField = pClass ? pClass->FindField(uMemberId, true) : nullptr;
        // Returns before the value is read, so m_pField and m_oValue keep what they held and the
        // rest of this value's data is left unread.
        if (!pField)
        {
            xCTString<char> sText;
            sText.Print("Serialization: no field %u in class %u for an external value (%s)", uMemberId, uClassId,
                        xCTString<char>(serializer.GetDebugDataSourceName()).Sz());
            xLogText(xSLogLevel::Error, "xExternalValue", sText.Sz());
            return false;
        }
        m_pField = pField;
    }
    return xSTSerialize<xCVariant>::Serialize(serializer, m_oValue, "");
}

void xCExternalValue::CopyFrom(xCExternalValue const& other)
{
    m_pField = other.m_pField;
    SetValue(other.m_oValue);
}

void xCExternalValue::SetMetaField(xIMetaField const& field, bool)
{
    m_pField = &field;
    // The former value belonged to the former field, so it goes even when the new field has no
    // value type; in that case nothing is constructed in its place.
    m_oValue.Destruct();
    if (xIMetaType const* const pType = field.GetValueType())
        m_oValue.Construct(pType->CreateObject(), *pType, true);
}

void xCExternalValue::SetValue(xCVariant const& value)
{
    // Keeps m_oValue from being rebuilt out of itself; CopyFrom called with the same object also
    // ends here.
    if (&value == &m_oValue)
        return;
    if (value.IsEmpty())
        m_oValue.Destruct();
    else
        m_oValue.ConstructCopy(value);
}

bool xCExternalValue::CanBeApplied() const
{
    // The types are compared for identity, without conversion. This also covers a loaded value,
    // whose type Serialize does not compare with the field's.
    return m_pField && !m_oValue.IsEmpty() && m_oValue.GetType() == m_pField->GetValueType();
}

bool xCExternalValue::ApplyValue(void* object) const
{
    // m_pField is used without a test; ApplyValues calls CanBeApplied first for this reason.
    return m_pField->SetValue(object, m_oValue, xCt::uMax, 0);
}

bool xCExternalValue::CanHandleField(xIMetaField const& field)
{
    if (field._IsIndexed())
        return false;
    xIMetaType const* const pType = field.GetValueType();
    return pType && pType->GetItemType() == xSMetaItemType::eClass && pType->HasItemFlags(xSMetaItemFlag::eClassNative);
}

void xCExternalValueSet::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 1871, m_vpValues);
}

bool xCExternalValueSet::Serialize(xISerializer& serializer)
{
    if (!serializer.Serialize(m_u32TargetClassId, ""))
        return false;
    // The set owns its values: those read replace, not leak, the former ones.
    if (!serializer.IsSaving())
        _DeleteAllValues();
    // The result is held back and tested only after xTakeLoadedObjects, so that a failed read does
    // not skip that call.
    bool const bRead = xSTSerialize<xCTVector<xCExternalValue*>>::Serialize(serializer, m_vpValues, "");
    // Kept also after a read cut short: the values read belong to the set.
    return serializer.IsSaving() ? bRead : xTakeLoadedObjects(serializer, m_vpValues) && bRead;
}

void xCExternalValueSet::Clear()
{
    m_u32TargetClassId = 0;
    _DeleteAllValues();
}

void xCExternalValueSet::_DeleteAllValues()
{
    for (xCExternalValue* pValue : m_vpValues)
        _xDestroyValue(pValue);
    // The pointers are dangling after the loop, so the list must be emptied before anything
    // searches or applies it.
    m_vpValues.Clear();
}

bool xCExternalValueSet::CanApplyToMetaClass(xIMetaClass const& metaClass) const
{
    // With a chain C, B, A (most derived first) and B as the target, C and B are accepted and A is
    // not.
    for (xIMetaClass const* pClass = &metaClass; pClass; pClass = pClass->GetSuperClass())
        if (pClass->GetId() == m_u32TargetClassId)
            return true;
    return false;
}

bool xCExternalValueSet::HasParent(xCExternalValueSet& set) const
{
    return m_vpParents.Find(&set) != xCt::uMax;
}

bool xCExternalValueSet::HasAncestor(xCExternalValueSet& set) const
{
    if (HasParent(set))
        return true;
    // Recurses through the parents' parents, which ends only if the parent links form no cycle;
    // FindValueInParents relies on the same.
    for (xCExternalValueSet const* pParent : m_vpParents)
        if (pParent->HasAncestor(set))
            return true;
    return false;
}

void xCExternalValueSet::RemoveParent(xCExternalValueSet& set)
{
    unsigned const uIndex = m_vpParents.Find(&set);
    // Takes out a single entry, so a parent that was added twice is still a parent afterwards.
    if (uIndex != xCt::uMax)
        m_vpParents.Remove(uIndex);
}

xCExternalValue* xCExternalValueSet::FindValueInThis(xUInt32 memberId) const
{
    for (xCExternalValue* pValue : m_vpValues)
        if (pValue && pValue->GetMetaFieldId() == memberId)
            return pValue;
    return nullptr;
}

xCExternalValue* xCExternalValueSet::FindValueInParents(xUInt32 memberId)
{
    // The first hit wins. With parents P1 and P2, a value found in a parent of P1 is preferred to
    // one held by P2 itself.
    for (xCExternalValueSet* pParent : m_vpParents)
        if (xCExternalValue* const pValue = pParent->FindValueInThisOrParents(memberId))
            return pValue;
    return nullptr;
}

xCExternalValue* xCExternalValueSet::FindValueInThisOrParents(xUInt32 memberId)
{
    if (xCExternalValue* const pValue = FindValueInThis(memberId))
        return pValue;
    return FindValueInParents(memberId);
}

xCExternalValue* xCExternalValueSet::CreateParentValueOverride(xUInt32 memberId)
{
    // Looks at the parents only; a value this set already has for the member is neither checked
    // nor replaced, and FindValueInThis goes on returning the earlier one.
    xCExternalValue const* const pInherited = FindValueInParents(memberId);
    if (!pInherited)
        return nullptr;
    xCExternalValue* const pOverride = _xNewValue();
    if (!pOverride)
        return nullptr;
    // The copy has its own value, so changing the override leaves the parent's value as it was.
    pOverride->CopyFrom(*pInherited);
    _AddValue(*pOverride);
    return pOverride;
}

void xCExternalValueSet::_RemoveValue(xCExternalValue& value)
{
    unsigned const uIndex = m_vpValues.Find(&value);
    if (uIndex != xCt::uMax)
        m_vpValues.Remove(uIndex);
}

void xCExternalValueSet::ApplyValues(void* object) const
{
    for (xCExternalValue const* pValue : m_vpValues)
        if (pValue && pValue->CanBeApplied())
            pValue->ApplyValue(object);
}

void xCExternalValueSet::_GetVacantFields(xCTVector<xIMetaField const*>& fields) const
{
    // Without a target, or with one the lister does not know, nothing is added. The caller's
    // vector is appended to and not cleared first.
    if (m_u32TargetClassId == 0)
        return;
    xIMetaClass const* const pClass = xCMetaClassLister::GrabInstance().TryFindMetaClass(m_u32TargetClassId);
    if (!pClass)
        return;
    for (xIMetaField const* pField = pClass->GetFields(); pField; pField = pField->GetNextField())
        if (!FindValueInThis(pField->GetId()))
            fields.AddCopy(pField);
}
