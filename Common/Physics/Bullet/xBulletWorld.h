// The physics world on Bullet: its collision set-up, a discrete dynamics
// world stepped once per frame, the static objects it creates, ray casts,
// contact queries, collision groups and debug drawing.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Physics/Bullet/xBulletShapeCache.h"
#include "Common/Physics/World/xPhysicWorld.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

class xCBulletPhysicCharacter;
class xCBulletSoftRope;

class xCBulletWorld : public xIPhysicWorld
{
    xMETA_CLASS(xCBulletWorld, xIPhysicWorld, 0x0142F629);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // As the meta class makes it: fixed sub-steps of 1/60 s, at most 7 a frame.
    xCBulletWorld() : xCBulletWorld(1.0f / 60.0f, 7) {}
    // A maximum of 0 sub-steps runs one step of exactly each frame's delta.
    xCBulletWorld(float fixedStep, unsigned maxSubSteps);
    ~xCBulletWorld() override;
    xCBulletWorld(xCBulletWorld const&) = delete;
    xCBulletWorld& operator=(xCBulletWorld const&) = delete;

    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    void SetShowDebugDraw(bool show) override { m_bShowDebugDraw = show; }
    void Update(xSTime const& time) override;
    void SetGravity(xCVec3 const& gravity) override;
    xCVec3 GetGravity() const override;

    xIStaticBox* CreateStaticBox(xCPhysicFilter const& filter, xCVec3 const& halfExtent, bool kinematic) override;
    void DestroyStaticBox(xIStaticBox& object) override;
    xIStaticSphere* CreateStaticSphere(xCPhysicFilter const& filter, float radius, bool kinematic) override;
    void DestroyStaticSphere(xIStaticSphere& object) override;
    xIStaticCylinder* CreateStaticCylinder(xCPhysicFilter const& filter, float radius, float halfHeight,
                                           bool kinematic) override;
    void DestroyStaticCylinder(xIStaticCylinder& object) override;
    xIStaticConvex* CreateStaticConvex(xCPhysicFilter const& filter, xSTriangleMesh const& mesh,
                                       bool kinematic) override;
    void DestroyStaticConvex(xIStaticConvex& object) override;
    xIStaticTriangleMesh* CreateStaticTriangleMesh(xCPhysicFilter const& filter, xSTriangleMesh const& mesh,
                                                   bool kinematic) override;
    void DestroyStaticTriangleMesh(xIStaticTriangleMesh& object) override;
    // Built on the installed handle of a collision mesh, sharing its meshes through the cache.
    xIStaticSharedShapeList* CreateStaticSharedShapeList(xCPhysicFilter const& filter, void* installed,
                                                         bool kinematic) override;
    void DestroyStaticSharedShapeList(xIStaticSharedShapeList& object) override;
    xIDynamicBox* CreateDynamicBox(xCPhysicFilter const& filter, float mass, xCVec3 const& halfExtent) override;
    void DestroyDynamicBox(xIDynamicBox& object) override;
    xIDynamicSphere* CreateDynamicSphere(xCPhysicFilter const& filter, float mass, float radius) override;
    void DestroyDynamicSphere(xIDynamicSphere& object) override;
    xIDynamicCapsule* CreateDynamicCapsule(xCPhysicFilter const& filter, float mass, float radius,
                                           float totalHeight) override;
    void DestroyDynamicCapsule(xIDynamicCapsule& object) override;
    xIPhysicCharacter* CreateCharacter(xCPhysicFilter const& filter, float radius, float totalHeight,
                                       float stepHeight) override;
    void DestroyCharacter(xIPhysicCharacter& object) override;
    xIDynamicConvex* CreateDynamicConvex(xCPhysicFilter const& filter, float mass,
                                         xSTriangleMesh const& mesh) override;
    void DestroyDynamicConvex(xIDynamicConvex& object) override;
    xISoftRope* CreateSoftRope(xCPhysicFilter const& filter, unsigned elementCount, float elementMass,
                               float elementRadius, float elementLength) override;
    void DestroySoftRope(xISoftRope& object) override;

