// 2-D tests: triangle overlap, point in triangle, segment crossing and line
// intersections.
#include "Common/Math/Values/xVec2.h"
#include "Tests/Math/Values/xMathTestUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace
{
// Compares the library's triangle overlap with an independent separating-axis check on 20000
// random pairs, then pins the point, segment and line queries with hand-made cases. Orient gives
// twice the signed area of a triangle, positive when it runs counter-clockwise, and serves to
// throw out flat triangles before they are counted. ReferenceOverlap supplies the expected answer
// for the rest. The fixed cases put a known value into the output vector first, so a failing query
// that writes to it is noticed.
xFloat Orient(xCVec2 const& a, xCVec2 const& b, xCVec2 const& c)
{
    return (b - a).Cross(c - a);
}

// Closed triangles overlap unless an edge normal of one of them strictly
// separates their projections.
bool ReferenceOverlap(xCVec2 const* t1, xCVec2 const* t2)
{
    xCVec2 const* aTris[2] = {t1, t2};
    for (xCVec2 const* t : aTris)
        for (int i = 0; i < 3; ++i)
        {
            xCVec2 const vEdge = t[(i + 1) % 3] - t[i];
            // The edge turned by 90 degrees: (1, 0) becomes (0, 1). It is not normalized, since
            // both triangles are projected on the same vector and its length scales both ranges
            // alike.
            xCVec2 const vNormal(-vEdge.m_fY, vEdge.m_fX);
            // The start values lie far outside any projection of these grids: coordinates up to 4
            // and edge components up to 4 keep each dot within 32.
            xFloat fMin1 = 1e30f, fMax1 = -1e30f, fMin2 = 1e30f, fMax2 = -1e30f;
            for (int k = 0; k < 3; ++k)
            {
                fMin1 = std::min(fMin1, vNormal.Dot(t1[k]));
                fMax1 = std::max(fMax1, vNormal.Dot(t1[k]));
                fMin2 = std::min(fMin2, vNormal.Dot(t2[k]));
                fMax2 = std::max(fMax2, vNormal.Dot(t2[k]));
            }
            // The comparison is strict, so ranges that only meet, such as [0, 1] and [1, 2], do
            // not separate the triangles. The six edge normals are enough because both shapes are
            // convex.
            if (fMax1 < fMin2 || fMax2 < fMin1)
                return false;
        }
    return true;
}
} // namespace

TEST(xVec2Intersection, TriangleOverlapMatchesSeparatingAxesInBothWindings)
{
    // Small integer grids make touching edges and vertices common and exact.
    std::mt19937 oGen(12345);
    // The standard fixes the engine's numbers for a seed but not how a distribution maps them, so
    // the triangles drawn may differ between standard libraries. The checks below must not depend
    // on particular draws.
    std::uniform_int_distribution<int> oCoord(0, 4);
    int iOverlaps = 0, iCases = 0;
    while (iCases < 20000)
    {
        xCVec2 aT1[3], aT2[3];
        for (int k = 0; k < 3; ++k)
        {
            aT1[k].Set(xFloat(oCoord(oGen)), xFloat(oCoord(oGen)));
            aT2[k].Set(xFloat(oCoord(oGen)), xFloat(oCoord(oGen)));
        }
        // Three points on a line have no area and no winding. Such draws are repeated and do not
        // count, and the exact comparison with 0 works because all values are small integers.
        if (Orient(aT1[0], aT1[1], aT1[2]) == 0.0f || Orient(aT2[0], aT2[1], aT2[2]) == 0.0f)
            continue;
        ++iCases;
        bool const bExpected = ReferenceOverlap(aT1, aT2);
        iOverlaps += bExpected;
        ASSERT_EQ(xCVec2::ComputeTriangleOverlap(aT1[0], aT1[1], aT1[2], aT2[0], aT2[1], aT2[2]), bExpected)
            << xMathTest::Text(aT1[0]) << xMathTest::Text(aT1[1]) << xMathTest::Text(aT1[2]) << " / "
            << xMathTest::Text(aT2[0]) << xMathTest::Text(aT2[1]) << xMathTest::Text(aT2[2]);
        // The same pair with the roles exchanged and the vertex order of both triangles reversed.
        // The answer may depend neither on the argument order nor on the winding.
        ASSERT_EQ(xCVec2::ComputeTriangleOverlap(aT2[1], aT2[0], aT2[2], aT1[2], aT1[1], aT1[0]), bExpected);
    }
    // Both answers must come up often, otherwise the comparison above would prove little: a
    // function that returned one constant could nearly pass.
    EXPECT_GT(iOverlaps, 1000);
    EXPECT_LT(iOverlaps, 19000);
}

TEST(xVec2Intersection, TrianglesTouchingAtOneVertexOverlap)
{
    xCVec2 const a(0.0f, 0.0f), b(1.0f, 0.0f), c(0.0f, 1.0f);
    // The second triangle shares only the vertex (1, 0) with the first; in the next check it
    // starts at x = 1.1, which leaves a gap of 0.1.
    EXPECT_TRUE(xCVec2::ComputeTriangleOverlap(a, b, c, b, xCVec2(2.0f, 0.0f), xCVec2(2.0f, -1.0f)));
    EXPECT_FALSE(xCVec2::ComputeTriangleOverlap(a, b, c, xCVec2(1.1f, 0.0f), xCVec2(2.0f, 0.0f), xCVec2(2.0f, -1.0f)));
}

