// The physics object's world protocol and registration.
#include "Common/Physics/World/xPhysicObject.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

// Filters out calls that change nothing before they reach the virtual hooks, and finds an object's
// metaclass from its dynamic type.
xREGISTER_CLASS(xIPhysicObject);

xIMetaClass* xIPhysicObject::GetMetaClass() const
{
    return xCMetaClassLister::GrabInstance().TryFindMetaClassByType(typeid(*this));
}

xUInt32 xIPhysicObject::GetClassId() const
{
    xIMetaClass const* const pMeta = GetMetaClass();
    return pMeta ? pMeta->GetId() : 0;
}

void xIPhysicObject::Activate(bool active)
{
    if (active == m_bActive)
        return;
    // Stored before the hook runs, so an override of _Activate already sees the new state in
    // IsActive.
    m_bActive = active;
    _Activate(active);
}

void xIPhysicObject::SetFilter(xCPhysicFilter const& filter)
{
    if (filter == m_oFilter)
        return;
    // The base hook is what stores the filter, so an override has to call it or GetFilter stays
    // old.
    _SetFilter(filter);
}
