// The effector that kicks particles and changes their spin at random moments.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"
#include "Common/Math/Values/xVec3.h"

class xC3dParticleEffectorRandomForceSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorRandomForceSettings, xI3dParticleEffectorSetting, 0x088C38DE);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;
    // One kick's velocity change and rotation-speed change.
    xCVec3 ComputeForce(xCRandom& random) const;
    float ComputeRotation(xCRandom& random) const;
    xCVec3 _UiGetForceBias() const { return m_v3ForceBias; }
    // Clamped to at least 0 per component; reports nothing.
    void _UiSetForceBias(xCVec3 bias);

    // Seconds between two kicks of one particle, on average.
    float m_fAverageTime = 0.25f;
    // The mean velocity change of a kick.
    xCVec3 m_v3Force{0.0f, 0.0f, 0.0f};
    xCVec3 m_v3ForceBias{0.0f, 0.0f, 0.0f};
    float m_fRotationSpeed = 0.0f;
    float m_fRotationSpeedBias = 0.0f;
};

class xC3dParticleEffectorRandomForce : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorRandomForce, xI3dParticleEffector, 0x088C38DC);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
};
