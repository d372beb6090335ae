// The binding of a Bullet collision object to its engine object.
#include "Common/Physics/Bullet/xBulletCollisionObject.h"

#include "Common/Physics/Bullet/xBulletAdapter.h"
#include "Common/Physics/Bullet/xBulletTransform.h"
#include "Common/Physics/Bullet/xBulletWorld.h"

// Ties one Bullet collision object to its shape and engine owner and carries it in and out of a
// Bullet world. Object, shape and owner are held by pointer, not copied, so they must outlive
// their use by Bullet. m_pBulletWorld is the one record of membership: joining sets it, leaving
// clears it, and the filter and bounds updates do nothing while it is null. Placement writes
// straight into the object's transform and then calls ShapeChanged, so that the broadphase
// follows.
xCBulletCollisionObject::xCBulletCollisionObject(xIPhysicObject& owner, btCollisionObject& object,
                                                 btCollisionShape& shape, bool kinematic)
    : m_pObject(&object)
{
    object.setCollisionShape(&shape);
    // Bullet keeps this as a void pointer, and the ghost queries cast it back to xIPhysicObject,
    // so it has to be stored as exactly that type.
    object.setUserPointer(&owner);
    if (kinematic)
        object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
}

bool xCBulletCollisionObject::IsInBulletWorld() const
{
    return m_pBulletWorld != nullptr;
}

void xCBulletCollisionObject::AddedToWorld(xIPhysicWorld& world, xCPhysicFilter const& filter)
{
    // The filter of a repeated call is dropped too; SetFilter is the way to change it on a live
    // object.
    if (m_pBulletWorld)
        return;
    // The cast is unchecked: the world passed in has to be an xCBulletWorld.
    m_pBulletWorld = &static_cast<xCBulletWorld&>(world).GetDynamicsWorld();
    m_pBulletWorld->addCollisionObject(m_pObject, xBtFilterValue(filter.m_uGroup), xBtFilterValue(filter.m_uMask));
}

void xCBulletCollisionObject::RemovingFromWorld(xIPhysicWorld&)
{
    if (!m_pBulletWorld)
        return;
    m_pBulletWorld->removeCollisionObject(m_pObject);
    m_pBulletWorld = nullptr;
}

void xCBulletCollisionObject::Activate(xIPhysicWorld& world, xCPhysicFilter const& filter, bool active)
{
    if (active)
        AddedToWorld(world, filter);
    else
        RemovingFromWorld(world);
}

void xCBulletCollisionObject::SetFilter(xCPhysicFilter const& filter)
{
    // Nothing is remembered for later: an object outside a world gets its filter from the next
    // AddedToWorld.
    if (!m_pBulletWorld)
        return;
    // Re-adding drops the pairs the old filter made and files the proxy anew.
    btDiscreteDynamicsWorld* const pWorld = m_pBulletWorld;
    pWorld->removeCollisionObject(m_pObject);
    pWorld->addCollisionObject(m_pObject, xBtFilterValue(filter.m_uGroup), xBtFilterValue(filter.m_uMask));
}

void xCBulletCollisionObject::SetPosition(xCVec3 const& position)
{
    xBtSetTransformOrigin(*m_pObject, position);
    ShapeChanged();
}

void xCBulletCollisionObject::SetTransform(xCMatrix4 const& transform)
{
    xBtSetTransform(*m_pObject, transform);
    // Comes after the write, because the new bounds are computed from the transform the object
    // holds at that moment.
    ShapeChanged();
}

void xCBulletCollisionObject::GetTransform(xCMatrix4& transform) const
{
    transform = xMatrixFromBt(m_pObject->getWorldTransform());
}

void xCBulletCollisionObject::Translate(xCVec3 const& offset)
{
    m_pObject->getWorldTransform().getOrigin() += xBtVec(offset);
    ShapeChanged();
}

void xCBulletCollisionObject::ShapeChanged()
{
    // Queries between two steps see the new bounds.
    if (m_pBulletWorld)
        m_pBulletWorld->updateSingleAabb(m_pObject);
}

bool xCBulletCollisionObject::IsKinematic() const
{
    return (m_pObject->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
}
