// The render effect: binding its variant and handing parameter sets to the
// back end.
#include "Common/Render/Draw/xRenderEffect.h"

#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderParamSet.h"

// Keeps one shader variant and passes its binding and its parameter sets on to the render module.
// SetVariant has to come first: without a variant, Bind has nothing to bind and ApplyParams
// returns early. The answer of Bind is the flag itself, which an attempt that binds nothing leaves
// as it was.
bool xCRenderEffect::Bind()
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    if (m_pVariant && m_pVariant->IsInstalled() && pModule)
    {
        pModule->BindShaderVariant(*m_pVariant);
        m_bBound = true;
    }
    return m_bBound;
}

void xCRenderEffect::Unbind()
{
    if (!m_bBound)
        return;
    // Unbinds the variant held now, not the one that Bind saw, so the variant has to stay the same
    // between the two calls.
    if (xIRenderModule* const pModule = xIRenderModule::GetInstance(); pModule && m_pVariant)
        pModule->UnBindShaderVariant(*m_pVariant);
    m_bBound = false;
}

void xCRenderEffect::SetVariant(xCMaterial const& material, xCShaderCompileParam const& key)
{
    if (xCShader* const pShader = material.GetShader())
        SetVariant(*pShader, key);
}

void xCRenderEffect::SetVariant(xCShader& shader, xCShaderCompileParam const& key)
{
    m_pVariant = shader.GetVariant(key).Get();
}

void xCRenderEffect::ApplyParams(xCShaderParamSet const& set, xCRenderEffectApplyHint const& hint) const
{
    if (set.IsEmpty() || !m_pVariant)
        return;
    if (xIRenderModule* const pModule = xIRenderModule::GetInstance())
        pModule->ApplyParamsToShaderVariant(*m_pVariant, set, hint);
}
