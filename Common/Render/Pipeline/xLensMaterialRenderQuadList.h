// One batch of a lens render layer: the quads of one material, texture and
// depth-test flag, rebuilt into one dynamic mesh and drawn in one call.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Render/Pipeline/xLensRenderQuad.h"
#include "Common/Render/Shading/xShaderParamSet.h"

class xCLensRenderLayer;
class xCMeshBuffer;
class xCTextureShaderParam;
class xIRenderModule;

class xCLensMaterialRenderQuadList
{
public:
    using xCQuadList = xCTNodeList<xILensRenderQuad, 0>;

    xCLensMaterialRenderQuadList(xCTResourcePtr<xCMaterial> const& material, xCTResourcePtr<xCTexture> const& texture,
                                 bool depthTest);
    xCLensMaterialRenderQuadList(xCLensMaterialRenderQuadList const&) = delete;
    xCLensMaterialRenderQuadList& operator=(xCLensMaterialRenderQuadList const&) = delete;
    ~xCLensMaterialRenderQuadList();

    // Refills the mesh from every quad, newest first, and draws it additively
    // without depth test; nothing is drawn without material or triangles.
    void Render(xIRenderModule& module, xCLensRenderLayer& layer, xCMatrix4 const& viewProj, xCCamera const& camera,
                float aspect, xCTResourcePtr<xCRenderTarget> const& depth) const;

    bool GetDepthTest() const { return m_bDepthTest; }
    xCTResourcePtr<xCMaterial> const& GetMaterial() const { return m_pMaterial; }
    xCTResourcePtr<xCTexture> const& GetTexture() const { return m_pTexture; }
    xCQuadList const& GetQuads() const { return m_oQuads; }
    xCQuadList& GrabQuads() { return m_oQuads; }
    unsigned GetQuadCount() const { return m_oQuads.GetCount(); }
    // Null before the first draw.
    xCMeshBuffer* GetMeshBuffer() const;

private:
    bool m_bDepthTest;
    xCTResourcePtr<xCMaterial> m_pMaterial;
    xCTResourcePtr<xCTexture> m_pTexture;
    xCShaderParamSet m_oParams;
    xCTextureShaderParam* m_pTextureParam = nullptr;
    xCQuadList m_oQuads;
    mutable xCTResourcePtr<xCMeshBuffer> m_pMeshBuffer;
};
