// The Bullet ghost objects: detection volumes (box, sphere, cylinder) that
// Bullet sees as kinematic obstacles and that remember every object whose
// bounds overlap theirs; their contact-point and overlap queries.
#pragma once

#include "Common/Basis/Reflection/xTypedPtr.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Physics/Bullet/xBulletStaticObjects.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>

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

// A static object on a ghost, always kinematic: an obstacle as well as a detector.
template <class TShape>
class xCTBulletGhostObject : public xCTBulletStaticObject<xIRigidObject, TShape, btPairCachingGhostObject>
{
    using xTBase = xCTBulletStaticObject<xIRigidObject, TShape, btPairCachingGhostObject>;

public:
    // The world is the one the ghost is in.
    void GetGhostCollisionPoints(xCBulletWorld& world, xCTVector<xCGhostCollisionData>& points)
    {
        xBtGetGhostCollisionPoints(world, this->m_oObject, points);
    }
    btPairCachingGhostObject const& GetGhost() const { return this->m_oObject; }

protected:
    template <class... TArgs>
    explicit xCTBulletGhostObject(TArgs&&... shapeArgs) : xTBase(true, std::forward<TArgs>(shapeArgs)...)
    {
    }
};

class xCBulletGhostBox : public xCTBulletGhostObject<btBoxShape>
{
    xMETA_CLASS(xCBulletGhostBox, xIRigidObject, 0x0D18221C);

public:
    xCBulletGhostBox() : xCBulletGhostBox(btVector3(1.0f, 1.0f, 1.0f)) {}
    explicit xCBulletGhostBox(btVector3 const& halfExtent) : xCTBulletGhostObject(halfExtent) {}

    void GetGhostIntersect(xCBulletWorld& world, xCTVector<xCGhostIntersectData>& objects)
    {
        xBtGetGhostIntersectObject(world, m_oObject, objects);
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
