// A lens render quad: one screen-space element that a lens render layer
// asks, every frame, to append itself to its batch's mesh. The quad sits in
// the batch of its material, texture and depth-test flag.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Containers/xNodeList.h"

class xCCamera;
class xCLensMaterialRenderQuadList;
class xCLensRenderLayer;
class xCMaterial;
class xCMatrix4;
class xCRenderTarget;
class xCTexture;
class xSTriangleMesh;

class xILensRenderQuad : public xCTNodeListNode<xILensRenderQuad, 0>
{
public:
    xILensRenderQuad();
    xILensRenderQuad(xILensRenderQuad const&) = delete;
    xILensRenderQuad& operator=(xILensRenderQuad const&) = delete;
    // Leaves its layer when its owner did not take it out first.
    virtual ~xILensRenderQuad();

    // Appends this quad's vertices (in normalised device coordinates) and
    // triangles to the batch mesh. viewProj is the layer camera's
    // view-projection, aspect the viewport's width over height, depth the
    // layer's depth target (may be empty), depthTest the batch's flag. The
    // base appends nothing.
    virtual void BuildMesh(xSTriangleMesh& mesh, xCMatrix4 const& viewProj, xCCamera const& camera, float aspect,
                           xCTResourcePtr<xCRenderTarget> const& depth, bool depthTest) const;

    // Builds, as BuildMesh would one by one, the quad first and those after
    // it in its batch that have the same run builder; answers the first quad
    // not built, null at the batch's end. Null: the batch calls BuildMesh.
    using xTBuildRun = xILensRenderQuad const* (*)(xILensRenderQuad const& first, xSTriangleMesh& mesh,
                                                    xCMatrix4 const& viewProj, xCCamera const& camera, float aspect,
                                                    xCTResourcePtr<xCRenderTarget> const& depth, bool depthTest);
    xTBuildRun _GetBuildRun() const { return m_pBuildRun; }

    // Replace the handles; a quad in a layer moves to the batch of its new pair.
    void SetMaterialAndTexture(xCTResourcePtr<xCMaterial> const& material, xCTResourcePtr<xCTexture> const& texture);
    void SetMaterial(xCTResourcePtr<xCMaterial> const& material);
    void SetTexture(xCTResourcePtr<xCTexture> const& texture);
    xCTResourcePtr<xCMaterial> const& GetMaterial() const { return m_pMaterial; }
    xCTResourcePtr<xCTexture> const& GetTexture() const { return m_pTexture; }

    xCLensRenderLayer* GetLayer() const { return m_pLayer; }
    xCLensMaterialRenderQuadList* GetBatch() const { return m_pBatch; }
    // Set by the layer only.
    void _SetLayerAndBatch(xCLensRenderLayer* layer, xCLensMaterialRenderQuadList* batch)
    {
        m_pLayer = layer;
        m_pBatch = batch;
    }

protected:
    // Set by a kind whose BuildMesh no derived class overrides.
    void _SetBuildRun(xTBuildRun build) { m_pBuildRun = build; }

private:
    xTBuildRun m_pBuildRun = nullptr;
    xCLensRenderLayer* m_pLayer = nullptr;
    xCLensMaterialRenderQuadList* m_pBatch = nullptr;
    xCTResourcePtr<xCMaterial> m_pMaterial;
    xCTResourcePtr<xCTexture> m_pTexture;
};
