// A view render layer: draws a scene graph through a camera, possibly culled
// with a second camera. Every frame it builds the camera's render context,
// harvests the graph's lights into its render-light configuration, lets its
// parser collect the visible objects' draws into its passes, then clears its
// target and renders the passes in order. A pipeline's main view layer is
// named "scene". The node links the layer into the list of its scene graph.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Math/Volumes/xFrustum.h"
#include "Common/Render/Draw/xRenderCuller.h"
#include "Common/Render/Draw/xRenderLight.h"
#include "Common/Render/Draw/xSceneGraphParser.h"
#include "Common/Render/Pipeline/xDependantRenderLayer.h"
#include "Common/Render/Pipeline/xShadowLayerCache.h"

class xC3dLightBase;
class xCCamera;
class xCDrawPrimitive;
class xCMaterial;
class xCRenderPass;
class xCSceneGraph;

class xCViewRenderLayer : public xCDependantRenderLayer, public xCTNodeListNode<xCViewRenderLayer>
{
    xMETA_CLASS(xCViewRenderLayer, xCDependantRenderLayer, 0x04827AAEu);

public:
    // At most this many lights of each kind are harvested; the rest count as skipped.
    static constexpr unsigned c_uMaxLightsPerKind = 128;

    xCViewRenderLayer();
    // A copy is a fresh default layer.
    xCViewRenderLayer(xCViewRenderLayer const&) : xCViewRenderLayer() {}
    ~xCViewRenderLayer() override;

    void _SetPipeline(xCRenderPipeline* pipeline) override;
    void AddedToPipeline() override;
    void RemovingFromToPipeline() override;
    // Target size, then (with passes, a graph) the set-up, the light harvest
    // and the collection of the graph's draws.
    void Update(xCRenderPipeline& pipeline, xCGfxView const& view) override;
    // Clears the target and renders the passes (nothing without a camera).
    void Render(xCRenderPipeline& pipeline, xCGfxView const& view) override;
    void PostRender(xCRenderPipeline& pipeline, xCGfxView const& view) override;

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
    // A new auto pass of type T, offered primitives after the others.
    template <class T>
    T& AddAutoPass()
    {
        T* const pPass = new T();
        _AddAutoPass(*pPass);
        return *pPass;
    }

    // The first pass of that name, hidden ("~") names included, else null.
    xCRenderPass* FindPassByName(xCTStr<char> const& name) const;
    // "layer.pass" for each named pass not beginning with "~".
    void ListPassNames(xCTVector<xCTString<char>>& names) const;
    // Owned, in render order.
    xCTVector<xCRenderPass*> const& GetPasses() const { return m_vPasses; }
    // The auto passes among them, in creation order.
    xCTVector<xCRenderPass*> const& GetAutoPasses() const { return m_vAutoPasses; }

    // This layer stops collecting draws itself: its auto passes go to the
    // parser (appended, or in front with their exclusive flag cleared), which
    // then serves several layers.
    void TransferAutoPassExtractionTo(xCSceneGraphParser& parser, bool atEnd);
    // The same with the other layer's parser; a lit layer also has its
    // set-up run by the other layer's.
    void TransferAutoPassExtractionTo(xCViewRenderLayer& other, bool atEnd);
    bool IsHarvestTransferred() const { return m_bHarvestTransferred; }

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

    // The layer and its parser cull with that culler; null: the own frustum culler.
    void SetCuller(xIRenderCuller* culler);
    xIRenderCuller* GetCuller() const { return m_pCuller; }

    // With true the layer lends no shadow layer and uses no cache.
    void SetPreventShadows(bool prevent);
    bool ArePreventedShadows() const { return m_bPreventShadows; }
    // Used in place of the pipeline's cache (lent layers go back to the
    // previous one first).
    void SetExternalShadowCache(xCShadowLayerCache* cache);
    // A private cache of its own, used from now on.
    void CreateOwnShadowCache();
    xCShadowLayerCache* GetShadowCache() const { return m_pShadowCache; }
    // The shadow layers lent to the layer this frame.
    xCShadowLayerUse& GrabShadowLayerUse() { return m_oShadowUse; }
    xCShadowLayerUse const& GetShadowLayerUse() const { return m_oShadowUse; }

