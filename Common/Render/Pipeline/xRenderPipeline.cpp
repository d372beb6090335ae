// The render pipeline's layers and render order.
#include "Common/Render/Pipeline/xRenderPipeline.h"

#include "Common/Render/Pipeline/xRenderLayer.h"

xCRenderPipeline::~xCRenderPipeline()
{
    for (xIRenderLayer* pLayer : m_vLayers)
        delete pLayer;
    // Layers removed earlier may still be in the order; they outlive it.
    while (xIRenderLayer* const pFirst = m_oRenderOrder.GetFirst())
        m_oRenderOrder.Remove(*pFirst);
}

void xCRenderPipeline::AddLayer(xIRenderLayer& layer)
{
    m_vLayers.AddCopy(&layer);
    layer._SetPipeline(this);
    layer.AddedToPipeline();
}

void xCRenderPipeline::RemoveLayer(xIRenderLayer& layer)
{
    layer.RemovingFromToPipeline();
    layer._SetPipeline(nullptr);
    unsigned const uIndex = m_vLayers.Find(&layer);
    if (uIndex != xCt::uMax)
        m_vLayers.Remove(uIndex);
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
    for (xIRenderLayer* pLayer : m_vLayers)
        if (pLayer->GetMetaClass() == &metaClass)
            return pLayer;
    return nullptr;
}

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
        for (unsigned i = 1; i < uCount; ++i)
            if (vLevels[i] > vLevels[uBest])
                uBest = i;
        xUInt32 const u32Level = vLevels[uBest];
        vLevels[uBest] = 0;
        xIRenderLayer& oLayer = *m_vLayers[uBest];
        if ((u32Level != xCt::uMax || oLayer.IsOutput()) && !oLayer.IsInList())
            m_oRenderOrder.AddFirst(oLayer);
    }
}
