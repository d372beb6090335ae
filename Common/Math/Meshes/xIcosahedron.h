// The unit regular icosahedron (12 vertices, 20 counter-clockwise triangles)
// and the icospheres subdivided from it.
#pragma once

#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Values/xVec3.h"

#include <unordered_map>

namespace xIcosahedron
{
xCTBuffer<xCVec3 const> GetVertices();
xCTBuffer<xSTriangle const> GetTriangles();

// Appends an icosphere subdivided levels times: 20 × 4^levels triangles on
// the unit sphere. The lists are given empty.
void BuildSubdividedIcosphere(unsigned levels, xCTVector<xCVec3>& vertices, xCTVector<xSTriangle>& triangles);

// The vertex made at each edge's midpoint, keyed by (smaller, larger) index.
class _xCVertexIndexCache
{
public:
    // The midpoint vertex of edge (a, b), appended on the unit sphere when new.
    unsigned FindOrAdd(unsigned a, unsigned b, xCTVector<xCVec3>& vertices);

private:
    std::unordered_map<xUInt64, unsigned> m_oEdges;
};
} // namespace xIcosahedron
