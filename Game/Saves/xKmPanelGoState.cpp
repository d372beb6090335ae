// The reading panel's saved state: its class and its stored form.
#include "Game/Saves/xKmPanelGoState.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Stores the two flags of a panel one after the other and reads back as many of them as the
// record's minor version holds.
xREGISTER_CLASS(xCKmPanelGoState);

namespace
{
// A field added to Serialize needs a higher minor here and its own test on it there.
constexpr xUInt16 c_uCurrentMinor = 3;
} // namespace

void xCKmPanelGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Panel state"_xs).Version(1, c_uCurrentMinor);
    xMETA_ATTRIBUTE(oClass, 0x07F595B6, m_bHasBeenShown);
    xMETA_ATTRIBUTE(oClass, 0x0929DCBA, m_bVisibleOnReload);
}

bool xCKmPanelGoState::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    xUInt32 const u32Minor =
        serializer.IsSaving() ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // A flag the record lacks keeps the value it had before the load, which is false in a new
    // object.
    if (u32Minor != 0 && !serializer.Serialize(m_bHasBeenShown, ""))
        return false;
    if (u32Minor >= 3 && !serializer.Serialize(m_bVisibleOnReload, ""))
        return false;
    return true;
}
