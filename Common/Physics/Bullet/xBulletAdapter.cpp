// The Bullet 3.24 adapter.
#include "Common/Physics/Bullet/xBulletAdapter.h"

#include "Common/Physics/Bullet/xBulletTriangleMeshShape.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>

// Supplies a one-triangle mesh for empty shapes and a character controller whose jumps and timed
// moves fit the physics code; the profiler call does nothing.
void xBtCleanProfilerMemory() {}

xCBulletTriangleIndexVertexArrayData const& xBtEmptyMeshArrays()
{
    // The mesh data keeps raw pointers to these arrays, so they are static and shared by all
    // callers.
    static float s_afVertex[3] = {0.0f, 0.0f, 0.0f};
    static xInt32 s_aiTriangle[3] = {0, 0, 0};
    static xCBulletTriangleIndexVertexArrayData const s_oData = [] {
        xCBulletTriangleIndexVertexArrayData oData;
        oData.m_piIndices = s_aiTriangle;
        oData.m_pfVertices = s_afVertex;
        oData.m_iTriangleCount = 1;
        // Three 4-byte indices per triangle; the vertex stride is likewise three floats.
        oData.m_iTriangleStride = 12;
        oData.m_iVertexCount = 1;
        oData.m_iVertexStride = 12;
        return oData;
    }();
    return s_oData;
}

xCBulletKinematicCharacterController::xCBulletKinematicCharacterController(btPairCachingGhostObject& ghost,
                                                                           btConvexShape& shape, float stepHeight)
    : btKinematicCharacterController(&ghost, &shape, stepHeight, btVector3(0.0f, 1.0f, 0.0f))
{
    // Must follow the base constructor, which is what turns the ghost.
    ghost.getWorldTransform().setBasis(btMatrix3x3::getIdentity());
    m_maxJumpHeight = 0.0f;
}

void xCBulletKinematicCharacterController::StartJump()
{
    if (onGround())
    {
        jump();
        return;
    }
    // Replaces the vertical speed rather than adding to it: falling at 4 with jump speed 10
    // becomes rising at 10.
    m_verticalVelocity = m_jumpSpeed;
    m_wasJumping = true;
}

void xCBulletKinematicCharacterController::SetMove(btVector3 const& velocity, float duration)
{
    // Bullet skips the whole step, falls and jumps included, of a zero velocity
    // given for a time; a zero walk direction still steps.
    if (velocity.fuzzyZero())
    {
        setWalkDirection(btVector3(0.0f, 0.0f, 0.0f));
        return;
    }
    // Without this, 0.1 s left over plus a new 0.02 s would move for 0.12 s.
    m_velocityTimeInterval = 0.0f;
    setVelocityForTimeInterval(velocity, duration);
}
