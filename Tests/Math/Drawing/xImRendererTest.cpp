// The shapes the immediate-mode renderer builds on its primitives, seen on the
// recording renderer.
#include "Common/Math/Drawing/xImRenderer.h"

#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Meshes/xIcosahedron.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xTestMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace
{
using xRenderTest::xCRecordingImRenderer;
using xRenderTest::xSDrawCall;

// A recorded line holds its start in values 0 to 2, its end in 3 to 5, its width in 6 and its
// colour in 7 to 10. GetPoint counts in points, not in floats.
xCVec3 _From(xSDrawCall const& line)
{
    return line.GetPoint(0);
}
xCVec3 _To(xSDrawCall const& line)
{
    return line.GetPoint(1);
}
} // namespace

TEST(xImRendererTest, PolyLinesAndSegmentsDrawOneLinePerPairInTheOptionsWidthAndColour)
{
    xCVec3 const av3Points[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 5}};
    xCImDrawOpt oOpt(xColors::Green);
    oOpt.m_fLineWidth = 3.0f;
    // m_aLines holds the expected lines as index pairs into av3Points. A poly-line shares points,
    // so 3 points give 0-1 and 1-2, while segments use each point once, so 5 points give 0-1 and
    // 2-3. A single point gives no line at all.
    struct
    {
        unsigned m_uPoints;
        bool m_bSegments;
        std::vector<std::pair<unsigned, unsigned>> m_aLines;
    } const aCases[] = {
        {1, false, {}},
        {3, false, {{0, 1}, {1, 2}}},
        {2, true, {{0, 1}}},
        // The fifth point has no partner.
        {5, true, {{0, 1}, {2, 3}}},
    };
    for (auto const& c : aCases)
    {
        xCRecordingImRenderer oRenderer;
        xCTBuffer<xCVec3 const> const oPoints(av3Points, c.m_uPoints);
        // The segments get a width and colour of their own that differ from those in oOpt, so the
        // checks below can tell which source was used: 2 and red from the arguments, 3 and green
        // from the options.
        if (c.m_bSegments)
            oRenderer.DrawSegments(oPoints, 2.0f, xColors::Red, oOpt);
        else
            oRenderer.DrawLine3d(oPoints, oOpt);
        SCOPED_TRACE(testing::Message() << c.m_uPoints << (c.m_bSegments ? " segments" : " poly-line"));
        // m_aCalls holds what the caller asked for and m_aPrimitives what that came down to, so
        // one call is expected however many lines it makes, including none.
        ASSERT_EQ(oRenderer.m_aCalls.size(), 1u) << "the caller's own call is what is recorded";
        ASSERT_EQ(oRenderer.m_aPrimitives.size(), c.m_aLines.size());
        for (size_t i = 0; i < c.m_aLines.size(); ++i)
        {
            xSDrawCall const& rLine = oRenderer.m_aPrimitives[i];
            EXPECT_EQ(rLine.m_sName, "DrawLine");
            EXPECT_EQ(_From(rLine), av3Points[c.m_aLines[i].first]);
            EXPECT_EQ(_To(rLine), av3Points[c.m_aLines[i].second]);
            xCColor const oColor = c.m_bSegments ? xColors::Red : xColors::Green;
            EXPECT_EQ(rLine.m_afValues[6], c.m_bSegments ? 2.0f : 3.0f);
            EXPECT_EQ(xCColor(rLine.m_afValues[7], rLine.m_afValues[8], rLine.m_afValues[9], rLine.m_afValues[10]),
                      oColor);
        }
    }
}

TEST(xImRendererTest, TheIcosahedronDrawsEachEdgeOnceAndOnlyInWireframe)
{
    xCRecordingImRenderer oRenderer;
    xCImDrawOpt oSolid;
    oSolid.m_bWireframe = false;
    oRenderer.DrawIcosahedron(oSolid);
    EXPECT_TRUE(oRenderer.m_aPrimitives.empty());

    oRenderer.DrawIcosahedron(xCImDrawOpt(xColors::Blue));
    std::vector<xSDrawCall> const aLines = oRenderer.GetPrimitives("DrawLine");
    // Comparing the two sizes shows that the icosahedron is made of lines and no other primitive.
    ASSERT_EQ(aLines.size(), oRenderer.m_aPrimitives.size());
    // Every edge of the regular solid has the same length, and none repeats.
    std::set<std::pair<unsigned, unsigned>> oEdges;
    xCTBuffer<xCVec3 const> const oVertices = xIcosahedron::GetVertices();
    // Exact comparison works because the lines must start and end on the table's own vertices,
    // with no arithmetic in between. A point that is not in the table gives ~0u.
    auto const Index = [&](xCVec3 const& p) {
        for (unsigned i = 0; i < oVertices.GetCount(); ++i)
            if (oVertices[i] == p)
                return i;
        return ~0u;
    };
    float const fEdge = (_To(aLines[0]) - _From(aLines[0])).GetNorm();
    for (xSDrawCall const& rLine : aLines)
    {
        EXPECT_NEAR((_To(rLine) - _From(rLine)).GetNorm(), fEdge, 1e-5f);
        unsigned const a = Index(_From(rLine)), b = Index(_To(rLine));
        // Each edge must run from the lower vertex index to the higher. An edge drawn again
        // backwards would fail here, so the set needs to catch only repeats in the same direction.
        ASSERT_LT(a, b);
        EXPECT_TRUE(oEdges.insert({a, b}).second);
    }
    // 12 vertices with 5 edges each, every edge shared by two vertices: 12 x 5 / 2 = 30.
    EXPECT_EQ(oEdges.size(), 30u);
}

