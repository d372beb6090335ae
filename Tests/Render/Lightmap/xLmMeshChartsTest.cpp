// Charts of the light-map mesh: groups by axis, material and key, merging
// inside a group, and the corners each chart gets of its own.
#include "Common/Render/Lightmap/xLmMesh.h"

#include "Tests/Support/xLmMeshFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// Runs small hand-made meshes through the chart stages and compares the result with counts and
// costs worked out by hand. FloodFill gives each triangle a group, ComputeCharts starts one chart
// per triangle and picks merge partners, and MergeCharts joins partners until none is left. A
// chart that was absorbed stays in the list with no triangles, so chart indices keep their meaning
// and tests count only the charts that still hold some. Corners used by several charts are copied
// during these stages, which is why corner counts are read at the end.
unsigned CountChartsWithTriangles(xCLmMesh const& mesh)
{
    unsigned uCount = 0;
    for (xCLmChart const& rChart : mesh.GetCharts())
        uCount += rChart.m_viTriangles.IsEmpty() ? 0u : 1u;
    return uCount;
}

// The order matters: charts merge only within the groups FloodFill assigned, and MergeCharts works
// on the partners ComputeCharts chose. Tests that look at a state in between call the three stages
// themselves.
void BuildCharts(xCLmMesh& mesh)
{
    mesh.FloodFill();
    mesh.ComputeCharts();
    mesh.MergeCharts();
}
} // namespace

TEST(xLmMeshChartsTest, AQuadIsOneChartWithFourBoundaryEdgesAndFourCorners)
{
    xCLmMesh oMesh;
    xLmTest::AddQuad(oMesh, 1.0f, nullptr);
    oMesh.FloodFill();
    EXPECT_EQ(oMesh.GetTriangles()[0].m_iGroup, 0);
    EXPECT_EQ(oMesh.GetTriangles()[1].m_iGroup, 0);
    oMesh.ComputeCharts();
    // Still one chart per triangle here; the partner is already chosen although nothing has merged
    // yet.
    ASSERT_EQ(oMesh.GetCharts().GetCount(), 2u);
    EXPECT_EQ(oMesh.GetCharts()[0].m_iMergePartner, 1);
    oMesh.MergeCharts();

    ASSERT_EQ(oMesh.GetCharts().GetCount(), 2u);
    xCLmChart const& rChart = oMesh.GetCharts()[0];
    ASSERT_EQ(rChart.m_viTriangles.GetCount(), 2u);
    // Two triangles bring 3 + 3 = 6 edges, and the shared diagonal drops out once from each side,
    // which leaves 4.
    EXPECT_EQ(rChart.m_voEdges.GetCount(), 4u);
    EXPECT_FLOAT_EQ(rChart.m_fArea, 1.0f);
    EXPECT_FLOAT_EQ(rChart.m_fPerimeter, 4.0f);
    EXPECT_EQ(rChart.m_eAxe, xSLmAxe::ePosZ);
    EXPECT_EQ(rChart.m_iMergePartner, -1);
    // Chart 1 was absorbed by chart 0: its slot remains, but its triangles now name chart 0 and
    // take that chart's colour.
    EXPECT_TRUE(oMesh.GetCharts()[1].m_viTriangles.IsEmpty());
    EXPECT_EQ(oMesh.GetTriangles()[1].m_iChart, 0);
    EXPECT_EQ(oMesh.GetTriangles()[1].m_cColor, rChart.m_cColor);
    EXPECT_EQ(oMesh.GetCorners().GetCount(), 4u);
    // Diagonal (1, 2) is inside the chart: no boundary edge on it.
    EXPECT_EQ(oMesh.GetIndexEdgeInChart(rChart, 1, 2), -1);
    EXPECT_GE(oMesh.GetIndexEdgeInChart(rChart, 3, 1), 0);
}

