// The effector that gives particles random orientation axes.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"
#include "Common/Math/Values/xVec3.h"

class xC3dParticleEffectorRandomOrientSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorRandomOrientSettings, xI3dParticleEffectorSetting, 0x0BCE5887);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;

    xCVec3 m_v3AngleMin{0.0f, 0.0f, 0.0f};
    xCVec3 m_v3AngleMax{0.0f, 0.0f, 0.0f};
    // Edited but not stored: a loaded setting treats newly born particles only.
    bool m_bOnStartOnly = true;
};

class xC3dParticleEffectorRandomOrient : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorRandomOrient, xI3dParticleEffector, 0x0BCE5886);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
};
