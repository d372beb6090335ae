// The Bullet ghost objects' queries and registration.
#include "Common/Physics/Bullet/xBulletGhostObjects.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Physics/Bullet/xBulletAdapter.h"
#include "Common/Physics/Bullet/xBulletTransform.h"
#include "Common/Physics/Bullet/xBulletWorld.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>

// Answers what a ghost object touches, writing into vectors the caller reuses. Both queries first
// run the narrow phase over the ghost's own pairs and then walk them: one writes a record per
// penetrating contact, the other a record per overlapping pair. The contact query gathers
// manifolds in a scratch array belonging to the world, so two such queries on one world must not
// run at the same time.
xREGISTER_CLASS(xCBulletGhostBox);
xREGISTER_CLASS(xCBulletGhostSphere);
xREGISTER_CLASS(xCBulletGhostCylinder);

namespace
{
// Contacts of the ghost's own pairs only, not the world's.
btBroadphasePairArray& _xDispatchGhostPairs(xCBulletWorld& world, btPairCachingGhostObject& ghost)
{
    btDiscreteDynamicsWorld& rWorld = world.GetDynamicsWorld();
    // Has to run before the pairs are read: it creates their collision algorithms and refreshes
    // the contacts.
    rWorld.getDispatcher()->dispatchAllCollisionPairs(ghost.getOverlappingPairCache(), rWorld.getDispatchInfo(),
                                                      rWorld.getDispatcher());
    // This is the ghost's live array, not a copy, so it changes when overlaps begin or end.
    return ghost.getOverlappingPairCache()->getOverlappingPairArray();
}

// Writes over the vector's first elements, then cuts what is left, so that a
// vector with room allocates nothing.
template <class T>
T& _xNext(xCTVector<T>& out, unsigned& used)
{
    // With 5 old elements and 7 results, five are overwritten and two added; with 3 results, _xCut
    // shortens the vector to 3. A reused element still holds its old values, so the caller must
    // set every field.
    if (used < out.GetCount())
        return out[used++];
    ++used;
    return out.Add();
}

template <class T>
void _xCut(xCTVector<T>& out, unsigned used)
{
    if (used < out.GetCount())
        out.SetLength(used, false);
}

void _xFillOther(btCollisionObject const& other, xUInt16& group, xIPhysicObject*& object, xCTypedPtr& owner)
{
    btBroadphaseProxy const* const pProxy = other.getBroadphaseHandle();
    // An object outside a world has no proxy and reports group 0.
    group = pProxy ? xBtFilterBits(pProxy->m_collisionFilterGroup) : 0;
    object = static_cast<xIPhysicObject*>(other.getUserPointer());
    owner = object ? object->m_oOwner : xCTypedPtr();
}
} // namespace

void xBtGetGhostCollisionPoints(xCBulletWorld& world, btPairCachingGhostObject& ghost,
                                xCTVector<xCGhostCollisionData>& points)
{
    btBroadphasePairArray& rPairs = _xDispatchGhostPairs(world, ghost);
    btManifoldArray& rManifolds = world._GrabManifoldScratch();
    unsigned uUsed = 0;
    for (int i = 0; i < rPairs.size(); ++i)
    {
        btBroadphasePair& rPair = rPairs[i];
        // Bullet leaves the algorithm null when the pair was refused a narrow phase, so there are
        // no contacts to read.
        if (!rPair.m_algorithm)
            continue;
        // getAllContactManifolds appends, so without this the previous pair's contacts would be
        // reported again.
        rManifolds.resize(0);
        rPair.m_algorithm->getAllContactManifolds(rManifolds);
        for (int m = 0; m < rManifolds.size(); ++m)
        {
            btPersistentManifold const& rManifold = *rManifolds[m];
            // The ghost can be either body of a manifold; the point, normal and penetration below
            // are all switched by this flag.
            bool const bGhostFirst = rManifold.getBody0() == &ghost;
            btCollisionObject const& rOther = *(bGhostFirst ? rManifold.getBody1() : rManifold.getBody0());
            for (int p = 0; p < rManifold.getNumContacts(); ++p)
            {
                btManifoldPoint const& rPoint = rManifold.getContactPoint(p);
                // A manifold also keeps points that are close but still apart; those, and points
                // just touching at 0, are left out.
                if (rPoint.getDistance() >= 0.0f)
                    continue;
                xCGhostCollisionData& rData = _xNext(points, uUsed);
                btVector3 const& oA = rPoint.getPositionWorldOnA();
                btVector3 const& oB = rPoint.getPositionWorldOnB();
                // Bullet's normal lies on the pair's second object, pointing towards the first.
                rData.m_v3Point = xVecFromBt(bGhostFirst ? oA : oB);
                // Example: the ghost's point is at y 0.9, inside an object whose top is at y 1.
                // The normal comes out as (0, -1, 0) and the penetration as (0, 0.1, 0), whichever
                // body is first. The two are opposed, so moving the ghost by the penetration
                // brings the points together.
                rData.m_v3Normal = xVecFromBt(bGhostFirst ? -rPoint.m_normalWorldOnB : rPoint.m_normalWorldOnB);
                rData.m_v3Penetration = xVecFromBt(bGhostFirst ? oB - oA : oA - oB);
                _xFillOther(rOther, rData.m_uGroup, rData.m_pObject, rData.m_oOwner);
            }
        }
    }
    _xCut(points, uUsed);
}

void xBtGetGhostIntersectObject(xCBulletWorld& world, btPairCachingGhostObject& ghost,
                                xCTVector<xCGhostIntersectData>& objects)
{
    btBroadphasePairArray& rPairs = _xDispatchGhostPairs(world, ghost);
    btBroadphaseProxy const* const pOwn = ghost.getBroadphaseHandle();
    unsigned uUsed = 0;
    for (int i = 0; i < rPairs.size(); ++i)
    {
        btBroadphasePair const& rPair = rPairs[i];
        btBroadphaseProxy const* const pOther = rPair.m_pProxy0 == pOwn   ? rPair.m_pProxy1
                                                : rPair.m_pProxy1 == pOwn ? rPair.m_pProxy0
                                                                          : nullptr;
        xCGhostIntersectData& rData = _xNext(objects, uUsed);
        // Clears what a reused element held, since a pair without the ghost's proxy still yields a
        // record, left empty.
        rData = xCGhostIntersectData();
        if (pOther)
            _xFillOther(*static_cast<btCollisionObject const*>(pOther->m_clientObject), rData.m_uGroup,
                        rData.m_pObject, rData.m_oOwner);
    }
    _xCut(objects, uUsed);
}
