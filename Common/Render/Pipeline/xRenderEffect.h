// The render effect: the shader variant chosen for a draw, through which
// parameter sets reach the back end for that variant.
#pragma once

#include "Common/Render/Module/xRenderEffectApplyHint.h"

class xCShaderParamSet;
class xCShaderVariant;

class xCRenderEffect
{
public:
    xCRenderEffect() = default;

    // Hands a set with parameters to the render module for the variant;
    // nothing for an empty set, or without a variant.
    void ApplyParams(xCShaderParamSet const& set, xCRenderEffectApplyHint const& hint) const;

    xCShaderVariant* GetVariant() const { return m_pVariant; }
    void _SetVariant(xCShaderVariant* variant) { m_pVariant = variant; }
    bool IsBound() const { return m_bBound; }

private:
    bool m_bBound = false;
    xCShaderVariant* m_pVariant = nullptr;
};
