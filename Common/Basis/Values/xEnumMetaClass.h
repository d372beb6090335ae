// Reflected enumerations: one xCEnumMetaClass per enumeration, holding its
// named values, stored in 1, 2 or 4 bytes. Every enumeration derives from
// xIEnumSuperType, whose default aspect it shares.
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Reflection/xMetaItem.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"

// One named value of an enumeration.
class xCMetaEnumValue : public xIMetaItem
{
public:
    xCMetaEnumValue(xUInt32 id, int value) : xIMetaItem(true, true, id), m_iValue(value) {}

    xSMetaItemType::EType GetItemType() const override { return xSMetaItemType::eEnumValue; }

    int GetValue() const { return m_iValue; }

private:
    int m_iValue;
};

// The super class of every enumeration: an interface class with its own
// default aspect.
class xIEnumSuperType
{
    xMETA_ABSTRACT_CLASS(xIEnumSuperType, xCNullClass, 1754);

public:
    virtual xIMetaClass const* GetMetaClass() const;
    virtual ~xIEnumSuperType() = default;

    // Labels the class "Enum super type".
    static void StaticConstructor(xCMetaClass& meta);
};

class xCEnumMetaClass : public xIMetaClass
{
public:
    explicit xCEnumMetaClass(xUInt32 id);
    ~xCEnumMetaClass() override;

    // Clears the item part and deletes the values the enumeration owns (all
    // but those with eNotOwned), then empties the list.
    void Clear() override;

    // A new value record, named (and labelled), appended; the enumeration owns it.
    xCMetaEnumValue& AddEnumValue(xUInt32 id, int value, xCTStr<char> const& name);
    xCMetaEnumValue& AddEnumValue(xUInt32 id, int value, xCTStr<char> const& name, xCTStr<char> const& label);
    unsigned GetEnumValuesCount() const { return m_vpValues.GetCount(); }
    // By position; the index must be below the count.
    xCMetaEnumValue const& GetEnumValue(unsigned index) const { return *m_vpValues[index]; }
    // The first value record with the integer, null when none.
    xCMetaEnumValue const* FindEnumValue(int value) const;

    // Signed 16 bits for size 2, 32 bits for size 4, else signed 8 bits.
    int GetInt(void const* object) const;
    // The same widths, truncating.
    void SetInt(void* object, int value) const;

    void SetObjectSizeAndAlign(xUInt32 size, xUInt32 align) override;
    xCSizeAlign const& GetObjectSizeAndAlign() const override { return m_oSizeAlign; }
    // 0 written with the object's width; a copy of that width; nothing.
    void DefaultConstructObject(void* object) const override;
    void CopyConstructObject(void* object, void const* source) const override;
    void DestructObject(void*) const override {}

    // Only the same meta type.
    bool IsKindOf(xIMetaType const& other) const override { return &other == this; }
    bool Equals(xIMetaType const& other) const override { return &other == this; }
    // The class of xIEnumSuperType, and its default aspect.
    xIMetaClass* GetSuperClass() const override;
    xIMetaAspect const* GetDefaultAspect() const override;

private:
    void _DeleteValues(bool clearFirst);

    xCSizeAlign m_oSizeAlign;
    xCTVector<xCMetaEnumValue*> m_vpValues;
};
