// The legacy particle emitter: its emit points, its modifiers and the
// emission from the points.
#include "Common/Effects/Objects/xParticlesEmitterLegacy3dObject.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Effects/Effectors/Legacy/x3dParticleEffectorsOld.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorFadeWithLife.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorForceField.h"
#include "Common/Effects/Emitters/x3dParticleEmitter.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Common/Render/Scene/x3dGraphNode.h"
#include "Common/Render/Shading/xMaterial.h"

#include <algorithm>
#include <cmath>

// Adds emission from a list of emit points, and a list of modifiers, to the scheduled emitter. The
// inherited step calls AutoEmit and UpdateTank, which are overridden here: the active points fill
// the tank first, then the bound effect emits, and the modifiers run ahead of the base update.
// Each point keeps its own clock between steps, so the rate holds whatever the step length. Points
// and modifiers belong to the emitter. All random values come from one generator shared by every
// legacy emitter, so the number and order of draws affect replays.
xREGISTER_CLASS(xCParticlesEmitterLegacy3dObject);

namespace
{
constexpr char c_szTag[] = "xParticlesEmitterLegacy";
constexpr float c_fMinBias = 0.001f;

// Adding, removing or reordering a single draw shifts the later values of all legacy emitters.
xCRandom g_oLegacyRandom(1u);

xCVec3 _DrawAroundZero(xCRandom& random, xCVec3 const& spread)
{
    // Drawn into named locals because C++ does not fix the order in which constructor arguments in
    // parentheses are evaluated. A zero component still uses up its draw.
    float const fX = random.GetFloatAroundZero(0.5f);
    float const fY = random.GetFloatAroundZero(0.5f);
    float const fZ = random.GetFloatAroundZero(0.5f);
    return xCVec3(spread.m_fX * fX, spread.m_fY * fY, spread.m_fZ * fZ);
}

// An exact test: callers use it to skip three draws, so even a tiny spread changes the random
// sequence.
bool _IsZero(xCVec3 const& v) { return v.m_fX == 0.0f && v.m_fY == 0.0f && v.m_fZ == 0.0f; }
} // namespace

void xCParticlesEmitterLegacy3dObject::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Particle Emitter"_xs);
    xMETA_PROPERTY(oClass, 0x013556C9, UIGetParticleSizeMean, UISetParticleSizeMean).SetLabel("Size mean"_xs);
    xMETA_PROPERTY(oClass, 0x013556CA, UIGetParticleSizeBias, UISetParticleSizeBias).SetLabel("Size bias"_xs);
    xMETA_PROPERTY(oClass, 0x013556CB, UIGetParticleLifeTimeMean, UISetParticleLifeTimeMean)
        .SetLabel("Life mean"_xs);
    xMETA_PROPERTY(oClass, 0x013556CC, UIGetParticleLifeTimeBias, UISetParticleLifeTimeBias)
        .SetLabel("Life bias"_xs);
    xMETA_PROPERTY(oClass, 0x013556CD, UIGetParticlePerSecondMean, UISetParticlePerSecondMean)
        .SetLabel("PPS mean"_xs);
    xMETA_PROPERTY(oClass, 0x013556CE, UIGetParticlePerSecondBias, UISetParticlePerSecondBias)
        .SetLabel("PPS bias"_xs);
}

// Reseeding or drawing through this reference affects every legacy emitter, not just the caller's.
xCRandom& xCParticlesEmitterLegacy3dObject::GrabSharedRandom() { return g_oLegacyRandom; }

xCParticlesEmitterLegacy3dObject::xCParticlesEmitterLegacy3dObject()
{
    xCParticleTank& rTank = GrabTank();
    rTank.SetMaxParticleSize(0.5f);
    _TakeTankBounds();
    rTank.m_iCompact = 1;
}

xCParticlesEmitterLegacy3dObject::~xCParticlesEmitterLegacy3dObject()
{
    // Each call unlinks the head, which moves m_pFirstPoint on and ends the loop.
    while (m_pFirstPoint)
        RemoveEmitPoint(*m_pFirstPoint);
    // The AddModifier methods create these with new and hand out references, which become invalid
    // here.
    for (xI3dParticleEffector* pModifier : m_vpModifiers)
        delete pModifier;
    m_vpModifiers.Clear();
}

