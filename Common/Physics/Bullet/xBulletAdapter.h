// Where the Bullet library we build against (Debian's 3.24, single
// precision) differs from the one the physics code was written for: one
// place for each difference.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <LinearMath/btScalar.h>

static_assert(sizeof(btScalar) == sizeof(float), "the physics code needs Bullet's single-precision build");

// Bullet keeps collision groups and masks as int (older releases as short).
// The 16-bit filter values go in sign-extended, as the signed 16-bit values
// they were: ANDs of two such values are zero exactly when the 16-bit ANDs
// are, so every group and mask test keeps its answer.
inline int xBtFilterValue(xUInt16 value)
{
    return int(xInt16(value));
}

// The 16 bits a Bullet group or mask was made from.
inline xUInt16 xBtFilterBits(int value)
{
    return xUInt16(value & 0xFFFF);
}

// Frees the memory of Bullet's profiler tree. Debian's build defines
// BT_NO_PROFILE and exports no profile manager, so there is none to free.
void xBtCleanProfilerMemory();

class xCBulletTriangleIndexVertexArrayData;

// Bullet 3.24 cannot build the tree of a mesh without triangles (it writes
// through a null node). Such a mesh is given this one degenerate triangle,
// which no ray or contact finds.
xCBulletTriangleIndexVertexArrayData const& xBtEmptyMeshArrays();

// Bullet 3.24's kinematic character controller as the physics character
// drives it. Where 3.24 differs:
// - it takes an up vector (the character's is (0, 1, 0)) and turns its ghost
//   from its own first up axis (Z) to that one when it is built: the ghost's
//   rotation is set back to none;
// - gravity is a vector whose direction becomes the up axis (and turns the
//   ghost again): the scalar downward gravity is kept here, 0 included;
// - jump() does not test canJump, and the vertical velocity and the jump mark
//   are protected: StartJump reaches them;
// - the maximum jump height has no getter and starts unset: it starts at 0;
// - setVelocityForTimeInterval adds the interval to what is left of the last
//   one: a move here replaces the last one.
class xCBulletKinematicCharacterController : public btKinematicCharacterController
{
public:
    xCBulletKinematicCharacterController(btPairCachingGhostObject& ghost, btConvexShape& shape, float stepHeight);

    float GetGravity() const { return m_gravity; }
    void SetGravity(float gravity) { m_gravity = gravity; }
    float GetMaxJumpHeight() const { return m_maxJumpHeight; }
    float GetVerticalVelocity() const { return m_verticalVelocity; }
    // The upward speed becomes the jump speed and the controller jumps, on
    // ground or in the air.
    void StartJump();
    // Moves at the velocity for that much simulated time from now.
    void SetMove(btVector3 const& velocity, float duration);
};
