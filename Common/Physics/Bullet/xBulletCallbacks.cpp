// The Bullet world's ray and contact callbacks.
#include "Common/Physics/Bullet/xBulletCallbacks.h"

#include "Common/Physics/Bullet/xBulletAdapter.h"
#include "Common/Physics/Bullet/xBulletTransform.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

namespace
{
// The two-way filter shared by the plain ray and the contact sensor: each side's group must share
// a bit with the other's mask. A proxy of group 1 and mask 2 passes a query of group 2 and mask 1,
// but fails it with mask 4.
bool _xGroupAndMaskPass(btBroadphaseProxy const& proxy, int group, int mask)
{
    return (proxy.m_collisionFilterGroup & mask) != 0 && (group & proxy.m_collisionFilterMask) != 0;
}

xIPhysicObject* _xEngineObject(btCollisionObject const* object)
{
    // The cast from void* adjusts nothing, so the user pointer must have been stored as an
    // xIPhysicObject*, not as a pointer to a derived class.
    return object ? static_cast<xIPhysicObject*>(object->getUserPointer()) : nullptr;
}
} // namespace

xCBulletRayResultCallback::xCBulletRayResultCallback(xCPhysicFilter const& filter, xTPhysicRayHitCallback callback,
                                                     void* userData)
    : xCBulletRayResultCallback(xBtFilterValue(filter.m_uGroup), xBtFilterValue(filter.m_uMask), callback, userData)
{
}

// Takes ready Bullet values, so that a derived callback can put other bits into the two filter
// members. They belong to Bullet's base class, which gives them defaults, and are therefore
// assigned in the body.
xCBulletRayResultCallback::xCBulletRayResultCallback(int group, int mask, xTPhysicRayHitCallback callback,
                                                     void* userData)
    : m_pUserData(userData), m_pfCallback(callback)
{
    m_collisionFilterGroup = group;
    m_collisionFilterMask = mask;
}

bool xCBulletRayResultCallback::needsCollision(btBroadphaseProxy* proxy) const
{
    return _xGroupAndMaskPass(*proxy, m_collisionFilterGroup, m_collisionFilterMask);
}

btScalar xCBulletRayResultCallback::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace)
{
    // Objects of this world all carry their engine object; any other is not reported.
    if (xIPhysicObject* const pObject = _xEngineObject(result.m_collisionObject))
    {
        // A local normal is turned by the object's rotation alone; as a direction it must not pick
        // up the object's position.
        btVector3 const oNormal = normalInWorldSpace ? result.m_hitNormalLocal
                                                     : result.m_collisionObject->getWorldTransform().getBasis() *
                                                           result.m_hitNormalLocal;
        m_pfCallback(*pObject, xVecFromBt(oNormal), result.m_hitFraction, m_pUserData);
    }
    // Bullet's m_collisionObject is not set here, so hasHit() stays false even after hits; results
    // reach the caller only through the callback.
    return result.m_hitFraction;
}

// Here the base's group member holds the groups to hit and its mask member the ray's own group, so
// the inherited filter test would pair them wrongly and needsCollision is overridden.
xCBulletRayWithMaskResultCallback::xCBulletRayWithMaskResultCallback(xCPhysicRaycastFilter const& filter,
                                                                     xTPhysicRayHitCallback callback, void* userData)
    : xCBulletRayResultCallback(xBtFilterValue(filter.m_uHitGroups), xBtFilterValue(filter.m_uRayGroup), callback,
                                userData),
      m_iExcludedGroups(xBtFilterValue(filter.m_uExcludedGroups))
{
}

bool xCBulletRayWithMaskResultCallback::needsCollision(btBroadphaseProxy* proxy) const
{
    // Exclusion wins over a match: with hit groups 6 and excluded groups 4, a proxy of group 2 can
    // pass, but one of group 6 is refused.
    return (m_collisionFilterGroup & proxy->m_collisionFilterGroup) != 0 &&
           (m_collisionFilterMask & proxy->m_collisionFilterMask) != 0 &&
           (m_iExcludedGroups & proxy->m_collisionFilterGroup) == 0;
}

// Keeps the address of the sensing object, which must stay alive until the query ends.
xCBulletContactSensorCallback::xCBulletContactSensorCallback(xCPhysicFilter const& filter,
                                                             btCollisionObject const& sensing,
                                                             xTPhysicContactCallback callback, void* userData)
    : m_pSensing(&sensing), m_pfCallback(callback), m_pUserData(userData)
{
    m_collisionFilterGroup = xBtFilterValue(filter.m_uGroup);
    m_collisionFilterMask = xBtFilterValue(filter.m_uMask);
}

bool xCBulletContactSensorCallback::needsCollision(btBroadphaseProxy* proxy) const
{
    // The cheap bit test comes first, so the client object is consulted only for proxies that pass
    // it.
    if (!_xGroupAndMaskPass(*proxy, m_collisionFilterGroup, m_collisionFilterMask))
        return false;
    // The sensing object's collide-with restrictions, when it has any.
    return m_pSensing->checkCollideWith(static_cast<btCollisionObject const*>(proxy->m_clientObject));
}

btScalar xCBulletContactSensorCallback::addSingleResult(btManifoldPoint& point, btCollisionObjectWrapper const* object0,
                                                        int, int, btCollisionObjectWrapper const* object1, int, int)
{
    // Bullet may put the sensing object on either side of the pair, so its side is found for each
    // contact by comparing addresses. If it is second and the normal on it is (0, 1, 0), pointing
    // at the other object, the callback gets (0, -1, 0).
    bool const bSensingIsFirst = object0->getCollisionObject() == m_pSensing;
    btCollisionObject const* const pOther =
        bSensingIsFirst ? object1->getCollisionObject() : object0->getCollisionObject();
    xIPhysicObject* const pObject = _xEngineObject(pOther);
    // An object without an engine object cannot be passed on by reference, so its contact is
    // dropped.
    if (!pObject)
        return 0;
    // Bullet's normal lies on the pair's second object, pointing towards the first.
    if (bSensingIsFirst)
        m_pfCallback(*pObject, xVecFromBt(point.getPositionWorldOnA()), xVecFromBt(point.m_normalWorldOnB),
                     m_pUserData);
    else
        m_pfCallback(*pObject, xVecFromBt(point.getPositionWorldOnB()), xVecFromBt(-point.m_normalWorldOnB),
                     m_pUserData);
    // Bullet's contact query does not use the returned value.
    return 0;
}
