// The shadow layer: its resources, the light's matrices, collecting the
// casters and rendering their depth.
#include "Common/Render/Pipeline/xShadowRenderLayer.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xDrawPrimitiveBatch.h"
#include "Common/Render/Draw/xRenderContext.h"
#include "Common/Render/Draw/xRenderLight.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Shading/xMaterialOverride.h"
#include "Common/Render/Windows/xRenderSettings.h"

#include <algorithm>
#include <bit>
#include <cmath>

// xCShadowLayerCache::_NewLayer looks this class up by its type when no other layer class is set,
// and falls back to a plain new if the lookup yields nothing.
xREGISTER_CLASS(xCShadowRenderLayer);

namespace
{
char const* const c_szTag = "xShadowRenderLayer";
// Below this squared length a direction is taken as none.
constexpr float c_fMinSqDirection = 3e-6f;
// A half angle in radians: ComputeSpotShadow doubles it, so the narrowest cone from the light's
// own angle opens 0.2, about 11.5 degrees.
constexpr float c_fMinSpotAngle = 0.1f;

// The seven override values as floats: angle, direction, origin.
struct xSShadowOverride
{
    // Half the opening of the cone, in radians, like the light's own angle.
    float m_fAngle;
    xCVec3 m_v3Direction;
    xCVec3 m_v3Origin;
};

// The words hold the bit patterns of floats, so they are reinterpreted, not converted: 0x3F800000
// becomes 1.0, not 1065353216.0.
xSShadowOverride _xReadOverride(xCRenderLight const& light)
{
    float af[7];
    for (unsigned u = 0; u < 7; ++u)
        af[u] = std::bit_cast<float>(light.m_au32ShadowOverride[u]);
    return xSShadowOverride{af[0], xCVec3(af[1], af[2], af[3]), xCVec3(af[4], af[5], af[6])};
}

// Clip space [-1, 1] to texture coordinates and depth [0, 1].
xCMatrix4 const c_m4Bias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1);
} // namespace

xCShadowRenderPass::xCShadowRenderPass() : m_pCuller(&m_oFrustumCuller)
{
    Configure();
}

// Brings the pass back to its initial setup, for the constructor and for AddPass. Reset comes
// first, so that the settings after it are not lost. A culler set by Update is replaced by the
// pass's own frustum culler.
void xCShadowRenderPass::Configure()
{
    Reset();
    Set(xCMaterial::AlphaMode::Opaque, xCMaterial::AlphaMode::Binary);
    ConfigureOpaqueStates();
    SetExclusive(true);
    m_pCuller = &m_oFrustumCuller;
    ForgetVariant();
}

// Every caster is drawn with the override material, so the material argument is ignored. Casters
// of the same kind in a row share one variant, one set of light parameters and one batch, which
// saves a variant selection per caster. This relies on the kind bits covering whatever makes the
// variant differ between casters.
void xCShadowRenderPass::AddObject(xCDrawPrimitive const& primitive, xCMaterial const*)
{
    xCDrawPrimitiveEx oPrimitive(primitive);
    oPrimitive.m_pMaterial = const_cast<xCMaterial*>(m_pOverrideMaterial);
    // One bit per feature: a caster with bone matrices and a user feature but no particle tank
    // gives 2 | 4 = 6.
    unsigned const uKind = (primitive.m_pParticleTank ? 1u : 0u) | (primitive.m_pBoneMatrices ? 2u : 0u) |
                           (primitive.m_pMaterialOverride && primitive.m_pMaterialOverride->m_u32UserFeature ? 4u : 0u);
    // Just the last kind is remembered, so casters of kinds 0, 2, 0 select a variant three times,
    // while 0, 0, 2 needs two selections.
    if (!m_pLastBatch || uKind != m_uLastKind)
    {
        m_pLastVariant = oPrimitive.SelectVariant(GetContext());
        m_oLastLightsParams = oPrimitive.m_oLightsParams;
        m_pLastBatch = &_FindOrCreateBatch(m_pLastVariant);
        m_uLastKind = uKind;
    }
    else
    {
        oPrimitive.m_pVariant = m_pLastVariant;
        oPrimitive.m_oLightsParams = m_oLastLightsParams;
    }
    m_pLastBatch->AddFirst(oPrimitive);
}

