// A poly-line with a width at each point (soldiers' paths).
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Math/PolyLines/xLine3d.h"

class xCThickLine3d : public xCLine3d
{
    xMETA_CLASS(xCThickLine3d, xCLine3d, 0x01CCE393);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The points, then the widths.
    bool Serialize(xISerializer& serializer) override;
    // Takes the other's widths when it is a thick line; a plain line gives
    // every point the width 1.
    void CopyFrom(xCLine3d const& other) override;
    void Clear() override;
    // New points get the width 1.
    void AddPoint(xCVec3 const& point) override;
    void InsertPoint(xUInt index, xCVec3 const& point) override;
    void RemovePoint(xUInt index) override;
    // The union of the cubes point +- width; all zero without points.
    void ComputeBoundingBox(xCBox3& box) const override;

    xFloat ComputeWidth(xCLine3dPosition const& position) const;

    xCTVector<xFloat> m_vfWidths;
};
