// The light-map mesh's input and adjacency: corners are never welded, the
// signed dominant axis, the first-two-triangles search of an edge.
#include "Common/Render/Lightmap/xLmMesh.h"

#include "Tests/Support/xLmMeshFixtures.h"

#include <gtest/gtest.h>

using xLmTest::AddCorners;

// Each row pairs a normal with the axis of its largest component by magnitude. On a tie the later
// axis wins, and the sign of the winning component picks the Pos or Neg value. The zero vector
// ties on all three axes, so it goes to z, and a zero component counts as positive.
TEST(xLmMeshTest, SignedDominantAxisTiesAndSigns)
{
    struct
    {
        xCVec3 m_v3Normal;
        xSLmAxe::EType m_eAxe;
    } const aCases[] = {
        {{1.0f, 0.0f, 0.0f}, xSLmAxe::ePosX},
        {{-1.0f, 0.0f, 0.0f}, xSLmAxe::eNegX},
        {{0.6f, -0.6f, 0.1f}, xSLmAxe::eNegY},  // |x| = |y| > |z|: y
        {{0.1f, 0.5f, -0.5f}, xSLmAxe::eNegZ},  // |y| = |z|: z
        {{0.5f, 0.1f, 0.5f}, xSLmAxe::ePosZ},   // |x| = |z|: z
        {{0.0f, 0.0f, 0.0f}, xSLmAxe::ePosZ},
        {{0.2f, 0.3f, -0.9f}, xSLmAxe::eNegZ},
        {{-0.9f, 0.3f, 0.2f}, xSLmAxe::eNegX},
    };
    for (auto const& c : aCases)
        EXPECT_EQ(xGetAxe(c.m_v3Normal), c.m_eAxe)
            << c.m_v3Normal.m_fX << " " << c.m_v3Normal.m_fY << " " << c.m_v3Normal.m_fZ;
    EXPECT_NE(xGetAxe(xCVec3(1.0f, 0.0f, 0.0f)), xGetAxe(xCVec3(-1.0f, 0.0f, 0.0f)));
    // The index drops the sign: eNegY gives 1, the plain index of y.
    EXPECT_EQ(xSLmAxe::GetIndex(xSLmAxe::eNegY), 1);
}

TEST(xLmMeshTest, SharedPositionsWithoutSharedCornersAreNoNeighbours)
{
    xCLmMesh oMesh;
    // Two triangles on the same edge positions, each with corners of its own.
    AddCorners(oMesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    oMesh.AddTriangle(0, 1, 2, nullptr);
    oMesh.AddTriangle(3, 4, 5, nullptr);
    ASSERT_EQ(oMesh.GetVertices().GetCount(), 6u);
    int t0 = 0;
    int t1 = 0;
    // Corners 1 and 3 lie on the same point, as do 2 and 5, but the search goes by corner index.
    // Edge 1-2 therefore finds triangle 0 alone; the call still returns true and sets the second
    // slot to -1.
    EXPECT_TRUE(oMesh.GetTriangles(1, 2, t0, t1));
    EXPECT_EQ(t0, 0);
    EXPECT_EQ(t1, -1);
    EXPECT_EQ(oMesh.GetOppositeTriangle(0, 1, 2), -1);
    xCTVector<int> viAdjacent;
    oMesh.GetAdjacentTriangles(0, viAdjacent);
    EXPECT_TRUE(viAdjacent.IsEmpty());

    // The same quad on shared corners: one edge, two triangles.
    xCLmMesh oShared;
    AddCorners(oShared, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    oShared.AddTriangle(0, 1, 2, nullptr);
    oShared.AddTriangle(1, 3, 2, nullptr);
    // The edge is asked for backwards here, and the lower triangle index still comes first.
    EXPECT_TRUE(oShared.GetTriangles(2, 1, t0, t1));
    EXPECT_EQ(t0, 0);
    EXPECT_EQ(t1, 1);
    EXPECT_EQ(oShared.GetOppositeTriangle(0, 1, 2), 1);
    EXPECT_EQ(oShared.GetOppositeTriangle(1, 1, 2), 0);
    // Triangle 1 is (1, 3, 2); taking away the edge's ends 1 and 2 leaves vertex 3.
    EXPECT_EQ(oShared.GetOppositeVertex(1, 1, 2), 3);
    // The result is the slot within the triangle: vertex 2 sits in slot 2 of (1, 3, 2), and vertex
    // 0 is not in it.
    EXPECT_EQ(oShared.GetVertexIdx(1, 2), 2);
    EXPECT_EQ(oShared.GetVertexIdx(1, 0), -1);
    oShared.GetAdjacentTriangles(0, viAdjacent);
    ASSERT_EQ(viAdjacent.GetCount(), 1u);
    EXPECT_EQ(viAdjacent[0], 1);
    xCTVector<int> viNeighbours;
    oShared.GetNeighbours(1, viNeighbours);
    ASSERT_EQ(viNeighbours.GetCount(), 3u);
    // Triangle 0 gives vertex 1 the neighbours 0 and 2; triangle 1 then adds only 3, as 2 is
    // already listed.
    EXPECT_EQ(viNeighbours[0], 0);
    EXPECT_EQ(viNeighbours[1], 2);
    EXPECT_EQ(viNeighbours[2], 3);
    EXPECT_FLOAT_EQ(oShared.GetTriangleArea(1), 0.5f);
    EXPECT_EQ(oShared.GetTriangles()[1].m_v3Normal, xCVec3::UnitZ);
    // With triangle 0 gone from the vertices' lists, edge 1-2 finds triangle 1 alone, so nothing
    // lies opposite it.
    oShared.RemoveTriangleRefs(0);
    EXPECT_EQ(oShared.GetOppositeTriangle(1, 1, 2), -1);
}

TEST(xLmMeshTest, EdgesOfMoreThanTwoTrianglesSeeTheFirstTwo)
{
    xCLmMesh oMesh;
    AddCorners(oMesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}});
    oMesh.AddTriangle(0, 1, 2, nullptr);
    oMesh.AddTriangle(1, 0, 3, nullptr);
    oMesh.AddTriangle(0, 1, 4, nullptr);
    int t0 = 0;
    int t1 = 0;
    oMesh.GetTriangles(0, 1, t0, t1);
    EXPECT_EQ(t0, 0);
    EXPECT_EQ(t1, 1);
    // The search stops at triangles 0 and 1. Triangle 2 shares the edge but is not in that pair,
    // so it gets -1 rather than one of them.
    EXPECT_EQ(oMesh.GetOppositeTriangle(2, 0, 1), -1);
}

