// The light-map object's registration.
#include "Common/Game/Graphics/xLightmapGO.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaItemFlags.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"

// Registers the light-map object and describes it to the reflection system: a render-category
// class at version 1.9 with one settings attribute and one method, ComputeLightmap, whose body is
// empty, so invoking it changes nothing.
xREGISTER_CLASS(xCLightmapGO);

void xCLightmapGO::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Lightmaps"_xs).Version(1, 9);
    xIGameObject::SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Render());
    xMETA_ATTRIBUTE(oClass, 2322u, m_oLightmapSettings).SetLabel("Lightmap Settings"_xs);
    xMETA_METHOD(oClass, 51100771u, ComputeLightmap).SetItemFlags(xSMetaItemFlag::eFirst, true);
}

void xCLightmapGO::ComputeLightmap() {}
