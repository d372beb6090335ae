// Shadow layers: a depth map rendered from one shadow-casting spot or
// directional light. A layer is lent to a view layer for one frame by a
// shadow layer cache; it computes the light's view and projection, collects
// the casters through its shadow pass, renders their depth into its square
// target and publishes the depth texture and the world-to-texture matrix to
// the light's render light. The node links the layer into a cache's free
// list or a view layer's list of lent layers.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Draw/xLightsParams.h"
#include "Common/Render/Draw/xRenderCuller.h"
#include "Common/Render/Module/xRenderModuleCaps.h"
#include "Common/Render/Pipeline/xAutoMaterialRenderPass.h"
#include "Common/Render/Pipeline/xRenderLayer.h"
#include "Common/Render/Pipeline/xShadowSurface.h"
#include "Common/Render/Shading/xMaterial.h"

class xCCamera;
class xCDrawPrimitive;
class xCRenderLight;

// What a shadow layer is built for: lights reuse a layer of their own factor.
class xCShadowRenderLayerSpecs
{
public:
    // A factor of 0 counts as 1.
    explicit xCShadowRenderLayerSpecs(unsigned factor = 1) : m_uMapSizeFactor(factor ? factor : 1u) {}
    bool Fit(xCShadowRenderLayerSpecs const& other) const { return m_uMapSizeFactor == other.m_uMapSizeFactor; }

    unsigned m_uMapSizeFactor;
};

// Draws every caster it receives with the shadow material, depth only.
class xCShadowRenderPass : public xCAutoMaterialRenderPass
{
public:
    xCShadowRenderPass();

    // The default configuration: opaque and binary, depth test less and
    // write, no blending, no offset, its own frustum culler.
    void Configure();
    // The given material is ignored: the shadow material draws.
    void AddObject(xCDrawPrimitive const& primitive, xCMaterial const* overrideMaterial) override;
    // Whether the culler in use keeps the primitive's world box.
    bool Accepts(xCDrawPrimitive const& primitive) const;

    // The variant is selected again from the next caster on; the layer
    // calls it whenever the pass's context changes.
    void ForgetVariant() { m_pLastBatch = nullptr; }

    xIRenderCuller* GetCuller() const { return m_pCuller; }
    // Null: the pass's own frustum culler.
    void SetCuller(xIRenderCuller* culler) { m_pCuller = culler ? culler : &m_oFrustumCuller; }
    xCFrustumRenderCuller& GrabFrustumCuller() { return m_oFrustumCuller; }
    void SetOverrideMaterial(xCMaterial const* material) { m_pOverrideMaterial = material; }
    xCMaterial const* GetOverrideMaterial() const { return m_pOverrideMaterial; }

    xCMatrix4 m_m4LightView;
    xCMatrix4 m_m4CameraView;
    xCMatrix4 m_m4LightProjection;

private:
    xIRenderCuller* m_pCuller;
    xCFrustumRenderCuller m_oFrustumCuller;
    xCMaterial const* m_pOverrideMaterial = nullptr;
    // Every caster draws with the shadow material in one context: its
    // variant depends only on the caster's particle, skinning and user
    // feature, kept with the batch and light parameters it gave.
    unsigned m_uLastKind = 0;
    xCDrawPrimitiveBatch* m_pLastBatch = nullptr;
    xCShaderVariant* m_pLastVariant = nullptr;
    xCLightsParams m_oLastLightsParams;
};

class xCShadowRenderLayer : public xIRenderLayer, public xCTNodeListNode<xCShadowRenderLayer>
{
    xMETA_CLASS(xCShadowRenderLayer, xIRenderLayer, 0x04827A9Bu);

public:
    using xCCacheLink = xCTNodeListNode<xCShadowRenderLayer>;

    // The largest map side, whatever the device allows.
    static constexpr unsigned c_uMaxMapSize = 8192;
    static constexpr unsigned c_uDefaultMapSize = 2048;

