// States made from the registry by class id.
#include "Game/Menus/xKmStateByClassId.h"

#include "Common/Game/Levels/xGameState.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Game/Options/xKmStateFactory.h"

xIGameState* xKmCreateStateByClassId(xUInt32 classId, char const* name)
{
    // Screens register a creator, or their class can be made by the registry.
    xIGameState* const pState = xKmCreateState(classId);
    if (!pState)
        xLog(xSLogLevel::Info, "xKmMenus", "%s (0x%08X) is not a state here: nothing opens", name, unsigned(classId));
    return pState;
}

bool xKmPushStateByClassId(xIGameState& parent, xUInt32 classId, char const* name)
{
    xIGameState* const pState = xKmCreateStateByClassId(classId, name);
    if (!pState)
        return false;
    parent.PushChildState(*pState);
    return true;
}
