// Edge collapses of the light-map mesh: costs and targets, border and seam
// vertices that stay, and the recorded simplification of a closed sphere
// undone and replayed step by step.
#include "Common/Render/Lightmap/xLmMesh.h"

#include "Tests/Support/xLmMeshFixtures.h"

#include <gtest/gtest.h>

namespace
{
// A 3 × 3 grid of vertices, two triangles a cell; with fold the column x = 2
// rises to z = 2, so the cells right of x = 1 face -x.
void AddGrid(xCLmMesh& mesh, bool fold)
{
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            xLmTest::AddCorners(mesh, {{float(x), float(y), fold && x == 2 ? 2.0f : 0.0f}});
    for (unsigned y = 0; y < 2; ++y)
        for (unsigned x = 0; x < 2; ++x)
        {
            unsigned const a = y * 3 + x;
            mesh.AddTriangle(a, a + 1, a + 3, nullptr);
            mesh.AddTriangle(a + 1, a + 4, a + 3, nullptr);
        }
}

struct xSSnapshot
{
    xCTVector<int> m_viCorners;
    xCTVector<int> m_viVertices;
    xCTVector<bool> m_vbRemoved;
};

xSSnapshot Take(xCLmMesh const& mesh)
{
    xSSnapshot oSnapshot;
    for (xCLmTriangle const& rTriangle : mesh.GetTriangles())
    {
        oSnapshot.m_viCorners.AddCopyRange(rTriangle.m_aiCorners, 3);
        oSnapshot.m_viVertices.AddCopyRange(rTriangle.m_aiVertices, 3);
        oSnapshot.m_vbRemoved.AddCopy(rTriangle.m_bRemoved);
    }
    return oSnapshot;
}

void ExpectSame(xSSnapshot const& a, xSSnapshot const& b, char const* when)
{
    ASSERT_EQ(a.m_viCorners.GetCount(), b.m_viCorners.GetCount()) << when;
    for (unsigned i = 0; i < a.m_viCorners.GetCount(); ++i)
    {
        ASSERT_EQ(a.m_viCorners[i], b.m_viCorners[i]) << when << " corner slot " << i;
        ASSERT_EQ(a.m_viVertices[i], b.m_viVertices[i]) << when << " vertex slot " << i;
    }
    for (unsigned t = 0; t < a.m_vbRemoved.GetCount(); ++t)
        ASSERT_EQ(a.m_vbRemoved[t], b.m_vbRemoved[t]) << when << " triangle " << t;
}
} // namespace

TEST(xLmMeshCollapseTest, IsolatedBorderAndInnerVerticesGetTheirCosts)
{
    xCLmMesh oMesh;
    AddGrid(oMesh, false);
    xLmTest::AddCorners(oMesh, {{5, 5, 5}});
    oMesh.ComputeAllEdgeCollapseCosts();
    xCTVector<xCLmVertex> const& voVertices = oMesh.GetVertices();
    // No neighbour at all.
    EXPECT_FLOAT_EQ(voVertices[9].m_fCollapseCost, -0.01f);
    EXPECT_EQ(voVertices[9].m_iCollapseTarget, -1);
    // Border vertices have neighbours but none they may collapse onto.
    for (unsigned v = 0; v < 9; ++v)
    {
        if (v == 4)
            continue;
        EXPECT_FLOAT_EQ(voVertices[v].m_fCollapseCost, 1e8f) << v;
        EXPECT_EQ(voVertices[v].m_iCollapseTarget, -1) << v;
    }
    // The inner vertex lies in the plane of its triangles: free to move, first neighbour wins.
    EXPECT_FLOAT_EQ(voVertices[4].m_fCollapseCost, 0.0f);
    EXPECT_EQ(voVertices[4].m_iCollapseTarget, 1);
    EXPECT_EQ(oMesh.MinimumCostEdge(), 4);

    // Lifting the inner vertex makes every move cost area × height².
    xCLmMesh oLifted;
    AddGrid(oLifted, false);
    oLifted.VertexPosition(4).m_fZ = 1.0f;
    oLifted.ComputeNormals();
    EXPECT_GT(oLifted.ComputeEdgeCollapseCost(4, 1), 0.0f);
}

