// Poly-lines and thick poly-lines: point lists, measures, nearest points,
// containment in the ground plane, builders, movement along the line and
// the stored form through both formats.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Basis/Reflection/xTypedPtr.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/PolyLines/xLine3dPick3dAdapter.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Math/PolyLines/xThickLine3d.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace
{
// Carries a poly-line through the object savers and loaders.
class xCLineHolder : public xISerializable
{
    xMETA_CLASS(xCLineHolder, xISerializable, 70311001);

public:
    // The holder passes the line's own result straight through, so a line that refuses its data
    // makes the save or load of the whole object fail.
    bool Serialize(xISerializer& serializer) override { return m_oLine.Serialize(serializer); }
    xCThickLine3d m_oLine;
};

class xLine3dTest : public ::testing::Test
{
protected:
    // gtest calls this once, before the first test of the suite, so the class data used by the
    // object savers, loaders and typed pointers is ready for the tests below.
    static void SetUpTestSuite()
    {
        xStartReflectionForTests();
    }

    // Segments of length 1, 2, 3 and 4 along x.
    static xCLine3d MakeRun()
    {
        xCLine3d oLine;
        // These are running positions, not lengths. Since the four lengths differ, a result taken
        // from the wrong segment gives a wrong number instead of passing by chance.
        for (xFloat x : {0.0f, 1.0f, 3.0f, 6.0f, 10.0f})
            oLine.AddPoint(xCVec3(x, 0.0f, 0.0f));
        return oLine;
    }
};

// Compares by component with an absolute tolerance, for results that went through interpolation or
// trigonometry. Where a point must come back bit for bit, the tests use EXPECT_EQ instead.
void ExpectNear(xCVec3 const& a, xCVec3 const& b, xFloat eps = 1e-5f)
{
    EXPECT_NEAR(a.m_fX, b.m_fX, eps);
    EXPECT_NEAR(a.m_fY, b.m_fY, eps);
    EXPECT_NEAR(a.m_fZ, b.m_fZ, eps);
}
} // namespace

xREGISTER_CLASS(xCLineHolder);

TEST_F(xLine3dTest, PointListAndMeasures)
{
    xCLine3d oLine;
    EXPECT_TRUE(oLine.IsVisible());
    EXPECT_TRUE(oLine.IsPickable());
    xCBox3 oBox(xCVec3(5.0f, 5.0f, 5.0f), xCVec3(6.0f, 6.0f, 6.0f));
    // An empty line overwrites the box with a zero box at the origin. The box starts at 5 to 6 so
    // that leaving it untouched would fail.
    oLine.ComputeBoundingBox(oBox);
    EXPECT_EQ(oBox, xCBox3(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 0.0f)));

    oLine.AddPoint(xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(oLine.ComputeTotalLength(), 0.0f);
    // One point gives a count of 0; an unsigned points-minus-one would also be 0 here but would
    // wrap for an empty line.
    EXPECT_EQ(oLine.GetSegmentsCount(), 0u);
    EXPECT_EQ(oLine.ComputePositionAtLength(0.0f), xCVec3(1.0f, 2.0f, 3.0f));
    // With no segment to walk, a length beyond the total still yields the single point.
    EXPECT_EQ(oLine.ComputePositionAtLength(5.0f), xCVec3(1.0f, 2.0f, 3.0f));

    xCLine3d oRun = MakeRun();
    EXPECT_EQ(oRun.GetSegmentsCount(), 4u);
    EXPECT_FLOAT_EQ(oRun.ComputeTotalLength(), 10.0f);
    // Segment 2 runs from x = 3 to x = 6, and the result is the squared length: 3 * 3 = 9.
    EXPECT_FLOAT_EQ(oRun.ComputeSegmentSquareNorm(2), 9.0f);
    // Segments 0 and 1 use up 1 + 2 = 3, leaving 1.5 of the 3 units of segment 2, so x = 3 + 1.5.
    ExpectNear(oRun.ComputePositionAtLength(4.5f), xCVec3(4.5f, 0.0f, 0.0f));
    ExpectNear(oRun.ComputePositionAtLength(3.0f), xCVec3(3.0f, 0.0f, 0.0f));
    // The two ends differ: a length past the total stops exactly on the last point, while the
    // negative length below is extrapolated backwards along the first segment.
    EXPECT_EQ(oRun.ComputePositionAtLength(11.0f), xCVec3(10.0f, 0.0f, 0.0f));
    ExpectNear(oRun.ComputePositionAtLength(-1.0f), xCVec3(-1.0f, 0.0f, 0.0f));
    xCLine3dPosition oPos;
    oPos.m_u32Segment = 3;
    oPos.m_fFraction = 0.25f;
    // Segment 3 starts at 6 and is 4 long, so fraction 0.25 gives 6 + 1 = 7.
    ExpectNear(oRun.ComputePosition(oPos), xCVec3(7.0f, 0.0f, 0.0f));

    // The new point goes in front of the old point 1. Removing it again must restore the run,
    // otherwise its y = 1 would show up in the box checked below.
    oRun.InsertPoint(1, xCVec3(0.5f, 1.0f, 0.0f));
    EXPECT_EQ(oRun.GetPoint(1), xCVec3(0.5f, 1.0f, 0.0f));
    oRun.RemovePoint(1);
    EXPECT_EQ(oRun.GetPoint(1), xCVec3(1.0f, 0.0f, 0.0f));
    oRun.ComputeBoundingBox(oBox);
    EXPECT_EQ(oBox, xCBox3(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(10.0f, 0.0f, 0.0f)));
}

