// Sub-meshes of the light-map mesh: chart rectangles on the lumel grid with
// their margins, packing, light-map coordinates, rasterised and dilated lumels,
// and the sub-meshes or lumels left out rather than broken.
#include "Common/Render/Lightmap/xLmMesh.h"

#include "Common/Render/Lightmap/xLmLumelMap.h"
#include "Common/Render/Lightmap/xLmRandom48.h"
#include "Tests/Support/xLmMeshFixtures.h"
#include "Tests/Support/xLogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
// Builds meshes whose chart sizes can be worked out by hand, then reads back the rectangles,
// placements, coordinates and lumels. Most tests go through Build, which runs the whole chain from
// charts to filled maps; the rectangle test calls the stages singly. With a lumel size of 0.5, a
// side of 4 gives 8 lumels plus two of margin at each end, 12 in all, and many expected numbers
// follow from that. The later tests feed in broken or random triangles and check only rules that
// hold for whatever comes out: finite values, indices in range, and a map or an unmapped mark for
// each sub-mesh.
bool IsFinite(xCVec3 const& v)
{
    return std::isfinite(v.m_fX) && std::isfinite(v.m_fY) && std::isfinite(v.m_fZ);
}

// Compares each field exactly, with no tolerance: a dilated lumel has to be a plain copy of its
// neighbour, and two builds from one seed have to agree to the last bit.
bool SameLumel(xCLmLumel const& a, xCLmLumel const& b)
{
    return a.m_v3Position == b.m_v3Position && a.m_v3Normal == b.m_v3Normal && a.m_bValid == b.m_bValid &&
           a.m_cColor == b.m_cColor && a.m_iTriangle == b.m_iTriangle;
}

// The one chart with triangles of a mesh made of one flat piece.
xCLmChart const& FirstChart(xCLmMesh const& mesh)
{
    for (xCLmChart const& rChart : mesh.GetCharts())
        if (!rChart.m_viTriangles.IsEmpty())
            return rChart;
    // Reached only when no chart holds triangles; the mesh must still have at least one chart for
    // this index to exist.
    return mesh.GetCharts()[0];
}
} // namespace

TEST(xLmMeshPackingTest, ChartRectanglesSnapToTheGridWithTwoLumelMargins)
{
    struct
    {
        xCVec3 m_v3Origin;
        float m_fSize;
        float m_fMin;
        float m_fMax;
        int m_iLumels;
    } const aCases[] = {
        {{0.0f, 0.0f, 0.0f}, 4.0f, -1.0f, 5.0f, 12},
        // One lumel plus the margins.
        {{0.1f, 0.1f, 0.0f}, 0.3f, -1.0f, 1.5f, 5},
        {{-0.75f, -0.75f, 0.0f}, 0.5f, -2.0f, 1.0f, 6},
    };
    for (auto const& c : aCases)
    {
        xCLmMesh oMesh;
        oMesh.SetLumelSize(0.5f);
        xLmTest::AddQuad(oMesh, c.m_fSize, nullptr, c.m_v3Origin);
        oMesh.FloodFill();
        oMesh.ComputeCharts();
        oMesh.MergeCharts();
        // The rectangle is computed here by hand because this test does not run Build; it has to
        // happen before the bounds and sizes are read.
        oMesh.ComputeMinMax(0);
        xCLmChart const& rChart = oMesh.GetCharts()[0];
        // The minimum snaps down and the maximum up to the 0.5 grid, then two lumels (1.0) are
        // added on each side. From 0.1 to 0.4 this gives 0 - 1 = -1 and 0.5 + 1 = 1.5, so 2.5 /
        // 0.5 = 5 lumels. The negative case shows that snapping goes down and not towards zero:
        // -0.75 becomes -1, then -2.
        EXPECT_FLOAT_EQ(rChart.m_fMinU, c.m_fMin) << c.m_fSize;
        EXPECT_FLOAT_EQ(rChart.m_fMaxU, c.m_fMax) << c.m_fSize;
        EXPECT_EQ(oMesh.GetChartWidth(0), c.m_iLumels) << c.m_fSize;
        EXPECT_EQ(oMesh.GetChartHeight(0), c.m_iLumels) << c.m_fSize;
    }
}

