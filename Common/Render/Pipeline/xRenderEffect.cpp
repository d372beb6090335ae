// The render effect: parameter sets handed to the back end.
#include "Common/Render/Pipeline/xRenderEffect.h"

#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Shading/xShaderParamSet.h"

void xCRenderEffect::ApplyParams(xCShaderParamSet const& set, xCRenderEffectApplyHint const& hint) const
{
    if (set.IsEmpty() || !m_pVariant)
        return;
    if (xIRenderModule* const pModule = xIRenderModule::GetInstance())
        pModule->ApplyParamsToShaderVariant(*m_pVariant, set, hint);
}
