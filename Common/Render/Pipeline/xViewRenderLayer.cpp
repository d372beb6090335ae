// The view layer: passes, the frame's set-up, the light harvest, collecting
// the graph's draws and rendering the passes.
#include "Common/Render/Pipeline/xViewRenderLayer.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Draw/xRenderContext.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Pipeline/xAutoMaterialRenderPass.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xImRenderPass.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Scene/x3dDirectionalLight.h"
#include "Common/Render/Scene/x3dOmniLight.h"
#include "Common/Render/Scene/x3dSpotLight.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Windows/xRenderSettings.h"

// Turns a scene graph into drawn passes, once per frame. Update runs the set-up, which takes back
// lent shadow layers, builds the camera's matrices and context and fills the light configuration.
// The graph's render cache then feeds its objects to the parser, which serves the auto passes.
// Render draws the lent shadow layers first, then clears and runs the passes in order, and hands
// the shadow layers back. The set-up has to come before collection and drawing, because both work
// from the culler, matrices and lights it leaves in the members.
xREGISTER_CLASS(xCViewRenderLayer);

// The parser keeps pointers to members of this layer, so a layer has to stay at its address. The
// parser is also declared last, so what it points to is built before it and destroyed after it.
xCViewRenderLayer::xCViewRenderLayer()
{
    SetSizeRatio(1.0f);
    m_oParser.SetLayer(this);
    m_oParser.SetLightConfig(&m_oLightConfig);
    m_oParser.SetCuller(m_pCuller);
    m_oParser.SetShadowLayerUse(&m_oShadowUse);
}

xCViewRenderLayer::~xCViewRenderLayer()
{
    // The lent layers go back first, since the cache in use may be the own cache deleted next.
    RecclaimShadowLayers();
    delete m_pOwnShadowCache;
    // The auto pass list holds some of the same pointers, so deleting through this list alone
    // frees each pass once.
    for (xCRenderPass* pPass : m_vPasses)
        delete pPass;
}

void xCViewRenderLayer::_SetPipeline(xCRenderPipeline* pipeline)
{
    xCDependantRenderLayer::_SetPipeline(pipeline);
    m_oParser.SetPipeline(pipeline);
}

void xCViewRenderLayer::AddedToPipeline()
{
    // A layer with an own cache keeps it; otherwise the pipeline's shared cache becomes the one in
    // use.
    if (!m_bPreventShadows && !m_pOwnShadowCache && GetPipeline())
        SetExternalShadowCache(&GetPipeline()->GrabShadowLayerCache());
}

void xCViewRenderLayer::RemovingFromToPipeline()
{
    RecclaimShadowLayers();
    // The pipeline's cache may go before the layer does.
    if (GetPipeline() && m_pShadowCache == &GetPipeline()->GrabShadowLayerCache())
        m_pShadowCache = nullptr;
    // The own cache is emptied but not deleted and stays in use, so a layer added to a pipeline
    // again carries on with it.
    if (m_pOwnShadowCache)
        m_pOwnShadowCache->Dealloc();
}

void xCViewRenderLayer::AddDefaultOpaquePass()
{
    xCAutoMaterialRenderPass& oPass = AddAutoPass<xCAutoMaterialRenderPass>();
    oPass.SetName("Opaque"_xs);
    oPass.Set(xCMaterial::AlphaMode::Opaque, xCMaterial::AlphaMode::Binary);
    oPass.ConfigureOpaqueStates();
}

void xCViewRenderLayer::AddDefaultTransparentPass()
{
    xCAutoMaterialRenderPass& oPass = AddAutoPass<xCAutoMaterialRenderPass>();
    oPass.SetName("Transparent"_xs);
    oPass.Set(xCMaterial::AlphaMode::Blend);
    oPass.ConfigureTransparentStates();
    // Blending depends on the order of the draws, so this pass sorts them. The additive pass needs
    // no sorting, as a sum of colours is the same in any order.
    oPass.SetSorting(true);
}

