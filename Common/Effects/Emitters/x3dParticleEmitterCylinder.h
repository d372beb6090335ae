// The cylinder emitter: particles appear in a vertical cylinder, or on its
// side wall, and move out from its axis, around it or along it.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Emitters/x3dParticleEmitter.h"
#include "Common/Effects/Emitters/x3dParticleEmitterSetting.h"

class xCRandVec3;

class xC3dParticleEmitterCylinderSettings : public xI3dParticleEmitterSetting
{
    xMETA_CLASS(xC3dParticleEmitterCylinderSettings, xI3dParticleEmitterSetting, 0x0B5B7917);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;
    void DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer, xCDebugDrawInfo const& info) const override;
    void ComputeWorldBoxAt(xCMatrix4 const& matrix, xCOBox3& box) const override;
    // Direction (x, h, z) and position (x R, h height, z R) about the origin.
    void ComputeSpawnPosition(xCVec3& position, xCVec3& direction, xCRandom& random) const;

    // Normal, tangential, vertical.
    xCVec3 const& GetSpeed() const { return m_v3Speed; }
    void UiSetSpeed(xCVec3 const& speed);
    float GetRadius() const { return m_fRadius; }
    void UiSetRadius(float radius);
    float GetHeight() const { return m_fHeight; }
    void UiSetHeight(float height);
    bool GetCorrolarPosition() const { return m_bCorrolarPosition; }
    void UiSetCorrolarPosition(bool corrolar);

    xCVec3 m_v3Speed{0.0f, 0.0f, 0.0f};
    float m_fHeight = 1.0f;
    float m_fRadius = 1.0f;
    // On the side wall rather than inside.
    bool m_bCorrolarPosition = false;
};

class xC3dParticleEmitterCylinder : public xI3dParticleEmitter
{
    xMETA_CLASS(xC3dParticleEmitterCylinder, xI3dParticleEmitter, 0x0B5B791A);

public:
    // The generator of the fallback direction of every cylinder without radius.
    static xCRandVec3& GrabFallbackRandom();

    void Emit(xCParticlesEmitter3dObject& object, xSEmitLerp const& lerp) override;
    void DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info, xI3dGraphNode const* node) const override;
    void GetWorldBox(xCBox3& box) const override;
};
