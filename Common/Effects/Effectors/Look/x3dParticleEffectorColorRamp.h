// The effector that takes the colour from a colour ramp over the particle's life.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"
#include "Common/Math/Curves/xRamp.h"

// Pairs a stored colour ramp with the effector that applies it. The settings own the ramp and the
// lookup, while the effector adds no state of its own and reaches the ramp through its settings
// pointer.
class xC3dParticleEffectorColorRampSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorColorRampSettings, xI3dParticleEffectorSetting, 0x04BF3B3D);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;
    // Red to transparent black.
    xC3dParticleEffectorColorRampSettings();
    // The fraction is 0 at the start of life and 1 at its end, the two places where the
    // constructor puts keys.
    xCColor ColorAtLife(float fraction) const { return m_oColorOverTime.EvalAt(fraction); }

    xCColorRamp m_oColorOverTime;
};

class xC3dParticleEffectorColorRamp : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorColorRamp, xI3dParticleEffector, 0x04BF3B0E);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
};
