// The view resource and its library.
#include "Common/Render/Pipeline/xGfxView.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Resources/xRenderTarget.h"

// Ties a view's pixel size, its pipeline and its optional off-screen target together, and passes
// installation on to the render module. Views are requested through one global library.
// CreateOffScreenRt uses the size stored at that moment, and later changes reach the target
// through SetSize.
xREGISTER_CLASS(xCGfxView);
xCTLibrary<xCGfxView> g_oGfxViewLibrary(false);

namespace
{
constexpr char const* c_szTag = "xGfxView";
} // namespace

void xCGfxView::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Version(1, 1);
    g_oGfxViewLibrary.SetHardwareContext(EHardwareRessourceContext::eGraphics);
}

xCTResourcePtr<xCGfxView> xCGfxView::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCGfxView> hView;
    g_oGfxViewLibrary._RequestResource(reference, request, hView.GrabBaseHandle(), nullptr);
    return hView;
}

xCGfxView::xCGfxView() = default;

xCGfxView::~xCGfxView() { delete m_pRenderPipeline; }

bool xCGfxView::Install()
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    return pModule && pModule->InstallGfxView(*this);
}

bool xCGfxView::Uninstall()
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    return pModule && pModule->UninstallGfxView(*this);
}

bool xCGfxView::ReinstallAfterHardwareContextRestored()
{
    // The base class's step runs only if the installation succeeds.
    return InstallResource() && xIResource::ReinstallAfterHardwareContextRestored();
}

void xCGfxView::SetRenderPipeline(xCRenderPipeline* pipeline)
{
    // Setting the current pipeline again must do nothing: the delete below would otherwise leave
    // the view holding a destroyed object.
    if (pipeline == m_pRenderPipeline)
        return;
    delete m_pRenderPipeline;
    m_pRenderPipeline = pipeline;
}

void xCGfxView::SetSize(xCUInt2 const& size)
{
    if (size == m_u2PixelSize)
        return;
    // Stored before the target is updated, because the target is handed this view to take its size
    // from.
    m_u2PixelSize = size;
    if (xCRenderTarget* const pTarget = m_hOffScreenRt.Get())
        pTarget->UpdateSizeIfNeeded(*this, 1.0f, false);
}

void xCGfxView::CreateOffScreenRt(bool withDepth)
{
    // Replaces the handle before the result is tested, so a failed request does not fall back on
    // the previous target.
    m_hOffScreenRt = xCRenderTarget::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    xCRenderTarget* const pTarget = m_hOffScreenRt.Get();
    if (!pTarget)
    {
        xLog(xSLogLevel::Error, c_szTag, "no off-screen render target for a view of %u x %u", m_u2PixelSize.m_uX,
             m_u2PixelSize.m_uY);
        return;
    }
    xCRscLocker oLock(*pTarget);
    pTarget->Create(m_u2PixelSize);
    pTarget->CreateColor(xSTexturePixelFormat::eRGBA8, 0);
    if (withDepth)
        pTarget->CreateDepth(xSTexturePixelFormat::eDepth, false);
}
