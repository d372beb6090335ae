// The folder's screens made by class id.
#include "Game/Panels/xKmPanelsStates.h"

#include "Game/Panels/xKmCollectionGs.h"
#include "Game/Panels/xKmSlaGs.h"
#include "Game/Options/xKmStateFactory.h"

// The collection is a kind-only class: the menus' buttons make it through its creator.
xKM_STATE_CREATOR(xCKmCollectionGs);

xIGameState* xKmNewPanelsState(xUInt32 classId, xCTStr<char> const& collectible)
{
    if (classId == xCKmCollectionGs::c_u32MetaClassId)
        return collectible.IsEmpty() ? new xCKmCollectionGs() : new xCKmCollectionGs(collectible);
    if (classId == xCKmSlaGs::c_u32MetaClassId)
        return new xCKmSlaGs();
    return nullptr;
}
