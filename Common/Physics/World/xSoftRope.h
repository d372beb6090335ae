// The rope of the physics world: a chain of elements between a start and an
// end, each of which can be attached to another physics object.
#pragma once

#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Physics/World/xPhysicObject.h"

class xCMatrix4;

class xISoftRope : public xIPhysicObject
{
    xMETA_ABSTRACT_CLASS(xISoftRope, xIPhysicObject, 0x0142F685);

public:
    virtual void ResetAligned(xCMatrix4 const& transform) = 0;
    virtual void SetStartTransform(xCMatrix4 const& transform) = 0;
    virtual void SetEndTransform(xCMatrix4 const& transform) = 0;
    virtual void GetStartTransform(xCMatrix4& transform) const = 0;
    virtual void GetEndTransform(xCMatrix4& transform) const = 0;
    virtual float GetElemRadius() const = 0;
    virtual float GetElemLength() const = 0;
    virtual unsigned GetElemCount() const = 0;
    virtual void GetElemPositions(xCTBuffer<xCMatrix4>& positions) const = 0;
    // False, and nothing joined, for an object the rope cannot be tied to.
    virtual bool AttachStart(xIPhysicObject& object, xCMatrix4 const& offset) = 0;
    virtual void DetachStart() = 0;
    virtual bool AttachEnd(xIPhysicObject& object, xCMatrix4 const& offset) = 0;
    virtual void DetachEnd() = 0;
};
