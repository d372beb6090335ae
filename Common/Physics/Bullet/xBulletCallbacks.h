// The query callbacks of the Bullet world: they live on the stack for one ray
// cast or contact query and hand every Bullet result to the engine's callback
// as the engine physics object that Bullet's user pointer carries.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Physics/World/xPhysicWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

class xCBulletRayResultCallback : public btCollisionWorld::RayResultCallback
{
public:
    xCBulletRayResultCallback(xCPhysicFilter const& filter, xTPhysicRayHitCallback callback, void* userData);

    // Proxy group in the ray's mask and ray group in the proxy's mask.
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    // Reports the hit and keeps the closest fraction at 1, so that Bullet
    // reports every hit along the ray.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

protected:
    xCBulletRayResultCallback(int group, int mask, xTPhysicRayHitCallback callback, void* userData);

    void* m_pUserData;
    xTPhysicRayHitCallback m_pfCallback;
};

class xCBulletRayWithMaskResultCallback : public xCBulletRayResultCallback
{
public:
    xCBulletRayWithMaskResultCallback(xCPhysicRaycastFilter const& filter, xTPhysicRayHitCallback callback,
                                      void* userData);

    // Hit groups in the proxy's group, ray group in its mask, no excluded group.
    bool needsCollision(btBroadphaseProxy* proxy) const override;

private:
    int m_iExcludedGroups;
};

class xCBulletContactSensorCallback : public btCollisionWorld::ContactResultCallback
{
public:
    xCBulletContactSensorCallback(xCPhysicFilter const& filter, btCollisionObject const& sensing,
                                  xTPhysicContactCallback callback, void* userData);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    // The normal goes from the other object towards the sensing one and the
    // point lies on the sensing one, whichever side of the pair Bullet put it.
    btScalar addSingleResult(btManifoldPoint& point, btCollisionObjectWrapper const* object0, int part0, int index0,
                             btCollisionObjectWrapper const* object1, int part1, int index1) override;

private:
    btCollisionObject const* m_pSensing;
    xTPhysicContactCallback m_pfCallback;
    void* m_pUserData;
};
