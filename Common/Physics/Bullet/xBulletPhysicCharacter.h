// The physics character on Bullet: a capsule on a pair-caching ghost that
// Bullet's kinematic character controller moves as an action of the world,
// and the ghost pair callback that records the ghost's overlaps while it is
// in a world. Positions given and read are its feet, half its height below
// the capsule's centre.
#pragma once

#include "Common/Physics/Bullet/xBulletAdapter.h"
#include "Common/Physics/World/xPhysicCharacter.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCallback.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

class btDiscreteDynamicsWorld;

class xCBulletPhysicCharacter : public xIPhysicCharacter, public btOverlappingPairCallback
{
    xMETA_CLASS(xCBulletPhysicCharacter, xIPhysicCharacter, 0x0148C28F);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCBulletPhysicCharacter() : xCBulletPhysicCharacter(0.5f, 2.0f, 0.2f) {}
    // Below twice the radius the capsule is a sphere; the half height stays height / 2.
    xCBulletPhysicCharacter(float radius, float height, float stepHeight);
    ~xCBulletPhysicCharacter() override;

    // The ghost joins the Bullet world, the controller its actions and this
    // callback the world's chain of ghost pair callbacks.
    void _AddedToWorld(xIPhysicWorld& world) override;
    void _RemovingFromWorld() override;
    // Wakes the ghost; the character stays in the world either way.
    void _Activate(bool active) override;
    // A ghost in the Bullet world joins it again with the new group and mask.
    void _SetFilter(xCPhysicFilter const& filter) override;

    float GetFallSpeed() const override { return m_oController.getFallSpeed(); }
    void SetFallSpeed(float speed) override { m_oController.setFallSpeed(speed); }
    float GetJumpHeight() const override { return m_oController.GetMaxJumpHeight(); }
    void SetJumpHeight(float height) override { m_oController.setMaxJumpHeight(height); }
    void SetJumpUpSpeed(float speed) override { m_oController.setJumpSpeed(speed); }
    // Downward, positive; the world's gravity does not act on the character.
    float GetGravity() const override { return m_oController.GetGravity(); }
    void SetGravity(float gravity) override { m_oController.SetGravity(gravity); }
    float GetHalfHeight() const override { return m_fHalfHeight; }
    float GetMaxSlope() const override { return m_oController.getMaxSlope(); }
    void SetMaxSlope(float slope) override { m_oController.setMaxSlope(slope); }
    void SetPosition(xCVec3 const& feet) override;
    xCVec3 GetPosition() const override;
    void SetRotation(xCQuaternion const& rotation) override;
    // Places the capsule's centre, not the feet.
    void SetTransform(xCMatrix4 const& transform) override;
    void SetMove(xCVec3 const& velocity, float duration) override;
    // Starts a jump on ground and in the air alike.
    void Jump() override;
    bool IsOnGround() const override { return m_oController.onGround(); }

    // Forward to the callback this one replaced, then record the overlaps of
    // this character's ghost; the end of an overlap reaches any ghost.
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}

    // Set by the world that chains the callbacks.
    void _SetPreviousPairCallback(btOverlappingPairCallback* previous) { m_pPreviousCallback = previous; }
    btOverlappingPairCallback* _GetPreviousPairCallback() const { return m_pPreviousCallback; }

    btPairCachingGhostObject const& GetGhost() const { return m_oGhost; }
    btCapsuleShape const& GetCapsule() const { return m_oCapsule; }
    xCBulletKinematicCharacterController const& GetController() const { return m_oController; }

private:
    void _JoinBulletWorld(xCPhysicFilter const& filter);

    btPairCachingGhostObject m_oGhost;
    btCapsuleShape m_oCapsule;
    xCBulletKinematicCharacterController m_oController;
    btOverlappingPairCallback* m_pPreviousCallback = nullptr;
    float m_fHalfHeight;
    // The depth the controller's downward sweep lets the capsule sink into the
    // ground it rests on (the world's allowed sweep penetration): the feet are
    // that much above the capsule's bottom, so a resting character reports
    // the ground's height.
    float m_fRestSink = 0.0f;
    btDiscreteDynamicsWorld* m_pBulletWorld = nullptr;
};
