// The game's own render layers as its pipeline places them: the outline
// blit, on the scene's target, whose outline pass draws the lights' volumes
// into a private mask view and leaves the scene's picture as it is; the
// ghost glow of editions without touch input, which draws the materials of
// its "Ghost" pass (the ghosts' glow shells) into a target of its own that
// the black-and-white post effect reads; and the shadow layer that the
// shadow-layer cache makes for each shadow-casting light the game scene
// shows, the casters' depth map that lit shaders read.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Render/Pipeline/xShadowRenderLayer.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Game/App/xKmClassTable.h"

class xCKmOutlineBlitRenderLayer : public xCViewRenderLayer
{
    xMETA_CLASS(xCKmOutlineBlitRenderLayer, xCViewRenderLayer, xKmClassId("xCKmOutlineBlitRenderLayer"));

public:
    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    ~xCKmOutlineBlitRenderLayer() override;
    // A private 32 x 32 view with a pipeline of its own: one "scene" layer of
    // the default additive pass, its output, drawing into its own target.
    void Initialize();
    // The target is the scene's own: nothing is cleared or drawn into it.
    void Update(xCRenderPipeline&, xCGfxView const&) override {}
    // The current outline pass renders into the private view.
    void Render(xCRenderPipeline& pipeline, xCGfxView const& view) override;

    xCTResourcePtr<xCGfxView> const& GetPrivateView() const { return m_hView; }
    xCViewRenderLayer* GetPrivateLayer() const { return m_pLayer; }

private:
    xCTResourcePtr<xCGfxView> m_hView;
    xCViewRenderLayer* m_pLayer = nullptr;
};

class xCKmGlowRenderLayer : public xCViewRenderLayer
{
    xMETA_CLASS(xCKmGlowRenderLayer, xCViewRenderLayer, xKmClassId("xCKmGlowRenderLayer"));

public:
    // "ghost_glow" at the view's size with one pass "Ghost" (distance sorted,
    // depth test less or equal without writes, alpha blend, offset -1, -1),
    // the shader variant switch on, no shadows, the linked depth kept and
    // the colour cleared to red.
    xCKmGlowRenderLayer();
    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    ~xCKmGlowRenderLayer() override = default;

    // The main layer's default opaque pass, filled by the pipeline set-up; not read here.
    xCRenderPass* m_pMainOpaquePass = nullptr;
};

class xCKmShadowRenderLayer : public xCShadowRenderLayer
{
    xMETA_CLASS(xCKmShadowRenderLayer, xCShadowRenderLayer, xKmClassId("xCKmShadowRenderLayer"));

public:
    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    // The game scene, which the pipeline's cache hands to its layers.
    void OnSetUserDataFromPipeline(void* userData) override { m_pScene = userData; }
    void* GetScene() const { return m_pScene; }

private:
    void* m_pScene = nullptr;
};
