// The Bullet world: set-up, stepping, object creation, queries and debug drawing.
#include "Common/Physics/Bullet/xBulletWorld.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Physics/Bullet/xBulletAdapter.h"
#include "Common/Physics/Bullet/xBulletCallbacks.h"
#include "Common/Physics/Bullet/xBulletDebugDrawer.h"
#include "Common/Physics/Bullet/xBulletDynamicBodies.h"
#include "Common/Physics/Bullet/xBulletGhostObjects.h"
#include "Common/Physics/Bullet/xBulletPhysicCharacter.h"
#include "Common/Physics/Bullet/xBulletSoftRope.h"
#include "Common/Physics/Bullet/xBulletStaticObjects.h"
#include "Common/Physics/Bullet/xBulletStaticSharedShapeList.h"
#include "Common/Physics/Bullet/xBulletTransform.h"

// Wraps a Bullet dynamics world and makes, registers and destroys the engine's physics objects in
// it. The Create calls construct an object and add it under its filter; the matching Destroy calls
// take it out and delete it. Destroying a dynamic box or sphere first frees it from the soft
// ropes. Characters form a chain of pair callbacks that ends at the world's own ghost callback and
// is linked again at each change. Ray casts and contact tests run at once and report through a
// callback, and collision groups hand out one flag bit each.
xREGISTER_CLASS(xCBulletWorld);

namespace
{
char const* const c_szTag = "xBulletWorld";
} // namespace

void xCBulletWorld::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Bullet physic world"_xs);
    xMETA_ATTRIBUTE(oClass, 0x06B3DF32, m_bShowDebugDraw).SetLabel("Debug bullet informations"_xs);
}

namespace
{
// Bullet's pools of contact manifolds and collision algorithms start at 4096
// entries each, some 4 MiB written before the first contact; a house holds
// some tens of touching pairs, and past its pool Bullet takes the rest from
// the heap.
btDefaultCollisionConstructionInfo _xCollisionConstructionInfo()
{
    btDefaultCollisionConstructionInfo oInfo;
    oInfo.m_defaultMaxPersistentManifoldPoolSize = 128;
    oInfo.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    return oInfo;
}
} // namespace

// Bullet keeps the addresses of the configuration, dispatcher, broadphase and solver, so those
// members must outlive m_oDynamicsWorld.
xCBulletWorld::xCBulletWorld(float fixedStep, unsigned maxSubSteps)
    : m_oCollisionConfiguration(_xCollisionConstructionInfo()), m_oDispatcher(&m_oCollisionConfiguration),
      m_oDynamicsWorld(&m_oDispatcher, &m_oBroadphase, &m_oSolver, &m_oCollisionConfiguration),
      m_fFixedStep(fixedStep), m_uMaxSubSteps(maxSubSteps)
{
    // Bullet's ghost objects learn of their overlaps through this callback; without it their pair
    // lists would stay empty.
    m_oBroadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&m_oGhostPairCallback);
    // Every placement of one installed mesh at one scale shares its tree.
    m_oShapeCache.SetActive(true);
}

xCBulletWorld::~xCBulletWorld()
{
    m_oDynamicsWorld.setDebugDrawer(nullptr);
    // The world owns its groups, so pointers returned by CreateCollisionGroup end with it.
    for (xSPhysicCollisionGroup* const pGroup : m_vpCollisionGroups)
        delete pGroup;
    m_vpCollisionGroups.Clear();
    xBtCleanProfilerMemory();
}

void xCBulletWorld::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xIPhysicWorld::DebugDraw(renderer, info);
    if (!m_bShowDebugDraw)
        return;
    // The drawer lives on the stack for this one call, so it has to be detached again before
    // returning, or Bullet would keep a dangling pointer.
    xCBulletDebugDrawer oDrawer(btIDebugDraw::DBG_DrawWireframe, &renderer);
    m_oDynamicsWorld.setDebugDrawer(&oDrawer);
    m_oDynamicsWorld.debugDrawWorld();
    m_oDynamicsWorld.setDebugDrawer(nullptr);
}

void xCBulletWorld::Update(xSTime const& time)
{
    // Bullet runs whole fixed steps and carries the remainder over: with a step of 0.02, a delta
    // of 0.05 runs 2 steps and keeps 0.01. Steps beyond m_uMaxSubSteps are dropped, so the
    // simulation then falls behind the clock. A maximum of 0 makes Bullet take the whole delta as
    // one step.
    m_oDynamicsWorld.stepSimulation(time.m_fDelta, int(m_uMaxSubSteps), m_fFixedStep);
}

