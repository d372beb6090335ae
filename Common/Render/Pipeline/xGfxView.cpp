// The view resource and its library.
#include "Common/Render/Pipeline/xGfxView.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"

xREGISTER_CLASS(xCGfxView);
xCTLibrary<xCGfxView> g_oGfxViewLibrary(false);

void xCGfxView::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 1); }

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
    return InstallResource() && xIResource::ReinstallAfterHardwareContextRestored();
}

void xCGfxView::SetRenderPipeline(xCRenderPipeline* pipeline)
{
    if (pipeline == m_pRenderPipeline)
        return;
    delete m_pRenderPipeline;
    m_pRenderPipeline = pipeline;
}

void xCGfxView::SetSize(xCUInt2 const& size)
{
    if (size == m_u2PixelSize)
        return;
    m_u2PixelSize = size;
}
