// An attribute that is a fixed-size array of its value type; each element is
// reached by its index.
#pragma once

#include "Common/Basis/Reflection/xMetaAttribute.h"

class xINativeArrayMetaAttribute : public xIMetaAttribute
{
public:
    explicit xINativeArrayMetaAttribute(xUInt32 count) : m_u32Count(count) {}

    bool _IsIndexed() const override { return true; }
    xUInt32 _GetIndexMax(void const*) const override { return m_u32Count; }
    // Empty for an index past the end.
    void _GetValue(void* object, xCVariant& value, xUInt32 index, xUInt32 adapterIndex) const override
    {
        if (_IsValidIndex(index))
            xIMetaAttribute::_GetValue(object, value, index, adapterIndex);
        else
            value.Destruct();
    }
    // One record subject per element, indices 0 to count - 1.
    void GetChildren(void* object, xCTVector<xCRecSubject>& children) const override { _GetChildren(object, children); }
    void _GetChildren(void* object, xCTVector<xCRecSubject>& children) const;

    // A consistency hook with no effect.
    void _CheckSize(xUInt32) const {}
    // Whether an element index names an element (0xFFFFFFFF is the first).
    bool _IsValidIndex(xUInt32 index) const { return index == xCt::uMax || index < m_u32Count; }

    xUInt32 GetCount() const { return m_u32Count; }

private:
    xUInt32 m_u32Count;
};

template <class T>
class xCTNativeArrayMetaAttribute : public xINativeArrayMetaAttribute
{
public:
    explicit xCTNativeArrayMetaAttribute(xUInt32 count) : xINativeArrayMetaAttribute(count) { SetValueType(xTGetMetaClassOf<T>()); }

    // False for an index past the end: level data gives the index.
    bool _SetValue(void* object, xCVariant const& value, xUInt32 index, xUInt32) const override
    {
        _CheckSize(sizeof(T));
        if (!_IsValidIndex(index) || !_IsValueOfFieldType(value))
            return false;
        *static_cast<T*>(_GetAddress(object, index)) = *value.GetPtr<T const>();
        return true;
    }
};