void xCBulletWorld::SetGravity(xCVec3 const& gravity)
{
    m_oDynamicsWorld.setGravity(btVector3(gravity.m_fX, gravity.m_fY, gravity.m_fZ));
}

xCVec3 xCBulletWorld::GetGravity() const
{
    return xVecFromBt(m_oDynamicsWorld.getGravity());
}

// The filter is not among the constructor's arguments; it goes to _AddObject once the object is
// complete. The caller gets a raw pointer and gives it back through the matching Destroy call.
template <class TObject, class... TArgs>
TObject* xCBulletWorld::_Create(xCPhysicFilter const& filter, TArgs const&... args)
{
    TObject* const pObject = new TObject(args...);
    _AddObject(*pObject, filter);
    return pObject;
}

void xCBulletWorld::_Destroy(xIPhysicObject& object)
{
    // The object may already have been taken out with Remove. One still in the world leaves it
    // before the delete, while its overrides can still run.
    if (object.GetWorld())
        _RemoveObject(object);
    delete &object;
}

xIStaticBox* xCBulletWorld::CreateStaticBox(xCPhysicFilter const& filter, xCVec3 const& halfExtent, bool kinematic)
{
    return _Create<xCBulletStaticBox>(filter, xBtVec(halfExtent), kinematic);
}

void xCBulletWorld::DestroyStaticBox(xIStaticBox& object)
{
    _Destroy(object);
}

xIStaticSphere* xCBulletWorld::CreateStaticSphere(xCPhysicFilter const& filter, float radius, bool kinematic)
{
    return _Create<xCBulletStaticSphere>(filter, radius, kinematic);
}

void xCBulletWorld::DestroyStaticSphere(xIStaticSphere& object)
{
    _Destroy(object);
}

xIStaticCylinder* xCBulletWorld::CreateStaticCylinder(xCPhysicFilter const& filter, float radius, float halfHeight,
                                                      bool kinematic)
{
    return _Create<xCBulletStaticCylinder>(filter, radius, halfHeight, kinematic);
}

void xCBulletWorld::DestroyStaticCylinder(xIStaticCylinder& object)
{
    _Destroy(object);
}

xIStaticConvex* xCBulletWorld::CreateStaticConvex(xCPhysicFilter const& filter, xSTriangleMesh const& mesh,
                                                  bool kinematic)
{
    return _Create<xCBulletStaticConvex>(filter, mesh, kinematic);
}

void xCBulletWorld::DestroyStaticConvex(xIStaticConvex& object)
{
    _Destroy(object);
}

xIStaticTriangleMesh* xCBulletWorld::CreateStaticTriangleMesh(xCPhysicFilter const& filter,
                                                              xSTriangleMesh const& mesh, bool kinematic)
{
    return _Create<xCBulletStaticTriangleMesh>(filter, mesh, kinematic);
}

void xCBulletWorld::DestroyStaticTriangleMesh(xIStaticTriangleMesh& object)
{
    _Destroy(object);
}

xIStaticSharedShapeList* xCBulletWorld::CreateStaticSharedShapeList(xCPhysicFilter const& filter, void* installed,
                                                                    bool kinematic)
{
    // Done by hand instead of through _Create because the order matters: SetInstalledShape builds
    // the colliders at once and needs the cache by then, and adding the list last lets it join
    // with all its colliders in place.
    xCBulletStaticSharedShapeList* const pList = new xCBulletStaticSharedShapeList(kinematic);
    pList->SetShapeCache(&m_oShapeCache);
    pList->SetInstalledShape(installed);
    _AddObject(*pList, filter);
    return pList;
}

void xCBulletWorld::DestroyStaticSharedShapeList(xIStaticSharedShapeList& object)
{
    _Destroy(object);
}

xIDynamicBox* xCBulletWorld::CreateDynamicBox(xCPhysicFilter const& filter, float mass, xCVec3 const& halfExtent)
{
    return _Create<xCBulletDynamicBox>(filter, mass, xBtVec(halfExtent));
}

void xCBulletWorld::DestroyDynamicBox(xIDynamicBox& object)
{
    // Boxes and spheres go through _DestroyJoinable because a soft rope may be attached to them;
    // capsules and convexes are destroyed directly.
    _DestroyJoinable(object);
}