TEST(xImRendererTest, AFrustumTowardsATargetTenAwayDrawsAFourByThreeRectangleJoinedToTheEye)
{
    xCRecordingImRenderer oRenderer;
    xCVec3 const v3Eye(1, 2, 3), v3Target(1, 2, -7);
    // The angle is in degrees here and spans the height. At distance 10 the half height is 10 x
    // tan(45) = 10, so the rectangle is 20 high and 20 x 4 / 3 = 26.667 wide.
    oRenderer.DrawFrustum(v3Eye, v3Target, 90.0f, xCImDrawOpt::DefaultValues);
    std::vector<xSDrawCall> const aLines = oRenderer.GetPrimitives("DrawLineOpt");
    ASSERT_EQ(aLines.size(), 8u);
    xCVec3 v3Centre;
    for (unsigned i = 0; i < 4; ++i)
    {
        EXPECT_EQ(_From(aLines[i]), v3Eye);
        // A quarter of each of the four corners adds up to their average, the middle of the
        // rectangle, which must fall on the target.
        v3Centre += _To(aLines[i]) * 0.25f;
        // The sides follow the corners round the rectangle.
        EXPECT_EQ(_From(aLines[4 + i]), _To(aLines[i]));
        // The modulo closes the outline: side 7 ends at corner 0.
        EXPECT_EQ(_To(aLines[4 + i]), _To(aLines[(i + 1) % 4]));
    }
    ExpectVecNear(v3Centre, v3Target, 1e-4f);
    xCVec3 const v3Top = _To(aLines[4]) - _From(aLines[4]);
    xCVec3 const v3Side = _To(aLines[5]) - _From(aLines[5]);
    EXPECT_NEAR(v3Top.GetNorm(), 26.666667f, 1e-3f);
    EXPECT_NEAR(std::fabs(v3Top.m_fX), 26.666667f, 1e-3f) << "the rectangle is level";
    EXPECT_NEAR(v3Side.GetNorm(), 20.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(v3Side.m_fY), 20.0f, 1e-3f);
}

TEST(xImRendererTest, FrustumsStraightDownOrOfNoDepthStayFinite)
{
    // Straight down is parallel to the up axis, so the two give no sideways direction; a target on
    // the eye gives no direction at all; the third is almost vertical, where a nearly null side
    // vector could blow up when normalised.
    for (xCVec3 const& v3Target : {xCVec3(0, -10, 0), xCVec3(0, 0, 0), xCVec3(0.001f, 5, 0)})
    {
        xCRecordingImRenderer oRenderer;
        oRenderer.DrawFrustum(xCVec3::Null, v3Target, 60.0f, xCImDrawOpt::DefaultValues);
        oRenderer.DrawFrustum(xSImDrawFrustum(xCVec3::Null, v3Target, 1.0f, 0.3f), xCImDrawOpt::DefaultValues);
        // Without this check the loop would pass on an empty recording and prove nothing.
        ASSERT_FALSE(oRenderer.m_aPrimitives.empty());
        for (xSDrawCall const& rCall : oRenderer.m_aPrimitives)
            for (float f : rCall.m_afValues)
                ASSERT_TRUE(std::isfinite(f)) << v3Target.m_fY;
    }
}

