// The effector that takes the alpha from a float ramp over the particle's life.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"
#include "Common/Math/Curves/xRamp.h"

// Pairs a setting that owns the alpha ramp with a runtime that adds no state of its own.
// GetRuntimeClass leads from the first to the second, and the runtime asks GetAlphaAtLife for each
// particle's alpha.
class xC3dParticleEffectorAlphaRampSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorAlphaRampSettings, xI3dParticleEffectorSetting, 0x0950095E);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;
    xC3dParticleEffectorAlphaRampSettings();
    // The fraction is meant to lie between 0 and 1, where the constructor places the ramp's two
    // keys.
    float GetAlphaAtLife(float fraction) const { return m_oAlphaOverTime.EvalAt(fraction); }

    xCFloatRamp m_oAlphaOverTime;
};

class xC3dParticleEffectorAlphaRamp : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorAlphaRamp, xI3dParticleEffector, 0x0950095D);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
};
