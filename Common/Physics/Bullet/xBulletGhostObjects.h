// The Bullet ghost objects: detection volumes (box, sphere, cylinder) that
// Bullet sees as kinematic obstacles and that remember every object whose
// bounds overlap theirs; their contact-point and overlap queries.
#pragma once

#include "Common/Basis/Reflection/xTypedPtr.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Physics/Bullet/xBulletCollisionObject.h"
#include "Common/Physics/World/xRigidObject.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <utility>

class xCBulletWorld;

// One penetrating contact point of a ghost.
struct xCGhostCollisionData
{
    // On the ghost, in world space.
    xCVec3 m_v3Point;
    // From the ghost towards the other object.
    xCVec3 m_v3Normal;
    // The other object's point less the ghost's: its length is the depth.
    xCVec3 m_v3Penetration;
    xUInt16 m_uGroup = 0;
    xIPhysicObject* m_pObject = nullptr;
    xCTypedPtr m_oOwner;
};

// One object whose bounds overlap a ghost's.
struct xCGhostIntersectData
{
    xUInt16 m_uGroup = 0;
    xIPhysicObject* m_pObject = nullptr;
    xCTypedPtr m_oOwner;
};

// Both fill the caller's vector anew, keeping its storage, from the ghost's
// own pairs, whose contacts they compute first.
void xBtGetGhostCollisionPoints(xCBulletWorld& world, btPairCachingGhostObject& ghost,
                                xCTVector<xCGhostCollisionData>& points);
void xBtGetGhostIntersectObject(xCBulletWorld& world, btPairCachingGhostObject& ghost,
                                xCTVector<xCGhostIntersectData>& objects);

template <class TShape>
class xCTBulletGhostObject : public xIRigidObject
{
public:
    void _AddedToWorld(xIPhysicWorld& world) override
    {
        xIRigidObject::_AddedToWorld(world);
        if (IsActive())
            m_oBinding.AddedToWorld(world, GetFilter());
    }
    void _RemovingFromWorld() override
    {
        if (xIPhysicWorld* const pWorld = GetWorld())
            m_oBinding.RemovingFromWorld(*pWorld);
        xIRigidObject::_RemovingFromWorld();
    }
    void _Activate(bool active) override
    {
        xIRigidObject::_Activate(active);
        if (xIPhysicWorld* const pWorld = GetWorld())
            m_oBinding.Activate(*pWorld, GetFilter(), active);
    }
    void _SetFilter(xCPhysicFilter const& filter) override
    {
        xIRigidObject::_SetFilter(filter);
        m_oBinding.SetFilter(filter);
    }
    void SetPosition(xCVec3 const& position) override { m_oBinding.SetPosition(position); }
    void SetTransform(xCMatrix4 const& transform) override { m_oBinding.SetTransform(transform); }
    void GetTransform(xCMatrix4& transform) const override { m_oBinding.GetTransform(transform); }
    void SetLocalScaling(xCVec3 const& scaling) override
    {
        m_oShape.setLocalScaling(btVector3(scaling.m_fX, scaling.m_fY, scaling.m_fZ));
        m_oBinding.ShapeChanged();
    }
    void* _GetApiCollisionObject() override { return &m_oGhost; }

    // The world is the one the ghost is in.
    void GetGhostCollisionPoints(xCBulletWorld& world, xCTVector<xCGhostCollisionData>& points)
    {
        xBtGetGhostCollisionPoints(world, m_oGhost, points);
    }
    btPairCachingGhostObject const& GetGhost() const { return m_oGhost; }

protected:
    // Exactly Bullet's kinematic flag: an obstacle as well as a detector.
    template <class... TArgs>
    explicit xCTBulletGhostObject(TArgs&&... shapeArgs)
        : m_oShape(std::forward<TArgs>(shapeArgs)...), m_oBinding(*this, m_oGhost, m_oShape, true)
    {
    }
    ~xCTBulletGhostObject() override
    {
        if (xIPhysicWorld* const pWorld = GetWorld())
            m_oBinding.RemovingFromWorld(*pWorld);
    }

    TShape m_oShape;
    btPairCachingGhostObject m_oGhost;
    xCBulletCollisionObject m_oBinding;
};

class xCBulletGhostBox : public xCTBulletGhostObject<btBoxShape>
{
    xMETA_CLASS(xCBulletGhostBox, xIRigidObject, 0x0D18221C);

public:
    xCBulletGhostBox() : xCBulletGhostBox(btVector3(1.0f, 1.0f, 1.0f)) {}
    explicit xCBulletGhostBox(btVector3 const& halfExtent) : xCTBulletGhostObject(halfExtent) {}

    void GetGhostIntersect(xCBulletWorld& world, xCTVector<xCGhostIntersectData>& objects)
    {
        xBtGetGhostIntersectObject(world, m_oGhost, objects);
    }
};

class xCBulletGhostSphere : public xCTBulletGhostObject<btSphereShape>
{
    xMETA_CLASS(xCBulletGhostSphere, xIRigidObject, 0x0D17FF66);

public:
    xCBulletGhostSphere() : xCBulletGhostSphere(1.0f) {}
    explicit xCBulletGhostSphere(float radius) : xCTBulletGhostObject(radius) {}
};

// Upright along Y.
class xCBulletGhostCylinder : public xCTBulletGhostObject<btCylinderShape>
{
    xMETA_CLASS(xCBulletGhostCylinder, xIRigidObject, 0x0D1825E9);

public:
    xCBulletGhostCylinder() : xCBulletGhostCylinder(1.0f, 1.0f) {}
    xCBulletGhostCylinder(float radius, float halfHeight)
        : xCTBulletGhostObject(btVector3(radius, halfHeight, radius))
    {
    }
};