TEST(xImRendererTest, AFrustumPoseGivesTheNearRectangleThenTheFarOneAndAPolyLineOverEveryEdge)
{
    // Looking along -Z: right is -X, up is +Y.
    xSImDrawFrustum const oFrustum(xCVec3(0, 0, 5), xCVec3(0, 0, -3), 1.5707964f, 0.0f, 1.0f, 2.0f);
    // Rows 0 and 1 of the pose are the right and up axes. They are checked first because the
    // corner positions below are built on them.
    ExpectVecNear(oFrustum.m_m4Pose.GetRow(0), xCVec3(-1, 0, 0));
    ExpectVecNear(oFrustum.m_m4Pose.GetRow(1), xCVec3(0, 1, 0));
    xSImDrawFrustumPoints oPoints;
    oFrustum.ComputePoints(oPoints);
    // The angle is pi / 2 in radians, so the half height equals the depth. The near plane at depth
    // 1 lies at z = 5 - 1 = 4 with half height 1 and half width w; the far one at depth 2 lies at
    // z = 3 with both doubled.
    float const w = xSImDrawFrustum::c_fAspect;
    // The corners go top right, top left, bottom left, bottom right as seen from the eye, right
    // being -X. The far four keep the same order, so corner i and corner i + 4 are joined by an
    // edge.
    xCVec3 const av3Expected[8] = {{-w, 1, 4},         {w, 1, 4},          {w, -1, 4},          {-w, -1, 4},
                                   {-2 * w, 2, 3},     {2 * w, 2, 3},      {2 * w, -2, 3},      {-2 * w, -2, 3}};
    for (unsigned i = 0; i < 8; ++i)
        ExpectVecNear(oPoints.m_av3Points[i], av3Expected[i], 1e-4f);

    xCRecordingImRenderer oRenderer;
    oRenderer.DrawFrustum(oPoints, xCImDrawOpt::DefaultValues);
    std::set<std::pair<unsigned, unsigned>> oEdges;
    std::vector<xSDrawCall> const aLines = oRenderer.GetPrimitives("DrawLine");
    // The lines should use the eight points unchanged, so exact equality finds them. A stray point
    // gives ~0u, which puts a pair in the set that the expected edges lack.
    auto const Index = [&](xCVec3 const& p) {
        for (unsigned i = 0; i < 8; ++i)
            if (oPoints.m_av3Points[i] == p)
                return i;
        return ~0u;
    };
    for (xSDrawCall const& rLine : aLines)
    {
        unsigned const a = Index(_From(rLine)), b = Index(_To(rLine));
        // Sorting the pair makes the direction irrelevant, and the set absorbs repeats. Repeats
        // are to be expected: three edges meet at each corner of a box, so a single poly-line
        // cannot cover all twelve without going over some again.
        oEdges.insert({std::min(a, b), std::max(a, b)});
    }
    std::set<std::pair<unsigned, unsigned>> const oBoxEdges = {{0, 1}, {1, 2}, {2, 3}, {0, 3}, {4, 5}, {5, 6},
                                                               {6, 7}, {4, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    // Comparing whole sets catches a missing edge as well as an extra one such as a diagonal. The
    // expected pairs are the near ring, the far ring, then the four that join them.
    EXPECT_EQ(oEdges, oBoxEdges);
}

TEST(xImRendererTest, FrustumPointsAreWhereTheirThreePlanesMeet)
{
    xCFrustum oFrustum;
    // Left, right, top, bottom, near, far of a box.
    float const afPlanes[6][4] = {{-1, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 3}, {0, -1, 0, 4}, {0, 0, 1, 5}, {0, 0, -1, 6}};
    // A point p lies on a plane when normal . p equals the distance. The left plane, -x = 1, is
    // therefore at x = -1, and the bottom one, -y = 4, at y = -4. The index passed to SetPlane
    // decides which side a plane is, so the order of the rows matters.
    for (unsigned i = 0; i < 6; ++i)
        oFrustum.SetPlane(i, xCPlane(xCVec3(afPlanes[i][0], afPlanes[i][1], afPlanes[i][2]), afPlanes[i][3]));
    xSImDrawFrustumPoints oPoints;
    oPoints.ComputeFromFrustum(oFrustum);
    // Corner 0 is where right, top and near meet: x = 2, y = 3, z = 5. The order matches that of
    // the pose's points: top right, top left, bottom left, bottom right, near before far.
    xCVec3 const av3Expected[8] = {{2, 3, 5},  {-1, 3, 5},  {-1, -4, 5},  {2, -4, 5},
                                   {2, 3, -6}, {-1, 3, -6}, {-1, -4, -6}, {2, -4, -6}};
    for (unsigned i = 0; i < 8; ++i)
        ExpectVecNear(oPoints.m_av3Points[i], av3Expected[i]);
}

TEST(xImRendererTest, BoxesWhoseMinimumExceedsTheirMaximumAreNotDrawn)
{
    xCBox3 const oGood(xCVec3(-1, -2, -3), xCVec3(1, 2, 3));
    // Only z is the wrong way round, 1 against 0, so one bad axis must be enough to refuse the
    // box.
    xCBox3 const oBad(xCVec3(0, 0, 1), xCVec3(1, 1, 0));
    for (bool bGood : {true, false})
    {
        xCBox3 const& rBox = bGood ? oGood : oBad;
        xCRecordingImRenderer oRenderer;
        xCMatrix4 m;
        m.SetTranslation(xCVec3(5, 0, 0));
        oRenderer.DrawAABox(rBox, xCImDrawOpt::DefaultValues);
        oRenderer.DrawOBox(rBox, m, xCImDrawOpt::DefaultValues);
        oRenderer.DrawOBox(xCOBox3(m, rBox), xCImDrawOpt::DefaultValues);
        oRenderer.DrawAABoxCorners(rBox, 0.25f, xCImDrawOpt::DefaultValues);
        // The four calls are recorded for the bad box too. What is refused is the drawing, so the
        // difference shows only in the primitives.
        EXPECT_EQ(oRenderer.m_aCalls.size(), 4u);
        if (!bGood)
        {
            EXPECT_TRUE(oRenderer.m_aPrimitives.empty());
            continue;
        }
        ASSERT_EQ(oRenderer.m_aPrimitives.size(), 4u);
        // Both oriented forms, box with matrix and xCOBox3, must come down to the same primitive.
        char const* const aszNames[4] = {"DrawAABox", "DrawOBox", "DrawOBox", "DrawAABoxCorners"};
        for (unsigned i = 0; i < 4; ++i)
        {
            xSDrawCall const& rCall = oRenderer.m_aPrimitives[i];
            EXPECT_EQ(rCall.m_sName, aszNames[i]);
            // The corners are recorded in the box's own space. The translation by 5 must stay in
            // the matrix, since adding it to the corners as well would move the box twice.
            EXPECT_EQ(rCall.GetPoint(0), rBox.m_v3Min);
            EXPECT_EQ(rCall.GetPoint(1), rBox.m_v3Max);
            EXPECT_EQ(rCall.m_m4Matrix, i == 1 || i == 2 ? m : xCMatrix4::Identity);
        }
    }
}

TEST(xImRendererTest, ACircleAroundANormalGetsUnitAxesAcrossIt)
{
    // The normals along an axis catch a helper axis that happens to be parallel to the normal, and
    // the ones of length 3 and about 2.3 catch axes that inherit the normal's length.
    for (xCVec3 const& v3Normal :
         {xCVec3::UnitX, xCVec3::UnitY, xCVec3(0, 0, -3), xCVec3(1, 1, 1).GetNormalized(), xCVec3(2, -1, 0.5f)})
    {
        xCRecordingImRenderer oRenderer;
        oRenderer.DrawCircle(xCVec3(1, 2, 3), 4.0f, v3Normal, xCImDrawOpt::DefaultValues);
        ASSERT_EQ(oRenderer.m_aPrimitives.size(), 1u);
        xSDrawCall const& rCircle = oRenderer.m_aPrimitives[0];
        EXPECT_EQ(rCircle.m_sName, "DrawCircleAxes");
        EXPECT_EQ(rCircle.GetPoint(0), xCVec3(1, 2, 3));
        EXPECT_EQ(rCircle.m_afValues[9], 4.0f);
        // Point 0 is the centre, points 1 and 2 are the axes that span the circle, and value 9 is
        // the radius. Both axes must be perpendicular to the normal and to each other, or the
        // circle would be tilted or skewed.
        xCVec3 const a = rCircle.GetPoint(1), b = rCircle.GetPoint(2);
        SCOPED_TRACE(testing::Message() << v3Normal.m_fX << " " << v3Normal.m_fY << " " << v3Normal.m_fZ);
        // Unit axes keep the radius asked for, whatever the normal's direction or length.
        EXPECT_NEAR(a.GetNorm(), 1.0f, 1e-5f);
        EXPECT_NEAR(b.GetNorm(), 1.0f, 1e-5f);
        EXPECT_NEAR(a.Dot(b), 0.0f, 1e-5f);
        EXPECT_NEAR(a.Dot(v3Normal), 0.0f, 1e-5f);
        EXPECT_NEAR(b.Dot(v3Normal), 0.0f, 1e-5f);
    }

    xCRecordingImRenderer oRenderer;
    oRenderer.DrawSphereCircle(xCVec3::Null, 2.0f, xCImDrawOpt::DefaultValues);
    ASSERT_EQ(oRenderer.GetPrimitives("DrawCircleAxes").size(), 3u);
}

TEST(xImRendererTest, ArrowsKeepTheirHeadSizeOnScreenAndSkipWhatCannotBeSeen)
{
    xCRecordingImRenderer oRenderer;
    // The eye is on the arrow's line, 20 in front of its start, so the tip at z = -10 is 30 away.
    oRenderer.m_v3EyePos = xCVec3(0, 0, 20);
    xCVec3 const v3From(0, 0, 0), v3To(0, 0, -10);
    oRenderer.DrawArrow(v3From, v3To, 0.5f, xCImDrawOpt(xColors::Red));
    std::vector<xSDrawCall> const aLines = oRenderer.GetPrimitives("DrawLine");
    ASSERT_EQ(aLines.size(), 21u);
    EXPECT_EQ(_From(aLines[0]), v3From);
    EXPECT_EQ(_To(aLines[0]), v3To);
    // The head is 0.02 x 30 (its distance to the eye) x 0.5 long and as wide on each side.
    float const s = 0.02f * 30.0f * 0.5f;
    // s is 0.3, so the corners lie at z = -10 + 0.3 = -9.7, behind the tip, and 0.3 away from the
    // shaft. hypot measures that distance without fixing how the head is turned about the shaft.
    for (unsigned i = 1; i < 9; i += 2)
    {
        xCVec3 const v3Corner = _To(aLines[i]);
        EXPECT_NEAR(v3Corner.m_fZ, v3To.m_fZ + s, 1e-4f);
        EXPECT_NEAR(std::hypot(v3Corner.m_fX, v3Corner.m_fY), s, 1e-4f);
        EXPECT_EQ(_To(aLines[i + 1]), v3To);
    }

    struct
    {
        xCVec3 m_v3From, m_v3To;
        float m_fHead;
        size_t m_uLines;
    } const aCases[] = {
        {v3From, xCVec3(0, 0, 19.95f), 1.0f, 0}, // the tip at the eye
        {v3From, xCVec3(0, 0, 0.000002f), 1.0f, 0},
        {v3From, v3To, 0.0f, 1}, // no head, only the shaft
        {xCVec3(1, 1, 1), xCVec3(2, 2, 2), 1.0f, 21}, // along (1, 1, 1), the side's other axis
    };
    for (auto const& c : aCases)
    {
        // Clear drops the recorded calls but keeps the eye at (0, 0, 20). The first case needs
        // that: its tip at z = 19.95 is only 0.05 from the eye.
        oRenderer.Clear();
        oRenderer.DrawArrow(c.m_v3From, c.m_v3To, c.m_fHead, xCImDrawOpt::DefaultValues);
        EXPECT_EQ(oRenderer.GetPrimitives("DrawLine").size(), c.m_uLines) << c.m_v3To.m_fZ;
        // An arrow of almost no length has no usable direction, and one along (1, 1, 1) has no
        // single dominant axis; neither may leave a NaN or an infinity in what is drawn.
        for (xSDrawCall const& rCall : oRenderer.m_aPrimitives)
            for (float f : rCall.m_afValues)
                ASSERT_TRUE(std::isfinite(f));
    }
}

TEST(xImRendererTest, AMatrixDrawsRedGreenBlueArrowsAlongItsRowsAndSkipsANullRow)
{
    xCRecordingImRenderer oRenderer;
    // This keeps both tips far from the eye, so neither arrow is left out for being too close and
    // a missing one can only come from its row.
    oRenderer.m_v3EyePos = xCVec3(0, 50, 0);
    // The rows are right (2, 0, 0), up null, forward (0, 0, -1) and the position (4, 5, 6). The
    // right row's length of 2 shows whether the axes are normalised before the arrow length is
    // applied.
    xCMatrix4 m(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 4, 5, 6, 1);
    oRenderer.DrawMatrix(m, 3.0f, 0.3f, xCImDrawOpt::DefaultValues);
    // An arrow is a run of primitives in one colour with its shaft first, so the first primitive
    // after each change of colour is a shaft. The starting colour is none of the axis colours,
    // which lets the first run count as a change.
    std::vector<xSDrawCall> const aShafts = [&] {
        std::vector<xSDrawCall> a;
        xCColor oLast = xColors::TransparentBlack;
        for (xSDrawCall const& rCall : oRenderer.m_aPrimitives)
            if (!(rCall.m_oColor == oLast))
            {
                a.push_back(rCall);
                oLast = rCall.m_oColor;
            }
        return a;
    }();
    ASSERT_EQ(aShafts.size(), 2u) << "the null up row draws no arrow";
    EXPECT_EQ(aShafts[0].m_oColor, xColors::Red);
    ExpectVecNear(_From(aShafts[0]), xCVec3(4, 5, 6));
    // 4 + 3 = 7: the arrow is 3 long whatever the row's length. Without normalising, the tip would
    // be at 4 + 2 x 3 = 10. The blue one runs along -Z, from 6 to 3.
    ExpectVecNear(_To(aShafts[0]), xCVec3(7, 5, 6));
    EXPECT_EQ(aShafts[1].m_oColor, xColors::Blue);
    ExpectVecNear(_To(aShafts[1]), xCVec3(4, 5, 3));
}

TEST(xImRendererTest, AConeIsNinePointsThroughItsBaseAndTheBaseCircle)
{
    xCRecordingImRenderer oRenderer;
    // The height of 2 along the downward axis puts the base centre at y = 5 - 2 = 3, and the base
    // radius is 2 x 0.5 = 1.
    xCCone const oCone(xCVec3(0, 5, 0), xCVec3(0, -1, 0), 2.0f, 0.4636476f); // tan = 0.5
    oRenderer.DrawCone(oCone, xCImDrawOpt::DefaultValues);
    // Nine points joined end to end make eight lines; the ninth primitive is the circle.
    ASSERT_EQ(oRenderer.m_aPrimitives.size(), 9u);
    xCVec3 const Q(0, 3, 0);
    std::vector<xSDrawCall> const aLines = oRenderer.GetPrimitives("DrawLine");
    ASSERT_EQ(aLines.size(), 8u);
    EXPECT_EQ(_From(aLines[0]), oCone.m_v3Apex);
    ExpectVecNear(_From(aLines[2]), Q);
    EXPECT_EQ(_To(aLines[7]), oCone.m_v3Apex);
    for (unsigned i : {0u, 4u})
        EXPECT_NEAR((_To(aLines[i]) - Q).GetNorm(), 1.0f, 1e-5f) << "a rim point at the base radius";
    xSDrawCall const& rBase = oRenderer.m_aPrimitives[8];
    ASSERT_EQ(rBase.m_sName, "DrawCircleAxes");
    ExpectVecNear(rBase.GetPoint(0), Q);
    EXPECT_NEAR(rBase.m_afValues[9], 1.0f, 1e-5f);
}

TEST(xImRendererTest, IconsFaceTheCameraAndSizeThemselvesByDistanceWhenGivenNoSize)
{
    xCRecordingImRenderer oRenderer;
    oRenderer.m_v3EyePos = xCVec3(0, 0, 10);
    oRenderer.m_v3CamUp = xCVec3::UnitY;
    oRenderer.m_v3CamForward = xCVec3::UnitZ;
    xCTResourcePtr<xCTexture> const pNoTexture;
    // The eye is at z = 10, so the icon is 0.05 away. With size 0 its size would follow from that
    // distance, and nothing may be drawn.
    oRenderer.DrawIcon(pNoTexture, xCVec3(0, 0, 9.95f), 0.0f, xColors::Red);
    EXPECT_TRUE(oRenderer.m_aPrimitives.empty()) << "nearer than 0.1 to the eye";

    for (float fSize : {0.0f, 4.0f})
    {
        oRenderer.Clear();
        oRenderer.DrawIcon(pNoTexture, xCVec3::Null, fSize, xColors::Red);
        ASSERT_EQ(oRenderer.m_aPrimitives.size(), 1u);
        xSDrawCall const& rQuad = oRenderer.m_aPrimitives[0];
        EXPECT_EQ(rQuad.m_sName, "DrawQuadVx");
        // h is half the side. A size of 4 gives 2, while size 0 takes 0.02 x the distance of 10 =
        // 0.2, which keeps the icon about the same size on screen.
        float const h = fSize == 0.0f ? 0.02f * 10.0f : 2.0f;
        // Position then texture coordinate of each corner.
        std::vector<float> const afExpected = {-h, h, 0, 0, 0, h, h, 0, 1, 0, h, -h, 0, 1, 1, -h, -h, 0, 0, 1};
        // Four corners of five floats each, 20 in all, starting at (-h, h) with texture coordinate
        // (0, 0). The sizes are asserted first because the loop indexes both vectors.
        ASSERT_EQ(rQuad.m_afValues.size(), afExpected.size());
        for (size_t i = 0; i < afExpected.size(); ++i)
            EXPECT_NEAR(rQuad.m_afValues[i], afExpected[i], 1e-6f) << i;
        EXPECT_EQ(rQuad.m_oColor, xColors::Red);
        // DrawIcon takes no options, so these are its own choice: alpha test for the picture's
        // cut-out, filled rather than wireframe, and normal depth handling.
        EXPECT_TRUE(rQuad.m_oOpt.m_bAlphaTest);
        EXPECT_FALSE(rQuad.m_oOpt.m_bWireframe);
        EXPECT_TRUE(rQuad.m_oOpt.m_bDepthTest && rQuad.m_oOpt.m_bDepthWrite);
    }
}

TEST(xImRendererTest, PicturesAreBlendedWithoutDepthAndPlaceTheirUvsFromTheTopLeft)
{
    xCRecordingImRenderer oRenderer;
    xCImDrawOpt oOpt(xColors::Cyan);
    // The cull mode and the line width are given unusual values so that the checks below can tell
    // an option that is passed on from one that is reset.
    oOpt.m_iCullMode = xCImDrawOpt::eCullBack;
    oOpt.m_fLineWidth = 7.0f;
    xCVec2 const av2Uvs[4] = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}, {0.7f, 0.8f}};
    xCTResourcePtr<xCTexture> const pNoTexture;
    oRenderer.Draw2dPicture(xCVec2(1, 2), xCVec2(3, 4), pNoTexture, av2Uvs, oOpt);
    ASSERT_EQ(oRenderer.m_aPrimitives.size(), 1u);
    xSDrawCall const& rQuad = oRenderer.m_aPrimitives[0];
    // The corners run (1, 2), (3, 2), (3, 4), (1, 4), but the coordinates are taken from the end
    // of the array: corner 0 gets av2Uvs[3] and corner 3 gets av2Uvs[0].
    std::vector<float> const afExpected = {1, 2, 0, 0.7f, 0.8f, 3, 2, 0, 0.5f, 0.6f,
                                           3, 4, 0, 0.3f, 0.4f, 1, 4, 0, 0.1f, 0.2f};
    EXPECT_EQ(rQuad.m_afValues, afExpected);
    xCImDrawOpt const& r = rQuad.m_oOpt;
    EXPECT_EQ(r.m_oColor, xColors::Cyan);
    EXPECT_EQ(r.m_iCullMode, xCImDrawOpt::eCullBack);
    EXPECT_TRUE(r.m_bBlend);
    EXPECT_FALSE(r.m_bDepthTest || r.m_bDepthWrite || r.m_bWireframe);
    // The width of 7 is not passed on. Of the options set above, only the colour and the cull mode
    // reach the quad.
    EXPECT_EQ(r.m_fLineWidth, 1.0f);
}

