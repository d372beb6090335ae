// The view resource and its library.
#include "Common/Render/Pipeline/xGfxView.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"

xREGISTER_CLASS(xCGfxView);
xCTLibrary<xCGfxView> g_oGfxViewLibrary(false);

void xCGfxView::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 1); }

xCGfxView::xCGfxView() = default;

xCGfxView::~xCGfxView() { delete m_pRenderPipeline; }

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