    // Named "Shadow render layer"; reads the render module's capabilities.
    xCShadowRenderLayer();
    // A copy is a fresh layer.
    xCShadowRenderLayer(xCShadowRenderLayer const&) : xCShadowRenderLayer() {}
    ~xCShadowRenderLayer() override;

    // The camera of the view layer and the render light being shadowed.
    void Setup(xCCamera* camera, xCRenderLight* renderLight);
    // The shadow material and the size x size depth target; 0 computes the size.
    void CreateShadow(unsigned size, xCShadowRenderLayerSpecs const& specs);
    // The module's default shadow-map size when set, else "Render"
    // "ShadowMapSize" (2048) times the factor; at most the device's largest
    // texture and 8192.
    unsigned ComputeBestMapSize(unsigned factor) const;

    void ComputeSpotShadow(xCGfxView const& view);
    void ComputeDirectShadow(xCGfxView const& view);
    // A cascade's light view and projection around the camera's frustum
    // slice [near, far], snapped to the map's texels.
    void ComputeCascadedShadowMatrix(xCGfxView const& view, xCVec3 const& lightDirection, xCMatrix4& outView,
                                     xCMatrix4& outProjection, float nearDistance, float farDistance) const;
    void ComputeDirectShadowCss(xCGfxView const&) {}

    // The target's width, 0 without one.
    unsigned GetShadowSize() const;
    unsigned GetVideoMemorySize() const;
    // The shadow pass, back to its default configuration.
    xCShadowRenderPass& AddPass();
    void ClearPasses() {}

    // The light's matrices and the pass's context for this frame.
    void Update(xCRenderPipeline& pipeline, xCGfxView const& view) override;
    // The casters' depth into the target (nothing with shadows off).
    void Render(xCRenderPipeline& pipeline, xCGfxView const& view) override;
    void PostRender(xCRenderPipeline& pipeline, xCGfxView const& view) override;
    // A derived layer keeps the cache's user data in its user data.
    virtual void OnSetUserDataFromPipeline(void*) {}
    // The caster joins the pass when its culler keeps the world box.
    virtual bool AddObject(xCDrawPrimitive const& primitive);

    // Null: the pass culls with its own frustum culler.
    void SetCustomCuller(xIRenderCuller* culler) { m_pCustomCuller = culler; }
    xCCamera* GetCamera() const { return m_pCamera; }
    xCRenderLight* GetRenderLight() const { return m_pRenderLight; }
    xCShadowSurface& GrabSurface() { return m_oSurface; }
    xCShadowSurface const& GetSurface() const { return m_oSurface; }
    xCTResourcePtr<xCMaterial> const& GetShadowMaterial() const { return m_pShadowMaterial; }
    xSRenderModuleCaps const& GetCaps() const { return m_oCaps; }
    xCShadowRenderPass& GrabPass() { return m_oPass; }
    xCShadowRenderPass const& GetPass() const { return m_oPass; }

private:
    // The frustum culler's planes, the surface's matrix, face culling and
    // the polygon offsets of the light's view and projection.
    void _FinishLightMatrices(xCMatrix4 const& view, xCMatrix4 const& projection);

    xCCamera* m_pCamera = nullptr;
    xCRenderLight* m_pRenderLight = nullptr;
    xCShadowSurface m_oSurface;
    xCTResourcePtr<xCMaterial> m_pShadowMaterial;
    xSRenderModuleCaps m_oCaps;
    xIRenderCuller* m_pCustomCuller = nullptr;
    xCShadowRenderPass m_oPass;
};

// The eight corners of the cube [-1, 1]^3 through the matrix (with the
// homogeneous divide), x fastest, then y, then z.
void xGetFrustumCorners(xCMatrix4 const& matrix, xCVec3 (&corners)[8]);
// The smallest power-of-two fraction r of x (starting at x) for which
// x + r / 2 == x; a non-finite x comes back unchanged.
float xGetEpsilon(float x);
