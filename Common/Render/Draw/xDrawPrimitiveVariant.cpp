// The shader-variant selection of a draw: its key, bit by bit.
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xRenderContext.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xMaterialOverride.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderCompileParam.h"
#include "Common/Render/Windows/xRenderSettings.h"

// Turns the state of one draw into a shader variant key and asks the material's shader for the
// matching variant. The light choice runs in the middle: m_oLightsParams holds a pointer to the
// local key and writes the light count, kinds, specular and shadow flags into it, so it must
// finish before GetVariant reads the key. The result is kept in m_pVariant and returned; it is
// null without a material or a shader.
xCShaderVariant* xCDrawPrimitiveEx::SelectVariant(xCRenderContext const& context)
{
    xCRenderSettings const& oSettings = xCRenderSettings::Get();
    xCMaterial const* const pMaterial = m_pMaterial;
    // Both pointers are tested here because the lit path below dereferences them for FindLights.
    bool const bLit = !m_bUnlit && !m_pParticleTank && context.m_bLightsAllowed && m_pLightConfig && pMaterial;
    bool const bShadowed = bLit && m_bReceivesShadows && oSettings.m_bShadows;

    xCShaderCompileParam oKey = xCShaderCompileParam::Default;
    m_oLightsParams = xCLightsParams(oKey, bShadowed, context);
    oKey.SetFlags(xCShaderCompileParam::eParticle, m_pParticleTank != nullptr);
    oKey.SetShadowQuality(oSettings.m_uShadowQuality);
    if (bLit)
        m_oLightsParams.FindLights(*m_pLightConfig, *pMaterial, *this);
    else
        m_oLightsParams.SetNoLights();

    bool const bUserFeature =
        context.m_pUserData != nullptr || (m_pMaterialOverride && m_pMaterialOverride->m_u32UserFeature != 0);
    oKey.SetFlags(xCShaderCompileParam::eUserFlag1, bUserFeature);
    oKey.SetFlags(xCShaderCompileParam::eUserFlag2 | xCShaderCompileParam::eUserFlag3 |
                      xCShaderCompileParam::eUserFlag4,
                  false);

    xUInt32 const u32Alpha = pMaterial ? xUInt32(pMaterial->GetAlphaMode()) : 0u;
    bool const bBlended = u32Alpha == xCMaterial::AlphaMode::Blend || u32Alpha == xCMaterial::AlphaMode::Additive;
    oKey.SetFlags(xCShaderCompileParam::eTransDiscard, bLit && bBlended);
    oKey.SetFlags(xCShaderCompileParam::eFixedPipelineInputs, false);
    oKey.SetFlags(xCShaderCompileParam::eSkinning, m_pBoneMatrices != nullptr);
    oKey.SetFlags(xCShaderCompileParam::eNormalMap, true);

    bool bLinearFog = false;
    bool bAdditiveFog = false;
    if (pMaterial && pMaterial->m_bFogAllowed && context.m_pFogSettings && oSettings.m_bFog)
    {
        // Additive fog refines linear fog: with fog enabled an additive material sets both flags,
        // a blended one only the linear flag.
        bLinearFog = context.m_pFogSettings->m_bEnabled;
        bAdditiveFog = bLinearFog && u32Alpha == xCMaterial::AlphaMode::Additive;
    }
    oKey.SetFlags(xCShaderCompileParam::eLinearFog, bLinearFog);
    oKey.SetFlags(xCShaderCompileParam::eAdditiveFog, bAdditiveFog);

    xCShader* const pShader = pMaterial ? pMaterial->GetShader() : nullptr;
    m_pVariant = pShader ? pShader->GetVariant(oKey).Get() : nullptr;
    // oKey dies on return while m_oLightsParams stays in the primitive, so the pointer must not
    // outlive this call.
    m_oLightsParams.DetachKey();
    return m_pVariant;
}
