// The octree walked node by node through its children (the walk before the
// flat layout), to show what the flat walk gains on the same tree.
#pragma once

#include "Common/Render/Lightmap/xLmOctree.h"
#include "Common/Render/Lightmap/xLmRayCaster.h"

class xCLmNodesRayCaster final : public xILmRayCaster
{
public:
    explicit xCLmNodesRayCaster(xCTVector<xCLmTriangleObject> const& triangles) { m_oRoot.Create(triangles, nullptr); }
    bool RayCast(xLmIntersectData& d) override { return m_oRoot.RayCastNodes(d); }

private:
    xCLmOctree m_oRoot;
};
