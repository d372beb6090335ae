// The effector that bounces particles back into a zone.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xExtentUnion.h"

class xC3dParticleEffectorConstraintZoneSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorConstraintZoneSettings, xI3dParticleEffectorSetting, 0x06D4FFE8);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;
    float GetForce() const { return m_fForce; }
    void UiSetForce(float force);

    // In the effect's frame.
    xCExtentUnion m_oExtent{1.0f};
    // Stored and edited; the bounce does not use it.
    float m_fForce = 0.0f;
};

class xC3dParticleEffectorConstraintZone : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorConstraintZone, xI3dParticleEffector, 0x06D4FFD8);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
    // Keeps the whole matrix.
    void SetTransform(xCMatrix4 const& transform) override;
    void DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info, xI3dGraphNode const* node) const override;

    xCMatrix4 m_m4Transform = xCMatrix4::Identity;
};