// A primitive without world bounds cannot be tested and is accepted.
bool xCShadowRenderPass::Accepts(xCDrawPrimitive const& primitive) const
{
    return !primitive.m_pWorldBounds || !m_pCuller->IsBoxCulled(*primitive.m_pWorldBounds);
}

xCShadowRenderLayer::xCShadowRenderLayer()
{
    SetName("Shadow render layer"_xs);
    if (xIRenderModule* const pModule = xIRenderModule::GetInstance())
        pModule->FillCaps(m_oCaps);
}

xCShadowRenderLayer::~xCShadowRenderLayer()
{
    // Unlinks the layer from the list that holds it through its cache link, which would otherwise
    // keep a pointer to a destroyed layer.
    if (_xCNodeListBase* const pList = xCCacheLink::GetList())
        pList->_Remove(static_cast<xCCacheLink&>(*this));
}

// Must come before Update, which reads both. The cache passes null for both when it takes the
// layer back, and without a light Update computes no matrices.
void xCShadowRenderLayer::Setup(xCCamera* camera, xCRenderLight* renderLight)
{
    m_pCamera = camera;
    m_pRenderLight = renderLight;
}

// A non-zero size from the render module is taken as it is; the factor multiplies just the
// configured or built-in size, with 0 counting as 1. The result is capped by the texture limit and
// by c_uMaxMapSize: 1024 with factor 4 gives 4096, which a limit of 2048 cuts to 2048.
unsigned xCShadowRenderLayer::ComputeBestMapSize(unsigned factor) const
{
    xUInt64 u64Size = c_uDefaultMapSize;
    xIRenderModule const* const pModule = xIRenderModule::GetInstance();
    if (pModule && pModule->GetDefaultShadowMapSize() != 0)
        u64Size = pModule->GetDefaultShadowMapSize();
    else
    {
        unsigned uIni = c_uDefaultMapSize;
        if (pModule && pModule->GetConfigFile())
            pModule->GetConfigFile()->ReadUInt("Render", "ShadowMapSize", uIni);
        // Multiplied in 64 bits, so that a large configured size cannot wrap around to a small one
        // before the cap applies.
        u64Size = xUInt64(uIni) * xUInt64(factor ? factor : 1u);
    }
    xUInt64 const u64Max = m_oCaps.m_i32MaxTextureSize > 0 ? xUInt64(m_oCaps.m_i32MaxTextureSize) : c_uMaxMapSize;
    return unsigned(std::min({u64Size, u64Max, xUInt64(c_uMaxMapSize)}));
}

// Also called on an existing layer when the cache rebuilds it for another factor, so the material,
// the target and the surface's texture are all replaced. A size of 0 means that the layer computes
// its own.
void xCShadowRenderLayer::CreateShadow(unsigned size, xCShadowRenderLayerSpecs const& specs)
{
    if (size == 0)
        size = ComputeBestMapSize(specs.m_uMapSizeFactor);
    m_pShadowMaterial = xCMaterial::Request(c_rrDynamicResourceRef, xCRscRequest::DefaultMaterial);
    if (xCMaterial* const pMaterial = m_pShadowMaterial.Get())
    {
        xCRscLocker oLock(*pMaterial);
        pMaterial->SetShaderName("shadow"_xs);
        pMaterial->SetFaceCulling(xSFaceCulling::eFront);
    }
    m_oPass.SetOverrideMaterial(m_pShadowMaterial.Get());

    xCTResourcePtr<xCRenderTarget> pTarget = xCRenderTarget::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    SetRenderTarget(pTarget);
    // Dropped before the new target is known to exist: if the request fails, the surface has no
    // texture rather than the one of the former size.
    m_oSurface.m_pTexture.Release();
    if (xCRenderTarget* const p = pTarget.Get())
    {
        {
            xCRscLocker oLock(*p);
            p->Create(xCUInt2(size, size));
            p->CreateDepth(xSTexturePixelFormat::eDepth, false);
        }
        m_oSurface.m_pTexture = p->GetDepth();
    }
    else
        xLog(xSLogLevel::Error, c_szTag, "no render target for a %u x %u shadow map", size, size);
    // The cache compares this factor with the requested one when it looks for a free layer, so it
    // must follow each rebuild.
    m_oSurface.m_uMapSizeFactor = specs.m_uMapSizeFactor;
}