TEST(xLmMeshPackingTest, AQuadRasterisesDilatesAndAddressesItsLumels)
{
    xCLmMesh oMesh;
    oMesh.SetLumelSize(0.5f);
    xLmTest::AddQuad(oMesh, 4.0f, nullptr);
    // Build needs no earlier chart calls. With no simplification recorded there is a single level
    // of detail, and it holds both triangles.
    ASSERT_TRUE(oMesh.Build());
    EXPECT_EQ(oMesh.GetLodCount(), 1);
    ASSERT_EQ(oMesh.GetSubMeshes().GetCount(), 1u);
    xCLmSubMesh const& rSub = *oMesh.GetSubMeshes()[0];
    EXPECT_EQ(rSub.m_viTriangles.GetCount(), 2u);
    ASSERT_EQ(rSub.m_voLevels.GetCount(), 1u);
    EXPECT_EQ(rSub.m_voLevels[0].GetCount(), 2u);
    ASSERT_NE(rSub.m_pLumelMap, nullptr);
    xCLmLumelMap const& rMap = *rSub.m_pLumelMap;
    ASSERT_EQ(rMap.GetWidth(), 12);
    ASSERT_EQ(rMap.GetHeight(), 12);
    xCLmChart const& rChart = FirstChart(oMesh);
    EXPECT_EQ(rChart.m_iPlaceX, 0);
    EXPECT_EQ(rChart.m_iPlaceY, 0);

    // The minimum corner on the grid: the centre of the first lumel inside the margin.
    for (xCLmCorner const& rCorner : oMesh.GetCorners())
    {
        // Coordinates are divided by 1024 and not by the map's own 12 lumels. Position 0 gives 12
        // * 1 / 6 + 0.5 = 2.5 and position 4 gives 10.5, both before the division.
        xCVec2 const v2Expected((12.0f * (rCorner.m_v3Position.m_fX + 1.0f) / 6.0f + 0.5f) / 1024.0f,
                                (12.0f * (rCorner.m_v3Position.m_fY + 1.0f) / 6.0f + 0.5f) / 1024.0f);
        EXPECT_FLOAT_EQ(rCorner.m_v2LightmapUv.m_fX, v2Expected.m_fX);
        EXPECT_FLOAT_EQ(rCorner.m_v2LightmapUv.m_fY, v2Expected.m_fY);
        if (rCorner.m_v3Position == xCVec3::Null)
        {
            EXPECT_EQ(rCorner.m_v2LightmapUv, xCVec2(2.5f / 1024.0f, 2.5f / 1024.0f));
        }
    }

    // Samples at -1 + 0.5 i: columns and rows 2 to 10 touch the quad.
    for (int j = 2; j <= 10; ++j)
        for (int i = 2; i <= 10; ++i)
        {
            // Lumel 2 samples position 0 and lumel 10 position 4, so samples lying exactly on the
            // quad's edges count as covered: 9 by 9 lumels.
            xCLmLumel const& rLumel = rMap.Get(i, j);
            ASSERT_TRUE(rLumel.m_bValid) << i << "," << j;
            EXPECT_EQ(rLumel.m_v3Position, xCVec3(-1.0f + 0.5f * float(i), -1.0f + 0.5f * float(j), 0.0f));
            EXPECT_EQ(rLumel.m_v3Normal, xCVec3::UnitZ);
            EXPECT_EQ(rLumel.m_cColor, rChart.m_cColor);
        }
    // Opposite corners of the quad belong to different triangles, so each lumel must name the one
    // it was sampled from.
    EXPECT_EQ(rMap.Get(2, 2).m_iTriangle, 0);
    EXPECT_EQ(rMap.Get(10, 10).m_iTriangle, 1);

    // Dilation: a neighbour of a covered lumel copies it in full; two away stays invalid.
    EXPECT_TRUE(SameLumel(rMap.Get(1, 5), rMap.Get(2, 5)));
    EXPECT_TRUE(SameLumel(rMap.Get(11, 5), rMap.Get(10, 5)));
    EXPECT_TRUE(SameLumel(rMap.Get(5, 1), rMap.Get(5, 2)));
    // Corners of the border are filled too, although (1, 1) touches the covered area only
    // diagonally.
    EXPECT_TRUE(SameLumel(rMap.Get(1, 1), rMap.Get(1, 2)));
    EXPECT_FALSE(rMap.Get(0, 5).m_bValid);
    EXPECT_FALSE(rMap.Get(5, 0).m_bValid);
    // The 9 by 9 covered lumels grow by one on each side: 11 * 11 = 121.
    EXPECT_EQ(rMap.ComputeValidLumelsCount(), 121u);
    EXPECT_EQ(oMesh.GetSkippedLumelsCount(), 0u);
}

