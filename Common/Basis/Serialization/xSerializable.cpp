// The serialisable base classes: registration, class chain harvesting and
// the default hooks.
#include "Common/Basis/Serialization/xSerializable.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"

#include <typeinfo>

// Registers the two base classes and supplies the behaviour a derived class inherits when it
// overrides nothing. The id, the short name and the class chain all start from GetMetaClass, which
// looks up the object's dynamic type; when that finds nothing, they come out as 0, empty and
// empty, with no error.
xREGISTER_CLASS(xISerializable);
xREGISTER_CLASS(xIApiObject);

void xISerializable::StaticConstructor(xCMetaClass& meta)
{
    meta.SetLabel("Serializable"_xs);
}

xIMetaClass* xISerializable::GetMetaClass() const
{
    return xCMetaClassLister::GrabInstance().TryFindMetaClassByType(typeid(*this));
}

xUInt32 xISerializable::GetClassId() const
{
    xIMetaClass const* pMeta = GetMetaClass();
    return pMeta ? pMeta->GetId() : 0;
}

bool xISerializable::Serialize(xISerializer&)
{
    return true;
}

bool xISerializable::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    // Data recorded as xIObject 1.0 is reconciled by renaming the step to xIApiObject. Both name
    // and version must match: xIObject 1.1 would return false.
    if (info.m_rsRecordedName == xCTStr<char>("xIObject") && info.m_roRecordedVersion == xSClassInfo(1, 0))
    {
        info.m_rsRecordedName = "xIApiObject";
        return true;
    }
    return false;
}

void xISerializable::OnPostLoad(xISerializerPostLoad&) {}

void xISerializable::BuildShortName(xCTString<char>& name) const
{
    xIMetaClass const* pMeta = GetMetaClass();
    name = pMeta ? pMeta->GetLabel() : xCTStr<char>();
}

bool xISerializable::HarvestClassInfo(xIClassInfoHarvester& harvester) const
{
    // The harvester can stop the walk by returning false, which is passed on; an object without a
    // meta class reports nothing and still gives true.
    for (xIMetaClass const* pClass = GetMetaClass(); pClass && !pClass->IsNullMetaClass(); pClass = pClass->GetSuperClass())
    {
        xCVersion const oVersion = pClass->GetVersion();
        if (!harvester.OnNewClass(pClass->GetName(), pClass->GetId(), oVersion.GetMajor(), oVersion.GetMinor()))
            return false;
    }
    return true;
}