    // Clearing: the own colour when set, else the camera's fog colour with
    // fog on, else the camera's clear colour.
    void SetClearColor(xCColor const& color)
    {
        m_cClearColor = color;
        m_bOwnClearColor = true;
    }
    void SetUseOwnClearColor(bool own) { m_bOwnClearColor = own; }
    bool UsesOwnClearColor() const { return m_bOwnClearColor; }
    xCColor const& GetClearColor() const { return m_cClearColor; }
    // The colour the frame clears to, by the rule above (needs a camera).
    xCColor const& GetFrameClearColor() const;
    // Whether the frame's picture is its clear alone, in black: a camera, the
    // colour cleared to black (any alpha) and nothing in any pass.
    bool DrawsOnlyBlack() const;
    void SetKeepColor(bool keep) { m_bKeepColor = keep; }
    bool IsKeepColor() const { return m_bKeepColor; }
    void SetKeepDepth(bool keep) { m_bKeepDepth = keep; }

    void SetLighting(bool lighting) { m_bLighting = lighting; }
    bool IsLighting() const { return m_bLighting; }
    void SetLightingParams(bool on) { m_bLightingParams = on; }
    void SetDecompressDepth(bool decompress) { m_bDecompressDepth = decompress; }
    // (0, 0): the view's size.
    void SetForcedSize(xCUInt2 const& size) { m_u2ForcedSize = size; }

    xCRenderLightConfig const& GetRenderLightConfig() const { return m_oLightConfig; }
    xCSceneGraphParser& GrabParser() { return m_oParser; }
    // The render module's, taken at the first update; set by hand without one.
    xCMaterial* GetErrorMaterial() const { return m_pErrorMaterial; }
    void SetErrorMaterial(xCMaterial* material);
    xCMatrix4 const& GetViewMatrix() const { return m_m4View; }
    xCMatrix4 const& GetProjectionMatrix() const { return m_m4Projection; }
    xCFrustum const& GetFrustum() const { return m_oFrustum; }

    // The frame's set-up: context, culler, passes, lights, then the followers'.
    void _UpdateSetup(xCRenderPipeline& pipeline, xCGfxView const& view);
    // The graph's usable lights into the configuration.
    void HarvestLights(xCRenderPipeline& pipeline, xCSceneGraph& graph, xCGfxView const& view);
    // A caster reaches the shadow layers lent this frame.
    void _LendPrimitiveToShadowLayers(xCDrawPrimitive const& primitive);
    // Gives the lent shadow layers back to the cache in use.
    void RecclaimShadowLayers();

private:
    void _AddPass(xCRenderPass& pass);
    void _AddAutoPass(xCRenderPass& pass);
    // Whether the light gets no render light, counted as skipped.
    bool _SkipLight(xC3dLightBase const& light, unsigned count) const;
    // Asks the cache for a shadow layer of the light.
    void _LendShadowLayer(xCRenderPipeline& pipeline, xC3dLightBase& light, xCRenderLight& renderLight,
                          xCGfxView const& view);

    xCRenderLightConfig m_oLightConfig;
    xCTVector<xCRenderPass*> m_vPasses;
    xCTVector<xCRenderPass*> m_vAutoPasses;
    bool m_bDecompressDepth = false;
    bool m_bLighting = true;
    bool m_bLightingParams = true;
    bool m_bPreventShadows = false;
    bool m_bHarvestTransferred = false;
    xCTVector<xCViewRenderLayer*> m_vFollowers;
    bool m_bKeepDepth = false;
    bool m_bKeepColor = false;
    bool m_bOwnClearColor = false;
    xCColor m_cClearColor{1.0f, 1.0f, 1.0f, 1.0f};
    xCMatrix4 m_m4View;
    xCMatrix4 m_m4Projection;
    xCFrustum m_oFrustum;
    xCSceneGraph* m_pSceneGraph = nullptr;
    xCCamera* m_pCamera = nullptr;
    xCCamera* m_pCullingCamera = nullptr;
    xCFrustumRenderCuller m_oFrustumCuller;
    xIRenderCuller* m_pCuller = &m_oFrustumCuller;
    float m_fNear = 0.0f;
    float m_fFar = 0.0f;
    xCUInt2 m_u2ForcedSize;
    xCMaterial* m_pErrorMaterial = nullptr;
    // The cache in use: the pipeline's, an external one, the own one or none.
    xCShadowLayerCache* m_pShadowCache = nullptr;
    xCShadowLayerCache* m_pOwnShadowCache = nullptr;
    xCShadowLayerUse m_oShadowUse;
    xCSceneGraphParser m_oParser;
};
