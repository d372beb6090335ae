// The light-map object: a placed holder of a level's light-map bake settings,
// with an editor operation that does nothing here.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Render/Lightmap/xLmSettings.h"

class xCLightmapGO : public xCGameObject
{
    xMETA_CLASS(xCLightmapGO, xCGameObject, 0x3D6Au);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Returns at once: nothing starts a bake from the object.
    void ComputeLightmap();

    xCLmSettings m_oLightmapSettings;
};
