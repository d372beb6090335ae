// The static sphere of the sphere physics: a centre and a radius.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Physics/xStaticObject.h"

class xCStaticSphere : public xIStaticObject
{
    xMETA_CLASS(xCStaticSphere, xIStaticObject, 0x00001707);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCStaticSphere() { m_iAgentKind = 3; }
    xCStaticSphere(xCStaticSphere const& other) = default;
    // Leaves its engine first.
    ~xCStaticSphere() override;

    // The base form, then centre and radius.
    bool Serialize(xISerializer& serializer) override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    void UpdatePartitioningAgent() override;

    // Moves the centre by normal * (radius - d) * factor when the contact
    // lies d < radius from the centre.
    void RepulseFromCollision(xCCollisionInfo const& info, float factor);
    // The centre's x and z go back by the penetration's, times factor.
    void RepulseXZFromCollision(xCCollisionInfo const& info, float factor);

    xCVec3 m_v3Center{0.0f, 0.0f, 0.0f};
    float m_fRadius = 0.5f;
};