TEST(xLmMeshPackingTest, ChartsOfOneSubMeshKeepAFreeLumelBetweenThem)
{
    xCLmMesh oMesh;
    oMesh.SetLumelSize(0.5f);
    xLmTest::AddQuad(oMesh, 4.0f, nullptr);
    xLmTest::AddQuad(oMesh, 4.0f, nullptr, xCVec3(10.0f, 0.0f, 0.0f));
    ASSERT_TRUE(oMesh.Build());
    ASSERT_EQ(oMesh.GetSubMeshes().GetCount(), 1u);
    xCLmLumelMap const& rMap = *oMesh.GetSubMeshes()[0]->m_pLumelMap;
    // Equal areas: the lower index first, the other right of it past a free column.
    xCLmChart const& rSecond = oMesh.GetCharts()[2];
    ASSERT_EQ(rSecond.m_viTriangles.GetCount(), 2u);
    // The first chart takes columns 0 to 11 and column 12 stays free, so the second starts at 13
    // and the map is 13 + 12 = 25 wide.
    EXPECT_EQ(rSecond.m_iPlaceX, 13);
    EXPECT_EQ(rSecond.m_iPlaceY, 0);
    EXPECT_EQ(rMap.GetWidth(), 25);
    EXPECT_EQ(rMap.GetHeight(), 12);
    for (int j = 0; j < 12; ++j)
        EXPECT_FALSE(rMap.Get(12, j).m_bValid) << j;
    EXPECT_EQ(rMap.ComputeValidLumelsCount(), 242u);
    // Column 15 is the second chart's start of 13 plus its margin of 2, the first column its
    // triangles cover.
    EXPECT_EQ(rMap.Get(15, 5).m_iTriangle, 2);
    for (int iCorner : oMesh.GetTriangles()[2].m_aiCorners)
    {
        xCLmCorner const& rCorner = oMesh.GetCorners()[unsigned(iCorner)];
        if (rCorner.m_v3Position == xCVec3(10.0f, 0.0f, 0.0f))
        {
            // The placement shifts the coordinate by whole lumels: 13 + 2.5 = 15.5.
            EXPECT_FLOAT_EQ(rCorner.m_v2LightmapUv.m_fX, 15.5f / 1024.0f);
        }
    }
}

TEST(xLmMeshPackingTest, ASubMeshTooLargeForAnyMapIsMarkedAndTheOthersBake)
{
    xCLmMesh oMesh;
    oMesh.SetLumelSize(0.5f);
    // 1200 lumels and the margins: past the largest map of 1004.
    xLmTest::AddQuad(oMesh, 600.0f, nullptr);
    xLmTest::AddQuad(oMesh, 1.0f, nullptr, xCVec3(0.0f, 0.0f, 5.0f));
    // A key of its own puts the small quad in a separate sub-mesh; sharing one with the large
    // quad, it would be left without a map as well.
    oMesh.GetTriangles()[2].m_iKey = 3;
    oMesh.GetTriangles()[3].m_iKey = 3;
    // Declared outside the block because the capture ends with it, while the lines are examined
    // afterwards.
    std::vector<xSLogLine> vLines;
    {
        xCLogCapture const oLog;
        // False reports that a sub-mesh got no map, yet the build carries on with the rest, as the
        // checks on the second one show.
        EXPECT_FALSE(oMesh.Build());
        vLines = oLog.GetLines();
    }
    ASSERT_EQ(vLines.size(), 1u);
    EXPECT_EQ(vLines[0].m_sTag, "xLmMeshPacking");
    EXPECT_NE(vLines[0].m_sText.find("key 0"), std::string::npos) << vLines[0].m_sText;
    EXPECT_EQ(oMesh.GetUnmappedSubMeshesCount(), 1u);
    ASSERT_EQ(oMesh.GetSubMeshes().GetCount(), 2u);
    xCLmSubMesh const& rLarge = *oMesh.GetSubMeshes()[0];
    EXPECT_EQ(rLarge.m_iKey, 0);
    EXPECT_TRUE(rLarge.m_bUnmapped);
    EXPECT_EQ(rLarge.m_pLumelMap, nullptr);
    // Corners of an unmapped sub-mesh keep zero coordinates, so they do not point into a map that
    // does not exist.
    for (int iCorner : oMesh.GetTriangles()[0].m_aiCorners)
        EXPECT_EQ(oMesh.GetCorners()[unsigned(iCorner)].m_v2LightmapUv, xCVec2::Null);
    xCLmSubMesh const& rSmall = *oMesh.GetSubMeshes()[1];
    EXPECT_EQ(rSmall.m_iKey, 3);
    EXPECT_FALSE(rSmall.m_bUnmapped);
    ASSERT_NE(rSmall.m_pLumelMap, nullptr);
    // Two lumels and two margins on each side.
    EXPECT_EQ(rSmall.m_pLumelMap->GetWidth(), 6);
    EXPECT_EQ(rSmall.m_voLevels[0].GetCount(), 2u);
    EXPECT_EQ(rSmall.m_voLevels[0][0].m_iKey, 3);
}