TEST_F(xLine3dTest, TangentBlendsCentralDifferences)
{
    xCLine3d oLine;
    oLine.AddPoint(xCVec3(0.0f, 0.0f, 0.0f));
    oLine.AddPoint(xCVec3(1.0f, 0.0f, 0.0f));
    oLine.AddPoint(xCVec3(1.0f, 0.0f, 1.0f));
    xCLine3dPosition oPos;
    // Segment 0: dA = p1 - p0 = x, dB = p2 - p0 = (1, 0, 1) normalised.
    oPos.m_fFraction = 0.0f;
    ExpectNear(oLine.ComputeTangentLerp(oPos), xCVec3(1.0f, 0.0f, 0.0f));
    oPos.m_fFraction = 1.0f;
    ExpectNear(oLine.ComputeTangentLerp(oPos), xCVec3(0.70710677f, 0.0f, 0.70710677f));
    // Last segment: dA = p2 - p0, dB = p2 - p1 = z.
    oPos.m_u32Segment = 1;
    oPos.m_fFraction = 0.5f;
    // There is no point after p2, so dB falls back to the segment itself. Halfway between (0.7071,
    // 0, 0.7071) and (0, 0, 1) lies (0.3536, 0, 0.8536), whose length is about 0.924: the blend is
    // not normalised again, so callers must not expect a unit vector.
    ExpectNear(oLine.ComputeTangentLerp(oPos), xCVec3(0.35355339f, 0.0f, 0.5f + 0.35355339f));
    // Differences too short for a direction count as zero.
    xCLine3d oTiny;
    oTiny.AddPoint(xCVec3(0.0f, 0.0f, 0.0f));
    // With two points both differences are the same 0.001 long step, so both ends of the blend are
    // zero and the fraction left over from above has no effect.
    oTiny.AddPoint(xCVec3(1e-3f, 0.0f, 0.0f));
    oPos.m_u32Segment = 0;
    EXPECT_EQ(oTiny.ComputeTangentLerp(oPos), xCVec3(0.0f, 0.0f, 0.0f));
}

