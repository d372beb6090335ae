// The spherical camera: stored form, start and orbit.
#include "Common/Physics/Game/xSphericalCameraGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Physics/World/xPhysicFilter.h"
#include "Common/Physics/World/xPhysicWorld.h"
#include "Common/Render/Cameras/xCamera.h"

#include <algorithm>
#include <cmath>

// Orbits a camera's eye around its smoothed look-at point. GameStart turns the object's placed
// position into spherical coordinates, and ApplyToCamera then turns these by the input, casts rays
// to find an unblocked radius and writes the eye to both the camera and the object. Longitude and
// latitude carry over in m_oSpherical from one call to the next, while the radius starts again
// from its normal value each time.
xREGISTER_CLASS(xCSphericalCameraGo);

namespace
{
char const* const c_szTag = "xSphericalCameraGo";
// Serialize writes this layout when saving, so a new stored field needs both a higher number here
// and its own version test there.
constexpr xUInt16 c_uCurrentMinor = 3;
constexpr float c_fHalfPi = 1.5707964f;
constexpr float c_fTwoPi = 6.2831853f;
// Each blocked try shortens the radius by this share of its range.
constexpr float c_fRadiusStep = 0.125f;

bool _xHeld(unsigned key)
{
    return xCInputModule::GetKeyState(key).IsPressed();
}
} // namespace

void xCSphericalCameraGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Spherical camera"_xs).Version(1, c_uCurrentMinor).Icon(xIcons::Camera);
    oClass.Category("Spherical Camera"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0314E9A2, m_fSphericalRadiusNormal);
    xMETA_ATTRIBUTE(oClass, 0x0314E9A3, m_fSphericalRadiusMin);
    xMETA_ATTRIBUTE(oClass, 0x0B64F083, m_fSphericalSpeedX);
    xMETA_ATTRIBUTE(oClass, 0x0B64F084, m_fSphericalSpeedY);
    auto& rLatitude = xMETA_ATTRIBUTE(oClass, 0x02A736E8, m_fLatitudeMinMax);
    rLatitude.SetLabel("Latitude Min Max"_xs);
    // The value is a margin kept from the poles: ApplyToCamera allows latitudes up to half pi less
    // this. The upper bound keeps that limit from turning negative, which would put the bounds of
    // its std::clamp in the wrong order.
    rLatitude.Clamp(0.1f, c_fHalfPi);
    oClass.Category(xCTStr<char>());
}

bool xCSphericalCameraGo::Serialize(xISerializer& serializer)
{
    if (!xCCameraGameObject::Serialize(serializer) || !serializer.Serialize(m_fSphericalRadiusNormal, nullptr))
        return false;
    // Saving writes every field; loading reads only those the stored minor knows, and the others
    // keep the values they had.
    xUInt16 const uMinor =
        serializer.IsSaving() ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (uMinor >= 1 && !serializer.Serialize(m_fSphericalRadiusMin, nullptr))
        return false;
    if (uMinor >= 2 && (!serializer.Serialize(m_fSphericalSpeedX, nullptr) ||
                        !serializer.Serialize(m_fSphericalSpeedY, nullptr)))
        return false;
    return uMinor < 3 || serializer.Serialize(m_fLatitudeMinMax, nullptr);
}

void xCSphericalCameraGo::GameStart()
{
    xCCameraGameObject::GameStart();
    // The offset runs from target to eye, the same direction in which ApplyToCamera adds it back.
    m_oSpherical.Set(GetPos() - ComputeTargetPosition());
    // The inner max keeps the upper bound from falling below the lower one, as std::clamp
    // requires: a minimum of 6 with a normal radius of 5 gives 6. With the defaults, a distance of
    // 8 becomes 5 and one of 0.5 becomes 1.
    m_oSpherical.m_fRadius = std::clamp(m_oSpherical.m_fRadius, m_fSphericalRadiusMin,
                                        std::max(m_fSphericalRadiusMin, m_fSphericalRadiusNormal));
    if (!GetScene() || !GetScene()->GetPhysicWorld())
        xLog(xSLogLevel::Error, c_szTag, "\"%s\": no physics world in its scene, the view is not cleared",
             GetGoName().Sz());
}

