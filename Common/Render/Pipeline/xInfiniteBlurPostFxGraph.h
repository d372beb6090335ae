// The infinite blur: a chain of post-effect layers that blurs an image at up
// to seven successive half sizes of a fixed reference size and adds the
// blurred levels back with growing weights, a very wide glow from cheap
// small blurs whose cost does not follow the screen. The graph creates and
// wires the layers; the pipeline owns and renders them.
#pragma once

#include "Common/Math/Values/xUInt2.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Render/Resources/xTexturePixelFormat.h"

class xCFloatShaderParam;
class xCGfxView;
class xCPostFxRenderLayer;
class xCRenderPipeline;
class xCResourceRef;
class xIRenderLayer;

class xCInfiniteBlurPostFxGraph
{
public:
    // The size of the layer tables.
    static constexpr unsigned c_uMaxPasses = 7;

    xCInfiniteBlurPostFxGraph() = default;
    xCInfiniteBlurPostFxGraph(xCInfiniteBlurPostFxGraph const&) = delete;
    xCInfiniteBlurPostFxGraph& operator=(xCInfiniteBlurPostFxGraph const&) = delete;

    // The chain over the source, its first pass a direct copy; the result
    // layer, null when no pass could be made.
    xCPostFxRenderLayer* CreateLayers(xCRenderPipeline& pipeline, xIRenderLayer& source, xCGfxView const& view,
                                      xSTexturePixelFormat::Type format);
    // The same with the first pass drawn by that shader.
    xCPostFxRenderLayer* CreateLayers(xCRenderPipeline& pipeline, xIRenderLayer& source,
                                      xCResourceRef const& firstPassShader, xCGfxView const& view,
                                      xSTexturePixelFormat::Type format);
    xCPostFxRenderLayer* _CreateLayers(xCRenderPipeline& pipeline, xIRenderLayer& source,
                                       xCResourceRef const& firstPassShader, xCGfxView const& view,
                                       xSTexturePixelFormat::Type format, bool finalShader);

    // (reference width / width, reference height / height) x 0.5.
    xCVec2 ComputeFirstPassScaleRatio(xCUInt2 const& size) const;
    // Pass i's size: the reference size halved i + 1 times.
    xCVec2 ComputePassSize(unsigned pass) const;
    // Stores the weight formula pow(i + a, b) x c and gives it to every
    // combine layer made.
    void SetCombineParams(float a, float b, float c);
    float ComputeCombineWeight(unsigned int pass) const;
    // The final layer's shader keeps the source's alpha or not; its weight
    // stays as it was.
    void SetKeepAlpha(bool keep);

    // Set before CreateLayers.
    void SetReferenceSize(xCUInt2 const& size) { m_u2ReferenceSize = size; }
    // At most the size of the tables.
    void SetMaxPasses(unsigned count) { m_uMaxPasses = count < c_uMaxPasses ? count : c_uMaxPasses; }
    void SetFinalCombine(bool finalCombine) { m_bFinalCombine = finalCombine; }

    unsigned GetPassCount() const { return m_uPassCount; }
    bool GetKeepAlpha() const { return m_bKeepAlpha; }
    xCPostFxRenderLayer* GetFinalLayer() const { return m_pFinalLayer; }
    xCPostFxRenderLayer* GetDownLayer(unsigned pass) const { return m_apDownLayers[pass]; }
    xCPostFxRenderLayer* GetCombineLayer(unsigned pass) const { return m_apCombineLayers[pass]; }
    xCPostFxRenderLayer* GetHorizontalBlurLayer(unsigned pass) const { return m_apHorizontalBlurLayers[pass]; }
    xCPostFxRenderLayer* GetVerticalBlurLayer(unsigned pass) const { return m_apVerticalBlurLayers[pass]; }
    xCFloatShaderParam* GetCombineWeightParam(unsigned pass) const { return m_apCombineWeights[pass]; }

private:
    // A new layer of the pipeline, named, of the format and size, drawn by the shader.
    template <class TLayer>
    TLayer& _AddLayer(char const* pattern, unsigned index, xSTexturePixelFormat::Type format, xCUInt2 const& size,
                      xCResourceRef const& shader);
    // "_passWeight" of the value added to the layer's material.
    static xCFloatShaderParam* _AddWeight(xCPostFxRenderLayer& layer, float weight);

    float m_fCombineBase = 3.0f;
    float m_fCombineExponent = 1.0f;
    float m_fCombineScale = 1.0f;
    xCUInt2 m_u2ReferenceSize = xCUInt2(1920, 1080);
    bool m_bKeepAlpha = false;
    bool m_bFinalCombine = false;
    unsigned m_uMaxPasses = c_uMaxPasses;
    unsigned m_uPassCount = 0;
    xCPostFxRenderLayer* m_apDownLayers[c_uMaxPasses] = {};
    xCPostFxRenderLayer* m_apCombineLayers[c_uMaxPasses] = {};
    xCPostFxRenderLayer* m_apHorizontalBlurLayers[c_uMaxPasses] = {};
    xCPostFxRenderLayer* m_apVerticalBlurLayers[c_uMaxPasses] = {};
    xCFloatShaderParam* m_apCombineWeights[c_uMaxPasses] = {};
    // The final combine layer, when made, and its weight.
    xCPostFxRenderLayer* m_pFinalCombineLayer = nullptr;
    xCFloatShaderParam* m_pFinalWeight = nullptr;
    xCPostFxRenderLayer* m_pFinalLayer = nullptr;
    xCRenderPipeline* m_pPipeline = nullptr;
};
