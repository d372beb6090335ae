// The infinite-blur graph of post-effect layers.
#include "Common/Render/Pipeline/xInfiniteBlurPostFxGraph.h"

#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xPostFxRenderLayer.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderGlobals.h"
#include "Common/Render/Shading/xShaderParamTypes.h"

#include <cmath>

namespace
{
// Builds a wide blur from a chain of post-effect layers: the source is reduced to a series of
// halved sizes, each size is blurred horizontally and then vertically, and the blurred levels are
// combined one by one from the largest to the smallest. _CreateLayers wires the layers and records
// them with their weights and the pass count. SetCombineParams and SetKeepAlpha use those records
// to adjust a graph that is already built.
xCGfxId const& _PassWeightId()
{
    static xCGfxId const s_oId("_passWeight");
    return s_oId;
}

xCUInt2 _ToSize(xCVec2 const& size)
{
    // The conversion drops the fraction: 67.5 becomes 67.
    return xCUInt2(unsigned(size.m_fX), unsigned(size.m_fY));
}

// The blurs of the passes but the last two clamp their colour.
void _ClampColor(xCPostFxRenderLayer& layer, unsigned pass)
{
    // The limit is a fixed index: passes 0 to 5 go on and higher ones return, however many passes
    // are built.
    if (pass > 5)
        return;
    if (xCRenderTarget* const pTarget = layer.GetRenderTarget().Get())
        pTarget->ModifyColorClampMode(xSTextureUvClampMode::Type(3), 0);
}
} // namespace

xCPostFxRenderLayer* xCInfiniteBlurPostFxGraph::CreateLayers(xCRenderPipeline& pipeline, xIRenderLayer& source,
                                                             xCGfxView const& view,
                                                             xSTexturePixelFormat::Type format)
{
    return _CreateLayers(pipeline, source, g_rrIdDirectCopyShader.GetReference(), view, format, true);
}

xCPostFxRenderLayer* xCInfiniteBlurPostFxGraph::CreateLayers(xCRenderPipeline& pipeline, xIRenderLayer& source,
                                                             xCResourceRef const& firstPassShader,
                                                             xCGfxView const& view,
                                                             xSTexturePixelFormat::Type format)
{
    // With false, the last layer uses the same combine shader as the intermediate ones, and the
    // keep-alpha setting does not affect the choice.
    return _CreateLayers(pipeline, source, firstPassShader, view, format, false);
}

xCVec2 xCInfiniteBlurPostFxGraph::ComputeFirstPassScaleRatio(xCUInt2 const& size) const
{
    // This is the size of pass 0 relative to the given size: a reference width of 1024 against
    // 2048 gives 0.25, that is 512 / 2048. Both components of the size must be non-zero.
    return xCVec2(float(m_u2ReferenceSize.m_uX) / float(size.m_uX) * 0.5f,
                  float(m_u2ReferenceSize.m_uY) / float(size.m_uY) * 0.5f);
}

xCVec2 xCInfiniteBlurPostFxGraph::ComputePassSize(unsigned pass) const
{
    // From the reference alone: scaling the view's size back loses a bit
    // for many views.
    float const fScale = std::ldexp(1.0f, -int(pass + 1));
    // A reference of 1024 x 512 gives 512 x 256 for pass 0, 256 x 128 for pass 1 and 8 x 4 for
    // pass 6.
    return xCVec2(float(m_u2ReferenceSize.m_uX) * fScale, float(m_u2ReferenceSize.m_uY) * fScale);
}

float xCInfiniteBlurPostFxGraph::ComputeCombineWeight(unsigned int pass) const
{
    // With base 1, exponent 3 and scale 0.2, pass 2 gives 27 * 0.2 = 5.4. A negative sum of pass
    // and base with a fractional exponent gives NaN.
    return std::pow(float(pass) + m_fCombineBase, m_fCombineExponent) * m_fCombineScale;
}

void xCInfiniteBlurPostFxGraph::SetCombineParams(float a, float b, float c)
{
    m_fCombineBase = a;
    m_fCombineExponent = b;
    m_fCombineScale = c;
    // Starts at 1 because pass 0 has no combine layer. The final layer's separate weight is not
    // changed here.
    for (unsigned j = 1; j < m_uPassCount; ++j)
        if (xCFloatShaderParam* const pWeight = m_apCombineWeights[j])
            pWeight->SetValue(ComputeCombineWeight(j));
}

