// The navigation world: position queries over its meshes, registration
// orders, the once-per-frame rebuild and the edits over its meshes.
#include "Tests/Navigation/xDetourPathFixtures.h"

#include <gtest/gtest.h>

using namespace xDetourTest;

namespace
{
// Half extents of the search box: a query at (2, 0, 2) looks from 1 to 3 along x and z and from -2
// to 2 in height.
xCVec3 const c_v3Ext(1.0f, 2.0f, 1.0f);
} // namespace

TEST(xDetourWorldTest, AnEmptyWorldAnswersNothing)
{
    xCDetourWorld oWorld;
    xUInt8 uFlags = 0;
    unsigned uRef = 0;
    // Starts at 7 so that the 0 checked below proves the failed call wrote the count.
    unsigned uCount = 7;
    EXPECT_FALSE(oWorld.FindFlagsFromPosition(xCVec3(0.0f, 0.0f, 0.0f), c_v3Ext, uFlags, uRef));
    EXPECT_FALSE(oWorld.IsOnNavMesh(xCVec3(0.0f, 0.0f, 0.0f), c_v3Ext, 1.0f, 1.0f));
    EXPECT_FALSE(oWorld.CountPolygonsInBounds(xCBox3(xCVec3(-1.0f, -1.0f, -1.0f), xCVec3(1.0f, 1.0f, 1.0f)),
                                              xCDetourAreaParams(), uCount));
    EXPECT_EQ(uCount, 0u);
    EXPECT_EQ(oWorld.GetNavMeshesWithPos(xCVec3(0.0f, 0.0f, 0.0f), c_v3Ext, true), nullptr);
    // The shared null builder, the same every time.
    xIDetourMeshTileTriangleBuilder* const pBuilder = oWorld.GetTriangleBuilder();
    EXPECT_EQ(pBuilder, &xIDetourMeshTileTriangleBuilder::GetNullBuilder());
    EXPECT_EQ(oWorld.GetTriangleBuilder(), pBuilder);
}

TEST(xDetourWorldTest, TheNewerOfTwoOverlappingMeshesAnswersFirstAndTouchingBoxesOverlap)
{
    xCDetourWorld oWorld;
    xSWallFloorMesh oOld(0x01), oNew(0x02);
    ASSERT_GT(oOld.m_iInserted, 0);
    ASSERT_GT(oNew.m_iInserted, 0);
    // The order of registration decides: the mesh registered last is asked first. Both cover (2,
    // 0, 2), so the flag byte given to each tells which one answered.
    oWorld.RegisterNavMesh(oOld.m_oMesh);
    oWorld.RegisterNavMesh(oNew.m_oMesh);
    xUInt8 uFlags = 0;
    unsigned uRef = 0;
    xCVec3 v3Nearest;
    ASSERT_TRUE(oWorld.FindFlagsFromPosition(xCVec3(2.0f, 0.0f, 2.0f), c_v3Ext, uFlags, uRef, &v3Nearest));
    EXPECT_EQ(uFlags, 0x02);
    EXPECT_NE(uRef, 0u);
    EXPECT_NEAR(v3Nearest.m_fX, 2.0f, 1e-3f);
    EXPECT_EQ(oWorld.GetNavMeshesWithPos(xCVec3(2.0f, 0.0f, 2.0f), c_v3Ext, false), &oNew.m_oMesh);

    // Under the wall, the newer mesh has no polygon within the extents: none answers.
    EXPECT_FALSE(oWorld.FindFlagsFromPosition(xCVec3(2.0f, 0.0f, 9.5f), xCVec3(0.5f, 1.0f, 0.5f), uFlags, uRef));

    // A box that only touches the bounds (x max 19.2) overlaps; a hair beyond does not.
    EXPECT_EQ(oWorld.GetNavMeshesWithPos(xCVec3(20.2f, 0.0f, 2.0f), xCVec3(1.0f, 1.0f, 1.0f), false), &oNew.m_oMesh);
    // 20.2 less the extent of 1 is 19.2, the bound itself; 20.3 gives 19.3 and misses it by 0.1 m.
    EXPECT_EQ(oWorld.GetNavMeshesWithPos(xCVec3(20.3f, 0.0f, 2.0f), xCVec3(1.0f, 1.0f, 1.0f), false), nullptr);

    // Disabled meshes count only with the flag.
    oNew.m_oMesh.m_bEnabled = false;
    EXPECT_EQ(oWorld.GetNavMeshesWithPos(xCVec3(2.0f, 0.0f, 2.0f), c_v3Ext, false), &oOld.m_oMesh);
    EXPECT_EQ(oWorld.GetNavMeshesWithPos(xCVec3(2.0f, 0.0f, 2.0f), c_v3Ext, true), &oNew.m_oMesh);
    // Position queries do not look at the enabled state.
    ASSERT_TRUE(oWorld.FindFlagsFromPosition(xCVec3(2.0f, 0.0f, 2.0f), c_v3Ext, uFlags, uRef));
    EXPECT_EQ(uFlags, 0x02);

    oWorld.UnregisterNavMesh(oNew.m_oMesh);
    ASSERT_TRUE(oWorld.FindFlagsFromPosition(xCVec3(2.0f, 0.0f, 2.0f), c_v3Ext, uFlags, uRef));
    EXPECT_EQ(uFlags, 0x01);
}

