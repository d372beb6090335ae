// Choosing the lights of one draw and filling the light uniforms.
#include "Common/Render/Draw/xLightsParams.h"

#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xVec4.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xRenderLight.h"
#include "Common/Render/Pipeline/xShadowSurface.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderCompileParam.h"
#include "Common/Render/Shading/xShaderGlobals.h"
#include "Common/Render/Shading/xShaderParamSet.h"
#include "Common/Render/Windows/xRenderSettings.h"

#include <cmath>
#include <functional>
#include <typeinfo>

namespace
{
// The omni light reaches the box when the point of the box closest to its
// centre lies within its range.
bool _xOmniReaches(xCRenderLight const& light, xCBox3 const& box)
{
    xCVec3 const& c = light.m_v3Position;
    float const r = light.m_fDistMax;
    // The offset from the centre to the box along one axis: 0 inside.
    auto const offset = [](float centre, float min, float max) {
        // Signed distance to the nearer face: for a box from 3 to 5, a centre at 0 gives 3 and a
        // centre at 7 gives -2, hence the fabs below.
        return centre < min ? min - centre : centre > max ? max - centre : 0.0f;
    };
    float const dx = offset(c.m_fX, box.m_v3Min.m_fX, box.m_v3Max.m_fX);
    float const dy = offset(c.m_fY, box.m_v3Min.m_fY, box.m_v3Max.m_fY);
    float const dz = offset(c.m_fZ, box.m_v3Min.m_fZ, box.m_v3Max.m_fZ);
    // One axis beyond the range already decides it. This also rejects a negative range, which the
    // squared test below would accept.
    if (std::fabs(dx) > r || std::fabs(dy) > r || std::fabs(dz) > r)
        return false;
    // Touching counts as reaching: offsets 3, 4, 0 with range 5 give 25 >= 25.
    return r * r >= dx * dx + dy * dy + dz * dz;
}

// The set's parameter of the id and class, added when the set has none.
template <class TParam, class TAdd>
TParam* _xGrabParam(xCShaderParamSet& set, xCGfxId const& id, TAdd&& add)
{
    xIShaderParam* const pParam = set._FindParam(id);
    if (!pParam)
        return add();
    // The class must match exactly. A parameter of another class under the same id gives null
    // instead of a wrong cast, so users of the result test for null.
    return typeid(*pParam) == typeid(TParam) ? static_cast<TParam*>(pParam) : nullptr;
}

// The light uniforms of one set, in the order they are added.
struct xSLightUniforms
{
    // Six arrays, then a matrix and a texture for each slot: 6 + 2 * 4 = 14.
    static constexpr unsigned c_uCount = 6 + 2 * xCLightsParams::c_uMaxLights;

