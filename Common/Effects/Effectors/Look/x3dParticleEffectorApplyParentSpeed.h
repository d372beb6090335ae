// The effector that gives newly born particles the parent particle's velocity.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"

// Passes a parent particle's velocity on to new particles. The setting stores how much is passed
// on and in which mode, and the runtime reads both on each update without keeping state.
class xC3dParticleEffectorApplyParentSpeedSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorApplyParentSpeedSettings, xI3dParticleEffectorSetting, 0x06D24BF2);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;

    bool m_bAdd = false;
    // Multiplies the parent's velocity: 0.5 passes on half, and 0 with m_bAdd off leaves new
    // particles at rest.
    float m_fFactor = 1.0f;
};

class xC3dParticleEffectorApplyParentSpeed : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorApplyParentSpeed, xI3dParticleEffector, 0x06D24C51);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
};
