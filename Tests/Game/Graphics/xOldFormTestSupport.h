// Loaders of old stored forms: the serializer's flat class table (which
// embedded objects read as well) filled with the classes of the given lines
// at their current versions, one class at an older minor.
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"

#include <initializer_list>

inline void xTestOldClassVersions(xISerializer& serializer, std::initializer_list<xIMetaClass const*> lines,
                                  xUInt32 oldClassId, xUInt16 oldMinor)
{
    xCTVector<xCMetaClassSaveInfo>& rInfos = serializer.GrabClassSaveInfos();
    for (xIMetaClass const* pLine : lines)
        for (xIMetaClass const* pClass = pLine; pClass; pClass = pClass->GetSuperClass())
        {
            xCMetaClassSaveInfo& rInfo = rInfos.AddCopy(xCMetaClassSaveInfo(*pClass));
            if (pClass->GetId() == oldClassId)
                rInfo.m_uVersionMin = oldMinor;
        }
}
