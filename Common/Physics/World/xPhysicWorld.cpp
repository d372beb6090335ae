// The physics world's own operations: adding and removing objects and the
// nearest-hit ray casts over the raw casts of a world.
#include "Common/Physics/World/xPhysicWorld.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Diagnostics/xAssertion.h"
#include "Common/Physics/World/xPhysicObject.h"

#include <cfloat>

// Turns the raw casts, which report hits in no particular order, into nearest-hit queries. Each
// query passes a record as user data, a callback keeps the smallest fraction in it, and the
// outputs are written once the cast has returned. Ignoring casts also publish their list through a
// global pointer that the callback reads, because the callback signature has no room for it.
// Adding and removing objects only updates the object and calls its hooks.
xREGISTER_CLASS(xIPhysicWorld);

// One pointer serves all worlds, so an ignoring cast must not start inside another one, even on a
// different world.
xCTBuffer<xIPhysicObject* const> const* g_pIPhysicWorld_SimpleRayCastIgnoreList = nullptr;

namespace
{
// The nearest hit so far; it lives on the caller's stack.
struct xSNearestHit
{
    // FLT_MAX doubles as the mark for no hit: any real fraction, 0 to 1, is below it, and
    // _xWriteNearest tests for it.
    float m_fFraction = FLT_MAX;
    xCVec3 m_v3Normal;
    xIPhysicObject* m_pObject = nullptr;
};

void _xKeepNearest(xIPhysicObject& object, xCVec3 const& normal, float fraction, void* userData)
{
    xSNearestHit& rBest = *static_cast<xSNearestHit*>(userData);
    // With hits reported at 0.6, 0.25 and 0.25, the second replaces the first and the third is
    // dropped as a tie.
    if (fraction >= rBest.m_fFraction)
        return;
    rBest.m_fFraction = fraction;
    rBest.m_v3Normal = normal;
    rBest.m_pObject = &object;
}

void _xKeepNearestNotIgnored(xIPhysicObject& object, xCVec3 const& normal, float fraction, void* userData)
{
    // Compares addresses, before the hit can count as nearest, so an ignored object in front does
    // not hide one behind it.
    if (g_pIPhysicWorld_SimpleRayCastIgnoreList)
        for (xIPhysicObject* const pIgnored : *g_pIPhysicWorld_SimpleRayCastIgnoreList)
            if (pIgnored == &object)
                return;
    _xKeepNearest(object, normal, fraction, userData);
}

bool _xWriteNearest(xSNearestHit const& best, xCVec3 const& from, xCVec3 const& to, xCVec3* hitPoint,
                    xCVec3* hitNormal, xIPhysicObject** hitObject)
{
    if (best.m_fFraction == FLT_MAX)
        return false;
    // For a ray from x = 0 to x = 10, a fraction of 0.25 gives a hit point at x = 2.5.
    if (hitPoint)
        *hitPoint = xPhysicRayHitPoint(from, to, best.m_fFraction);
    if (hitNormal)
        *hitNormal = best.m_v3Normal;
    if (hitObject)
        *hitObject = best.m_pObject;
    return true;
}

// Runs one raw cast with the ignore list published for its duration.
template <class TCast>
void _xCastIgnoring(xCTBuffer<xIPhysicObject* const> const& ignore, TCast const& cast)
{
    xASSERT_PTR_EQ(g_pIPhysicWorld_SimpleRayCastIgnoreList, nullptr);
    // The list is borrowed, not copied, and has to outlive the cast; the pointer is reset right
    // after it so that the next ignoring cast passes the assertion.
    g_pIPhysicWorld_SimpleRayCastIgnoreList = &ignore;
    cast();
    g_pIPhysicWorld_SimpleRayCastIgnoreList = nullptr;
}
} // namespace

void xIPhysicWorld::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Physic world"_xs);
    xMETA_PROPERTY(oClass, 0x014824D9, GetGravity, SetGravity).SetLabel("Gravity"_xs);
}

