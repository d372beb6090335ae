// The bodies the simulation moves: boxes, spheres, capsules and convex hulls
// with a mass, a speed, friction, restitution, damping and axis locks.
#pragma once

#include "Common/Physics/World/xRigidObject.h"

// Gives access to simulated bodies through abstract interfaces that hold no data of their own.
// Mass, force, speed and surface behaviour are shared by all the shapes, so code that only moves a
// body can work on the base and needs a derived interface just for a shape's dimensions or the
// box's extra settings.
class xIDynamicBody : public xIRigidObject
{
    xMETA_ABSTRACT_CLASS(xIDynamicBody, xIRigidObject, 0x0142F67E);

public:
    virtual float GetMass() const = 0;
    virtual float GetInvMass() const = 0;
    virtual void SetMass(float mass) = 0;
    virtual xCVec3 GetPosition() const = 0;
    virtual void ApplyForce(xCVec3 const& force) = 0;
    virtual xCVec3 GetSpeed() const = 0;
    virtual void SetSpeed(xCVec3 const& speed) = 0;
    virtual void SetFriction(float friction) = 0;
    virtual float GetFriction() const = 0;
    virtual void SetRestitution(float restitution) = 0;
    virtual float GetRestitution() const = 0;
    // Both values are set together and this interface has no getter for them, so a caller changing
    // one must know the other.
    virtual void SetDamping(float linear, float angular) = 0;
    // Takes all three axes at once: changing one means passing the other two again, and they
    // cannot be read back here.
    virtual void SetTranslationConstraint(bool x, bool y, bool z) = 0;
    virtual void SetRotationConstraint(bool x, bool y, bool z) = 0;
};

class xIDynamicBox : public xIDynamicBody
{
    xMETA_ABSTRACT_CLASS(xIDynamicBox, xIDynamicBody, 0x0142F67F);

public:
    virtual xCVec3 GetExtent() const = 0;
    virtual xCVec3 GetHalfExtent() const = 0;
    virtual void SetEnableCCD(bool enable) = 0;
    virtual void SetGravity(float gravity) = 0;
};

class xIDynamicSphere : public xIDynamicBody
{
    xMETA_ABSTRACT_CLASS(xIDynamicSphere, xIDynamicBody, 0x0142F680);

public:
    virtual float GetRadius() const = 0;
};

class xIDynamicCapsule : public xIDynamicBody
{
    xMETA_ABSTRACT_CLASS(xIDynamicCapsule, xIDynamicBody, 0x01522916);

public:
    virtual float GetRadius() const = 0;
    virtual float GetHeight() const = 0;
};

// Adds no calls; its own class id is what tells a hull from the other bodies.
class xIDynamicConvex : public xIDynamicBody
{
    xMETA_ABSTRACT_CLASS(xIDynamicConvex, xIDynamicBody, 0x01652AE1);
};
