// The sphere-physics engine: moves the registered dynamic spheres under
// gravity and drag in sub-steps shorter than their radius, hands every
// contact with other spheres, static spheres, boxes, cylinders and grind bars
// to both objects, lets slow spheres sleep and answers segment ray casts
// against boxes. A spatial partitioning, when set, finds the candidates;
// without one every registered object is tested. It lists its objects
// without owning them.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xVec3.h"

struct xSTime;
class xCDebugDrawInfo;
class xCDynamicSphere;
class xCGrindBar;
class xCImRenderer;
class xCPhysicEmitter;
class xCPhysicEngine;
class xCStaticColMeshGO;
class xCStaticOBox;
class xCStaticOCylinder;
class xCStaticSphere;
class xIPartitioning;
class xIPartitioningAgent;
class xIPartitioningTraverser;
class xIPhysicalObject;

// A reusable ray caster of one client; made and destroyed by the engine.
class xCRayCastAgent
{
public:
    // The object hit, or null; the fraction is written only on a hit.
    xIPhysicalObject* RayCast(xCVec3 const& from, xCVec3 const& to, float* fraction);
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const;

    xIPartitioningAgent* m_pAgent = nullptr;
    xIPartitioningTraverser* m_pTraverser = nullptr;
    xCPhysicEngine* m_pEngine = nullptr;
};

// Hands a contact to both objects: a's record holds the normal and the
// penetration -depth * normal, b's record their opposites.
void xPhysicalObjectCollide(xIPhysicalObject& a, xIPhysicalObject& b, xCVec3 const& point, xCVec3 const& normal,
                            float depth, xSTime const& time);

class xCPhysicEngine : public xISerializable
{
    xMETA_CLASS(xCPhysicEngine, xISerializable, 0x001DA1E7);

public:
    // Agent kinds of the partitioning.
    enum EAgentKind : xUInt32
    {
        eAgentDynamicSphere = 0,
        eAgentOBox = 1,
        eAgentOCylinder = 2,
        eAgentStaticSphere = 3,
        eAgentReserved = 4,
        eAgentGrindBar = 5,
        eAgentEmitter = 6,
        eAgentRayCast = 7,
        eAgentKindCount = 8,
    };

    // Dynamic spheres draw in these while the state colour is on.
    static xCColor const mc_oDynamicImRDrawColor;
    static xCColor const mc_oFrozenDynamicImRDrawColor;

    static void StaticConstructor(xCMetaClass& meta);

    xCPhysicEngine();
    // Lists the same objects; never copied while updating.
    xCPhysicEngine(xCPhysicEngine const& other) = default;
    xCPhysicEngine& operator=(xCPhysicEngine const&) = delete;
    // Frees its lists only.
    ~xCPhysicEngine() override = default;

    void RegisterObject(xCDynamicSphere& sphere);
    void UnregisterObject(xCDynamicSphere& sphere);
    void RegisterObject(xCStaticSphere& sphere);
    void UnregisterObject(xCStaticSphere& sphere);
    void RegisterObject(xCStaticOBox& box);
    void UnregisterObject(xCStaticOBox& box);
    void RegisterObject(xCStaticOCylinder& cylinder);
    void UnregisterObject(xCStaticOCylinder& cylinder);
    void RegisterObject(xCGrindBar& bar);
    void UnregisterObject(xCGrindBar& bar);
    void RegisterObject(xCPhysicEmitter& emitter);
    void UnregisterObject(xCPhysicEmitter& emitter);
    // Collision meshes take no part in the sphere physics.
    void RegisterObject(xCStaticColMeshGO&) {}
    void UnregisterObject(xCStaticColMeshGO&) {}

    // Set before objects are registered; not owned.
    void SetPartitioning(xIPartitioning* partitioning);
    xIPartitioning* GetPartitioning() const { return m_pPartitioning; }

    virtual void Start(xSTime const& time);
    // Steps every enabled dynamic sphere once, then re-sorts the partitioning.
    virtual void Update(xSTime const& time);
    virtual void Stop(xSTime const& time);
    virtual void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const;