// Shared end of the spot and directional paths, which both check the light first, as it is
// dereferenced here. The product of projection and view feeds the culler's planes and, after the
// bias, the surface's matrix, so culling and lookup agree with what is rendered.
void xCShadowRenderLayer::_FinishLightMatrices(xCMatrix4 const& view, xCMatrix4 const& projection)
{
    m_oPass.m_m4LightView = view;
    m_oPass.m_m4LightProjection = projection;
    xCMatrix4 oViewProjection;
    oViewProjection.Mul(projection, view);
    xCFrustum oFrustum;
    oFrustum.ComputePlanesFromMatrix(oViewProjection);
    m_oPass.GrabFrustumCuller().SetPlanes(oFrustum);
    m_oSurface.m_m4Matrix.Mul(c_m4Bias, oViewProjection);

    xCRenderLight const& rLight = *m_pRenderLight;
    m_oSurface.m_bCullFrontFaces = rLight.m_bShadowFaceCulling;
    float const fBoost = 1.0f + rLight.m_fShadowBiasBoostRatio;
    xCRenderStates& rStates = m_oPass.GrabStates();
    // With front faces culled the map stores back faces, which lie behind the lit surface, so a
    // small offset is enough. Otherwise surfaces would shadow themselves without a large one. A
    // boost ratio of 0.5 turns 20 and 6 into 30 and 9.
    rStates.m_fPolygonOffsetFactor = (m_oSurface.m_bCullFrontFaces ? 0.5f : 20.0f) * fBoost;
    rStates.m_fPolygonOffsetUnits = (m_oSurface.m_bCullFrontFaces ? 0.0f : 6.0f) * fBoost;
}

void xCShadowRenderLayer::ComputeSpotShadow(xCGfxView const&)
{
    if (!m_pRenderLight)
        return;
    xCRenderLight const& rLight = *m_pRenderLight;
    if (m_pCamera)
        m_pCamera->ComputeViewMatrix(m_oPass.m_m4CameraView);
    xCVec3 v3Eye = rLight.m_v3Position;
    xCVec3 v3Direction = rLight.m_v3Direction;
    float fAngle = std::max(rLight.m_fAngle, c_fMinSpotAngle);
    float fFar = rLight.m_fDistMax;
    if (rLight.m_bShadowOverrideActive)
    {
        xSShadowOverride const oOverride = _xReadOverride(rLight);
        v3Eye = oOverride.m_v3Origin;
        v3Direction = oOverride.m_v3Direction;
        fAngle = oOverride.m_fAngle;
        // The far plane grows by the distance the origin was moved, then by the cone's widening.
        // With a range of 10, an origin 5 away and an angle of pi/4 it is (10 + 5) * (1 + 1) = 30.
        fFar = (fFar + (rLight.m_v3Position - oOverride.m_v3Origin).GetNorm()) * (std::tan(fAngle) + 1.0f);
    }
    // A zero direction would put the look-at target on the eye and leave the view undefined.
    if (v3Direction.GetSquareNorm() <= c_fMinSqDirection)
        v3Direction = xCVec3(0.0f, 0.0f, 1.0f);
    xCMatrix4 oView;
    oView.LookAtRH(v3Eye, v3Eye + v3Direction, xCVec3(0.0f, 1.0f, 0.0f));
    xCMatrix4 oProjection;
    // The near plane follows the far one at a fixed ratio of 1 to 1000, so depth precision is
    // spread alike for short and long ranges.
    oProjection.PerspectiveRH(2.0f * fAngle, 1.0f, fFar / 1000.0f, fFar, false);
    _FinishLightMatrices(oView, oProjection);
}

void xCShadowRenderLayer::ComputeDirectShadow(xCGfxView const&)
{
    if (!m_pRenderLight)
        return;
    xCRenderLight const& rLight = *m_pRenderLight;
    if (m_pCamera)
        m_pCamera->ComputeViewMatrix(m_oPass.m_m4CameraView);
    xCMatrix4 oView;
    oView.LookAtRH(rLight.m_v3Position, rLight.m_v3Position + rLight.m_v3Direction, rLight.m_v3SecondAxis);
    xCMatrix4 oProjection;
    // The first value serves as both width and height, matching the square map; the other two are
    // the near and far distances.
    oProjection.OrthographicRH(rLight.m_afDirectional[0], rLight.m_afDirectional[0], rLight.m_afDirectional[1],
                               rLight.m_afDirectional[2]);
    _FinishLightMatrices(oView, oProjection);
}

