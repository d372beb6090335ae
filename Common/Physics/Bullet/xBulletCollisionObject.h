// Binds one Bullet collision object to its engine physics object: gives it
// its shape and the engine object as Bullet's user pointer, adds it to and
// removes it from the Bullet world with the object's filter, and places it.
#pragma once

#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xVec3.h"

class btCollisionObject;
class btCollisionShape;
class btDiscreteDynamicsWorld;
class xCPhysicFilter;
class xIPhysicObject;
class xIPhysicWorld;

class xCBulletCollisionObject
{
public:
    // A kinematic object gets exactly Bullet's kinematic flag; any other
    // keeps Bullet's static flag.
    xCBulletCollisionObject(xIPhysicObject& owner, btCollisionObject& object, btCollisionShape& shape, bool kinematic);
    ~xCBulletCollisionObject() { m_pObject = nullptr; }
    xCBulletCollisionObject(xCBulletCollisionObject const&) = delete;
    xCBulletCollisionObject& operator=(xCBulletCollisionObject const&) = delete;

    // Joins the Bullet world of the (Bullet) world once; a second call changes nothing.
    void AddedToWorld(xIPhysicWorld& world, xCPhysicFilter const& filter);
    // Leaves the Bullet world when it is in it.
    void RemovingFromWorld(xIPhysicWorld& world);
    void Activate(xIPhysicWorld& world, xCPhysicFilter const& filter, bool active);
    // A live object takes the new group and mask at once.
    void SetFilter(xCPhysicFilter const& filter);

    void SetPosition(xCVec3 const& position);
    void SetTransform(xCMatrix4 const& transform);
    void GetTransform(xCMatrix4& transform) const;
    void Translate(xCVec3 const& offset);
    // After a change of shape or scaling, the broadphase bounds follow.
    void ShapeChanged();
    bool IsKinematic() const;
    bool IsInBulletWorld() const;

    btCollisionObject* GetObject() const { return m_pObject; }

private:
    btCollisionObject* m_pObject;
    // The Bullet world the object is in, null when in none.
    btDiscreteDynamicsWorld* m_pBulletWorld = nullptr;
};
