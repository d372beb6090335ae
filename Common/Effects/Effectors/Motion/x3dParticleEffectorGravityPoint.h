// The effector that pulls particles towards a point and caps their speed.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"
#include "Common/Math/Values/xVec3.h"

class xC3dParticleEffectorGravityPointSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorGravityPointSettings, xI3dParticleEffectorSetting, 0x06ED0AEE);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;

    // Relative to the effect's origin.
    xCVec3 m_v3PointPosition{0.0f, 0.0f, 0.0f};
    float m_fForce = 1.0f;
};

class xC3dParticleEffectorGravityPoint : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorGravityPoint, xI3dParticleEffector, 0x06ED082E);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
    // Keeps the translation row as the origin.
    void SetTransform(xCMatrix4 const& transform) override;
    void DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info, xI3dGraphNode const* node) const override;

    xCVec3 m_v3Origin{0.0f, 0.0f, 0.0f};
    float m_fMaxSpeed = 100.0f;
};
