// Attributes: data members at byte offsets.
#include "Common/Basis/xMetaAttribute.h"

#include "Common/Basis/xMetaType.h"

// Turns an element index into a byte offset: offset 16, index 3 and size 4 give 28, while a
// missing value type gives the plain offset.
xUInt32 xIMetaAttribute::GetAttributeOffset(xUInt32 index) const
{
    if (index == 0 || index == xCt::uMax || !m_pValueType)
        return m_u32Offset;
    return m_u32Offset + index * m_pValueType->GetObjectSizeAndAlign().m_uSize;
}
