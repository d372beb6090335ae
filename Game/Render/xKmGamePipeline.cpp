// The game's render pipeline: the chain of layers it builds for the main
// view, chosen by edition and graphics processor.
#include "Game/App/xKmGame.h"

#include "Common/Engine/xEngine.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xLensRenderLayer.h"
#include "Common/Render/Pipeline/xMaterialRenderPass.h"
#include "Common/Render/Pipeline/xPostFxRenderLayer.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Windows/xRenderSettings.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/Render/xKmRenderLayers.h"
#include "Game/Settings/xKmSku.h"

#include <cstdint>

namespace
{
// Builds the chain of layers that turns the 3-D scene into the finished picture: the scene, the
// outlines, a glow on non-touch editions, the black-and-white effect, what is drawn past that
// effect, the final copy and the lens flares. Each layer goes into the view's new pipeline and is
// tied to its sources by input dependencies, while colour and depth textures are linked onward so
// that later layers draw over earlier results. Edition and renderer name are settled first, since
// they fix the scale, the shadow map size and the shader variant used further down.
constexpr char c_szTag[] = "xKmGame";
// The line count the weakest processor renders the 3-D layers at.
constexpr unsigned c_uMali400Lines = 360;

// The layer's shader-variant switch (user flag 1 of its draws), on for touch editions.
void SetTouchVariantSwitch(xIRenderLayer& layer, bool touch)
{
    // The pointer carries the number 1 and no address, so it must not be dereferenced. Without
    // touch the user data is left as it was.
    if (touch)
        layer.SetUserData(reinterpret_cast<void*>(std::uintptr_t(1)));
}

// A match at index 0 counts, hence >= 0.
bool Contains(xCTStr<char> const& text, char const* part) { return text.FindFirstIndex(xCTStr<char>(part)) >= 0; }

bool ReadSettingsBool(char const* key, bool defaultValue)
{
    // A number that is read counts as true unless it is 0, so 2 and -1 both switch on; the default
    // applies only when the read fails.
    int iValue = 0;
    return xIEngine::GetEngineConfigFile().ReadInt(c_szKmEngineSettingsSection, key, iValue) ? iValue != 0
                                                                                             : defaultValue;
}

void SetPassStates(xCViewRenderLayer& layer, xCTStr<char> const& pass, xUInt32 zTest, bool zWrite, float factor,
                   float units)
{
    // The pass must already have been added under this name; otherwise nothing is set and nothing
    // is logged.
    xCRenderPass* const pPass = layer.FindPassByName(pass);
    if (!pPass)
        return;
    xCRenderStates& rStates = pPass->GrabStates();
    rStates.m_u32ZTestMode = zTest;
    rStates.m_bZWrite = zWrite;
    rStates.m_fPolygonOffsetFactor = factor;
    rStates.m_fPolygonOffsetUnits = units;
}

xCTexture* SceneColor(xCViewRenderLayer const& scene)
{
    // The result is a bare pointer that takes no share in the texture, and it is null without a
    // target, so callers test it.
    xCRenderTarget const* const pTarget = scene.GetRenderTarget().Get();
    return pTarget ? pTarget->GetColor(0).Get() : nullptr;
}

xCTexture* SceneDepth(xCViewRenderLayer const& scene)
{
    xCRenderTarget const* const pTarget = scene.GetRenderTarget().Get();
    return pTarget ? pTarget->GetDepth().Get() : nullptr;
}
} // namespace

xCTGlobalResourceRef<xCMaterial>& GetBwMatRefDependingOnSku()
{
    // Returns the global itself, so the load in SetupRenderPipeline fills the shared reference.
    return xKmSku::IsTablet() ? g_rrBwPostFxMaterialMobile : g_rrBwPostFxMaterial;
}

