// The effector that gives particles a fixed orientation, or the effect's one at their birth.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xQuaternion.h"

class xC3dParticleEffectorForceOrientSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorForceOrientSettings, xI3dParticleEffectorSetting, 0x082775C0);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;
    xCQuaternion const& GetOrientation() const { return m_qOrientation; }
    void UiSetOrientation(xCQuaternion const& value);

    // Particles take the effect's orientation at their birth and keep it.
    bool m_bLocalOnInit = false;
    xCQuaternion m_qOrientation;
};

class xC3dParticleEffectorForceOrient : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorForceOrient, xI3dParticleEffector, 0x082775BF);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
    // The active flag and the cached copies.
    void OnSettingsChanged() override;
    void SetTransform(xCMatrix4 const& transform) override { m_m4Transform = transform; }

    xCMatrix4 m_m4Transform = xCMatrix4::Identity;
    xCQuaternion m_qOrientation;
};