    xCVec3ArrayShaderParam* m_pPos = nullptr;
    xCVec4ArrayShaderParam* m_pColor = nullptr;
    xCVec4ArrayShaderParam* m_pConfig = nullptr;
    xCVec4ArrayShaderParam* m_pConfig2 = nullptr;
    xCVec4ArrayShaderParam* m_pDir = nullptr;
    xCVec4ArrayShaderParam* m_pMapSize = nullptr;
    xCMatrix4ShaderParam* m_apMatrix[xCLightsParams::c_uMaxLights] = {};
    xCTextureShaderParam* m_apTexture[xCLightsParams::c_uMaxLights] = {};
    // The same, as they stand in the set.
    xIShaderParam* m_apAll[c_uCount] = {};
};

// Fills both views of the uniforms: the typed pointers used for writing and m_apAll, which
// _xGrabLightUniforms compares with the set. The order of the u++ lines is the order in which
// missing parameters are added, so a set that had none of them can hold them as one run.
void _xFindOrAddLightUniforms(xCShaderParamSet& set, xSLightUniforms& out)
{
    auto const vec3 = [&](xCGfxId const& id) {
        return _xGrabParam<xCVec3ArrayShaderParam>(set, id, [&] { return set.AddParamVec3Array(id, 4); });
    };
    auto const vec4 = [&](xCGfxId const& id) {
        return _xGrabParam<xCVec4ArrayShaderParam>(set, id, [&] { return set.AddParamVec4Array(id, 4); });
    };
    unsigned u = 0;
    out.m_apAll[u++] = out.m_pPos = vec3(g_oLightsPosArrayId);
    out.m_apAll[u++] = out.m_pColor = vec4(g_oLightsColorArrayId);
    out.m_apAll[u++] = out.m_pConfig = vec4(g_oLightsConfigArrayId);
    out.m_apAll[u++] = out.m_pConfig2 = vec4(g_oLightsConfig2ArrayId);
    out.m_apAll[u++] = out.m_pDir = vec4(g_oLightsDirArrayId);
    out.m_apAll[u++] = out.m_pMapSize = vec4(g_oShadowMapSizeArrayId);
    for (unsigned i = 0; i < xCLightsParams::c_uMaxLights; ++i)
    {
        xCGfxId const& rMatrixId = g_aoShadowMatrixIds[i];
        xCGfxId const& rTextureId = g_aoShadowTextureIds[i];
        out.m_apAll[u++] = out.m_apMatrix[i] =
            _xGrabParam<xCMatrix4ShaderParam>(set, rMatrixId, [&] { return set.AddParamMatrix4(rMatrixId); });
        out.m_apAll[u++] = out.m_apTexture[i] =
            _xGrabParam<xCTextureShaderParam>(set, rTextureId, [&] { return set.AddParamTexture(rTextureId); });
    }
}

// The uniforms of the set, searched only when the set is not the one of the
// last call or no longer holds them where they were (every draw gives the
// render module's one lights set).
xSLightUniforms const& _xGrabLightUniforms(xCShaderParamSet& set)
{
    static xSLightUniforms s_oUniforms;
    static xCShaderParamSet const* s_pSet = nullptr;
    static unsigned s_uFirst = 0;
    xCTVector<xIShaderParam*> const& rParams = set.UiGetParams();
    // The count is tested first so that the comparison below stays inside the list when the set
    // has shrunk.
    if (s_pSet == &set && s_uFirst + xSLightUniforms::c_uCount <= rParams.GetCount())
    {
        bool bInPlace = true;
        // Only addresses are compared; the remembered parameters are not dereferenced until they
        // are known to stand in the set.
        for (unsigned u = 0; bInPlace && u < xSLightUniforms::c_uCount; ++u)
            bInPlace = rParams[s_uFirst + u] == s_oUniforms.m_apAll[u];
        if (bInPlace)
            return s_oUniforms;
    }
    _xFindOrAddLightUniforms(set, s_oUniforms);
    // Forgotten first, so that when no complete run is found below the next call searches again.
    s_pSet = nullptr;
    for (unsigned u = 0; u < rParams.GetCount(); ++u)
    {
        if (rParams[u] != s_oUniforms.m_apAll[0])
            continue;
        // Kept only when the set holds all of them side by side.
        bool bInPlace = u + xSLightUniforms::c_uCount <= rParams.GetCount();
        for (unsigned k = 0; bInPlace && k < xSLightUniforms::c_uCount; ++k)
            bInPlace = rParams[u + k] == s_oUniforms.m_apAll[k];
        if (bInPlace)
        {
            s_pSet = &set;
            s_uFirst = u;
        }
        break;
    }
    return s_oUniforms;
}

// Writes the first count values; a uniform that _xGrabParam answered with null is skipped.
template <class TParam, class TValue>
void _xUpload(TParam* param, TValue const* values, unsigned count)
{
    if (param)
        param->SetValues(xCTBuffer<TValue const>(values, count));
}
} // namespace

xCLightsParams::xCLightsParams(xCShaderCompileParam& key, bool shadowsAllowed, xCRenderContext const& context)
{
    Init(key, shadowsAllowed, context);
}

void xCLightsParams::Init(xCShaderCompileParam& key, bool shadowsAllowed, xCRenderContext const& context)
{
    m_pKey = &key;
    m_pContext = &context;
    // Assigning rather than merging drops the old count and the specular and direction flags.
    m_u32State = shadowsAllowed ? c_u32ShadowsAllowed : 0u;
    key.SetShadowQuality(xCRenderSettings::Get().m_uShadowQuality);
}

void xCLightsParams::_SetLightsField(unsigned code)
{
    // After DetachKey there is no key, and only the state word changes.
    if (m_pKey)
        m_pKey->SetLights(code);
}

void xCLightsParams::_SetCode(unsigned code)
{
    // The code takes the place of the count, and only the shadows switch survives: no lights with
    // shadows allowed gives 0x20000006.
    m_u32State = (m_u32State & c_u32ShadowsAllowed) | code;
    _SetLightsField(code);
}

void xCLightsParams::SetNoLights()
{
    _SetCode(c_uNoLights);
}

void xCLightsParams::SetDefaultLights()
{
    _SetCode(c_uDefaultLights);
}

