// The walking character of the physics world: a capsule that moves, falls,
// jumps and climbs slopes up to a limit.
#pragma once

#include "Common/Math/Values/xVec3.h"
#include "Common/Physics/World/xPhysicObject.h"

// Drives a walking capsule through an abstract interface: callers ask for moves and jumps instead
// of applying forces, and can query whether it stands on the ground. It derives from the physics
// object directly, not from the dynamic bodies, so it has no mass or friction calls of its own.
class xCMatrix4;
class xCQuaternion;

class xIPhysicCharacter : public xIPhysicObject
{
    xMETA_ABSTRACT_CLASS(xIPhysicCharacter, xIPhysicObject, 0x0142F681);

public:
    virtual float GetFallSpeed() const = 0;
    virtual void SetFallSpeed(float speed) = 0;
    virtual float GetJumpHeight() const = 0;
    virtual void SetJumpHeight(float height) = 0;
    // Has no getter, unlike the jump height, so a caller needing the value later must keep it.
    virtual void SetJumpUpSpeed(float speed) = 0;
    virtual float GetGravity() const = 0;
    virtual void SetGravity(float gravity) = 0;
    virtual float GetHalfHeight() const = 0;
    virtual float GetMaxSlope() const = 0;
    virtual void SetMaxSlope(float slope) = 0;
    virtual void SetPosition(xCVec3 const& position) = 0;
    virtual xCVec3 GetPosition() const = 0;
    virtual void SetRotation(xCQuaternion const& rotation) = 0;
    virtual void SetTransform(xCMatrix4 const& transform) = 0;
    virtual void SetMove(xCVec3 const& move, float time) = 0;
    virtual void Jump() = 0;
    virtual bool IsOnGround() const = 0;
};
