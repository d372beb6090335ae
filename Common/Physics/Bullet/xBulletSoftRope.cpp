// The Bullet soft rope: its elements and links, its layout and its joints.
#include "Common/Physics/Bullet/xBulletSoftRope.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Physics/Bullet/xBulletDynamicBodies.h"
#include "Common/Physics/Bullet/xBulletTransform.h"
#include "Common/Physics/Bullet/xBulletWorld.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btPoint2PointConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

// Builds a rope from rigid capsules that share one shape, and simulates it as a chain. The
// elements exist from construction on, but the links between them are made on entering a world and
// deleted on leaving it. Element 0 is the start, and the chain runs along each element's local +Y
// axis. The end joints need the Bullet world pointer both to attach and to detach, so that pointer
// is set before any joint is made and cleared after the last one is gone.
xREGISTER_CLASS(xCBulletSoftRope);

namespace
{
constexpr float c_fElementFriction = 4.0f;

float _xGetElemRadiusMargin(float radius)
{
    return 0.1f * radius;
}

// Only Bullet dynamic boxes and spheres take a rope's end.
btRigidBody* _xRigidBodyOf(xIPhysicObject& object)
{
    // The type test has to come first: the casts below are unchecked, and they rely on these
    // classes handing out a btRigidBody as their API object.
    if (!dynamic_cast<xCBulletDynamicBox*>(&object) && !dynamic_cast<xCBulletDynamicSphere*>(&object))
        return nullptr;
    return static_cast<btRigidBody*>(static_cast<xIRigidObject&>(object)._GetApiCollisionObject());
}
} // namespace

bool xCBulletSoftRopeAttach::Attach(xIPhysicObject& object, xCMatrix4 const& frame, btRigidBody& element,
                                    btTransform const& elementFrame)
{
    btDiscreteDynamicsWorld* const pWorld = m_rRope._GetBulletWorld();
    btRigidBody* const pOther = _xRigidBodyOf(object);
    if (m_pConstraint || !pWorld || !pOther)
        return false;
    m_pConstraint = new btConeTwistConstraint(element, *pOther, elementFrame, xBtTransform(frame));
    // In Bullet's order these are the two swing spans and the twist span in radians (about 45, 90
    // and 90 degrees), then softness, bias and relaxation.
    m_pConstraint->setLimit(0.7853982f, 1.5707964f, 1.5707964f, 0.0f, 0.3f, 1.0f);
    pWorld->addConstraint(m_pConstraint, true);
    // A sleeping element would not follow the body it is tied to, so it is kept awake while
    // attached.
    element.setActivationState(DISABLE_DEACTIVATION);
    m_pElement = &element;
    m_pOther = pOther;
    return true;
}

void xCBulletSoftRopeAttach::Detach()
{
    if (!m_pConstraint)
        return;
    if (btDiscreteDynamicsWorld* const pWorld = m_rRope._GetBulletWorld())
        pWorld->removeConstraint(m_pConstraint);
    // Forcing is needed because Bullet's setActivationState leaves a body in DISABLE_DEACTIVATION
    // as it is; the element may sleep again afterwards.
    m_pElement->forceActivationState(ACTIVE_TAG);
    delete m_pConstraint;
    m_pConstraint = nullptr;
    m_pElement = nullptr;
    m_pOther = nullptr;
}

xCBulletSoftRope::xCBulletSoftRope(unsigned count, float mass, float radius, float length)
    : m_oCapsule(radius, length), m_oStart(*this), m_oEnd(*this)
{
    btVector3 oInertia(0.0f, 0.0f, 0.0f);
    m_oCapsule.calculateLocalInertia(mass, oInertia);
    // One element is the minimum, since the start and end accessors index the first and last
    // without a check.
    count = std::max(count, 1u);
    for (unsigned i = 0; i < count; ++i)
    {
        btRigidBody* const pElement = new btRigidBody(mass, nullptr, &m_oCapsule, oInertia);
        pElement->setFriction(c_fElementFriction);
        // Ray and contact results lead back to the rope.
        pElement->setUserPointer(static_cast<xIPhysicObject*>(this));
        m_vpElements.AddCopy(pElement);
    }
}

xCBulletSoftRope::~xCBulletSoftRope()
{
    // The joints and links refer to the elements, so they must go before the elements are deleted;
    // the attach members' own destructors then find nothing left to detach.
    if (GetWorld())
        _RemovingFromWorld();
    for (btRigidBody* const pElement : m_vpElements)
        delete pElement;
}

float xCBulletSoftRope::GetSpacing() const
{
    float const fRadius = m_oCapsule.getRadius();
    // Length 1 and radius 0.5 give 1 + 1 + 0.05 = 2.05.
    return GetElemLength() + 2.0f * fRadius + _xGetElemRadiusMargin(fRadius);
}

