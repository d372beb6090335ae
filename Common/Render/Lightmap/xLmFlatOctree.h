// The light-map octree laid out for fast segment casts: one array of inner
// nodes holding their eight children's boxes side by side, tested four or
// eight at a time and walked nearest first without recursion, and each
// leaf's triangles eight to a block in lanes, tested four or eight at a time
// (SSE, AVX where the processor has it, or plain lanes elsewhere). It answers
// what the tree it was built from answers: the nearest hit, with the leaf's
// own triangle copy as the hit triangle.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Volumes/xBox3.h"

class xCLmOctree;
class xCLmTriangleObject;
struct xLmIntersectData;

// Eight triangles side by side, one lane each, tested four or eight at a
// time; an unused lane has a zero plane and no triangle, and is never hit.
struct alignas(32) xSLmTriangleBlock
{
    xFloat m_afNormalX[8];
    xFloat m_afNormalY[8];
    xFloat m_afNormalZ[8];
    xFloat m_afOffset[8];
    xFloat m_afP0U[8];
    xFloat m_afP0V[8];
    xFloat m_aafEdges[4][8];
    // All ones where the plane's dominant axis is x, resp. y (z elsewhere):
    // the lane's projection axes are (y, z), (z, x) or (x, y).
    xUInt32 m_auDominantX[8];
    xUInt32 m_auDominantY[8];
    xCLmTriangleObject const* m_apTriangles[8];
};

// An inner node: the boxes of its children that hold triangles, in the first
// lanes, each the box of the triangles below the child within the child's
// cell (slightly widened, so that rounding never loses a hit on its faces);
// the lanes left have inverted boxes. A child is a node index, or a leaf when
// c_uLeaf is set.
struct alignas(16) xSLmFlatNode
{
    static constexpr xUInt32 c_uLeaf = 0x80000000u;
    // [0] the minimum, [1] the maximum; then the axis, then the child.
    xFloat m_aaafBounds[2][3][8];
    xUInt32 m_auChildren[8];
    // The lanes in use.
    xUInt32 m_uCount;
};

// A leaf's blocks of triangles.
struct xSLmFlatLeaf
{
    xUInt32 m_uFirst;
    xUInt32 m_uBlocks;
};

class xCLmFlatOctree
{
public:
    // Lays out the tree below root; the tree must outlive this, its leaves'
    // triangles are the hit triangles.
    void Build(xCLmOctree const& root);
    // The nearest hit of the segment (the first found when it asks for any
    // hit), written into d as the tree's RayCast writes it.
    bool RayCast(xLmIntersectData& d) const;

    unsigned GetNodeCount() const { return m_vNodes.GetCount(); }
    unsigned GetBlockCount() const { return m_vBlocks.GetCount(); }

private:
    // Lays the node out; returns its reference (a node index, or a leaf
    // index with c_uLeaf) and the box of its triangles within its cell.
    xUInt32 _Fill(xCLmOctree const& node, xCBox3& bounds);

    // The root's reference; none before Build.
    xUInt32 m_uRoot = ~0u;
    xCTVector<xSLmFlatNode> m_vNodes;
    xCTVector<xSLmFlatLeaf> m_vLeaves;
    xCTVector<xSLmTriangleBlock> m_vBlocks;
};
