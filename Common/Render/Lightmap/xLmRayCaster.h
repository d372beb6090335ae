// The light-map baker's ray casters: the interface the manager asks, and two
// casters over world-space triangles, an octree and a brute force over every
// triangle. Both answer the nearest hit (the first found when the segment
// asks for any hit) and skip no triangle; they are read only after
// construction, so worker threads may cast at the same time.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Render/Lightmap/xLmOctree.h"
#include "Common/Render/Lightmap/xLmTriangleObject.h"

class xCLmMesh;
class xCMatrix4;
struct xLmIntersectData;

// Appends the mesh's triangles that are not removed, placed by the world
// matrix, with their corners' normals through its inverse transpose.
void xLmAppendWorldTriangles(xCLmMesh const& mesh, xCMatrix4 const& world, xCTVector<xCLmTriangleObject>& out);

class xILmRayCaster
{
public:
    virtual ~xILmRayCaster() = default;
    // True when something blocks the segment from start to end, with the hit
    // point, the weights and the hit triangle written.
    virtual bool RayCast(xLmIntersectData& d) = 0;
};

class xCLmOctreeRayCaster : public xILmRayCaster
{
public:
    explicit xCLmOctreeRayCaster(xCTVector<xCLmTriangleObject> const& triangles);
    bool RayCast(xLmIntersectData& d) override;
    xCLmOctree const& GetOctree() const { return m_oRoot; }

private:
    xCLmOctree m_oRoot;
};

class xCLmBruteForceRayCaster : public xILmRayCaster
{
public:
    explicit xCLmBruteForceRayCaster(xCTVector<xCLmTriangleObject> const& triangles) : m_vTriangles(triangles) {}
    bool RayCast(xLmIntersectData& d) override;

private:
    xCTVector<xCLmTriangleObject> m_vTriangles;
};