TEST(xVec2Intersection, PointInTriangleDependsOnWindingAtTheEdges)
{
    xCVec2 const a(0.0f, 0.0f), b(1.0f, 0.0f), c(0.0f, 1.0f);
    EXPECT_TRUE(xCVec2::IsPointInTriangle(xCVec2(0.2f, 0.2f), a, b, c));
    EXPECT_FALSE(xCVec2::IsPointInTriangle(xCVec2(2.0f, 2.0f), a, b, c));
    // An edge function of 0 falls below 0.01 with the others above.
    EXPECT_FALSE(xCVec2::IsPointInTriangle(xCVec2(0.5f, 0.0f), a, b, c));
    // The edge function of a-b is 1 * 0.005 here, still below 0.01, while the other two are about
    // 0.5. The mixed signs reject the point, although it lies inside. At y = 0.02 all three are
    // above the limit.
    EXPECT_FALSE(xCVec2::IsPointInTriangle(xCVec2(0.5f, 0.005f), a, b, c));
    EXPECT_TRUE(xCVec2::IsPointInTriangle(xCVec2(0.5f, 0.02f), a, b, c));
    // Clockwise, all three fall below 0.01 on the inside, the edge included.
    EXPECT_TRUE(xCVec2::IsPointInTriangle(xCVec2(0.5f, 0.0f), a, c, b));
    EXPECT_TRUE(xCVec2::IsPointInTriangle(xCVec2(0.2f, 0.2f), a, c, b));
    EXPECT_FALSE(xCVec2::IsPointInTriangle(xCVec2(2.0f, 2.0f), a, c, b));
}

TEST(xVec2Intersection, SegmentsCross)
{
    xCVec2 const a(0.0f, 0.0f), b(2.0f, 2.0f), c(0.0f, 2.0f), d(2.0f, 0.0f);
    EXPECT_TRUE(xCVec2::SegmentIntersect(a, b, c, d, 0.0f));
    // This segment stops at (0.9, 0.9), short of the crossing at (1, 1).
    EXPECT_FALSE(xCVec2::SegmentIntersect(a, xCVec2(0.9f, 0.9f), c, d, 0.0f));
    EXPECT_FALSE(xCVec2::SegmentIntersect(a, b, xCVec2(3.0f, 0.0f), xCVec2(4.0f, 1.0f), 0.0f));

    xCVec2 vOut;
    EXPECT_TRUE(xCVec2::GetSegmentsIntersection(a, b, c, d, vOut, 0.0f));
    EXPECT_EQ(vOut, xCVec2(1.0f, 1.0f));
    // A marker value: a query that finds no crossing must leave the output as it was.
    vOut.Set(7.0f, 7.0f);
    EXPECT_FALSE(xCVec2::GetSegmentsIntersection(a, xCVec2(0.9f, 0.9f), c, d, vOut, 0.0f));
    EXPECT_EQ(vOut, xCVec2(7.0f, 7.0f));
    // A vertical segment crossing a sloped one.
    EXPECT_TRUE(xCVec2::GetSegmentsIntersection(xCVec2(1.0f, -1.0f), xCVec2(1.0f, 3.0f), a, b, vOut, 0.0f));
    EXPECT_EQ(vOut, xCVec2(1.0f, 1.0f));
}

TEST(xVec2Intersection, LinesIntersection)
{
    xCVec2 vOut(7.0f, 7.0f);
    // The x axis and the vertical line x = 2, in both orders.
    EXPECT_TRUE(xCVec2::GetLinesIntersection(xCVec2(0.0f, 0.0f), xCVec2(1.0f, 0.0f), xCVec2(2.0f, 5.0f),
                                             xCVec2(2.0f, -1.0f), vOut));
    // The point lies past the end of the first pair, at x = 2 against 1, so the pairs describe
    // endless lines and not segments.
    EXPECT_EQ(vOut, xCVec2(2.0f, 0.0f));
    EXPECT_TRUE(xCVec2::GetLinesIntersection(xCVec2(2.0f, 5.0f), xCVec2(2.0f, -1.0f), xCVec2(0.0f, 1.0f),
                                             xCVec2(1.0f, 2.0f), vOut));
    // The line through (0, 1) and (1, 2) is y = x + 1, which gives 3 at x = 2.
    EXPECT_EQ(vOut, xCVec2(2.0f, 3.0f));
    EXPECT_TRUE(xCVec2::GetLinesIntersection(xCVec2(0.0f, 0.0f), xCVec2(1.0f, 1.0f), xCVec2(0.0f, 2.0f),
                                             xCVec2(2.0f, 0.0f), vOut));
    EXPECT_EQ(vOut, xCVec2(1.0f, 1.0f));
    vOut.Set(7.0f, 7.0f);
    // Two vertical lines, x = 1 and x = 3, are parallel and have no common point.
    EXPECT_FALSE(xCVec2::GetLinesIntersection(xCVec2(1.0f, 0.0f), xCVec2(1.0f, 1.0f), xCVec2(3.0f, 0.0f),
                                              xCVec2(3.0f, 1.0f), vOut));
    EXPECT_EQ(vOut, xCVec2(7.0f, 7.0f));
}
