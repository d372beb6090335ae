// The render effect: the shader variant chosen for a draw, through which
// parameter sets reach the back end for that variant.
#pragma once

#include "Common/Render/Module/xRenderEffectApplyHint.h"

class xCMaterial;
class xCShader;
class xCShaderCompileParam;
class xCShaderParamSet;
class xCShaderVariant;

class xCRenderEffect
{
public:
    xCRenderEffect() = default;

    // Binds the variant when it is set and installed; whether it is bound.
    bool Bind();
    // Unbinds a bound variant through the render module.
    void Unbind();
    // The variant of the material's shader for the key; a material without
    // shader leaves the effect as it is.
    void SetVariant(xCMaterial const& material, xCShaderCompileParam const& key);
    // The shader's variant of the key, made when the shader has none yet.
    void SetVariant(xCShader& shader, xCShaderCompileParam const& key);

    // Hands a set with parameters to the render module for the variant;
    // nothing for an empty set, or without a variant.
    void ApplyParams(xCShaderParamSet const& set, xCRenderEffectApplyHint const& hint) const;

    xCShaderVariant* GetVariant() const { return m_pVariant; }
    void _SetVariant(xCShaderVariant* variant) { m_pVariant = variant; }
    bool IsBound() const { return m_bBound; }
    void _SetBound(bool bound) { m_bBound = bound; }

private:
    bool m_bBound = false;
    xCShaderVariant* m_pVariant = nullptr;
};
