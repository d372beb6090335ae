// The game scene's tile triangles: the navigation world's area marks, then the
// collision objects whose object flags name a walkable area.
#pragma once

#include "Common/Navigation/Detour/xDetourTriangleBuilder.h"

class xCKmGameScene;

class xCKmMeshTileTriangleBuilder : public xIDetourMeshTileTriangleBuilder
{
public:
    explicit xCKmMeshTileTriangleBuilder(xCKmGameScene& scene);
    ~xCKmMeshTileTriangleBuilder() override = default;

    void Build(xCParamInDetourTriangleBuilder& in, xCParamOutDetourTriangleBuilder& out) override;

    // The area of an object: the lowest of the four low flag bits that is
    // set (1, 2, 4 or 8), 0 when none is.
    static xUInt8 AreaFromObjectFlags(xUInt32 flags);

private:
    xCKmGameScene& m_rScene;
};