TEST(xDetourWorldTest, OnTheMeshWithinTheAgentClimbWhenNoVerticalLimitIsGiven)
{
    xCDetourWorld oWorld;
    xSWallFloorMesh oFloor;
    oWorld.RegisterNavMesh(oFloor.m_oMesh);
    xUInt8 uFlags = 0;
    unsigned uRef = 0;
    xCVec3 v3On;
    // The nearest point is the base for the cases, so their offsets are measured from the mesh
    // surface and not from the height asked about.
    ASSERT_TRUE(oWorld.FindFlagsFromPosition(xCVec3(2.0f, 0.0f, 2.0f), c_v3Ext, uFlags, uRef, &v3On));
    struct xSCase
    {
        // A vertical limit of 0 stands for the agent's climb, which here admits 0.8 m but not 1.0
        // m; an explicit 1.5 m lets 1.0 m pass. The cases list the vertical limit before the
        // horizontal one, while IsOnNavMesh takes the horizontal one first.
        float m_fAbove, m_fVertical, m_fHorizontal;
        bool m_bOn;
    };
    for (xSCase const& c : {xSCase{0.8f, 0.0f, 0.5f, true}, xSCase{1.0f, 0.0f, 0.5f, false},
                            xSCase{1.0f, 1.5f, 0.5f, true}, xSCase{0.0f, 0.0f, 0.5f, true}})
    {
        SCOPED_TRACE(c.m_fAbove);
        EXPECT_EQ(oWorld.IsOnNavMesh(v3On + xCVec3(0.0f, c.m_fAbove, 0.0f), c_v3Ext, c.m_fHorizontal, c.m_fVertical),
                  c.m_bOn);
    }
    // Beside the floor's edge (z about 6.4), the nearest point is too far.
    EXPECT_FALSE(oWorld.IsOnNavMesh(xCVec3(2.0f, 0.0f, 7.5f), xCVec3(2.0f, 2.0f, 2.0f), 0.5f, 0.0f));
    // The point is about 1.1 m from the edge: too far for a limit of 0.5 m, near enough for 2.0 m.
    // The extents of 2 m reach the floor in both calls, so only the horizontal limit changes the
    // answer.
    EXPECT_TRUE(oWorld.IsOnNavMesh(xCVec3(2.0f, 0.0f, 7.5f), xCVec3(2.0f, 2.0f, 2.0f), 2.0f, 0.0f));
}

