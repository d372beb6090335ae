// An attribute: a field that is a data member at a byte offset inside the
// object. Reading refers to the member in place; writing copies into it.
// xCTMetaAttribute<T> is the typed form that class static constructors create.
#pragma once

#include <type_traits>

#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Containers/xVector.h"

class xCRecSubject;

class xIMetaAttribute : public xIMetaField
{
public:
    xIMetaAttribute() : xIMetaField(true, false, true), m_u32Offset(0) {}

    xSMetaItemType::EType GetItemType() const override { return xSMetaItemType::eAttribute; }

    // A non-owned reference to the member (element index) inside the object.
    void _GetValue(void* object, xCVariant& value, xUInt32 index, xUInt32 adapterIndex) const override;
    // Destructs the member in place and copy-constructs the value there.
    bool _SetValue(void* object, xCVariant const& value, xUInt32 index, xUInt32 adapterIndex) const override;
    // One record subject referring to the member.
    virtual void GetChildren(void* object, xCTVector<xCRecSubject>& children) const;

    xUInt32 GetOffset() const { return m_u32Offset; }
    void SetOffset(xUInt32 offset) { m_u32Offset = offset; }
    // The offset of an element: the plain offset for index 0 or 0xFFFFFFFF,
    // else offset + index × the value type's size.
    xUInt32 GetAttributeOffset(xUInt32 index) const;

protected:
    void* _GetAddress(void* object, xUInt32 index) const { return static_cast<char*>(object) + GetAttributeOffset(index); }
    void _AddChild(void* address, xUInt32 index, xCTVector<xCRecSubject>& children) const;

private:
    xUInt32 m_u32Offset;
};

// A data member of type T, written with T's own assignment. A member that
// owns what it holds (no assignment) is edited through its own members only.
template <class T>
class xCTMetaAttribute : public xIMetaAttribute
{
public:
    xCTMetaAttribute() { SetValueType(xTGetMetaClassOf<T>()); }

    bool _SetValue(void* object, xCVariant const& value, xUInt32, xUInt32) const override
    {
        if constexpr (!std::is_copy_assignable_v<T>)
            return false;
        else
        {
            if (!_IsValueOfFieldType(value))
                return false;
            *reinterpret_cast<T*>(static_cast<char*>(object) + GetOffset()) = *value.GetPtr<T const>();
            return true;
        }
    }
};
