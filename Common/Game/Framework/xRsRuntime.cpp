// The runtime base: its identity and its settings.
#include "Common/Game/Framework/xRsRuntime.h"

#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

#include <typeinfo>

// Finds a runtime's meta class from its C++ type and binds the runtime to settings it points to
// but does not own.
xREGISTER_CLASS(xIRsRuntime);

xIMetaClass* xIRsRuntime::GetMetaClass() const
{
    // typeid sees the derived type through this base method; an unregistered type gets the base's
    // meta class.
    if (xIMetaClass* const pClass = xCMetaClassLister::GrabInstance().TryFindMetaClassByType(typeid(*this)))
        return pClass;
    return xCTRegisterClass<xIRsRuntime>::MetaClass();
}

xUInt32 xIRsRuntime::GetClassId() const
{
    xIMetaClass const* const pClass = GetMetaClass();
    return pClass ? pClass->GetId() : 0;
}

void xIRsRuntime::SetSettings(xIRsSettings const& settings)
{
    m_pSettings = &settings;
    OnSettingsChanged();
}