TEST(xImRendererTest, FlatMarkersAreClosedOutlinesAndAnEmptyGaugeStaysFinite)
{
    xCRecordingImRenderer oRenderer;
    oRenderer.DrawFlatArrow(xCVec3::Null, xCVec3(4, 0, 0), xCVec3::UnitY, xColors::Yellow, 1.0f, 2.0f, 1.0f);
    std::vector<xSDrawCall> const aLines = oRenderer.GetPrimitives("DrawLine");
    ASSERT_EQ(aLines.size(), 7u);
    EXPECT_EQ(_From(aLines[0]), _To(aLines[6])) << "closed";
    ExpectVecNear(_To(aLines[2]), xCVec3(4, 0, 0));
    // The head is as wide as asked.
    ExpectVecNear(_To(aLines[1]), xCVec3(3, 0, -1));
    EXPECT_EQ(aLines[0].m_oColor, xColors::Yellow);

    oRenderer.Clear();
    // The gauge is 8 long and centred on the origin, from x = -4 to 4. A value of 3 out of 4 fills
    // 8 x 0.75 = 6, so the green part ends at -4 + 6 = 2. The background colour is passed before
    // the fill.
    oRenderer.DrawLineGauge(3.0f, 4.0f, 8.0f, xCVec3::Null, xCVec3::UnitX, xColors::Gray, xColors::Green);
    std::vector<xSDrawCall> aGauge = oRenderer.GetPrimitives("DrawLine");
    ASSERT_EQ(aGauge.size(), 2u);
    ExpectVecNear(_To(aGauge[0]), xCVec3(2, 0, 0));
    EXPECT_EQ(aGauge[0].m_oColor, xColors::Green);
    EXPECT_EQ(aGauge[1].m_oColor, xColors::Gray);

    oRenderer.Clear();
    // 3 / 0 would be infinite. The filled line must instead end at -4, where it starts, and both
    // lines are still drawn.
    oRenderer.DrawLineGauge(3.0f, 0.0f, 8.0f, xCVec3::Null, xCVec3::UnitX, xColors::Gray, xColors::Green);
    aGauge = oRenderer.GetPrimitives("DrawLine");
    ASSERT_EQ(aGauge.size(), 2u);
    // A gauge of no maximum is empty.
    ExpectVecNear(_To(aGauge[0]), xCVec3(-4, 0, 0));
}

