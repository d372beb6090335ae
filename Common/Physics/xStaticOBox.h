// The static oriented box of the sphere physics: a matrix and a local box.
// It is the one shape that ray casts hit.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Physics/xPhysicalObject.h"

class xCOBox3;

class xCStaticOBox : public xIPhysicalObject
{
    xMETA_CLASS(xCStaticOBox, xIPhysicalObject, 0x00001704);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCStaticOBox() { m_iAgentKind = 1; }
    xCStaticOBox(xCStaticOBox const& other) = default;
    // Leaves its engine first.
    ~xCStaticOBox() override;

    // The base form, the matrix, then the box's minimum and maximum.
    bool Serialize(xISerializer& serializer) override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    void UpdatePartitioningAgent() override;

    // The box's local box under m * the box's own transform; updates the agent.
    void SetTransformedOBox(xCMatrix4 const& m, xCOBox3 const& box);
    void ComputeNearestPoint(xCVec3 const& point, xCVec3& nearest) const;

    xCMatrix4 const& GetMatrix() const { return m_m4Matrix; }
    xCBox3 const& GetBox() const { return m_b3Box; }

private:
    xCMatrix4 m_m4Matrix = xCMatrix4::Identity;
    xCBox3 m_b3Box{xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 0.0f)};
};
