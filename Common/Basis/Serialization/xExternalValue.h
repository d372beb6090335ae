// External values: a value for one field of a class, kept outside the
// objects of that class, and sets of them that level data applies to a
// target object through reflection, inheriting from parent sets.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Containers/xVector.h"

class xIMetaField;
class xIMetaClass;

class xCExternalValue : public xISerializable
{
    xMETA_CLASS(xCExternalValue, xISerializable, 1868);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Member id and declaring class id of the field, then the value.
    bool Serialize(xISerializer& serializer) override;

    // The other's field and an owned copy of its value.
    void CopyFrom(xCExternalValue const& other);
    xIMetaField const* GetMetaField() const { return m_pField; }
    // 0 without a field.
    xUInt32 GetMetaFieldId() const;
    // The value becomes a new default object of the field's type.
    void SetMetaField(xIMetaField const& field, bool);
    void SetValue(xCVariant const& value);
    xCVariant const& GetValue() const { return m_oValue; }

    // A field is set and the value holds an object of exactly its type.
    bool CanBeApplied() const;
    // Writes the value into the object's field; requires CanBeApplied.
    bool ApplyValue(void* object) const;

    // Fields that are not indexed and hold a native value class.
    static bool CanHandleField(xIMetaField const& field);

    xCVariant m_oValue;

private:
    xIMetaField const* m_pField = nullptr;
};

class xCExternalValueSet : public xISerializable
{
    xMETA_CLASS(xCExternalValueSet, xISerializable, 1869);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The target class id and the values; parents are rebuilt by the owner.
    bool Serialize(xISerializer& serializer) override;

    // No target and no values; the parents stay.
    void Clear();
    void _DeleteAllValues();

    void SetTargetMetaClassId(xUInt32 id) { m_u32TargetClassId = id; }
    xUInt32 GetTargetMetaClassId() const { return m_u32TargetClassId; }
    // The class or one of its super classes is the target.
    bool CanApplyToMetaClass(xIMetaClass const& metaClass) const;

    // Parents are not owned. Nothing guards against duplicates or cycles.
    bool HasParent(xCExternalValueSet& set) const;
    bool HasAncestor(xCExternalValueSet& set) const;
    void AddParent(xCExternalValueSet& set) { m_vpParents.AddCopy(&set); }
    void RemoveParent(xCExternalValueSet& set);
    void RemoveAllParents() { m_vpParents.Clear(); }
    xCTVector<xCExternalValueSet*> const& GetParents() const { return m_vpParents; }

    // By the member id of a value's field; parents depth first, in order.
    xCExternalValue* FindValueInThis(xUInt32 memberId) const;
    xCExternalValue* FindValueInParents(xUInt32 memberId);
    xCExternalValue* FindValueInThisOrParents(xUInt32 memberId);
    // A copy of the parents' value, added to this set; null when no parent has one.
    xCExternalValue* CreateParentValueOverride(xUInt32 memberId);

    // The set takes ownership.
    void _AddValue(xCExternalValue& value) { m_vpValues.AddCopy(&value); }
    // Ownership passes back to the caller.
    void _RemoveValue(xCExternalValue& value);
    xCTVector<xCExternalValue*> const& GetValues() const { return m_vpValues; }

    // This set's own values, in order; those that cannot be applied are skipped.
    void ApplyValues(void* object) const;
    // Fields the target class declares itself (newest first) that have no value here.
    void _GetVacantFields(xCTVector<xIMetaField const*>& fields) const;

    xCTVector<xCExternalValue*> m_vpValues;

private:
    xUInt32 m_u32TargetClassId = 0;
    xCTVector<xCExternalValueSet*> m_vpParents;
};
