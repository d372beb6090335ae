// The physics world: gravity, creation and destruction of every kind of
// physics object, adding and removing them, ray casts, contact queries and
// collision groups. A scene's physics context owns one and steps it.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Physics/World/xPhysicFilter.h"

class xCDebugDrawInfo;
class xCImRenderer;
class xIDynamicBox;
class xIDynamicCapsule;
class xIDynamicConvex;
class xIDynamicSphere;
class xIPhysicCharacter;
class xIPhysicObject;
class xIRigidObject;
class xISoftRope;
class xIStaticBox;
class xIStaticConvex;
class xIStaticCylinder;
class xIStaticSharedShapeList;
class xIStaticSphere;
class xIStaticTriangleMesh;
class xSTriangleMesh;
struct xSTime;

// Called for every hit along a ray, in no particular order; the fraction runs
// from 0 at the ray's start to 1 at its end and the normal is in world space.
using xTPhysicRayHitCallback = void (*)(xIPhysicObject& hit, xCVec3 const& normal, float fraction, void* userData);
// Called for every contact point of the sensing object: the normal points from
// the other object towards the sensing one, the point lies on the sensing one.
using xTPhysicContactCallback = void (*)(xIPhysicObject& other, xCVec3 const& point, xCVec3 const& normal,
                                         void* userData);

// One collision group of a world: its index and its flag bit.
struct xSPhysicCollisionGroup
{
    static constexpr xUInt32 c_uMaxCount = 16;

    xUInt32 m_uIndex = 0;
    xUInt16 m_uBit = 0;
};

// The point at the fraction along a ray from from to to.
inline xCVec3 xPhysicRayHitPoint(xCVec3 const& from, xCVec3 const& to, float fraction)
{
    return from + (to - from) * fraction;
}

// The objects the running ignoring ray cast skips; null outside one. Ignoring
// casts do not nest.
extern xCTBuffer<xIPhysicObject* const> const* g_pIPhysicWorld_SimpleRayCastIgnoreList;

class xIPhysicWorld : public xISerializable
{
    xMETA_ABSTRACT_CLASS(xIPhysicWorld, xISerializable, 0x0142F628);

public:
    using xTIgnoreList = xCTBuffer<xIPhysicObject* const>;

    static void StaticConstructor(xCMetaClass& meta);

    virtual void DebugDraw(xCImRenderer const&, xCDebugDrawInfo const&) const {}
    virtual void SetShowDebugDraw(bool) {}
    virtual void GameStart() {}
    virtual void GameStop() {}
    virtual void Update(xSTime const&) {}
    virtual void SetGravity(xCVec3 const& gravity) = 0;
    virtual xCVec3 GetGravity() const = 0;

    // Every creating operation returns an object already in the world with
    // the filter; its destroying operation removes it when it is still in a
    // world and deletes it.
    virtual xIStaticBox* CreateStaticBox(xCPhysicFilter const& filter, xCVec3 const& halfExtent, bool kinematic) = 0;
    virtual void DestroyStaticBox(xIStaticBox& object) = 0;
    virtual xIStaticSphere* CreateStaticSphere(xCPhysicFilter const& filter, float radius, bool kinematic) = 0;
    virtual void DestroyStaticSphere(xIStaticSphere& object) = 0;
    virtual xIStaticCylinder* CreateStaticCylinder(xCPhysicFilter const& filter, float radius, float halfHeight,
                                                   bool kinematic) = 0;
    virtual void DestroyStaticCylinder(xIStaticCylinder& object) = 0;
    virtual xIStaticConvex* CreateStaticConvex(xCPhysicFilter const& filter, xSTriangleMesh const& mesh,
                                               bool kinematic) = 0;
    virtual void DestroyStaticConvex(xIStaticConvex& object) = 0;
    virtual xIStaticTriangleMesh* CreateStaticTriangleMesh(xCPhysicFilter const& filter, xSTriangleMesh const& mesh,
                                                           bool kinematic) = 0;
    virtual void DestroyStaticTriangleMesh(xIStaticTriangleMesh& object) = 0;
    virtual xIStaticSharedShapeList* CreateStaticSharedShapeList(xCPhysicFilter const& filter, void* installed,
                                                                 bool kinematic) = 0;
    virtual void DestroyStaticSharedShapeList(xIStaticSharedShapeList& object) = 0;
    virtual xIDynamicBox* CreateDynamicBox(xCPhysicFilter const& filter, float mass, xCVec3 const& halfExtent) = 0;
    virtual void DestroyDynamicBox(xIDynamicBox& object) = 0;
    virtual xIDynamicSphere* CreateDynamicSphere(xCPhysicFilter const& filter, float mass, float radius) = 0;
    virtual void DestroyDynamicSphere(xIDynamicSphere& object) = 0;
    virtual xIDynamicCapsule* CreateDynamicCapsule(xCPhysicFilter const& filter, float mass, float radius,
                                                   float totalHeight) = 0;
    virtual void DestroyDynamicCapsule(xIDynamicCapsule& object) = 0;
    virtual xIPhysicCharacter* CreateCharacter(xCPhysicFilter const& filter, float radius, float totalHeight,
                                               float stepHeight) = 0;
    virtual void DestroyCharacter(xIPhysicCharacter& object) = 0;
    virtual xIDynamicConvex* CreateDynamicConvex(xCPhysicFilter const& filter, float mass,
                                                 xSTriangleMesh const& mesh) = 0;
    virtual void DestroyDynamicConvex(xIDynamicConvex& object) = 0;
    virtual xISoftRope* CreateSoftRope(xCPhysicFilter const& filter, unsigned elementCount, float elementMass,
                                       float elementRadius, float elementLength) = 0;
    virtual void DestroySoftRope(xISoftRope& object) = 0;

