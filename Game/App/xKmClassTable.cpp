// The class table's identities as the registry composes them.
#include "Game/App/xKmClassTable.h"

#include "Common/Basis/Reflection/xMetaTypeFullId.h"
#include "Common/Basis/Reflection/xPointerMetaType.h"

void xKmComposeClassIdentity(xSKmClassRow const& row, xCMetaTypeFullId& fullId)
{
    fullId.Clear();
    for (unsigned i = 0; i < row.m_u8IdCount; ++i)
    {
        xUInt32 const u32Id = row.m_au32Ids[i];
        // A pointer type appends the untyped pointer's id, not its own kind id.
        fullId.Append(u32Id == c_u32KmPointerKindId ? xCPointerMetaType::c_u32UntypedPointerId : u32Id, false);
    }
}
