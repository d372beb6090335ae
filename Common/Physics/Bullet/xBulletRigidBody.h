// The Bullet rigid body behind every dynamic body: one btRigidBody that is
// its own motion state, its mass and its place in the Bullet world; and the
// template that gives a dynamic-body interface a shape and such a body.
#pragma once

#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Physics/World/xDynamicBodies.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btDefaultMotionState.h>

class btDiscreteDynamicsWorld;
class xCPhysicFilter;
class xIPhysicWorld;

class xCBulletRigidBody : public btDefaultMotionState
{
public:
    // The largest float as mass makes a static body (mass 0, no inertia).
    xCBulletRigidBody(xIPhysicObject& owner, btCollisionShape& shape, float mass);
    ~xCBulletRigidBody() override;
    xCBulletRigidBody(xCBulletRigidBody const&) = delete;
    xCBulletRigidBody& operator=(xCBulletRigidBody const&) = delete;

    // Joins the Bullet world of the (Bullet) world once; Bullet gives the body the world's gravity.
    void AddedToWorld(xIPhysicWorld& world, xCPhysicFilter const& filter);
    void RemovingFromWorld();
    void Activate(xIPhysicWorld& world, xCPhysicFilter const& filter, bool active);
    // A body in the Bullet world joins it again with the new group and mask.
    void SetFilter(xCPhysicFilter const& filter);

    // The largest float for a body that does not move (inverse mass 0).
    float GetMass() const;
    float GetInvMass() const { return m_oBody.getInvMass(); }
    void SetMass(btCollisionShape& shape, float mass);
    // Place the body itself: velocities, motion state and interpolation stay;
    // queries see the new place from the next step on.
    void SetPosition(xCVec3 const& position);
    void SetTransform(xCMatrix4 const& transform);
    void GetTransform(xCMatrix4& transform) const;
    xCVec3 GetPosition() const;

    btRigidBody& GrabBody() { return m_oBody; }
    btRigidBody const& GetBody() const { return m_oBody; }
    bool IsInBulletWorld() const { return m_pBulletWorld != nullptr; }

private:
    btRigidBody m_oBody;
    btDiscreteDynamicsWorld* m_pBulletWorld = nullptr;
};

// A dynamic-body interface on one Bullet shape made from TArg and one rigid
// body on it. Scaling and triangle meshes stay the interface's empty ones.
template <class TInterface, class TShape, class TArg>
class xCTBulletRigidBodyOwner : public TInterface
{
public:
    void _AddedToWorld(xIPhysicWorld& world) override
    {
        TInterface::_AddedToWorld(world);
        if (this->IsActive())
            m_oBody.AddedToWorld(world, this->GetFilter());
    }
    void _RemovingFromWorld() override
    {
        m_oBody.RemovingFromWorld();
        TInterface::_RemovingFromWorld();
    }
    void _Activate(bool active) override
    {
        TInterface::_Activate(active);
        if (xIPhysicWorld* const pWorld = this->GetWorld())
            m_oBody.Activate(*pWorld, this->GetFilter(), active);
    }
    void _SetFilter(xCPhysicFilter const& filter) override
    {
        TInterface::_SetFilter(filter);
        m_oBody.SetFilter(filter);
    }
    void SetPosition(xCVec3 const& position) override { m_oBody.SetPosition(position); }
    void SetTransform(xCMatrix4 const& transform) override { m_oBody.SetTransform(transform); }
    void GetTransform(xCMatrix4& transform) const override { m_oBody.GetTransform(transform); }
    void* _GetApiCollisionObject() override { return &m_oBody.GrabBody(); }

    float GetMass() const override { return m_oBody.GetMass(); }
    float GetInvMass() const override { return m_oBody.GetInvMass(); }
    void SetMass(float mass) override { m_oBody.SetMass(m_oShape, mass); }
    xCVec3 GetPosition() const override { return m_oBody.GetPosition(); }
    void ApplyForce(xCVec3 const& force) override;
    xCVec3 GetSpeed() const override;
    void SetSpeed(xCVec3 const& speed) override;
    void SetFriction(float friction) override { m_oBody.GrabBody().setFriction(friction); }
    float GetFriction() const override { return m_oBody.GetBody().getFriction(); }
    void SetRestitution(float restitution) override { m_oBody.GrabBody().setRestitution(restitution); }
    float GetRestitution() const override { return m_oBody.GetBody().getRestitution(); }
    void SetDamping(float linear, float angular) override { m_oBody.GrabBody().setDamping(linear, angular); }
    // True leaves the body free along (or about) that world axis.
    void SetTranslationConstraint(bool x, bool y, bool z) override;
    void SetRotationConstraint(bool x, bool y, bool z) override;

    TShape const& GetShape() const { return m_oShape; }
    btRigidBody const& GetBody() const { return m_oBody.GetBody(); }

protected:
    xCTBulletRigidBodyOwner(float mass, TArg shapeArg) : m_oShape(shapeArg), m_oBody(*this, m_oShape, mass) {}
    ~xCTBulletRigidBodyOwner() override { m_oBody.RemovingFromWorld(); }

    TShape m_oShape;
    xCBulletRigidBody m_oBody;
};

// One or zero per axis.
inline btVector3 xBtAxisFactors(bool x, bool y, bool z)
{
    return btVector3(x ? 1.0f : 0.0f, y ? 1.0f : 0.0f, z ? 1.0f : 0.0f);
}

template <class TInterface, class TShape, class TArg>
void xCTBulletRigidBodyOwner<TInterface, TShape, TArg>::ApplyForce(xCVec3 const& force)
{
    btRigidBody& rBody = m_oBody.GrabBody();
    rBody.setActivationState(ACTIVE_TAG);
    rBody.applyCentralForce(btVector3(force.m_fX, force.m_fY, force.m_fZ));
}

template <class TInterface, class TShape, class TArg>
xCVec3 xCTBulletRigidBodyOwner<TInterface, TShape, TArg>::GetSpeed() const
{
    btVector3 const& v = m_oBody.GetBody().getLinearVelocity();
    return xCVec3(v.x(), v.y(), v.z());
}

template <class TInterface, class TShape, class TArg>
void xCTBulletRigidBodyOwner<TInterface, TShape, TArg>::SetSpeed(xCVec3 const& speed)
{
    btRigidBody& rBody = m_oBody.GrabBody();
    rBody.setActivationState(ACTIVE_TAG);
    rBody.setLinearVelocity(btVector3(speed.m_fX, speed.m_fY, speed.m_fZ));
}

template <class TInterface, class TShape, class TArg>
void xCTBulletRigidBodyOwner<TInterface, TShape, TArg>::SetTranslationConstraint(bool x, bool y, bool z)
{
    m_oBody.GrabBody().setLinearFactor(xBtAxisFactors(x, y, z));
}

template <class TInterface, class TShape, class TArg>
void xCTBulletRigidBodyOwner<TInterface, TShape, TArg>::SetRotationConstraint(bool x, bool y, bool z)
{
    m_oBody.GrabBody().setAngularFactor(xBtAxisFactors(x, y, z));
}
