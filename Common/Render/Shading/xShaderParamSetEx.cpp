// The extended parameter set: blocs and their ids.
#include "Common/Render/Shading/xShaderParamSetEx.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Draw/xRenderEffect.h"
#include "Common/Render/Shading/xShaderParamBloc.h"

#include <algorithm>

// Keeps blocs, groups of parameters created from definitions and owned by the set, beside its own
// parameters. Adding a bloc also merges its parameter ids into one sorted list, and clearing
// empties both together. Applying sends the set's own parameters first, then the blocs in the
// order they were added.
xREGISTER_CLASS(xCShaderParamSetEx);

xCShaderParamSetEx::~xCShaderParamSetEx() { ClearBlocs(); }

xCShaderParamBlocValues* xCShaderParamSetEx::AddBloc(xCShaderParamBlocDef const& definition)
{
    xCShaderParamBlocValues* const pBloc = new xCShaderParamBlocValues();
    pBloc->_SetDef(definition);
    m_vpBlocs.AddCopy(pBloc);
    for (xIShaderParam const* pParam : pBloc->GetParams().UiGetParams())
    {
        xUInt32 const u32Id = pParam->GetId();
        // The list stays ascending, so the search yields either the id itself or its place: with 3
        // and 7 held, 5 goes in at index 1.
        xUInt32 const* const pAt = std::lower_bound(m_vu32BlocIds.begin(), m_vu32BlocIds.end(), u32Id);
        if (pAt != m_vu32BlocIds.end() && *pAt == u32Id)
            continue;
        m_vu32BlocIds.InsertCopy(unsigned(pAt - m_vu32BlocIds.begin()), u32Id);
    }
    return pBloc;
}

void xCShaderParamSetEx::ClearBlocs()
{
    for (xCShaderParamBlocValues* pBloc : m_vpBlocs)
        delete pBloc;
    m_vpBlocs.Clear();
    m_vu32BlocIds.Clear();
}

void xCShaderParamSetEx::Apply(xCRenderEffect& effect, bool flag) const
{
    xCRenderEffectApplyHint const oHint(2, !flag);
    effect.ApplyParams(*this, oHint);
    for (xCShaderParamBlocValues const* pBloc : m_vpBlocs)
        effect.ApplyParams(pBloc->GetParams(), oHint);
}
