// Filling a render-light configuration from the scene graph's lights.
#include "Common/Render/Draw/xRenderLight.h"

#include "Common/Render/Scene/x3dDirectionalLight.h"
#include "Common/Render/Scene/x3dOmniLight.h"
#include "Common/Render/Scene/x3dSpotLight.h"
#include "Common/Render/Windows/xRenderSettings.h"

#include <memory>
#include <new>

// Turns scene-graph lights into flat render lights, kept in one array per kind. Each AddLight
// overload takes a slot through _Take, which also copies the fields all kinds share, and then adds
// what only its own kind has. Clear resets the counts but keeps memory and built slots, so the
// next harvest writes over the old lights. A pointer from AddLight therefore stays valid after
// Clear, but may then describe another light.
xCRenderLightConfig const xCRenderLightConfig::Empty;

void xCRenderLightConfig::_SetupLightBasics(xCRenderLight& renderLight, xC3dLightBase& light)
{
    renderLight.m_cColor = light.m_cColor;
    renderLight.m_fDiffuseIntensity = light.m_fDiffuseIntensity;
    renderLight.m_fAmbientIntensity = light.m_fAmbientIntensity;
    renderLight.m_fSpecularExponent = light.m_fSpecularExponent;
    renderLight.m_fSpecularIntensity = light.m_fSpecularIntensity;
    renderLight.m_fShadowBiasBase = light.m_fShadowBiasBase;
    renderLight.m_fShadowBiasBoostRatio = light.m_fShadowBiasBoostRatio;
    // Slots are reused after Clear, so the shadow fields have to be reset here; otherwise a light
    // could keep the shadow surface of the slot's previous light.
    renderLight.m_bEnabled = true;
    renderLight.m_bLightOutOfShadow = light.IsLightOutOfShadow();
    renderLight.m_bHasShadow = false;
    renderLight.m_pShadow = nullptr;
    // A light without its own choice of face culling follows the default in the render settings.
    renderLight.m_bShadowFaceCulling =
        light.m_oShadowFaceCull.GetOrDefault(xCRenderSettings::Get().m_bShadowFaceCullDefault);
    renderLight.m_v3Position = light.GetWorldMatrix().GetTranslation();
    renderLight.m_pLight = &light;
    renderLight.m_bShadowOverrideActive = light.m_bShadowOverrideActive;
    if (light.m_bShadowOverrideActive)
    {
        // Moves the last value to the front: light values {a, b, c, d, e, f, g} are stored as {g,
        // a, b, c, d, e, f}. When the override is off the array is not written and may hold old
        // values, so check m_bShadowOverrideActive before reading it.
        renderLight.m_au32ShadowOverride[0] = light.m_au32ShadowOverride[6];
        for (unsigned u = 0; u < 6; ++u)
            renderLight.m_au32ShadowOverride[u + 1] = light.m_au32ShadowOverride[u];
    }
}

xCRenderLightConfig::xSKind::~xSKind()
{
    if (!m_pLights)
        return;
    // Destroys by m_uBuilt, not m_uCount, because Clear sets the count to 0 while the built lights
    // still exist. The memory came from the aligned operator new and has to go back through the
    // aligned delete.
    std::destroy_n(m_pLights, m_uBuilt);
    ::operator delete(m_pLights, std::align_val_t(alignof(xCRenderLight)));
}

xCRenderLight* xCRenderLightConfig::_Take(xSKind& kind, xC3dLightBase& light)
{
    if (kind.m_uCount >= c_uMaxLightsPerKind)
    {
        ++m_uSkippedCount;
        return nullptr;
    }
    if (!kind.m_pLights)
        kind.m_pLights = static_cast<xCRenderLight*>(
            ::operator new(sizeof(xCRenderLight) * c_uMaxLightsPerKind, std::align_val_t(alignof(xCRenderLight))));
    // m_uBuilt is the highest count reached so far, so m_uCount never exceeds it. After three
    // lights, Clear and two more, the count is 2 and built is still 3: slots 0 and 1 were reused
    // without a constructor call. Only the fourth light of that round finds both at 3 and builds a
    // new slot.
    if (kind.m_uCount == kind.m_uBuilt)
        ::new (static_cast<void*>(kind.m_pLights + kind.m_uBuilt++)) xCRenderLight();
    xCRenderLight& rLight = kind.m_pLights[kind.m_uCount++];
    _SetupLightBasics(rLight, light);
    return &rLight;
}

namespace
{
// The kind and the distances of an omni or spot render light, when there is one.
xCRenderLight* _xSetKindAndRange(xCRenderLight* renderLight, xUInt32 kind, float distMin, float distMax)
{
    // Null means _Take found the kind full; it is handed on so that the caller sees the skipped
    // light.
    if (renderLight)
    {
        renderLight->m_u32Kind = kind;
        renderLight->m_fDistMin = distMin;
        renderLight->m_fDistMax = distMax;
    }
    return renderLight;
}
} // namespace

xCRenderLight* xCRenderLightConfig::AddLight(xC3dOmniLight& light)
{
    return _xSetKindAndRange(_Take(m_oOmni, light), xCRenderLight::eOmni, light.m_fDistMin, light.m_fDistMax);
}

xCRenderLight* xCRenderLightConfig::AddLight(xC3dSpotLight& light)
{
    // Spot mode 1 gives kind 4 and mode 2 gives kind 5; any other mode is a plain spot, kind 1.
    xUInt32 const u32Kind = light.m_iSpotMode == 1   ? xCRenderLight::eSpotMode1
                            : light.m_iSpotMode == 2 ? xCRenderLight::eSpotMode2
                                                     : xCRenderLight::eSpot;
    xCRenderLight* const pLight = _xSetKindAndRange(_Take(m_oSpot, light), u32Kind, light.m_fDistMin, light.m_fDistMax);
    if (pLight)
    {
        pLight->m_v3Direction = light.GetWorldMatrix().GetRow(2);
        pLight->m_fAngle = light.m_fAngleMax;
    }
    return pLight;
}

xCRenderLight* xCRenderLightConfig::AddLight(xC3dDirectionalLight& light)
{
    xCRenderLight* const pLight = _Take(m_oDirectional, light);
    if (!pLight)
        return nullptr;
    pLight->m_u32Kind = xCRenderLight::eDirectional;
    for (unsigned u = 0; u < 3; ++u)
        pLight->m_afDirectional[u] = light.m_afValues[u];
    pLight->m_v3Direction = light.GetWorldMatrix().GetRow(2);
    pLight->m_v3SecondAxis = light.GetWorldMatrix().GetRow(1);
    return pLight;
}

void xCRenderLightConfig::Clear()
{
    m_oOmni.m_uCount = 0;
    m_oSpot.m_uCount = 0;
    m_oDirectional.m_uCount = 0;
    m_uSkippedCount = 0;
}
