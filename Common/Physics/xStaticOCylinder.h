// The static oriented cylinder of the sphere physics: its axis is the
// matrix's up row, its origin the matrix's translation, and top and bottom
// are heights along the axis.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Physics/xPhysicalObject.h"

class xCBox3;

class xCStaticOCylinder : public xIPhysicalObject
{
    xMETA_CLASS(xCStaticOCylinder, xIPhysicalObject, 0x00001705);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCStaticOCylinder() { m_iAgentKind = 2; }
    xCStaticOCylinder(xCStaticOCylinder const& other) = default;
    // Leaves its engine first.
    ~xCStaticOCylinder() override;

    // The base form, the matrix, then radius, top and bottom.
    bool Serialize(xISerializer& serializer) override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    // The agent takes the aligned bounds of the cylinder.
    void UpdatePartitioningAgent() override;

    // The matrix translation; setting it leaves the agent as it is.
    virtual xCVec3 GetPosition() const { return m_m4Matrix.GetTranslation(); }
    virtual void SetPosition(xCVec3 const& position) { m_m4Matrix.SetTranslation(position); }

    // On the caps, their rims or the side; a point inside is its own.
    void ComputeNearestPoint(xCVec3 const& point, xCVec3& nearest) const;
    void ComputeAABBox(xCBox3& box) const;

    xCMatrix4 m_m4Matrix = xCMatrix4::Identity;
    float m_fRadius = 0.5f;
    float m_fTop = 0.5f;
    float m_fBottom = -0.5f;
};
