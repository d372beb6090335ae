// The effector that gives every particle one speed, keeping its direction.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"

// Pairs a stored speed with the effector that applies it: the settings name the effector class
// through GetRuntimeClass, and the effector reads m_fNorm from them in UpdateTank, with no copy of
// its own.
class xC3dParticleEffectorForceSpeedNormSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorForceSpeedNormSettings, xI3dParticleEffectorSetting, 0x06D1FDD3);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;

    // A target length, applied whatever the time step.
    float m_fNorm = 1.0f;
};

class xC3dParticleEffectorForceSpeedNorm : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorForceSpeedNorm, xI3dParticleEffector, 0x076AE27F);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
};