TEST_F(xLine3dTest, NearestPoints)
{
    xCLine3d oLine;
    // The values 7 and 99 are markers: on an empty line both searches return FLT_MAX and must
    // leave their outputs as they were, so a caller has to test the result before using them.
    xCVec3 v3Out(7.0f, 7.0f, 7.0f);
    xUInt uIndex = 99;
    EXPECT_EQ(oLine.GetNearestPoint(xCVec3(0.0f, 0.0f, 0.0f), v3Out), FLT_MAX);
    EXPECT_EQ(oLine.GetNearestControlPoint(xCVec3(0.0f, 0.0f, 0.0f), uIndex), FLT_MAX);
    EXPECT_EQ(v3Out, xCVec3(7.0f, 7.0f, 7.0f));
    EXPECT_EQ(uIndex, 99u);

    oLine = MakeRun();
    xUInt uSegment = 0;
    xFloat fFraction = 0.0f;
    // The result is a squared distance: the point lies 2 above the line, giving 4. Its foot at 4.5
    // is halfway along segment 2, which runs from 3 to 6.
    EXPECT_FLOAT_EQ(oLine.GetNearestPoint(xCVec3(4.5f, 2.0f, 0.0f), v3Out, uSegment, fFraction), 4.0f);
    EXPECT_EQ(uSegment, 2u);
    EXPECT_FLOAT_EQ(fFraction, 0.5f);
    ExpectNear(v3Out, xCVec3(4.5f, 0.0f, 0.0f));
    // Before the start: exactly point 0, fraction 0 of segment 0.
    xCLine3dPosition oPos;
    EXPECT_FLOAT_EQ(oLine.GetNearestPoint(xCVec3(-2.0f, 0.0f, 0.0f), oPos), 4.0f);
    EXPECT_EQ(oPos.m_u32Segment, 0u);
    EXPECT_EQ(oPos.m_fFraction, 0.0f);
    // On a shared point the first segment wins.
    EXPECT_EQ(oLine.GetNearestPoint(xCVec3(3.0f, 1.0f, 0.0f), oPos), 1.0f);
    // x = 3 is both the end of segment 1 and the start of segment 2. It is reported as (1, 1.0)
    // and not (2, 0.0), so two positions that differ in their fields can mean the same place.
    EXPECT_EQ(oPos.m_u32Segment, 1u);
    EXPECT_EQ(oPos.m_fFraction, 1.0f);
    // Squared again: control point 3 at x = 6 gives 1 + 1 = 2, while point 2 at x = 3 gives 4 + 1
    // = 5.
    EXPECT_FLOAT_EQ(oLine.GetNearestControlPoint(xCVec3(5.0f, 0.0f, 1.0f), uIndex), 2.0f);
    EXPECT_EQ(uIndex, 3u);
}

TEST_F(xLine3dTest, ClosedPolygonContainment)
{
    EXPECT_NEAR(xCLine3d::Angle2D(1.0f, 0.0f, 0.0f, 1.0f), 1.5707964f, 1e-6f);
    // The two directions lie just either side of the negative x axis, where atan2 jumps from pi to
    // -pi. The angle must be the short way round, about 2 * atan(0.1) = 0.1993, not nearly a full
    // turn.
    EXPECT_NEAR(xCLine3d::Angle2D(-1.0f, 0.1f, -1.0f, -0.1f), 0.19933969f, 1e-5f);
    // Reversing the corners flips the sign of the angles between them, and the answer must be the
    // same for both windings.
    for (bool bReverse : {false, true})
    {
        SCOPED_TRACE(bReverse ? "clockwise" : "counter-clockwise");
        xCLine3d oSquare;
        // The corners sit at y = 5 and the queried points at y = 0, so the test passes only if
        // height is ignored. The first corner is not repeated; the closing edge is implied.
        xCVec3 const av3Corners[] = {{0, 5, 0}, {2, 5, 0}, {2, 5, 2}, {0, 5, 2}};
        for (xUInt i = 0; i < 4; ++i)
            oSquare.AddPoint(av3Corners[bReverse ? 3 - i : i]);
        EXPECT_TRUE(oSquare.IsPointInsideClosedPolygon(xCVec3(1.0f, 0.0f, 1.0f)));
        EXPECT_FALSE(oSquare.IsPointInsideClosedPolygon(xCVec3(3.0f, 0.0f, 1.0f)));
        EXPECT_FALSE(oSquare.IsPointInsideClosedPolygon(xCVec3(-1.0f, 0.0f, -1.0f)));
    }
}

