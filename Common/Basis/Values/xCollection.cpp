// The collection bases and their class-chain rules.
#include "Common/Basis/Values/xCollection.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"

// Registers the two collection bases and lets data written before they joined the class chain
// still load, by renaming the recorded entry and counting a skip.
xREGISTER_CLASS(xICollection);
xREGISTER_CLASS(xIMapStorage);

void xICollection::StaticConstructor(xCMetaClass& meta)
{
    meta.SetLabel("Collection"_xs);
}

bool xICollection::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    // Name and version must both match; xISerializable at any other version returns false with
    // info untouched.
    if (info.m_rsRecordedName == xCTStr<char>("xISerializable") && info.m_roRecordedVersion == xSClassInfo(1, 0))
    {
        info.m_rsRecordedName = "xICollection";
        ++info.m_riSkipCount;
        return true;
    }
    return false;
}

bool xIMapStorage::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    info.m_rsRecordedName = "xIMapStorage";
    ++info.m_riSkipCount;
    return true;
}
