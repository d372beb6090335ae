// The "Value" property of a variant: the object it reads and writes is an
// xCVariant, whatever type the variant holds.
#pragma once

#include "Common/Basis/Reflection/xMetaProperty.h"

class xCVariantValueMetaProperty : public xIMetaProperty
{
public:
    static constexpr xUInt32 c_u32Id = 1810;

    bool HasGetter() const override { return true; }
    bool HasSetter() const override { return true; }
    // An owned copy of the held value; a variant without value gives an
    // empty output.
    void _GetValue(void* object, xCVariant& value, xUInt32 index, xUInt32 adapterIndex) const override;
    // The object variant holds an owned copy of the value from now on; false,
    // changing nothing, for an empty value.
    bool _SetValue(void* object, xCVariant const& value, xUInt32 index, xUInt32 adapterIndex) const override;
};