TEST(xDetourWorldTest, AreaMarksKeepAscendingPriorityLaterBeforeEarlierAfterTheFirst)
{
    xCDetourWorld oWorld;
    xCDetourAreaMark aMarks[4];
    int const aiPriorities[] = {5, 1, 5, 3};
    for (int i = 0; i < 4; ++i)
    {
        aMarks[i].m_iPriority = aiPriorities[i];
        EXPECT_EQ(oWorld.RegisterAreaMark(aMarks[i]), unsigned(i + 1));
    }
    std::vector<xCDetourAreaMark const*> vOrder;
    for (xCDetourAreaMark const& rMark : oWorld.GetAreaMarks())
        vOrder.push_back(&rMark);
    // The list grows like this: 5 is alone; 1 goes ahead of it; the second 5 goes ahead of the
    // first 5, which is no longer at the head; 3 lands between 1 and the newer 5. The result is 1,
    // 3, newer 5, older 5.
    EXPECT_EQ(vOrder, (std::vector<xCDetourAreaMark const*>{&aMarks[1], &aMarks[3], &aMarks[2], &aMarks[0]}));

    xCDetourWorld oOther;
    xCDetourAreaMark oEarlier, oLater;
    oEarlier.m_iPriority = oLater.m_iPriority = 5;
    oOther.RegisterAreaMark(oEarlier);
    oOther.RegisterAreaMark(oLater);
    // Here the equal mark is itself the head of the list, and the new one goes behind it. The
    // order of two equal marks thus depends on what else is registered.
    EXPECT_EQ(oOther.GetAreaMarks().GetFirst(), &oEarlier);
    EXPECT_EQ(oOther.GetAreaMarks().GetLast(), &oLater);
    oOther.UnregisterAreaMark(oEarlier);
    EXPECT_EQ(oOther.GetAreaMarks().GetCount(), 1u);
    oWorld.UnregisterAreaMark(aMarks[3]);

    // A tile build takes the world's marks in that order.
    xCParamInDetourTriangleBuilder oIn;
    oIn.m_b3TileBounds = xCBox3(xCVec3(-10.0f, -10.0f, -10.0f), xCVec3(10.0f, 10.0f, 10.0f));
    // The world links the marks themselves and not copies, as the address checks above show, so
    // boxes set after registration still reach the build. Mark 3 is gone by now, leaving
    // priorities 1, 5, 5.
    for (xCDetourAreaMark& rMark : aMarks)
        rMark.m_b3Box = xCBox3(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(1.0f, 1.0f, 1.0f));
    xCParamOutDetourTriangleBuilder oOut;
    oOut.AddAllMarkAreasFromWord(oIn, oWorld);
    ASSERT_EQ(oOut.m_vAreaMarks.GetCount(), 3u);
    EXPECT_EQ(oOut.m_vAreaMarks[0].m_iPriority, 1);
    EXPECT_EQ(oOut.m_vAreaMarks[2].m_iPriority, 5);
}

TEST(xDetourWorldTest, InvalidationsOfOneFrameRebuildOnceOverTheirUnion)
{
    xSNavScene oScene;
    xSWallFloorMesh oFloor;
    oScene.World().RegisterNavMesh(oFloor.m_oMesh);
    // The fixture has built its tiles already, so only the difference from this count tells what a
    // frame rebuilds.
    int const iCalls = oFloor.m_oBuilder.m_iCalls;

    oScene.Frame(0.02f);
    EXPECT_EQ(oFloor.m_oBuilder.m_iCalls, iCalls);

    // Tile (0, 0) and tile (1, 0), far from the others.
    oScene.World().InvalidateTilesWithinBounds(xCVec3(1.0f, 0.0f, 1.0f), xCVec3(1.5f, 0.0f, 1.5f));
    oScene.World().InvalidateTilesWithinBounds(xCVec3(6.0f, 0.0f, 1.0f), xCVec3(6.5f, 0.0f, 1.5f));
    xCBox3 const oUnion = oScene.World().GetInvalidatedBounds();
    EXPECT_FLOAT_EQ(oUnion.m_v3Min.m_fX, 1.0f);
    EXPECT_FLOAT_EQ(oUnion.m_v3Max.m_fX, 6.5f);

    // The same rebuild on a twin mesh gives the expected count.
    xSWallFloorMesh oTwin;
    int const iTwinCalls = oTwin.m_oBuilder.m_iCalls;
    float const r = oTwin.m_oMesh.GetConfig().GetWalkableRadius();
    // The frame is expected to grow the union by the agent radius on each side before rebuilding,
    // so the same is done by hand here. Comparing builder calls on both meshes avoids a fixed
    // number of tiles, and iRebuilt above 0 rules out a match of nothing with nothing.
    int const iRebuilt = oTwin.m_oMesh.RebuildTilesWithinBounds(oUnion.m_v3Min - xCVec3(r, r, r),
                                                                oUnion.m_v3Max + xCVec3(r, r, r));
    ASSERT_GT(iRebuilt, 0);
    int const iExpected = oTwin.m_oBuilder.m_iCalls - iTwinCalls;

    oScene.Frame(0.02f);
    EXPECT_EQ(oFloor.m_oBuilder.m_iCalls - iCalls, iExpected);
    xCBox3 const& rAfter = oScene.World().GetInvalidatedBounds();
    // An empty box has its minimum above its maximum, which shows the frame cleared the
    // invalidation; the next frame then builds nothing.
    EXPECT_GT(rAfter.m_v3Min.m_fX, rAfter.m_v3Max.m_fX);

    int const iAfter = oFloor.m_oBuilder.m_iCalls;
    oScene.Frame(0.02f);
    EXPECT_EQ(oFloor.m_oBuilder.m_iCalls, iAfter);

    // A mesh invalidating through its world grows the same box.
    oFloor.m_oMesh.InvalidateWorldWithinBounds(xCBox3(xCVec3(2.0f, 0.0f, 2.0f), xCVec3(3.0f, 0.0f, 3.0f)));
    // Were the earlier union still there, the maximum would be 6.5 and not 3.0.
    EXPECT_FLOAT_EQ(oScene.World().GetInvalidatedBounds().m_v3Max.m_fX, 3.0f);
    oScene.World().UnregisterNavMesh(oFloor.m_oMesh);
}