TEST(xImRendererTest, ConvenienceFormsReachTheirPrimitiveWithTheRightArguments)
{
    xCImDrawOpt const oOpt(xColors::Orange);
    xCVec3 const c(1, 2, 3);
    // Each row pairs one call with the single primitive it must end in and that primitive's
    // recorded floats. The lambdas are stored as plain function pointers, which allows no
    // captures, so they spell out their points instead of using c.
    struct
    {
        char const* m_szCase;
        void (*m_pfDraw)(xCImRenderer const&, xCImDrawOpt const&);
        char const* m_szPrimitive;
        std::vector<float> m_afValues;
    } const aCases[] = {
        {"circle XZ", [](xCImRenderer const& r, xCImDrawOpt const& o) { r.DrawCircleXZ(xCVec3(1, 2, 3), 5, o); },
         "DrawCircleAxes", {1, 2, 3, 1, 0, 0, 0, 0, 1, 5}},
        {"2-D circle", [](xCImRenderer const& r, xCImDrawOpt const& o) { r.Draw2dCircle(xCVec2(1, 2), 5, o); },
         "DrawCircleAxes", {1, 2, 0, 1, 0, 0, 0, 1, 0, 5}},
        {"cylinder", [](xCImRenderer const& r, xCImDrawOpt const& o) { r.DrawCylinder(2, 3, -1, xCMatrix4::Identity, o); },
         "DrawCylinderOf", {0, 0, 0, 2, 3, -1}},
        {"centred quad",
         [](xCImRenderer const& r, xCImDrawOpt const& o) {
             // The two vectors are half extents added to the centre: the first corner is (1, 2, 3)
             // + (1, 0, 0) + (0, 0, 2) = (2, 2, 5), and the opposite one subtracts both to give
             // (0, 2, 1).
             r.DrawQuad(xCVec3(1, 2, 3), xCVec3(1, 0, 0), xCVec3(0, 0, 2), o);
         },
         "DrawQuadVx", {2, 2, 5, 0, 0, 2, 2, 1, 1, 0, 0, 2, 1, 1, 1, 0, 2, 5, 0, 1}},
        {"2-D quad",
         [](xCImRenderer const& r, xCImDrawOpt const& o) {
             r.Draw2dQuad(xCVec2(0, 0), xCVec2(1, 0), xCVec2(1, 1), xCVec2(0, 1), o);
         },
         "DrawQuadVx", {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 1, 0, 1, 0, 0, 1}},
        {"triangle",
         [](xCImRenderer const& r, xCImDrawOpt const& o) {
             // Each vertex is recorded as a position and a texture coordinate. None is given here,
             // so those must come out as zeros.
             r.DrawTriangle(xCVec3(1, 0, 0), xCVec3(0, 1, 0), xCVec3(0, 0, 1), o);
         },
         "DrawTriangleVx", {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0}},
        // The 2-D line takes the width it is given.
        {"2-D line", [](xCImRenderer const& r, xCImDrawOpt const& o) { r.Draw2dLine(xCVec2(1, 2), xCVec2(3, 4), 6, o); },
         "DrawLine", {1, 2, 0, 3, 4, 0, 6, 1, 0.6f, 0, 1}},
    };
    for (auto const& rCase : aCases)
    {
        // A new recorder for each row keeps the primitive at index 0 that of the row's own call.
        xCRecordingImRenderer oRenderer;
        rCase.m_pfDraw(oRenderer, oOpt);
        ASSERT_EQ(oRenderer.m_aPrimitives.size(), 1u) << rCase.m_szCase;
        EXPECT_EQ(oRenderer.m_aPrimitives[0].m_sName, rCase.m_szPrimitive) << rCase.m_szCase;
        EXPECT_EQ(oRenderer.m_aPrimitives[0].m_afValues, rCase.m_afValues) << rCase.m_szCase;
        EXPECT_EQ(oRenderer.m_aPrimitives[0].m_oColor, xColors::Orange) << rCase.m_szCase;
    }

    xCRecordingImRenderer oRenderer;
    oRenderer.DrawLightStar(c, xColors::Yellow, 0.5f, 2.0f, xCImDrawOpt::DefaultValues);
    // One sphere and 18 lines. The last line goes 2 along both -X and -Z, so it is about 2.83
    // long, where a normalised diagonal would be 2.
    ASSERT_EQ(oRenderer.m_aPrimitives.size(), 19u);
    EXPECT_EQ(oRenderer.m_aPrimitives[0].m_sName, "DrawSphere");
    EXPECT_EQ(oRenderer.m_aPrimitives[0].m_oColor, xColors::Yellow);
    // The diagonals are not normalised.
    ExpectVecNear(_To(oRenderer.m_aPrimitives[18]), c + xCVec3(-2, 0, -2));
}
