// The runtime particle effect: one runtime pool per group of its setting,
// driven for its host, the emitter 3-D object that owns the tank. It
// starts (seed, burst, pre-warm), emits, updates the tank through its
// effectors then renderers, and stops.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effect/xParticleSettingsGroups.h"
#include "Common/Game/Framework/xRsRuntime.h"
#include "Common/Kernel/Values/xRandom.h"

class xC3dParticleEffectSetting;
class xCBox3;
class xCParticleTank;
class xCParticlesEmitter3dObject;
class xIPartEffectorCtx;
class xIRsRuntimeTraverser;
struct xSTime;

class xC3dParticleEffect : public xIRsRuntime
{
    xMETA_CLASS(xC3dParticleEffect, xIRsRuntime, 0x04DD7318);

public:
    // 1/15 s, the float 0x3D888889.
    static constexpr float c_fPreWarmStep = 1.0f / 15.0f;
    // A minute of pre-warm at most: a damaged life cannot stall a start.
    static constexpr unsigned c_uMaxPreWarmRounds = 900;

    ~xC3dParticleEffect() override;
    void OnSettingsChanged() override {}
    virtual void DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info, xI3dGraphNode const* node) const;
    // The empty box extended by every active emitter's.
    virtual void GetWorldBox(xCBox3& box) const;

    // Nothing while inactive; else the seed, every active emitter's burst
    // and the pre-warm of an empty tank.
    void StartEmit(xCParticlesEmitter3dObject& host, xSTime const& time);
    // The active emitters that auto-emit.
    void AutoEmit(xCParticlesEmitter3dObject& host, xSTime const& time);
    // Every active emitter.
    void Emit(xCParticlesEmitter3dObject& host, xSTime const& time);
    // Active effectors, then active renderers.
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context);
    // Every emitter, effector and renderer, active or not.
    void Stop(bool immediate);
    void SetTransform(xCMatrix4 const& transform);
    void SetActive(bool active) { m_bActive = active; }
    bool IsActive() const { return m_bActive; }
    // Effectors, emitters, renderers; false when the traverser stopped.
    bool TraverseRuntimes(xIRsRuntimeTraverser& traverser);

    xC3dParticleEffectSetting const* GetEffectSetting() const;
    unsigned GetLastPreWarmRounds() const { return m_uLastPreWarmRounds; }

    xC3dParticleEmitterRtPool m_oEmitters;
    xCTRsRuntimePool<xI3dParticleEffector> m_oEffectors;
    xCTRsRuntimePool<xI3dParticleRenderer> m_oRenderers;
    // Gates emission only.
    bool m_bActive = true;
    xCRandom m_oRandom;

private:
    void _PreWarm(xCParticlesEmitter3dObject& host, xSTime const& time);

    unsigned m_uLastPreWarmRounds = 0;
};