xSParticlesEmitterEmitPoint& xCParticlesEmitterLegacy3dObject::AddEmitPoint(xCVec3 const& pos, xCVec3 const& dir,
                                                                             bool active)
{
    auto* const pPoint = new xSParticlesEmitterEmitPoint();
    pPoint->m_bActive = active;
    pPoint->m_v3Pos = pos;
    pPoint->m_v3Dir = dir;
    pPoint->m_pOwner = this;
    // The newest point comes first in the list and so also draws first from the shared generator.
    // Each point has its own allocation, so the returned reference stays valid until that point is
    // removed.
    pPoint->m_pNext = m_pFirstPoint;
    m_pFirstPoint = pPoint;
    return *pPoint;
}

void xCParticlesEmitterLegacy3dObject::RemoveEmitPoint(xSParticlesEmitterEmitPoint& point)
{
    // Walking the links rather than the points lets the head be removed like any other. A point
    // that is not in this list is left alone and not deleted.
    for (xSParticlesEmitterEmitPoint** ppLink = &m_pFirstPoint; *ppLink; ppLink = &(*ppLink)->m_pNext)
        if (*ppLink == &point)
        {
            *ppLink = point.m_pNext;
            delete &point;
            return;
        }
}

void xCParticlesEmitterLegacy3dObject::ActiveAllPoints(bool active)
{
    for (xSParticlesEmitterEmitPoint* p = m_pFirstPoint; p; p = p->m_pNext)
        p->m_bActive = active;
}

xC3dParticleEffectorForceField& xCParticlesEmitterLegacy3dObject::AddModifierForceField(xCVec3 const& force)
{
    auto* const pModifier = new xC3dParticleEffectorForceField();
    pModifier->m_v3ForceInUse = force;
    // The list keeps the pointer and the emitter owns the modifier; callers must not delete it.
    m_vpModifiers.AddCopy(pModifier);
    return *pModifier;
}

xC3dParticleEffectorFadeWithLife& xCParticlesEmitterLegacy3dObject::AddModifierFadeWithLife(float)
{
    auto* const pModifier = new xC3dParticleEffectorFadeWithLife();
    m_vpModifiers.AddCopy(pModifier);
    return *pModifier;
}

xC3dParticleModSizeWithLifeOld& xCParticlesEmitterLegacy3dObject::AddModifierSizeWithLife(float lifeTime, float factor)
{
    auto* const pModifier = new xC3dParticleModSizeWithLifeOld();
    // lifeTime must not be 0: a value of 4 stores 0.25, while 0 would store infinity.
    pModifier->m_fInvLife = 1.0f / lifeTime;
    pModifier->m_fAspectRatio = 1.0f;
    pModifier->m_fScale = factor;
    m_vpModifiers.AddCopy(pModifier);
    return *pModifier;
}

xC3dParticleEffectorColorRampOld& xCParticlesEmitterLegacy3dObject::AddModifierColorRamp(float lifeTime,
                                                                                         xCColorRamp const* ramp)
{
    auto* const pModifier = new xC3dParticleEffectorColorRampOld();
    // Only the pointer is kept, so the ramp must outlive the modifier; AddModifierSizeRamp does
    // the same.
    pModifier->m_pRamp = ramp;
    pModifier->m_fInvLife = 1.0f / lifeTime;
    m_vpModifiers.AddCopy(pModifier);
    return *pModifier;
}

xC3dParticleEffectorSizeRampOld& xCParticlesEmitterLegacy3dObject::AddModifierSizeRamp(float lifeTime,
                                                                                       xCFloatRamp const* ramp)
{
    auto* const pModifier = new xC3dParticleEffectorSizeRampOld();
    pModifier->m_pRamp = ramp;
    pModifier->m_fInvLife = 1.0f / lifeTime;
    pModifier->m_fAspectRatio = 1.0f;
    pModifier->m_fScale = 1.0f;
    m_vpModifiers.AddCopy(pModifier);
    return *pModifier;
}

