// The auto pass's accepted alpha modes.
#include "Common/Render/Pipeline/xAutoMaterialRenderPass.h"

#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Shading/xMaterial.h"

// Filters primitives by the alpha mode of their material through one flag per mode, and lets the
// derived pass swap in its own material.
xCAutoMaterialRenderPass::xCAutoMaterialRenderPass() : xCMaterialRenderPass("Auto-material"_xs) {}

void xCAutoMaterialRenderPass::Set(unsigned alphaMode) { _AcceptOnly(alphaMode, alphaMode); }

void xCAutoMaterialRenderPass::Set(unsigned alphaMode1, unsigned alphaMode2) { _AcceptOnly(alphaMode1, alphaMode2); }

bool xCAutoMaterialRenderPass::IsAlphaModeAccepted(unsigned alphaMode) const
{
    // The range test comes first and keeps the index inside the array.
    return alphaMode < c_uAlphaModeCount && m_abAccept[alphaMode];
}

void xCAutoMaterialRenderPass::_AcceptOnly(unsigned alphaMode1, unsigned alphaMode2)
{
    // Every flag is rewritten, so earlier modes are forgotten: Set(0, 1) leaves only the first two
    // on.
    for (unsigned i = 0; i < c_uAlphaModeCount; ++i)
        m_abAccept[i] = i == alphaMode1 || i == alphaMode2;
}

bool xCAutoMaterialRenderPass::CanAddObject(xCDrawPrimitive const& primitive) const
{
    // A primitive without a material is refused.
    return primitive.m_pMaterial && IsAlphaModeAccepted(primitive.m_pMaterial->GetAlphaMode());
}

void xCOverrideMaterialRenderPass::AddObject(xCDrawPrimitive const& primitive, xCMaterial const*)
{
    _AddObject(primitive, m_pOverrideMaterial);
}