void xCInfiniteBlurPostFxGraph::SetKeepAlpha(bool keep)
{
    if (keep == m_bKeepAlpha)
        return;
    m_bKeepAlpha = keep;
    // Before a build only the flag is stored; _CreateLayers reads it when it picks the final
    // shader.
    if (!m_pFinalLayer)
        return;
    // The weight of the replaced material goes to the new one.
    xCFloatShaderParam** ppWeight = m_pFinalLayer == m_pFinalCombineLayer ? &m_pFinalWeight : nullptr;
    // Without a separate final combine layer, the last intermediate one is the final layer and its
    // weight sits in the array.
    for (unsigned j = 1; j < m_uPassCount && !ppWeight; ++j)
        if (m_apCombineLayers[j] == m_pFinalLayer)
            ppWeight = &m_apCombineWeights[j];
    // Read before the reload, while the parameter of the old material can still be used.
    float const fWeight = ppWeight && *ppWeight ? (*ppWeight)->GetValue() : 0.0f;
    m_pFinalLayer->ReloadShader(keep ? g_rrIbFinalCombine16Alpha.GetReference() : g_rrIbFinalCombine16.GetReference());
    // Storing the new pointer as well lets later weight changes reach the new material.
    if (ppWeight)
        *ppWeight = _AddWeight(*m_pFinalLayer, fWeight);
}

template <class TLayer>
TLayer& xCInfiniteBlurPostFxGraph::_AddLayer(char const* pattern, unsigned index, xSTexturePixelFormat::Type format,
                                             xCUInt2 const& size, xCResourceRef const& shader)
{
    TLayer* const pLayer = new TLayer();
    // The layer joins the pipeline here; the graph itself keeps only plain pointers to it.
    m_pPipeline->AddLayer(*pLayer);
    xCTString<char> sName;
    xStringBlindFormat(sName, pattern, index);
    pLayer->SetName(sName);
    pLayer->m_ePixelFormat = format;
    pLayer->Create(size, shader);
    return *pLayer;
}

xCFloatShaderParam* xCInfiniteBlurPostFxGraph::_AddWeight(xCPostFxRenderLayer& layer, float weight)
{
    xCMaterial* const pMaterial = layer.GetMaterial().Get();
    // Callers store this null, so whoever uses a weight later has to test it.
    if (!pMaterial)
        return nullptr;
    xCFloatShaderParam* const pWeight = pMaterial->GrabParams().AddParamFloat(_PassWeightId());
    pWeight->SetValue(weight);
    return pWeight;
}

