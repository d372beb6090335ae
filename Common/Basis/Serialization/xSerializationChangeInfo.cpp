// The reconciliation rules a loaded object's hook applies to one class step.
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Rewrites what the data recorded for one class step until it agrees with the current class. The
// Handle methods compare both the recorded and the current side first, and return false with
// nothing changed if either differs, so a hook can try several rules in turn. Name, version and
// skip count are references, so edits reach the caller's variables directly, and those must
// outlive this object.
xCSerializationChangeInfo::xCSerializationChangeInfo(xISerializer& serializer, xCTString<char>& recordedName,
                                                     xCTStr<char> const& currentName, xSClassInfo& recordedVersion,
                                                     int& skipCount)
    : m_rSerializer(serializer)
    , m_rsRecordedName(recordedName)
    , m_rsCurrentName(currentName)
    , m_roRecordedVersion(recordedVersion)
    , m_riSkipCount(skipCount)
{
}

namespace
{
xIMetaClass* _FindClassByName(xCTStr<char> const& name)
{
    xCTString<char> const sName(name);
    return xCMetaClassLister::GrabInstance().FindMetaClassByName(sName.Sz());
}
} // namespace

bool xCSerializationChangeInfo::HandleClassNameChange(xCTStr<char> const& oldName, xCTStr<char> const& newName)
{
    if (!(m_rsRecordedName == oldName) || !(m_rsCurrentName == newName))
        return false;
    m_rsRecordedName = newName;
    // If the new name is not registered, the name still changes and the recorded id stays.
    if (xIMetaClass const* pClass = _FindClassByName(newName))
        m_u32RecordedId = pClass->GetId();
    return true;
}

bool xCSerializationChangeInfo::HandleClassIdChange(xUInt32 oldId, xUInt32 newId)
{
    if (m_u32RecordedId != oldId || m_u32CurrentId != newId)
        return false;
    m_u32RecordedId = newId;
    return true;
}

bool xCSerializationChangeInfo::HandleNewIntermediateClass(xCTStr<char> const& oldParentName,
                                                           xCTStr<char> const& insertedName, xUInt32 major,
                                                           xUInt32 minor)
{
    // Example: the data has Base where the current chain now has Mid, derived from Base. The step
    // is then recorded as Mid with the given version.
    if (!(m_rsRecordedName == oldParentName) || !(m_rsCurrentName == insertedName))
        return false;
    m_rsRecordedName = insertedName;
    m_roRecordedVersion = xSClassInfo(major, minor);
    if (xIMetaClass const* pInserted = _FindClassByName(insertedName))
        m_u32RecordedId = pInserted->GetId();
    if (xIMetaClass const* pOldParent = _FindClassByName(oldParentName))
    {
        // The old parent still has to be found by id later, so it is described with its current
        // version unless the table has it.
        if (!m_rSerializer.FindMetaClassSaveInfoFromId(pOldParent->GetId(), nullptr) && m_rSerializer.GetUseLoadInfo())
        {
            m_rSerializer.AddLoadedClassInfo(pOldParent->GetId(), oldParentName, xSClassInfo(pOldParent->GetVersion()));
            m_rSerializer.RebuildBuildMetaClassInfoCache();
        }
    }
    ++m_riSkipCount;
    return true;
}
