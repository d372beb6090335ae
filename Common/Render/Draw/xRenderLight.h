// Render lights: a flat copy of one scene-graph light as the shaders see it,
// and the configuration a view layer harvests every frame, up to 128 lights
// of each kind, from which every draw picks its own lights.
#pragma once

#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec3.h"

class xC3dDirectionalLight;
class xCDrawPrimitive;
class xC3dLightBase;
class xC3dOmniLight;
class xC3dSpotLight;
class xCMaterial;
class xCShadowSurface;

class xCRenderLight
{
public:
    // The kinds as the variant key stores them.
    enum EKind : xUInt32
    {
        eOmni = 0,
        eSpot = 1,
        eDirectional = 2,
        // Spot lights of spot mode 1 and 2.
        eSpotMode1 = 4,
        eSpotMode2 = 5,
    };

    bool IsSpot() const { return m_u32Kind == eSpot || m_u32Kind == eSpotMode1 || m_u32Kind == eSpotMode2; }

    xUInt32 m_u32Kind = eOmni;
    xCColor m_cColor = xCColor(1.0f, 1.0f, 1.0f, 1.0f);
    float m_fDiffuseIntensity = 0.0f;
    float m_fAmbientIntensity = 0.0f;
    float m_fSpecularExponent = 1.0f;
    float m_fSpecularIntensity = 1.0f;
    bool m_bEnabled = false;
    // Set when a shadow layer gives the light a shadow map this frame.
    bool m_bHasShadow = false;
    xCShadowSurface* m_pShadow = nullptr;
    bool m_bLightOutOfShadow = true;
    float m_fShadowBiasBase = 1e-5f;
    float m_fShadowBiasBoostRatio = 0.0f;
    xCVec3 m_v3Position{0.0f, 0.0f, 0.0f};
    bool m_bShadowFaceCulling = false;
    // Omni and spot lights; the maximum is the range.
    float m_fDistMin = 4.0f;
    float m_fDistMax = 6.0f;
    // Spot and directional lights: the third row of the world matrix.
    xCVec3 m_v3Direction{0.0f, 0.0f, 0.0f};
    // Directional lights: the second row of the world matrix.
    xCVec3 m_v3SecondAxis{0.0f, 0.0f, 0.0f};
    // Spot lights: the maximum angle, radians.
    float m_fAngle = 0.0f;
    bool m_bShadowOverrideActive = false;
    // The light's seventh value first, then its first six.
    xUInt32 m_au32ShadowOverride[7] = {0, 0, 0, 0, 0, 0, 0};
    float m_afDirectional[3] = {0.0f, 0.0f, 0.0f};
    xC3dLightBase* m_pLight = nullptr;
};

class xCRenderLightConfig
{
public:
    static constexpr unsigned c_uMaxLightsPerKind = 128;

    // A configuration without lights.
    static xCRenderLightConfig const Empty;

    xCRenderLightConfig() = default;
    xCRenderLightConfig(xCRenderLightConfig const&) = delete;
    xCRenderLightConfig& operator=(xCRenderLightConfig const&) = delete;

    // The next render light of the kind, filled from the light. A kind that
    // already holds 128 lights takes no more: the light counts as skipped
    // and the answer is null.
    xCRenderLight* AddLight(xC3dOmniLight& light);
    xCRenderLight* AddLight(xC3dSpotLight& light);
    xCRenderLight* AddLight(xC3dDirectionalLight& light);
    // The fields every kind shares.
    static void _SetupLightBasics(xCRenderLight& renderLight, xC3dLightBase& light);

    // The four counts back to 0.
    void Clear();
    // A light of the graph that the harvest left out.
    void AddSkipped() { ++m_uSkippedCount; }

    // The omni, spot and directional counts; the skipped count is not one of them.
    unsigned GetTotalLightsCount() const { return m_oOmni.m_uCount + m_oSpot.m_uCount + m_oDirectional.m_uCount; }
    unsigned GetOmniCount() const { return m_oOmni.m_uCount; }
    unsigned GetSpotCount() const { return m_oSpot.m_uCount; }
    unsigned GetDirectionalCount() const { return m_oDirectional.m_uCount; }
    unsigned GetSkippedCount() const { return m_uSkippedCount; }
    // Null while the kind has never held a light.
    xCRenderLight const* GetOmniLights() const { return m_oOmni.m_pLights; }
    xCRenderLight const* GetSpotLights() const { return m_oSpot.m_pLights; }
    xCRenderLight const* GetDirectionalLights() const { return m_oDirectional.m_pLights; }
    xCRenderLight* GrabOmniLights() { return m_oOmni.m_pLights; }
    xCRenderLight* GrabSpotLights() { return m_oSpot.m_pLights; }
    xCRenderLight* GrabDirectionalLights() { return m_oDirectional.m_pLights; }

private:
    // The render lights of one kind. Room for all 128 is taken at the first
    // light, so a light stays where it is as others join; a slot is built the
    // first time it is used and keeps what the last light left in it, as a
    // fixed array would. A configuration whose layer sees no light of the
    // kind (most layers see none of some kind) takes no room for it.
    struct xSKind
    {
        xSKind() = default;
        xSKind(xSKind const&) = delete;
        xSKind& operator=(xSKind const&) = delete;
        ~xSKind();

        xCRenderLight* m_pLights = nullptr;
        unsigned m_uCount = 0;
        unsigned m_uBuilt = 0;
    };

    xCRenderLight* _Take(xSKind& kind, xC3dLightBase& light);

    xSKind m_oOmni;
    xSKind m_oSpot;
    xSKind m_oDirectional;
    unsigned m_uSkippedCount = 0;
};

// What a light or a shadow is matched against for one draw.
struct xCRenderLightMatchParam
{
    xCRenderLightConfig const* m_pConfig = nullptr;
    xCMaterial const* m_pMaterial = nullptr;
    xCDrawPrimitive const* m_pPrimitive = nullptr;
    xCRenderLight const* m_pLight = nullptr;
};

struct xCRenderShadowMatchParam
{
    xCDrawPrimitive const* m_pPrimitive = nullptr;
    xCRenderLight const* m_pLight = nullptr;
};