    // Adds the object with its own filter; removes it.
    virtual void Add(xIPhysicObject& object) = 0;
    virtual void Remove(xIPhysicObject& object) = 0;

    // Every hit along the segment goes to the callback.
    virtual void RawRayCast(xCPhysicFilter const& filter, xCVec3 const& from, xCVec3 const& to,
                            xTPhysicRayHitCallback callback, void* userData) = 0;
    virtual void RawRayCastRequest(xCPhysicRaycastFilter const& filter, xCVec3 const& from, xCVec3 const& to,
                                   xTPhysicRayHitCallback callback, void* userData) = 0;
    // Every contact point between the object and an object the filter passes.
    virtual void GetContacts(xCPhysicFilter const& filter, xIRigidObject& object, xTPhysicContactCallback callback,
                             void* userData) = 0;
    // Null, with a logged error, once the world has its sixteen groups.
    virtual xSPhysicCollisionGroup const* CreateCollisionGroup() = 0;

    // Copies the whole filter into the object, then tells it that it joined.
    void _AddObject(xIPhysicObject& object, xCPhysicFilter const& filter);
    void _RemoveObject(xIPhysicObject& object);

    // The nearest hit; true when something was hit. A miss touches no output;
    // every output may be null. Ties keep the hit reported first.
    bool RayCast(xCPhysicFilter const& filter, xCVec3 const& from, xCVec3 const& to, xCVec3* hitPoint,
                 xCVec3* hitNormal, xIPhysicObject** hitObject);
    // The nearest hit of an object that is not in the ignore list.
    bool RayCast(xCPhysicFilter const& filter, xCVec3 const& from, xCVec3 const& to, xTIgnoreList const& ignore,
                 xCVec3* hitPoint, xCVec3* hitNormal, xIPhysicObject** hitObject);
    bool RayCastRequest(xCPhysicRaycastFilter const& filter, xCVec3 const& from, xCVec3 const& to, xCVec3* hitPoint,
                        xCVec3* hitNormal, xIPhysicObject** hitObject);
    bool RayCastRequest(xCPhysicRaycastFilter const& filter, xCVec3 const& from, xCVec3 const& to,
                        xTIgnoreList const& ignore, xCVec3* hitPoint, xCVec3* hitNormal, xIPhysicObject** hitObject);

protected:
    xIPhysicWorld() = default;
    xIPhysicWorld(xIPhysicWorld const&) = delete;
    xIPhysicWorld& operator=(xIPhysicWorld const&) = delete;
};

// Nearest hits of one world, with the hit fraction.
class xCPhysicRayCast
{
public:
    explicit xCPhysicRayCast(xIPhysicWorld& world) : m_pWorld(&world) {}

    // False on a miss; the normal is the world-space normal of the hit.
    bool RayCastNearest(xCPhysicFilter const& filter, xCVec3 const& from, xCVec3 const& to, float* fraction,
                        xCVec3* normal, xIPhysicObject** object);
    static void RayCastCallback(xIPhysicObject& object, xCVec3 const& normal, float fraction, void* userData);

private:
    xIPhysicWorld* m_pWorld;
    float m_fBestFraction = 0.0f;
    xIPhysicObject* m_pBestObject = nullptr;
    xCVec3 m_v3BestNormal;
};
