// The soft rope on Bullet: a chain of capsule elements joined end to end by
// point-to-point links while it is in a world, whose first and last element
// can each be tied to a dynamic box or sphere by a cone-twist joint.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Physics/World/xSoftRope.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <LinearMath/btTransform.h>

class btConeTwistConstraint;
class btDiscreteDynamicsWorld;
class btPoint2PointConstraint;
class btRigidBody;
class xCBulletSoftRope;

// The joint of one end of a rope to another body.
class xCBulletSoftRopeAttach
{
public:
    explicit xCBulletSoftRopeAttach(xCBulletSoftRope& rope) : m_rRope(rope) {}
    ~xCBulletSoftRopeAttach() { Detach(); }
    xCBulletSoftRopeAttach(xCBulletSoftRopeAttach const&) = delete;
    xCBulletSoftRopeAttach& operator=(xCBulletSoftRopeAttach const&) = delete;

    // Only a Bullet dynamic box or sphere, only while detached and while the
    // rope is in a world; the element and the object stop colliding.
    bool Attach(xIPhysicObject& object, xCMatrix4 const& frame, btRigidBody& element, btTransform const& elementFrame);
    void Detach();
    bool IsAttached() const { return m_pConstraint != nullptr; }
    bool IsAttachedTo(btRigidBody const& body) const { return m_pConstraint && m_pOther == &body; }

private:
    xCBulletSoftRope& m_rRope;
    btConeTwistConstraint* m_pConstraint = nullptr;
    btRigidBody* m_pElement = nullptr;
    btRigidBody* m_pOther = nullptr;
};

class xCBulletSoftRope : public xISoftRope
{
    xMETA_ABSTRACT_CLASS(xCBulletSoftRope, xISoftRope, 0x0148C293);

public:
    // At least one element; each of mass m, radius r and cylinder part l.
    xCBulletSoftRope(unsigned count, float mass, float radius, float length);
    ~xCBulletSoftRope() override;

    // The elements and their links join the Bullet world; the rope's filter plays no part.
    void _AddedToWorld(xIPhysicWorld& world) override;
    // Both ends are detached first, then the links go, then the elements.
    void _RemovingFromWorld() override;

    void ResetAligned(xCMatrix4 const& transform) override;
    void SetStartTransform(xCMatrix4 const& transform) override;
    void SetEndTransform(xCMatrix4 const& transform) override;
    void GetStartTransform(xCMatrix4& transform) const override;
    void GetEndTransform(xCMatrix4& transform) const override;
    float GetElemRadius() const override { return m_oCapsule.getRadius(); }
    // The cylinder part only.
    float GetElemLength() const override { return 2.0f * m_oCapsule.getHalfHeight(); }
    unsigned GetElemCount() const override { return m_vpElements.GetCount(); }
    // As many as the buffer holds, first to last.
    void GetElemPositions(xCTBuffer<xCMatrix4>& positions) const override;
    bool AttachStart(xIPhysicObject& object, xCMatrix4 const& frame) override;
    void DetachStart() override { m_oStart.Detach(); }
    bool AttachEnd(xIPhysicObject& object, xCMatrix4 const& frame) override;
    void DetachEnd() override { m_oEnd.Detach(); }

    // Breaks the joints tied to the body, before it goes.
    void _DetachFrom(btRigidBody const& body);
    btDiscreteDynamicsWorld* _GetBulletWorld() const { return m_pBulletWorld; }
    btRigidBody const& GetElement(unsigned index) const { return *m_vpElements[index]; }
    unsigned GetLinkCount() const { return m_vpLinks.GetCount(); }
    btPoint2PointConstraint const& GetLink(unsigned index) const { return *m_vpLinks[index]; }
    // From one element's centre to the next: the capsule and a gap of 0.1 r.
    float GetSpacing() const;

private:
    btCapsuleShape m_oCapsule;
    xCTVector<btRigidBody*> m_vpElements;
    xCTVector<btPoint2PointConstraint*> m_vpLinks;
    xCBulletSoftRopeAttach m_oStart;
    xCBulletSoftRopeAttach m_oEnd;
    btDiscreteDynamicsWorld* m_pBulletWorld = nullptr;
};
