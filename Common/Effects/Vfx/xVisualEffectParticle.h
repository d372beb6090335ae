// The particle sub-effect of a visual effect: a particle effect setting, and
// the runtime that plays it in an emitter object attached to the effect's node.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effect/x3dParticleEffectSetting.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Effects/Vfx/xVisualEffect.h"

class xCVisualEffectParticleSetting : public xIVisualEffectSetting
{
    xMETA_CLASS(xCVisualEffectParticleSetting, xIVisualEffectSetting, 0x081D3F06);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The base part, then the particle setting.
    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;
    void DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer, xCDebugDrawInfo const& info) const override;
    // The box of the setting's emitters.
    void ComputeWorldBoxAt(xCMatrix4 const& matrix, xCOBox3& box) const override;
    // A visible default for a new sub-effect.
    void CreateDefaultSphereBillboardSetup() { m_oEffectSetting.CreateDefaultSphereBillboardSetup(); }

    xC3dParticleEffectSetting m_oEffectSetting;
};

class xCVisualEffectParticle : public xIVisualEffect
{
    xMETA_CLASS(xCVisualEffectParticle, xIVisualEffect, 0x081D3F7B);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCVisualEffectParticle() = default;
    xCVisualEffectParticle(xCVisualEffectParticle const&) = delete;
    xCVisualEffectParticle& operator=(xCVisualEffectParticle const&) = delete;
    // Leaves the node it is attached to.
    ~xCVisualEffectParticle() override;

    // The emitter object's effect follows the setting's three lists.
    void OnSettingsChanged() override;
    void Attach(xI3dGraphNode& node) override;
    void Detach() override;
    void SetTransform(xCMatrix4 const& matrix) override;
    void Start(xSTime const& time) override;
    // Without immediate, the living particles finish their lives.
    void Stop(bool immediate) override;
    void DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info) const override;
    void SetContextScene(xCGameScene* scene) override;
    // This runtime, then the effect's effectors, emitters and renderers.
    bool TraverseRuntimes(xIRsRuntimeTraverser& traverser) override;

    xCParticlesEmitter3dObject& GrabEmitter() { return m_oEmitter; }
    xCParticlesEmitter3dObject const& GetEmitter() const { return m_oEmitter; }

private:
    xCParticlesEmitter3dObject m_oEmitter;
};
