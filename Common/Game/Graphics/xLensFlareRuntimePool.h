// The runtimes of one visible lens flare, with the lens render layer they are
// in and the callback that says where and how strongly the flare is emitted.
#pragma once

#include "Common/Game/Framework/xRsRuntimePool.h"
#include "Common/Game/Graphics/xGoCptLensFlareRuntime.h"
#include "Common/Kernel/Application/xCall.h"

class xCLensRenderLayer;

class xCLensFlareRuntimePool : public xCRsRuntimePool
{
public:
    using xTEmissionCallback = xCTCall1<xSLensFlareEmissionParam&>;

    xCLensFlareRuntimePool() = default;
    ~xCLensFlareRuntimePool() override;

    // The callback's answer for this frame; the parameters stay as they are without one.
    void ComputeEmissionPositionAndDirection(xSLensFlareEmissionParam& param) const;
    void SetEmissionCallback(xTEmissionCallback const& callback) { m_oEmission = callback; }

    // Puts the runtimes in the layer's batches; the flag is their depth test.
    void AddToLayer(xCLensRenderLayer& layer, bool depthTest);
    void RemoveFromLayer();
    void RemoveFromLayer(xCLensRenderLayer&) { RemoveFromLayer(); }
    xCLensRenderLayer* GetLayer() const { return m_pLayer; }
    bool GetDepthTest() const { return m_bDepthTest; }

private:
    xCLensRenderLayer* m_pLayer = nullptr;
    bool m_bDepthTest = false;
    xTEmissionCallback m_oEmission;
};
