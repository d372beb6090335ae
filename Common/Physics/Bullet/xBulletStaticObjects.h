// The static collision objects of the Bullet world: box, sphere, cylinder,
// convex hull, triangle mesh and a compound of boxes. Each owns its Bullet
// shape, its Bullet collision object and the binding between them.
#pragma once

#include "Common/Physics/Bullet/xBulletCollisionObject.h"
#include "Common/Physics/Bullet/xBulletConvexHullShape.h"
#include "Common/Physics/Bullet/xBulletTriangleMeshShape.h"
#include "Common/Physics/World/xStaticShapes.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <utility>

// What every static object does with its shape and collision object (a
// plain one, or a ghost for the detection volumes).
template <class TInterface, class TShape, class TObject = btCollisionObject>
class xCTBulletStaticObject : public TInterface
{
public:
    // An inactive object still goes through the interface's part but stays out of Bullet;
    // _Activate hands the binding the world and filter later.
    void _AddedToWorld(xIPhysicWorld& world) override
    {
        TInterface::_AddedToWorld(world);
        if (this->IsActive())
            m_oBinding.AddedToWorld(world, this->GetFilter());
    }
    // The reverse order of _AddedToWorld: the binding leaves while GetWorld() still answers, and
    // the interface's part comes last.
    void _RemovingFromWorld() override
    {
        if (xIPhysicWorld* const pWorld = this->GetWorld())
            m_oBinding.RemovingFromWorld(*pWorld);
        TInterface::_RemovingFromWorld();
    }
    void _Activate(bool active) override
    {
        // Without a world there is nothing for the binding to do: _AddedToWorld asks IsActive()
        // when the object joins one.
        TInterface::_Activate(active);
        if (xIPhysicWorld* const pWorld = this->GetWorld())
            m_oBinding.Activate(*pWorld, this->GetFilter(), active);
    }
    void _SetFilter(xCPhysicFilter const& filter) override
    {
        TInterface::_SetFilter(filter);
        // Unlike activation, the filter reaches the binding whether or not the object is in a
        // world.
        m_oBinding.SetFilter(filter);
    }
    void SetPosition(xCVec3 const& position) override { m_oBinding.SetPosition(position); }
    void SetTransform(xCMatrix4 const& transform) override { m_oBinding.SetTransform(transform); }
    void GetTransform(xCMatrix4& transform) const override { m_oBinding.GetTransform(transform); }
    void SetLocalScaling(xCVec3 const& scaling) override
    {
        // The scaling goes into the shape, not the transform. On a box it replaces the previous
        // one: setting (2, 2, 2) twice still doubles the size once.
        m_oShape.setLocalScaling(btVector3(scaling.m_fX, scaling.m_fY, scaling.m_fZ));
        m_oBinding.ShapeChanged();
    }
    // Callers get the object as an untyped pointer and must cast it back;
    // xCBulletWorld::GetContacts does so. It is a member, so the pointer lasts as long as this
    // object.
    void* _GetApiCollisionObject() override { return &m_oObject; }

    xCBulletCollisionObject const& GetBinding() const { return m_oBinding; }
    TObject const& GetCollisionObject() const { return m_oObject; }
    TShape const& GetShape() const { return m_oShape; }

protected:
    // The kinematic flag comes first so that everything after it can be forwarded to the shape's
    // constructor.
    template <class... TArgs>
    explicit xCTBulletStaticObject(bool kinematic, TArgs&&... shapeArgs)
        : m_oShape(std::forward<TArgs>(shapeArgs)...), m_oBinding(*this, m_oObject, m_oShape, kinematic)
    {
    }
    // Covers an object deleted while still in a world. The binding is called directly because
    // m_oBinding, m_oObject and m_oShape are gone by the time the interface's destructor runs.
    ~xCTBulletStaticObject() override
    {
        if (xIPhysicWorld* const pWorld = this->GetWorld())
            m_oBinding.RemovingFromWorld(*pWorld);
    }

    // The order of these three members matters: the binding is built from references to the other
    // two, so it has to be constructed last and destroyed first.
    TShape m_oShape;
    TObject m_oObject;
    xCBulletCollisionObject m_oBinding;
};

class xCBulletStaticBox : public xCTBulletStaticObject<xIStaticBox, btBoxShape>
{
    xMETA_CLASS(xCBulletStaticBox, xIStaticBox, 0x0148C291);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Half extents, so the default box is 2 units along each side.
    xCBulletStaticBox() : xCBulletStaticBox(btVector3(1.0f, 1.0f, 1.0f), false) {}
    xCBulletStaticBox(btVector3 const& halfExtent, bool kinematic) : xCTBulletStaticObject(kinematic, halfExtent) {}

