// The Bullet dynamic bodies: box, sphere, capsule and convex hull, each a
// rigid body on its own shape.
#pragma once

#include "Common/Kernel/Containers/xPair.h"
#include "Common/Physics/Bullet/xBulletConvexHullShape.h"
#include "Common/Physics/Bullet/xBulletRigidBody.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

// A capsule along Y made from (radius, total height); the cylinder part is
// the total height less both caps, and never below 0.
class xBtCapsuleShape : public btCapsuleShape
{
public:
    explicit xBtCapsuleShape(xCTPair<float, float> const& radiusAndHeight);
};

class xCBulletDynamicBox : public xCTBulletRigidBodyOwner<xIDynamicBox, btBoxShape, btVector3 const&>
{
    xMETA_CLASS(xCBulletDynamicBox, xIDynamicBox, 0x0148C28D);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCBulletDynamicBox() : xCBulletDynamicBox(1.0f, btVector3(1.0f, 1.0f, 1.0f)) {}
    xCBulletDynamicBox(float mass, btVector3 const& halfExtent) : xCTBulletRigidBodyOwner(mass, halfExtent) {}

    xCVec3 GetExtent() const override { return GetHalfExtent() * 2.0f; }
    // Without the margin.
    xCVec3 GetHalfExtent() const override;
    // On: a swept sphere of 1.732 and a motion threshold of 0.2 times the
    // largest half extent (margin included); off: both 0.
    void SetEnableCCD(bool enable) override;
    // The body's own gravity, (0, -g, 0), until it joins the world again.
    void SetGravity(float gravity) override;
};

class xCBulletDynamicSphere : public xCTBulletRigidBodyOwner<xIDynamicSphere, btSphereShape, float>
{
    xMETA_CLASS(xCBulletDynamicSphere, xIDynamicSphere, 0x0148C28E);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCBulletDynamicSphere() : xCBulletDynamicSphere(1.0f, 1.0f) {}
    xCBulletDynamicSphere(float mass, float radius) : xCTBulletRigidBodyOwner(mass, radius) {}

    float GetRadius() const override { return m_oShape.getRadius(); }
};

class xCBulletDynamicCapsule
    : public xCTBulletRigidBodyOwner<xIDynamicCapsule, xBtCapsuleShape, xCTPair<float, float>>
{
    xMETA_CLASS(xCBulletDynamicCapsule, xIDynamicCapsule, 0x014A4550);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCBulletDynamicCapsule() : xCBulletDynamicCapsule(1.0f, 0.5f, 2.0f) {}
    xCBulletDynamicCapsule(float mass, float radius, float totalHeight)
        : xCTBulletRigidBodyOwner(mass, xCTPair<float, float>(radius, totalHeight))
    {
    }

    float GetRadius() const override { return m_oShape.getRadius(); }
    float GetHeight() const override { return 2.0f * (m_oShape.getHalfHeight() + m_oShape.getRadius()); }
};

// Made only from a mesh: the meta class builds none.
class xCBulletDynamicConvex
    : public xCTBulletRigidBodyOwner<xIDynamicConvex, xCBulletConvexHullShape, xSTriangleMesh const&>
{
    xMETA_CLASS(xCBulletDynamicConvex, xIDynamicConvex, 0x02D1D0BD);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCBulletDynamicConvex(float mass, xSTriangleMesh const& mesh) : xCTBulletRigidBodyOwner(mass, mesh) {}
};
