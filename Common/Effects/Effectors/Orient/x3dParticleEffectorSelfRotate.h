// The effector that spins particles and accelerates their spin.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"

// Pairs the saved, editable spin values with the runtime effector that applies them. The effector
// holds its own copies of speed and acceleration, refreshed by OnSettingsChanged and read by
// UpdateTank.
class xC3dParticleEffectorSelfRotateSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorSelfRotateSettings, xI3dParticleEffectorSetting, 0x04BF374A);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;
    float GetSpeed() const { return m_fSpeed; }
    void UiSetSpeed(float value);
    float GetAcceleration() const { return m_fAcceleration; }
    void UiSetAcceleration(float value);

    // Radians per second: the default of pi is half a turn each second.
    float m_fSpeed = 3.1415927f;
    float m_fAcceleration = 0.0f;
};

class xC3dParticleEffectorSelfRotate : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorSelfRotate, xI3dParticleEffector, 0x04BF36BE);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
    // The active flag and the cached copies.
    void OnSettingsChanged() override;

    // Starts with the same defaults as the settings, so an update before the first
    // OnSettingsChanged still has defined values.
    float m_fSpeed = 3.1415927f;
    float m_fAcceleration = 0.0f;
};
