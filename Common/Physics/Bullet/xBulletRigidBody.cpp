// The Bullet rigid body: its mass, its placement and its Bullet world.
#include "Common/Physics/Bullet/xBulletRigidBody.h"

#include "Common/Physics/Bullet/xBulletAdapter.h"
#include "Common/Physics/Bullet/xBulletTransform.h"
#include "Common/Physics/Bullet/xBulletWorld.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <cfloat>

xCBulletRigidBody::xCBulletRigidBody(xIPhysicObject& owner, btCollisionShape& shape, float mass)
    : btDefaultMotionState(), m_oBody(btRigidBody::btRigidBodyConstructionInfo(0.0f, this, &shape))
{
    btVector3 oInertia(0.0f, 0.0f, 0.0f);
    if (mass == FLT_MAX)
        mass = 0.0f;
    else
        shape.calculateLocalInertia(mass, oInertia);
    m_oBody.setMassProps(mass, oInertia);
    // The world inertia follows the mass now, not at the first step's end:
    // a body touching something in its first step turns as it should.
    m_oBody.updateInertiaTensor();
    m_oBody.setUserPointer(&owner);
}

xCBulletRigidBody::~xCBulletRigidBody()
{
    RemovingFromWorld();
}

void xCBulletRigidBody::AddedToWorld(xIPhysicWorld& world, xCPhysicFilter const& filter)
{
    if (m_pBulletWorld)
        return;
    m_pBulletWorld = &static_cast<xCBulletWorld&>(world).GetDynamicsWorld();
    m_pBulletWorld->addRigidBody(&m_oBody, xBtFilterValue(filter.m_uGroup), xBtFilterValue(filter.m_uMask));
}

void xCBulletRigidBody::RemovingFromWorld()
{
    if (!m_pBulletWorld)
        return;
    m_pBulletWorld->removeRigidBody(&m_oBody);
    m_pBulletWorld = nullptr;
}

void xCBulletRigidBody::Activate(xIPhysicWorld& world, xCPhysicFilter const& filter, bool active)
{
    if (active)
        AddedToWorld(world, filter);
    else
        RemovingFromWorld();
}

void xCBulletRigidBody::SetFilter(xCPhysicFilter const& filter)
{
    if (!m_pBulletWorld)
        return;
    // Re-adding drops the pairs of the old filter; the body keeps its own gravity.
    btVector3 const oGravity = m_oBody.getGravity();
    btDiscreteDynamicsWorld* const pWorld = m_pBulletWorld;
    pWorld->removeRigidBody(&m_oBody);
    pWorld->addRigidBody(&m_oBody, xBtFilterValue(filter.m_uGroup), xBtFilterValue(filter.m_uMask));
    m_oBody.setGravity(oGravity);
}

float xCBulletRigidBody::GetMass() const
{
    float const fInverse = m_oBody.getInvMass();
    return fInverse == 0.0f ? FLT_MAX : 1.0f / fInverse;
}

void xCBulletRigidBody::SetMass(btCollisionShape& shape, float mass)
{
    btVector3 oInertia(0.0f, 0.0f, 0.0f);
    shape.calculateLocalInertia(mass, oInertia);
    m_oBody.setMassProps(mass, oInertia);
    m_oBody.updateInertiaTensor();
}

// The bounds follow at the next step, as for every body Bullet moves: moved
// out of a step, a body just made at the origin would keep the broadphase
// pairs of everything else made there.
void xCBulletRigidBody::SetPosition(xCVec3 const& position)
{
    m_oBody.getWorldTransform().setOrigin(xBtVec(position));
}

void xCBulletRigidBody::SetTransform(xCMatrix4 const& transform)
{
    m_oBody.setWorldTransform(xBtTransform(transform));
}

void xCBulletRigidBody::GetTransform(xCMatrix4& transform) const
{
    transform = xMatrixFromBt(m_oBody.getWorldTransform());
}

xCVec3 xCBulletRigidBody::GetPosition() const
{
    return xVecFromBt(m_oBody.getWorldTransform().getOrigin());
}