TEST(xLmMeshChartsTest, ACubeOnEightCornersMakesSixFacesOfFourCornersEach)
{
    xCLmMesh oMesh;
    xLmTest::AddCube(oMesh, xCVec3::Null, xCVec3(1.0f), nullptr);
    ASSERT_EQ(oMesh.GetCorners().GetCount(), 8u);
    oMesh.FloodFill();
    xCTVector<int> viGroups;
    for (xCLmTriangle const& rTriangle : oMesh.GetTriangles())
        viGroups.AddCopyIfNotFound(rTriangle.m_iGroup);
    EXPECT_EQ(viGroups.GetCount(), 6u);
    oMesh.ComputeCharts();
    oMesh.MergeCharts();
    // The list keeps its 12 starting charts, one per triangle; six of them end up empty.
    EXPECT_EQ(oMesh.GetCharts().GetCount(), 12u);
    EXPECT_EQ(CountChartsWithTriangles(oMesh), 6u);
    for (xCLmChart const& rChart : oMesh.GetCharts())
    {
        if (rChart.m_viTriangles.IsEmpty())
            continue;
        ASSERT_EQ(rChart.m_viTriangles.GetCount(), 2u);
        xCLmTriangle const& rA = oMesh.GetTriangles()[unsigned(rChart.m_viTriangles[0])];
        xCLmTriangle const& rB = oMesh.GetTriangles()[unsigned(rChart.m_viTriangles[1])];
        EXPECT_EQ(rA.m_v3Normal, rB.m_v3Normal);
        EXPECT_EQ(rChart.m_voEdges.GetCount(), 4u);
    }
    // Three faces meet at each cube corner and each face needs a copy of its own, so 8 * 3 = 24.
    ASSERT_EQ(oMesh.GetCorners().GetCount(), 24u);
    // Every corner belongs to one face: its triangles name it with one normal.
    for (unsigned c = 0; c < 24; ++c)
    {
        // Collects the distinct charts that use corner c. Exactly one means that the corner is
        // neither shared between faces nor left over without a triangle.
        xCTVector<int> viCharts;
        for (xCLmTriangle const& rTriangle : oMesh.GetTriangles())
            for (int iCorner : rTriangle.m_aiCorners)
                if (iCorner == int(c))
                    viCharts.AddCopyIfNotFound(rTriangle.m_iChart);
        EXPECT_EQ(viCharts.GetCount(), 1u) << c;
    }
}

TEST(xLmMeshChartsTest, CoplanarTrianglesOfTwoMaterialsOrKeysNeverMerge)
{
    // No object lies behind these addresses. The test needs just two distinct identities, so
    // materials may be compared here but not dereferenced.
    xCLmMaterial* const pA = reinterpret_cast<xCLmMaterial*>(0x10);
    xCLmMaterial* const pB = reinterpret_cast<xCLmMaterial*>(0x20);
    for (bool bByKey : {false, true})
    {
        xCLmMesh oMesh;
        xLmTest::AddQuad(oMesh, 1.0f, pA);
        // Only one property differs per pass, so each must keep the triangles apart by itself. It
        // is set before BuildCharts because grouping reads it.
        if (bByKey)
            oMesh.GetTriangles()[1].m_iKey = 1;
        else
            oMesh.GetTriangles()[1].m_pMaterial = pB;
        BuildCharts(oMesh);
        EXPECT_NE(oMesh.GetTriangles()[0].m_iGroup, oMesh.GetTriangles()[1].m_iGroup) << bByKey;
        EXPECT_EQ(CountChartsWithTriangles(oMesh), 2u) << bByKey;
        // Each triangle is its own chart with three corners: the four shared ones plus a second
        // copy of the diagonal's two.
        EXPECT_EQ(oMesh.GetCorners().GetCount(), 6u) << bByKey;
    }
}

TEST(xLmMeshChartsTest, AFoldedStripMergesOnlyAcrossEqualAxes)
{
    // Three quads: two flat on z = 0, the third folded up on the edge 0-1 to face +y.
    xCLmMesh oMesh;
    xLmTest::AddCorners(oMesh, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {0, 0, 1}, {1, 0, 1}});
    oMesh.AddTriangle(0, 1, 4, nullptr);
    oMesh.AddTriangle(0, 4, 3, nullptr);
    oMesh.AddTriangle(1, 2, 5, nullptr);
    oMesh.AddTriangle(1, 5, 4, nullptr);
    oMesh.AddTriangle(0, 6, 7, nullptr);
    oMesh.AddTriangle(0, 7, 1, nullptr);
    // Guards the fixture: with corners (0,0,0), (0,0,1), (1,0,1) the winding gives +y. Another
    // axis would make the checks below test something else.
    ASSERT_EQ(xGetAxe(oMesh.GetTriangles()[4].m_v3Normal), xSLmAxe::ePosY);
    BuildCharts(oMesh);
    EXPECT_EQ(CountChartsWithTriangles(oMesh), 2u);
    int const iFlat = oMesh.GetTriangles()[0].m_iChart;
    for (unsigned t = 0; t < 4; ++t)
        EXPECT_EQ(oMesh.GetTriangles()[t].m_iChart, iFlat) << t;
    EXPECT_NE(oMesh.GetTriangles()[4].m_iChart, iFlat);
    // Four triangles have 12 edges; the two diagonals and the edge 1-4 are inner and drop out
    // twice each, leaving 6. The fold edge 0-1 stays on the boundary because its other side is in
    // another chart.
    EXPECT_EQ(oMesh.GetCharts()[unsigned(iFlat)].m_voEdges.GetCount(), 6u);
}