TEST(xLmMeshPackingTest, DegenerateTrianglesAndOpposedNormalsGiveNoNonFiniteLumel)
{
    xCLmMesh oMesh;
    oMesh.SetLumelSize(0.5f);
    // Corner normals that cancel half-way along the first edge.
    xLmTest::AddCorners(oMesh, {{0, 0, 0}}, xCVec3::UnitZ);
    xLmTest::AddCorners(oMesh, {{4, 0, 0}}, -xCVec3::UnitZ);
    xLmTest::AddCorners(oMesh, {{0, 4, 0}}, xCVec3::UnitZ);
    oMesh.AddTriangle(0, 1, 2, nullptr);
    // A sliver on the first edge: no normal of its own.
    xLmTest::AddCorners(oMesh, {{2, 0, 0}});
    oMesh.AddTriangle(1, 0, 3, nullptr);
    EXPECT_EQ(oMesh.GetDegenerateTrianglesCount(), 1u);
    ASSERT_TRUE(oMesh.Build());
    // At x = 2 corner 1 weighs one half, so the blended normal is 1 - 2 * 0.5 = 0 along z and has
    // no direction. Such lumels are left out and counted. At x = 1.5 the sum is still 0.25 and can
    // be normalised.
    EXPECT_GT(oMesh.GetSkippedLumelsCount(), 0u);
    unsigned uValid = 0;
    for (xCLmSubMesh const* pSub : oMesh.GetSubMeshes())
    {
        ASSERT_NE(pSub->m_pLumelMap, nullptr);
        for (xCLmLumel const& rLumel : pSub->m_pLumelMap->m_voLumels)
        {
            // Only valid lumels promise finite contents and a unit normal.
            if (!rLumel.m_bValid)
                continue;
            ++uValid;
            ASSERT_TRUE(IsFinite(rLumel.m_v3Position));
            ASSERT_TRUE(IsFinite(rLumel.m_v3Normal));
            EXPECT_NEAR(rLumel.m_v3Normal.GetNorm(), 1.0f, 1e-5f);
        }
    }
    EXPECT_GT(uValid, 0u);
}

TEST(xLmMeshPackingTest, AnIcosphereBuildsTheSameMapForOneSeed)
{
    xCTVector<xCLmLumel> avLumels[2];
    for (xCTVector<xCLmLumel>& rLumels : avLumels)
    {
        xCLmMesh oMesh;
        // Both passes use the same seed and the same input, so the maps must match, colours
        // included.
        oMesh.SetRandomSeed(5);
        oMesh.SetLumelSize(0.1f);
        xLmTest::AddIcosphere(oMesh, 2);
        ASSERT_TRUE(oMesh.Build());
        ASSERT_EQ(oMesh.GetSubMeshes().GetCount(), 1u);
        xCLmLumelMap const& rMap = *oMesh.GetSubMeshes()[0]->m_pLumelMap;
        EXPECT_GT(rMap.ComputeValidLumelsCount(), 0u);
        for (xCLmLumel const& rLumel : rMap.m_voLumels)
            if (rLumel.m_bValid)
            {
                ASSERT_NEAR(rLumel.m_v3Normal.GetNorm(), 1.0f, 1e-5f);
            }
        for (xCLmCorner const& rCorner : oMesh.GetCorners())
        {
            EXPECT_GT(rCorner.m_v2LightmapUv.m_fX, 0.0f);
            // Multiplying by 1024 turns the coordinate back into lumels, which must stay inside
            // the map's actual size.
            EXPECT_LT(rCorner.m_v2LightmapUv.m_fX * 1024.0f, float(rMap.GetWidth()));
            EXPECT_LT(rCorner.m_v2LightmapUv.m_fY * 1024.0f, float(rMap.GetHeight()));
        }
        // Kept for the comparison below, since the mesh and its maps are gone at the end of each
        // pass.
        rLumels = rMap.m_voLumels;
    }
    ASSERT_EQ(avLumels[0].GetCount(), avLumels[1].GetCount());
    for (unsigned i = 0; i < avLumels[0].GetCount(); ++i)
        ASSERT_TRUE(SameLumel(avLumels[0][i], avLumels[1][i])) << i;
}