// The first matching name decides. Adreno and Tegra are matched in two parts, so text between them
// does not matter: "Adreno (TM) 530" gives a 1024 shadow map. A name that matches nothing returns
// the default rules.
xSKmGpuRules xKmComputeGpuRules(xCTStr<char> const& rendererName, unsigned viewHeight)
{
    xSKmGpuRules oRules;
    if (Contains(rendererName, "Mali-400"))
    {
        oRules.m_uShadowMapSize = 256;
        // The test keeps the scale from rising above 1 and the divisor from being 0: 1080 lines
        // give 1/3, 720 give 0.5, and 300 keep the default scale.
        if (viewHeight >= c_uMali400Lines)
            oRules.m_fScale = float(c_uMali400Lines) / float(viewHeight);
    }
    else if (Contains(rendererName, "Mali-T880"))
        oRules.m_uShadowMapSize = 512;
    else if (Contains(rendererName, "Mali-G71") || Contains(rendererName, "Mali-G72") ||
             Contains(rendererName, "Mali-G73") || (Contains(rendererName, "Tegra") && Contains(rendererName, "X1")) ||
             (Contains(rendererName, "Adreno") &&
              (Contains(rendererName, "530") || Contains(rendererName, "540") || Contains(rendererName, "550"))))
        oRules.m_uShadowMapSize = 1024;
    return oRules;
}