void xCLightsParams::FindLights(xCRenderLightConfig const& config, xCMaterial const& material,
                                xCDrawPrimitive const& primitive)
{
    // Directional lights are added without a bounds test, so a draw without world bounds can still
    // receive them.
    FindLights(config, material, primitive.m_pWorldBounds ? *primitive.m_pWorldBounds : xCBox3::Inverted);
}

void xCLightsParams::FindLights(xCRenderLightConfig const& config, xCMaterial const& material, xCBox3 const& bounds)
{
    if (xCRenderSettings::Get().m_bDefaultLights)
    {
        SetDefaultLights();
        return;
    }
    // A configuration that merely skipped its lights does not take the no-lights code; it runs
    // through the empty loops and ends with a count of 0.
    if (config.GetTotalLightsCount() == 0 && config.GetSkippedCount() == 0)
    {
        SetNoLights();
        return;
    }
    // Restarts the count at 0 but leaves the slot pointers alone; stale ones would still take part
    // in CompareForBatchSort, so a fresh object is the clean start.
    m_u32State &= c_u32ShadowsAllowed;
    float const fSpecularMul = material.GetSpecIntensityMul();
    // Answers false when the search has to stop. The key then says too many lights, while the
    // state word still counts the four lights already in the slots.
    auto const add = [&](xCRenderLight const& light) {
        if (_HandleLightAdd(light, fSpecularMul * light.m_fSpecularIntensity))
            return true;
        _SetLightsField(c_uTooManyLights);
        return false;
    };

    // The order of the three loops is the priority for slots: omni lights first, then spots, then
    // directional ones. With three omni lights and two spots in reach, the second spot is the
    // fifth light.
    xCRenderLight const* const pOmni = config.GetOmniLights();
    for (unsigned u = 0, n = config.GetOmniCount(); u < n; ++u)
        if (_xOmniReaches(pOmni[u], bounds) && !add(pOmni[u]))
            return;
    xCRenderLight const* const pSpot = config.GetSpotLights();
    for (unsigned u = 0, n = config.GetSpotCount(); u < n; ++u)
    {
        xCRenderLight const& rSpot = pSpot[u];
        if (!bounds.IntersectsCone(rSpot.m_v3Position, rSpot.m_v3Direction, rSpot.m_fDistMax, rSpot.m_fAngle))
            continue;
        // ComputeParams uploads the direction array only when this flag stands; omni lights do not
        // raise it.
        m_u32State |= c_u32SpotOrDirectional;
        if (!add(rSpot))
            return;
    }
    xCRenderLight const* const pDirectional = config.GetDirectionalLights();
    for (unsigned u = 0, n = config.GetDirectionalCount(); u < n; ++u)
    {
        m_u32State |= c_u32SpotOrDirectional;
        if (!add(pDirectional[u]))
            return;
    }
    _SetLightsField(GetLightCount() & 7u);
}

bool xCLightsParams::_HandleLightAdd(xCRenderLight const& light, float specular)
{
    unsigned const n = GetLightCount();
    // With four slots taken, a further light is either refused or dropped and reported as added,
    // depending on the setting; in the second case the search goes on and ends with a count of 4.
    if (n >= c_uMaxLights)
        return !xCRenderSettings::Get().m_bFifthLightFails;
    m_apLights[n] = &light;
    if (m_pKey)
    {
        // The key's shadow flag needs the draw's switch, the global setting and the light itself
        // to agree.
        if (AreShadowsAllowed() && xCRenderSettings::Get().m_bShadows)
            m_pKey->SetShadow(n, light.m_bHasShadow);
        m_pKey->SetLightType(n, light.m_u32Kind & 7u);
        m_pKey->SetLightSpecular(n, specular > 0.0f);
    }
    if (specular > 0.0f)
        m_u32State |= c_u32Specular;
    // Replaces the count bits and keeps the three flags, so the light just stored at slot n
    // becomes visible to GetLightCount.
    m_u32State = (m_u32State & ~c_u32CountMask) | (n + 1);
    return true;
}

