// Mesh building: topology, 2-D quads, shapes, and appending meshes.
#include "Common/Math/Volumes/xBox2.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Meshes/xVec2VertexLayer.h"
#include "Common/Math/Meshes/xVec3VertexLayer.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xMeshTestSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Builds meshes from quads, fans, strips, solids and other meshes, and compares the exact vertex
// and triangle numbering. Calls that add append vertices and offset their triangles by the
// vertices already there, while calls that set or build replace the content. Vertex layers run
// beside the vertices, so they have to change length with them. A good part of the tests concerns
// a strip that is set repeatedly, where triangles from an earlier call may be reused only if
// nothing has touched them.
class xTriangleMeshBuildTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }

    // Copies the triangles from index first onwards, so that a test can look at just those
    // appended last. The index must not exceed the triangle count.
    static std::vector<xSTriangle> Triangles(xSTriangleMesh const& mesh, unsigned first = 0)
    {
        return std::vector<xSTriangle>(mesh.GetTriangles().begin() + first, mesh.GetTriangles().end());
    }
};
} // namespace

TEST_F(xTriangleMeshBuildTest, QuadsFansAndStrips)
{
    xSTriangleMesh oQuads;
    oQuads.AddQuads(1);
    EXPECT_EQ(oQuads.GetNbVertices(), 4u);
    EXPECT_EQ(Triangles(oQuads), (std::vector<xSTriangle>{{0, 1, 2}, {2, 3, 0}}));
    oQuads.AddBackfaceQuads(1);
    // The back-facing quad has four vertices of its own, 4 to 7, and keeps the same diagonal. Each
    // triangle has two indices swapped, which reverses its winding.
    EXPECT_EQ(Triangles(oQuads, 2), (std::vector<xSTriangle>{{4, 6, 5}, {6, 4, 7}}));

    xSTriangleMesh oFan;
    // One vertex is already present, so the fan must start at index 1. Its four vertices give two
    // triangles that share the first.
    oFan.AddVertices(1);
    oFan.AddFan(4);
    EXPECT_EQ(Triangles(oFan), (std::vector<xSTriangle>{{1, 2, 3}, {1, 3, 4}}));

    xSTriangleMesh oStrip;
    oStrip.AddVertices(4);
    oStrip.AddStrip(1, true);
    EXPECT_EQ(oStrip.GetNbVertices(), 8u);
    // One quad needs 2 * 1 + 2 = 4 vertices, added after the four already there. Each triangle is
    // followed at once by its reverse, so two sides make four triangles.
    EXPECT_EQ(Triangles(oStrip), (std::vector<xSTriangle>{{4, 5, 6}, {6, 5, 4}, {6, 5, 7}, {7, 5, 6}}));

    xSTriangleMesh oSet;
    auto* pLayer = oSet.AddVertexLayerT<xCVec3VertexLayer>(xIVertexLayer::c_sNameTangent);
    // The mesh starts with more vertices and triangles than the strip needs, to show that
    // SetAsStrip shrinks it, and its layers too, instead of appending.
    oSet.AddVertices(10);
    oSet.SetTriangleCount(9);
    oSet.SetAsStrip(2, false);
    EXPECT_EQ(oSet.GetNbVertices(), 6u);
    EXPECT_EQ(pLayer->GetDataCount(), 6u);
    EXPECT_EQ(Triangles(oSet), (std::vector<xSTriangle>{{0, 1, 2}, {2, 1, 3}, {2, 3, 4}, {4, 3, 5}}));
}