void xCSphericalCameraGo::ApplyToCamera(xCCamera& camera)
{
    xCCameraGameObject::ApplyToCamera(camera);
    xCVec3 const v3Target = GetSmoothedLookAt();
    xCGameScene* const pScene = GetScene();
    // Without a scene the delta is zero, so stick and keys turn nothing.
    float const fDt = pScene ? pScene->GetGameTime().m_fDelta : 0.0f;

    xCVec2 v2Input = xCInputModule::GetFirstPadState().m_oRightStick.GetPosition();
    // Keys add to the stick, and opposite keys cancel out.
    v2Input.m_fX += (_xHeld(xSInputKey::KEY_D) ? 1.0f : 0.0f) - (_xHeld(xSInputKey::KEY_Q) ? 1.0f : 0.0f);
    v2Input.m_fY += (_xHeld(xSInputKey::KEY_Z) ? 1.0f : 0.0f) - (_xHeld(xSInputKey::KEY_S) ? 1.0f : 0.0f);
    v2Input = v2Input * fDt;
    // The mouse delta is already a movement, not a rate, so it is added after the scaling by time.
    if (_xHeld(xSInputKey::KEY_MouseButtonRight))
        v2Input = v2Input + xCInputModule::GetMousePosState().m_vRelativeDelta;

    // fmod keeps the sign, so the angle stays between minus and plus two pi: 6.4 becomes about
    // 0.117 and -6.4 about -0.117.
    m_oSpherical.m_fLongitude = std::fmod(m_oSpherical.m_fLongitude + v2Input.m_fX * m_fSphericalSpeedX, c_fTwoPi);
    // The default margin of 0.196 gives a limit of about 1.374 radians.
    float const fLatitudeLimit = c_fHalfPi - m_fLatitudeMinMax;
    m_oSpherical.m_fLatitude = std::clamp(
        std::clamp(m_oSpherical.m_fLatitude + v2Input.m_fY * m_fSphericalSpeedY, -fLatitudeLimit, fLatitudeLimit),
        -c_fHalfPi, c_fHalfPi);
    // Starting from the full radius lets the eye move out again once nothing blocks it.
    m_oSpherical.m_fRadius = m_fSphericalRadiusNormal;

    // Only static objects hide the target.
    xCPhysicFilter const oFilter(0xFFFF, xCPhysicFilter::DefaultStatic.m_uGroup);
    xIPhysicWorld* const pWorld = pScene ? pScene->GetPhysicWorld() : nullptr;
    xCVec3 v3Eye;
    // With radii 5 and 1 the step is 0.5, so blocked tries go 5, 4.5 and so on down to 1. The next
    // subtraction gives 0.5 and ends the loop, with v3Eye still at the place computed for 1.
    // Without a physics world the first try is taken.
    for (;;)
    {
        xCVec3 v3Offset;
        v3Offset.Set(m_oSpherical);
        v3Eye = v3Target + v3Offset;
        if (!pWorld || !pWorld->RayCast(oFilter, v3Eye, v3Target, nullptr, nullptr, nullptr))
            break;
        float const fStep = (m_fSphericalRadiusNormal - m_fSphericalRadiusMin) * c_fRadiusStep;
        m_oSpherical.m_fRadius -= fStep;
        // Below the shortest radius the last try stays; a range of no length never shortens.
        if (m_oSpherical.m_fRadius < m_fSphericalRadiusMin || fStep <= 0.0f)
            break;
    }
    camera.SetLookAt(v3Target, true);
    camera.SetPos(v3Eye);
    SetCurPos(v3Eye);
}
