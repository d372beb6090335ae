// Fixed-size array attributes.
#include "Common/Basis/Reflection/xNativeArrayMetaAttribute.h"

#include "Common/Basis/Values/xRecSubject.h"

void xINativeArrayMetaAttribute::_GetChildren(void* object, xCTVector<xCRecSubject>& children) const
{
    for (xUInt32 i = 0; i < m_u32Count; ++i)
        _AddChild(_GetAddress(object, i), i, children);
}
