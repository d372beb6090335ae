// The effector that takes the sprite cell from a float ramp over the particle's life.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"
#include "Common/Math/Curves/xRamp.h"

// Couples a ramp of cell indices with the effector that applies it. The ramp lives in the
// settings, and the effector keeps nothing between updates.
class xC3dParticleEffectorSubImageIndexSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorSubImageIndexSettings, xI3dParticleEffectorSetting, 0x09500D46);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;
    xC3dParticleEffectorSubImageIndexSettings();
    // Expects a life fraction from 0 to 1, the range set on the ramp by the constructor and by
    // Serialize.
    float GetIndexAtLife(float fraction) const { return m_oIndexOverTime.EvalAt(fraction); }

    xCFloatRamp m_oIndexOverTime;
};

class xC3dParticleEffectorSubImageIndex : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorSubImageIndex, xI3dParticleEffector, 0x09500D45);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
};
