// A tree of boxes over light-map scene triangles: a node splits into eight
// while it holds more than eight triangles, is less than ten levels deep and
// the split separates its triangles;
// a segment finds its nearest hit visiting children by entry distance. A node
// that Create was called on also lays its tree out flat, and casts through that.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Lightmap/xLmTriangleObject.h"

class xCLmFlatOctree;
struct xLmIntersectData;
struct xSLmSlabRay;

// The eight children of a box: child i takes bit 2 for x, bit 1 for y and
// bit 0 for z, a set bit the upper half.
void xSubdivise(xCBox3 const& box, xCBox3* out);

class xCLmOctree
{
public:
    static constexpr unsigned c_uMaxLeafTriangles = 8;
    static constexpr unsigned c_uMaxDepth = 10;
    // A split is made only while the children hold at most this many copies
    // of each of the node's triangles on average.
    static constexpr unsigned c_uMaxCopiesPerTriangle = 3;

    xCLmOctree() : m_oBox(xCBox3::Inverted), m_pChildren(nullptr), m_pFlat(nullptr) {}
    ~xCLmOctree();
    xCLmOctree(xCLmOctree const&) = delete;
    xCLmOctree& operator=(xCLmOctree const&) = delete;

    // Builds the node over the triangles whose bounds touch its box; a null
    // box makes the root, whose box holds every triangle and the origin.
    void Create(xCTVector<xCLmTriangleObject> const& triangles, xCBox3* box);
    // The nearest hit of the segment among the node's triangles, written into d.
    bool RayCast(xLmIntersectData& d) const;
    // The same answer through the node's children, one level at a time.
    bool RayCastNodes(xLmIntersectData& d) const;

    xCBox3 const& GetBox() const { return m_oBox; }
    xCLmOctree const* GetChildren() const { return m_pChildren; }
    xCTVector<xCLmTriangleObject> const& GetTriangles() const { return m_vTriangles; }
    // Nodes of the tree, this one included.
    unsigned CountNodes() const;

private:
    void _Create(xCTVector<xCLmTriangleObject> const& triangles, xCBox3 const* box, unsigned depth);
    void _Release();
    // The segment's entry and exit distances in the box; false when it misses.
    bool _Clip(xSLmSlabRay const& ray, xFloat& entry, xFloat& exit) const;
    // Keeps the nearest hit below this node that is nearer than the one held.
    bool _RayCast(xSLmSlabRay const& ray, xSLmHit& hit) const;

    xCBox3 m_oBox;
    xCLmOctree* m_pChildren;
    xCTVector<xCLmTriangleObject> m_vTriangles;
    // Owned; made by Create, not by the children's build.
    xCLmFlatOctree* m_pFlat;
};
