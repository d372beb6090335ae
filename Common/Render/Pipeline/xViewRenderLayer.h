// A view render layer: draws a scene graph through a camera, possibly culled
// with a second camera, into its passes. A pipeline's main view layer is
// named "scene". The node links the layer into the list of its scene graph.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Render/Pipeline/xDependantRenderLayer.h"

class xCCamera;
class xCRenderPass;
class xCSceneGraph;

class xCViewRenderLayer : public xCDependantRenderLayer, public xCTNodeListNode<xCViewRenderLayer>
{
    xMETA_CLASS(xCViewRenderLayer, xCDependantRenderLayer, 0x04827AAEu);

public:
    xCViewRenderLayer();
    // A copy is a fresh default layer.
    xCViewRenderLayer(xCViewRenderLayer const&) : xCViewRenderLayer() {}
    ~xCViewRenderLayer() override;

    // The standard passes: auto passes "Opaque", "Transparent", "Additive",
    // and the immediate-mode debug pass.
    void AddDefaultOpaquePass();
    void AddDefaultTransparentPass();
    void AddDefaultAdditivePass();
    void AddDefaultImRenderOpaquePass();
    // Material passes that receive only primitives forced to them.
    void AddManualOpaquePass(xCTStr<char> const& name);
    void AddManualTransparentPass(xCTStr<char> const& name);
    void AddManualAdditivePass(xCTStr<char> const& name);

    // The first pass of that name, hidden ("~") names included, else null.
    xCRenderPass* FindPassByName(xCTStr<char> const& name) const;
    // Owned, in render order.
    xCTVector<xCRenderPass*> const& GetPasses() const { return m_vPasses; }
    // The auto passes among them, in creation order.
    xCTVector<xCRenderPass*> const& GetAutoPasses() const { return m_vAutoPasses; }

    // Leaves the previous graph and joins the new one (null: none); nothing
    // when unchanged. The graph is not owned.
    void SetSceneGraph(xCSceneGraph* graph);
    xCSceneGraph* GetSceneGraph() const { return m_pSceneGraph; }

    // The camera the layer renders through, and the one it culls with (null:
    // the render camera culls). Neither is owned.
    void SetCamera(xCCamera* camera) { m_pCamera = camera; }
    xCCamera* GetCamera() const { return m_pCamera; }
    void SetCullingCamera(xCCamera* camera) { m_pCullingCamera = camera; }
    xCCamera* GetCullingCamera() const { return m_pCullingCamera; }
    xCCamera* GetEffectiveCullingCamera() const { return m_pCullingCamera ? m_pCullingCamera : m_pCamera; }

private:
    void _AddPass(xCRenderPass& pass);
    void _AddAutoPass(xCRenderPass& pass);

    xCTVector<xCRenderPass*> m_vPasses;
    xCTVector<xCRenderPass*> m_vAutoPasses;
    xCSceneGraph* m_pSceneGraph = nullptr;
    xCCamera* m_pCamera = nullptr;
    xCCamera* m_pCullingCamera = nullptr;
};
