// The render pipeline's layers and render order.
#include "Common/Render/Pipeline/xRenderPipeline.h"

#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Pipeline/xRenderLayer.h"
#include "Common/Render/Pipeline/xRenderPass.h"
#include "Common/Render/Pipeline/xShadowLayerCache.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"

namespace
{
// Shared by all pipelines, so stamps differ between pipelines as well as between layer changes of
// one pipeline, until the counter wraps. The first stamp handed out is 1.
xUInt32 s_u32LastStamp = 0;

xUInt32 _NextStamp()
{
    return ++s_u32LastStamp;
}
} // namespace

xCRenderPipeline::xCRenderPipeline() : m_u32Stamp(_NextStamp()), m_pShadowCache(new xCShadowLayerCache()) {}

xCRenderPipeline::~xCRenderPipeline()
{
    // The pipeline owns the layers it still holds, so they must be allocated with new. Each
    // layer's destructor also unlinks it from the render order, which is still alive here.
    for (xIRenderLayer* pLayer : m_vLayers)
        delete pLayer;
    // Layers removed earlier may still be in the order; they outlive it.
    while (xIRenderLayer* const pFirst = m_oRenderOrder.GetFirst())
        m_oRenderOrder.Remove(*pFirst);
    delete m_pShadowCache;
}

void xCRenderPipeline::AddLayer(xIRenderLayer& layer)
{
    m_vLayers.AddCopy(&layer);
    m_u32Stamp = _NextStamp();
    // The pipeline is set before the hook, so AddedToPipeline can already use GetPipeline. Adding
    // does not place the layer in the render order; _ComputeLayersOrdering does that.
    layer._SetPipeline(this);
    layer.AddedToPipeline();
}

void xCRenderPipeline::RemoveLayer(xIRenderLayer& layer)
{
    // The hook runs while the layer still knows its pipeline. Afterwards the caller owns the
    // layer, since the destructor deletes only those left in m_vLayers.
    layer.RemovingFromToPipeline();
    layer._SetPipeline(nullptr);
    unsigned const uIndex = m_vLayers.Find(&layer);
    if (uIndex != xCt::uMax)
        m_vLayers.Remove(uIndex);
    m_u32Stamp = _NextStamp();
}

// Accepts a bare pass name or "layer.pass". For "main.glow" the part from the dot has length 5, so
// the layer is the first 9 - 5 = 4 characters, "main", and the pass is "glow".
xCRenderPass* xCRenderPipeline::FindRenderPassByName(xCTStr<char> const& name) const
{
    xCTStr<char> const sDot = name.FindFirst('.');
    if (sDot.IsEmpty())
    {
        // A bare name goes to the view layers in the order they were added and the first match
        // wins; alternate names are not consulted.
        for (xIRenderLayer* pLayer : m_vLayers)
            if (xCViewRenderLayer* const pView = dynamic_cast<xCViewRenderLayer*>(pLayer))
                if (xCRenderPass* const pPass = pView->FindPassByName(name))
                    return pPass;
        return nullptr;
    }
    if (name.EndsWith('.'))
        return nullptr;
    // The layer part is at most 255 characters.
    unsigned const uLayerLength = name.GetLength() - sDot.GetLength();
    xCTStr<char> const sLayer(name.Sz(), uLayerLength < 255 ? uLayerLength : 255);
    xCTStr<char> const sPass(sDot.Sz() + 1, sDot.GetLength() - 1);
    for (xIRenderLayer* pLayer : m_vLayers)
        if (pLayer->GetName().Equals(sLayer))
        {
            xCViewRenderLayer* const pView = dynamic_cast<xCViewRenderLayer*>(pLayer);
            // The first layer with that name decides the result, even when it is no view layer or
            // lacks the pass, so alternates are reached only when no layer name matches.
            return pView ? pView->FindPassByName(sPass) : nullptr;
        }
    for (auto const& oAlternate : m_voAlternatePassNames)
        if (oAlternate.m_tKey.Equals(name))
            return oAlternate.m_tValue;
    return nullptr;
}

// Keys are compared with the whole dotted name, and the first entry added wins for a repeated key.
// The pass is kept as a plain pointer, so it must outlive its use through this table.
void xCRenderPipeline::AddAlternatePassName(xCTStr<char> const& name, xCRenderPass& pass)
{
    auto& oAlternate = m_voAlternatePassNames.Add();
    oAlternate.m_tKey = name;
    oAlternate.m_tValue = &pass;
}

xIRenderLayer* xCRenderPipeline::FindLayerByName(xCTStr<char> const& name) const
{
    for (xIRenderLayer* pLayer : m_vLayers)
        if (pLayer->GetName().Equals(name))
            return pLayer;
    return nullptr;
}

xIRenderLayer* xCRenderPipeline::FindLayerByType(xIMetaClass const& metaClass) const
{
    // Compares the exact class: a layer of a derived class registered on its own does not match
    // its base.
    for (xIRenderLayer* pLayer : m_vLayers)
        if (pLayer->GetMetaClass() == &metaClass)
            return pLayer;
    return nullptr;
}