void xCViewRenderLayer::AddDefaultAdditivePass()
{
    xCAutoMaterialRenderPass& oPass = AddAutoPass<xCAutoMaterialRenderPass>();
    oPass.SetName("Additive"_xs);
    oPass.Set(xCMaterial::AlphaMode::Additive);
    oPass.ConfigureAdditiveStates();
}

void xCViewRenderLayer::AddDefaultImRenderOpaquePass() { _AddPass(*new xCImRenderPassOpaque()); }

// The manual passes go through _AddPass alone and are never registered with the parser, which is
// why they receive only what is forced to them.
void xCViewRenderLayer::AddManualOpaquePass(xCTStr<char> const& name)
{
    xCMaterialRenderPass* const pPass = new xCMaterialRenderPass(name);
    pPass->ConfigureOpaqueStates();
    _AddPass(*pPass);
}

void xCViewRenderLayer::AddManualTransparentPass(xCTStr<char> const& name)
{
    xCMaterialRenderPass* const pPass = new xCMaterialRenderPass(name);
    pPass->ConfigureTransparentStates();
    _AddPass(*pPass);
}

void xCViewRenderLayer::AddManualAdditivePass(xCTStr<char> const& name)
{
    xCMaterialRenderPass* const pPass = new xCMaterialRenderPass(name);
    pPass->ConfigureAdditiveStates();
    _AddPass(*pPass);
}

xCRenderPass* xCViewRenderLayer::FindPassByName(xCTStr<char> const& name) const
{
    for (xCRenderPass* pPass : m_vPasses)
        if (pPass->GetName().Equals(name))
            return pPass;
    return nullptr;
}

void xCViewRenderLayer::ListPassNames(xCTVector<xCTString<char>>& names) const
{
    for (xCRenderPass const* pPass : m_vPasses)
    {
        xCTString<char> const& sPass = pPass->GetName();
        // The empty test comes first, so the first character is read only from a name that has
        // one. A pass "Opaque" in the layer "scene" is listed as "scene.Opaque".
        if (sPass.IsEmpty() || sPass.Sz()[0] == '~')
            continue;
        xCTString<char>& sName = names.Add();
        sName = GetName();
        sName.AddChar('.');
        sName.AddStr(sPass);
    }
}

void xCViewRenderLayer::TransferAutoPassExtractionTo(xCSceneGraphParser& parser, bool atEnd)
{
    // From now on Update skips the collection of draws. The passes themselves stay owned, set up
    // and rendered by this layer.
    m_bHarvestTransferred = true;
    for (xCRenderPass* pPass : m_vAutoPasses)
    {
        if (!atEnd)
            pPass->SetExclusive(false);
        parser.RegisterAutoPass(*pPass, !atEnd);
    }
    // The parser now fills passes of more than one layer, so it may no longer be tied to a single
    // one.
    parser.SetLayer(nullptr);
}

void xCViewRenderLayer::TransferAutoPassExtractionTo(xCViewRenderLayer& other, bool atEnd)
{
    TransferAutoPassExtractionTo(other.m_oParser, atEnd);
    // Following makes this layer's lights and pass contexts ready before the other layer's parser
    // collects draws. The other layer keeps a plain pointer, so this layer has to outlive its
    // updates.
    if (m_bLighting)
        other.m_vFollowers.AddCopy(this);
}

void xCViewRenderLayer::SetSceneGraph(xCSceneGraph* graph)
{
    if (graph == m_pSceneGraph)
        return;
    // The old graph is left before the new one is joined, because the layer has one list node and
    // can be linked into one graph at a time.
    if (m_pSceneGraph)
        m_pSceneGraph->DetachViewRenderLayer(*this);
    m_pSceneGraph = graph;
    if (m_pSceneGraph)
        m_pSceneGraph->AttachViewRenderLayer(*this);
}

void xCViewRenderLayer::SetCuller(xIRenderCuller* culler)
{
    m_pCuller = culler ? culler : &m_oFrustumCuller;
    m_oParser.SetCuller(m_pCuller);
}

