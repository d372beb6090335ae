// The particle emitter runtime base: start burst, rate emission and the
// common tail of every new particle.
#include "Common/Effects/Emitters/x3dParticleEmitter.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Effects/Emitters/x3dParticleEmitterSetting.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Common/Render/Scene/x3dGraphNode.h"

// Decides how many particles an emitter makes and fills in what they have in common.
// StartEmitIfNeeded makes the opening burst and arms the duration; EmitIfNeeded then makes
// particles at the set rate, carrying the unused part of a period between frames. Both call the
// derived class's Emit, which chooses position and velocity and passes them through _PlaceOnNode,
// _DrawSize and _EmitParticle. An emitter with a duration makes nothing by rate until
// StartEmitIfNeeded has run, because its remaining time starts at 0.
xREGISTER_CLASS(xI3dParticleEmitter);

namespace
{
constexpr char c_szTag[] = "x3dParticleEmitter";

// Shared by every emitter that has no generator of its own.
xCRandom s_oDefaultRandom(1);

// Each bound is logged once per run: damaged data would log every frame.
bool s_bFullTankLogged = false;
// Used by both the burst and the rate path, so whichever reaches the cap first silences the other.
bool s_bFrameCapLogged = false;
} // namespace

xI3dParticleEmitter::xI3dParticleEmitter() : m_pRandom(&s_oDefaultRandom) {}

// The pointer is kept without taking ownership, so the generator must outlive its use here.
// Replacing null with the default lets the drawing code use m_pRandom without a check.
void xI3dParticleEmitter::SetRandom(xCRandom* random) { m_pRandom = random ? random : &s_oDefaultRandom; }

xI3dParticleEmitterSetting const* xI3dParticleEmitter::GetEmitterSetting() const
{
    return static_cast<xI3dParticleEmitterSetting const*>(m_pSettings);
}

bool xI3dParticleEmitter::GetAutoEmit() const
{
    xI3dParticleEmitterSetting const* const pSetting = GetEmitterSetting();
    return pSetting && pSetting->GetAutoEmit();
}

void xI3dParticleEmitter::StartEmitIfNeeded(xCParticlesEmitter3dObject& object, xSTime const&)
{
    xI3dParticleEmitterSetting const* const pSetting = GetEmitterSetting();
    if (!pSetting)
        return;
    // A duration of 0 means no time limit; EmitIfNeeded then ignores m_fRemainingDuration, so it
    // needs no reset.
    if (pSetting->m_fEmissionDuration != 0.0f)
        m_fRemainingDuration = pSetting->m_fEmissionDuration;
    // The cap keeps the conversion to int from turning a large stored value negative.
    xUInt32 const uBias = pSetting->m_uEmissionBurstBias < 32767u ? pSetting->m_uEmissionBurstBias : 32767u;
    // Added in 64 bits so that a huge burst cannot wrap round to a small count before the cap is
    // tested.
    xUInt64 uCount = xUInt64(pSetting->m_uEmissionBurst) + xUInt64(m_pRandom->GetInt(int(uBias)));
    if (uCount > c_uMaxEmitPerFrame)
    {
        if (!s_bFrameCapLogged)
            xLog(xSLogLevel::Warn, c_szTag, "a burst of %llu particles is held to %u", (unsigned long long)uCount,
                 c_uMaxEmitPerFrame);
        s_bFrameCapLogged = true;
        uCount = c_uMaxEmitPerFrame;
    }
    // The default fraction of 0 places the whole burst at the emitter's current position.
    xSEmitLerp const oLerp;
    for (xUInt64 i = 0; i < uCount; ++i)
        Emit(object, oLerp);
}

