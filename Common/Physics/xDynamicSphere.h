// The dynamic sphere: the moving object of the sphere physics, a position
// and a radius, with the standard reactions its collision callback can
// choose (bounce, repulsion).
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Physics/xDynamicObject.h"

// Reflection places it directly under xIPhysicalObject.
class xCDynamicSphere : public xIDynamicObject
{
    xMETA_CLASS(xCDynamicSphere, xIPhysicalObject, 0x00001703);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCDynamicSphere() { m_iAgentKind = 0; }
    xCDynamicSphere(xCDynamicSphere const& other) = default;
    // Leaves its engine first.
    ~xCDynamicSphere() override;

    // The xIPhysicalObject form, position and radius; with the state switch
    // the free-flight flag.
    bool Serialize(xISerializer& serializer) override;
    // In the sleep-state colour while the engine's state colour is on.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    xCVec3 const& GetPosition() const override { return m_v3Position; }
    // Stores the position and updates the agent.
    void SetPosition(xCVec3 const& position) override;
    // The agent's bounding sphere follows the sphere, when it has an agent.
    void UpdatePartitioningAgent() override;
    // The callback runs first; only a sphere with a callback is then pushed
    // out of what it touches.
    void Collide(xCCollisionInfo& info) override;

    // Friction and bounce from both surfaces.
    void BounceFromCollision(xCCollisionInfo const& info);
    // Into the contact only: (1 - friction) * tangential - bounce * normal.
    void BounceFromCollision(xCCollisionInfo const& info, float friction, float bounce);
    void RepulseFromCollision(xCCollisionInfo const& info, float factor);
    // The same with the height kept.
    void RepulseXZFromCollision(xCCollisionInfo const& info, float factor);

    float GetRadius() const { return m_fRadius; }
    void SetRadius(float radius) { m_fRadius = radius; }
    bool IsInFreeFlight() const { return m_bFreeFlight; }
    void SetFreeFlight(bool free) { m_bFreeFlight = free; }
    bool IsAsleep() const { return m_fSleepCountdown == -1.0f; }

protected:
    xCVec3 m_v3Position{0.0f, 0.0f, 0.0f};
    float m_fRadius = 0.5f;
    // Set at the start of each engine update, cleared by every contact.
    bool m_bFreeFlight = false;
};
