// The lens-flare runtime helper: entering and leaving the lens layer, the
// shared default lens layer and the query layer look-up.
#include "Common/Game/Lights/xLensFlareRuntimeHelper.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Engine/xEngine.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Lights/xLensFlareSettingsGroup.h"
#include "Common/Game/Lights/xLightLensFlareGo.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Pipeline/xLensRenderLayer.h"
#include "Common/Render/Pipeline/xQueryRenderLayer.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"


// Keeps a flare's pool in a lens layer as its settings, visibility, explicit layer and occlusion
// change. The setters for these four lead to _AddToLensRenderLayer and _RemoveFromLensRenderLayer,
// which work as a pair: the first fills the pool, takes a layer and, when occluded, registers the
// query primitive; the second gives the layer and the primitive back. Helpers without an explicit
// layer share one default lens layer, held in process-wide state and counted by requests.
xREGISTER_CLASS(xCLensFlareRuntimeHelper);

namespace
{
// The process-wide default layers.
struct xSDefaultLayers
{
    xCRenderPipeline* m_pOverride = nullptr;
    xCLensRenderLayer* m_pLens = nullptr;
    unsigned m_uLensRequests = 0;
    // True only for a layer made by CreateDefaultLensLayer; the last release deletes the layer in
    // that case alone.
    bool m_bLensCreated = false;
    xCRenderPipeline* m_pLensPipeline = nullptr;
    xUInt32 m_u32LensStamp = 0;
    xCQueryRenderLayer* m_pQuery = nullptr;
    // Kept apart from the pointer so that a look-up that found nothing is remembered too.
    bool m_bQueryLooked = false;
    xCRenderPipeline* m_pQueryPipeline = nullptr;
    xUInt32 m_u32QueryStamp = 0;
};

xSDefaultLayers& Defaults()
{
    static xSDefaultLayers s_oDefaults;
    return s_oDefaults;
}

// A layer remembered from a pipeline may be gone once that pipeline changed.
bool IsStale(xCRenderPipeline* pipeline, xCRenderPipeline* remembered, xUInt32 stamp)
{
    // The pointer alone would miss a pipeline that changed in place: the same one remembered at
    // stamp 4 and now at 5 is stale. Null both times is not.
    return pipeline != remembered || (pipeline && pipeline->GetStamp() != stamp);
}

xCLensRenderLayer* FindLensLayer(xCRenderPipeline* pipeline)
{
    if (!pipeline)
        return nullptr;
    return static_cast<xCLensRenderLayer*>(
        pipeline->FindLayerByType(*xCTRegisterClass<xCLensRenderLayer>::MetaClass()));
}

// Answers a layer even without a pipeline; it then belongs to none, and the last release simply
// deletes it.
xCLensRenderLayer* CreateDefaultLensLayer(xCRenderPipeline* pipeline)
{
    xCLensRenderLayer* const pLayer = new xCLensRenderLayer();
    pLayer->SetName("DefaultLens"_xs);
    xIEngine* const pEngine = xIEngine::GetInstance();
    if (xIGame* const pGame = pEngine ? pEngine->GetCurrentGame() : nullptr)
        pLayer->SetCamera(&pGame->GrabCamera());
    if (pipeline)
    {
        // Over the finished view: it reads the first view layer.
        for (xIRenderLayer* const pOther : pipeline->GetLayers())
            if (auto* const pView = dynamic_cast<xCViewRenderLayer*>(pOther))
            {
                pLayer->AddInputDependency(*pView);
                break;
            }
        pipeline->AddLayer(*pLayer);
        // The ordering is computed after both the dependency and the layer are in, so that it
        // takes them into account.
        pipeline->_ComputeLayersOrdering();
    }
    return pLayer;
}
} // namespace

xCLensFlareRuntimeHelper::xCLensFlareRuntimeHelper() = default;

xIMetaClass* xCLensFlareRuntimeHelper::GetMetaClass() const
{
    return xCTRegisterClass<xCLensFlareRuntimeHelper>::MetaClass();
}

xCLensFlareRuntimeHelper::~xCLensFlareRuntimeHelper()
{
    // The pool's own destructor would only withdraw its quads; the default layer's request and the
    // registered primitive are given back here.
    if (IsInLayer())
        _RemoveFromLensRenderLayer();
}

void xCLensFlareRuntimeHelper::SetSettings(xCLensFlareSettingsGroup const* settings)
{
    if (settings == m_pSettings)
        return;
    m_pSettings = settings;
    if (!m_bVisible)
    {
        if (IsInLayer())
            _RemoveFromLensRenderLayer();
    }
    else if (settings && !IsInLayer())
        _AddToLensRenderLayer();
    else if (!settings && IsInLayer())
        _RemoveFromLensRenderLayer();
}