    // Without the margin, as Bullet keeps them.
    xCVec3 GetHalfExtent() const override;
    // The margin is missing twice over: a default box, with Bullet's margin of 0.04, has half
    // extents of 0.96 here and an extent of 1.92.
    xCVec3 GetExtent() const override { return GetHalfExtent() * 2.0f; }
    // A new box: scaling back to (1, 1, 1), Bullet's default margin.
    void SetHalfExtent(btVector3 const& halfExtent);
};

class xCBulletStaticSphere : public xCTBulletStaticObject<xIStaticSphere, btSphereShape>
{
    xMETA_CLASS(xCBulletStaticSphere, xIStaticSphere, 0x0148C290);

public:
    xCBulletStaticSphere() : xCBulletStaticSphere(1.0f, false) {}
    xCBulletStaticSphere(float radius, bool kinematic) : xCTBulletStaticObject(kinematic, radius) {}

    // Bullet multiplies the radius by the X scaling, so after SetLocalScaling this is the scaled
    // radius.
    float GetRadius() const override { return m_oShape.getRadius(); }
};

// Upright along Y.
class xCBulletStaticCylinder : public xCTBulletStaticObject<xIStaticCylinder, btCylinderShape>
{
    xMETA_CLASS(xCBulletStaticCylinder, xIStaticCylinder, 0x0148C22D);

public:
    xCBulletStaticCylinder() : xCBulletStaticCylinder(1.0f, 1.0f, false) {}
    // Bullet takes a cylinder as the half extents of its bounding box: radius 0.5 and half height
    // 2 give (0.5, 2, 0.5), a cylinder 1 wide and 4 tall.
    xCBulletStaticCylinder(float radius, float halfHeight, bool kinematic)
        : xCTBulletStaticObject(kinematic, btVector3(radius, halfHeight, radius))
    {
    }

    // As with the box, the margin is taken off and the scaling included: a radius of 0.5 reads as
    // 0.46 with the default margin.
    float GetRadius() const override { return m_oShape.getHalfExtentsWithoutMargin().x(); }
    float GetHalfHeight() const override { return m_oShape.getHalfExtentsWithoutMargin().y(); }
};

class xCBulletStaticConvex : public xCTBulletStaticObject<xIStaticConvex, xCBulletConvexHullShape>
{
    xMETA_CLASS(xCBulletStaticConvex, xIStaticConvex, 0x0148C292);

public:
    // An empty hull.
    xCBulletStaticConvex();
    xCBulletStaticConvex(xSTriangleMesh const& mesh, bool kinematic) : xCTBulletStaticObject(kinematic, mesh) {}
};

class xCBulletStaticTriangleMesh : public xCTBulletStaticObject<xIStaticTriangleMesh, xCBulletTriangleMeshShape>
{
    xMETA_CLASS(xCBulletStaticTriangleMesh, xIStaticTriangleMesh, 0x0148C294);

public:
    // An empty mesh, which collides with nothing.
    xCBulletStaticTriangleMesh();
    // Each object copies the mesh into its own arrays and builds its own tree, so the mesh is not
    // needed afterwards. Nothing is shared, unlike the meshes that xCBulletStaticSharedShapeList
    // takes from the cache.
    xCBulletStaticTriangleMesh(xSTriangleMesh const& mesh, bool kinematic) : xCTBulletStaticObject(kinematic, mesh) {}
};

// A compound of boxes that the list owns.
class xCBulletStaticShapeList : public xCTBulletStaticObject<xIStaticShapeList, btCompoundShape>
{
    xMETA_CLASS(xCBulletStaticShapeList, xIStaticShapeList, 0x0148C295);

public:
    xCBulletStaticShapeList() : xCBulletStaticShapeList(false) {}
    // The second argument goes to btCompoundShape and turns on its dynamic AABB tree over the
    // children.
    explicit xCBulletStaticShapeList(bool kinematic) : xCTBulletStaticObject(kinematic, true) {}
    // The children are heap boxes that btCompoundShape leaves alone, so they have to be deleted
    // here, while m_oShape still exists to list them.
    ~xCBulletStaticShapeList() override { RemoveAllShapes(); }

    unsigned GetShapesCount() const override { return unsigned(m_oShape.getNumChildShapes()); }
    // A child box of the local box's size, centred where the box transform puts the local box's centre.
    void AddBox(xCOBox3 const& box) override;
    void RemoveAllShapes() override;
};
