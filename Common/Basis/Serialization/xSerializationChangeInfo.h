// One class step where the data being read and the current class chain
// disagree, handed to the loaded object's OnLoadingChangedClassHierarchy.
#pragma once

#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

class xISerializer;

class xCSerializationChangeInfo
{
public:
    xCSerializationChangeInfo(xISerializer& serializer, xCTString<char>& recordedName, xCTStr<char> const& currentName,
                              xSClassInfo& recordedVersion, int& skipCount);

    // The recorded name becomes newName (and its id the registered class's)
    // when the recorded name is oldName and the current one newName.
    bool HandleClassNameChange(xCTStr<char> const& oldName, xCTStr<char> const& newName);
    bool HandleClassIdChange(xUInt32 oldId, xUInt32 newId);
    // A base class inserted between the class and its old parent.
    bool HandleNewIntermediateClass(xCTStr<char> const& oldParentName, xCTStr<char> const& insertedName,
                                    xUInt32 major, xUInt32 minor);

    xISerializer& m_rSerializer;
    xCTString<char>& m_rsRecordedName;
    xCTStr<char> const& m_rsCurrentName;
    // 0 when the data records no ids.
    xUInt32 m_u32RecordedId = 0;
    xUInt32 m_u32CurrentId = 0;
    xSClassInfo& m_roRecordedVersion;
    int& m_riSkipCount;
};
