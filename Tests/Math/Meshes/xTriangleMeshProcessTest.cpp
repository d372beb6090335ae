// Mesh processing: welding, face and vertex removal, normals, tangents,
// lighting, vertex and edge splitting.
#include "Common/Math/PolyLines/xLine3d.h"
#include "Common/Math/Meshes/xSkinningVertexLayer.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Meshes/xVec3VertexLayer.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xMeshTestSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Starts reflection before each test body, and holds the two-triangle mesh that the welding test
// builds three times.
class xTriangleMeshProcessTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }

    // Two triangles sharing the edge (1, 0, 0)-(0, 1, 0), each with its own vertices.
    static void FillTwoTriangles(xSTriangleMesh& mesh)
    {
        // Points 1 and 3 are equal, and so are 2 and 5, so the six vertices have only four
        // distinct positions. The welding counts below rest on this.
        xCVec3 const av3[6] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        xSVertex* v = mesh.AddVertices(6);
        for (unsigned i = 0; i < 6; ++i)
            v[i].m_v3Position = av3[i];
        mesh.GrabTriangles().AddCopy(xSTriangle(0, 1, 2));
        mesh.GrabTriangles().AddCopy(xSTriangle(3, 4, 5));
    }
};
} // namespace

TEST_F(xTriangleMeshProcessTest, WeldMergesIdenticalVerticesOnly)
{
    xSTriangleMesh oMesh;
    FillTwoTriangles(oMesh);
    // The result is the number of vertices removed. Vertex 3 merges into 1 and 5 into 2, and old
    // vertex 4 closes up to index 3, so the triangle (3, 4, 5) becomes (1, 3, 2).
    EXPECT_EQ(oMesh.WeldCoincident(), 2u);
    EXPECT_EQ(oMesh.GetNbVertices(), 4u);
    EXPECT_EQ(oMesh.GetTriangles()[1], xSTriangle(1, 3, 2));

    xSTriangleMesh oColoured;
    FillTwoTriangles(oColoured);
    // Vertex 3 now differs from vertex 1 in colour alone, which is enough to keep both. Only the
    // pair 2 and 5 still merges.
    oColoured.GrabVertices()[3].m_oColor.m_fB = 0.5f;
    EXPECT_EQ(oColoured.WeldCoincident(), 1u);

    xSTriangleMesh oSkinned;
    FillTwoTriangles(oSkinned);
    auto* pSkinning = oSkinned.AddVertexLayerT<xCSkinningVertexLayer>(xIVertexLayer::c_sNameSkinning);
    (*pSkinning)[5].SetRigidX(2);
    // Layer data counts in the comparison too: vertex 5 has its own bone, so it stays apart from
    // vertex 2 and only 3 merges into 1. The layer shrinks along with the vertices, and the entry
    // for old vertex 5 is found at index 4.
    EXPECT_EQ(oSkinned.WeldCoincident(), 1u);
    EXPECT_EQ(pSkinning->GetDataCount(), 5u);
    EXPECT_EQ((*pSkinning)[4].m_au8Bones[0], 2);
}