TEST(xLmMeshCollapseTest, BorderVerticesNeverCollapseAndSeamsOnlyAlongThemselves)
{
    xCLmMesh oMesh;
    AddGrid(oMesh, false);
    oMesh.CollapseEdge();
    // Only the inner vertex moved: one record, its two triangles, the rest untouched.
    ASSERT_EQ(oMesh.GetEdgeCollapses().GetCount(), 1u);
    EXPECT_TRUE(oMesh.GetVertices()[4].m_bRemoved);
    for (unsigned v = 0; v < 9; ++v)
        EXPECT_EQ(oMesh.GetVertices()[v].m_bRemoved, v == 4) << v;

    // A fold through the inner vertex splits its corners between two charts.
    xCLmMesh oFolded;
    AddGrid(oFolded, true);
    oFolded.FloodFill();
    oFolded.ComputeCharts();
    oFolded.MergeCharts();
    ASSERT_NE(oFolded.GetTriangles()[0].m_iChart, oFolded.GetTriangles()[2].m_iChart);
    xCTVector<int> viNeighbours;
    oFolded.GetNeighbours(4, viNeighbours);
    for (int w : viNeighbours)
    {
        bool const bOnSeam = oFolded.GetVertices()[unsigned(w)].m_v3Position.m_fX == 1.0f;
        EXPECT_EQ(oFolded.CanCollapse(4, w), bOnSeam) << w;
    }
}

TEST(xLmMeshCollapseTest, AClosedSphereSimplifiesThenReplaysStepByStep)
{
    xCLmMesh oMesh;
    xLmTest::AddIcosphere(oMesh, 1);
    xSSnapshot const oFull = Take(oMesh);
    oMesh.CollapseEdge();

    xCTVector<xCLmEdgeCollapse> const& voRecords = oMesh.GetEdgeCollapses();
    unsigned const uRecords = voRecords.GetCount();
    ASSERT_GT(uRecords, 10u);
    EXPECT_EQ(oMesh.MinimumCostEdge(), -1);
    ExpectSame(Take(oMesh), oFull, "after CollapseEdge");
    EXPECT_EQ(oMesh.GetCollapseCursor(), int(uRecords));
    EXPECT_FALSE(oMesh.Split());

    // Collapse then Split gives the triangles back.
    ASSERT_TRUE(oMesh.Collapse());
    ASSERT_TRUE(oMesh.Split());
    ExpectSame(Take(oMesh), oFull, "after Collapse and Split");

    // Oldest record first: each Collapse removes that record's triangles, in order.
    for (unsigned k = 0; k < uRecords; ++k)
    {
        xCLmEdgeCollapse const& rRecord = voRecords[uRecords - 1 - k];
        ASSERT_FALSE(oMesh.GetTriangles()[unsigned(rRecord.m_iRemovedTriangle0)].m_bRemoved) << k;
        ASSERT_TRUE(oMesh.Collapse()) << k;
        EXPECT_TRUE(oMesh.GetTriangles()[unsigned(rRecord.m_iRemovedTriangle0)].m_bRemoved) << k;
        ASSERT_GE(rRecord.m_iRemovedTriangle1, 0) << "a closed surface loses two triangles a step";
        EXPECT_TRUE(oMesh.GetTriangles()[unsigned(rRecord.m_iRemovedTriangle1)].m_bRemoved) << k;
    }
    EXPECT_FALSE(oMesh.Collapse());

    // The simplified mesh is sound: live triangles use three distinct corners of live vertices.
    unsigned uLive = 0;
    for (xCLmTriangle const& rTriangle : oMesh.GetTriangles())
    {
        if (rTriangle.m_bRemoved)
            continue;
        ++uLive;
        int const* c = rTriangle.m_aiCorners;
        EXPECT_TRUE(c[0] != c[1] && c[1] != c[2] && c[0] != c[2]);
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(oMesh.GetVertices()[unsigned(oMesh.GetCorners()[unsigned(c[i])].m_iVertex)].m_bRemoved);
    }
    EXPECT_EQ(uLive, 80u - 2u * uRecords);

    while (oMesh.Split())
    {
    }
    ExpectSame(Take(oMesh), oFull, "after every Split");
    EXPECT_EQ(oMesh.GetCollapseCursor(), int(uRecords));
}
