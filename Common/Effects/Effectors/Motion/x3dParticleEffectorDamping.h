// The effector that slows particles down on chosen axes.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"

class xC3dParticleEffectorDampingSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorDampingSettings, xI3dParticleEffectorSetting, 0x06ED12B4);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;

    // The share of the velocity removed per second.
    float m_fForce = 1.0f;
    // Every axis for a new setting and for files without the flags, which
    // damped every axis.
    bool m_bApplyX = true;
    bool m_bApplyY = true;
    bool m_bApplyZ = true;
};

class xC3dParticleEffectorDamping : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorDamping, xI3dParticleEffector, 0x06ED12AB);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
};
