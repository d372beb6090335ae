// The lens-flare runtime pool: its place in a lens layer and the emission
// step with the query fade.
#include "Common/Game/Lights/xLensFlareRuntimePool.h"

#include "Common/Game/Lights/xLensFlareRsRuntime.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Pipeline/xLensRenderLayer.h"
#include "Common/Render/Pipeline/xQueryRenderLayer.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"

namespace
{
// Puts the lens runtimes of a flare into a layer as quads and scales their emission by how much of
// the flare the queries saw. Runtimes of other kinds may sit in the pool and are passed over by
// the cast. The layer pointer is the shared state: it decides whether an added or removed runtime
// also joins or leaves the layer, and its pipeline's frame counter picks the query slot to read.
xILensFlareRsRuntime* AsLensRuntime(xIRsRuntime* runtime) { return dynamic_cast<xILensFlareRsRuntime*>(runtime); }
} // namespace

xCLensFlareRuntimePool::~xCLensFlareRuntimePool()
{
    // Leaves first, as RemoveFromLayer walks the runtimes that Clear destroys.
    RemoveFromLayer();
    Clear();
}

float xCLensFlareRuntimePool::ComputeQueryFade(float ratio)
{
    // Written as a negation so that a NaN ratio also gives 0.
    if (!(ratio > 0.25f))
        return 0.0f;
    if (ratio >= 0.55f)
        return 1.0f;
    // Linear between the two limits: 40 visible of 100 expected is 0.4, and 0.15 / 0.3 gives a
    // fade of 0.5.
    return (ratio - 0.25f) / 0.3f;
}

void xCLensFlareRuntimePool::_ApplyQueryFade(xSLensFlareEmissionParam& param) const
{
    xCQueryRenderLayerPrim* const pPrim = m_pQueryPrim;
    // The lent primitive is updated even from this const method, which passes it this frame's
    // position and whether the flare is lit at all.
    pPrim->m_v3Position = param.m_v3Position;
    pPrim->m_bVisible = param.m_fIntensity > 0.0f;
    xCRenderPipeline const* const pPipeline = m_pLayer ? m_pLayer->GetPipeline() : nullptr;
    unsigned const uSlot = xCQueryRenderLayerPrim::ComputeReadSlot(pPipeline ? pPipeline->GetFrameCounter() : 0u);
    xCQueryRenderLayerPrim::xSSlot& rSlot = pPrim->m_aoSlots[uSlot];
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    if (!pPrim->m_bVisible)
    {
        if (rSlot.m_oQuery.m_u32State == xCRenderQueryParams::ePending && pModule)
            pModule->CancelQuery(rSlot.m_oQuery);
        return;
    }
    // Never measured by a query layer: nothing tells the flare is seen.
    if (rSlot.m_u32ExpectedCount == 0)
    {
        param.m_fIntensity = 0.0f;
        return;
    }
    if (rSlot.m_oQuery.m_u32State == xCRenderQueryParams::ePending && pModule)
    {
        // Until the result is ready the slot keeps its last ratio, so the flare holds its fade
        // instead of blinking.
        pModule->GetQueryValue(rSlot.m_oQuery);
        if (rSlot.m_oQuery.m_u32State == xCRenderQueryParams::eResultReady)
        {
            rSlot.m_u32VisibleCount = rSlot.m_oQuery.m_u32Value;
            rSlot.m_fVisibleRatio = float(rSlot.m_u32VisibleCount) / float(rSlot.m_u32ExpectedCount);
        }
    }
    param.m_fIntensity *= ComputeQueryFade(rSlot.m_fVisibleRatio);
}

void xCLensFlareRuntimePool::AddToLayer(xCLensRenderLayer& layer, bool depthTest)
{
    if (m_pLayer && m_pLayer != &layer)
        RemoveFromLayer();
    // Set even when the pool holds no runtimes, so that those added later join this layer.
    m_pLayer = &layer;
    for (xIRsRuntime* const pRuntime : GetRuntimes())
        if (xILensFlareRsRuntime* const pLens = AsLensRuntime(pRuntime))
            layer.AddQuad(*pLens, depthTest);
}

void xCLensFlareRuntimePool::RemoveFromLayer()
{
    if (!m_pLayer)
        return;
    for (xIRsRuntime* const pRuntime : GetRuntimes())
        if (xILensFlareRsRuntime* const pLens = AsLensRuntime(pRuntime))
            m_pLayer->RemoveQuad(*pLens);
    m_pLayer = nullptr;
}

void xCLensFlareRuntimePool::RuntimeAdd(xIRsRuntime& runtime)
{
    xILensFlareRsRuntime* const pLens = AsLensRuntime(&runtime);
    if (!pLens)
        return;
    pLens->_SetPool(this);
    if (m_pLayer)
        m_pLayer->AddQuad(*pLens, false);
}

void xCLensFlareRuntimePool::RuntimeRemove(xIRsRuntime& runtime)
{
    xILensFlareRsRuntime* const pLens = AsLensRuntime(&runtime);
    if (!pLens)
        return;
    // The quad leaves the layer while the runtime still has its pool; without one it would build
    // with the default emission.
    if (m_pLayer)
        m_pLayer->RemoveQuad(*pLens);
    pLens->_SetPool(nullptr);
}