TEST_F(xLine3dTest, Builders)
{
    xCLine3d oLine;
    oLine.AddPoint(xCVec3(9.0f, 9.0f, 9.0f));
    // The circle is appended to what the line holds: 1 old point, 4 steps and 1 closing point make
    // 6.
    oLine.SetAsCircle(2.0f, 4, xCVec3(1.0f, 0.0f, 0.0f), xCVec3(1.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 1.0f), true);
    ASSERT_EQ(oLine.GetPointsCount(), 6u);
    EXPECT_EQ(oLine.GetPoint(0), xCVec3(9.0f, 9.0f, 9.0f));
    // The circle starts on the second axis and turns towards the first: centre + 2 * z is (1, 0,
    // 2), and a quarter turn later centre + 2 * x is (3, 0, 0).
    ExpectNear(oLine.GetPoint(1), xCVec3(1.0f, 0.0f, 2.0f));
    ExpectNear(oLine.GetPoint(2), xCVec3(3.0f, 0.0f, 0.0f));
    ExpectNear(oLine.GetPoint(3), xCVec3(1.0f, 0.0f, -2.0f));
    // The closing point is compared exactly, because a rounding gap would leave the ring open.
    EXPECT_EQ(oLine.GetPoint(5), xCVec3(1.0f, 0.0f, 2.0f));

    // m's XZ plane, from its Z axis.
    xCMatrix4 oM;
    // A quaternion holds the half angle, so this is a turn of 0.8 radians about Y. It makes the
    // matrix axes differ from the world axes, and row 3 supplies the centre.
    oM.SetOrientation(xCQuaternion(0.0f, std::sin(0.4f), 0.0f, std::cos(0.4f)));
    oM.SetRow(3, xCVec3(5.0f, 6.0f, 7.0f));
    xCLine3d oFromMatrix;
    oFromMatrix.SetAsCircle(1.0f, 8, oM, false);
    ASSERT_EQ(oFromMatrix.GetPointsCount(), 8u);
    ExpectNear(oFromMatrix.GetPoint(0), oM.GetRow(3) + oM.GetRow(2));
    // Eight steps are 45 degrees each, so point 2 is a quarter turn on and lies along the X axis,
    // row 0.
    ExpectNear(oFromMatrix.GetPoint(2), oM.GetRow(3) + oM.GetRow(0));

    // Around a normal: every point at radius r in the plane through the centre.
    xCLine3d oAround;
    xCVec3 const v3Centre(1.0f, 2.0f, 3.0f);
    xCVec3 const v3Normal(0.0f, 1.0f, 0.0f);
    // A normal alone does not fix where the circle starts, so the checks below cover radius, plane
    // and closure but no particular point.
    oAround.SetAsCircle(3.0f, 12, v3Centre, v3Normal, true);
    ASSERT_EQ(oAround.GetPointsCount(), 13u);
    for (xCVec3 const& v : oAround.m_vv3Points)
    {
        EXPECT_NEAR((v - v3Centre).GetNorm(), 3.0f, 1e-5f);
        EXPECT_NEAR((v - v3Centre).Dot(v3Normal), 0.0f, 1e-5f);
    }
    EXPECT_EQ(oAround.GetPoint(12), oAround.GetPoint(0));

    // Unlike the circle, this builder replaces the points: the 6 from before become 4 segments + 1
    // = 5. Point 3 is 3/4 of the way to (4, 0, 8).
    oLine.SetAsStraightLine(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(4.0f, 0.0f, 8.0f), 4);
    ASSERT_EQ(oLine.GetPointsCount(), 5u);
    ExpectNear(oLine.GetPoint(3), xCVec3(3.0f, 0.0f, 6.0f));

    oLine.Translate(xCVec3(1.0f, 1.0f, 1.0f));
    ExpectNear(oLine.GetPoint(4), xCVec3(5.0f, 1.0f, 9.0f));
    // A quarter turn about +Y around (1, 1, 1).
    oLine.Rotate(xCVec3(1.0f, 1.0f, 1.0f), xCQuaternion(0.0f, 0.70710677f, 0.0f, 0.70710677f));
    // Point 0 is the pivot itself, its offset is zero, and so it must come back exactly.
    EXPECT_EQ(oLine.GetPoint(0), xCVec3(1.0f, 1.0f, 1.0f));
    // Point 4 is offset by (4, 0, 8) from the pivot, so its distance is sqrt(16 + 64). Distance
    // and height are checked here, not the direction of the turn.
    EXPECT_NEAR((oLine.GetPoint(4) - xCVec3(1.0f, 1.0f, 1.0f)).GetNorm(), std::sqrt(80.0f), 1e-4f);
    EXPECT_NEAR(oLine.GetPoint(4).m_fY, 1.0f, 1e-5f);
}

