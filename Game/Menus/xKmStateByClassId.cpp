// States made from the registry by class id.
#include "Game/Menus/xKmStateByClassId.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Kernel/Diagnostics/xLog.h"

xIGameState* xKmCreateStateByClassId(xUInt32 classId, char const* name)
{
    xIMetaClass* const pClass = xCMetaClassLister::GrabInstance().TryFindMetaClass(classId);
    xIMetaClass* const pState = xTGetMetaClassOf<xIGameState>();
    if (!pClass || pClass->IsAbstract() || !pClass->CanCreateObjects() || !pState || !pClass->IsKindOf(*pState))
    {
        xLog(xSLogLevel::Info, "xKmMenus", "%s (0x%08X) is not a creatable state here: nothing opens", name,
             unsigned(classId));
        return nullptr;
    }
    // Every game state has xIGameState as its first base.
    return static_cast<xIGameState*>(pClass->CreateObject());
}

bool xKmPushStateByClassId(xIGameState& parent, xUInt32 classId, char const* name)
{
    xIGameState* const pState = xKmCreateStateByClassId(classId, name);
    if (!pState)
        return false;
    parent.PushChildState(*pState);
    return true;
}