// A strip set again with the same shape keeps the triangles it wrote: each
// change of the triangles in between must make the next one write them again.
TEST_F(xTriangleMeshBuildTest, AStripSetAgainIsWholeWhateverChangedTheTrianglesBetween)
{
    // Gives the triangles of a strip on a new mesh, where there is nothing to reuse, as the
    // reference for the meshes changed below.
    auto const Plain = [](unsigned quads, bool doubleSided) {
        xSTriangleMesh oFresh;
        oFresh.SetAsStrip(quads, doubleSided);
        return Triangles(oFresh);
    };
    struct xSCase
    {
        char const* m_pszChange;
        unsigned m_uQuads;
        bool m_bDoubleSided;
        void (*m_pChange)(xSTriangleMesh& mesh);
    };
    // Many of the changes end with the triangle count they started from, so comparing counts could
    // not reveal them. Three plain quads have 6 triangles, as do the 3 separate quads copied in,
    // and a strip of 2 plain quads has 4, like one double-sided quad.
    xSCase const aCases[] = {
        {"nothing", 3, false, [](xSTriangleMesh&) {}},
        {"a write through GrabTriangles", 3, false,
         [](xSTriangleMesh& mesh) { mesh.GrabTriangles()[1] = xSTriangle(7, 7, 7); }},
        {"SetTriangleCount of the same count", 3, false,
         [](xSTriangleMesh& mesh) { mesh.SetTriangleCount(6)[5] = xSTriangle(0, 0, 0); }},
        {"welding the coincident vertices", 3, false, [](xSTriangleMesh& mesh) { mesh.WeldCoincident(); }},
        {"a copy of another mesh of as many triangles", 3, false,
         [](xSTriangleMesh& mesh) {
             xSTriangleMesh oOther;
             oOther.AddQuads(3);
             mesh.CopyFrom(oOther, true);
         }},
        {"a triangle added and removed", 3, false,
         [](xSTriangleMesh& mesh) {
             // The triangle count is back at 6 after this, but the three added vertices remain, so
             // the next strip also has to bring the vertices back to 8.
             mesh.AddTriangleAndVertices();
             mesh.GrabTriangles().RemoveLast();
         }},
        {"a strip of another shape and as many triangles", 2, false,
         [](xSTriangleMesh& mesh) { mesh.SetAsStrip(1, true); }},
        {"clearing", 2, true, [](xSTriangleMesh& mesh) { mesh.ClearContent(); }},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_pszChange);
        xSTriangleMesh oMesh;
        oMesh.SetAsStrip(rCase.m_uQuads, rCase.m_bDoubleSided);
        rCase.m_pChange(oMesh);
        // The same shape as in the first call is asked for again, the one case in which the
        // earlier triangles could be kept.
        xSVertex* const pVertices = oMesh.SetAsStrip(rCase.m_uQuads, rCase.m_bDoubleSided);
        EXPECT_EQ(pVertices, oMesh.GrabVertices().GetData());
        EXPECT_EQ(oMesh.GetNbVertices(), 2 * rCase.m_uQuads + 2);
        EXPECT_EQ(Triangles(oMesh), Plain(rCase.m_uQuads, rCase.m_bDoubleSided));
    }

    // Moving the triangles away leaves neither mesh believing it holds the strip.
    xSTriangleMesh oFrom, oTo;
    oFrom.SetAsStrip(2, false);
    oTo.SetAsStrip(2, false);
    // Damaging the strip before the transfer means that oFrom receives wrong triangles. If what is
    // known about the strip were left behind or carried over wrongly, the next calls would keep
    // them.
    oTo.GrabTriangles()[0] = xSTriangle(9, 9, 9);
    oFrom.TransferFrom(oTo);
    oFrom.SetAsStrip(2, false);
    oTo.SetAsStrip(2, false);
    EXPECT_EQ(Triangles(oFrom), Plain(2, false));
    EXPECT_EQ(Triangles(oTo), Plain(2, false));
}