void xCBulletSoftRope::_AddedToWorld(xIPhysicWorld& world)
{
    xISoftRope::_AddedToWorld(world);
    if (m_pBulletWorld)
        return;
    xCBulletWorld& rWorld = static_cast<xCBulletWorld&>(world);
    m_pBulletWorld = &rWorld.GetDynamicsWorld();
    for (btRigidBody* const pElement : m_vpElements)
        m_pBulletWorld->addRigidBody(pElement);
    // The pivot lies in the middle of the gap between two capsules: at spacing 2.05 it is 1.025
    // from either centre, just past the cap's tip at 1.0.
    float const fPivot = 0.5f * GetSpacing();
    // Three elements get two links, a single one none.
    for (unsigned i = 0; i + 1 < m_vpElements.GetCount(); ++i)
    {
        btPoint2PointConstraint* const pLink = new btPoint2PointConstraint(
            *m_vpElements[i], *m_vpElements[i + 1], btVector3(0.0f, fPivot, 0.0f), btVector3(0.0f, -fPivot, 0.0f));
        // Linked elements still collide with each other.
        m_pBulletWorld->addConstraint(pLink, false);
        m_vpLinks.AddCopy(pLink);
    }
    rWorld._AddSoftRope(*this);
}

void xCBulletSoftRope::_RemovingFromWorld()
{
    if (m_pBulletWorld)
    {
        // Detach takes its joint out through m_pBulletWorld, so both calls must come before that
        // is cleared; GetWorld is likewise read before the base class is told of the removal.
        m_oStart.Detach();
        m_oEnd.Detach();
        static_cast<xCBulletWorld*>(GetWorld())->_RemoveSoftRope(*this);
        for (btPoint2PointConstraint* const pLink : m_vpLinks)
        {
            m_pBulletWorld->removeConstraint(pLink);
            delete pLink;
        }
        m_vpLinks.Clear();
        for (btRigidBody* const pElement : m_vpElements)
            m_pBulletWorld->removeRigidBody(pElement);
        m_pBulletWorld = nullptr;
    }
    xISoftRope::_RemovingFromWorld();
}

void xCBulletSoftRope::ResetAligned(xCMatrix4 const& transform)
{
    btTransform oPlace = xBtTransform(transform);
    xFloat const(&a)[4][4] = transform.m_aafM;
    // Row 1 of the matrix is its Y axis. With a unit row and spacing 2.05, the elements sit 0,
    // 2.05 and 4.1 along it from the given origin, all with the same rotation, so the link pivots
    // meet.
    btVector3 const oStep = btVector3(a[1][0], a[1][1], a[1][2]) * GetSpacing();
    btVector3 const oOrigin = oPlace.getOrigin();
    for (unsigned i = 0; i < m_vpElements.GetCount(); ++i)
    {
        oPlace.setOrigin(oOrigin + oStep * float(i));
        m_vpElements[i]->setWorldTransform(oPlace);
    }
}

void xCBulletSoftRope::SetStartTransform(xCMatrix4 const& transform)
{
    m_vpElements[0]->setWorldTransform(xBtTransform(transform));
}

void xCBulletSoftRope::SetEndTransform(xCMatrix4 const& transform)
{
    m_vpElements[m_vpElements.GetCount() - 1]->setWorldTransform(xBtTransform(transform));
}

void xCBulletSoftRope::GetStartTransform(xCMatrix4& transform) const
{
    transform = xMatrixFromBt(m_vpElements[0]->getWorldTransform());
}

void xCBulletSoftRope::GetEndTransform(xCMatrix4& transform) const
{
    transform = xMatrixFromBt(m_vpElements[m_vpElements.GetCount() - 1]->getWorldTransform());
}

void xCBulletSoftRope::GetElemPositions(xCTBuffer<xCMatrix4>& positions) const
{
    // A buffer of five for three elements has its last two entries left untouched.
    unsigned const uCount = std::min(positions.GetCount(), m_vpElements.GetCount());
    for (unsigned i = 0; i < uCount; ++i)
        positions[i] = xMatrixFromBt(m_vpElements[i]->getWorldTransform());
}

bool xCBulletSoftRope::AttachStart(xIPhysicObject& object, xCMatrix4 const& frame)
{
    // The joint sits where the cylinder part ends, not at the cap's tip: length 1 puts it at y =
    // -0.5. This is the side facing away from the next element.
    btTransform const oLowerEnd(btMatrix3x3::getIdentity(), btVector3(0.0f, -0.5f * GetElemLength(), 0.0f));
    return m_oStart.Attach(object, frame, *m_vpElements[0], oLowerEnd);
}

bool xCBulletSoftRope::AttachEnd(xIPhysicObject& object, xCMatrix4 const& frame)
{
    btTransform const oUpperEnd(btMatrix3x3::getIdentity(), btVector3(0.0f, 0.5f * GetElemLength(), 0.0f));
    return m_oEnd.Attach(object, frame, *m_vpElements[m_vpElements.GetCount() - 1], oUpperEnd);
}

void xCBulletSoftRope::_DetachFrom(btRigidBody const& body)
{
    // Both ends are tested, as they may be tied to the same body.
    if (m_oStart.IsAttachedTo(body))
        m_oStart.Detach();
    if (m_oEnd.IsAttachedTo(body))
        m_oEnd.Detach();
}
