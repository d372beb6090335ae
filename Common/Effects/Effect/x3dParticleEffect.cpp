// The runtime particle effect: start with seed and pre-warm, emission, the
// tank update order, stop and the transform.
#include "Common/Effects/Effect/x3dParticleEffect.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Effects/Effect/x3dParticleEffectSetting.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Geometry/xParticleTank.h"

// Runs a particle effect on the tank of its host. StartEmit prepares the random source, fires the
// bursts and may pre-warm; after that AutoEmit or Emit adds particles, and UpdateTank lets
// effectors work on the tank before renderers read it. m_bActive stops only the emitting calls, so
// particles already in the tank are still updated after the effect is switched off. Each runtime
// also has its own active flag, checked separately.
xREGISTER_CLASS(xC3dParticleEffect);

namespace
{
// The cast is unchecked: T must be the runtime type that the given pool holds.
template <class T, class F>
void _ForEach(xCRsRuntimePool const& pool, F&& visit)
{
    for (xIRsRuntime* pRuntime : pool.GetRuntimes())
        visit(*static_cast<T*>(pRuntime));
}

// Shared by all effects, so the warning is logged once per run of the program and not once per
// effect.
bool s_bPreWarmCapLogged = false;
} // namespace

xC3dParticleEffect::~xC3dParticleEffect() = default;

xC3dParticleEffectSetting const* xC3dParticleEffect::GetEffectSetting() const
{
    return static_cast<xC3dParticleEffectSetting const*>(m_pSettings);
}

void xC3dParticleEffect::StartEmit(xCParticlesEmitter3dObject& host, xSTime const& time)
{
    xC3dParticleEffectSetting const* const pSetting = GetEffectSetting();
    if (!m_bActive || !pSetting)
        return;
    host.m_bUseLocalTransform = pSetting->m_bUseLocalTransform;
    // Stays null for seed 0, and is still handed out below, which replaces a pointer left by an
    // earlier seeded start.
    xCRandom* pRandom = nullptr;
    if (pSetting->m_uSeed != 0)
    {
        // Seeding again at each start repeats the same number sequence. Emitters and effectors
        // draw from this one generator, so a change in the order or number of draws alters the
        // whole effect.
        m_oRandom.SetSeed(pSetting->m_uSeed);
        pRandom = &m_oRandom;
    }
    // Inactive runtimes get the source too, so one that is activated later does not keep an old
    // pointer.
    _ForEach<xI3dParticleEmitter>(m_oEmitters, [&](xI3dParticleEmitter& e) { e.SetRandom(pRandom); });
    _ForEach<xI3dParticleEffector>(m_oEffectors, [&](xI3dParticleEffector& e) { e.SetRandom(pRandom); });
    _ForEach<xI3dParticleEmitter>(m_oEmitters, [&](xI3dParticleEmitter& e) {
        if (e.IsActive())
            e.StartEmitIfNeeded(host, time);
    });
    m_uLastPreWarmRounds = 0;
    // Counted after the bursts: living particles they added, or ones left from an earlier run,
    // rule the pre-warm out.
    if (pSetting->m_bPreWarm && host.GetLivingParticleCount() == 0)
        _PreWarm(host, time);
}

void xC3dParticleEffect::_PreWarm(xCParticlesEmitter3dObject& host, xSTime const& time)
{
    xC3dParticleEffectSetting const* const pSetting = GetEffectSetting();
    float fDuration = 0.0f;
    for (xIRsSettings const* pSettings : pSetting->m_oEmitSettings.GetSettings())
    {
        auto const* const pEmitter = static_cast<xI3dParticleEmitterSetting const*>(pSettings);
        if (!pEmitter->IsActive())
            continue;
        // The pre-warm lasts as long as the longest mean life among the active emitter settings:
        // lives of 1 to 3 s and 2 to 6 s have means of 2 and 4, so it covers 4 s.
        float const fMean = (pEmitter->GetLifeTime().GetMin() + pEmitter->GetLifeTime().GetMax()) / 2.0f;
        if (fMean > fDuration)
            fDuration = fMean;
    }
    float const fDelta = c_fPreWarmStep;
    xSTime oEmitTime;
    oEmitTime.m_fDelta = fDelta;
    // The simulated time starts in the past: with a total of 10 s and a duration of 4 s it begins
    // at 6 s.
    oEmitTime.m_fTotal = time.m_fTotal - fDuration;
    xIPartEffectorCtx oContext;
    oContext.m_oTime = oEmitTime;
    // Only this clock advances in the loop; emitters, effectors and renderers get the fixed start
    // time with the same step length.
    xSTime oTankTime = oEmitTime;
    xCParticleTank& rTank = host.GrabTank();
    // A duration of 4 s takes about 60 rounds. With no active emitter the duration is 0 and no
    // round runs.
    while (fDuration > 0.0f)
    {
        // Tested before the work of a round, so at most 900 run: a mean life of 100 s would need
        // about 1500 and is cut off after 60 simulated seconds.
        if (m_uLastPreWarmRounds == c_uMaxPreWarmRounds)
        {
            if (!s_bPreWarmCapLogged)
                xLog(xSLogLevel::Warn, "x3dParticleEffect", "a pre-warm is held to %u steps", c_uMaxPreWarmRounds);
            s_bPreWarmCapLogged = true;
            break;
        }
        if (m_bActive)
            _ForEach<xI3dParticleEmitter>(m_oEmitters, [&](xI3dParticleEmitter& e) {
                if (e.IsActive() && e.GetAutoEmit())
                    e.EmitIfNeeded(host, oEmitTime);
            });
        // Effectors and renderers see the new particles before this round moves and ages them.
        UpdateTank(rTank, oContext);
        rTank.UpdateParticlePositionAndLife(oTankTime);
        fDuration -= fDelta;
        oTankTime.m_fTotal += fDelta;
        ++m_uLastPreWarmRounds;
    }
}

