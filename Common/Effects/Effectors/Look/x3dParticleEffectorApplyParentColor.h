// The effector that multiplies the colour by the parent particle's.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"

// Multiplies a sub-effect's particle colours by that of the particle it plays on. The setting adds
// no values to its base and serves to name the runtime class, while the runtime takes its one
// input from the context passed to UpdateTank.
class xC3dParticleEffectorApplyParentColorSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorApplyParentColorSettings, xI3dParticleEffectorSetting, 0x06D24BF1);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;

};

class xC3dParticleEffectorApplyParentColor : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorApplyParentColor, xI3dParticleEffector, 0x06D24BED);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
};
