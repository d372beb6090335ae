// Attributes: data members at byte offsets.
#include "Common/Basis/Reflection/xMetaAttribute.h"

#include "Common/Basis/Reflection/xMetaType.h"
#include "Common/Basis/Values/xRecSubject.h"

// Treats a reflected field as raw memory: the object's address plus an offset gives the member,
// and the value type's operations read or replace it there. For offset 16 and a value size of 4,
// index 3 gives 16 + 3 * 4 = 28. Index 0, the top value and a missing value type all give the
// plain offset.
xUInt32 xIMetaAttribute::GetAttributeOffset(xUInt32 index) const
{
    if (index == 0 || index == xCt::uMax || !m_pValueType)
        return m_u32Offset;
    return m_u32Offset + index * m_pValueType->GetObjectSizeAndAlign().m_uSize;
}

void xIMetaAttribute::_GetValue(void* object, xCVariant& value, xUInt32 index, xUInt32) const
{
    if (m_pValueType)
        value.Construct(_GetAddress(object, index), *m_pValueType, false);
    else
        value.Destruct();
}

bool xIMetaAttribute::_SetValue(void* object, xCVariant const& value, xUInt32 index, xUInt32) const
{
    if (!_IsValueOfFieldType(value))
        return false;
    void* pMember = _GetAddress(object, index);
    // A value obtained from _GetValue refers to the member itself. Destructing the member would
    // then destroy the source before it is copied, so this case ends early.
    if (pMember == value.GetData())
        return true;
    m_pValueType->DestructObject(pMember);
    m_pValueType->CopyConstructObject(pMember, value.GetData());
    return true;
}

void xIMetaAttribute::GetChildren(void* object, xCTVector<xCRecSubject>& children) const
{
    _AddChild(static_cast<char*>(object) + m_u32Offset, xCt::uMax, children);
}

void xIMetaAttribute::_AddChild(void* address, xUInt32 index, xCTVector<xCRecSubject>& children) const
{
    // The value type is dereferenced, so it must be set before children are asked for.
    children.Add().Set(address, *m_pValueType, nullptr, 0, this, index);
}