    void Add(xIPhysicObject& object) override;
    void Remove(xIPhysicObject& object) override;

    void RawRayCast(xCPhysicFilter const& filter, xCVec3 const& from, xCVec3 const& to,
                    xTPhysicRayHitCallback callback, void* userData) override;
    void RawRayCastRequest(xCPhysicRaycastFilter const& filter, xCVec3 const& from, xCVec3 const& to,
                           xTPhysicRayHitCallback callback, void* userData) override;
    void GetContacts(xCPhysicFilter const& filter, xIRigidObject& object, xTPhysicContactCallback callback,
                     void* userData) override;
    xSPhysicCollisionGroup const* CreateCollisionGroup() override;

    // Ghosts: detection volumes that Bullet sees as kinematic obstacles.
    xIRigidObject* CreateGhostBox(xCPhysicFilter const& filter, xCVec3 const& halfExtent);
    xIRigidObject* CreateGhostSphere(xCPhysicFilter const& filter, float radius);
    xIRigidObject* CreateGhostCylinder(xCPhysicFilter const& filter, float radius, float halfHeight);
    void DestroyGhostObject(xIRigidObject& object);

    // The ghost pair callbacks of the characters in this world form one
    // chain, each forwarding to the one before it and the first to the
    // world's own: a character that leaves takes only itself out.
    void _AddGhostPairCallback(xCBulletPhysicCharacter& character);
    void _RemoveGhostPairCallback(xCBulletPhysicCharacter& character);
    // The callback the pair cache calls now.
    btOverlappingPairCallback* _GetGhostPairCallback() const;
    // Ropes in this world, whose joints a body that goes breaks first.
    void _AddSoftRope(xCBulletSoftRope& rope) { m_vpSoftRopes.AddCopyIfNotFound(&rope); }
    void _RemoveSoftRope(xCBulletSoftRope& rope);
    // The ghost queries' list of manifolds, kept between them.
    btManifoldArray& _GrabManifoldScratch() { return m_aManifoldScratch; }

    btDiscreteDynamicsWorld& GetDynamicsWorld() { return m_oDynamicsWorld; }
    btDiscreteDynamicsWorld const& GetDynamicsWorld() const { return m_oDynamicsWorld; }
    xCBulletShapeCache& GetShapeCache() { return m_oShapeCache; }
    float GetFixedStep() const { return m_fFixedStep; }
    unsigned GetMaxSubSteps() const { return m_uMaxSubSteps; }

    bool m_bShowDebugDraw = false;

private:
    // Builds the object, adds it with the filter and returns it.
    template <class TObject, class... TArgs>
    TObject* _Create(xCPhysicFilter const& filter, TArgs const&... args);
    // Removes the object when it is still in a world, then deletes it.
    void _Destroy(xIPhysicObject& object);
    // Breaks the rope joints tied to the body, then destroys it.
    void _DestroyJoinable(xIRigidObject& object);
    void _LinkGhostPairCallbacks();

    btDefaultCollisionConfiguration m_oCollisionConfiguration;
    btCollisionDispatcher m_oDispatcher;
    btGhostPairCallback m_oGhostPairCallback;
    btDbvtBroadphase m_oBroadphase;
    btSequentialImpulseConstraintSolver m_oSolver;
    // Mutable: Bullet's debug drawing is not const, the engine's is.
    mutable btDiscreteDynamicsWorld m_oDynamicsWorld;
    float m_fFixedStep;
    unsigned m_uMaxSubSteps;
    xCBulletShapeCache m_oShapeCache;
    xCTVector<xSPhysicCollisionGroup*> m_vpCollisionGroups;
    xCTVector<xCBulletPhysicCharacter*> m_vpCharacters;
    xCTVector<xCBulletSoftRope*> m_vpSoftRopes;
    btManifoldArray m_aManifoldScratch;
};
