// An attribute: a field that is a data member at a byte offset inside the object.
#pragma once

#include "Common/Basis/xMetaField.h"

class xIMetaAttribute : public xIMetaField
{
public:
    xIMetaAttribute() : xIMetaField(true, false, true), m_u32Offset(0) {}

    xSMetaItemType::EType GetItemType() const override { return xSMetaItemType::eAttribute; }

    xUInt32 GetOffset() const { return m_u32Offset; }
    void SetOffset(xUInt32 offset) { m_u32Offset = offset; }
    // The offset of an element: the plain offset for index 0 or 0xFFFFFFFF,
    // else offset + index × the value type's size.
    xUInt32 GetAttributeOffset(xUInt32 index) const;

private:
    xUInt32 m_u32Offset;
};
