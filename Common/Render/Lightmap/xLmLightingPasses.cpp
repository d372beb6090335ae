// The light-map lighting passes: direct light with shadow rays, ambient
// occlusion, the emitters of every patch and the bounces of light.
#include "Common/Render/Lightmap/xLmLightingPasses.h"

#include "Common/Render/Lightmap/xLmIntersectData.h"
#include "Common/Render/Lightmap/xLmLightmapManager.h"
#include "Common/Render/Lightmap/xLmRandom48.h"
#include "Common/Render/Lightmap/xLmSettings.h"

#include <cmath>

namespace
{
// Lights the patches in phases that run on worker threads over separate ranges of patch indices.
// Direct light sets a patch's colour, occlusion then scales it, and the bounces add light from the
// patches listed as its emitters. IlluminsPatchs fixes that order and ends as soon as a phase is
// stopped. Each patch draws from the random generator of its own index, so its samples do not
// depend on which thread handles it.
constexpr unsigned c_uShadowRays = 1000;
constexpr xFloat c_fShadowJitter = 10.0f;
constexpr xFloat c_fDirectShadowReach = 10000.0f;
constexpr xFloat c_fMinLightDistance = 1e-6f;
constexpr xFloat c_fMinFormFactor = 1e-5f;

// The components are drawn in separate statements because C++ leaves the evaluation order of
// function arguments open, and the stream must go to x, y and z in turn.
xCVec3 DrawVector(xCLmRandom48& random, xFloat scale)
{
    xFloat const fX = random.DrawCentered() * scale;
    xFloat const fY = random.DrawCentered() * scale;
    xFloat const fZ = random.DrawCentered() * scale;
    return xCVec3(fX, fY, fZ);
}

xFloat Clamp01(xFloat f)
{
    return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

void AddScaled(xCColor& a, xCColor const& b, xFloat s)
{
    a.m_fR += b.m_fR * s;
    a.m_fG += b.m_fG * s;
    a.m_fB += b.m_fB * s;
    a.m_fA += b.m_fA * s;
}

void Scale(xCColor& a, xFloat s)
{
    a.m_fR *= s;
    a.m_fG *= s;
    a.m_fB *= s;
    a.m_fA *= s;
}
} // namespace

// Draws points in a cube and keeps the first that lies in the unit ball and on n's side, so that
// directions do not crowd towards the cube's corners. About one draw in four passes, as half the
// ball fills 2.09 of the cube's 8 units of volume. On failure out is left as it was.
bool xGetHemiSphereSample(xCVec3 const& n, xCLmRandom48& random, xCVec3& out)
{
    for (unsigned i = 0; i < c_uLmMaxSampleDraws; ++i)
    {
        xCVec3 const v3 = DrawVector(random, 2.0f);
        xFloat const fSquare = v3.GetSquareNorm();
        // The dot test also rejects the zero vector, so the division below never meets a zero
        // length.
        if (fSquare <= 1.0f && v3.Dot(n) >= 1e-4f)
        {
            out = v3 / std::sqrt(fSquare);
            return true;
        }
    }
    return false;
}

xCVec3 xGetSphereSample(xCVec3 const& centre, xFloat radius, xCLmRandom48& random)
{
    // A component is at most half the radius in size, so the longest offset is about 0.87 of the
    // radius and the first draw stands.
    xCVec3 v3 = DrawVector(random, radius);
    for (unsigned i = 1; i < c_uLmMaxSampleDraws && v3.GetSquareNorm() > radius * radius; ++i)
        v3 = DrawVector(random, radius);
    return centre + v3;
}

// Each dot product still carries the distance between the patches, so one division by its square
// leaves the product of the two cosines; the only fall-off with distance is 1 - fT. Swapping p and
// q gives the same value, which lets _EmittersWork test each pair once. Two patches 2 apart and
// face to face have fP 2, fQ -2 and fH 4, which gives 0.0005 * emissive * (1 - fT).
xFloat xComputeFormFactor(xCLmPatch const& p, xCLmPatch const& q, xFloat passScale, xFloat emissive, xFloat,
                          xFloat maxDistance2)
{
    xCVec3 const v3D = q.m_v3Position - p.m_v3Position;
    xFloat const fH = v3D.GetSquareNorm();
    // The negated comparison drops coincident patches and NaN distances alike.
    if (!(fH > 0.0f) || fH > maxDistance2)
        return 0.0f;
    xFloat const fP = v3D.Dot(p.m_v3Normal);
    xFloat const fQ = v3D.Dot(q.m_v3Normal);
    if (!(fP > 0.0f) || !(fQ < 0.0f))
        return 0.0f;
    // A larger passScale flattens the fall-off without extending the reach: with fH 25 and
    // maxDistance2 100, fT is 0.25 at scale 1 and 0.0625 at scale 4.
    xFloat const fT = Clamp01(fH / (passScale * maxDistance2));
    // fQ is negative here, so the negative constant makes the result positive.
    return fQ * fP * (1.0f - fT) * emissive / fH * -0.0005f;
}

void xSelfAdd(xCColor& a, xCColor const& b)
{
    AddScaled(a, b, 1.0f);
}

xFloat xGetMaxIntensity(xCColor const& c)
{
    xFloat const f = c.m_fR < c.m_fG ? c.m_fR : c.m_fG;
    return f < c.m_fB ? f : c.m_fB;
}

void xCLmLightmapManager::IlluminPatch(xCLmPatch& p, xCLmRandom48& random, xUInt64& rays) const
{
    // With no lights at all the patches start white, so that occlusion still has a colour to
    // darken.
    if (m_voOmniLights.IsEmpty() && m_voDirectLights.IsEmpty())
    {
        p.m_cColor = xColors::White;
        return;
    }
    p.m_cColor = xColors::Black;
    for (xCLmOmniLight const& oLight : m_voOmniLights)
        Illumin(p, oLight, random, rays);
    for (xCLmDirectLight const& oLight : m_voDirectLights)
        Illumin(p, oLight, rays);
}

// With shadows on, visibility is the share of rays to jittered points around the light that
// nothing blocks: 250 free rays of 1000 give 0.25. It scales the constant term too, so a fully
// shadowed patch gets nothing from this light.
void xCLmLightmapManager::Illumin(xCLmPatch& p, xCLmOmniLight const& light, xCLmRandom48& random,
                                  xUInt64& rays) const
{
    xFloat fVisibility = 1.0f;
    if (light.m_bCastShadows)
    {
        unsigned uFree = 0;
        for (unsigned i = 0; i < c_uShadowRays; ++i)
        {
            xLmIntersectData oRay(p.m_v3Position, xGetSphereSample(light.m_v3Position, c_fShadowJitter, random),
                                  unsigned(p.m_iTriangle));
            oRay.m_bAnyHit = true;
            if (!_CastCounted(oRay, rays))
                ++uFree;
        }
        fVisibility = xFloat(uFree) / xFloat(c_uShadowRays);
        if (uFree == 0)
            return;
    }
    xCVec3 const v3ToLight = light.m_v3Position - p.m_v3Position;
    xFloat const fDistance = v3ToLight.GetNorm();
    if (!(fDistance >= c_fMinLightDistance))
        return;
    xCVec3 const v3L = v3ToLight / fDistance;
    xFloat const fNear = light.m_fNearRadius;
    xFloat const fFar = light.m_fFarRadius;
    xFloat fAttenuation = 1.0f;
    // Full strength up to the near radius, then a linear fall to zero at the far one: radii 10 and
    // 30 with distance 15 give (30 - 15) / 20 = 0.75. Where far is not beyond near there is no
    // fall-off, and no division by zero.
    if (fFar > fNear)
    {
        xFloat const fDc = fDistance <= fNear ? fNear : (fDistance >= fFar ? fFar : fDistance);
        fAttenuation = (fFar - fDc) / (fFar - fNear);
    }
    xFloat fCosine = v3L.Dot(p.m_v3Normal);
    fCosine = fCosine < 0.0f ? 0.0f : fCosine;
    AddScaled(p.m_cColor, light.m_cColor,
              fVisibility * fAttenuation * (light.m_fConstantTerm + fCosine * light.m_fCosineFactor));
}

// m_v3Direction is the way the light travels, so the shadow ray runs against it and the cosine is
// negated. One blocked ray removes the light's whole share, constant term included.
void xCLmLightmapManager::Illumin(xCLmPatch& p, xCLmDirectLight const& light, xUInt64& rays) const
{
    if (light.m_bCastShadows)
    {
        xLmIntersectData oRay(p.m_v3Position, p.m_v3Position - light.m_v3Direction * c_fDirectShadowReach,
                              unsigned(p.m_iTriangle));
        oRay.m_bAnyHit = true;
        if (_CastCounted(oRay, rays))
            return;
    }
    xFloat fCosine = -p.m_v3Normal.Dot(light.m_v3Direction);
    fCosine = fCosine < 0.0f ? 0.0f : fCosine;
    AddScaled(p.m_cColor, light.m_cColor, light.m_fConstantTerm + fCosine * light.m_fCosineFactor);
}

void xCLmLightmapManager::ComputeAmbientOcclusion(xCLmPatch& p, xCLmRandom48& random, xUInt64& rays) const
{
    xFloat const fD = m_pSettings->m_fAoDistanceMax;
    unsigned const uN = m_pSettings->m_uAoRaysCount;
    if (uN == 0)
        return;
    xFloat fSum = 0.0f;
    for (unsigned i = 0; i < uN; ++i)
    {
        xCVec3 v3Dir;
        // A failed draw and a miss add nothing to the sum but still count in uN, so both act as
        // unoccluded rays.
        if (!xGetHemiSphereSample(p.m_v3Normal, random, v3Dir))
            continue;
        xLmIntersectData oRay(p.m_v3Position, p.m_v3Position + v3Dir * (2.0f * fD), unsigned(p.m_iTriangle));
        if (!_CastCounted(oRay, rays))
            continue;
        xFloat const fH2 = (oRay.m_v3HitPoint - p.m_v3Position).GetSquareNorm();
        // A caster that names no triangle counts as a head-on hit.
        xCVec3 v3HitNormal = -v3Dir;
        if (oRay.m_pHitTriangle)
            oRay.ComputeNormal(v3HitNormal);
        xFloat const fC1 = Clamp01(v3Dir.Dot(p.m_v3Normal));
        xFloat const fC2 = Clamp01(-v3HitNormal.Dot(v3Dir));
        xFloat const fNear = fH2 < fD ? fH2 : fD;
        fSum += 1.0f - (fNear / fD) * fC1 * fC2;
    }
    Scale(p.m_cColor, 1.0f - fSum / xFloat(uN));
}

void xCLmLightmapManager::ComputeAmbientOcclusion2(xCLmPatch& p) const
{
    Scale(p.m_cColor, 1.0f - Clamp01(p.m_fOcclusion / m_pSettings->m_fAoContrast));
}

// Reads the emitters' m_cColor and writes only p's m_cBounceColor, so workers can run side by side
// and their order does not change the result. The scale goes 1, 4, 9 over the passes.
void xCLmLightmapManager::ComputeGlobalIllum(xCLmPatch& p, unsigned pass) const
{
    xFloat const fScale = xFloat(pass + 1) * xFloat(pass + 1);
    xFloat const fE = m_pSettings->m_fGiEmissiveFactor;
    xFloat const fD2 = m_pSettings->m_fGiDistanceMax * m_pSettings->m_fGiDistanceMax;
    p.m_cBounceColor = p.m_cColor;
    for (unsigned uQ : p.m_vuEmitters)
    {
        xCLmPatch const& q = m_voPatches[uQ];
        xFloat const f = xComputeFormFactor(p, q, fScale, fE, 0.0f, fD2);
        if (f > 0.0f)
            AddScaled(p.m_cBounceColor, q.m_cColor, f);
    }
}

void xCLmLightmapManager::_DirectWork(xCLmLightmapManager& manager, unsigned first, unsigned end, xUInt64& rays)
{
    for (unsigned i = first; i < end; ++i)
        manager.IlluminPatch(manager.m_voPatches[i], manager.m_voRandoms[i], rays);
}

void xCLmLightmapManager::_OcclusionWork(xCLmLightmapManager& manager, unsigned first, unsigned end, xUInt64& rays)
{
    for (unsigned i = first; i < end; ++i)
        manager.ComputeAmbientOcclusion(manager.m_voPatches[i], manager.m_voRandoms[i], rays);
}

// The emitters above i: the pair order casts from the lower index to the higher.
void xCLmLightmapManager::_EmittersWork(xCLmLightmapManager& manager, unsigned first, unsigned end, xUInt64& rays)
{
    xFloat const fE = manager.m_pSettings->m_fGiEmissiveFactor;
    xFloat const fD2 = manager.m_pSettings->m_fGiDistanceMax * manager.m_pSettings->m_fGiDistanceMax;
    unsigned const uCount = manager.m_voPatches.GetCount();
    for (unsigned i = first; i < end; ++i)
    {
        xCLmPatch const& p = manager.m_voPatches[i];
        // Row i is filled only by the worker that claimed index i, so adding to it needs no lock.
        xCTVector<unsigned>& vUpper = manager.m_vvuUpperEmitters[i];
        for (unsigned j = i + 1; j < uCount; ++j)
        {
            xCLmPatch const& q = manager.m_voPatches[j];
            // With emissive 1 and the patches face to face, a pair passes while 1 - fT is above
            // 0.02. Testing this first spares a ray for pairs that would exchange next to nothing.
            if (!(xComputeFormFactor(p, q, 1.0f, fE, 0.0f, fD2) > c_fMinFormFactor))
                continue;
            xLmIntersectData oRay(p.m_v3Position, q.m_v3Position, unsigned(p.m_iTriangle));
            oRay.m_bAnyHit = true;
            if (!manager._CastCounted(oRay, rays))
                vUpper.AddCopy(j);
        }
    }
}

void xCLmLightmapManager::_GlobalIllumWork(xCLmLightmapManager& manager, unsigned first, unsigned end, xUInt64&)
{
    unsigned const uPass = manager.GetPhasePass();
    for (unsigned i = first; i < end; ++i)
        manager.ComputeGlobalIllum(manager.m_voPatches[i], uPass);
}

bool xCLmLightmapManager::IlluminsPatchs()
{
    unsigned const uCount = m_voPatches.GetCount();
    if (!_RunPhase(ePhaseDirect, 0, uCount, 16, &_DirectWork))
        return false;
    if (m_pSettings->m_bAmbientOc && !_RunPhase(ePhaseOcclusion, 0, uCount, 16, &_OcclusionWork))
        return false;
    if (!m_pSettings->m_bGlobalIllum)
        return true;
    if (!BuildPatchsEmitters())
        return false;
    for (unsigned k = 0; k < m_pSettings->m_uGiPassCount; ++k)
    {
        if (!_RunPhase(ePhaseGlobalIllum, k, uCount, 64, &_GlobalIllumWork))
            return false;
        // The new colours are taken over only after the whole pass, so each pass spreads the light
        // of the one before it; a stopped pass leaves m_cColor unchanged.
        for (xCLmPatch& oPatch : m_voPatches)
            oPatch.m_cColor = oPatch.m_cBounceColor;
    }
    return true;
}

// Turns the one-sided rows of _EmittersWork into full lists for both partners. With rows 0: {1,
// 2}, 1: {2} and 2: {}, the lower counts are 0, 1 and 2, and the lists become {1, 2}, {0, 2} and
// {0, 1}. If the phase is stopped, the lists stay empty.
bool xCLmLightmapManager::BuildPatchsEmitters()
{
    unsigned const uCount = m_voPatches.GetCount();
    for (xCLmPatch& oPatch : m_voPatches)
        oPatch.m_vuEmitters.Clear();
    m_vvuUpperEmitters.Clear();
    m_vvuUpperEmitters.SetLength(uCount, true);
    bool const bDone = _RunPhase(ePhaseEmitters, 0, uCount, 4, &_EmittersWork);
    if (bDone)
    {
        // Each list in index order: the lower partners (found from their side), then the upper ones.
        xCTVector<unsigned> vLower;
        vLower.SetLength(uCount, true);
        for (unsigned& uLower : vLower)
            uLower = 0;
        for (xCTVector<unsigned> const& vUpper : m_vvuUpperEmitters)
            for (unsigned j : vUpper)
                ++vLower[j];
        for (unsigned i = 0; i < uCount; ++i)
        {
            xCTVector<unsigned>& vList = m_voPatches[i].m_vuEmitters;
            // Every list needs its full length before the next loop, which also writes into the
            // lists of higher patches.
            vList.SetLength(vLower[i] + m_vvuUpperEmitters[i].GetCount(), true);
            // From here on vLower[i] is the next free slot for a lower partner of i.
            vLower[i] = 0;
        }
        for (unsigned i = 0; i < uCount; ++i)
        {
            xCTVector<unsigned>& vUpper = m_vvuUpperEmitters[i];
            xCTVector<unsigned>& vList = m_voPatches[i].m_vuEmitters;
            unsigned const uBase = vList.GetCount() - vUpper.GetCount();
            for (unsigned k = 0; k < vUpper.GetCount(); ++k)
            {
                unsigned const j = vUpper[k];
                vList[uBase + k] = j;
                m_voPatches[j].m_vuEmitters[vLower[j]++] = i;
            }
            vUpper.Clear();
        }
    }
    m_vvuUpperEmitters.Clear();
    return bDone;
}
