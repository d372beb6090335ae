// The dynamic sphere: the moving object of the sphere physics, a position
// and a radius.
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

    xCVec3 const& GetPosition() const override { return m_v3Position; }
    // Stores the position and updates the agent.
    void SetPosition(xCVec3 const& position) override;
    // The agent's bounding sphere follows the sphere, when it has an agent.
    void UpdatePartitioningAgent() override;

    float GetRadius() const { return m_fRadius; }
    void SetRadius(float radius) { m_fRadius = radius; }
    bool IsInFreeFlight() const { return m_bFreeFlight; }

protected:
    xCVec3 m_v3Position{0.0f, 0.0f, 0.0f};
    float m_fRadius = 0.5f;
    // Set at the start of each engine update, cleared by every contact.
    bool m_bFreeFlight = false;
};