TEST_F(xTriangleMeshBuildTest, Quad2d)
{
    xSTriangleMesh oMesh;
    // The second argument is half the quad's extent: the corners lie at (1 - 3, 2 - 1) and (1 + 3,
    // 2 + 1).
    oMesh.Add2dQuadXY(xCVec2(1.0f, 2.0f), xCVec2(3.0f, 1.0f), 0.0f);
    EXPECT_EQ(oMesh.GetVertices()[0].m_v3Position, xCVec3(-2.0f, 1.0f, 0.0f));
    EXPECT_EQ(oMesh.GetVertices()[2].m_v3Position, xCVec3(4.0f, 3.0f, 0.0f));
    // The first corner's offset (-3, -1) turns by a quarter to (1, -3), which added to the centre
    // gives (2, -1). Texture coordinates come from the box's corners in the same order and do not
    // turn.
    xSVertex const* v = oMesh.Add2dQuadXY(xCVec2(1.0f, 2.0f), xCVec2(3.0f, 1.0f), xCBox2(0.0f, 0.5f, 1.0f, 1.0f),
                                          1.5707964f);
    EXPECT_NEAR(v[0].m_v3Position.m_fX, 2.0f, 1e-5f);
    EXPECT_NEAR(v[0].m_v3Position.m_fY, -1.0f, 1e-5f);
    EXPECT_EQ(v[1].m_v2TexCoord, xCVec2(1.0f, 0.5f));
    EXPECT_EQ(v[3].m_v2TexCoord, xCVec2(0.0f, 1.0f));
    EXPECT_EQ(Triangles(oMesh, 2), (std::vector<xSTriangle>{{4, 5, 6}, {6, 7, 4}}));
}

