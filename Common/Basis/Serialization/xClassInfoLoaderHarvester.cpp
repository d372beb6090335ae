// The class-table check of the loaders.
#include "Common/Basis/Serialization/xClassInfoLoaderHarvester.h"

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Strings/xString.h"

// Matches an object's class chain with the recorded class table by following parent ids: each
// class checked moves m_u32ExpectedId on to the recorded parent, so the calls must come most
// derived first. A differing id or name goes to the object's hook before the version is checked
// and registered.
xCClassInfoLoaderHarvester::xCClassInfoLoaderHarvester(xISerializer& serializer, xISerializable& object,
                                                       xUInt32 expectedId)
    : m_rSerializer(serializer), m_rObject(object), m_u32ExpectedId(expectedId)
{
}

bool xCClassInfoLoaderHarvester::OnNewClass(xCTStr<char> const& name, xUInt32 id, xUInt32 major, xUInt32 minor)
{
    if (m_iSkipCount > 0)
    {
        --m_iSkipCount;
        return true;
    }
    if (m_bStop)
        return true;

    xCMetaClassSaveInfo const* const pEntry = m_rSerializer.FastFindMetaClassSaveInfoFromId(m_u32ExpectedId);
    if (!pEntry)
        return false;
    // Read before the hook runs, because the step to the parent class comes after it.
    xUInt32 const u32ParentId = pEntry->m_uParentId;

    xSClassInfo oRecorded(pEntry->m_uVersionMaj, pEntry->m_uVersionMin);
    if (pEntry->m_uId != id || !pEntry->m_sName.Equals(name))
    {
        m_bChanged = true;
        xCTString<char> sRecordedName(pEntry->m_sName);
        xCSerializationChangeInfo oChange(m_rSerializer, sRecordedName, name, oRecorded, m_iSkipCount);
        oChange.m_u32RecordedId = pEntry->m_uId;
        oChange.m_u32CurrentId = id;
        // pEntry may not survive the hook: it can add class infos.
        if (!m_rObject.OnLoadingChangedClassHierarchy(oChange))
            return false;
        // Still unmatched after the hook: this class is yet version-checked and registered, but
        // later ones are accepted without a lookup.
        if (oChange.m_u32RecordedId != id || !sRecordedName.Equals(name))
            m_bStop = true;
    }

    // For a class at 1.3, a recorded 1.2 passes, while 1.4 and 2.0 are refused.
    if (oRecorded.GetMajorVersion() != major || oRecorded.GetMinorVersion() > minor)
        return false;
    m_rSerializer.AddLoadedClassInfo(id, name, oRecorded);
    m_rSerializer.RebuildBuildMetaClassInfoCache();
    m_u32ExpectedId = u32ParentId;
    return true;
}
