// The bloc: a legacy physical object that level files of old versions list
// beside their game objects. It is only read, with no fields of its own, and
// the level drops it.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Physics/xPhysicalObject.h"

class xCMetaClass;

class xCBloc : public xIPhysicalObject
{
    xMETA_CLASS(xCBloc, xIPhysicalObject, 0x00001701);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCBloc() = default;

    // Nothing of its own, nor of the physical object: old files list empty blocs.
    bool Serialize(xISerializer& serializer) override;
};
