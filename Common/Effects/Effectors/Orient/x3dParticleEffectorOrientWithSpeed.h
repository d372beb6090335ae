// The effector that stretches particles along their motion.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"

// Holds the two ratios twice: once in the settings, where they are edited and stored, and once in
// the effector, where updates read them. OnSettingsChanged is the link that copies the first into
// the second.
class xC3dParticleEffectorOrientWithSpeedSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorOrientWithSpeedSettings, xI3dParticleEffectorSetting, 0x06133A4B);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;
    float GetSpeedRatio() const { return m_fSpeedRatio; }
    void UiSetSpeedRatio(float value);
    float GetAspectRatio() const { return m_fAspectRatio; }
    void UiSetAspectRatio(float value);

    // The stretch per unit of speed.
    float m_fSpeedRatio = 1.0f;
    // A plain factor on the Y half size, independent of speed.
    float m_fAspectRatio = 0.1f;
};

class xC3dParticleEffectorOrientWithSpeed : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorOrientWithSpeed, xI3dParticleEffector, 0x06133A49);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
    // The active flag and the cached copies.
    void OnSettingsChanged() override;

    // Both copies start equal to the settings' defaults, so an update before OnSettingsChanged
    // behaves as with default settings.
    float m_fSpeedRatio = 1.0f;
    float m_fAspectRatio = 0.1f;
};