unsigned xCLightsParams::ComputeParams(xCShaderParamSet& set, xCMaterial const& material) const
{
    unsigned const n = GetLightCount();
    // The codes 6 and 7 lie above c_uMaxLights, so draws with no lights or default lights leave
    // here along with a count of 0.
    if (n < 1 || n > c_uMaxLights)
        return 0;
    xSLightUniforms const& rUniforms = _xGrabLightUniforms(set);

    xCVec3 av3Pos[c_uMaxLights];
    xCVec4 av4Color[c_uMaxLights];
    xCVec4 av4Config[c_uMaxLights];
    xCVec4 av4Config2[c_uMaxLights];
    xCVec4 av4Dir[c_uMaxLights];
    xCVec4 av4MapSize[c_uMaxLights];
    bool bShadowWritten = false;
    for (unsigned i = 0; i < n; ++i)
    {
        xCRenderLight const* const pLight = m_apLights[i];
        if (!pLight)
            continue;
        xCRenderLight const& rLight = *pLight;
        av3Pos[i] = rLight.m_v3Position;
        av4Color[i] = xColorToVec4(rLight.m_cColor);
        // Keeps the far distance above the near one: 10 and 10 become 10 and 10.01.
        float const fMax =
            rLight.m_fDistMax > rLight.m_fDistMin ? rLight.m_fDistMax : rLight.m_fDistMin + 0.01f;
        av4Config[i] = xCVec4(rLight.m_fDistMin, fMax, rLight.m_fAmbientIntensity, rLight.m_fDiffuseIntensity);
        // The same intensity product decided the specular flag in FindLights, so the material
        // should be the one the lights were chosen with.
        av4Config2[i] = xCVec4(rLight.m_fSpecularExponent * material.GetSpecExponentMul(),
                               rLight.m_fSpecularIntensity * material.GetSpecIntensityMul(), 0.0f, 0.0f);
        av4Dir[i] = xCVec4(rLight.m_v3Direction.m_fX, rLight.m_v3Direction.m_fY, rLight.m_v3Direction.m_fZ,
                           std::cos(rLight.m_fAngle));
        if (!AreShadowsAllowed() || !rLight.m_bHasShadow || !rLight.m_pShadow)
            continue;
        xCShadowSurface const& rShadow = *rLight.m_pShadow;
        if (xCTexture const* const pTexture = rShadow.m_pTexture.Get())
        {
            float const fW = float(pTexture->GetWidth());
            float const fH = float(pTexture->GetHeight());
            // Size and reciprocal size: a 1024 by 512 map gives 1024, 512, 1/1024, 1/512. A zero
            // side gives 0 instead of a division by zero.
            av4MapSize[i] = xCVec4(fW, fH, fW > 0.0f ? 1.0f / fW : 0.0f, fH > 0.0f ? 1.0f / fH : 0.0f);
        }
        // Slot i here is the slot whose shadow flag _HandleLightAdd wrote into the key, so matrix,
        // texture and flag belong to the same light.
        if (xCMatrix4ShaderParam* const pMatrix = rUniforms.m_apMatrix[i])
            pMatrix->SetValue(rShadow.m_m4Matrix);
        if (xCTextureShaderParam* const pTexture = rUniforms.m_apTexture[i])
            pTexture->SetValue(rShadow.m_pTexture);
        bShadowWritten = true;
    }

    _xUpload(rUniforms.m_pPos, av3Pos, n);
    _xUpload(rUniforms.m_pColor, av4Color, n);
    _xUpload(rUniforms.m_pConfig, av4Config, n);
    // Without the flag no slot was marked specular in the key, so the upload is saved; the array
    // in the set keeps its earlier values.
    if (m_u32State & c_u32Specular)
        _xUpload(rUniforms.m_pConfig2, av4Config2, n);
    if (m_u32State & c_u32SpotOrDirectional)
        _xUpload(rUniforms.m_pDir, av4Dir, n);
    if (bShadowWritten)
        _xUpload(rUniforms.m_pMapSize, av4MapSize, n);
    return n;
}

int xCLightsParams::CompareForBatchSort(xCLightsParams const& a, xCLightsParams const& b)
{
    // Compared as signed numbers, so states with bit 31 set are negative and sort first:
    // 0x80000001 comes before 0x00000001.
    if (a.m_u32State != b.m_u32State)
        return xInt32(a.m_u32State) < xInt32(b.m_u32State) ? -1 : 1;
    // std::less orders pointers to unrelated objects consistently, which the plain < operator does
    // not guarantee.
    std::less<xCRenderLight const*> const isLess;
    // All four slots are compared, whatever the count; the unused ones are null after construction
    // and so compare equal.
    for (unsigned i = 0; i < c_uMaxLights; ++i)
    {
        if (isLess(a.m_apLights[i], b.m_apLights[i]))
            return -1;
        if (isLess(b.m_apLights[i], a.m_apLights[i]))
            return 1;
    }
    return 0;
}
