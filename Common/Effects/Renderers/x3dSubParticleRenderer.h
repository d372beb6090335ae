// The sub-effect renderer: a whole nested particle effect on every living
// particle, each an emitter object of the scene graph; emitter objects of
// slots that go away wait in a pool for the next particles.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effect/x3dParticleEffectSetting.h"
#include "Common/Effects/Renderers/x3dParticleRenderer.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Render/Geometry/xParticleTank.h"

class xC3dSubParticleRendererSettings : public xI3dParticleRendererSetting
{
    xMETA_CLASS(xC3dSubParticleRendererSettings, xI3dParticleRendererSetting, 0x06D24163);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // From minor 1 the world flag; then the effect setting.
    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;

    bool m_bForceAttachToWorld = false;
    xC3dParticleEffectSetting m_oParticleSetting;
};

class xC3dSubParticleRenderer : public xI3dParticleRenderer
{
    xMETA_CLASS(xC3dSubParticleRenderer, xI3dParticleRenderer, 0x06D24166);

public:
    xC3dSubParticleRenderer() = default;
    ~xC3dSubParticleRenderer() override;

    bool Render(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node, xCParticlesEmitter3dObject& object) override;
    void Update(xCParticleTank const& tank, xSTime const& time) override;
    void DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info, xI3dGraphNode const* node) const override;
    void Stop(bool immediate) override;
    void OnDeactivated() override { ClearAll(); }
    // Every sub-emitter and pooled object destroyed.
    void ClearAll();

    xCTVector<xCParticlesEmitter3dObject*> const& GetSubEmitters() const { return m_vpSubEmitters; }
    xCTVector<xCParticlesEmitter3dObject*> const& GetPool() const { return m_vpPool; }
    xCParticleTankSprite const& GetParentCopy(unsigned slot) const { return *m_vpParents[slot]; }
    // A sub-emitter destroyed by its node (the graph went first) leaves its slot.
    void _ForgetEmitter(xCParticlesEmitter3dObject const& emitter);

private:
    xCTVector<xCParticlesEmitter3dObject*> m_vpSubEmitters;
    xCTVector<xCParticlesEmitter3dObject*> m_vpPool;
    xCTVector<unsigned> m_vuRandoms;
    // One copy per slot, each held apart so that growing the list moves none:
    // the sub-emitters' effectors read them through their parent pointer.
    xCTVector<xCParticleTankSprite*> m_vpParents;
};