void xCLensFlareRuntimeHelper::_UpdateVisibility()
{
    bool const bShould = _ShouldBeInLayer();
    if (bShould && !IsInLayer())
        _AddToLensRenderLayer();
    else if (!bShould && IsInLayer())
        _RemoveFromLensRenderLayer();
}

void xCLensFlareRuntimeHelper::SetVisible(bool visible)
{
    if (visible == m_bVisible)
        return;
    m_bVisible = visible;
    _UpdateVisibility();
}

void xCLensFlareRuntimeHelper::SetLensLayer(xCLensRenderLayer* layer)
{
    if (layer == m_pLensLayer)
        return;
    // Leaves before the pointer changes, because leaving compares the entered layer with
    // m_pLensLayer. If the default layer itself were assigned first, the two would match and its
    // request would never be released.
    if (IsInLayer())
        _RemoveFromLensRenderLayer();
    m_pLensLayer = layer;
    if (_ShouldBeInLayer())
        _AddToLensRenderLayer();
}

void xCLensFlareRuntimeHelper::SetOccluded(bool occluded)
{
    if (occluded == m_bOccluded)
        return;
    if (!IsInLayer())
    {
        m_bOccluded = occluded;
        return;
    }
    // Leaves under the old flag and enters under the new one: _RemoveFromLensRenderLayer reads
    // m_bOccluded to know whether a primitive was lent. Going from true to false in the other
    // order would leave it registered.
    _RemoveFromLensRenderLayer();
    m_bOccluded = occluded;
    _AddToLensRenderLayer();
}

void xCLensFlareRuntimeHelper::SetOcclusionRadius(float radius)
{
    if (radius == m_fOcclusionRadius)
        return;
    m_fOcclusionRadius = radius;
    // Also written to the primitive, so a registered one gets the new radius without entering the
    // layer again.
    m_oQueryPrim.m_fRadius = radius;
}

void xCLensFlareRuntimeHelper::SetAutoComputeEmissionParam()
{
    m_bAutoComputeEmissionParam = true;
    // The callback holds this helper's address, and the pool asks it at every build, so changes
    // made through GrabEmissionParam show at the next one.
    m_oPool.SetEmissionCallback(
        xCLensFlareRuntimePool::xTEmissionCallback(this, &xCLensFlareRuntimeHelper::_ComputeEmissionParam));
}

void xCLensFlareRuntimeHelper::_ComputeEmissionParam(xSLensFlareEmissionParam& param) { param = m_oEmissionParam; }

void xCLensFlareRuntimeHelper::Unregister()
{
    // Only the helper's own callback is cleared; one that the owner installed on the pool stays.
    if (m_oPool.GetEmissionCallback() ==
        xCLensFlareRuntimePool::xTEmissionCallback(this, &xCLensFlareRuntimeHelper::_ComputeEmissionParam))
        m_oPool.SetEmissionCallback(xCLensFlareRuntimePool::xTEmissionCallback());
    // Comes before Clear, since the pool withdraws its quads by walking the runtimes that Clear
    // deletes.
    if (IsInLayer())
        _RemoveFromLensRenderLayer();
    RemoveQueriesFromRenderModule();
    m_oPool.Clear();
}

void xCLensFlareRuntimeHelper::RemoveQueriesFromRenderModule()
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    if (!pModule)
        return;
    for (xCQueryRenderLayerPrim::xSSlot& rSlot : m_oQueryPrim.m_aoSlots)
        if (rSlot.m_oQuery.m_u32Handle != 0)
            pModule->CancelQuery(rSlot.m_oQuery);
}

void xCLensFlareRuntimeHelper::_AddToLensRenderLayer()
{
    // Done before entering: a runtime added while the pool is in a layer joins with the depth test
    // off, whereas AddToLayer below gives every quad the m_bOccluded flag.
    if (m_pSettings)
        m_pSettings->SynchronizeRuntimePool(m_oPool);
    xCLensRenderLayer* const pLayer = m_pLensLayer ? m_pLensLayer : _RequestDefaultLensRenderLayer();
    if (!pLayer)
        return;
    // Remembered because m_pLensLayer may be null here, and leaving must know which layer was
    // requested.
    m_pEnteredLayer = pLayer;
    m_oPool.AddToLayer(*pLayer, m_bOccluded);
    if (!m_bOccluded)
        return;
    // Kept even without a query layer: never measured, the flare stays hidden.
    m_oPool.SetQueryPrimitive(&m_oQueryPrim);
    if (xCQueryRenderLayer* const pQuery = _RequestDefaultQueryRenderLayer())
    {
        m_oQueryPrim.m_fRadius = m_fOcclusionRadius;
        pQuery->RegisterPrimitive(m_oQueryPrim);
        m_pQueryLayer = pQuery;
    }
}

