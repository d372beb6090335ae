// The runtimes of one visible lens flare, with the lens render layer they are
// in, the query primitive that tests them for occlusion and the callback
// that says where and how strongly the flare is emitted.
#pragma once

#include "Common/Game/Framework/xRsTypedGroup.h"
#include "Common/Game/Lights/xLensFlareEmissionParam.h"
#include "Common/Kernel/Application/xCall.h"

class xCLensRenderLayer;
class xIRsRuntime;
struct xCQueryRenderLayerPrim;

class xCLensFlareRuntimePool : public xCTRsRuntimePool<xIRsRuntime>
{
public:
    using xTEmissionCallback = xCTCall1<xSLensFlareEmissionParam&>;

    xCLensFlareRuntimePool() = default;
    // Leaves its layer and destroys its runtimes.
    ~xCLensFlareRuntimePool() override;

    // The parameters for this frame: the callback's answer, then, with a
    // query primitive, the query fade (Algorithms of the query layer).
    // Inline: every element of the flare asks it at every build.
    void ComputeEmissionPositionAndDirection(xSLensFlareEmissionParam& param) const
    {
        if (!m_oEmission.IsEmpty())
            m_oEmission(param);
        if (m_pQueryPrim)
            _ApplyQueryFade(param);
    }
    void SetEmissionCallback(xTEmissionCallback const& callback) { m_oEmission = callback; }
    xTEmissionCallback const& GetEmissionCallback() const { return m_oEmission; }

    // Every runtime's quad, in pool order, into the layer's batch of its
    // pair and the flag; the pool does not keep the flag.
    void AddToLayer(xCLensRenderLayer& layer, bool depthTest);
    void RemoveFromLayer();
    void RemoveFromLayer(xCLensRenderLayer&) { RemoveFromLayer(); }
    xCLensRenderLayer* GetLayer() const { return m_pLayer; }

    // Lent by the owner; null when the flare is not tested by queries.
    void SetQueryPrimitive(xCQueryRenderLayerPrim* primitive) { m_pQueryPrim = primitive; }
    xCQueryRenderLayerPrim* GetQueryPrimitive() const { return m_pQueryPrim; }

    // A runtime added while in a layer joins it with the depth test off.
    void RuntimeAdd(xIRsRuntime& runtime) override;
    void RuntimeRemove(xIRsRuntime& runtime) override;

    // The query fade of a visible ratio: 0 up to 0.25, 1 from 0.55.
    static float ComputeQueryFade(float ratio);

private:
    // The query fade that ends the emission step when there is a query primitive.
    void _ApplyQueryFade(xSLensFlareEmissionParam& param) const;

    xCQueryRenderLayerPrim* m_pQueryPrim = nullptr;
    xCLensRenderLayer* m_pLayer = nullptr;
    xTEmissionCallback m_oEmission;
};
