// The sphere emitter: owns a pool of pooled spheres, awake and asleep, and
// gives each sphere it emits the same lifetime and radius.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Physics/xPhysicalObject.h"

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
    // Frees the two lists only: unregistering from the engine destroys the
    // spheres beforehand.
    ~xCPhysicEmitter() override = default;

    // The base part, then lifetime, radius and count.
    bool Serialize(xISerializer& serializer) override;

    // A new sphere with the defaults of its class, owned by the caller.
    virtual xCPooledSphere* CreateSphere();
    virtual void ConstructSphere(xCPooledSphere&) {}
    virtual void DestroySphere(xCPooledSphere& sphere);

    xCTVector<xCPooledSphere*> const& GetActiveSpheres() const { return m_vpActiveSpheres; }
    xCTVector<xCPooledSphere*> const& GetSleepingSpheres() const { return m_vpSleepingSpheres; }

    // Seconds an emitted sphere stays awake.
    float m_fLifeTime = 2.0f;
    float m_fRadius = 0.1f;
    // Saved and loaded only.
    xUInt32 m_u32Count = 10;

protected:
    xCTVector<xCPooledSphere*> m_vpActiveSpheres;
    xCTVector<xCPooledSphere*> m_vpSleepingSpheres;
};
