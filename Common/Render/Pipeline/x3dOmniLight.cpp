// The omni light's reflection and its graph list.
#include "Common/Render/Pipeline/x3dOmniLight.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Pipeline/xSceneGraph.h"

// Publishes the light's position and distance range as labelled properties, and keeps the light in
// its scene graph's list of omni lights for as long as it belongs to that graph.
xREGISTER_CLASS(xC3dOmniLight);

void xC3dOmniLight::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Omni light"_xs);
    xMETA_PROPERTY(oClass, 0x2754B5, GetTranslation, SetTranslation).SetLabel("Position"_xs);
    auto& rMin = xMETA_ATTRIBUTE(oClass, 0x275312, m_fDistMin);
    rMin.SetLabel("Min distance"_xs);
    rMin.SetUnit(xCUnit::M);
    rMin.SetMin(0.0f);
    auto& rMax = xMETA_ATTRIBUTE(oClass, 0x275313, m_fDistMax);
    rMax.SetLabel("Max distance"_xs);
    rMax.SetUnit(xCUnit::M);
    rMax.SetMin(0.0f);
}

void xC3dOmniLight::AddedToGraph()
{
    // The list lives in the graph's render cache, so the graph must already be set when this runs.
    _LinkInto(GetSceneGraph()->GrabRenderCache().GrabOmniLights());
}

void xC3dOmniLight::RemovingFromGraph()
{
    // Undoes the link made in AddedToGraph.
    _Unlink();
}