void xC3dParticleEffect::AutoEmit(xCParticlesEmitter3dObject& host, xSTime const& time)
{
    if (!m_bActive)
        return;
    _ForEach<xI3dParticleEmitter>(m_oEmitters, [&](xI3dParticleEmitter& e) {
        if (e.IsActive() && e.GetAutoEmit())
            e.EmitIfNeeded(host, time);
    });
}

// Unlike AutoEmit, this also drives emitters whose GetAutoEmit is false, so it suits emission on
// request.
void xC3dParticleEffect::Emit(xCParticlesEmitter3dObject& host, xSTime const& time)
{
    if (!m_bActive)
        return;
    _ForEach<xI3dParticleEmitter>(m_oEmitters, [&](xI3dParticleEmitter& e) {
        if (e.IsActive())
            e.EmitIfNeeded(host, time);
    });
}

// Does not look at m_bActive, so living particles go on after emission is switched off.
void xC3dParticleEffect::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    _ForEach<xI3dParticleEffector>(m_oEffectors, [&](xI3dParticleEffector& e) {
        if (e.IsActive())
            e.UpdateTank(tank, context);
    });
    _ForEach<xI3dParticleRenderer>(m_oRenderers, [&](xI3dParticleRenderer& r) {
        if (r.IsActive())
            r.Update(tank, context.m_oTime);
    });
}

void xC3dParticleEffect::Stop(bool immediate)
{
    _ForEach<xI3dParticleEmitter>(m_oEmitters, [&](xI3dParticleEmitter& e) { e.Stop(immediate); });
    _ForEach<xI3dParticleEffector>(m_oEffectors, [&](xI3dParticleEffector& e) { e.Stop(immediate); });
    _ForEach<xI3dParticleRenderer>(m_oRenderers, [&](xI3dParticleRenderer& r) { r.Stop(immediate); });
}

// Emitters take the matrix as a plain member and effectors through a call; renderers are not told.
void xC3dParticleEffect::SetTransform(xCMatrix4 const& transform)
{
    _ForEach<xI3dParticleEmitter>(m_oEmitters, [&](xI3dParticleEmitter& e) { e.m_m4Transform = transform; });
    _ForEach<xI3dParticleEffector>(m_oEffectors, [&](xI3dParticleEffector& e) { e.SetTransform(transform); });
}

void xC3dParticleEffect::DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info, xI3dGraphNode const* node) const
{
    _ForEach<xI3dParticleEmitter>(m_oEmitters, [&](xI3dParticleEmitter& e) {
        if (e.IsActive())
            e.DebugDraw(renderer, info, node);
    });
    _ForEach<xI3dParticleEffector>(m_oEffectors, [&](xI3dParticleEffector& e) {
        if (e.IsActive())
            e.DebugDraw(renderer, info, node);
    });
    _ForEach<xI3dParticleRenderer>(m_oRenderers, [&](xI3dParticleRenderer& r) {
        if (r.IsActive())
            r.DebugDraw(renderer, info, node);
    });
}

void xC3dParticleEffect::GetWorldBox(xCBox3& box) const
{
    // Stays inverted when no emitter is active, so callers must expect a box without extent.
    box = xCBox3::Inverted;
    _ForEach<xI3dParticleEmitter>(m_oEmitters, [&](xI3dParticleEmitter& e) {
        if (!e.IsActive())
            return;
        // Each emitter fills its own box: one that assigns its argument, as this method does,
        // would otherwise wipe out the boxes gathered so far.
        xCBox3 oBox = xCBox3::Inverted;
        e.GetWorldBox(oBox);
        box.Extend(oBox);
    });
}

bool xC3dParticleEffect::TraverseRuntimes(xIRsRuntimeTraverser& traverser)
{
    // The && chain ends at the first pool that returns false, so the later pools are not visited.
    return m_oEffectors.TraverseRuntimes(traverser) && m_oEmitters.TraverseRuntimes(traverser) &&
           m_oRenderers.TraverseRuntimes(traverser);
}