void xCParticlesEmitterLegacy3dObject::Emit(xSTime const& time)
{
    // The points go first because the base Emit ends by copying the tank's box, which then covers
    // their particles too.
    _EmitFromEmitPoints(time);
    xCParticlesEmitter3dObject::Emit(time);
}

void xCParticlesEmitterLegacy3dObject::AutoEmit(xSTime const& time)
{
    _EmitFromEmitPoints(time);
    // Calls the base Emit, not the base AutoEmit, so m_bAllowAutoEmit does not gate emission here;
    // each point's m_bActive does. The flag still counts in the base UpdateTank, which leaves the
    // step when it is off and the tank is empty.
    xCParticlesEmitter3dObject::Emit(time);
}

void xCParticlesEmitterLegacy3dObject::UpdateTank(xSTime const& time)
{
    xCParticleTank& rTank = GrabTank();
    if (rTank.m_uLivingCount != 0 && time.m_fDelta > 0.0f)
    {
        xIPartEffectorCtx oContext;
        oContext.m_oTime = time;
        oContext.m_pParentParticle = m_pParentParticle;
        for (xI3dParticleEffector* pModifier : m_vpModifiers)
            if (pModifier->IsActive())
                pModifier->UpdateTank(rTank, oContext);
    }
    // Runs even when the modifiers were skipped, since the base also decides when to leave the
    // step.
    xCParticlesEmitter3dObject::UpdateTank(time);
}

void xCParticlesEmitterLegacy3dObject::_SetMean(xCFloatInterval& i, float mean)
{
    // The width is read before either end changes. An interval of 1 to 5 has bias 2, so a mean of
    // 10 gives 8 to 12.
    float const fBias = _Bias(i);
    i.m_tMin = mean - fBias;
    i.m_tMax = mean + fBias;
}

void xCParticlesEmitterLegacy3dObject::_SetBias(xCFloatInterval& i, float bias)
{
    float const fMean = _Mean(i);
    // NaN takes the least bias too.
    float const fBias = bias >= c_fMinBias ? bias : c_fMinBias;
    i.m_tMin = fMean - fBias;
    i.m_tMax = fMean + fBias;
}

void xCParticlesEmitterLegacy3dObject::_EmitFromEmitPoints(xSTime const& time)
{
    float const fDelta = time.m_fDelta;
    // An inactive point's clock stands still, so the point resumes from where it stopped.
    for (xSParticlesEmitterEmitPoint* p = m_pFirstPoint; p; p = p->m_pNext)
        if (p->m_bActive)
            _EmitFromPoint(*p, fDelta);
}

