// The settings of the effector that fades particles out near the camera:
// invisible inside the interval's minimum distance, untouched from its maximum.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"
#include "Common/Math/Values/xFloatInterval.h"

class xC3dParticleEffectorFadeNearCamSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorFadeNearCamSettings, xI3dParticleEffectorSetting, 0x0C16074D);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The setting part, then the fade interval.
    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;

    // Metres.
    xCFloatInterval m_oFadeInterval{1.0f, 3.0f};
};
