// The deferred omni lights: for every omni light marked deferred and in
// view, a sphere of its range drawn with "PrepassLightsOmni", added into the
// layer's target. The shader reads three textures earlier layers produce
// ("u_Z", "u_NZ", "u_AS", bound by whoever sets the layer up) and the
// inverse matrices that turn screen positions back into view and world
// space. The scene graph and camera come from a linked view layer.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Render/Draw/xRenderStates.h"
#include "Common/Render/Pipeline/xDependantRenderLayer.h"
#include "Common/Render/Shading/xShaderParamSet.h"

class xCCamera;
class xCMaterial;
class xCMatrix4ShaderParam;
class xCMeshBuffer;
class xCSceneGraph;
class xCTextureShaderParam;
class xCVec4ShaderParam;
class xCViewRenderLayer;

class xCDeferredLightsRenderLayer : public xCDependantRenderLayer
{
    xMETA_CLASS(xCDeferredLightsRenderLayer, xCDependantRenderLayer, 0x0D33A1B4u);

public:
    // Builds the unit sphere and the eight parameters.
    xCDeferredLightsRenderLayer();
    // A copy is a fresh default layer.
    xCDeferredLightsRenderLayer(xCDeferredLightsRenderLayer const&) : xCDeferredLightsRenderLayer() {}
    xCDeferredLightsRenderLayer& operator=(xCDeferredLightsRenderLayer const&) = delete;
    ~xCDeferredLightsRenderLayer() override;

    // The scene graph and camera of the view layer, now and at every update.
    void LinkSceneGraphAndCamera(xCViewRenderLayer const& viewLayer);
    void Update(xCRenderPipeline& pipeline, xCGfxView const& view) override;
    // Clears the target to black, then adds each light's sphere; nothing
    // without a scene graph and a camera.
    void Render(xCRenderPipeline& pipeline, xCGfxView const& view) override;

    xCSceneGraph* GetSceneGraph() const { return m_pSceneGraph; }
    xCCamera* GetCamera() const { return m_pCamera; }
    xCTResourcePtr<xCMeshBuffer> const& GetSphere() const { return m_pSphere; }
    xCShaderParamSet const& GetParams() const { return m_oParams; }
    // The layer's material, made at its first render and kept.
    xCTResourcePtr<xCMaterial> const& GetMaterial() const { return m_pMaterial; }

    // Bound by whoever sets the layer up; the layer never changes them.
    xCTextureShaderParam* m_pZParam = nullptr;
    xCTextureShaderParam* m_pNZParam = nullptr;
    xCTextureShaderParam* m_pASParam = nullptr;

private:
    void _CreateMaterial();

    xCViewRenderLayer const* m_pViewLayer = nullptr;
    xCSceneGraph* m_pSceneGraph = nullptr;
    xCCamera* m_pCamera = nullptr;
    xCTResourcePtr<xCMeshBuffer> m_pSphere;
    xCShaderParamSet m_oParams;
    xCMatrix4ShaderParam* m_pInvViewProjParam = nullptr;
    xCMatrix4ShaderParam* m_pNormalInvViewParam = nullptr;
    xCVec4ShaderParam* m_pLightPosParam = nullptr;
    xCVec4ShaderParam* m_pLightColParam = nullptr;
    xCVec4ShaderParam* m_pLightRadParam = nullptr;
    xCTResourcePtr<xCMaterial> m_pMaterial;
    xCRenderStates m_oRenderStates;
};
