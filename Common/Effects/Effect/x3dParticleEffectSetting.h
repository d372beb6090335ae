// The particle effect setting: the three ordered groups of an effect
// (emitters, effectors, renderers), its pre-warm, seed and local-transform
// flag, and its stored form across its versions.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effect/xParticleSettingsGroups.h"
#include "Common/Game/Framework/xRsSettings.h"

class xC3dParticleEffect;

class xC3dParticleEffectSetting : public xIRsSettings
{
    xMETA_CLASS(xC3dParticleEffectSetting, xIRsSettings, 0x04DD72FD);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;

    // Binds the effect, then its effector, emitter and renderer pools to
    // the groups. Every owner calls it after any change of a list.
    void SynchronizeRuntimePool(xC3dParticleEffect& effect) const;
    void ComputeWorldBoxAt(xCMatrix4 const& matrix, xCOBox3& box) const;
    // Effectors, then emitters, then renderers.
    void DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer, xCDebugDrawInfo const& info) const;
    // The emitters' largest margin, passed through every effector.
    float ComputeParticlesHalfSizeMargin() const;
    // A point emitter and a billboard renderer on the default particle material.
    void CreateDefaultSphereBillboardSetup();

    bool GetPreWarm() const { return m_bPreWarm; }
    void UiSetPreWarm(bool preWarm);
    xUInt32 GetSeed() const { return m_uSeed; }
    void UiSetSeed(xUInt32 seed);

    xCParticleEmittersSettings m_oEmitSettings;
    xCParticleModifiersSettings m_oEffectorSettings;
    xCParticleRenderersSettings m_oRenderSettings;
    bool m_bPreWarm = false;
    bool m_bUseLocalTransform = true;
    // 0: the emitters and effectors use their shared generators.
    xUInt32 m_uSeed = 0;
};
