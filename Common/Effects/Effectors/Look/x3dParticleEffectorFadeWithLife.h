// The effector that sets each particle's alpha to its remaining share of life.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"

// Settings without fields of their own, kept so that the effector still has a registered,
// serializable settings type whose GetRuntimeClass leads to it.
class xC3dParticleEffectorFadeWithLifeSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorFadeWithLifeSettings, xI3dParticleEffectorSetting, 0x04BCCE27);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;

};

// Holds no state between updates; alpha is worked out afresh from the life fraction on each call.
class xC3dParticleEffectorFadeWithLife : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorFadeWithLife, xI3dParticleEffector, 0x000016B0);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
};
