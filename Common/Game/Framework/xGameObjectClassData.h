// A value that game-object code attaches to a meta class as user data (a
// category, an edition): one entry of its kind per class, under its id.
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaItemUserData.h"
#include "Common/Kernel/xTypes/xTypes.h"

// The value attached to the class itself; null when there is none, or when
// another subsystem's data stands under the id.
template <class T>
T const* _xFindGameObjectClassData(xIMetaClass const& metaClass, xUInt32 id)
{
    auto const* const pData = dynamic_cast<xCTMetaItemUserData<T> const*>(metaClass.FindUserData(id));
    return pData ? &pData->Get() : nullptr;
}

// Attaches a copy in place of the entry attached before; the value may be
// that entry's own.
template <class T>
void _xAttachGameObjectClassData(xIMetaClass& metaClass, xUInt32 id, T const& value)
{
    xIMetaItemUserData* const pData = new xCTMetaItemUserData<T>(id, value);
    metaClass.RemoveUserDataValue(id);
    metaClass.AddUserData(*pData);
}
