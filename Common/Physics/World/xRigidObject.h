// The rigid object: a physics object with a placement, a scaling and one
// library collision object. Static shapes, dynamic bodies and ghosts are
// rigid objects.
#pragma once

#include "Common/Math/Values/xVec3.h"
#include "Common/Physics/World/xPhysicObject.h"

class xCMatrix4;
class xSTriangleMesh;

class xIRigidObject : public xIPhysicObject
{
    xMETA_ABSTRACT_CLASS(xIRigidObject, xIPhysicObject, 0x0142F67D);

public:
    virtual void SetPosition(xCVec3 const& position) = 0;
    virtual void SetTransform(xCMatrix4 const& transform) = 0;
    virtual void ComputeTriangleMesh(xSTriangleMesh&) const {}
    virtual void SetLocalScaling(xCVec3 const&) {}
    // The fourth column is (0, 0, 0, 1).
    virtual void GetTransform(xCMatrix4& transform) const = 0;
    // The library's collision object (a btCollisionObject for Bullet).
    virtual void* _GetApiCollisionObject() = 0;
};
