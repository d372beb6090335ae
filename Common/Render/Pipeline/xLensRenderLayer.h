// The lens render layer: where the lens flares of a pipeline are drawn, over
// the finished view, as seen by its camera. Flares join it through their
// runtime pools; it keeps count of them.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Render/Pipeline/xDependantRenderLayer.h"

class xCCamera;

class xCLensRenderLayer : public xCDependantRenderLayer
{
    xMETA_CLASS(xCLensRenderLayer, xCDependantRenderLayer, 0x04827A9Au);

public:
    xCLensRenderLayer();
    xCLensRenderLayer(xCLensRenderLayer const&) = delete;
    xCLensRenderLayer& operator=(xCLensRenderLayer const&) = delete;
    ~xCLensRenderLayer() override;

    // The flares' batches are drawn by the effects; nothing is drawn yet.
    void Render(xCRenderPipeline&, xCGfxView const&) override {}

    // Not owned; set by the layer's creator.
    void SetCamera(xCCamera* camera) { m_pCamera = camera; }
    xCCamera* GetCamera() const { return m_pCamera; }

    // The runtime pools in the layer.
    void _AddPool() { ++m_uPoolCount; }
    void _RemovePool()
    {
        if (m_uPoolCount != 0)
            --m_uPoolCount;
    }
    unsigned GetPoolCount() const { return m_uPoolCount; }

private:
    xCCamera* m_pCamera = nullptr;
    unsigned m_uPoolCount = 0;
};
