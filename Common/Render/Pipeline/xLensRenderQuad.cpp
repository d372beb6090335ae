// The lens render quad: its handles and its moves between batches.
#include "Common/Render/Pipeline/xLensRenderQuad.h"

#include "Common/Render/Pipeline/xLensRenderLayer.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"

xILensRenderQuad::xILensRenderQuad() = default;

xILensRenderQuad::~xILensRenderQuad()
{
    // A quad destroyed while linked would leave its batch pointing at freed memory.
    if (m_pLayer)
        m_pLayer->RemoveQuad(*this);
}

void xILensRenderQuad::BuildMesh(xSTriangleMesh&, xCMatrix4 const&, xCCamera const&, float,
                                 xCTResourcePtr<xCRenderTarget> const&, bool) const
{
}

void xILensRenderQuad::SetMaterialAndTexture(xCTResourcePtr<xCMaterial> const& material,
                                             xCTResourcePtr<xCTexture> const& texture)
{
    m_pMaterial = material;
    m_pTexture = texture;
    if (m_pLayer)
        m_pLayer->_QuadMaterialOrTextureChanged(*this);
}

void xILensRenderQuad::SetMaterial(xCTResourcePtr<xCMaterial> const& material)
{
    SetMaterialAndTexture(material, m_pTexture);
}

void xILensRenderQuad::SetTexture(xCTResourcePtr<xCTexture> const& texture)
{
    SetMaterialAndTexture(m_pMaterial, texture);
}