void xIPhysicWorld::_AddObject(xIPhysicObject& object, xCPhysicFilter const& filter)
{
    // Written directly rather than through _SetFilter, and before the hook, so that _AddedToWorld
    // can already read the filter it joins with.
    object.m_oFilter = filter;
    object._AddedToWorld(*this);
}

void xIPhysicWorld::_RemoveObject(xIPhysicObject& object)
{
    object._RemovingFromWorld();
}

bool xIPhysicWorld::RayCast(xCPhysicFilter const& filter, xCVec3 const& from, xCVec3 const& to, xCVec3* hitPoint,
                            xCVec3* hitNormal, xIPhysicObject** hitObject)
{
    xSNearestHit oBest;
    // The record is on this stack frame, so RawRayCast must deliver its hits before it returns.
    RawRayCast(filter, from, to, &_xKeepNearest, &oBest);
    return _xWriteNearest(oBest, from, to, hitPoint, hitNormal, hitObject);
}

bool xIPhysicWorld::RayCast(xCPhysicFilter const& filter, xCVec3 const& from, xCVec3 const& to,
                            xTIgnoreList const& ignore, xCVec3* hitPoint, xCVec3* hitNormal,
                            xIPhysicObject** hitObject)
{
    xSNearestHit oBest;
    _xCastIgnoring(ignore, [&] { RawRayCast(filter, from, to, &_xKeepNearestNotIgnored, &oBest); });
    return _xWriteNearest(oBest, from, to, hitPoint, hitNormal, hitObject);
}

bool xIPhysicWorld::RayCastRequest(xCPhysicRaycastFilter const& filter, xCVec3 const& from, xCVec3 const& to,
                                   xCVec3* hitPoint, xCVec3* hitNormal, xIPhysicObject** hitObject)
{
    xSNearestHit oBest;
    RawRayCastRequest(filter, from, to, &_xKeepNearest, &oBest);
    return _xWriteNearest(oBest, from, to, hitPoint, hitNormal, hitObject);
}

bool xIPhysicWorld::RayCastRequest(xCPhysicRaycastFilter const& filter, xCVec3 const& from, xCVec3 const& to,
                                   xTIgnoreList const& ignore, xCVec3* hitPoint, xCVec3* hitNormal,
                                   xIPhysicObject** hitObject)
{
    xSNearestHit oBest;
    _xCastIgnoring(ignore, [&] { RawRayCastRequest(filter, from, to, &_xKeepNearestNotIgnored, &oBest); });
    return _xWriteNearest(oBest, from, to, hitPoint, hitNormal, hitObject);
}

bool xCPhysicRayCast::RayCastNearest(xCPhysicFilter const& filter, xCVec3 const& from, xCVec3 const& to,
                                     float* fraction, xCVec3* normal, xIPhysicObject** object)
{
    // Clears the result of the previous cast, so one instance can be used repeatedly; otherwise an
    // old, nearer hit would reject the new ones.
    m_fBestFraction = FLT_MAX;
    m_pBestObject = nullptr;
    m_pWorld->RawRayCast(filter, from, to, &RayCastCallback, this);
    if (!m_pBestObject)
        return false;
    if (object)
        *object = m_pBestObject;
    if (fraction)
        *fraction = m_fBestFraction;
    if (normal)
        *normal = m_v3BestNormal;
    return true;
}

void xCPhysicRayCast::RayCastCallback(xIPhysicObject& object, xCVec3 const& normal, float fraction, void* userData)
{
    // Being static, the callback gets its instance back from the user data that RayCastNearest
    // passed as this.
    xCPhysicRayCast& rCast = *static_cast<xCPhysicRayCast*>(userData);
    if (fraction >= rCast.m_fBestFraction)
        return;
    rCast.m_fBestFraction = fraction;
    rCast.m_v3BestNormal = normal;
    rCast.m_pBestObject = &object;
}
