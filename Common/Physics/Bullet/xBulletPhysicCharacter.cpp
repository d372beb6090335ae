// The Bullet physics character: placement by the feet, moves and jumps, its
// world protocol and its ghost pair callback.
#include "Common/Physics/Bullet/xBulletPhysicCharacter.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Physics/Bullet/xBulletTransform.h"
#include "Common/Physics/Bullet/xBulletWorld.h"

#include <algorithm>

// Runs a character as a ghost capsule that a controller moves as a Bullet world action, so its
// position is always read from the ghost's transform. Callers speak of feet while Bullet stores
// the centre; SetPosition and GetPosition convert with the half height and the rest sink. Joining
// a world adds the ghost, the controller and the pair callback, and leaving takes them out in
// reverse order. As a pair callback it passes events on to the one it replaced before updating
// ghosts.
xREGISTER_CLASS(xCBulletPhysicCharacter);

void xCBulletPhysicCharacter::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Bullet physic character"_xs);
}

xCBulletPhysicCharacter::xCBulletPhysicCharacter(float radius, float height, float stepHeight)
    : m_oCapsule(radius, std::max(0.0f, height - 2.0f * radius)),
      m_oController(m_oGhost, m_oCapsule, stepHeight), m_fHalfHeight(height * 0.5f)
{
    // With two base classes the address can differ by base, so the cast fixes it to the type that
    // readers of the user pointer cast back to.
    m_oGhost.setUserPointer(static_cast<xIPhysicObject*>(this));
    m_oGhost.setCollisionShape(&m_oCapsule);
    m_oGhost.setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
}

xCBulletPhysicCharacter::~xCBulletPhysicCharacter()
{
    // Leaving happens here because the ghost and controller, which the Bullet world refers to, are
    // destroyed right after this body.
    if (GetWorld())
        _RemovingFromWorld();
}

void xCBulletPhysicCharacter::_JoinBulletWorld(xCPhysicFilter const& filter)
{
    m_pBulletWorld->addCollisionObject(&m_oGhost, xBtFilterValue(filter.m_uGroup), xBtFilterValue(filter.m_uMask));
}

void xCBulletPhysicCharacter::_AddedToWorld(xIPhysicWorld& world)
{
    xIPhysicCharacter::_AddedToWorld(world);
    xCBulletWorld& rWorld = static_cast<xCBulletWorld&>(world);
    m_pBulletWorld = &rWorld.GetDynamicsWorld();
    // The feet are read with the old sink and written back with the new one, so they stay put
    // while the centre moves. With half height 1, feet at 0 and a sink going from 0 to 0.04, the
    // centre drops from 1 to 0.96. Doing it before the ghost joins gives the broadphase the final
    // place.
    xCVec3 const v3Feet = GetPosition();
    m_fRestSink = std::clamp(float(m_pBulletWorld->getDispatchInfo().m_allowedCcdPenetration), 0.0f, m_fHalfHeight);
    SetPosition(v3Feet);
    _JoinBulletWorld(GetFilter());
    m_pBulletWorld->addAction(&m_oController);
    rWorld._AddGhostPairCallback(*this);
}

void xCBulletPhysicCharacter::_RemovingFromWorld()
{
    if (m_pBulletWorld)
    {
        // GetWorld must still return the world here, so the base class's own leaving comes last.
        static_cast<xCBulletWorld*>(GetWorld())->_RemoveGhostPairCallback(*this);
        m_pBulletWorld->removeAction(&m_oController);
        m_pBulletWorld->removeCollisionObject(&m_oGhost);
        m_pBulletWorld = nullptr;
    }
    xIPhysicCharacter::_RemovingFromWorld();
}

void xCBulletPhysicCharacter::_Activate(bool active)
{
    xIPhysicCharacter::_Activate(active);
    m_oGhost.activate(active);
}

void xCBulletPhysicCharacter::_SetFilter(xCPhysicFilter const& filter)
{
    xIPhysicCharacter::_SetFilter(filter);
    if (!m_pBulletWorld)
        return;
    // Bullet copies group and mask into the proxy when an object is added, so a change means
    // adding it again. The controller action and the pair callback stay in place.
    m_pBulletWorld->removeCollisionObject(&m_oGhost);
    _JoinBulletWorld(filter);
}

void xCBulletPhysicCharacter::SetPosition(xCVec3 const& feet)
{
    m_oGhost.getWorldTransform().setOrigin(btVector3(feet.m_fX, feet.m_fY + m_fHalfHeight - m_fRestSink, feet.m_fZ));
}

xCVec3 xCBulletPhysicCharacter::GetPosition() const
{
    btVector3 const& oCentre = m_oGhost.getWorldTransform().getOrigin();
    return xCVec3(oCentre.x(), oCentre.y() - m_fHalfHeight + m_fRestSink, oCentre.z());
}

void xCBulletPhysicCharacter::SetRotation(xCQuaternion const& rotation)
{
    btQuaternion const oRotation(rotation.m_fX, rotation.m_fY, rotation.m_fZ, rotation.m_fW);
    // Turns the capsule about its centre, leaving the origin alone. A zero quaternion cannot be
    // normalised and must not be passed.
    m_oGhost.getWorldTransform().setRotation(oRotation.normalized());
}

void xCBulletPhysicCharacter::SetTransform(xCMatrix4 const& transform)
{
    // With half height 1 and rest sink 0.04, a translation of y 5 reads back from GetPosition as
    // 4.04.
    m_oGhost.setWorldTransform(xBtTransform(transform));
}

void xCBulletPhysicCharacter::SetMove(xCVec3 const& velocity, float duration)
{
    m_oController.SetMove(xBtVec(velocity), duration);
}

void xCBulletPhysicCharacter::Jump()
{
    m_oController.StartJump();
}

btBroadphasePair* xCBulletPhysicCharacter::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1)
{
    if (m_pPreviousCallback)
        m_pPreviousCallback->addOverlappingPair(proxy0, proxy1);
    // The other object's proxy goes first and the ghost's own second. The ghost looks the object
    // up before recording it, so one the previous callback already added is not listed twice.
    if (proxy0->m_clientObject == &m_oGhost)
        m_oGhost.addOverlappingObjectInternal(proxy1, proxy0);
    else if (proxy1->m_clientObject == &m_oGhost)
        m_oGhost.addOverlappingObjectInternal(proxy0, proxy1);
    return nullptr;
}

void* xCBulletPhysicCharacter::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                                     btDispatcher* dispatcher)
{
    if (m_pPreviousCallback)
        m_pPreviousCallback->removeOverlappingPair(proxy0, proxy1, dispatcher);
    // A ghost that already forgot the other (the previous callback's work) ignores this.
    if (btGhostObject* const pGhost0 = btGhostObject::upcast(static_cast<btCollisionObject*>(proxy0->m_clientObject)))
        pGhost0->removeOverlappingObjectInternal(proxy1, dispatcher, proxy0);
    // Tested apart from the first proxy, since both sides of a pair can be ghosts; upcast gives
    // null for other kinds of object.
    if (btGhostObject* const pGhost1 = btGhostObject::upcast(static_cast<btCollisionObject*>(proxy1->m_clientObject)))
        pGhost1->removeOverlappingObjectInternal(proxy0, dispatcher, proxy1);
    return nullptr;
}