// The clock holds the time of the next particle, measured from the start of this step. At a steady
// 100 per second, a delta of 0.016 and a clock of 0, particles come at 0 and 0.01; the clock
// reaches 0.02, the loop ends, and 0.004 is carried over. The next step emits at 0.004 and 0.014.
void xCParticlesEmitterLegacy3dObject::_EmitFromPoint(xSParticlesEmitterEmitPoint& point, float delta)
{
    xCRandom& rRandom = g_oLegacyRandom;
    xCParticleTank& rTank = GrabTank();
    xCMatrix4 const* const pWorld = m_pReferenceNode ? &m_pReferenceNode->GetWorldMatrix() : nullptr;
    unsigned uEmitted = 0;
    bool bRateZero = false;
    // A clock that is not a number would never end the loop.
    if (!std::isfinite(point.m_fEmitClock))
        point.m_fEmitClock = 0.0f;
    while (point.m_fEmitClock < delta)
    {
        // Drawn anew for each particle, so the spacing varies within the interval. The draw that
        // ends the loop on a zero rate or at the cap is used up as well.
        float const fRate = rRandom.GetFloat(m_oParticlePerSecond.m_tMin, m_oParticlePerSecond.m_tMax);
        if (!(fRate > 0.0f))
        {
            bRateZero = true;
            break;
        }
        // Also ends the loop for rates so high that 1 / fRate no longer moves the clock. Setting
        // the clock to delta leaves 0 after the subtraction below.
        if (uEmitted == xI3dParticleEmitter::c_uMaxEmitPerFrame || rTank.m_uLivingCount >= xCParticleTank::c_uMaxParticles)
        {
            xLog(xSLogLevel::Warn, c_szTag, "a rate of %g particles per second is held to %u a frame", double(fRate),
                 uEmitted);
            // What was not emitted is dropped rather than caught up later.
            point.m_fEmitClock = delta;
            break;
        }
        xCVec3 v3Dir = point.m_v3Dir;
        if (!_IsZero(point.m_v3DirSpread))
            v3Dir = v3Dir + _DrawAroundZero(rRandom, point.m_v3DirSpread);
        if (!_IsZero(point.m_v3AccelBias))
            (void)_DrawAroundZero(rRandom, point.m_v3AccelBias);
        // The spread is added before this, so it turns with the reference node.
        if (point.m_bTransformDir && pWorld)
            v3Dir = pWorld->TransformVector(v3Dir);
        xCVec3 v3Pos = point.m_v3Pos;
        if (!_IsZero(point.m_v3PosSpread))
            v3Pos = v3Pos + _DrawAroundZero(rRandom, point.m_v3PosSpread);
        point.m_fEmitClock += 1.0f / fRate;
        // Without a reference node the position stays as it is. With one, it takes either the full
        // transform or, when m_bTransformPos is off, just the node's translation.
        if (pWorld)
            v3Pos = point.m_bTransformPos ? pWorld->TransformPoint(v3Pos) : v3Pos + pWorld->GetTranslation();
        float const fW = rRandom.GetFloat(m_oParticleSize.m_tMin, m_oParticleSize.m_tMax);
        float const fH = fW * point.m_fAspect;
        unsigned const uIndex = rTank.RequestParticle();
        xCParticleTankSprite& r = rTank.GrabParticles()[uIndex];
        r.m_v3Pos = v3Pos;
        float const fGrow = std::max(fW, fH);
        xCVec3 const v3Grow(fGrow, fGrow, fGrow);
        // RequestParticle was given no position or size, so the tank's box has to be extended by
        // hand.
        rTank.m_oBounds.Extend(v3Pos - v3Grow, v3Pos + v3Grow);
        r.m_cColor = m_cColor;
        r.m_v3Speed = v3Dir;
        r.m_uRandom = rRandom.GetRaw();
        r.m_fRotAngle = 0.0f;
        r.m_fRotSpeed =
            rRandom.GetFloat(point.m_fRotSpeedMean - point.m_fRotSpeedBias, point.m_fRotSpeedMean + point.m_fRotSpeedBias);
        r.m_v2HalfSize = xCVec2(fW, fH);
        // One draw fills both fields, so a particle starts with its whole life left.
        r.m_fLife = r.m_fLifeTime = rRandom.GetFloat(m_oParticleLifeTime.m_tMin, m_oParticleLifeTime.m_tMax);
        if (point.m_bOrient && pWorld)
        {
            // A particle with no direction uses the node's right axis, since a zero vector cannot
            // be normalized.
            xCVec3 v3Axis0 = _IsZero(v3Dir) ? pWorld->GetRight() : v3Dir;
            v3Axis0 = v3Axis0.GetNormalized() * fW;
            xCVec3 v3Axis1 = v3Axis0.Cross(pWorld->GetAt());
            // When the first axis runs almost along the node's at axis, the cross product is close
            // to zero and has no reliable direction, so it is left unscaled.
            if (v3Axis1.GetSquareNorm() > 0.000003f)
                v3Axis1 = v3Axis1.GetNormalized() * fH;
            r.m_v3Axis0 = v3Axis0;
            r.m_v3Axis1 = v3Axis1;
            r.m_v3Pos = r.m_v3Pos + (v3Axis0 + v3Axis1) / 2.0f;
        }
        else
        {
            r.m_v3Axis0 = xCVec3(0.0f, 0.0f, 0.0f);
            r.m_v3Axis1 = xCVec3(0.0f, 0.0f, 0.0f);
        }
        ++uEmitted;
    }
    // Moves the clock to the start of the next step. A silent point would otherwise sink by delta
    // each time: after 10 seconds at -10, a rate of 100 would owe about 1000 particles at once.
    point.m_fEmitClock -= delta;
    // A silent point waits at 0: a later rate starts without catching up.
    if (bRateZero && point.m_fEmitClock < 0.0f)
        point.m_fEmitClock = 0.0f;
}