void xCKmGame::SetupRenderPipeline(xCTResourcePtr<xCGfxView> const& view, xSGameRenderPipelineMode::Type) const
{
    // Comes before the null-view return and before the tests of m_pGlowLayer below, a member this
    // function assigns only on non-touch editions.
    _ForgetLayersConst();
    xCGfxView* const pView = view.Get();
    if (!pView)
    {
        xLogText(xSLogLevel::Error, c_szTag, "Game: no view to build the render pipeline of");
        return;
    }
    // Must precede the edition queries below, including the one inside GetBwMatRefDependingOnSku.
    xKmSku::Detect();
    xCRenderPipeline* const pPipeline = new xCRenderPipeline();
    pView->SetRenderPipeline(pPipeline);
    bool const bTouch = xKmSku::IsTablet();
    float fScale = 1.0f;
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    if (xKmSku::IsAndroid() && pModule)
    {
        xSKmGpuRules const oRules = xKmComputeGpuRules(pModule->GetRendererName(), pView->GetSize().m_uY);
        // Zero stands for no rule, and the module then keeps its own default size.
        if (oRules.m_uShadowMapSize != 0)
            pModule->SetDefaultShadowMapSize(oRules.m_uShadowMapSize);
        fScale = oRules.m_fScale;
    }
    xCRenderSettings& rSettings = xCRenderSettings::Grab();
    rSettings.m_bShadowFaceCullDefault = ReadSettingsBool("EnableShadowFaceCull", true);
    rSettings.m_bLensOcclusion = ReadSettingsBool("LensOcclusion", true);
    // The method is const but the layers take a mutable camera. Scene, glow, "nofx" and lens all
    // get this one address, so they share a viewpoint.
    xCCamera* const pGameCamera = const_cast<xCCamera*>(&m_oCamera);

    // "scene": the 3-D picture, into a target of its own.
    xCViewRenderLayer* const pScene = new xCViewRenderLayer();
    pPipeline->AddLayer(*pScene);
    pScene->SetName("scene"_xs);
    pScene->SetSizeRatio(fScale);
    pScene->AddManualOpaquePass("OpaquePrepass"_xs);
    if (xCMaterialRenderPass* const pPrepass = dynamic_cast<xCMaterialRenderPass*>(pScene->FindPassByName("OpaquePrepass"_xs)))
        pPrepass->SetSorting(true);
    pScene->AddDefaultOpaquePass();
    pScene->AddManualTransparentPass("Transparent_pre"_xs);
    pScene->AddDefaultTransparentPass();
    pScene->AddManualTransparentPass("Transparent_post"_xs);
    pScene->AddDefaultAdditivePass();
    SetTouchVariantSwitch(*pScene, bTouch);
    pScene->SetCamera(pGameCamera);
    // Has to run before the two texture reads below, because the blit, glow and "nofx" layers link
    // to what it creates.
    pScene->CreateColorAndDepthRt(*pView, xSTexturePixelFormat::Type(0), 1);
    m_pSceneLayer = pScene;
    xCTexture* const pSceneColor = SceneColor(*pScene);
    xCTexture* const pSceneDepth = SceneDepth(*pScene);
    // Building goes on after the message; each later link tests the textures itself.
    if (!pSceneColor || !pSceneDepth)
        xLogText(xSLogLevel::Error, c_szTag, "Game: the scene layer has no colour or depth texture");

    // "blit": the outlines over the scene's own target.
    xCKmOutlineBlitRenderLayer* const pBlit = new xCKmOutlineBlitRenderLayer();
    pPipeline->AddLayer(*pBlit);
    pBlit->SetName("blit"_xs);
    pBlit->AddInputDependency(*pScene);
    if (pSceneColor && pSceneDepth)
        pBlit->CreateLinkedColorAndDepth(*pView, *pSceneColor, *pSceneDepth);
    pBlit->Initialize();
    pBlit->SetSizeRatio(0.0f);

    // Touch editions go without this layer; their "ghost_glow.Ghost" pass name is attached to a
    // "nofx" pass instead.
    if (!bTouch)
    {
        xCKmGlowRenderLayer* const pGlow = new xCKmGlowRenderLayer();
        pPipeline->AddLayer(*pGlow);
        pGlow->SetCamera(pGameCamera);
        pGlow->CreateColorOnlyRt(*pView, xSTexturePixelFormat::Type(0), 1);
        // The glow has a colour texture of its own but borrows the scene's depth, so it can be
        // tested against the scene's geometry.
        if (xCRenderTarget* const pTarget = pGlow->GetRenderTarget().Get(); pTarget && pSceneDepth)
        {
            pTarget->Lock();
            pTarget->LinkDepth(*pSceneDepth);
            pTarget->Unlock();
        }
        pGlow->AddInputDependency(*pScene);
        pGlow->AddInputDependency(*pBlit);
        // The main layer's default opaque pass, which the glow layer keeps.
        for (xCRenderPass* const pPass : pScene->GetAutoPasses())
            if (pPass->GetName().Equals("Opaque"_xs))
                pGlow->m_pMainOpaquePass = pPass;
        m_pGlowLayer = pGlow;
    }

    // "BwPostFx": the black-and-white picture of the scene and the glow.
    xCPostFxRenderLayer* const pBw = new xCPostFxRenderLayer();
    pPipeline->AddLayer(*pBw);
    pBw->SetName("BwPostFx"_xs);
    pBw->m_bInputsToMaterial = true;
    xCTGlobalResourceRef<xCMaterial>& rBwMaterial = GetBwMatRefDependingOnSku();
    if (!rBwMaterial.Get())
        rBwMaterial.Load(xCRscRequest::Default);
    // A missing material does not stop the set-up: the layer is created with a null one, and
    // "nofx" still looks for its colour texture there.
    if (!rBwMaterial.Get())
        xLog(xSLogLevel::Error, c_szTag, "Game: no black-and-white material %s",
             rBwMaterial.GetReference().GetPath().Sz());
    pBw->CreateWithMaterial(*pView, fScale, xCTResourcePtr<xCMaterial>(rBwMaterial.Get()));
    // Waiting for the blit rather than the scene matters, because the blit draws the outlines into
    // the scene's own textures.
    pBw->AddInputDependency(*pBlit);
    if (m_pGlowLayer)
        pBw->AddInputDependency(*m_pGlowLayer);
    m_pBwLayer = pBw;

    // "nofx": what escapes the post effect, over its picture and the scene's depth.
    xCViewRenderLayer* const pNoFx = new xCViewRenderLayer();
    pPipeline->AddLayer(*pNoFx);
    pNoFx->SetName("nofx"_xs);
    pNoFx->SetSizeRatio(fScale);
    // The target is made of the black-and-white picture and the scene's depth; clearing either at
    // the start of this layer would erase earlier work.
    pNoFx->SetKeepColor(true);
    pNoFx->SetKeepDepth(true);
    pNoFx->SetPreventShadows(true);
    pNoFx->AddInputDependency(*pBw);
    pNoFx->AddManualOpaquePass("opaque"_xs);
    pNoFx->AddManualTransparentPass("transparent_pre"_xs);
    pNoFx->AddManualTransparentPass("transparent"_xs);
    pNoFx->AddManualTransparentPass("transparent_post"_xs);
    pNoFx->AddManualAdditivePass("additive"_xs);
    SetTouchVariantSwitch(*pNoFx, bTouch);
    if (bTouch)
        if (xCRenderPass* const pPost = pNoFx->FindPassByName("transparent_post"_xs))
            pPipeline->AddAlternatePassName("ghost_glow.Ghost"_xs, *pPost);
    pNoFx->AddManualAdditivePass("additiveZ"_xs);
    // With a strict less-than test and depth writing, a second fragment at the same or a greater
    // depth is rejected, so overlapping surfaces do not add up once the nearer one is drawn.
    SetPassStates(*pNoFx, "additiveZ"_xs, xSZTestMode::eLess, true, 0.0f, 0.0f);
    pNoFx->SetCamera(pGameCamera);
    xCRenderTarget const* const pBwTarget = pBw->GetRenderTarget().Get();
    xCTexture* const pBwColor = pBwTarget ? pBwTarget->GetColor(0).Get() : nullptr;
    if (pBwColor && pSceneDepth)
        pNoFx->CreateLinkedColorAndDepth(*pView, *pBwColor, *pSceneDepth);
    m_pNoFxLayer = pNoFx;
    pNoFx->AddManualTransparentPass("highlight"_xs);
    // The negative offset pulls the highlight towards the viewer, so it passes the test against
    // the very surface it covers; depth stays unwritten.
    SetPassStates(*pNoFx, "highlight"_xs, xSZTestMode::eLessEqual, false, -5.0f, -5.0f);

    pNoFx->TransferAutoPassExtractionTo(*pScene, true);
    if (m_pGlowLayer)
        m_pGlowLayer->TransferAutoPassExtractionTo(*pScene, true);

    // "FxAA": the final copy into the view.
    xCPostFxRenderLayer* const pFxaa = new xCPostFxRenderLayer();
    pPipeline->AddLayer(*pFxaa);
    pFxaa->SetName("FxAA"_xs);
    // The copy runs at full size whatever fScale is: at 1/3 on a 1080-line view, 360 rendered
    // lines are stretched to 1080 here.
    pFxaa->CreateMixer(*pView, 1.0f, g_rrDirectCopy.GetReference());
    pFxaa->AddInputDependency(*pNoFx);
    m_pFxaaLayer = pFxaa;
    m_pFinalCopyShader = &g_rrDirectCopy;
    // A frame with nothing in "nofx" draws the black-and-white picture
    // straight where the copy writes, when that gives the same pixels.
    pBw->SetCopyShortcut(pFxaa, pNoFx);
    // The anti-aliasing and old-film switches choose the copy's shader.
    _ApplyFinalCopy();
    // A frame whose black-and-white material passes the picture through
    // draws the scene straight where that picture would go.
    xCTVector<xCViewRenderLayer*> vBwWriters;
    vBwWriters.AddCopy(pScene);
    pBw->SetPassThroughWriters(vBwWriters);

    // The lens flares over the finished picture; the chain is ordered from it.
    xCLensRenderLayer* const pLens = new xCLensRenderLayer();
    pPipeline->AddLayer(*pLens);
    pLens->SetCamera(pGameCamera);
    // The flares' occlusion tests read the scene's depth.
    pLens->SetDepthBuffer(pScene->GetRenderTarget());
    pLens->AddInputDependency(*pFxaa);
    pLens->SetOutput(true);
    m_pLensLayer = pLens;
    xLog(xSLogLevel::Info, c_szTag, "Game: the render pipeline has %u layers (edition %s, scale %g)",
         pPipeline->GetLayers().GetCount(), xKmSku::Get().Sz(), double(fScale));
}
