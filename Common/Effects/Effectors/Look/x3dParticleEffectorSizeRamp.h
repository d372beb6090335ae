// The effector that takes the half size from a float ramp over the particle's life, with an aspect ratio.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"
#include "Common/Math/Curves/xRamp.h"

class xC3dParticleEffectorSizeRampSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorSizeRampSettings, xI3dParticleEffectorSetting, 0x04BF3B83);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;
    xC3dParticleEffectorSizeRampSettings();
    float GetSizeAtLife(float fraction) const { return m_oSizeOverTime.EvalAt(fraction); }
    // The largest size, stretched by an aspect above 1; replaces the margin.
    float ModifyParticlesHalfSizeMargin(float margin) const override;

    xCFloatRamp m_oSizeOverTime;
    // Half size y over x.
    float m_fAspectRatio = 1.0f;
};

class xC3dParticleEffectorSizeRamp : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorSizeRamp, xI3dParticleEffector, 0x04BF3B7D);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
};
