// The omni light's reflection and its graph list.
#include "Common/Render/Scene/x3dOmniLight.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Scene/xSceneGraph.h"

// Reflects the light's position and its two distances, and keeps the light in the render cache's
// omni list from AddedToGraph until RemovingFromGraph.
xREGISTER_CLASS(xC3dOmniLight);

void xC3dOmniLight::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Omni light"_xs);
    xMETA_PROPERTY(oClass, 0x2754B5, GetTranslation, SetTranslation).SetLabel("Position"_xs);
    _DeclareDistance(xMETA_ATTRIBUTE(oClass, 0x275312, m_fDistMin), "Min distance"_xs);
    _DeclareDistance(xMETA_ATTRIBUTE(oClass, 0x275313, m_fDistMax), "Max distance"_xs);
}

void xC3dOmniLight::AddedToGraph()
{
    // The graph pointer must already be set here, since the list is reached through it.
    _LinkInto(GetSceneGraph()->GrabRenderCache().GrabOmniLights());
}

void xC3dOmniLight::RemovingFromGraph()
{
    _Unlink();
}
