// The game's render layers: their registrations.
#include "Game/Render/xKmRenderLayers.h"

#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Render/Draw/xRenderStates.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xMaterialRenderPass.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Game/Render/xKmOutlineBlit.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

#include <cstdint>

// Registers the game's three layer classes with the reflection system and sets up two of them. The
// outline layer draws nothing itself: Initialize builds a private view, pipeline and layer, and
// Render passes that view and layer to the current outline pass. Initialize therefore has to come
// before the first useful Render. The glow layer is configured entirely in its constructor.
xREGISTER_CLASS(xCKmOutlineBlitRenderLayer);
xREGISTER_CLASS(xCKmGlowRenderLayer);
xREGISTER_CLASS(xCKmShadowRenderLayer);

xIMetaClass* xCKmOutlineBlitRenderLayer::GetMetaClass() const
{
    return xCTRegisterClass<xCKmOutlineBlitRenderLayer>::ms_pMetaClass;
}
xUInt32 xCKmOutlineBlitRenderLayer::GetClassId() const { return c_u32MetaClassId; }

xCKmOutlineBlitRenderLayer::~xCKmOutlineBlitRenderLayer()
{
    // The view owns its pipeline, and the pipeline the private layer.
    m_pLayer = nullptr;
    m_hView.Release();
}

void xCKmOutlineBlitRenderLayer::Initialize()
{
    // A second call keeps the view already built, so m_pLayer stays the layer of that view's
    // pipeline.
    if (!m_hView.IsNull())
        return;
    m_hView = xCGfxView::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    xCGfxView* const pView = m_hView.Get();
    // m_pLayer stays null on this path, which turns Render into a no-op.
    if (!pView)
    {
        xLogText(xSLogLevel::Error, "xKmRenderLayers", "the outline layer has no view of its own: no outline mask");
        return;
    }
    pView->SetSize(xCUInt2(32, 32));
    xCRenderPipeline* const pPipeline = new xCRenderPipeline();
    pView->SetRenderPipeline(pPipeline);
    m_pLayer = new xCViewRenderLayer();
    pPipeline->AddLayer(*m_pLayer);
    m_pLayer->SetName("scene"_xs);
    m_pLayer->AddDefaultAdditivePass();
    m_pLayer->SetOutput(true);
    m_pLayer->CreateColorAndDepthRt(*pView, xSTexturePixelFormat::Type(0), 1);
}

void xCKmOutlineBlitRenderLayer::Render(xCRenderPipeline&, xCGfxView const&)
{
    if (g_pCurrentBlit && m_pLayer)
        g_pCurrentBlit->Render(*m_pLayer, m_hView);
}

xCKmGlowRenderLayer::xCKmGlowRenderLayer()
{
    SetName("ghost_glow"_xs);
    SetSizeRatio(1.0f);
    AddManualTransparentPass("Ghost"_xs);
    // The unchecked cast relies on the line above having added a material pass under this same
    // name.
    auto* const pPass = static_cast<xCMaterialRenderPass*>(FindPassByName("Ghost"_xs));
    pPass->SetSorting(true);
    xCRenderStates& rStates = pPass->GrabStates();
    rStates.m_u32ZTestMode = xSZTestMode::eLessEqual;
    // Blended shells must not hide one another through depth; the distance sorting orders them
    // instead.
    rStates.m_bZWrite = false;
    rStates.m_u32BlendMode = xSBlendMode::eAlpha;
    // Negative offsets pull the shells towards the viewer, so one lying exactly on a scene surface
    // still passes the test.
    rStates.m_fPolygonOffsetFactor = -1.0f;
    rStates.m_fPolygonOffsetUnits = -1.0f;
    // Any non-null user data turns bit 15 of the layer's shader variants on.
    SetUserData(reinterpret_cast<void*>(std::uintptr_t(1)));
    SetPreventShadows(true);
    // The depth test needs the scene's depth, so only the colour is cleared.
    SetKeepDepth(true);
    SetClearColor(xCColor(1.0f, 0.0f, 0.0f, 1.0f));
}

xIMetaClass* xCKmGlowRenderLayer::GetMetaClass() const { return xCTRegisterClass<xCKmGlowRenderLayer>::ms_pMetaClass; }
xUInt32 xCKmGlowRenderLayer::GetClassId() const { return c_u32MetaClassId; }

xIMetaClass* xCKmShadowRenderLayer::GetMetaClass() const
{
    return xCTRegisterClass<xCKmShadowRenderLayer>::ms_pMetaClass;
}
xUInt32 xCKmShadowRenderLayer::GetClassId() const { return c_u32MetaClassId; }