TEST(xLmMeshPackingTest, UntidyInputBuildsWithEveryCornerInRangeAndFiniteLumels)
{
    xCLmMesh oMesh;
    oMesh.SetLumelSize(0.25f);
    xLmTest::AddCorners(oMesh, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {1, -2, 0}, {1, 1, 0.1f}, {3, 3, 0}, {1, 0, 0}});
    oMesh.AddTriangle(0, 1, 2, nullptr);
    // A third and a fourth triangle on the edge 0-1, one of them a copy.
    oMesh.AddTriangle(1, 0, 3, nullptr);
    oMesh.AddTriangle(0, 1, 4, nullptr);
    oMesh.AddTriangle(0, 1, 2, nullptr);
    // One corner twice, and three corners on a line.
    oMesh.AddTriangle(2, 2, 5, nullptr);
    oMesh.AddTriangle(0, 6, 1, nullptr);
    // Only the triangle with a repeated corner and the one on a line count as degenerate. The
    // duplicate and the extra triangles on the edge 0-1 have an area and are built like others.
    EXPECT_EQ(oMesh.GetDegenerateTrianglesCount(), 2u);
    EXPECT_TRUE(oMesh.Build());
    for (xCLmTriangle const& rTriangle : oMesh.GetTriangles())
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_GE(rTriangle.m_aiCorners[i], 0);
            ASSERT_LT(unsigned(rTriangle.m_aiCorners[i]), oMesh.GetCorners().GetCount());
            // Splitting corners between charts may change a triangle's corner indices, but each
            // corner must still lead to the vertex the triangle names.
            EXPECT_EQ(oMesh.GetCorners()[unsigned(rTriangle.m_aiCorners[i])].m_iVertex, rTriangle.m_aiVertices[i]);
        }
    for (xCLmSubMesh const* pSub : oMesh.GetSubMeshes())
    {
        ASSERT_NE(pSub->m_pLumelMap, nullptr);
        for (xCLmLumel const& rLumel : pSub->m_pLumelMap->m_voLumels)
            if (rLumel.m_bValid)
            {
                ASSERT_TRUE(IsFinite(rLumel.m_v3Position));
                ASSERT_TRUE(IsFinite(rLumel.m_v3Normal));
            }
    }
}

