// The icosahedron tables and subdivided icospheres.
#include "Common/Math/Meshes/xIcosahedron.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Checks that vertices lie on the unit sphere and that triangles face outwards, for the icospheres
// built below at several levels. The other tests pin the base tables and the order in which a
// subdivision numbers its vertices and triangles, because code that uses indices depends on that
// order.
void ExpectOutwardUnitSphere(xCTVector<xCVec3> const& vertices, xCTVector<xSTriangle> const& triangles)
{
    for (xCVec3 const& v : vertices)
        EXPECT_NEAR(v.GetNorm(), 1.0f, 1e-6f);
    for (xSTriangle const& t : triangles)
    {
        xCVec3 const& a = vertices[t.m_uA];
        // The winding gives the direction of this normal, so swapping two indices would flip its
        // sign.
        xCVec3 const n = (vertices[t.m_uB] - a).Cross(vertices[t.m_uC] - a);
        // The sum of the corners points from the origin through the triangle's centre. Requiring
        // more than 0 also rejects a triangle without area.
        EXPECT_GT(n.Dot(a + vertices[t.m_uB] + vertices[t.m_uC]), 0.0f);
    }
}
} // namespace

TEST(xIcosahedronTest, Tables)
{
    xCTBuffer<xCVec3 const> const oVertices = xIcosahedron::GetVertices();
    xCTBuffer<xSTriangle const> const oTriangles = xIcosahedron::GetTriangles();
    ASSERT_EQ(oVertices.GetCount(), 12u);
    ASSERT_EQ(oTriangles.GetCount(), 20u);
    EXPECT_EQ(oVertices[0], xCVec3(-0.5257311f, 0.8506508f, 0.0f));
    EXPECT_EQ(oVertices[10], xCVec3(-0.8506508f, 0.0f, -0.5257311f));
    EXPECT_EQ(oTriangles[19], xSTriangle(9, 8, 1));
}

TEST(xIcosahedronTest, SubdivisionCounts)
{
    struct xSCase
    {
        unsigned m_uLevels, m_uVertices, m_uTriangles;
    };
    // Each level splits a triangle into four and adds one vertex for each edge, shared by the two
    // triangles beside it. From 20 triangles with 30 edges, level 1 has 12 + 30 = 42 vertices and
    // 20 * 4 = 80 triangles.
    for (xSCase const& c : {xSCase{0, 12, 20}, xSCase{1, 42, 80}, xSCase{2, 162, 320}, xSCase{3, 642, 1280}})
    {
        xCTVector<xCVec3> vVertices;
        xCTVector<xSTriangle> vTriangles;
        xIcosahedron::BuildSubdividedIcosphere(c.m_uLevels, vVertices, vTriangles);
        EXPECT_EQ(vVertices.GetCount(), c.m_uVertices);
        EXPECT_EQ(vTriangles.GetCount(), c.m_uTriangles);
        ExpectOutwardUnitSphere(vVertices, vTriangles);
    }
}

TEST(xIcosahedronTest, FirstNewVertexIsTheMidpointOfTheFirstEdge)
{
    xCTVector<xCVec3> vVertices;
    xCTVector<xSTriangle> vTriangles;
    xIcosahedron::BuildSubdividedIcosphere(1, vVertices, vTriangles);
    xCTBuffer<xCVec3 const> const oBase = xIcosahedron::GetVertices();
    // New vertices follow the 12 base ones, so the first has index 12. The midpoint of an edge
    // lies inside the sphere and is pushed out by normalising it.
    EXPECT_EQ(vVertices[12], (oBase[0] + oBase[11]).GetNormalized());
    // The first triangle (0, 11, 5) becomes its middle one (m01, m12, m02) = (12, 13, 14).
    EXPECT_EQ(vTriangles[0], xSTriangle(12, 13, 14));
    // The middle triangle takes its parent's place, and the corner ones are appended after the 20
    // base triangles, beginning with the one at vertex 0.
    EXPECT_EQ(vTriangles[20], xSTriangle(0, 12, 14));
}
