// Walking a path: the request's cursor arithmetic with corner rounding, the
// follower over it, and the hero's tap-to-move loop on a built floor.
#include "Common/Navigation/Detour/xDetourPathFollow.h"
#include "Tests/Navigation/xDetourPathFixtures.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

using namespace xDetourTest;

namespace
{
// A request holding the given points as its found path.
void SetPath(xCDetourRequest& request, std::initializer_list<xCVec3> points)
{
    // Only the points and their count are written; the request's state and point flags stay as
    // they were. The list must fit m_av3Points, since nothing here checks the count.
    request.m_uPointCount = 0;
    for (xCVec3 const& p : points)
        request.m_av3Points[request.m_uPointCount++] = p;
}

// Share of the radius by which a right-angle corner is cut on each axis: 1 - cos(45 degrees) =
// 0.2929. A radius of 2 moves the corner point by 0.586 in x and in z.
float const c_fCorner = 1.0f - std::cos(0.7853982f);
} // namespace

// Each case makes one move in two ways, by looking ahead with PredictPosition and by moving the
// cursor and then asking for its position. Both must give the same point.
TEST(xDetourPathWalkTest, CursorsAndRoundedPositions)
{
    // 10 m east, then 10 m north: a left turn at (10, 0, 0).
    xCDetourRequest oRequest;
    SetPath(oRequest, {xCVec3(0.0f, 0.0f, 0.0f), xCVec3(10.0f, 0.0f, 0.0f), xCVec3(10.0f, 0.0f, 10.0f)});
    EXPECT_FLOAT_EQ(oRequest.GetPathLength(), 20.0f);
    struct xSCase
    {
        char const* m_szName;
        unsigned m_uSegment;
        float m_fOffset, m_fMove, m_fRadius;
        unsigned m_uEndSegment;
        float m_fEndOffset;
        xCVec3 m_v3Position;
    };
    float const R = 2.0f, a = R * c_fCorner;
    // Offsets add up along the path: 4 + 9 = 13 passes the 10 m segment and leaves 3 m on segment
    // 1. Only going beyond the length changes the segment, so exactly 10 stays on segment 0. A
    // radius of 50 is cut to half a segment, 5 m, which moves the corner point by 5 * 0.2929 =
    // 1.46.
    for (xSCase const& c : {
             xSCase{"plain interpolation with radius 0", 0, 0.0f, 5.0f, 0.0f, 0, 5.0f, xCVec3(5.0f, 0.0f, 0.0f)},
             xSCase{"exactly the remaining length stays", 0, 0.0f, 10.0f, 0.0f, 0, 10.0f, xCVec3(10.0f, 0.0f, 0.0f)},
             xSCase{"into the next segment", 0, 4.0f, 9.0f, 0.0f, 1, 3.0f, xCVec3(10.0f, 0.0f, 3.0f)},
             xSCase{"beyond the path ends on the last segment", 0, 0.0f, 100.0f, 0.0f, 1, 10.0f,
                    xCVec3(10.0f, 0.0f, 10.0f)},
             xSCase{"at the corner, towards the inside", 0, 0.0f, 10.0f, R, 0, 10.0f, xCVec3(10.0f - a, 0.0f, a)},
             xSCase{"just after the corner, the same point", 0, 0.0f, 10.0001f, R, 1, 0.0001f,
                    xCVec3(10.0f - a, 0.0f, a)},
             xSCase{"at distance R from the corner", 0, 0.0f, 10.0f - R, R, 0, 10.0f - R,
                    xCVec3(10.0f - R, 0.0f, 0.0f)},
             xSCase{"no rounding at the path's end", 1, 0.0f, 10.0f, R, 1, 10.0f, xCVec3(10.0f, 0.0f, 10.0f)},
             xSCase{"a radius beyond half the segments", 0, 0.0f, 10.0f, 50.0f, 0, 10.0f,
                    xCVec3(10.0f - 5.0f * c_fCorner, 0.0f, 5.0f * c_fCorner)},
         })
    {
        SCOPED_TRACE(c.m_szName);
        unsigned uSegment = c.m_uSegment;
        // Segment, segment length and offset form one cursor, so the length passed in must be that
        // of the starting segment.
        float fLength = oRequest._GetSegmentLength(uSegment), fOffset = c.m_fOffset;
        // The prediction has to come first, because ComputeMove overwrites the cursor variables
        // that both calls start from.
        xCVec3 const v3Predicted = oRequest.PredictPosition(c.m_fMove, c.m_fRadius, fLength, fOffset, uSegment);
        oRequest.ComputeMove(c.m_fMove, fLength, fOffset, uSegment);
        EXPECT_EQ(uSegment, c.m_uEndSegment);
        EXPECT_NEAR(fOffset, c.m_fEndOffset, 1e-4f);
        ExpectNear(oRequest.CalcultateComputePosition(c.m_fRadius, fLength, fOffset, uSegment), c.m_v3Position);
        ExpectNear(v3Predicted, c.m_v3Position);
    }
    // 0.2929 of the radius on each axis at the corner.
    EXPECT_NEAR(a, 0.2929f * R, 1e-3f);
}