TEST_F(xTriangleMeshProcessTest, RemoveEmptyFacesMovesTheLastIntoTheGap)
{
    xSTriangleMesh oMesh;
    // With vertex 0 at the origin, points 3 and 4 lie on the x axis and 2 and 5 on the y axis, so
    // each area below is half the product of two lengths, such as 0.2 * 1 / 2 = 0.1.
    xCVec3 const av3[6] = {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {0.2f, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    xSVertex* v = oMesh.AddVertices(6);
    for (unsigned i = 0; i < 6; ++i)
        v[i].m_v3Position = av3[i];
    oMesh.GrabTriangles().AddCopy(xSTriangle(0, 1, 2)); // area 1
    oMesh.GrabTriangles().AddCopy(xSTriangle(0, 3, 2)); // area 0.1
    oMesh.GrabTriangles().AddCopy(xSTriangle(0, 4, 5)); // area 2
    EXPECT_FLOAT_EQ(oMesh.GetTriangleArea(2), 2.0f);
    // Only the area of 0.1 is below the limit of 0.5. Slot 1 is then filled by the triangle that
    // was at index 2, so triangle indices taken before the call no longer hold.
    EXPECT_EQ(oMesh.RemoveEmptyFaces(0.5f), 1u);
    ASSERT_EQ(oMesh.GetNbTriangles(), 2u);
    EXPECT_EQ(oMesh.GetTriangles()[1], xSTriangle(0, 4, 5));
}

TEST_F(xTriangleMeshProcessTest, RemoveUnusedVertices)
{
    xSTriangleMesh oMesh;
    oMesh.AddVertices(5)[3].m_v3Position = xCVec3(3.0f, 0.0f, 0.0f);
    // Only vertices 1 and 3 are referenced, 3 of them twice. Vertices 0, 2 and 4 go, and the
    // remaining two keep their order: 1 becomes 0 and 3 becomes 1, which turns (3, 1, 3) into (1,
    // 0, 1).
    oMesh.GrabTriangles().AddCopy(xSTriangle(3, 1, 3));
    EXPECT_EQ(oMesh.RemoveUnusedVertices(), 3u);
    EXPECT_EQ(oMesh.GetTriangles()[0], xSTriangle(1, 0, 1));
    // The position set on vertex 3 proves that the vertex data moved together with the renumbered
    // indices.
    EXPECT_EQ(oMesh.GetVertices()[1].m_v3Position, xCVec3(3.0f, 0.0f, 0.0f));
}

TEST_F(xTriangleMeshProcessTest, NormalsTangentsAndRandomPoints)
{
    xSTriangleMesh oMesh;
    // The first vertex is left as created. The expected values below hold with it at the origin
    // and at texture coordinate (0, 0).
    xSVertex* v = oMesh.AddTriangleAndVertices();
    v[1].m_v3Position = xCVec3(1.0f, 0.0f, 0.0f);
    v[2].m_v3Position = xCVec3(0.0f, 1.0f, 0.0f);
    v[1].m_v2TexCoord = xCVec2(1.0f, 0.0f);
    v[2].m_v2TexCoord = xCVec2(0.0f, 1.0f);
    // The edges (1, 0, 0) and (0, 1, 0) have the cross product (0, 0, 1). With a single triangle
    // there is nothing to average, so the three vertices share that normal.
    oMesh.GenerateNormals();
    for (xSVertex const& rVertex : oMesh.GetVertices())
        EXPECT_EQ(rVertex.m_v3Normal, xCVec3(0.0f, 0.0f, 1.0f));

    // Adds the two layers itself, as the mesh had none. The casts give null for a missing layer or
    // one of another type, so the pointers are asserted before use.
    oMesh.ComputeTangentBinormals();
    auto const* pTangent = dynamic_cast<xCVec3VertexLayer const*>(oMesh.FindVeryexLayer("tangent"_xs));
    auto const* pBinormal = dynamic_cast<xCVec3VertexLayer const*>(oMesh.FindVeryexLayer("binormal"_xs));
    ASSERT_NE(pTangent, nullptr);
    ASSERT_NE(pBinormal, nullptr);
    // T = e2 dv1 - e1 dv2 = -(1, 0, 0); B = e2 du1 - e1 du2 = (0, 1, 0).
    EXPECT_EQ((*pTangent)[0], xCVec3(-1.0f, 0.0f, 0.0f));
    // Here e1 = (1, 0, 0) with (du1, dv1) = (1, 0), and e2 = (0, 1, 0) with (du2, dv2) = (0, 1).
    // The tangent therefore points against growing u, while the binormal follows growing v.
    EXPECT_EQ((*pBinormal)[2], xCVec3(0.0f, 1.0f, 0.0f));

    // The points are random, so the test checks the bounds of the triangle instead of fixed
    // values. Only the sum x + y gets a tolerance, for rounding near the slanted edge.
    for (int i = 0; i < 20; ++i)
    {
        xCVec3 const p = oMesh.GetRandomPointOnTriangle(0);
        EXPECT_GE(p.m_fX, 0.0f);
        EXPECT_GE(p.m_fY, 0.0f);
        EXPECT_LE(p.m_fX + p.m_fY, 1.0f + 1e-6f);
        EXPECT_EQ(p.m_fZ, 0.0f);
    }
}

TEST_F(xTriangleMeshProcessTest, VertexLighting)
{
    xSTriangleMesh oMesh;
    xSVertex* v = oMesh.AddVertices(2);
    // The light direction is the way the light travels, so this normal faces it fully. The factor
    // is ambient 0.5 + light 1 = 1.5: red 1 * 1.5 is limited to 1, the others give 0.5 * 1.5 =
    // 0.75, and alpha stays 0.7.
    v[0].m_v3Normal = xCVec3(0.0f, 1.0f, 0.0f);
    v[1].m_v3Normal = xCVec3(0.0f, -1.0f, 0.0f);
    v[0].m_oColor = v[1].m_oColor = xCColor(1.0f, 0.5f, 0.5f, 0.7f);
    oMesh.ApplyVertexColorLighting(xCColor(0.5f, 0.5f, 0.5f, 1.0f), xCColor(1.0f, 1.0f, 1.0f, 1.0f),
                                   xCVec3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(oMesh.GetVertices()[0].m_oColor, xCColor(1.0f, 0.75f, 0.75f, 0.7f));
    // Facing away from the light: the ambient alone.
    EXPECT_EQ(oMesh.GetVertices()[1].m_oColor, xCColor(0.5f, 0.25f, 0.25f, 0.7f));
}

TEST_F(xTriangleMeshProcessTest, SplitVertices)
{
    xSTriangleMesh oMesh;
    // The layer is added while the mesh is empty and must grow with AddVertices, since entry 2 is
    // written right after it.
    auto* pTangent = oMesh.AddVertexLayerT<xCVec3VertexLayer>(xIVertexLayer::c_sNameTangent);
    oMesh.AddVertices(4);
    (*pTangent)[2] = xCVec3(0.0f, 0.0f, 2.0f);
    oMesh.GrabTriangles().AddCopy(xSTriangle(0, 1, 2));
    oMesh.GrabTriangles().AddCopy(xSTriangle(2, 1, 3));
    EXPECT_FALSE(oMesh.ComputeIsMeshFullySplitted());
    // Vertices 1 and 2 are shared by both triangles. Afterwards there are 2 * 3 = 6 vertices,
    // numbered corner by corner in triangle order.
    oMesh.SplitVertices();
    EXPECT_TRUE(oMesh.ComputeIsMeshFullySplitted());
    EXPECT_EQ(oMesh.GetNbVertices(), 6u);
    EXPECT_EQ(oMesh.GetTriangles()[1], xSTriangle(3, 4, 5));
    // Looked up again by name, so the test does not depend on the split keeping the same layer
    // object. Old vertex 2 was the last corner of triangle 0 and the first of triangle 1, so its
    // tangent must appear at both 2 and 3.
    auto const* pSplit = dynamic_cast<xCVec3VertexLayer const*>(oMesh.FindVeryexLayer("tangent"_xs));
    ASSERT_NE(pSplit, nullptr);
    EXPECT_EQ((*pSplit)[3], xCVec3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ((*pSplit)[2], xCVec3(0.0f, 0.0f, 2.0f));
}

TEST_F(xTriangleMeshProcessTest, SplitEdgesAndPointsOnSegments)
{
    xSTriangleMesh oMesh;
    xCVec3 const av3[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    xSVertex* v = oMesh.AddVertices(4);
    for (unsigned i = 0; i < 4; ++i)
        v[i].m_v3Position = av3[i];
    oMesh.GrabTriangles().AddCopy(xSTriangle(0, 1, 2));
    oMesh.GrabTriangles().AddCopy(xSTriangle(1, 3, 2));

    EXPECT_FLOAT_EQ(PointOnSegment(xCVec3(0.5f, 0.5f, 0.0f), av3[1], av3[2]), 0.5f);
    // On the line of the segment but before its start: (1 - t, t) = (2, -1) has t = -1, outside 0
    // to 1.
    EXPECT_EQ(PointOnSegment(xCVec3(2.0f, -1.0f, 0.0f), av3[1], av3[2]), -1.0f);

    // Close to a corner: nothing is split.
    EXPECT_EQ(oMesh.SplitEdgesAtPoint(xCVec3(0.005f, 0.0f, 0.0f)), 2u);
    EXPECT_EQ(oMesh.GetNbTriangles(), 2u);

    // The new point becomes vertex 4. Both triangles on the edge are cut: one half replaces the
    // triangle in its slot and the other is appended, so slots 0 and 2 come from triangle 0, and 1
    // and 3 from triangle 1. Triangle 1 reads as (3, 2, 1) from the corner opposite the edge,
    // which gives (3, 2, 4) and (3, 4, 1) with the winding kept.
    oMesh.SplitEdge(1, 2, xCVec3(0.5f, 0.5f, 0.0f));
    ASSERT_EQ(oMesh.GetNbTriangles(), 4u);
    EXPECT_EQ(oMesh.GetTriangles()[0], xSTriangle(0, 1, 4));
    EXPECT_EQ(oMesh.GetTriangles()[2], xSTriangle(0, 4, 2));
    EXPECT_EQ(oMesh.GetTriangles()[1], xSTriangle(3, 2, 4));
    EXPECT_EQ(oMesh.GetTriangles()[3], xSTriangle(3, 4, 1));
}

TEST_F(xTriangleMeshProcessTest, ExtrusionOfAClosedProfile)
{
    xCVec3 const av3Profile[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    xCVec3 const av3Path[3] = {{0, 0, 0}, {0, 0, 2}, {0, 0, 5}};
    xSTriangleMesh oMesh;
    oMesh.CreateExtrusion(xCTBuffer<xCVec3 const>(av3Profile, 5), xCTBuffer<xCVec3 const>(av3Path, 3),
                          xSTriangleMesh::eExtrudeTranslate, xCVec3());
    // The repeated last profile point closes the loop and gets no vertices of its own: 4 points *
    // 3 path points = 12. Triangles: 4 sides * 2 path segments * 2 = 16.
    EXPECT_EQ(oMesh.GetNbVertices(), 12u);
    ASSERT_EQ(oMesh.GetNbTriangles(), 16u);
    // Vertices are stored one ring per path point, so 6 = 1 * 4 + 2 is profile point 2 moved by
    // (0, 0, 2). Vertex 11 is point 3 of the last ring, whose texture coordinate holds the length
    // along the path, 5, and along the profile, 3.
    EXPECT_EQ(oMesh.GetVertices()[6].m_v3Position, xCVec3(1.0f, 1.0f, 2.0f));
    EXPECT_EQ(oMesh.GetVertices()[11].m_v2TexCoord, xCVec2(5.0f, 3.0f));
    // The last side closes on the first profile point.
    EXPECT_EQ(oMesh.GetTriangles()[6], xSTriangle(3, 7, 0));
    EXPECT_EQ(oMesh.GetTriangles()[7], xSTriangle(0, 7, 4));

    // Along +Z the across direction D × up is -X: the profile's x moves points to +x.
    xCVec3 const av3Line[2] = {{1, 0, 0}, {0, 2, 0}};
    // The same mesh is used again and its old content is replaced: 2 points * 3 path points = 6
    // vertices, and 1 side * 2 segments * 2 = 4 triangles.
    oMesh.CreateExtrusion(xCTBuffer<xCVec3 const>(av3Line, 2), xCTBuffer<xCVec3 const>(av3Path, 3),
                          xSTriangleMesh::eExtrudeAlongPath, xCVec3());
    EXPECT_EQ(oMesh.GetNbVertices(), 6u);
    EXPECT_EQ(oMesh.GetNbTriangles(), 4u);
    EXPECT_NEAR((oMesh.GetVertices()[2].m_v3Position - xCVec3(1.0f, 0.0f, 2.0f)).GetNorm(), 0.0f, 1e-6f);

    // An empty profile is accepted and leaves an empty mesh, not the previous extrusion.
    oMesh.CreateExtrusion(xCTBuffer<xCVec3 const>(), xCTBuffer<xCVec3 const>(av3Path, 3),
                          xSTriangleMesh::eExtrudeTranslate, xCVec3());
    EXPECT_EQ(oMesh.GetNbVertices(), 0u);
    EXPECT_EQ(oMesh.GetNbTriangles(), 0u);

    // Poly-lines give the same mesh as their points.
    xCLine3d oProfile, oPath;
    // The repeated closing point is added as well, so the loop must be recognised here just as it
    // is for the plain buffer.
    for (xCVec3 const& v3Point : av3Profile)
        oProfile.AddPoint(v3Point);
    for (xCVec3 const& v3Point : av3Path)
        oPath.AddPoint(v3Point);
    oMesh.CreateExtrusion(oProfile, oPath, xSTriangleMesh::eExtrudeTranslate, xCVec3());
    EXPECT_EQ(oMesh.GetNbVertices(), 12u);
    EXPECT_EQ(oMesh.GetNbTriangles(), 16u);
    EXPECT_EQ(oMesh.GetVertices()[6].m_v3Position, xCVec3(1.0f, 1.0f, 2.0f));
}