void xCViewRenderLayer::SetPreventShadows(bool prevent)
{
    m_bPreventShadows = prevent;
    if (prevent)
    {
        // The return needs the cache pointer, so it comes before the pointer is cleared. Passing
        // false later only lifts the ban; a cache has to be set again, or the layer added to a
        // pipeline again.
        RecclaimShadowLayers();
        m_pShadowCache = nullptr;
    }
}

void xCViewRenderLayer::SetExternalShadowCache(xCShadowLayerCache* cache)
{
    if (cache == m_pShadowCache)
        return;
    // Lent layers belong to the cache that lent them, so they go back before the pointer changes.
    RecclaimShadowLayers();
    m_pShadowCache = cache;
}

void xCViewRenderLayer::CreateOwnShadowCache()
{
    if (!m_pOwnShadowCache)
        m_pOwnShadowCache = new xCShadowLayerCache();
    SetExternalShadowCache(m_pOwnShadowCache);
}

void xCViewRenderLayer::SetErrorMaterial(xCMaterial* material)
{
    m_pErrorMaterial = material;
    m_oParser.SetErrorMaterial(material);
}

// The layer takes ownership and deletes the pass in its destructor, so a pass must come from new
// and be added to one layer only. The order of adding is the order of rendering.
void xCViewRenderLayer::_AddPass(xCRenderPass& pass)
{
    pass._SetLayer(this);
    m_vPasses.AddCopy(&pass);
}

void xCViewRenderLayer::_AddAutoPass(xCRenderPass& pass)
{
    _AddPass(pass);
    m_vAutoPasses.AddCopy(&pass);
    m_oParser.RegisterAutoPass(pass, false);
}

void xCViewRenderLayer::Update(xCRenderPipeline& pipeline, xCGfxView const& view)
{
    xCDependantRenderLayer::Update(pipeline, view);
    if (m_vPasses.IsEmpty())
        return;
    // Fetched late and tried again at each update until a render module exists; a material set by
    // hand is kept.
    if (!m_pErrorMaterial)
        if (xIRenderModule* const pModule = xIRenderModule::GetInstance())
            SetErrorMaterial(pModule->GetErrorMaterial());
    if (!m_pSceneGraph)
        return;
    _UpdateSetup(pipeline, view);
    if (!m_bHarvestTransferred)
        m_pSceneGraph->GetRenderCache().InsertRenderableObjectsToPipeline(m_oParser);
}

void xCViewRenderLayer::_UpdateSetup(xCRenderPipeline& pipeline, xCGfxView const& view)
{
    // Layers lent to a frame that was not rendered come back before the
    // render lights they point to are refilled.
    RecclaimShadowLayers();
    m_oLightConfig.Clear();
    xCCamera* const pCamera = m_pCamera;
    xCCamera* const pCulling = GetEffectiveCullingCamera();
    if (pCamera)
    {
        // Only (0, 0) falls back to the view's size; one non-zero component is enough to select
        // the forced size.
        xCUInt2 const u2Size = (m_u2ForcedSize.m_uX != 0 || m_u2ForcedSize.m_uY != 0) ? m_u2ForcedSize : view.GetSize();
        m_fNear = pCamera->GetNear();
        m_fFar = pCamera->GetFar();
        pCamera->ComputeViewMatrix(m_m4View);
        pCamera->ComputeProjectionMatrix(u2Size, m_m4Projection);
        // The frustum comes from the culling camera, while the matrices, near and far come from
        // the render camera. The view can therefore differ from the volume that is culled against.
        pCulling->ComputeFrustum(m_oFrustum, u2Size);

        xCRenderContext oContext(m_m4View, m_m4Projection);
        oContext.m_pUserData = GetUserData();
        oContext.m_bLightsAllowed = m_bLighting;
        oContext.m_bLightingParams = m_bLightingParams;
        oContext.m_oFrustum = m_oFrustum;
        oContext.m_pFogSettings = &pCamera->GetFogSettings();

        // The own culler needs only the planes. A custom culler gets the full set-up instead, with
        // the culling camera's position.
        m_oFrustumCuller.SetPlanes(m_oFrustum);
        if (m_pCuller != &m_oFrustumCuller)
            m_pCuller->Setup(m_m4View, m_oFrustum, pCulling->GetPos(), m_fNear, m_fFar);
        for (xCRenderPass* pPass : m_vPasses)
            pPass->SetContext(oContext);
    }
    // The harvest tests lights against the culler, so it has to follow the culler's set-up above.
    if (m_bLighting && m_pSceneGraph)
        HarvestLights(pipeline, *m_pSceneGraph, view);
    // Only the own cache is finished here, after the harvest has made its requests; a cache from
    // elsewhere is left alone.
    if (!m_bPreventShadows && m_pOwnShadowCache && m_pShadowCache == m_pOwnShadowCache)
        m_pOwnShadowCache->PostUpdate();
    // Followers are set up recursively, so layers must not follow each other in a circle.
    for (xCViewRenderLayer* pFollower : m_vFollowers)
        pFollower->_UpdateSetup(pipeline, view);
}

