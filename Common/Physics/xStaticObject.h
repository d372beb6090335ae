// The static sphere-physics object: the base of the shapes that never move
// by themselves.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Physics/xPhysicalObject.h"

class xIStaticObject : public xIPhysicalObject
{
    xMETA_ABSTRACT_CLASS(xIStaticObject, xIPhysicalObject, 0x000017B1);

public:
    static void StaticConstructor(xCMetaClass& meta);
};