// Rebuilds the render order from levels. Every layer starts at the maximum and the output layers
// lower the levels of what they read. With A at max - 2, B at max - 1 and output C at max, the
// picks are C, B, A, and adding each at the front gives A, B, C.
void xCRenderPipeline::_ComputeLayersOrdering()
{
    unsigned const uCount = m_vLayers.GetCount();
    xCTVector<xUInt32> vLevels;
    vLevels.SetLength(uCount, true);
    for (xUInt32& u32Level : vLevels)
        u32Level = xCt::uMax;
    xCTBuffer<xIRenderLayer* const> const oLayers(m_vLayers.GetData(), uCount);
    xCTBuffer<xUInt32> const oLevels(vLevels.GetData(), uCount);
    for (xIRenderLayer const* pLayer : m_vLayers)
        if (pLayer->IsOutput())
            pLayer->ComputeOrdering(oLayers, oLevels);

    while (xIRenderLayer* const pFirst = m_oRenderOrder.GetFirst())
        m_oRenderOrder.Remove(*pFirst);
    // Highest level first, the first among equals; each pick goes to the
    // front, so the lowest levels end up rendering first.
    for (unsigned uPick = 0; uPick < uCount; ++uPick)
    {
        unsigned uBest = 0;
        // The strict comparison picks the earlier of two equal layers first; the later one is then
        // put in front of it, so equals render in reverse of their order in m_vLayers.
        for (unsigned i = 1; i < uCount; ++i)
            if (vLevels[i] > vLevels[uBest])
                uBest = i;
        xUInt32 const u32Level = vLevels[uBest];
        // Zero drops the picked layer below those whose level is still positive; its real level
        // was saved just before for the test that follows.
        vLevels[uBest] = 0;
        xIRenderLayer& oLayer = *m_vLayers[uBest];
        // A level still at the maximum means no ordering call lowered it, so such a layer is left
        // out unless it is an output itself.
        if ((u32Level != xCt::uMax || oLayer.IsOutput()) && !oLayer.IsInList())
            m_oRenderOrder.AddFirst(oLayer);
    }
}

void xCRenderPipeline::ListLayerNames(xCTVector<xCTString<char>>& names, bool onlyViewLayers) const
{
    // Names are appended to what the caller's vector already holds, and unnamed layers are
    // skipped.
    for (xIRenderLayer const* pLayer : m_vLayers)
        if (!pLayer->GetName().IsEmpty() && (!onlyViewLayers || dynamic_cast<xCViewRenderLayer const*>(pLayer)))
            names.Add() = pLayer->GetName();
}

void xCRenderPipeline::ListRenderPassNames(xCTVector<xCTString<char>>& names) const
{
    for (xIRenderLayer const* pLayer : m_vLayers)
        if (xCViewRenderLayer const* const pView = dynamic_cast<xCViewRenderLayer const*>(pLayer))
            pView->ListPassNames(names);
}

void xCRenderPipeline::Render(xCGfxView& view)
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    if (pModule)
        pModule->BeginRenderingOnView(view);
    // Applied on each frame before the updates, so a default scene graph replaces whatever the
    // "scene" view layer was given in between.
    if (m_pDefaultSceneGraph)
        if (xCViewRenderLayer* const pScene = dynamic_cast<xCViewRenderLayer*>(FindLayerByName("scene"_xs)))
            pScene->SetSceneGraph(m_pDefaultSceneGraph);
    _Update(view);
    _Render(view);
    if (pModule)
        pModule->EndRenderingOnView(view);
}

void xCRenderPipeline::_Update(xCGfxView& view)
{
    // Covers all the added layers, including those left out of the render order, so their targets
    // keep following the view.
    for (xIRenderLayer* pLayer : m_vLayers)
        pLayer->Update(*this, view);
    m_pShadowCache->PostUpdate();
}

void xCRenderPipeline::_Render(xCGfxView& view)
{
    // Advanced once before the layers run, so they all see one value while preparing and
    // rendering; the query layer's slot choice relies on its parity. _Update has already run with
    // the previous value.
    ++m_u32FrameCounter;
    // A layer draws into another's target only in a frame that chose it.
    for (xIRenderLayer* const pLayer : m_vLayers)
        pLayer->SetDrawInto(nullptr);
    // A separate pass over the order lets a later layer redirect an earlier one with SetDrawInto
    // before that earlier layer renders.
    for (xIRenderLayer& oLayer : m_oRenderOrder)
        oLayer.PrepareFrame(*this, view);
    for (xIRenderLayer& oLayer : m_oRenderOrder)
    {
        oLayer.Render(*this, view);
        // Runs right after the layer's own Render, before the next layer starts, not once the
        // whole frame is drawn.
        oLayer.PostRender(*this, view);
    }
}