TEST(xDetourPathWalkTest, AZeroLengthSegmentKeepsTheCursorOnThePath)
{
    xCDetourRequest oRequest;
    SetPath(oRequest, {xCVec3(0.0f, 0.0f, 0.0f), xCVec3(5.0f, 0.0f, 0.0f), xCVec3(5.0f, 0.0f, 0.0f),
                       xCVec3(5.0f, 0.0f, 5.0f)});
    unsigned uSegment = 0;
    float fLength = 5.0f, fOffset = 0.0f;
    // Points 1 and 2 coincide, so segment 1 has length 0. Of the 6 m, 5 use up segment 0; the last
    // metre is dropped instead of being carried into segment 2, and the offset stays within the
    // length of 0.
    oRequest.ComputeMove(6.0f, fLength, fOffset, uSegment);
    EXPECT_EQ(uSegment, 1u);
    EXPECT_LE(fOffset, fLength);
    ExpectNear(oRequest.CalcultateComputePosition(0.0f, fLength, fOffset, uSegment), xCVec3(5.0f, 0.0f, 0.0f));
    // A segment without length has no direction of its own, so the second argument comes back as
    // the answer.
    ExpectNear(oRequest.ComputeFoundPathSegmentDir(1, xCVec3(0.0f, 1.0f, 0.0f)), xCVec3(0.0f, 1.0f, 0.0f));
}

TEST(xDetourPathFollowTest, FollowsATwoPointPathToItsEndAndStays)
{
    xCDetourRequest oRequest;
    // The sides 3 and 4 give a length of 5, so a move of 2.5 lands exactly halfway, at (1.5, 0,
    // 2).
    SetPath(oRequest, {xCVec3(0.0f, 0.0f, 0.0f), xCVec3(3.0f, 0.0f, 4.0f)});
    xCDetourPathFollow oFollow;
    EXPECT_FALSE(oFollow.HasFoundPath());
    // Without a path the index is -1, which callers must tell apart from the first segment, 0.
    EXPECT_EQ(oFollow.GetSegmentIndex(), -1);
    oFollow.Initialize(oRequest);
    EXPECT_TRUE(oFollow.HasFoundPath());
    EXPECT_TRUE(oFollow.IsAtStart());
    EXPECT_FALSE(oFollow.IsAtEnd());
    ExpectNear(oFollow.GetStartPosition(), xCVec3(0.0f, 0.0f, 0.0f));
    ExpectNear(oFollow.GetEndPosition(), xCVec3(3.0f, 0.0f, 4.0f));

    // Looking ahead changes nothing.
    ExpectNear(oFollow.PredictPosition(2.5f, 0.0f), xCVec3(1.5f, 0.0f, 2.0f));
    // Looking beyond the path stops at its end, and the radius has no effect there because two
    // points form no corner.
    ExpectNear(oFollow.PredictPosition(50.0f, 1.0f), xCVec3(3.0f, 0.0f, 4.0f));
    EXPECT_TRUE(oFollow.IsAtStart());
    ExpectNear(oFollow.ComputePosition(0.0f), xCVec3(0.0f, 0.0f, 0.0f));

    oFollow.Move(2.5f);
    EXPECT_FALSE(oFollow.IsAtStart());
    ExpectNear(oFollow.ComputePosition(1.0f), xCVec3(1.5f, 0.0f, 2.0f));
    oFollow.Move(2.5f);
    EXPECT_TRUE(oFollow.IsAtEnd());
    // The two moves of 2.5 have used up the 5 m; a further move must neither pass the end nor lose
    // the at-end state.
    oFollow.Move(1.0f);
    EXPECT_TRUE(oFollow.IsAtEnd());
    ExpectNear(oFollow.ComputePosition(0.5f), xCVec3(3.0f, 0.0f, 4.0f));

    // Going back to the start keeps the path, while Clear drops it. Without a path IsAtEnd is
    // false, so a loop that waits for the end needs another way to stop.
    oFollow.MoveBackToStart();
    EXPECT_TRUE(oFollow.IsAtStart());
    oFollow.Clear();
    EXPECT_FALSE(oFollow.HasFoundPath());
    EXPECT_FALSE(oFollow.IsAtEnd());
}

