// The lens-flare runtime helper: shows a flare whose settings live in a
// shared settings group. It finds or creates the default lens layer, lends
// its query primitive to the query layer, and can keep an emission pushed by
// its owner. The pool is in a layer exactly while the helper is visible and
// has settings.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Lights/xLensFlareEmissionParam.h"
#include "Common/Game/Lights/xLensFlareRuntimePool.h"
#include "Common/Render/Pipeline/xQueryRenderLayer.h"

class xCLensFlareSettingsGroup;
class xCLensRenderLayer;
class xCQueryRenderLayer;
class xCRenderPipeline;

class xCLensFlareRuntimeHelper
{
    xMETA_CLASS(xCLensFlareRuntimeHelper, xCNullClass, 0x0BADA33Au);

public:
    xCLensFlareRuntimeHelper();
    xCLensFlareRuntimeHelper(xCLensFlareRuntimeHelper const&) = delete;
    xCLensFlareRuntimeHelper& operator=(xCLensFlareRuntimeHelper const&) = delete;
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const { return c_u32MetaClassId; }
    // Leaves its layer first.
    virtual ~xCLensFlareRuntimeHelper();

    void SetSettings(xCLensFlareSettingsGroup const* settings);
    xCLensFlareSettingsGroup const* GetSettings() const { return m_pSettings; }
    void SetVisible(bool visible);
    bool IsVisible() const { return m_bVisible; }
    // Null: the default lens layer.
    void SetLensLayer(xCLensRenderLayer* layer);
    xCLensRenderLayer* GetLensLayer() const { return m_pLensLayer; }
    // Re-enters the layer when it changes while in one.
    void SetOccluded(bool occluded);
    bool IsOccluded() const { return m_bOccluded; }
    void SetOcclusionRadius(float radius);
    float GetOcclusionRadius() const { return m_fOcclusionRadius; }
    // The pool's callback then copies the stored parameters.
    void SetAutoComputeEmissionParam();
    bool IsAutoComputeEmissionParam() const { return m_bAutoComputeEmissionParam; }
    xSLensFlareEmissionParam& GrabEmissionParam() { return m_oEmissionParam; }

    // Enters or leaves the layer as the rule says.
    void _UpdateVisibility();
    void Register() { _UpdateVisibility(); }
    // Clears the automatic callback, leaves the layer, cancels the queries
    // and deletes the runtimes.
    void Unregister();
    // Cancels both slots' queries that have a handle.
    void RemoveQueriesFromRenderModule();
    bool _ShouldBeInLayer() const { return m_bVisible && m_pSettings != nullptr; }
    bool IsInLayer() const { return m_oPool.GetLayer() != nullptr; }

    xCLensFlareRuntimePool& GrabPool() { return m_oPool; }
    xCLensFlareRuntimePool const& GetPool() const { return m_oPool; }
    xCQueryRenderLayerPrim& GrabQueryPrim() { return m_oQueryPrim; }

    // The process-wide default lens layer of the main pipeline: the first
    // request finds one or creates "DefaultLens"; the last release destroys
    // it when it was created here. Null without a main pipeline.
    static xCLensRenderLayer* _RequestDefaultLensRenderLayer();
    static void _ReleaseDefaultLensRenderLayer(xCLensRenderLayer& layer);
    // The query layer of the main pipeline, looked up again when the
    // pipeline changed; never created.
    static xCQueryRenderLayer* _RequestDefaultQueryRenderLayer();
    // The pipeline the default layers live in; tests set their own. Null
    // falls back to the main render window's.
    static void SetMainPipelineOverride(xCRenderPipeline* pipeline);
    static xCRenderPipeline* GetMainPipeline();
    static unsigned GetDefaultLensLayerRequestCount();

private:
    void _AddToLensRenderLayer();
    void _RemoveFromLensRenderLayer();
    void _ComputeEmissionParam(xSLensFlareEmissionParam& param);

    bool m_bAutoComputeEmissionParam = false;
    xSLensFlareEmissionParam m_oEmissionParam;
    xCLensFlareRuntimePool m_oPool;
    xCLensRenderLayer* m_pLensLayer = nullptr;
    // The layer the pool entered, so that leaving releases what was taken.
    xCLensRenderLayer* m_pEnteredLayer = nullptr;
    xCQueryRenderLayerPrim m_oQueryPrim;
    // The query layer the primitive was registered with.
    xCQueryRenderLayer* m_pQueryLayer = nullptr;
    bool m_bVisible = true;
    bool m_bOccluded = true;
    float m_fOcclusionRadius = 0.1f;
    xCLensFlareSettingsGroup const* m_pSettings = nullptr;
};