TEST(xDetourWorldTest, UnregisteringAMeshTerminatesItsRequests)
{
    xCDetourWorld oWorld;
    xSWallFloorMesh oFloor;
    oWorld.RegisterNavMesh(oFloor.m_oMesh);
    EXPECT_EQ(oFloor.m_oMesh.m_pWorld, &oWorld);
    xCDetourRequest* const pRequest = oWorld.CreateRequest();
    EXPECT_EQ(pRequest->GetWorld(), &oWorld);
    ASSERT_TRUE(pRequest->Initialize(oFloor.m_oMesh));
    ASSERT_TRUE(pRequest->FindPath(xCVec3(2.0f, 0.0f, 2.0f), xCVec3(4.0f, 0.0f, 3.0f), xCDetourRequestProfile()));
    EXPECT_EQ(oFloor.m_oMesh.GetRequests().GetCount(), 1u);

    oWorld.UnregisterNavMesh(oFloor.m_oMesh);
    EXPECT_EQ(pRequest->GetState(), xSDetourRequestState::NotAvailable);
    // Both sides drop the link: the request loses its mesh and points, and the mesh loses the
    // request and its world. The request object itself lives on until the world that made it
    // destroys it.
    EXPECT_EQ(pRequest->GetNavMesh(), nullptr);
    EXPECT_EQ(pRequest->GetPointCount(), 0u);
    EXPECT_EQ(oFloor.m_oMesh.GetRequests().GetCount(), 0u);
    EXPECT_EQ(oFloor.m_oMesh.m_pWorld, nullptr);
    oWorld.DestroyRequest(*pRequest);
}

TEST(xDetourWorldTest, EditsAndCountsSelectEnabledMeshesUnlessAllAreAsked)
{
    xCDetourWorld oWorld;
    xSWallFloorMesh oOn(0x01), oOff(0x01);
    oOff.m_oMesh.m_bEnabled = false;
    oWorld.RegisterNavMesh(oOn.m_oMesh);
    oWorld.RegisterNavMesh(oOff.m_oMesh);
    xCBox3 const oBox(xCVec3(-1.0f, -1.0f, -1.0f), xCVec3(20.0f, 2.0f, 20.0f));
    unsigned uOn = 0, uAll = 0;
    ASSERT_TRUE(oWorld.CountPolygonsInBounds(oBox, xCDetourAreaParams(false, false, false), uOn));
    ASSERT_TRUE(oWorld.CountPolygonsInBounds(oBox, xCDetourAreaParams(false, true, false), uAll));
    EXPECT_GT(uOn, 0u);
    // Both meshes are built alike, so including the disabled one, which the second argument asks
    // for, exactly doubles the count.
    EXPECT_EQ(uAll, 2 * uOn);

    oWorld.ChangeAreaFlagsInBounds(oBox, xCDetourChangeAreaFlagsParams(false, false, false, 0x08, 0x08));
    xUInt8 uFlags = 0;
    // The meshes are asked directly, so each one's own flags can be read although they overlap.
    // The edit sets bit 3 under its mask: 0x01 becomes 0x09 in the enabled mesh and stays 0x01 in
    // the other.
    ASSERT_TRUE(oOn.m_oMesh.FindFlagsFromPosition(xCVec3(2.0f, 0.0f, 2.0f), c_v3Ext, uFlags));
    EXPECT_EQ(uFlags, 0x09);
    ASSERT_TRUE(oOff.m_oMesh.FindFlagsFromPosition(xCVec3(2.0f, 0.0f, 2.0f), c_v3Ext, uFlags));
    EXPECT_EQ(uFlags, 0x01);

    // The oriented form, placed by a matrix, with all meshes.
    xCOBox3 const oOriented(xCMatrix4::Identity, oBox);
    oWorld.ChangeAreaFlagsInBounds(oOriented, xCDetourChangeAreaFlagsParams(false, true, false, 0x10, 0x10));
    ASSERT_TRUE(oOff.m_oMesh.FindFlagsFromPosition(xCVec3(2.0f, 0.0f, 2.0f), c_v3Ext, uFlags));
    // 0x11 and not 0x19: the first edit passed this mesh by and only the second reached it.
    EXPECT_EQ(uFlags, 0x11);
}
