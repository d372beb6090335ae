// The virtual-stick component's stored form and its directions.
#include "Common/Game/Objects/xGoCptVirtualStick.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Engine/xGame.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xVecUtils.h"
#include "Common/Render/Cameras/xCamera.h"

#include <cmath>

// Turns the input stick's position into movement directions. The view-related form rotates it by a
// camera's flat directions, and the object-related form turns that result into a heading's frame.
// Both give zero inside a circular dead zone, while GetAbsolutePosition cuts each axis separately.
xREGISTER_CLASS(xCGoCptVirtualStick);

void xCGoCptVirtualStick::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Virtual stick component"_xs).Icon(xIcons::JoyStick);
}

bool xCGoCptVirtualStick::Serialize(xISerializer& serializer)
{
    return xCGoComponent::Serialize(serializer) && m_oStick.Serialize(serializer, nullptr) &&
           serializer.Serialize(m_fDeadZone, nullptr);
}

bool xCGoCptVirtualStick::_IsInDeadZone(xCVec2 const& position) const
{
    // Comparing squares avoids a root, and the rim counts as inside. With 0.4, (0.3, 0.2) gives
    // 0.13 against 0.16 and is dead.
    return position.m_fX * position.m_fX + position.m_fY * position.m_fY <= m_fDeadZone * m_fDeadZone;
}

xCVec2 xCGoCptVirtualStick::GetAbsolutePosition() const
{
    return xDeadZone0(m_oStick.GetPosition(), m_fDeadZone);
}

xCVec2 xCGoCptVirtualStick::ComputeViewRelatedPosition(xCCamera const& camera) const
{
    xCVec2 const vStick = m_oStick.GetPosition();
    if (_IsInDeadZone(vStick))
        return xCVec2(0.0f, 0.0f);
    xCVec3 const vLeft = camera.GetLeftDirFlat();
    xCVec3 const vAt = camera.GetAtDirFlat();
    // Stick y points down and the camera vector points left, hence both minus signs. Stick (0, -1)
    // with the camera looking along +Z gives (0, 1), straight ahead.
    return xCVec2(-(vStick.m_fY * vAt.m_fX) - vStick.m_fX * vLeft.m_fX,
                  -(vStick.m_fY * vAt.m_fZ) - vStick.m_fX * vLeft.m_fZ);
}

xCVec2 xCGoCptVirtualStick::ComputeViewRelatedPosition() const
{
    xIGame* const pGame = GetGame();
    if (!pGame)
        return xCVec2(0.0f, 0.0f);
    return ComputeViewRelatedPosition(pGame->IsFreeCamEnabled() ? pGame->GetFreeCamera() : pGame->GrabCamera());
}

xCVec2 xCGoCptVirtualStick::ComputeObjectRelatedFlatPosition(xCCamera const& camera, float angle) const
{
    if (_IsInDeadZone(m_oStick.GetPosition()))
        return xCVec2(0.0f, 0.0f);
    xCVec2 const vView = ComputeViewRelatedPosition(camera);
    // The constant is three quarters of a turn, which makes the first result -x cos(angle) + z
    // sin(angle). The second is the part along the heading. At angle 0, (1, 0) becomes (-1, 0) and
    // (0, 1) stays.
    float const fBack = angle + 4.712389f;
    return xCVec2(vView.m_fX * std::sin(fBack) + vView.m_fY * std::cos(fBack),
                  vView.m_fX * std::sin(angle) + vView.m_fY * std::cos(angle));
}

void xCGoCptVirtualStick::DebugDraw3d(xCImRenderer const& renderer, xCVec3 const& centre, float radius,
                                      xCImDrawOpt const& opt) const
{
    renderer.DrawCircle(centre, radius, xCVec3::UnitX, xCVec3::UnitZ, xCImDrawOpt::DefaultValues);
    xIGame* const pGame = GetGame();
    // The arrow follows GrabCamera even in free-camera mode, so it can differ from the overload
    // without arguments. Its length grows with the stick's deflection.
    xCVec2 const vDir = pGame ? ComputeViewRelatedPosition(pGame->GrabCamera()) : xCVec2(0.0f, 0.0f);
    renderer.DrawArrow(centre, centre + xCVec3(vDir.m_fX * radius, 0.0f, vDir.m_fY * radius), 0.3f, opt);
}
