// Field-by-field serialisation of class values through reflection.
#include "Common/Basis/Serialization/xReflectionSerialization.h"

#include "Common/Basis/Reflection/xMetaAttribute.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xMetaTypeFullId.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Basis/Editing/xTextSerializationAccess.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Containers/xVector.h"

namespace
{
// Null when the subject's value has no type or its type is not a class item; that item type check
// is what makes the static_cast below valid.
xIMetaClass const* _GetSubjectClass(xCSubject const& subject)
{
    xIMetaType const* pType = subject.GetSubjectValue().GetType();
    if (!pType || pType->GetItemType() != xSMetaItemType::eClass)
        return nullptr;
    return static_cast<xIMetaClass const*>(pType);
}

// The value at the address, through the access, under the type's default aspect.
bool _SerializeValue(xISerializer& serializer, xITextSerializationAccess const& access, xCVariant const& value,
                     xIMetaType const& type, char const* name)
{
    return access.Serialize(serializer, xCSubject(value, type.GetDefaultAspect(), 0), name);
}

// Nothing is written back to the attribute after the read, so the loaded value reaches the object
// only through what _GetValue puts in the variant: it has to refer to the attribute's own storage.
// The index is xCt::uMax for an attribute that is not indexed.
bool _ReadInPlace(xISerializer& serializer, xITextSerializationAccess const& access, xIMetaAttribute const& attribute,
                  void* object, xUInt32 index)
{
    xCVariant oValue;
    attribute._GetValue(object, oValue, index, 0);
    // With no value to read into, the stored one stays unread and the records after it could not
    // be found, so the whole load fails.
    if (oValue.IsEmpty())
        return false;
    return _SerializeValue(serializer, access, oValue, *attribute.GetValueType(), "");
}
} // namespace

bool xReflectionSerialization::SerializeFields(xISerializer& serializer, xCSubject const& subject)
{
    return serializer.IsSaving() ? SaveFields(serializer, subject) : LoadFields(serializer, subject);
}

// Writes the attribute count, then one record per attribute: id, type id, indexed flag, the number
// of values if indexed, and the values. LoadFields and LoadField read the same sequence, so a
// change of order here has to be made there too.
bool xReflectionSerialization::SaveFields(xISerializer& serializer, xCSubject const& subject)
{
    xIMetaClass const* pClass = _GetSubjectClass(subject);
    if (!pClass)
        return false;
    xCTVector<xIMetaField const*> vpFields;
    pClass->GetFields(vpFields, true);
    // The count has to be known before the first record, hence two passes with the same
    // IsAttribute test. For five fields of which three are attributes, 3 is written and three
    // records follow; if the tests differed, the loader would read too many or too few.
    unsigned int uCount = 0;
    for (xIMetaField const* pField : vpFields)
        if (pField->IsAttribute())
            ++uCount;
    if (!serializer.Serialize(uCount, "Fields count"))
        return false;
    for (xIMetaField const* pField : vpFields)
        if (pField->IsAttribute() && !SaveField(serializer, subject, *pField))
            return false;
    return true;
}

bool xReflectionSerialization::SaveField(xISerializer& serializer, xCSubject const& subject, xIMetaField const& field)
{
    xIMetaType const* pType = field.GetValueType();
    if (!pType)
        return false;
    // Looked up before the record is begun, so a value type without text access fails with no part
    // of this field written.
    xITextSerializationAccess const* pAccess = xFindTextSerializationAccess(*pType);
    if (!pAccess)
        return false;
    unsigned int uId = field.GetId();
    if (!serializer.Serialize(uId, "Field id"))
        return false;
    // The type id lets a loader whose class has lost this field still create a value of the type
    // and read past the data.
    xCMetaTypeFullId oFullId;
    pType->AppendId(oFullId);
    if (!xSTSerialize<xCMetaTypeFullId>::Serialize(serializer, oFullId, nullptr))
        return false;
    bool bIndexed = field._IsIndexed();
    if (!serializer.Serialize(bIndexed, "Field indexed"))
        return false;
    void* const pObject = subject.GetSubjectValue().GetData();
    xCVariant oValue;
    if (!bIndexed)
    {
        field._GetValue(pObject, oValue, xCt::uMax, 0);
        return _SerializeValue(serializer, *pAccess, oValue, *pType, "Field value");
    }
    // A maximum of 3 writes 3 and then the values at 0, 1 and 2; zero writes no values at all.
    unsigned int uMax = field._GetIndexMax(pObject);
    if (!serializer.Serialize(uMax, "Field index max"))
        return false;
    for (unsigned i = 0; i < uMax; ++i)
    {
        field._GetValue(pObject, oValue, i, 0);
        if (!_SerializeValue(serializer, *pAccess, oValue, *pType, "Field value"))
            return false;
    }
    return true;
}

