// The legacy effectors: registration and updates.
#include "Common/Effects/Effectors/Legacy/x3dParticleEffectorsOld.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Math/Curves/xRamp.h"
#include "Common/Render/Geometry/xParticleTank.h"

// Recomputes the colour or half size of every living particle on each update from its remaining
// life and the effector's inverse life. Two effectors look the value up in a ramp, and the third
// scales it linearly. Results are written straight into the tank, and nothing is remembered
// between updates.
xREGISTER_CLASS(xC3dParticleEffectorColorRampOld);
xREGISTER_CLASS(xC3dParticleEffectorSizeRampOld);
xREGISTER_CLASS(xC3dParticleModSizeWithLifeOld);

namespace
{
// Life x inverse life in [0, 1]; a product that is not a number counts as 0.
inline float ClampedAge(float life, float invLife)
{
    float const u = life * invLife;
    // The result is the share of life left, so callers subtract it from 1 to get the age. A life
    // of 3 with an inverse life of 0.5 gives 1.5, cut to 1. A value that is not a number fails the
    // first comparison and so ends as 0.
    return u > 0.0f ? (u < 1.0f ? u : 1.0f) : 0.0f;
}
} // namespace

void xC3dParticleEffectorColorRampOld::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const&)
{
    if (!m_pRamp)
        return;
    xCColorRamp const& rRamp = *m_pRamp;
    float const fInvLife = m_fInvLife;
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    // With alpha, the ramp replaces the whole colour. Without it, the second loop puts back the
    // alpha the particle already had, so alpha set elsewhere survives.
    if (m_bWithAlpha)
    {
        // With 0.5 of life left and an inverse life of 0.5, the share left is 0.25 and the ramp is
        // read at 0.75.
        for (unsigned i = 0; i < uCount; ++i)
            pParticles[i].m_cColor = rRamp.EvalAt(1.0f - ClampedAge(pParticles[i].m_fLife, fInvLife));
        return;
    }
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        xCColor const c = rRamp.EvalAt(1.0f - ClampedAge(r.m_fLife, fInvLife));
        r.m_cColor = xCColor(c.m_fR, c.m_fG, c.m_fB, r.m_cColor.m_fA);
    }
}

void xC3dParticleEffectorSizeRampOld::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const&)
{
    if (!m_pRamp)
        return;
    xCFloatRamp const& rRamp = *m_pRamp;
    float const fInvLife = m_fInvLife;
    float const fScale = m_fScale;
    float const fAspect = m_fAspectRatio;
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        // The size is computed afresh and not multiplied onto the old one, so repeated updates do
        // not compound. A ramp value of 0.5, a scale of 2 and a size scale of 1.5 give x = 1.5; an
        // aspect ratio of 0.5 then gives y = 0.75.
        float const x = rRamp.EvalAt(1.0f - ClampedAge(r.m_fLife, fInvLife)) * fScale * r.m_fSizeScale;
        r.m_v2HalfSize = xCVec2(x, x * fAspect);
    }
}

void xC3dParticleModSizeWithLifeOld::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const&)
{
    // The factor is the same for all particles and is formed once. The product with life is not
    // clamped here, unlike in the ramp effectors.
    float const fFactor = m_fInvLife * m_fScale;
    float const fAspect = m_fAspectRatio;
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        float const x = fFactor * r.m_fLife * r.m_fSizeScale;
        r.m_v2HalfSize = xCVec2(x, x * fAspect);
    }
}
