// The sphere emitter: particles appear on or in a sphere and move out from
// it, around its vertical axis or along it. Its particles stay in the
// effect's frame.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Emitters/x3dParticleEmitter.h"
#include "Common/Effects/Emitters/x3dParticleEmitterSetting.h"

class xCRandVec3;

class xC3dParticleEmitterSphereSettings : public xI3dParticleEmitterSetting
{
    xMETA_CLASS(xC3dParticleEmitterSphereSettings, xI3dParticleEmitterSetting, 0x04BEF310);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;
    void DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer, xCDebugDrawInfo const& info) const override;
    void ComputeWorldBoxAt(xCMatrix4 const& matrix, xCOBox3& box) const override;

    // Normal, tangential about Y, vertical factor.
    xCVec3 const& GetSpeed() const { return m_v3Speed; }
    void UiSetSpeed(xCVec3 const& speed);
    float GetRadius() const { return m_fRadius; }
    void UiSetRadius(float radius);
    bool GetOnSurface() const { return m_bOnSurface; }
    void UiSetOnSurface(bool onSurface);

    xCVec3 m_v3Speed{0.0f, 0.0f, 0.0f};
    float m_fRadius = 1.0f;
    bool m_bOnSurface = true;
};

class xC3dParticleEmitterSphere : public xI3dParticleEmitter
{
    xMETA_CLASS(xC3dParticleEmitterSphere, xI3dParticleEmitter, 0x04BEF307);

public:
    // The generator of the fallback direction of every sphere without radius.
    static xCRandVec3& GrabFallbackRandom();

    // Copies the radius.
    void OnSettingsChanged() override;
    void Emit(xCParticlesEmitter3dObject& object, xSEmitLerp const& lerp) override;
    void DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info, xI3dGraphNode const* node) const override;
    void GetWorldBox(xCBox3& box) const override;
    // In the sphere's frame, before the transform.
    void ComputeSpawnPosition(xCVec3& position, xCVec3& direction, xCRandom& random, bool onSurface) const;

    float m_fRadius = 1.0f;
};