TEST(xLmMeshTest, DegenerateTrianglesGetAZeroNormalAndUnknownCornersNoTriangle)
{
    xCLmMesh oMesh;
    AddCorners(oMesh, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}});
    // Corners at x = 0, 1 and 2 on one line span no area, yet the triangle is stored and keeps
    // index 0.
    oMesh.AddTriangle(0, 1, 2, nullptr);
    oMesh.AddTriangle(0, 1, 3, nullptr);
    EXPECT_EQ(oMesh.GetTriangles()[0].m_v3Normal, xCVec3::Null);
    EXPECT_EQ(oMesh.GetDegenerateTrianglesCount(), 1u);
    // Four corners make 3 the last valid index, so 4 is just past the end.
    oMesh.AddTriangle(0, 1, 4, nullptr);
    oMesh.AddTriangle(0xFFFFFFFFu, 1, 2, nullptr);
    EXPECT_EQ(oMesh.GetTriangles().GetCount(), 2u);
    // The refused triangle (0, 1, 4) named vertex 0 too, but left no reference in its list.
    EXPECT_EQ(oMesh.GetVertices()[0].m_viTriangles.GetCount(), 2u);
}

TEST(xLmMeshTest, ANewMeshStartsEmptyAndNeighbourTrianglesComeVertexByVertex)
{
    xCLmMesh oMesh;
    EXPECT_FLOAT_EQ(oMesh.GetLumelSize(), 0.025f);
    EXPECT_EQ(oMesh.GetCollapseCursor(), 0);
    EXPECT_TRUE(oMesh.GetTriangles().IsEmpty());
    EXPECT_TRUE(oMesh.GetSubMeshes().IsEmpty());

    // A fan of three triangles around vertex 0, and one off vertex 2 alone.
    AddCorners(oMesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 1, 0}});
    oMesh.AddTriangle(0, 1, 2, nullptr);
    oMesh.AddTriangle(0, 2, 3, nullptr);
    oMesh.AddTriangle(0, 3, 4, nullptr);
    oMesh.AddTriangle(1, 5, 2, nullptr);
    xCLmTriangle const& rNew = oMesh.GetTriangles()[3];
    EXPECT_EQ(rNew.m_iChart, -1);
    EXPECT_EQ(rNew.m_iGroup, -1);
    EXPECT_EQ(rNew.m_iKey, 0);
    EXPECT_EQ(rNew.m_cColor, xCColor(1.0f, 1.0f, 1.0f, 1.0f));

    // Triangle 3's vertex 1 brings 0 and 3, its vertex 5 nothing new, its vertex 2 then 1.
    xCTVector<int> viTriangles;
    oMesh.GetNeighboursTriangles(3, viTriangles);
    ASSERT_EQ(viTriangles.GetCount(), 3u);
    // Triangle 3 itself is in the result, unlike with GetAdjacentTriangles, which leaves out the
    // triangle asked about.
    EXPECT_EQ(viTriangles[0], 0);
    EXPECT_EQ(viTriangles[1], 3);
    EXPECT_EQ(viTriangles[2], 1);
    // What the list holds already is not added again.
    oMesh.GetNeighboursTriangles(2, viTriangles);
    // Triangle 2's vertices bring 0, 1 and 2, of which only 2 is new, so the count goes from 3 to
    // 4. A caller wanting a fresh result must empty the list first.
    EXPECT_EQ(viTriangles.GetCount(), 4u);
    EXPECT_EQ(viTriangles[3], 2);

    // Vertex 0 of the fan: its triangles in order, slots in order, each once.
    xCTVector<int> viVertices;
    oMesh.GetNeighbours(0, viVertices);
    ASSERT_EQ(viVertices.GetCount(), 4u);
    EXPECT_EQ(viVertices[0], 1);
    EXPECT_EQ(viVertices[1], 2);
    EXPECT_EQ(viVertices[2], 3);
    EXPECT_EQ(viVertices[3], 4);
}
