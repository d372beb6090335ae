// The effector that adds a constant acceleration.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"
#include "Common/Math/Values/xVec3.h"

class xC3dParticleEffectorForceFieldSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorForceFieldSettings, xI3dParticleEffectorSetting, 0x04BC310B);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;
    xCVec3 const& GetForceDir() const { return m_v3Force; }
    void UiSetForceDir(xCVec3 const& force);

    // Units per second squared.
    xCVec3 m_v3Force{0.0f, 0.0f, 0.0f};
    // The force is given in the effect's frame.
    bool m_bLocal = false;
};

class xC3dParticleEffectorForceField : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorForceField, xI3dParticleEffector, 0x000016AE);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
    // The active flag and the setting's force as it stands.
    void OnSettingsChanged() override;
    // The setting's force, turned into the effect's frame when it is local.
    void SetTransform(xCMatrix4 const& transform) override;

    xCVec3 m_v3ForceInUse{0.0f, 5.0f, 0.0f};
};