xIDynamicSphere* xCBulletWorld::CreateDynamicSphere(xCPhysicFilter const& filter, float mass, float radius)
{
    return _Create<xCBulletDynamicSphere>(filter, mass, radius);
}

void xCBulletWorld::DestroyDynamicSphere(xIDynamicSphere& object)
{
    _DestroyJoinable(object);
}

xIDynamicCapsule* xCBulletWorld::CreateDynamicCapsule(xCPhysicFilter const& filter, float mass, float radius,
                                                      float totalHeight)
{
    return _Create<xCBulletDynamicCapsule>(filter, mass, radius, totalHeight);
}

void xCBulletWorld::DestroyDynamicCapsule(xIDynamicCapsule& object)
{
    _Destroy(object);
}

xIPhysicCharacter* xCBulletWorld::CreateCharacter(xCPhysicFilter const& filter, float radius, float totalHeight,
                                                  float stepHeight)
{
    return _Create<xCBulletPhysicCharacter>(filter, radius, totalHeight, stepHeight);
}

void xCBulletWorld::DestroyCharacter(xIPhysicCharacter& object)
{
    _Destroy(object);
}

xIDynamicConvex* xCBulletWorld::CreateDynamicConvex(xCPhysicFilter const& filter, float mass,
                                                    xSTriangleMesh const& mesh)
{
    return _Create<xCBulletDynamicConvex>(filter, mass, mesh);
}

void xCBulletWorld::DestroyDynamicConvex(xIDynamicConvex& object)
{
    _Destroy(object);
}

xISoftRope* xCBulletWorld::CreateSoftRope(xCPhysicFilter const& filter, unsigned elementCount, float elementMass,
                                          float elementRadius, float elementLength)
{
    return _Create<xCBulletSoftRope>(filter, elementCount, elementMass, elementRadius, elementLength);
}

void xCBulletWorld::DestroySoftRope(xISoftRope& object)
{
    _Destroy(object);
}

xIRigidObject* xCBulletWorld::CreateGhostBox(xCPhysicFilter const& filter, xCVec3 const& halfExtent)
{
    return _Create<xCBulletGhostBox>(filter, xBtVec(halfExtent));
}

xIRigidObject* xCBulletWorld::CreateGhostSphere(xCPhysicFilter const& filter, float radius)
{
    return _Create<xCBulletGhostSphere>(filter, radius);
}

xIRigidObject* xCBulletWorld::CreateGhostCylinder(xCPhysicFilter const& filter, float radius, float halfHeight)
{
    return _Create<xCBulletGhostCylinder>(filter, radius, halfHeight);
}

void xCBulletWorld::DestroyGhostObject(xIRigidObject& object)
{
    _Destroy(object);
}

void xCBulletWorld::_DestroyJoinable(xIRigidObject& object)
{
    // The pointer comes back untyped, so this may be called just for objects whose collision
    // object is a btRigidBody, as with the dynamic box and sphere.
    btRigidBody const* const pBody = static_cast<btRigidBody const*>(object._GetApiCollisionObject());
    // Every rope is asked, attached or not, and before the delete: a rope still joined to the body
    // would be left holding a freed one.
    for (xCBulletSoftRope* const pRope : m_vpSoftRopes)
        pRope->_DetachFrom(*pBody);
    _Destroy(object);
}

void xCBulletWorld::_RemoveSoftRope(xCBulletSoftRope& rope)
{
    unsigned const uIndex = m_vpSoftRopes.Find(&rope);
    // Find gives an index past the end for a rope that is not in the list, and then nothing is
    // removed.
    if (uIndex < m_vpSoftRopes.GetCount())
        m_vpSoftRopes.Remove(uIndex);
}

void xCBulletWorld::_AddGhostPairCallback(xCBulletPhysicCharacter& character)
{
    // A character may be in the list just once: a second entry would make it its own predecessor
    // and the chain would never end.
    m_vpCharacters.AddCopyIfNotFound(&character);
    _LinkGhostPairCallbacks();
}

