// The virtual-stick component: gives its game object the input module's
// virtual stick (an on-screen position, direction keys or the first pad's
// stick) as a movement direction with a dead zone, raw, relative to a
// camera's view in the horizontal plane, or relative to an object's heading.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Input/xInputVirtualStick.h"
#include "Common/Math/Values/xVec2.h"

class xCCamera;
class xCImDrawOpt;

class xCGoCptVirtualStick : public xCGoComponent
{
    xMETA_CLASS(xCGoCptVirtualStick, xCGoComponent, 0x0167202Du);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoCptVirtualStick() = default;
    xCGoCptVirtualStick(xCGoCptVirtualStick const& other) = default;
    ~xCGoCptVirtualStick() override = default;

    // The component, the stick, the dead zone.
    bool Serialize(xISerializer& serializer) override;

    // The stick's position, each component of at most the dead zone read as 0
    // (x right, y down).
    xCVec2 GetAbsolutePosition() const;
    // The stick as a world direction in the X-Z plane, given as (x, z): up on
    // the stick is ahead of the camera. (0, 0) inside the dead zone's circle.
    xCVec2 ComputeViewRelatedPosition(xCCamera const& camera) const;
    // The same for the game's view: its free camera while free-camera mode is
    // on, else its camera; (0, 0) without a game.
    xCVec2 ComputeViewRelatedPosition() const;
    // The view-related direction in the frame of an object heading at angle
    // (radians).
    xCVec2 ComputeObjectRelatedFlatPosition(xCCamera const& camera, float angle) const;
    // A circle of the radius around the centre and an arrow towards the
    // view-related direction for the game's camera.
    void DebugDraw3d(xCImRenderer const& renderer, xCVec3 const& centre, float radius, xCImDrawOpt const& opt) const;

    xCInputVirtualStickState m_oStick{true};
    float m_fDeadZone = 0.4f;

private:
    bool _IsInDeadZone(xCVec2 const& position) const;
};
