// The spherical camera: a camera object whose eye orbits its target on a
// sphere, turned by the right stick, four keys and the mouse, and pulled in
// towards the target while static geometry hides it.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Common/Math/Values/xSpherical.h"

class xCSphericalCameraGo : public xCCameraGameObject
{
    xMETA_CLASS(xCSphericalCameraGo, xCCameraGameObject, 0x0314E9A1u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCSphericalCameraGo() = default;
    ~xCSphericalCameraGo() override = default;

    // After the camera object: the normal radius, then what each minor added.
    bool Serialize(xISerializer& serializer) override;
    // The eye's place around the target, its radius clamped to the limits.
    void GameStart() override;
    // The base's view, then the orbit from this frame's input, shortened
    // while a static object lies between eye and target.
    void ApplyToCamera(xCCamera& camera) override;

    xCSpherical const& GetSpherical() const { return m_oSpherical; }

    float m_fSphericalRadiusNormal = 5.0f;
    float m_fSphericalRadiusMin = 1.0f;
    float m_fSphericalSpeedX = -3.1415927f;
    float m_fSphericalSpeedY = 1.5707964f;
    float m_fLatitudeMinMax = 0.19634955f;

private:
    xCSpherical m_oSpherical;
};
