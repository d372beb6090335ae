// An obsolete game object that old level files still name: a plain game
// object with nothing of its own, loaded inert and left out of editor lists.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Game/App/xKmClassTable.h"

class xCKmOptStaticMeshGo : public xCGameObject
{
    xMETA_CLASS(xCKmOptStaticMeshGo, xCGameObject, xKmClassId("xCKmOptStaticMeshGo"));

public:
    // Only the obsolete mark.
    static void StaticConstructor(xCMetaClass& meta);

    xCKmOptStaticMeshGo() = default;
};
