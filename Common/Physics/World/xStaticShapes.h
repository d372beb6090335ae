// The static shapes of the physics world: what the level collides against.
// The simulation never moves them; their owners place and scale them.
#pragma once

#include "Common/Physics/World/xRigidObject.h"

class xCOBox3;

class xIStaticBox : public xIRigidObject
{
    xMETA_ABSTRACT_CLASS(xIStaticBox, xIRigidObject, 0x0142F683);

public:
    virtual xCVec3 GetExtent() const = 0;
    virtual xCVec3 GetHalfExtent() const = 0;
};

class xIStaticSphere : public xIRigidObject
{
    xMETA_ABSTRACT_CLASS(xIStaticSphere, xIRigidObject, 0x0142F682);

public:
    virtual float GetRadius() const = 0;
};

class xIStaticCylinder : public xIRigidObject
{
    xMETA_ABSTRACT_CLASS(xIStaticCylinder, xIRigidObject, 0x0142F68B);

public:
    virtual float GetRadius() const = 0;
    virtual float GetHalfHeight() const = 0;
};

class xIStaticConvex : public xIRigidObject
{
    xMETA_ABSTRACT_CLASS(xIStaticConvex, xIRigidObject, 0x0142F684);
};

class xIStaticTriangleMesh : public xIRigidObject
{
    xMETA_ABSTRACT_CLASS(xIStaticTriangleMesh, xIRigidObject, 0x0142F688);
};

class xIStaticShapeList : public xIRigidObject
{
    xMETA_ABSTRACT_CLASS(xIStaticShapeList, xIRigidObject, 0x0142F686);

public:
    virtual unsigned GetShapesCount() const = 0;
    virtual void AddBox(xCOBox3 const& box) = 0;
    virtual void RemoveAllShapes() = 0;
};

// Shares the shapes a collision mesh installed (xIPhysicModule::InstallShapeList).
class xIStaticSharedShapeList : public xIRigidObject
{
    xMETA_ABSTRACT_CLASS(xIStaticSharedShapeList, xIRigidObject, 0x0142F687);

public:
    // Stores the handle; implementations build their colliders on it.
    virtual void SetInstalledShape(void* installed) { m_pInstalledShape = installed; }
    void* _GetInstalledShape() const { return m_pInstalledShape; }

protected:
    void* m_pInstalledShape = nullptr;
};