// Fits an orthographic light view around the part of the camera's frustum between the two
// distances and writes it to the out parameters alone. The light direction must have unit length,
// because the centre is rebuilt from its projections onto the light's axes.
void xCShadowRenderLayer::ComputeCascadedShadowMatrix(xCGfxView const& view, xCVec3 const& lightDirection,
                                                      xCMatrix4& outView, xCMatrix4& outProjection,
                                                      float nearDistance, float farDistance) const
{
    xCMatrix4 oCameraView;
    float fFov = 70.0f;
    if (m_pCamera)
    {
        m_pCamera->ComputeViewMatrix(oCameraView);
        fFov = m_pCamera->GetHeightFovInDegree();
    }
    xCUInt2 const& u2Size = view.GetSize();
    float const fAspect = u2Size.m_uY ? float(u2Size.m_uX) / float(u2Size.m_uY) : 1.0f;
    xCMatrix4 oProjection;
    oProjection.PerspectiveRH(fFov * 0.017453292f, fAspect, nearDistance, farDistance, false);
    xCMatrix4 oViewProjection, oInverse;
    oViewProjection.Mul(oProjection, oCameraView);
    oInverse.Invert(oViewProjection);
    xCVec3 av3Corners[8];
    xGetFrustumCorners(oInverse, av3Corners);
    // Starting from a corner keeps the origin out of the box unless the frustum reaches it.
    xCBox3 oBox(av3Corners[0], av3Corners[0]);
    for (xCVec3 const& v3Corner : av3Corners)
        oBox.Extend(v3Corner);
    xCVec3 v3Centre = oBox.GetCenter();
    // Half the box's diagonal: a sphere of this radius holds all eight corners however the light
    // is turned.
    float const fRadius = (oBox.m_v3Max - oBox.m_v3Min).GetNorm() * 0.5f;

    xCVec3 v3Right = lightDirection.Cross(xCVec3(0.0f, 0.0f, 1.0f));
    // A light along the Z axis has no cross product with it, so the Y axis takes over.
    if (v3Right.GetSquareNorm() < c_fMinSqDirection)
        v3Right = lightDirection.Cross(xCVec3(0.0f, 1.0f, 0.0f));
    v3Right = v3Right.GetNormalizedOr(0.0f, xCVec3::UnitX);
    xCVec3 const v3Up = v3Right.Cross(lightDirection).GetNormalizedOr(0.0f, xCVec3::UnitY);

    unsigned const uWidth = GetShadowSize();
    if (uWidth != 0 && fRadius > 0.0f)
    {
        // The projection spans 2 * radius, so this step is two texels: radius 16 on a 1024 map
        // gives 0.0625. Moving the centre in whole steps keeps shadow edges from crawling as the
        // camera moves, while the radius stays the same.
        float const fTexel = 4.0f * fRadius / float(uWidth);
        float const fAlong = v3Centre.Dot(lightDirection);
        float const fRight = std::ceil(v3Centre.Dot(v3Right) / fTexel) * fTexel;
        float const fUp = std::ceil(v3Centre.Dot(v3Up) / fTexel) * fTexel;
        v3Centre = v3Right * fRight + v3Up * fUp + lightDirection * fAlong;
    }
    xCVec3 const v3Eye = v3Centre - lightDirection * (fRadius + 15.0f);
    outView.LookAtRH(v3Eye, v3Eye + lightDirection, v3Up);
    // The eye stands radius + 15 before the centre, so the far plane ends exactly one radius
    // behind it: with radius 10, 35 - 25 = 10. The extra 15 takes in casters between the light and
    // the frustum.
    outProjection.OrthographicRH(2.0f * fRadius, 2.0f * fRadius, 0.0001f, 2.0f * fRadius + 15.0f);
}

unsigned xCShadowRenderLayer::GetShadowSize() const
{
    xCRenderTarget const* const pTarget = GetRenderTarget().Get();
    return pTarget ? pTarget->GetSize().m_uX : 0u;
}

unsigned xCShadowRenderLayer::GetVideoMemorySize() const
{
    xCRenderTarget const* const pTarget = GetRenderTarget().Get();
    return pTarget ? pTarget->GetVideoMemorySize() : 0u;
}

// The layer has a single pass; this resets it and hands it out instead of making another.
xCShadowRenderPass& xCShadowRenderLayer::AddPass()
{
    m_oPass.Configure();
    return m_oPass;
}