bool xCViewRenderLayer::_SkipLight(xC3dLightBase const& light, unsigned count) const
{
    // The count is that of the light's own kind: with 127 harvested one more is accepted, with 128
    // the light is skipped.
    return count >= c_uMaxLightsPerKind || !light.IsVisible() || !light.IsActiveOnLayer(*this) || light.m_bDeferred;
}

void xCViewRenderLayer::HarvestLights(xCRenderPipeline& pipeline, xCSceneGraph& graph, xCGfxView const& view)
{
    xCSceneGraphRenderCache& oCache = graph.GrabRenderCache();
    for (xC3dLightBase& oBase : oCache.GrabOmniLights())
    {
        // The cast is unchecked and relies on the cache keeping each kind of light in its own
        // list.
        xC3dOmniLight& oLight = static_cast<xC3dOmniLight&>(oBase);
        if (_SkipLight(oLight, m_oLightConfig.GetOmniCount()) || oLight.m_fDistMax <= 0.0f ||
            (oLight.m_fDiffuseIntensity == 0.0f && oLight.m_fAmbientIntensity == 0.0f) ||
            m_pCuller->IsSphereCulled(oLight.GetTranslation(), oLight.m_fDistMax))
        {
            m_oLightConfig.AddSkipped();
            continue;
        }
        _LendShadowLayer(pipeline, oLight, *m_oLightConfig.AddLight(oLight), view);
    }
    for (xC3dLightBase& oBase : oCache.GrabSpotLights())
    {
        xC3dSpotLight& oLight = static_cast<xC3dSpotLight&>(oBase);
        // Spot lights of modes 1 and 2 are kept at zero intensity.
        bool const bDark = oLight.m_fDiffuseIntensity == 0.0f && oLight.m_fAmbientIntensity == 0.0f &&
                           oLight.m_iSpotMode != 1 && oLight.m_iSpotMode != 2;
        xCMatrix4 const& m4World = oLight.GetWorldMatrix();
        // The cone has its tip at the light's position and its axis along the world matrix's At
        // vector, normalized so that scale in the matrix does not matter.
        if (_SkipLight(oLight, m_oLightConfig.GetSpotCount()) || oLight.m_fDistMax <= 0.0f || bDark ||
            m_pCuller->IsConeCulled(m4World.GetTranslation(), m4World.GetAt().GetNormalized(), oLight.m_fDistMax,
                                    oLight.m_fAngleMax))
        {
            m_oLightConfig.AddSkipped();
            continue;
        }
        _LendShadowLayer(pipeline, oLight, *m_oLightConfig.AddLight(oLight), view);
    }
    for (xC3dLightBase& oBase : oCache.GrabDirectionalLights())
    {
        xC3dDirectionalLight& oLight = static_cast<xC3dDirectionalLight&>(oBase);
        // A directional light has no position or reach here, so neither distance nor culling can
        // rule it out.
        if (_SkipLight(oLight, m_oLightConfig.GetDirectionalCount()) ||
            (oLight.m_fDiffuseIntensity == 0.0f && oLight.m_fAmbientIntensity == 0.0f))
        {
            m_oLightConfig.AddSkipped();
            continue;
        }
        _LendShadowLayer(pipeline, oLight, *m_oLightConfig.AddLight(oLight), view);
    }
}

