// The sphere emitter: owns a pool of pooled spheres, awake and asleep, and
// gives each sphere it emits the same lifetime and radius.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Physics/xPhysicalObject.h"

struct xSTime;
class xCPhysicEngine;
class xCPooledSphere;

// Reflection places it directly under xISerializable.
class xCPhysicEmitter : public xIPhysicalObject
{
    xMETA_CLASS(xCPhysicEmitter, xISerializable, 0x0000170C);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCPhysicEmitter() { m_iAgentKind = 6; }
    // The emitter owns its spheres: it is not copied.
    xCPhysicEmitter(xCPhysicEmitter const&) = delete;
    xCPhysicEmitter& operator=(xCPhysicEmitter const&) = delete;
    // An emitter still registered leaves its engine first, destroying its
    // spheres; then the two lists are freed.
    ~xCPhysicEmitter() override;

    // The base part, then lifetime, radius and count.
    bool Serialize(xISerializer& serializer) override;
    void DebugDraw(xCImRenderer const&, xCDebugDrawInfo const&) const override {}
    // The emitter is never in a partitioning.
    void UpdatePartitioningAgent() override {}

    // The last sleeping sphere, woken, else a new one registered with the
    // engine; null, with a logged error, without an engine.
    xCPooledSphere* Emit(xCVec3 const& position, xCVec3 const& speed);
    // Puts an awake sphere of this emitter to sleep; others are left alone.
    void Asleep(xCPooledSphere& sphere);
    // The same for an entry of the active list.
    void _Asleep(xCPooledSphere*& entry);
    // Runs the lifetimes, from the last sphere to the first.
    virtual void Update(xSTime const& time);

    // A new sphere with the defaults of its class, owned by the caller.
    virtual xCPooledSphere* CreateSphere();
    virtual void ConstructSphere(xCPooledSphere&) {}
    virtual void DestroySphere(xCPooledSphere& sphere);

    // Called by the engine's registration of the emitter.
    void _Register(xCPhysicEngine& engine);
    // Unregisters and destroys every sphere, then forgets the engine.
    void _Unregister(xCPhysicEngine& engine);

    xCTVector<xCPooledSphere*> const& GetActiveSpheres() const { return m_vpActiveSpheres; }
    xCTVector<xCPooledSphere*> const& GetSleepingSpheres() const { return m_vpSleepingSpheres; }

    // Seconds an emitted sphere stays awake.
    float m_fLifeTime = 2.0f;
    float m_fRadius = 0.1f;
    // Saved and loaded only: no cap on the pool.
    xUInt32 m_u32Count = 10;

protected:
    // Puts the sphere at the index of the active list to sleep.
    void _AsleepAt(unsigned index);

    xCTVector<xCPooledSphere*> m_vpActiveSpheres;
    xCTVector<xCPooledSphere*> m_vpSleepingSpheres;
};
