// The render pipeline's bloom chain of post-effect layers.
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xPostFxRenderLayer.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Shading/xShaderGlobals.h"

namespace
{
// Added, named, created at a quarter of the view and reading the previous layer.
template <class TLayer>
TLayer& _AddQuarterLayer(xCRenderPipeline& pipeline, xCGfxView const& view, char const* name,
                         xCTStr<char> const& shader, xIRenderLayer& input)
{
    TLayer* const pLayer = new TLayer();
    // From here on the pipeline owns the layer, so the helper can hand back a plain reference.
    pipeline.AddLayer(*pLayer);
    pLayer->SetName(xCTStr<char>(name));
    pLayer->Create(view, 0.25f, xCResourceRef(c_sShaderArchive, shader, nullptr), false);
    // The dependency puts the input before this layer in the render order and keeps it there
    // although it is no output itself.
    pLayer->AddInputDependency(input);
    return *pLayer;
}
} // namespace

// The chain runs from the scene through a down filter, a bright pass and two horizontal and
// vertical blur pairs to a full-size mix of scene and blur. A call that passes both checks adds
// seven layers. The render order is not rebuilt in this function, so _ComputeLayersOrdering has to
// run before Render can draw the chain.
void xCRenderPipeline::CreateBloomPostFxGraph(xCGfxView& view)
{
    if (view.GetRenderPipeline() != this)
    {
        xLog(xSLogLevel::Error, "xRenderPipeline", "bloom refused: the view does not own this pipeline");
        return;
    }
    xIRenderLayer* const pScene = FindLayerByName("scene"_xs);
    // Without a scene layer the pipeline stays as it was, since nothing has been added yet.
    if (!pScene)
        return;
    // The scene now draws into a target of its own that the filters can read. It still renders
    // because the combine layer, an output, depends on it.
    pScene->SetOutput(false);
    pScene->CreateColorAndDepthRt(view.GetSize(), xSTexturePixelFormat::eRGBA8, 1);

    xIRenderLayer* pPrevious = &_AddQuarterLayer<xCDownFilterPostFx>(*this, view, "DownFilterFx",
                                                                      "DownFilterFx.px.xt"_xs, *pScene);
    pPrevious = &_AddQuarterLayer<xCPostFxRenderLayer>(*this, view, "DownFilterFx", "BrightPassFx.px.xt"_xs,
                                                        *pPrevious);
    pPrevious = &_AddQuarterLayer<xCHorizontalBlurPostFx>(*this, view, "HorizontalBlurFx1",
                                                           "HorizontalBlurFx.px.xt"_xs, *pPrevious);
    pPrevious = &_AddQuarterLayer<xCVerticalBlurPostFx>(*this, view, "VerticalBlurFx1", "VerticalBlurFx.px.xt"_xs,
                                                         *pPrevious);
    pPrevious = &_AddQuarterLayer<xCHorizontalBlurPostFx>(*this, view, "HorizontalBlurFx2",
                                                           "HorizontalBlurFx.px.xt"_xs, *pPrevious);
    pPrevious = &_AddQuarterLayer<xCVerticalBlurPostFx>(*this, view, "VerticalBlurFx2", "VerticalBlurFx.px.xt"_xs,
                                                         *pPrevious);

    xCPostFxRenderLayer* const pCombine = new xCPostFxRenderLayer();
    AddLayer(*pCombine);
    pCombine->SetName("CombineFx"_xs);
    pCombine->CreateMixer(view, 1.0f, xCResourceRef(c_sShaderArchive, "CombineFx.px.xt"_xs, nullptr));
    pCombine->AddInputDependency(*pScene);
    pCombine->AddInputDependency(*pPrevious);
    // The render order is built from the outputs, so without this flag nothing would pull the
    // chain into it.
    pCombine->SetOutput(true);
    // The mix weight.
    pCombine->GrabPixelParams().AddCopy(xCVec4(1.0f, 1.0f, 1.0f, 0.0f));
}
