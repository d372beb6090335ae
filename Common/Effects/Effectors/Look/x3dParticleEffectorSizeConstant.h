// The effector that gives every particle one half size.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"

class xC3dParticleEffectorSizeConstantSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorSizeConstantSettings, xI3dParticleEffectorSetting, 0x081D6782);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;
    // The size; replaces the margin.
    float ModifyParticlesHalfSizeMargin(float) const override { return m_fSize; }

    // Before the particle's size factor.
    float m_fSize = 1.0f;
};

class xC3dParticleEffectorSizeConstant : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorSizeConstant, xI3dParticleEffector, 0x081D6781);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
};