void xCLensFlareRuntimeHelper::_RemoveFromLensRenderLayer()
{
    m_oPool.RemoveFromLayer();
    // Released as requested: the explicit layer may have been set since.
    if (m_pEnteredLayer && m_pEnteredLayer != m_pLensLayer)
        _ReleaseDefaultLensRenderLayer(*m_pEnteredLayer);
    m_pEnteredLayer = nullptr;
    if (!m_bOccluded)
        return;
    m_oPool.SetQueryPrimitive(nullptr);
    if (m_pQueryLayer)
        m_pQueryLayer->UnregisterPrimitive(m_oQueryPrim);
    // Forgotten so that a later stay which finds no query layer does not unregister from this one.
    m_pQueryLayer = nullptr;
}

xCLensRenderLayer* xCLensFlareRuntimeHelper::_RequestDefaultLensRenderLayer()
{
    xSDefaultLayers& r = Defaults();
    xCRenderPipeline* const pPipeline = GetMainPipeline();
    // Every call counts, even when the layer exists already, so each needs one release. Only the
    // step from 0 to 1 finds or creates the layer.
    if (r.m_uLensRequests++ == 0)
    {
        r.m_pLens = FindLensLayer(pPipeline);
        r.m_bLensCreated = r.m_pLens == nullptr;
        if (r.m_bLensCreated)
            r.m_pLens = CreateDefaultLensLayer(pPipeline);
    }
    else if (!r.m_bLensCreated && IsStale(pPipeline, r.m_pLensPipeline, r.m_u32LensStamp))
    {
        // The layer found before may have gone with a rebuilt pipeline.
        xCLensRenderLayer* const pFound = FindLensLayer(pPipeline);
        if (pFound)
            r.m_pLens = pFound;
    }
    r.m_pLensPipeline = pPipeline;
    r.m_u32LensStamp = pPipeline ? pPipeline->GetStamp() : 0u;
    return r.m_pLens;
}

void xCLensFlareRuntimeHelper::_ReleaseDefaultLensRenderLayer(xCLensRenderLayer& layer)
{
    xSDefaultLayers& r = Defaults();
    // A release without a request is ignored, which keeps the unsigned count from wrapping. With
    // three requests the count goes 2, 1, 0, and only the third release goes on.
    if (r.m_uLensRequests == 0 || --r.m_uLensRequests != 0)
        return;
    if (r.m_bLensCreated && r.m_pLens == &layer)
    {
        // Asks the layer for its pipeline, as the main pipeline may be another one by now.
        if (xCRenderPipeline* const pPipeline = layer.GetPipeline())
        {
            // Taken out before it is deleted, and the ordering is computed last, so that the
            // pipeline does not order a deleted layer.
            pPipeline->RemoveLayer(layer);
            delete &layer;
            pPipeline->_ComputeLayersOrdering();
        }
        else
            delete &layer;
    }
    r.m_pLens = nullptr;
    r.m_bLensCreated = false;
    r.m_pLensPipeline = nullptr;
}

xCQueryRenderLayer* xCLensFlareRuntimeHelper::_RequestDefaultQueryRenderLayer()
{
    xSDefaultLayers& r = Defaults();
    xCRenderPipeline* const pPipeline = GetMainPipeline();
    // Unlike the lens layer this one is not counted: the pipeline owns it, and the answer, null
    // included, holds until the pipeline or its stamp changes.
    if (r.m_bQueryLooked && !IsStale(pPipeline, r.m_pQueryPipeline, r.m_u32QueryStamp))
        return r.m_pQuery;
    r.m_bQueryLooked = true;
    r.m_pQueryPipeline = pPipeline;
    r.m_u32QueryStamp = pPipeline ? pPipeline->GetStamp() : 0u;
    r.m_pQuery = pPipeline ? static_cast<xCQueryRenderLayer*>(pPipeline->FindLayerByType(
                                 *xCTRegisterClass<xCQueryRenderLayer>::MetaClass()))
                           : nullptr;
    return r.m_pQuery;
}

void xCLensFlareRuntimeHelper::SetMainPipelineOverride(xCRenderPipeline* pipeline) { Defaults().m_pOverride = pipeline; }

xCRenderPipeline* xCLensFlareRuntimeHelper::GetMainPipeline()
{
    xCRenderPipeline* const pOverride = Defaults().m_pOverride;
    return pOverride ? pOverride : _GetRenderPripeline();
}

unsigned xCLensFlareRuntimeHelper::GetDefaultLensLayerRequestCount() { return Defaults().m_uLensRequests; }
