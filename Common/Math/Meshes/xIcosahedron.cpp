// The icosahedron tables and icosphere subdivision.
#include "Common/Math/Meshes/xIcosahedron.h"

#include <bit>

namespace
{
// The normalised (1, φ) pair, by bit pattern.
constexpr xFloat c_fA = std::bit_cast<xFloat>(0x3F069650u);
constexpr xFloat c_fB = std::bit_cast<xFloat>(0x3F59C440u);

constexpr xCVec3 s_av3Vertices[12] = {
    {-c_fA, c_fB, 0.0f}, {c_fA, c_fB, 0.0f},   {-c_fA, -c_fB, 0.0f}, {c_fA, -c_fB, 0.0f},
    {0.0f, -c_fA, c_fB}, {0.0f, c_fA, c_fB},   {0.0f, -c_fA, -c_fB}, {0.0f, c_fA, -c_fB},
    {c_fB, 0.0f, -c_fA}, {c_fB, 0.0f, c_fA},   {-c_fB, 0.0f, -c_fA}, {-c_fB, 0.0f, c_fA},
};

constexpr xSTriangle s_aoTriangles[20] = {
    {0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
    {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
    {3, 8, 9},  {4, 9, 5},  {2, 4, 11},  {6, 2, 10}, {8, 6, 7},   {9, 8, 1},
};
} // namespace

namespace xIcosahedron
{
xCTBuffer<xCVec3 const> GetVertices()
{
    return xCTBuffer<xCVec3 const>(s_av3Vertices, 12);
}

xCTBuffer<xSTriangle const> GetTriangles()
{
    return xCTBuffer<xSTriangle const>(s_aoTriangles, 20);
}

// Two triangles that share an edge ask for its midpoint separately, often in opposite directions;
// both must get the same vertex or the sphere would have seams.
unsigned _xCVertexIndexCache::FindOrAdd(unsigned a, unsigned b, xCTVector<xCVec3>& vertices)
{
    // Ordering the pair makes the key independent of direction: (5, 2) and (2, 5) both give 2 in
    // the high half and 5 in the low half.
    xUInt64 const uKey = a < b ? (xUInt64(a) << 32 | b) : (xUInt64(b) << 32 | a);
    // The current count is the index the midpoint will have, so the append below must follow
    // before anything else is added.
    auto const [it, bNew] = m_oEdges.try_emplace(uKey, vertices.GetCount());
    if (bNew)
        vertices.AddCopy((vertices[a] + vertices[b]).GetNormalized());
    return it->second;
}

void BuildSubdividedIcosphere(unsigned levels, xCTVector<xCVec3>& vertices, xCTVector<xSTriangle>& triangles)
{
    xUInt64 uFinal = 20;
    // Stopping once the limit is passed keeps the 64-bit product from wrapping for a huge levels
    // value; both lists are then left untouched.
    for (unsigned i = 0; i < levels && uFinal <= xCt::uMax; ++i)
        uFinal *= 4;
    // The triangles being split are read in place while others are appended.
    if (uFinal > xCt::uMax)
        return;
    unsigned const uBase = vertices.GetCount();
    vertices.AddCopyRange(s_av3Vertices, 12);
    unsigned const uFirst = triangles.GetCount();
    triangles.AddCopyRange(s_aoTriangles, 20);
    // The table's indices start at 0, so they are shifted to where the 12 vertices were really
    // placed.
    for (unsigned i = uFirst; i < uFirst + 20; ++i)
        for (unsigned k = 0; k < 3; ++k)
            triangles[i][k] += uBase;

    _xCVertexIndexCache oCache;
    for (unsigned uLevel = 0; uLevel < levels; ++uLevel)
    {
        // Fixed before the loop so that triangles appended in this level are split only in the
        // next one: 20, then 80, then 320.
        unsigned const uCount = triangles.GetCount();
        for (unsigned i = uFirst; i < uCount; ++i)
        {
            // A copy, because the appends may move the list's storage and the slot itself is
            // overwritten at the end.
            xSTriangle const t = triangles[i];
            unsigned const m01 = oCache.FindOrAdd(t.m_uA, t.m_uB, vertices);
            unsigned const m12 = oCache.FindOrAdd(t.m_uB, t.m_uC, vertices);
            unsigned const m02 = oCache.FindOrAdd(t.m_uA, t.m_uC, vertices);
            // Three corner triangles are appended and the middle one takes the parent's slot, all
            // with the parent's winding.
            triangles.AddCopy(xSTriangle(t.m_uA, m01, m02));
            triangles.AddCopy(xSTriangle(t.m_uB, m12, m01));
            triangles.AddCopy(xSTriangle(t.m_uC, m02, m12));
            triangles[i].Set(m01, m12, m02);
        }
    }
}
} // namespace xIcosahedron