TEST_F(xTriangleMeshBuildTest, ShapeCounts)
{
    xSTriangleMesh oMesh;
    // The same mesh is used for each solid up to the tube, so the counts also show that a build
    // replaces the one before it.
    oMesh.BuildIcosahedron(xCVec3(1.0f, 0.0f, 0.0f), 2.0f, xCColor(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(oMesh.GetNbVertices(), 12u);
    EXPECT_EQ(oMesh.GetNbTriangles(), 20u);
    EXPECT_NEAR((oMesh.GetVertices()[3].m_v3Position - xCVec3(1.0f, 0.0f, 0.0f)).GetNorm(), 2.0f, 1e-5f);

    // Two poles and one ring of four make 6 vertices, with four triangles around each pole. The
    // poles are vertices 0 and 1, so the ring begins at index 2.
    oMesh.BuildSphere(xCVec3(0.0f, 0.0f, 0.0f), 1.0f, 4, 1);
    EXPECT_EQ(oMesh.GetNbVertices(), 6u);
    EXPECT_EQ(oMesh.GetNbTriangles(), 8u);
    EXPECT_EQ(oMesh.GetVertices()[0].m_v3Position, xCVec3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(oMesh.GetVertices()[2].m_v3Position.m_fX, 1.0f, 1e-6f);
    EXPECT_NEAR(oMesh.GetVertices()[2].m_v3Position.m_fY, 0.0f, 1e-6f);
    EXPECT_EQ(oMesh.GetTriangles()[0], xSTriangle(0, 3, 2));
    EXPECT_EQ(oMesh.GetTriangles()[1], xSTriangle(1, 2, 3));

    oMesh.BuildSphere(xCVec3(0.0f, 0.0f, 0.0f), 1.0f, 8, 5);
    // Five rings of 8 and two poles make 42 vertices. The caps have 2 * 8 triangles and the four
    // bands between rings 4 * 8 * 2, 80 together.
    EXPECT_EQ(oMesh.GetNbVertices(), 42u);
    EXPECT_EQ(oMesh.GetNbTriangles(), 80u);

    oMesh.BuildBox(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(2.0f, 3.0f, 4.0f), xCColor(0.0f, 1.0f, 0.0f, 1.0f), false);
    EXPECT_EQ(oMesh.GetNbVertices(), 8u);
    EXPECT_EQ(oMesh.GetNbTriangles(), 12u);
    EXPECT_EQ(oMesh.GetVertices()[6].m_v2TexCoord, xCVec2(2.0f, 1.0f));
    EXPECT_EQ(oMesh.GetVertices()[5].m_oColor, xCColor(0.0f, 1.0f, 0.0f, 1.0f));

    oMesh.BuildBox(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(2.0f, 3.0f, 4.0f), xCColor(0.0f, 1.0f, 0.0f, 1.0f), true);
    EXPECT_EQ(oMesh.GetNbVertices(), 16u);
    EXPECT_EQ(oMesh.GetVertices()[6].m_v2TexCoord, xCVec2(6.0f, 3.0f));
    EXPECT_EQ(oMesh.GetVertices()[10].m_v2TexCoord, xCVec2(4.0f, 2.0f));
    // The doubled vertices are not spare: the first four triangles use the second set of eight
    // only.
    for (unsigned i = 0; i < 4; ++i)
        for (unsigned k = 0; k < 3; ++k)
            EXPECT_GE(oMesh.GetTriangles()[i][k], 8u);

    oMesh.BuildCenteredBox(xCVec3(2.0f, 2.0f, 2.0f), xCColor(), false);
    EXPECT_EQ(oMesh.GetVertices()[0].m_v3Position, xCVec3(-1.0f, -1.0f, -1.0f));

    xSTriangleMesh oTube;
    oTube.AddTube(1.0f, 0.5f, 4, xCColor(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(oTube.GetNbVertices(), 10u);
    EXPECT_EQ(oTube.GetNbTriangles(), 8u);
    // The tube has two vertices at each of five stations for four sides. The last station repeats
    // the first one's position, which closes the ring without sharing vertices.
    EXPECT_NEAR((oTube.GetVertices()[0].m_v3Position - oTube.GetVertices()[8].m_v3Position).GetNorm(), 0.0f, 1e-5f);
    EXPECT_EQ(oTube.GetVertices()[1].m_v3Position, xCVec3(0.0f, 0.5f, 1.0f));
    EXPECT_EQ(oTube.GetVertices()[1].m_v3Normal, xCVec3(0.0f, 0.0f, 1.0f));
}

TEST_F(xTriangleMeshBuildTest, AddMeshLayers)
{
    xSTriangleMesh oSource;
    auto* pTangent = oSource.AddVertexLayerT<xCVec3VertexLayer>(xIVertexLayer::c_sNameTangent);
    oSource.AddTriangleAndVertices();
    (*pTangent)[1] = xCVec3(1.0f, 0.0f, 0.0f);
    oSource.GrabBoneNames().AddCopy(xCTString<char>("bone"));

    xSTriangleMesh oEmpty;
    oEmpty.AddVertices(2);
    // The layer is created in the target and also covers the two vertices it already had, 2 + 3 =
    // 5. The tangent at source index 1 therefore ends up at index 3.
    oEmpty.AddMesh(oSource, false);
    auto const* pAdded = dynamic_cast<xCVec3VertexLayer const*>(oEmpty.FindVeryexLayer("tangent"_xs));
    ASSERT_NE(pAdded, nullptr);
    ASSERT_EQ(pAdded->GetDataCount(), 5u);
    EXPECT_EQ((*pAdded)[3], xCVec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(oEmpty.GetTriangles()[0], xSTriangle(2, 3, 4));
    EXPECT_EQ(oEmpty.GetBoneNames().GetCount(), 1u);

    // Same layer count, other names: nothing added, the tangents dropped.
    xSTriangleMesh oOther;
    oOther.AddVertexLayerT<xCVec2VertexLayer>(xIVertexLayer::c_sNameUV1);
    oOther.AddMesh(oSource, false);
    EXPECT_EQ(oOther.GetNbVertexLayers(), 1u);
    // The layer that has no counterpart in the source still grows to the new vertex count.
    EXPECT_EQ(oOther.GetVertexLayer(0)->GetDataCount(), 3u);
}

TEST_F(xTriangleMeshBuildTest, AddMeshWithMatrixTransformsOnlyTheAppendedVertices)
{
    xSTriangleMesh oSource;
    auto* pTangent = oSource.AddVertexLayerT<xCVec3VertexLayer>(xIVertexLayer::c_sNameTangent);
    xSVertex* v = oSource.AddTriangleAndVertices();
    v[0].m_v3Position = xCVec3(1.0f, 0.0f, 0.0f);
    v[0].m_v3Normal = xCVec3(1.0f, 0.0f, 0.0f);
    (*pTangent)[0] = xCVec3(1.0f, 0.0f, 0.0f);

    xSTriangleMesh oMesh;
    // A first copy without a matrix takes vertices 0 to 2, so that the second call can be seen to
    // leave them alone.
    oMesh.AddMesh(oSource, false);
    xCMatrix4 m;
    m.SetRotation(xCVec3(0.0f, 0.0f, 1.5707964f));
    // Scaling the first three rows by 2 makes turned normals and tangents come out with length 2
    // unless they are normalised. The translation is set afterwards and is not scaled.
    for (unsigned r = 0; r < 3; ++r)
        m.SetRow(r, m.GetRow(r) * 2.0f);
    m.SetTranslation(xCVec3(0.0f, 0.0f, 5.0f));
    oMesh.AddMesh(oSource, m, false);
    auto const* pLayer = dynamic_cast<xCVec3VertexLayer const*>(oMesh.FindVeryexLayer("tangent"_xs));
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ((*pLayer)[0], xCVec3(1.0f, 0.0f, 0.0f));
    xCVec3 const v3Moved = m.TransformPoint(xCVec3(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR((oMesh.GetVertices()[3].m_v3Position - v3Moved).GetNorm(), 0.0f, 1e-5f);
    EXPECT_NEAR(oMesh.GetVertices()[3].m_v3Normal.GetNorm(), 1.0f, 1e-5f);
    EXPECT_NEAR((*pLayer)[3].GetNorm(), 1.0f, 1e-5f);
    // The quarter turn about z takes the tangent off the x axis, so its x must vanish, while its
    // length of 1 was checked just above.
    EXPECT_NEAR(std::fabs((*pLayer)[3].m_fX), 0.0f, 1e-5f);
}

TEST_F(xTriangleMeshBuildTest, FastAddMeshRules)
{
    xSTriangleMesh oSource;
    xSVertex* v = oSource.AddTriangleAndVertices();
    v[1].m_v3Position = xCVec3(1.0f, 2.0f, 3.0f);
    // The length of 2 is deliberate: it shows below whether a normal was copied as it was or
    // normalised.
    v[1].m_v3Normal = xCVec3(0.0f, 2.0f, 0.0f);

    xSTriangleMesh oMesh;
    xCMatrix4 m;
    m.SetTranslation(xCVec3(10.0f, 0.0f, 0.0f));
    oMesh.FastAddMesh(oSource, m);
    oMesh.FastAddMesh(oSource, m);
    EXPECT_EQ(oMesh.GetVertices()[4].m_v3Position, xCVec3(11.0f, 2.0f, 3.0f));
    // With a matrix that only translates, the normal keeps its length of 2.
    EXPECT_EQ(oMesh.GetVertices()[4].m_v3Normal, xCVec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(oMesh.GetTriangles()[1], xSTriangle(3, 4, 5));

    // The translation is in the last row, so the point (1, 2, 3) becomes (2 + 1, 6 + 1, 12 + 1).
    xCMatrix4 const oScale(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 1, 1, 1);
    xSTriangleMesh oScaled;
    oScaled.FastAddMesh(oSource, oScale);
    EXPECT_EQ(oScaled.GetVertices()[1].m_v3Position, xCVec3(3.0f, 7.0f, 13.0f));

    xCMatrix4 oTurn;
    oTurn.SetRotation(xCVec3(0.0f, 0.0f, 1.5707964f));
    xSTriangleMesh oTurned;
    oTurned.FastAddMesh(oSource, oTurn);
    // Once the matrix rotates, the normal of length 2 comes out with length 1, unlike in the
    // translated copy.
    EXPECT_NEAR(oTurned.GetVertices()[1].m_v3Normal.GetNorm(), 1.0f, 1e-6f);
}
