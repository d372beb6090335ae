// The material pass's construction and state presets.
#include "Common/Render/Pipeline/xMaterialRenderPass.h"

xCMaterialRenderPass::xCMaterialRenderPass() : xCRenderPass("Material"_xs) {}

xCMaterialRenderPass::xCMaterialRenderPass(xCTStr<char> const& name) : xCRenderPass(name) {}

void xCMaterialRenderPass::ConfigureOpaqueStates() { _ConfigureStates(true, xSBlendMode::eNone); }

void xCMaterialRenderPass::ConfigureTransparentStates() { _ConfigureStates(false, xSBlendMode::eAlpha); }

void xCMaterialRenderPass::ConfigureAdditiveStates() { _ConfigureStates(false, xSBlendMode::eAdditive); }

void xCMaterialRenderPass::_ConfigureStates(bool zWrite, xUInt32 blendMode)
{
    xCRenderStates& oStates = GrabStates();
    oStates.m_u32ZTestMode = xSZTestMode::eLess;
    oStates.m_bZWrite = zWrite;
    oStates.m_u32BlendMode = blendMode;
}