TEST(xLmMeshChartsTest, ASameSeedGivesTheSameDebugColours)
{
    xCColor acColors[2];
    for (xCColor& rColor : acColors)
    {
        xCLmMesh oMesh;
        // The seed has to be in place before the charts are built, as they get their colours on
        // the way.
        oMesh.SetRandomSeed(77);
        xLmTest::AddQuad(oMesh, 1.0f, nullptr);
        BuildCharts(oMesh);
        rColor = oMesh.GetCharts()[0].m_cColor;
        EXPECT_EQ(rColor.m_fA, 1.0f);
        EXPECT_LT(rColor.m_fR, 0.5f);
    }
    EXPECT_EQ(acColors[0], acColors[1]);
}

TEST(xLmMeshChartsTest, AMergePastTheAreaLimitIsNeverChosen)
{
    struct
    {
        float m_fSide;
        unsigned m_uCharts;
    } const aCases[] = {{1.0f, 1u}, {5000.0f, 1u}, {6000.0f, 2u}}; // 2.5e7 and 3.6e7 merged
    // The limit lies between the merged areas 2.5e7 and 3.6e7. On the last side the two triangles
    // are coplanar and in one group, so nothing but the area keeps them apart.
    for (auto const& c : aCases)
    {
        xCLmMesh oMesh;
        xLmTest::AddQuad(oMesh, c.m_fSide, nullptr);
        BuildCharts(oMesh);
        EXPECT_EQ(CountChartsWithTriangles(oMesh), c.m_uCharts) << c.m_fSide;
        // No chart may be left with a partner, whether its merge was carried out or refused; a
        // refused pair must not linger as a candidate.
        for (xCLmChart const& rChart : oMesh.GetCharts())
            EXPECT_EQ(rChart.m_iMergePartner, -1) << c.m_fSide;
    }
}

TEST(xLmMeshChartsTest, TheMergeCostWeighsCompactnessAndBendAndTheMeanNormalLeansToTheMergedArea)
{
    // A unit square on z = 0, then the same with its far corner raised by 0.6:
    // the second triangle still faces +z but bends away.
    for (float fRise : {0.0f, 0.6f})
    {
        xCLmMesh oMesh;
        xLmTest::AddCorners(oMesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, fRise}});
        oMesh.AddTriangle(0, 1, 2, nullptr);
        oMesh.AddTriangle(1, 3, 2, nullptr);
        oMesh.FloodFill();
        oMesh.ComputeCharts();

        xCVec3 const nA = oMesh.GetTriangles()[0].m_v3Normal;
        xCVec3 const nB = oMesh.GetTriangles()[1].m_v3Normal;
        float const fAreaA = 0.5f;
        float const fAreaB = oMesh.GetTriangleArea(1);
        float const fDiagonal = std::sqrt(2.0f);
        float const fPerimeterB = (xCVec3(1, 1, fRise) - xCVec3(1, 0, 0)).GetNorm() +
                                  (xCVec3(1, 1, fRise) - xCVec3(0, 1, 0)).GetNorm() + fDiagonal;
        // Compactness as squared perimeter over 4 pi times the area: 1 for a circle, larger for
        // ragged or thin shapes. The unit square gives 16 / 12.57 = 1.27, half of it 1.86.
        auto const K = [](float p, float a) { return p * p / (12.566371f * a); };
        // The shared diagonal leaves the perimeter once from each side.
        float const fArea = fAreaA + fAreaB;
        float const fPerimeter = (2.0f + fDiagonal) + fPerimeterB - 2.0f * fDiagonal;
        float const fBend = 1.0f - nA.Dot(nB);
        // The first term compares the merged shape with the less compact of the two, the second
        // punishes bending. Flat: (1.27 - 1.86) / 1.27 = about -0.46 with no bend. Raised by 0.6:
        // about -0.44 plus 1.156 * 0.2375 squared, so about -0.37. A negative cost means that the
        // merge pays off.
        float const fExpected = (K(fPerimeter, fArea) - std::max(K(2.0f + fDiagonal, fAreaA), K(fPerimeterB, fAreaB))) /
                                    K(fPerimeter, fArea) +
                                fArea * fBend * fBend;
        EXPECT_NEAR(oMesh.GetMergeChartCost(0, 1), fExpected, 1e-5f) << fRise;
        // The cost stored by ComputeCharts must agree with the one computed on request.
        EXPECT_NEAR(oMesh.GetCharts()[0].m_fMergeCost, fExpected, 1e-5f) << fRise;
        EXPECT_EQ(oMesh.GetCharts()[0].m_iMergePartner, 1) << fRise;
        EXPECT_TRUE(oMesh.CanMergeChart(0, 1));

        oMesh.MergeCharts();
        xCLmChart const& rChart = oMesh.GetCharts()[0];
        ASSERT_EQ(rChart.m_viTriangles.GetCount(), 2u) << fRise;
        // The first chart's normal weighs by the merged area, the second's by its own.
        xCVec3 const v3Mean = (nA * fArea + nB * fAreaB).GetNormalized();
        EXPECT_NEAR(rChart.m_v3MeanNormal.Dot(v3Mean), 1.0f, 1e-6f) << fRise;
        if (fRise > 0.0f)
        {
            // Shows that the two weightings can be told apart: with the merged area the mean leans
            // about 14 degrees from +z, with the chart's own area it would be about 23.
            EXPECT_LT(rChart.m_v3MeanNormal.Dot((nA * fAreaA + nB * fAreaB).GetNormalized()), 1.0f - 1e-4f);
            // The second triangle's normal has only about 0.76 along +z against 1 for the first,
            // so it is the least aligned of the chart.
            EXPECT_EQ(rChart.m_v3LeastNormal, nB);
            EXPECT_EQ(rChart.m_v3MostNormal, nA);
        }
    }
}