TEST(xLmMeshPackingTest, RandomTriangleSoupsBuildSoundlyWithAndWithoutASimplification)
{
    xCLmMaterial* const apMaterials[2] = {nullptr, reinterpret_cast<xCLmMaterial*>(0x10)};
    // Unmapped sub-meshes and left-out lumels are logged: keep them off the output.
    xCLogCapture const oLog;
    // The seed drives the soup and the mesh's own stream, and the checks on the built mesh print
    // it, so a failure names the case to rerun.
    for (xInt32 iSeed = 0; iSeed < 300; ++iSeed)
    {
        xCLmRandom48 oRandom(iSeed);
        xCLmMesh oMesh;
        oMesh.SetLumelSize(0.25f);
        oMesh.SetRandomSeed(iSeed);
        // Half-unit grid points: shared positions, lines and planes come often.
        unsigned const uCorners = 3 + unsigned(oRandom.Draw() % 10);
        for (unsigned c = 0; c < uCorners; ++c)
        {
            xCLmCorner oCorner;
            oCorner.m_v3Position = xCVec3(float(oRandom.Draw() % 4) * 0.5f, float(oRandom.Draw() % 4) * 0.5f,
                                          float(oRandom.Draw() % 3) * 0.5f);
            // Components are -1, 0 or 1, so zero normals and opposed ones occur and must not lead
            // to non-finite lumels.
            oCorner.m_v3Normal = xCVec3(float(oRandom.Draw() % 3) - 1.0f, float(oRandom.Draw() % 3) - 1.0f,
                                        float(oRandom.Draw() % 3) - 1.0f);
            oMesh.AddCorner(oCorner);
        }
        unsigned const uTriangles = 1 + unsigned(oRandom.Draw() % 24);
        for (unsigned t = 0; t < uTriangles; ++t)
        {
            // The three picks are independent, so a triangle may name one corner twice.
            oMesh.AddTriangle(unsigned(oRandom.Draw()) % uCorners, unsigned(oRandom.Draw()) % uCorners,
                              unsigned(oRandom.Draw()) % uCorners, apMaterials[oRandom.Draw() % 2]);
            // Index t is right only because AddTriangle appends degenerate triangles too instead
            // of dropping them.
            oMesh.GetTriangles()[t].m_iKey = oRandom.Draw() % 2;
        }
        if (oRandom.Draw() % 2)
        {
            oMesh.CollapseEdge();
            // Replays up to three recorded collapses. The result is ignored because there may be
            // fewer records than that. Build then starts from a mesh with some triangles removed.
            for (int i = oRandom.Draw() % 4; i > 0; --i)
                oMesh.Collapse();
        }
        bool const bMapped = oMesh.Build();
        EXPECT_EQ(bMapped, oMesh.GetUnmappedSubMeshesCount() == 0) << iSeed;
        for (xCLmTriangle const& rTriangle : oMesh.GetTriangles())
            for (int iCorner : rTriangle.m_aiCorners)
                if (!rTriangle.m_bRemoved)
                {
                    ASSERT_GE(iCorner, 0) << iSeed;
                    ASSERT_LT(unsigned(iCorner), oMesh.GetCorners().GetCount()) << iSeed;
                }
        for (xCLmSubMesh const* pSub : oMesh.GetSubMeshes())
        {
            // A sub-mesh has either a map or the unmapped mark, not both and not neither.
            ASSERT_EQ(pSub->m_pLumelMap == nullptr, pSub->m_bUnmapped) << iSeed;
            if (!pSub->m_pLumelMap)
                continue;
            EXPECT_LE(pSub->m_pLumelMap->GetWidth(), xCLmMesh::c_iMaxMapSide) << iSeed;
            for (xCLmLumel const& rLumel : pSub->m_pLumelMap->m_voLumels)
                if (rLumel.m_bValid)
                {
                    ASSERT_TRUE(IsFinite(rLumel.m_v3Position)) << iSeed;
                    ASSERT_TRUE(IsFinite(rLumel.m_v3Normal)) << iSeed;
                    // The cast turns a negative index into a huge one, so this single comparison
                    // rejects -1 as well.
                    ASSERT_LT(unsigned(rLumel.m_iTriangle), oMesh.GetTriangles().GetCount()) << iSeed;
                }
        }
    }
}

TEST(xLmMeshPackingTest, TheLargestChartOfASubMeshIsPlacedFirst)
{
    // The small quad comes first in the mesh; the large one still takes the corner.
    xCLmMesh oMesh;
    oMesh.SetLumelSize(0.5f);
    xLmTest::AddQuad(oMesh, 1.0f, nullptr);
    xLmTest::AddQuad(oMesh, 4.0f, nullptr, xCVec3(10.0f, 0.0f, 0.0f));
    ASSERT_TRUE(oMesh.Build());
    ASSERT_EQ(oMesh.GetSubMeshes().GetCount(), 1u);
    // Charts 0 and 2 are the first slots of the two quads; packing changes the places of charts,
    // not their order in the list.
    xCLmChart const& rSmall = oMesh.GetCharts()[0];
    xCLmChart const& rLarge = oMesh.GetCharts()[2];
    ASSERT_EQ(rSmall.m_viTriangles.GetCount(), 2u);
    ASSERT_EQ(rLarge.m_viTriangles.GetCount(), 2u);
    EXPECT_EQ(rLarge.m_iPlaceX, 0);
    EXPECT_EQ(rLarge.m_iPlaceY, 0);
    // 12 lumels wide, then a free column.
    EXPECT_EQ(rSmall.m_iPlaceX, 13);
    EXPECT_EQ(rSmall.m_iPlaceY, 0);
    xCLmLumelMap const& rMap = *oMesh.GetSubMeshes()[0]->m_pLumelMap;
    // The small quad is 1 / 0.5 + 4 = 6 lumels wide, which makes 19; the height of 12 comes from
    // the large one alone.
    EXPECT_EQ(rMap.GetWidth(), 13 + oMesh.GetChartWidth(0));
    EXPECT_EQ(rMap.GetHeight(), 12);
}