void xCViewRenderLayer::_LendShadowLayer(xCRenderPipeline& pipeline, xC3dLightBase& light, xCRenderLight& renderLight,
                                         xCGfxView const& view)
{
    // The light is already in the configuration at this point, so returning here leaves it lit but
    // without a shadow layer.
    if (m_bPreventShadows || !light.m_bCastsShadow || !xCRenderSettings::Get().m_bShadows || !m_pShadowCache)
        return;
    m_pShadowCache->CreateOrDeleteShadowLayer(pipeline, light, renderLight, m_pCamera, view, m_oShadowUse);
}

void xCViewRenderLayer::_LendPrimitiveToShadowLayers(xCDrawPrimitive const& primitive)
{
    m_oShadowUse.AddPrimitive(primitive);
}

void xCViewRenderLayer::RecclaimShadowLayers()
{
    if (m_pShadowCache && !m_oShadowUse.IsEmpty())
        m_pShadowCache->RecclaimShadowLayers(m_oShadowUse);
}

xCColor const& xCViewRenderLayer::GetFrameClearColor() const
{
    // Without a camera the layer's own colour is returned, even when it is not marked as used.
    if (m_bOwnClearColor || !m_pCamera)
        return m_cClearColor;
    xCFogSettings const& oFog = m_pCamera->GetFogSettings();
    return oFog.m_bEnabled ? oFog.m_cColor : m_pCamera->GetClearSettings().m_cClearColor;
}

bool xCViewRenderLayer::DrawsOnlyBlack() const
{
    // With the colour kept, whatever the target already holds stays visible, so the picture is not
    // the clear alone.
    if (!m_pCamera || m_bKeepColor)
        return false;
    xCColor const& cColor = GetFrameClearColor();
    if (cColor.m_fR != 0.0f || cColor.m_fG != 0.0f || cColor.m_fB != 0.0f)
        return false;
    for (xCRenderPass const* const pPass : m_vPasses)
        if (!pPass->IsEmpty())
            return false;
    return true;
}

void xCViewRenderLayer::Render(xCRenderPipeline& pipeline, xCGfxView const& view)
{
    // The shadow maps are drawn before this layer's target is prepared, so their depth is ready
    // when the passes run.
    m_oShadowUse.Render(pipeline, view);
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    if (!m_pCamera || !pModule)
        return;
    xCGfxView& oView = const_cast<xCGfxView&>(view);
    xIRenderLayer& rDraw = GrabDrawLayer();
    pModule->PrepareRender(rDraw, oView);
    // The clear is left out only when both colour and depth are kept; keeping one still clears the
    // other.
    if (!m_bKeepColor || !m_bKeepDepth)
        pModule->Clear(GetFrameClearColor(), !m_bKeepColor, !m_bKeepDepth, false);
    pModule->SetProjection(m_m4Projection);
    pModule->SetModelView(m_m4View);
    for (xCRenderPass* pPass : m_vPasses)
        pPass->_Render();
    pModule->EndRender(rDraw, oView);
    // The render lights point to the lent layers' textures while the passes draw, so the layers go
    // back only afterwards. After the early return above they stay lent until PostRender or the
    // next set-up.
    if (!m_bPreventShadows)
        RecclaimShadowLayers();
    if (m_bDecompressDepth)
        if (xCRenderTarget* const pTarget = GetRenderTarget().Get())
            if (xCTexture* const pDepth = pTarget->GetDepth().Get())
                pModule->DecompressDepth(*pDepth);
}

void xCViewRenderLayer::PostRender(xCRenderPipeline& pipeline, xCGfxView const& view)
{
    // Comes before the return, so that layers still lent after Render get their PostRender call.
    m_oShadowUse.PostRender(pipeline, view);
    if (!m_bPreventShadows)
        RecclaimShadowLayers();
}