bool xReflectionSerialization::LoadFields(xISerializer& serializer, xCSubject const& subject)
{
    if (!_GetSubjectClass(subject))
        return false;
    unsigned int uCount = 0;
    if (!serializer.Serialize(uCount, "Fields count"))
        return false;
    for (unsigned i = 0; i < uCount; ++i)
        if (!LoadField(serializer, subject))
            return false;
    return true;
}

bool xReflectionSerialization::LoadField(xISerializer& serializer, xCSubject const& subject)
{
    xIMetaClass const* pClass = _GetSubjectClass(subject);
    if (!pClass)
        return false;
    unsigned int uId = 0;
    xCMetaTypeFullId oFullId;
    bool bIndexed = false;
    if (!serializer.Serialize(uId, "Field id") || !xSTSerialize<xCMetaTypeFullId>::Serialize(serializer, oFullId, nullptr) ||
        !serializer.Serialize(bIndexed, "Field indexed"))
        return false;
    // A record that is not indexed stores no number of values, as it holds exactly one.
    unsigned int uCount = 1;
    if (bIndexed && !serializer.Serialize(uCount, "Field index max"))
        return false;

    // Fields are matched by id alone, so the order of the records need not follow the order of the
    // class's fields.
    xCTVector<xIMetaField const*> vpFields;
    pClass->GetFields(vpFields, true);
    xIMetaField const* pField = nullptr;
    for (xIMetaField const* pCandidate : vpFields)
        if (pCandidate->GetId() == uId)
        {
            pField = pCandidate;
            break;
        }
    if (pField && pField->IsAttribute())
        return LoadAttributeValues(serializer, static_cast<xIMetaAttribute const&>(*pField),
                                   subject.GetSubjectValue().GetData(), uCount);
    // An unknown field, or one that is no longer an attribute: its values
    // are read and dropped when their type is known.
    xIMetaType const* pType = xCMetaClassLister::GrabInstance().FindMetaClassByFullId(oFullId);
    // Without the type there is no telling how much data the values take up, so the load cannot go
    // on to the next record.
    if (!pType)
        return false;
    return LoadDummyValues(serializer, *pType, uCount);
}

bool xReflectionSerialization::LoadAttributeValues(xISerializer& serializer, xIMetaAttribute const& attribute,
                                                   void* object, unsigned count)
{
    xIMetaType const* pType = attribute.GetValueType();
    if (!pType)
        return false;
    xITextSerializationAccess const* pAccess = xFindTextSerializationAccess(*pType);
    if (!pAccess)
        return false;
    // The attribute keeps its current size. With 5 values stored and room for 3, three are read in
    // place and two are dropped; with 2 stored and room for 4, the last two elements keep what
    // they had.
    if (attribute._IsIndexed())
    {
        unsigned const uCurrent = attribute._GetIndexMax(object);
        unsigned const uInPlace = count < uCurrent ? count : uCurrent;
        for (unsigned i = 0; i < uInPlace; ++i)
            if (!_ReadInPlace(serializer, *pAccess, attribute, object, i))
                return false;
        return count <= uCurrent || LoadDummyValues(serializer, *pType, count - uCurrent);
    }
    // Zero can only come from a record saved as indexed; the attribute then keeps its present
    // value.
    if (count == 0)
        return true;
    if (!_ReadInPlace(serializer, *pAccess, attribute, object, xCt::uMax))
        return false;
    // A record saved as indexed can meet an attribute that no longer is: of 4 stored values the
    // first is kept and three are dropped.
    return LoadDummyValues(serializer, *pType, count - 1);
}

bool xReflectionSerialization::LoadDummyValues(xISerializer& serializer, xIMetaType const& type, unsigned count)
{
    if (count == 0)
        return true;
    xITextSerializationAccess const* pAccess = xFindTextSerializationAccess(type);
    if (!pAccess)
        return false;
    // One scratch object takes all the values in turn, each overwriting the last, since only
    // moving the serializer past them matters.
    void* pObject = type.CreateObject();
    if (!pObject)
        return false;
    xCVariant oView;
    oView.Construct(pObject, type, false);
    bool bResult = true;
    // A failed read ends the loop but does not return, so the scratch object is still destroyed
    // below.
    for (unsigned i = 0; i < count && bResult; ++i)
        bResult = _SerializeValue(serializer, *pAccess, oView, type, "");
    // The view lets go of the object before it is destroyed, so that it is not left referring to a
    // dead one; DestroyObject pairs with CreateObject above.
    oView._Forget();
    type.DestroyObject(pObject);
    return bResult;
}