// Movement by distance and the end flags it reports.
TEST_F(xLine3dTest, MovementReportsItsEnds)
{
    xCLine3d const oRun = MakeRun();
    struct xSCase
    {
        xUInt32 m_u32Segment;
        xFloat m_fFraction;
        xFloat m_fLength;
        xUInt32 m_u32EndSegment;
        xFloat m_fEndFraction;
        bool m_bEnd;
    };
    // Lengths are world units while positions are fractions, so a step is rescaled on crossing a
    // point. From (0, 0.5) by 2: 0.5 finishes segment 0 and 1.5 of the 2 units of segment 1 give
    // 0.75. From (2, 0.5) by -1: 1.5 - 1 = 0.5 of 3 gives 1/6. A zero length behaves like a
    // backward move, which explains both zero rows.
    xSCase const aCases[] = {
        {0, 0.0f, 0.5f, 0, 0.5f, false},
        {0, 0.5f, 2.0f, 1, 0.75f, false},   // crosses into segment 1
        {3, 0.5f, 2.0f, 3, 1.0f, true},     // exactly the rest of the last segment
        {1, 0.0f, 50.0f, 3, 1.0f, true},    // far beyond the end
        {0, 0.0f, 0.0f, 0, 0.0f, true},     // 0 at the very start
        {3, 0.0f, 0.0f, 2, 1.0f, false},    // 0 at a segment start steps back
        {2, 0.5f, -1.0f, 2, 1.0f / 6.0f, false},
        {2, 0.5f, -2.5f, 1, 1.0f - 0.5f, false},
        {1, 0.5f, -5.0f, 0, 0.0f, true},    // beyond the start
    };
    for (xSCase const& r : aCases)
    {
        SCOPED_TRACE(testing::Message() << r.m_u32Segment << "/" << r.m_fFraction << " by " << r.m_fLength);
        xCLine3dPosition oPos;
        oPos.m_u32Segment = r.m_u32Segment;
        oPos.m_fFraction = r.m_fFraction;
        // The position is changed in place; the returned flag says that the move reached or ran
        // past an end, and the position is then held there.
        EXPECT_EQ(oRun.MoveLinear(oPos, r.m_fLength), r.m_bEnd);
        EXPECT_EQ(oPos.m_u32Segment, r.m_u32EndSegment);
        EXPECT_NEAR(oPos.m_fFraction, r.m_fEndFraction, 1e-6f);
    }

    xCLine3dPosition oPos;
    // Asked for directly, a forward move by 0 at the start reports no end, whereas MoveLinear with
    // the same input does.
    EXPECT_FALSE(oRun.MoveForwardLinear(oPos, 0.0f));
    oPos.m_u32Segment = 3;
    oPos.m_fFraction = 1.0f;
    // At the end of the line a negative forward distance does not step back. MoveBackwardLinear
    // takes a positive distance instead: 1 of the 4 units of segment 3 leaves 0.75.
    EXPECT_TRUE(oRun.MoveForwardLinear(oPos, -1.0f));
    EXPECT_EQ(oPos.m_fFraction, 1.0f);
    EXPECT_FALSE(oRun.MoveBackwardLinear(oPos, 1.0f));
    EXPECT_FLOAT_EQ(oPos.m_fFraction, 0.75f);
    oPos.ResetToBegin();
    EXPECT_EQ(oPos.m_u32Segment, 0u);

    // Lines without a segment report an end and do not move.
    xCLine3d oSingle;
    oSingle.AddPoint(xCVec3(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(oSingle.MoveLinear(oPos, 1.0f));
    EXPECT_TRUE(oSingle.MoveLinear(oPos, -1.0f));
    EXPECT_EQ(oPos.m_u32Segment, 0u);
    EXPECT_EQ(oPos.m_fFraction, 0.0f);
}

// Points and widths are two parallel lists. The circle builder, insertion, removal and copying
// keep them in step, while the straight-line builder and direct writes to the widths can part
// them.
TEST_F(xLine3dTest, ThickLineKeepsOneWidthPerPoint)
{
    xCThickLine3d oThick;
    xCBox3 oBox;
    oThick.ComputeBoundingBox(oBox);
    EXPECT_EQ(oBox, xCBox3(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 0.0f)));

    oThick.SetAsCircle(1.0f, 4, xCVec3(0.0f, 0.0f, 0.0f), xCVec3(1.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 1.0f), false);
    ASSERT_EQ(oThick.m_vfWidths.GetCount(), 4u);
    // The odd width marks point 2, so its index can be followed through the edits: insertion
    // before it moves it to 3, and removing point 0 brings it back to 2.
    oThick.m_vfWidths[2] = 3.0f;
    // A copy of point 2 inserted before it gets the width 1.
    oThick.InsertPoint(2, oThick.GetPoint(2));
    ASSERT_EQ(oThick.m_vfWidths.GetCount(), 5u);
    EXPECT_EQ(oThick.m_vfWidths[2], 1.0f);
    EXPECT_EQ(oThick.m_vfWidths[3], 3.0f);
    oThick.RemovePoint(0);
    EXPECT_EQ(oThick.m_vfWidths.GetCount(), 4u);
    EXPECT_EQ(oThick.m_vfWidths[2], 3.0f);

    xCLine3dPosition oPos;
    oPos.m_u32Segment = 1;
    oPos.m_fFraction = 0.25f;
    // Segment 1 now runs from the inserted point, width 1, to the marked one, width 3: 1 + 0.25 *
    // 2 = 1.5.
    EXPECT_FLOAT_EQ(oThick.ComputeWidth(oPos), 1.5f);

    oThick.ComputeBoundingBox(oBox);
    // Point 2 is (0, 0, -1) with width 3; the others width 1.
    EXPECT_EQ(oBox.m_v3Min.m_fY, -3.0f);
    // The box grows by the full width on each side of a point, not by half: z reaches -1 - 3 = -4.
    // In x the wide point gives 0 + 3, beyond the 1 + 1 of the point at x = 1.
    EXPECT_NEAR(oBox.m_v3Min.m_fZ, -4.0f, 1e-6f);
    EXPECT_NEAR(oBox.m_v3Max.m_fX, 3.0f, 1e-6f);

    xCThickLine3d oCopy;
    oCopy.AddPoint(xCVec3(0.0f, 0.0f, 0.0f));
    // Copying replaces the point added above and takes the widths along.
    oCopy.CopyFrom(oThick);
    EXPECT_EQ(oCopy.GetPointsCount(), 4u);
    ASSERT_EQ(oCopy.m_vfWidths.GetCount(), 4u);
    EXPECT_EQ(oCopy.m_vfWidths[2], 3.0f);
    // A plain line brings no widths, so the list is refitted to its 5 points with the default
    // width 1.
    oCopy.CopyFrom(MakeRun());
    ASSERT_EQ(oCopy.m_vfWidths.GetCount(), 5u);
    EXPECT_EQ(oCopy.m_vfWidths[4], 1.0f);

    // The straight-line builder works on the points only.
    oCopy.SetAsStraightLine(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(1.0f, 0.0f, 0.0f), 1);
    EXPECT_EQ(oCopy.GetPointsCount(), 2u);
    EXPECT_EQ(oCopy.m_vfWidths.GetCount(), 5u);
    // Widths and points out of step: only existing widths move.
    oCopy.Clear();
    oCopy.SetAsStraightLine(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(3.0f, 0.0f, 0.0f), 3);
    oCopy.m_vfWidths.AddCopy(2.0f);
    // There are 4 points but just 1 width. Index 2 has no width to remove and index 3 lies past
    // the end of the list, so both edits touch the points alone; the later insertion at 0 does
    // reach the list and adds a width.
    oCopy.RemovePoint(2);
    oCopy.InsertPoint(3, xCVec3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(oCopy.GetPointsCount(), 4u);
    ASSERT_EQ(oCopy.m_vfWidths.GetCount(), 1u);
    EXPECT_EQ(oCopy.m_vfWidths[0], 2.0f);
    oCopy.InsertPoint(0, xCVec3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(oCopy.m_vfWidths.GetCount(), 2u);
    oCopy.Clear();
    EXPECT_EQ(oCopy.m_vfWidths.GetCount(), 0u);
}

TEST_F(xLine3dTest, StoredFormRoundTripsAndRefusesDamage)
{
    xCLineHolder oHolder;
    oHolder.m_oLine.AddPoint(xCVec3(1.0f, 2.0f, 3.0f));
    oHolder.m_oLine.AddPoint(xCVec3(-4.0f, 5.5f, 6.0f));
    oHolder.m_oLine.m_vfWidths[1] = 2.5f;
    oHolder.m_oLine.SetVisible(false);
    for (bool bBinary : {true, false})
    {
        SCOPED_TRACE(bBinary ? "binary" : "text");
        xCLineHolder oRead;
        // The target starts with a point of its own, so a load that appended instead of replacing
        // would give 3 points.
        oRead.m_oLine.AddPoint(xCVec3(9.0f, 9.0f, 9.0f));
        if (bBinary)
        {
            xCMemoryBinaryStream oStream;
            ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(oHolder, oStream));
            // Saving leaves the stream at its end, and the load has to start from the first byte.
            oStream.SeekToBeginning();
            ASSERT_TRUE(xISerializable::LoadContentFromBinaryStream(oRead, oStream));
        }
        else
        {
            xCMemoryTextStream oOut;
            ASSERT_TRUE(xISerializable::SaveContentToTextStream(oHolder, oOut));
            xCMemoryTextStream oIn;
            // The text goes in as an argument of %s, so a percent sign in it is not read as a
            // format. Filling a second stream shows that the text alone is enough to rebuild the
            // line.
            oIn.PrintF("%s", oOut.GetContent().Sz());
            ASSERT_TRUE(xISerializable::LoadContentFromTextStream(oRead, oIn)) << oOut.GetContent().Sz();
        }
        ASSERT_EQ(oRead.m_oLine.GetPointsCount(), 2u);
        EXPECT_EQ(oRead.m_oLine.GetPoint(1), xCVec3(-4.0f, 5.5f, 6.0f));
        ASSERT_EQ(oRead.m_oLine.m_vfWidths.GetCount(), 2u);
        EXPECT_EQ(oRead.m_oLine.m_vfWidths[1], 2.5f);
        // The flags are not stored.
        EXPECT_TRUE(oRead.m_oLine.IsVisible());
    }

    // The points' count is named; widths that disagree with the points are refused.
    xCTestRecordSerializer oRecord(true);
    // One width now stands against two points. Saving writes that as it is; the check for matching
    // counts refuses it on loading.
    oHolder.m_oLine.m_vfWidths.RemoveLast();
    ASSERT_TRUE(oHolder.m_oLine.Serialize(oRecord));
    EXPECT_EQ(oRecord.GetValues()[0].m_sName, "Vector.Length");
    oRecord.StartLoading();
    xCThickLine3d oRead;
    EXPECT_FALSE(oRead.Serialize(oRecord));
}

// The whole-line pick: the line's bounds, refused when hidden or not pickable.
TEST_F(xLine3dTest, PickAdapterRefusesHiddenOrUnpickableLines)
{
    xCLine3d oLine = MakeRun();
    // The subject refers to oLine by pointer, so the flags changed below are seen through this
    // same subject.
    xCSubject const oSubject(xCVariant(xCTypedPtr(&oLine, xCTRegisterClass<xCLine3d>::MetaClass())), nullptr, 0);
    xCLine3dPick3dAdapter const oAdapter;
    xCOBox3 oBox;
    oAdapter.GetBoundingBox(oSubject, oBox);
    EXPECT_EQ(oBox.m_b3Box, xCBox3(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(10.0f, 0.0f, 0.0f)));
    oLine.SetVisible(false);
    oAdapter.GetBoundingBox(oSubject, oBox);
    // A refusal is reported through the box: its minimum lies above its maximum, so it contains
    // nothing.
    EXPECT_EQ(oBox.m_b3Box.m_v3Min, xCVec3(FLT_MAX, FLT_MAX, FLT_MAX));
    EXPECT_EQ(oBox.m_b3Box.m_v3Max, xCVec3(-FLT_MAX, -FLT_MAX, -FLT_MAX));
    // Visibility is restored first, so the next refusal can come from the pickable flag alone.
    oLine.SetVisible(true);
    oLine.m_bPickable = false;
    // Without this reset, the inverted box left by the previous call could pass for the result of
    // the next one.
    oBox.m_b3Box = xCBox3();
    oAdapter.GetBoundingBox(oSubject, oBox);
    EXPECT_EQ(oBox.m_b3Box, xCBox3::Inverted);
}
