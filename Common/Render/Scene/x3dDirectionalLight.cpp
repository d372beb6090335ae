// The directional light's reflection and its graph list.
#include "Common/Render/Scene/x3dDirectionalLight.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Scene/xSceneGraph.h"

// Registers the directional light's class and files each light in its graph's render cache on
// entry, taking it out on leaving.
xREGISTER_CLASS(xC3dDirectionalLight);

void xC3dDirectionalLight::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Directional light"_xs);
}

void xC3dDirectionalLight::AddedToGraph()
{
    // The graph pointer is already set: _AttachToGraphRec stores it before calling AddedToGraph.
    _LinkInto(GetSceneGraph()->GrabRenderCache().GrabDirectionalLights());
}

void xC3dDirectionalLight::RemovingFromGraph()
{
    _Unlink();
}