// Needs Setup before it and has to precede the frame's AddObject calls, which cull and select
// variants with the matrices and context set here.
void xCShadowRenderLayer::Update(xCRenderPipeline& pipeline, xCGfxView const& view)
{
    xIRenderLayer::Update(pipeline, view);
    if (!m_pRenderLight)
        return;
    switch (m_pRenderLight->m_u32Kind)
    {
    case xCRenderLight::eDirectional:
        ComputeDirectShadow(view);
        break;
    case xCRenderLight::eOmni:
        // An omni light has no single direction to look along, so it gets matrices just when an
        // override supplies one.
        if (m_pRenderLight->m_bShadowOverrideActive)
            ComputeSpotShadow(view);
        break;
    case 3:
        break;
    default:
        ComputeSpotShadow(view);
        break;
    }
    xCRenderContext oContext(m_oPass.m_m4LightView, m_oPass.m_m4LightProjection);
    oContext.m_pUserData = GetUserData();
    if (m_pCamera)
    {
        xCMatrix4 oCameraView;
        m_pCamera->ComputeViewMatrix(oCameraView);
        oContext.SetOriginalEyeView(oCameraView);
    }
    oContext.m_bLightsAllowed = false;
    oContext.m_bObjectParams = false;
    m_oPass.SetContext(oContext);
    // The remembered variant was selected with the previous context.
    m_oPass.ForgetVariant();
    m_oPass.SetCuller(m_pCustomCuller);
}

// False means that the caster was culled and not added.
bool xCShadowRenderLayer::AddObject(xCDrawPrimitive const& primitive)
{
    if (!m_oPass.Accepts(primitive))
        return false;
    m_oPass.AddObject(primitive, nullptr);
    return true;
}

void xCShadowRenderLayer::Render(xCRenderPipeline&, xCGfxView const&)
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    if (!xCRenderSettings::Get().m_bShadows || !pModule)
        return;
    if (xCMaterial* const pMaterial = m_pShadowMaterial.Get())
    {
        xSFaceCulling::EType const eCull = m_oSurface.m_bCullFrontFaces ? xSFaceCulling::eFront : xSFaceCulling::eBack;
        // Locking and changing the material is skipped when consecutive renders cull the same
        // faces.
        if (pMaterial->GetFaceCulling() != eCull)
        {
            xCRscLocker oLock(*pMaterial);
            pMaterial->SetFaceCulling(eCull);
        }
    }
    // No variant selected while the casters draw may be a shadowed one.
    bool const bShadows = xCRenderSettings::Get().m_bShadows;
    xCRenderSettings::Grab().m_bShadows = false;
    pModule->SetRenderTarget(GetRenderTarget().Get());
    pModule->Clear(xCColor(1.0f, 0.0f, 0.0f, 1.0f), false, true, false);
    pModule->SetProjection(m_oPass.m_m4LightProjection);
    pModule->SetModelView(m_oPass.m_m4LightView);
    m_oPass.Render();
    // The view layer that lent the layer draws into the window again.
    pModule->SetRenderTarget(nullptr);
    // There must be no return between switching the setting off and this line, or shadows would
    // stay off for whatever renders next.
    xCRenderSettings::Grab().m_bShadows = bShadows;
}

void xCShadowRenderLayer::PostRender(xCRenderPipeline&, xCGfxView const&)
{
    m_oPass.PostRender();
}

// Bits 0, 1 and 2 of the index choose the sign of x, y and z, so corner 5 is (1, -1, 1) in clip
// space. The matrix has to be the inverse of a view projection to give world positions.
void xGetFrustumCorners(xCMatrix4 const& matrix, xCVec3 (&corners)[8])
{
    for (unsigned u = 0; u < 8; ++u)
    {
        xCVec3 const v3Cube((u & 1u) ? 1.0f : -1.0f, (u & 2u) ? 1.0f : -1.0f, (u & 4u) ? 1.0f : -1.0f);
        corners[u] = matrix.TransformPointH(v3Cube);
    }
}

// Halves a step, starting at x itself, until half of it no longer changes x. For 1.0 that leaves
// 2^-23; a negative x gives a negative step, and 0 gives 0.
float xGetEpsilon(float x)
{
    // NaN differs from itself, so the loop below would never end on it.
    if (!std::isfinite(x))
        return x;
    float r = x;
    while (x + r * 0.5f != x)
        r *= 0.5f;
    return r;
}