void xI3dParticleEmitter::EmitIfNeeded(xCParticlesEmitter3dObject& object, xSTime const& time)
{
    xI3dParticleEmitterSetting const* const pSetting = GetEmitterSetting();
    if (!pSetting)
        return;
    float const fDelta = time.m_fDelta;
    if (pSetting->m_fEmissionDuration != 0.0f)
    {
        // The frame that crosses 0 still emits.
        if (m_fRemainingDuration <= 0.0f)
            return;
        // Time runs down before the rate is looked at, so the duration also passes while the rate
        // is 0.
        m_fRemainingDuration -= fDelta;
    }
    // Written as a negated comparison so that a rate that is not a number also returns here, ahead
    // of the division.
    if (!(pSetting->m_fEmissionRate > 1e-7f))
        return;
    float const fPeriod = 1.0f / pSetting->m_fEmissionRate;
    float const fStep = fPeriod / fDelta;
    xSEmitLerp oLerp;
    oLerp.m_fFraction = fStep;
    unsigned uEmitted = 0;
    // The accumulator is the time of the next particle within this frame. With a rate of 4 and a
    // delta of 0.625 it goes 0, 0.25, 0.5, 0.75: three particles, and 0.125 is left over. The next
    // frame goes 0.125, 0.375, 0.625: two particles and nothing left, which makes 5 in 1.25 s.
    while (m_fEmissionAccumulator < fDelta)
    {
        if (uEmitted == c_uMaxEmitPerFrame)
        {
            if (!s_bFrameCapLogged)
                xLog(xSLogLevel::Warn, c_szTag, "a rate of %g particles per second is held to %u a frame",
                     double(pSetting->m_fEmissionRate), c_uMaxEmitPerFrame);
            s_bFrameCapLogged = true;
            // The backlog is dropped, not carried into the next frames.
            m_fEmissionAccumulator = fDelta;
            break;
        }
        oLerp.m_fFraction = oLerp.m_fFraction + fStep < 1.0f ? oLerp.m_fFraction + fStep : 1.0f;
        m_fEmissionAccumulator += fPeriod;
        oLerp.m_bLast = m_fEmissionAccumulator >= fDelta;
        Emit(object, oLerp);
        ++uEmitted;
    }
    // The loop ends with the accumulator at or above fDelta, so the remainder is not negative and
    // a frame with zero delta emits nothing.
    m_fEmissionAccumulator -= fDelta;
}

// Reads the setting without a null check, so a derived Emit must return early when there is none.
float xI3dParticleEmitter::_DrawSize()
{
    xI3dParticleEmitterSetting const* const pSetting = GetEmitterSetting();
    return m_pRandom->GetFloat(pSetting->m_oInitSize.GetMin(), pSetting->m_oInitSize.GetMax());
}

void xI3dParticleEmitter::_EmitParticle(xCParticlesEmitter3dObject& object, xCVec3 const& position,
                                        xCVec3 const& velocity, float size)
{
    xI3dParticleEmitterSetting const* const pSetting = GetEmitterSetting();
    xCParticleTank& rTank = object.GrabTank();
    // A full tank drops the particle before its life and rotation are drawn; the size has already
    // been drawn by then.
    if (rTank.m_uLivingCount >= xCParticleTank::c_uMaxParticles)
    {
        if (!s_bFullTankLogged)
            xLog(xSLogLevel::Warn, c_szTag, "a tank holds %u particles: no more are made", xCParticleTank::c_uMaxParticles);
        s_bFullTankLogged = true;
        return;
    }
    // The tank takes half the size, so a drawn size of 3 is passed as 1.5.
    unsigned const uIndex = rTank.RequestParticle(position, size * 0.5f);
    xCParticleTankSprite& rParticle = rTank.GrabParticles()[uIndex];
    rParticle.m_uOrientMode = 0;
    float const fLife = m_pRandom->GetFloat(pSetting->m_oLifeTime.GetMin(), pSetting->m_oLifeTime.GetMax());
    rParticle.m_fLife = fLife;
    // Both lives must hold the same value: xIsParticleNewlyBorn compares them to recognise a new
    // particle.
    rParticle.m_fLifeTime = fLife;
    rParticle.m_v3Speed = velocity;
    rParticle.m_cColor = pSetting->m_cInitialColor;
    rParticle.m_v2Offset = xCVec2(0.0f, 0.0f);
    rParticle.m_fRotAngle = m_pRandom->GetFloat(pSetting->m_oRotAngle.GetMin(), pSetting->m_oRotAngle.GetMax());
    rParticle.m_fRotSpeed = m_pRandom->GetFloat(pSetting->m_oRotSpeed.GetMin(), pSetting->m_oRotSpeed.GetMax());
    rParticle.m_uRandom = m_pRandom->GetRaw();
    rParticle.m_fSubImage = 0.0f;
}

void xI3dParticleEmitter::_PlaceOnNode(xCParticlesEmitter3dObject const& object, xCVec3& position, xCVec3& velocity)
{
    xI3dGraphNode const* const pNode = object.GetNode();
    // Particles kept in local space stay relative to the node, so applying its world matrix here
    // would place them twice.
    if (object.GetUseLocalTransform() || !pNode)
        return;
    xCMatrix4 const& rWorld = pNode->GetWorldMatrix();
    position = rWorld.TransformPoint(position);
    velocity = rWorld.TransformVector(velocity);
}

void xI3dParticleEmitter::_DebugDrawSetting(xCImRenderer& renderer, xCDebugDrawInfo const& info,
                                            xI3dGraphNode const* node) const
{
    xI3dParticleEmitterSetting const* const pSetting = GetEmitterSetting();
    if (!pSetting)
        return;
    if (!node)
    {
        pSetting->DebugDrawAt(m_m4Transform, renderer, info);
        return;
    }
    xCMatrix4 oMatrix;
    oMatrix.Mul(m_m4Transform, node->GetWorldMatrix());
    pSetting->DebugDrawAt(oMatrix, renderer, info);
}
