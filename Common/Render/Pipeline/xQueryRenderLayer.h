// The query render layer: measures how much of each lens-flare source is
// visible. For every registered primitive it draws a small sphere inside an
// occlusion query and stores how many samples the sphere would cover
// unoccluded; the flare divides the query's result by that number.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Render/Module/xRenderQueryParams.h"
#include "Common/Render/Pipeline/xRenderLayer.h"

class xCCamera;
class xCMatrix4;
class xCMeshBuffer;

// One flare source as the query layer measures it; owned by whoever
// registers it.
struct xCQueryRenderLayerPrim
{
    struct xSSlot
    {
        xUInt32 m_u32ExpectedCount = 0;
        xUInt32 m_u32VisibleCount = 0;
        float m_fVisibleRatio = 0.0f;
        xCRenderQueryParams m_oQuery;
    };

    // The slot the query layer issues into on that frame; the flare reads
    // the other one, so with last-frame queries on it reads the previous
    // frame's query.
    static unsigned ComputeIssueSlot(xUInt32 frameCounter);
    static unsigned ComputeReadSlot(xUInt32 frameCounter);

    xCVec3 m_v3Position;
    bool m_bVisible = true;
    float m_fRadius = 0.0f;
    xSSlot m_aoSlots[2];
};

class xCQueryRenderLayer : public xIRenderLayer
{
    xMETA_CLASS(xCQueryRenderLayer, xIRenderLayer, 0x0931D537u);

public:
    // Named "Query layer"; makes the unit sphere.
    xCQueryRenderLayer();
    xCQueryRenderLayer(xCQueryRenderLayer const&) = delete;
    xCQueryRenderLayer& operator=(xCQueryRenderLayer const&) = delete;
    ~xCQueryRenderLayer() override;

    // Nothing without a primitive or without a camera.
    void Render(xCRenderPipeline& pipeline, xCGfxView const& view) override;

    // Appended; the layer does not own it.
    void RegisterPrimitive(xCQueryRenderLayerPrim& primitive);
    // The first entry equal to it; nothing when it is not registered.
    void UnregisterPrimitive(xCQueryRenderLayerPrim& primitive);
    xCTVector<xCQueryRenderLayerPrim*> const& GetPrimitives() const { return m_vpPrimitives; }

    // Nothing in the engine sets it: the layer draws nothing until one is set.
    void SetCamera(xCCamera* camera) { m_pCamera = camera; }
    xCCamera* GetCamera() const { return m_pCamera; }
    xCMeshBuffer* GetSphere() const;

    // The samples a sphere of that radius at that position covers when
    // unoccluded, for a view of that pixel width: at least 1, and clamped
    // rather than overflowing for a sphere near the eye.
    static xUInt32 ComputeExpectedSampleCount(xCMatrix4 const& viewProj, xCCamera const& camera,
                                              xCVec3 const& position, float radius, unsigned viewWidth);

private:
    xCTVector<xCQueryRenderLayerPrim*> m_vpPrimitives;
    xCCamera* m_pCamera = nullptr;
    xCTResourcePtr<xCMeshBuffer> m_pSphere;
};