TEST(xLmMeshChartsTest, CornersCopiedPerChartCarryTheirAttributesAndLists)
{
    // Two coplanar triangles of two materials on four shared corners: the
    // diagonal's corners are copied once per chart.
    xCLmMaterial* const pA = reinterpret_cast<xCLmMaterial*>(0x10);
    xCLmMaterial* const pB = reinterpret_cast<xCLmMaterial*>(0x20);
    xCLmMesh oMesh;
    for (unsigned i = 0; i < 4; ++i)
    {
        xCLmCorner oCorner;
        // The two bits of i give x and y, so i = 3 lands on (1, 1, 0). The attributes below derive
        // from i as well, which lets a copy be traced to its source.
        oCorner.m_v3Position = xCVec3(float(i & 1u), float(i >> 1), 0.0f);
        oCorner.m_v3Normal = xCVec3::UnitZ;
        oCorner.m_au32Attributes[5] = 100u + i;
        oCorner.m_vv2Attributes.AddCopy(xCVec2(float(i), 0.5f));
        oCorner.m_viAttributes.AddCopy(int(i));
        oCorner.m_viAttributes.AddCopy(-int(i));
        oCorner.m_vfAttributes.AddCopy(0.25f * float(i));
        oMesh.AddCorner(oCorner);
    }
    oMesh.AddTriangle(0, 1, 2, pA);
    oMesh.AddTriangle(1, 3, 2, pB);
    BuildCharts(oMesh);
    ASSERT_EQ(oMesh.GetCorners().GetCount(), 6u);
    for (xCLmTriangle const& rTriangle : oMesh.GetTriangles())
        for (unsigned s = 0; s < 3; ++s)
        {
            // One vertex per added corner: the vertex names the corner it came from.
            unsigned const i = unsigned(rTriangle.m_aiVertices[s]);
            xCLmCorner const& rCorner = oMesh.GetCorners()[unsigned(rTriangle.m_aiCorners[s])];
            EXPECT_EQ(rCorner.m_iVertex, int(i));
            EXPECT_EQ(rCorner.m_au32Attributes[5], 100u + i);
            ASSERT_EQ(rCorner.m_vv2Attributes.GetCount(), 1u);
            EXPECT_EQ(rCorner.m_vv2Attributes[0], xCVec2(float(i), 0.5f));
            ASSERT_EQ(rCorner.m_viAttributes.GetCount(), 2u);
            EXPECT_EQ(rCorner.m_viAttributes[1], -int(i));
            ASSERT_EQ(rCorner.m_vfAttributes.GetCount(), 1u);
            EXPECT_EQ(rCorner.m_vfAttributes[0], 0.25f * float(i));
        }
    // The two charts hold corners of their own.
    xCLmTriangle const& rFirst = oMesh.GetTriangles()[0];
    xCLmTriangle const& rSecond = oMesh.GetTriangles()[1];
    // Both triangles were added on corners 1 and 2, so an equal index here would mean that a
    // shared corner was not split.
    for (int a : rFirst.m_aiCorners)
        for (int b : rSecond.m_aiCorners)
            EXPECT_NE(a, b);
}