void xCBulletWorld::_RemoveGhostPairCallback(xCBulletPhysicCharacter& character)
{
    unsigned const uIndex = m_vpCharacters.Find(&character);
    if (uIndex >= m_vpCharacters.GetCount())
        return;
    m_vpCharacters.Remove(uIndex);
    // The removed character must not keep a link into the chain, since the callbacks behind it can
    // go away; linking again then closes the gap it left.
    character._SetPreviousPairCallback(nullptr);
    _LinkGhostPairCallbacks();
}

void xCBulletWorld::_LinkGhostPairCallbacks()
{
    // The chain is rebuilt from its end. With characters A and B, A gets the world's ghost
    // callback as its predecessor, B gets A, and the pair cache is given B. With no characters the
    // cache gets the ghost callback itself.
    btOverlappingPairCallback* pPrevious = &m_oGhostPairCallback;
    for (xCBulletPhysicCharacter* const pCharacter : m_vpCharacters)
    {
        pCharacter->_SetPreviousPairCallback(pPrevious);
        pPrevious = pCharacter;
    }
    m_oBroadphase.getOverlappingPairCache()->setInternalGhostPairCallback(pPrevious);
}

btOverlappingPairCallback* xCBulletWorld::_GetGhostPairCallback() const
{
    // Gives the same head of the chain that _LinkGhostPairCallbacks installs, so the two have to
    // agree on the order. The const_cast is needed because Bullet takes the callback as non-const.
    if (m_vpCharacters.IsEmpty())
        return const_cast<btGhostPairCallback*>(&m_oGhostPairCallback);
    return m_vpCharacters[m_vpCharacters.GetCount() - 1];
}

void xCBulletWorld::Add(xIPhysicObject& object)
{
    // The object comes in under the filter it already carries, so one taken out with Remove can be
    // put back unchanged.
    _AddObject(object, object.GetFilter());
}

void xCBulletWorld::Remove(xIPhysicObject& object)
{
    // Takes the object out without deleting it; it still has to go through its Destroy call.
    _RemoveObject(object);
}

void xCBulletWorld::RawRayCast(xCPhysicFilter const& filter, xCVec3 const& from, xCVec3 const& to,
                               xTPhysicRayHitCallback callback, void* userData)
{
    // The callback object lives for this call alone, which is enough because rayTest finishes
    // before it returns.
    xCBulletRayResultCallback oCallback(filter, callback, userData);
    m_oDynamicsWorld.rayTest(xBtVec(from), xBtVec(to), oCallback);
}

void xCBulletWorld::RawRayCastRequest(xCPhysicRaycastFilter const& filter, xCVec3 const& from, xCVec3 const& to,
                                      xTPhysicRayHitCallback callback, void* userData)
{
    xCBulletRayWithMaskResultCallback oCallback(filter, callback, userData);
    m_oDynamicsWorld.rayTest(xBtVec(from), xBtVec(to), oCallback);
}

void xCBulletWorld::GetContacts(xCPhysicFilter const& filter, xIRigidObject& object, xTPhysicContactCallback callback,
                                void* userData)
{
    // The object needs a single collision object of its own; the cast from the untyped pointer is
    // not checked.
    btCollisionObject& rSensing = *static_cast<btCollisionObject*>(object._GetApiCollisionObject());
    xCBulletContactSensorCallback oCallback(filter, rSensing, callback, userData);
    // Bullet tests the object against its overlaps at once, so contacts are found without waiting
    // for the next Update.
    m_oDynamicsWorld.contactTest(&rSensing, oCallback);
}

xSPhysicCollisionGroup const* xCBulletWorld::CreateCollisionGroup()
{
    // The next index is the current count. Groups are not removed before the world is destroyed,
    // so an index is never given out twice.
    xUInt32 const uIndex = m_vpCollisionGroups.GetCount();
    // Past sixteen groups there is no flag bit left to give.
    if (uIndex >= xSPhysicCollisionGroup::c_uMaxCount)
    {
        xLog(xSLogLevel::Error, c_szTag, "collision group %u refused: a world has %u groups at most", uIndex,
             xSPhysicCollisionGroup::c_uMaxCount);
        return nullptr;
    }
    xSPhysicCollisionGroup* const pGroup = new xSPhysicCollisionGroup;
    pGroup->m_uIndex = uIndex;
    // Group 0 gets bit value 1, group 5 gets 32 and group 15 gets 32768, the highest bit an
    // xUInt16 holds.
    pGroup->m_uBit = xUInt16(1u << uIndex);
    m_vpCollisionGroups.AddCopy(pGroup);
    return pGroup;
}
