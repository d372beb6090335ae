// Registration of the access interfaces.
#include "Common/Basis/Editing/xAccess.h"

#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xSubject.h"

// Registers access interfaces with the reflection system and holds the shared lookups behind their
// GetMetaClass and GetClassId.
xREGISTER_CLASS(xIAccess);
xREGISTER_CLASS(xIDeleteAccess);
xREGISTER_CLASS(xIDuplicateAccess);
xREGISTER_CLASS(xISnap3dAccess);
xREGISTER_CLASS(xIDraw3dAccess);
xREGISTER_CLASS(xCFuncDraw3dAccess);
xREGISTER_CLASS(xIMemberNotificationAccess);
xREGISTER_CLASS(xIValuesUiAccess);
xREGISTER_CLASS(xCFuncValuesUiAccess);
xREGISTER_CLASS(xIPopupMenuAccess);
xREGISTER_CLASS(xIConfirmDestroyAccess);

bool xIDeleteAccess::CanDelete(xCSubject const&) const
{
    return true;
}

bool xIDuplicateAccess::CanDuplicate(xCSubject const&) const
{
    return true;
}

// The lookup uses the object's exact dynamic type, so an adapter class that is not registered
// answers with the interface class passed as fallback.
xIMetaClass* _xFindAccessMetaClass(std::type_info const& type, xIMetaClass* fallback)
{
    xIMetaClass* const pMeta = xCMetaClassLister::GrabInstance().TryFindMetaClassByType(type);
    return pMeta ? pMeta : fallback;
}

// The fallback id covers a null meta class, so an id can be given even when the lookup found none.
xUInt32 _xGetAccessClassId(xIMetaClass const* metaClass, xUInt32 fallback)
{
    return metaClass ? metaClass->GetId() : fallback;
}