xCPostFxRenderLayer* xCInfiniteBlurPostFxGraph::_CreateLayers(xCRenderPipeline& pipeline, xIRenderLayer& source,
                                                              xCResourceRef const& firstPassShader,
                                                              xCGfxView const&, xSTexturePixelFormat::Type format,
                                                              bool finalShader)
{
    // Must be set before the first _AddLayer, which adds to this pipeline.
    m_pPipeline = &pipeline;
    unsigned n = 0;
    // Counts the passes whose two sides are at least 4. A reference of 1024 x 512 stops at pass 7,
    // which would be 4 x 2, so n is 7 if the maximum allows it.
    while (n < m_uMaxPasses && ComputePassSize(n).m_fX >= 4.0f && ComputePassSize(n).m_fY >= 4.0f)
        ++n;

    for (unsigned i = 0; i < n; ++i)
    {
        xCUInt2 const u2Size = _ToSize(ComputePassSize(i));
        if (i == 0)
        {
            // Pass 0 brings a source of whatever size to half the reference, and it uses RGBA8
            // regardless of the requested format.
            xCPostFxRenderLayer& oNormalize = _AddLayer<xCPostFxRenderLayer>(
                "Ib/NormalizeSize_{0}", i, xSTexturePixelFormat::eRGBA8, u2Size, firstPassShader);
            oNormalize.AddInputDependency(source);
            m_apDownLayers[i] = &oNormalize;
            continue;
        }
        xCHalfSize& oDown =
            _AddLayer<xCHalfSize>("Ib/DownSample16_{0}", i, format, u2Size, g_rrIbDownSample16.GetReference());
        oDown.m_fHalfSize = 0.25f;
        // Each level reads the one before it, so the smallest level depends on the whole chain.
        oDown.AddInputDependency(*m_apDownLayers[i - 1]);
        m_apDownLayers[i] = &oDown;
    }

    xCPostFxRenderLayer* pPrevious = nullptr;
    xCPostFxRenderLayer* const pLast = n ? m_apDownLayers[n - 1] : nullptr;
    xCUInt2 const u2First = n ? _ToSize(ComputePassSize(0)) : xCUInt2();
    for (unsigned j = 0; j < n; ++j)
    {
        xCUInt2 const u2Size = _ToSize(ComputePassSize(j));
        xCHorizontalBlurPostFx& oHorizontal = _AddLayer<xCHorizontalBlurPostFx>(
            "glowHBlur{0}", j, format, u2Size, g_rrIbHorizontalBlurFx.GetReference());
        oHorizontal.m_fGain = 1.0f;
        oHorizontal.m_fSpread = 1.0f;
        _ClampColor(oHorizontal, j);
        oHorizontal.AddInputDependency(*m_apDownLayers[j]);
        // Every horizontal blur also takes the smallest level as input, which puts all the
        // downsampling before the first blur. The last pass already has it as its first input and
        // must not add it twice.
        if (pLast != m_apDownLayers[j])
            oHorizontal.AddInputDependency(*pLast);
        m_apHorizontalBlurLayers[j] = &oHorizontal;

        xCVerticalBlurPostFx& oVertical = _AddLayer<xCVerticalBlurPostFx>("glowVBlur{0}", j, format, u2Size,
                                                                          g_rrIbVerticalBlurFx.GetReference());
        oVertical.m_fGain = 1.0f;
        oVertical.m_fSpread = 1.0f;
        _ClampColor(oVertical, j);
        oVertical.AddInputDependency(oHorizontal);
        m_apVerticalBlurLayers[j] = &oVertical;

        // The first blurred level starts the running result, so there is nothing to combine yet.
        if (j == 0)
        {
            pPrevious = &oVertical;
            continue;
        }
        // Combine layers all have the size of pass 0, so smaller levels are brought up to it as
        // they are added.
        xCPostFxRenderLayer& oCombine = _AddLayer<xCPostFxRenderLayer>("Ib/CombinePass16_{0}", j, format, u2First,
                                                                       g_rrIbCombinePass16.GetReference());
        float const fNext = float(j + 1);
        // Grows with the cube of the pass number plus one: pass 1 gets 8 * 0.2 = 1.6 and pass 2
        // gets 5.4. The values of SetCombineParams are not read here, so call it after the build
        // to apply them.
        m_apCombineWeights[j] = _AddWeight(oCombine, fNext * fNext * fNext * 0.2f);
        oCombine.AddInputDependency(*pPrevious);
        oCombine.AddInputDependency(oVertical);
        m_apCombineLayers[j] = &oCombine;
        pPrevious = &oCombine;
    }

    // With a single pass this is its vertical blur; with none it is null, and so is the returned
    // layer.
    m_pFinalLayer = pPrevious;
    // Without a pass there is nothing to combine with the source.
    if (m_bFinalCombine && pPrevious)
    {
        xCResourceRef const& rShader = !finalShader ? g_rrIbCombinePass16.GetReference()
                                       : m_bKeepAlpha ? g_rrIbFinalCombine16Alpha.GetReference()
                                                      : g_rrIbFinalCombine16.GetReference();
        xCPostFxRenderLayer& oFinal =
            _AddLayer<xCPostFxRenderLayer>(c_sIbFinalCombine16.Sz(), 0, format, u2First, rShader);
        m_pFinalWeight = _AddWeight(oFinal, 1.0f);
        oFinal.AddInputDependency(source);
        oFinal.AddInputDependency(*pPrevious);
        m_pFinalLayer = &oFinal;
        m_pFinalCombineLayer = &oFinal;
    }
    // From here on this count bounds the loops in SetCombineParams and SetKeepAlpha.
    m_uPassCount = n;
    return m_pFinalLayer;
}
