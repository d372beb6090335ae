// The 3-D render module base: the per-draw parameters.
#include "Common/Render/Module/x3dRenderModule.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xRenderContext.h"
#include "Common/Render/Draw/xRenderEffect.h"
#include "Common/Render/Shading/xGfxId.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xMaterialOverride.h"
#include "Common/Render/Shading/xShaderParamTypes.h"
#include "Common/Render/Windows/xRenderSettings.h"

// Fills the shader parameters that change with every 3-D draw and hands them to the effect.
// LoadModuleResources adds the named parameters to the transform and camera sets and keeps raw
// pointers to them; ApplyPrimitiveParams writes the draw's values through those pointers and
// applies set after set. FreeModuleResources empties the sets and nulls the pointers together, so
// a later load can fill them again.
xREGISTER_CLASS(xI3dRenderModule);

namespace
{
// The ids of the per-draw parameters, built on first use.
struct xSDrawParamIds
{
    xCGfxId m_oWorld{"world"};
    xCGfxId m_oNormalWorld{"normalWorld"};
    xCGfxId m_oModelViewProj{"modelViewProj"};
    xCGfxId m_oViewPos{"viewPos"};
    xCGfxId m_oFogNearInvRange{"f2FogNearInvRange"};
    xCGfxId m_oFogColor{"f4FogColor"};
};

xSDrawParamIds const& _xDrawParamIds()
{
    static xSDrawParamIds const s_oIds;
    return s_oIds;
}
} // namespace

xIMetaClass* xI3dRenderModule::GetMetaClass() const
{
    return xCTRegisterClass<xI3dRenderModule>::ms_pMetaClass;
}

xUInt32 xI3dRenderModule::GetClassId() const
{
    return c_u32MetaClassId;
}

void xI3dRenderModule::LoadModuleResources()
{
    xIRenderModule::LoadModuleResources();
    // m_pWorld stands for all six pointers: once it is set, a repeated load adds no second copy of
    // the parameters. The base's load above runs again at each call.
    if (m_pWorld)
        return;
    xSDrawParamIds const& rIds = _xDrawParamIds();
    m_pWorld = m_oTransformParams.AddParamMatrix4(rIds.m_oWorld);
    m_pNormalWorld = m_oTransformParams.AddParamMatrix4(rIds.m_oNormalWorld);
    m_pModelViewProj = m_oTransformParams.AddParamMatrix4(rIds.m_oModelViewProj);
    m_pViewPos = m_oCameraParams.AddParamVec3(rIds.m_oViewPos);
    m_pFogNearInvRange = m_oCameraParams.AddParamVec2(rIds.m_oFogNearInvRange);
    m_pFogColor = m_oCameraParams.AddParamVec4(rIds.m_oFogColor);
}

void xI3dRenderModule::FreeModuleResources()
{
    m_oTransformParams.Clear();
    m_oCameraParams.Clear();
    m_oLightsParams.Clear();
    // The pointers lead into the sets just emptied. The null m_pWorld also makes
    // ApplyPrimitiveParams return early and lets the next load add the parameters again.
    m_pWorld = nullptr;
    m_pNormalWorld = nullptr;
    m_pModelViewProj = nullptr;
    m_pViewPos = nullptr;
    m_pFogNearInvRange = nullptr;
    m_pFogColor = nullptr;
    xIRenderModule::FreeModuleResources();
}

void xI3dRenderModule::ApplyPrimitiveParams(xCMaterial const& material, xCDrawPrimitiveEx const& primitive,
                                            xCRenderContext const& context, xCRenderEffect& effect)
{
    if (!material.GetShader() || !m_pWorld)
        return;
    xCParamApplyHint const oHint;
    xCMatrix4 const m4World = primitive.m_pWorldMatrix ? *primitive.m_pWorldMatrix : xCMatrix4();
    m_pWorld->SetValue(m4World);
    xCMatrix4 m4Mvp;
    // The view-projection is the left operand and the world matrix the right; swapping them gives
    // a different transform.
    m4Mvp.Mul(context.m_m4ViewProjection, m4World);
    m_pModelViewProj->SetValue(m4Mvp);
    xCMatrix4 m4Normal;
    // The inverse transpose keeps normals perpendicular under uneven scale. With x scaled by 2,
    // the tangent (1, -1, 0) becomes (2, -1, 0) and the normal (1, 1, 0) becomes (0.5, 1, 0):
    // their dot product is still 0.
    m4Normal.InvertTranspose3x3(m4World);
    m_pNormalWorld->SetValue(m4Normal);
    effect.ApplyParams(m_oTransformParams, oHint);

    if (context.m_bLightingParams)
    {
        xCLightsParams const& rLights = primitive.m_oLightsParams;
        // A draw with more lights than the maximum sends no light parameters at all; the list is
        // not cut short.
        if (rLights.GetLightCount() <= xCLightsParams::c_uMaxLights)
        {
            // The lights' parameters stay in the set; only those written now upload.
            m_oLightsParams.SetAllClear();
            rLights.ComputeParams(m_oLightsParams, material);
            effect.ApplyParams(m_oLightsParams, oHint);
        }
        m_pViewPos->SetValue(context.GetEyePosition());
        xCFogSettings const* const pFog = context.m_pFogSettings;
        if (pFog && xCRenderSettings::Get().m_bFog && pFog->m_bEnabled)
        {
            float const fRange = pFog->m_fFar - pFog->m_fNear;
            // Near 10 and far 60 give (10, 0.02), so a distance of 35 maps to (35 - 10) * 0.02 =
            // 0.5. Equal distances give 0 instead of a division by zero.
            m_pFogNearInvRange->SetValue(xCVec2(pFog->m_fNear, fRange != 0.0f ? 1.0f / fRange : 0.0f));
            m_pFogColor->SetValueColor(pFog->m_cColor);
        }
        else
        {
            // Without fog the eye position still has to go out with this set, so only the two fog
            // parameters are unmarked.
            m_pFogNearInvRange->SetModified(false);
            m_pFogColor->SetModified(false);
        }
        effect.ApplyParams(m_oCameraParams, oHint);
    }

    // The override comes last, after the sets above. Its second set goes out only when the context
    // asks for lighting parameters.
    if (context.m_bObjectParams && primitive.m_pMaterialOverride)
    {
        effect.ApplyParams(primitive.m_pMaterialOverride->m_oVxParams, oHint);
        if (context.m_bLightingParams)
            effect.ApplyParams(primitive.m_pMaterialOverride->m_oPxParams, oHint);
    }
}
