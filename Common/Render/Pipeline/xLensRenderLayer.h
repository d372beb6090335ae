// The lens render layer: draws, over the finished view and as its camera
// sees it, every lens quad its owners put in, sorted into batches by
// material, texture and depth-test flag; one draw per batch per frame.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Memory/xFreeAllocator.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Pipeline/xDependantRenderLayer.h"
#include "Common/Render/Pipeline/xLensMaterialRenderQuadList.h"

class xCCamera;
class xCRenderTarget;

class xCLensRenderLayer : public xCDependantRenderLayer
{
    xMETA_CLASS(xCLensRenderLayer, xCDependantRenderLayer, 0x04827A9Au);

public:
    // One batch and its links; the nodes come from the layer's allocator.
    struct xSBatchNode : public xCTNodeListNode<xSBatchNode>
    {
        xSBatchNode(xCTResourcePtr<xCMaterial> const& material, xCTResourcePtr<xCTexture> const& texture,
                    bool depthTest)
            : m_oList(material, texture, depthTest)
        {
        }
        xCLensMaterialRenderQuadList m_oList;
    };
    using xCBatchList = xCTNodeList<xSBatchNode>;

    // Named "Lens render layer"; ordered by its dependencies.
    xCLensRenderLayer();
    xCLensRenderLayer(xCLensRenderLayer const&) = delete;
    xCLensRenderLayer& operator=(xCLensRenderLayer const&) = delete;
    // Frees every batch; the quads must have left before.
    ~xCLensRenderLayer() override;

    // Brackets the frame with PrepareRender and EndRender; draws the batches,
    // newest first, when there is a perspective camera.
    void Render(xCRenderPipeline& pipeline, xCGfxView const& view) override;

    // Not owned; set by the layer's creator.
    void SetCamera(xCCamera* camera) { m_pCamera = camera; }
    xCCamera* GetCamera() const { return m_pCamera; }
    void SetDepthBuffer(xCTResourcePtr<xCRenderTarget> const& depth);
    xCTResourcePtr<xCRenderTarget> const& GetDepthBuffer() const { return m_pDepth; }

    // The batch of that key (handles compared by identity), made at the front
    // when there is none.
    xCLensMaterialRenderQuadList& _FindOrCreateMatQuadList(xCTResourcePtr<xCMaterial> const& material,
                                                           xCTResourcePtr<xCTexture> const& texture, bool depthTest);
    // The first batch of that pair whatever its flag, or null.
    xCLensMaterialRenderQuadList* _TryFindMatQuadList(xCTResourcePtr<xCMaterial> const& material,
                                                      xCTResourcePtr<xCTexture> const& texture) const;

    // At the front of the batch of its own material and texture and the flag.
    void AddQuad(xILensRenderQuad& quad, bool depthTest);
    void _AddQuad(xILensRenderQuad& quad, xCTResourcePtr<xCMaterial> const& material,
                  xCTResourcePtr<xCTexture> const& texture, bool depthTest);
    // Out of its batch, links cleared; an emptied batch is dropped. Nothing
    // for a quad of another layer.
    void RemoveQuad(xILensRenderQuad& quad);
    void _RemoveQuad(xILensRenderQuad& quad) { RemoveQuad(quad); }
    // To the batch of its current pair with its current flag.
    void _QuadMaterialOrTextureChanged(xILensRenderQuad& quad);
    void _ChangeQuadMaterial(xILensRenderQuad& quad, xCTResourcePtr<xCMaterial> const& material);
    void _ChangeQuadTexture(xILensRenderQuad& quad, xCTResourcePtr<xCTexture> const& texture);

    xCBatchList const& GetBatches() const { return m_oBatches; }
    unsigned GetBatchCount() const { return m_oBatches.GetCount(); }
    // Every quad of every batch.
    unsigned GetQuadCount() const;

private:
    // What the camera's view-projection is computed from, field by field.
    struct xSViewProjInputs
    {
        float m_afFields[14];
        float m_afForced[16];
        xUInt32 m_au32Flags[4];
    };
    // The camera's view-projection for the viewport; kept while its inputs
    // keep their bits, as the same bits compute the same matrix.
    xCMatrix4 const& _GetViewProj(xCCamera const& camera, xCUInt2 const& size);

    void _MoveQuad(xILensRenderQuad& quad, xCLensMaterialRenderQuadList& to);
    void _DropBatchIfEmpty(xCLensMaterialRenderQuadList& batch);
    xSBatchNode* _FindNode(xCLensMaterialRenderQuadList const& batch) const;

    xCBatchList m_oBatches;
    xCFreeAllocatorProxy m_oNodeAllocator;
    xCCamera* m_pCamera = nullptr;
    xCTResourcePtr<xCRenderTarget> m_pDepth;
    xSViewProjInputs m_oViewProjInputs = {};
    bool m_bViewProjSet = false;
    xCMatrix4 m_m4ViewProj;
};