    // Ray casts hit oriented boxes only; null without a partitioning.
    xIPhysicalObject* RayCast(xCVec3 const& from, xCVec3 const& to, float* fraction);
    // Null without a partitioning.
    xCRayCastAgent* CreateRayCastAgent();
    void DestroyRayCastAgent(xCRayCastAgent& agent);
    xIPhysicalObject* RayCast(xCRayCastAgent& agent, xCVec3 const& from, xCVec3 const& to, float* fraction);
    // The cast itself; the agent's bounds are not updated.
    static xIPhysicalObject* _RayCast(xIPartitioningAgent& agent, xIPartitioningTraverser& traverser,
                                      xCVec3 const& from, xCVec3 const& to, float* fraction);

    // p lies strictly on the side of the plane through a, b and c that
    // (a - b) x (a - c) points to.
    static bool HalfSpaceTest(xCVec3 const& p, xCVec3 const& a, xCVec3 const& b, xCVec3 const& c);
    // The line p0 -> p1 crosses the circle's plane at t, within width of the
    // circle's rim.
    static bool IntersectionLineCircle(xCVec3 const& p0, xCVec3 const& p1, xCVec3 const& centre, xCVec3 const& normal,
                                       float radius, float width, float& t);

    bool HasStateImRDraw() const { return m_bStateImRDraw; }
    void SetStateImRDraw(bool draw) { m_bStateImRDraw = draw; }
    bool GetPartitioningImRDraw() const { return m_bPartitioningImRDraw; }
    void SetPartitioningImRDraw(bool draw) { m_bPartitioningImRDraw = draw; }
    bool IsStarted() const { return m_bStarted; }
    bool IsUpdating() const { return m_bUpdating; }

    xCTVector<xCDynamicSphere*> const& GetDynamicSpheres() const { return m_vpDynamicSpheres; }
    xCTVector<xCStaticSphere*> const& GetStaticSpheres() const { return m_vpStaticSpheres; }
    xCTVector<xCStaticOBox*> const& GetBoxes() const { return m_vpBoxes; }
    xCTVector<xCStaticOCylinder*> const& GetCylinders() const { return m_vpCylinders; }
    xCTVector<xCGrindBar*> const& GetGrindBars() const { return m_vpGrindBars; }
    // The per-sphere work of an update runs while the last entry is true.
    xCTVector<bool>& GrabEnableStack() { return m_vbEnableStack; }

    void _UpdateDynSphere(xSTime const& time, xCDynamicSphere& sphere);
    static void _Traverse(xIPartitioningTraverser& traverser, xIPartitioningAgent& agent);
    static void _Collide(xSTime const& time, xCDynamicSphere& sphere, xCDynamicSphere& other);
    static void _Collide(xSTime const& time, xCDynamicSphere& sphere, xCStaticOBox& box);
    static void _Collide(xSTime const& time, xCDynamicSphere& sphere, xCStaticOCylinder& cylinder);
    static void _Collide(xSTime const& time, xCDynamicSphere& sphere, xCStaticSphere& other);
    static void _CollideGrindBar(xSTime const& time, xCDynamicSphere& sphere, xCGrindBar& bar);

    xCVec3 m_v3Gravity{0.0f, -9.8f, 0.0f};
    // Quadratic air drag of every dynamic sphere.
    float m_fDrag = 0.07f;
    bool m_bDebugDraw = true;
    bool m_bObjectsImRDraw = false;

private:
    void _Register(xIPhysicalObject& object);
    void _Unregister(xIPhysicalObject& object);
    template <class T>
    void _RegisterIn(xCTVector<T*>& list, T& object);
    template <class T>
    void _UnregisterFrom(xCTVector<T*>& list, T& object);
    // Contacts of one sub-step without a partitioning; false when the sphere
    // was disabled on the way.
    bool _CollideWithAll(xSTime const& step, xSTime const& frame, xCDynamicSphere& sphere);

    xCTVector<xCDynamicSphere*> m_vpDynamicSpheres;
    xCTVector<xCStaticSphere*> m_vpStaticSpheres;
    xCTVector<xCStaticOBox*> m_vpBoxes;
    xCTVector<xCStaticOCylinder*> m_vpCylinders;
    xCTVector<xCGrindBar*> m_vpGrindBars;
    bool m_bStarted = false;
    xCTVector<bool> m_vbEnableStack;
    xIPartitioning* m_pPartitioning = nullptr;
    xIPartitioningTraverser* m_pTraverser = nullptr;
    bool m_bStateImRDraw = true;
    bool m_bPartitioningImRDraw = false;
    // Objects leave only between updates.
    bool m_bUpdating = false;
};