TEST(xDetourPathFollowTest, TangentsBlendAtCornersAndLinksAreTold)
{
    xCDetourRequest oRequest;
    SetPath(oRequest, {xCVec3(0.0f, 0.0f, 0.0f), xCVec3(10.0f, 0.0f, 0.0f), xCVec3(10.0f, 0.0f, 10.0f)});
    // A point's flags describe the segment that starts at it: the mark on point 1 makes segment 1
    // a link and leaves segment 0 an ordinary one.
    oRequest.m_au8PointFlags[1] = DT_STRAIGHTPATH_OFFMESH_CONNECTION;
    xCDetourPathFollow oFollow;
    oFollow.Initialize(oRequest);
    ExpectNear(oFollow.ComputeTangent(0.0f), xCVec3(1.0f, 0.0f, 0.0f));
    EXPECT_FALSE(oFollow.IsCurrentSegmentAnOffmeshLink());

    // At exactly 10 m the cursor is still on segment 0, so radius 0 gives east. With a radius the
    // corner weighs both directions equally: (1, 0, 1) normalised is (0.707, 0, 0.707).
    oFollow.Move(10.0f);
    float const fHalf = std::sqrt(0.5f);
    ExpectNear(oFollow.ComputeTangent(0.0f), xCVec3(1.0f, 0.0f, 0.0f));
    ExpectNear(oFollow.ComputeTangent(100.0f), xCVec3(fHalf, 0.0f, fHalf));
    // Back to the segment direction at distance R before the corner.
    oFollow.MoveBackToStart();
    oFollow.Move(8.0f);
    ExpectNear(oFollow.ComputeTangent(2.0f), xCVec3(1.0f, 0.0f, 0.0f));

    // The cursor goes from 8 to 10.5, half a metre into segment 1. That is still within the radius
    // of 2, so the tangent is a blend, but it already leans towards north.
    oFollow.Move(2.5f);
    EXPECT_TRUE(oFollow.IsCurrentSegmentAnOffmeshLink());
    xCVec3 const v3Tangent = oFollow.ComputeTangent(2.0f);
    EXPECT_NEAR(v3Tangent.GetNorm(), 1.0f, 1e-5f);
    EXPECT_GT(v3Tangent.m_fZ, v3Tangent.m_fX);
}

TEST(xDetourPathFollowTest, TapToMoveWalksAFoundPathToItsEnd)
{
    xSNavScene oScene;
    xSWallFloorMesh oFloor;
    oScene.World().RegisterNavMesh(oFloor.m_oMesh);
    xCDetourRequest* const pRequest = oScene.World().CreateRequest();
    ASSERT_TRUE(pRequest->Initialize(oFloor.m_oMesh));
    xCVec3 const v3End(2.0f, 0.0f, 17.0f);
    ASSERT_TRUE(pRequest->FindPath(xCVec3(2.0f, 0.0f, 2.0f), v3End, xCDetourRequestProfile()));

    xCDetourPathFollow oFollow;
    oFollow.Initialize(*pRequest);
    float const fDt = 1.0f / 30.0f;
    int iSteps = 0;
    // The bound keeps a follower that never arrives from hanging the test. One step is 0.8 / 30 =
    // 0.0267 m, so a 30 m path would need 1125 steps; ten more absorb rounding.
    int const iMaxSteps = int(pRequest->GetPathLength() / (0.8f * fDt)) + 10;
    while (!oFollow.IsAtEnd() && iSteps < iMaxSteps)
    {
        oFollow.Move(0.8f * fDt);
        ++iSteps;
        xUInt8 uFlags = 0;
        unsigned uRef = 0;
        // Cutting corners with radius 0.5 must not take the walker off the mesh, so each rounded
        // position is looked up, not just the path's points.
        ASSERT_TRUE(oScene.World().FindFlagsFromPosition(oFollow.ComputePosition(0.5f), xCVec3(0.5f, 2.0f, 0.5f),
                                                         uFlags, uRef))
            << iSteps;
        EXPECT_EQ(uFlags, 0x01);
    }
    EXPECT_TRUE(oFollow.IsAtEnd());
    ExpectNear(oFollow.ComputePosition(0.5f), v3End, 1e-3f);
    oScene.World().DestroyRequest(*pRequest);
}

TEST(xDetourRequestDrawTest, APathIsARedPolylineWithBrownMarksOnRequest)
{
    xRenderTest::xCRecordingImRenderer oRenderer;
    xCDebugDrawInfo oInfo;
    xCDetourRequest oRequest;
    // Without points nothing is drawn, even when the marks are asked for.
    oRequest.DebugDraw(oRenderer, oInfo, true);
    EXPECT_TRUE(oRenderer.m_aCalls.empty());

    SetPath(oRequest, {xCVec3(0.0f, 0.0f, 0.0f), xCVec3(10.0f, 0.0f, 0.0f), xCVec3(10.0f, 0.0f, 10.0f)});
    oRequest.DebugDraw(oRenderer, oInfo, false);
    // The whole path goes out as one polyline call, so its point 2 is the end of the path.
    ASSERT_EQ(oRenderer.m_aCalls.size(), 1u);
    EXPECT_EQ(oRenderer.m_aCalls[0].m_sName, "DrawLine3d");
    EXPECT_TRUE(oRenderer.m_aCalls[0].m_oColor == xColors::Red);
    ExpectNear(oRenderer.m_aCalls[0].GetPoint(2), xCVec3(10.0f, 0.0f, 10.0f));

    // The earlier polyline is dropped, so that the counts below belong to the marked drawing
    // alone.
    oRenderer.Clear();
    oRequest.DebugDraw(oRenderer, oInfo, true);
    int iSpheres = 0, iLines = 0;
    for (xRenderTest::xSDrawCall const& rCall : oRenderer.m_aCalls)
    {
        if (rCall.m_sName == "DrawSphere")
        {
            ++iSpheres;
            EXPECT_FLOAT_EQ(rCall.m_afValues[0], 0.1f);
            EXPECT_TRUE(rCall.m_oColor == xColors::Brown);
        }
        if (rCall.m_sName == "DrawLineOpt")
        {
            ++iLines;
            EXPECT_NEAR(rCall.GetPoint(1).m_fY - rCall.GetPoint(0).m_fY, 2.0f, 1e-5f);
        }
    }
    // Marks go by point and not by segment: three points give three spheres and three upright
    // lines of 2 m, and the corner shared by two segments is marked once.
    EXPECT_EQ(iSpheres, 3);
    EXPECT_EQ(iLines, 3);
}
