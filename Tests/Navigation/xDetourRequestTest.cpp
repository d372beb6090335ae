// Path requests: searches on a floor with a wall, their failures, the
// profile's settings and stored form, and the re-sampling on polygons.
#include "Tests/Navigation/xDetourPathFixtures.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace xDetourTest;

namespace
{
// Each test gets its own floor, scene, request and profile, so settings or mesh changes made by
// one test don't reach the next. Members are destroyed in reverse order, the scene before the
// floor whose mesh is registered in it.
class xDetourRequestTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_GT(m_oFloor.m_iInserted, 0);
        m_oScene.World().RegisterNavMesh(m_oFloor.m_oMesh);
        m_pRequest = m_oScene.World().CreateRequest();
        // Binding needs a mesh that already has its Detour mesh, hence the check on inserted tiles
        // at the top. Tests start with the request in the Available state.
        ASSERT_TRUE(m_pRequest->Initialize(m_oFloor.m_oMesh));
    }
    void TearDown() override { m_oScene.World().DestroyRequest(*m_pRequest); }

    xSWallFloorMesh m_oFloor;
    xSNavScene m_oScene;
    // The world creates and destroys the request; the fixture only borrows the pointer and hands
    // it back in TearDown.
    xCDetourRequest* m_pRequest = nullptr;
    xCDetourRequestProfile m_oProfile;
};
} // namespace

TEST(xDetourRequestStateTest, LabelsAndColours)
{
    struct xSCase
    {
        unsigned m_uState;
        char const* m_szLabel;
        xCColor m_oColor;
    };
    // States 0 and 4 share red, so the colour alone doesn't identify a state; the label does.
    for (xSCase const& c : {xSCase{0, "NotAvailable", xColors::Red}, xSCase{1, "Available", xColors::Yellow},
                            xSCase{2, "PathNotFound", xColors::Orange}, xSCase{3, "PathFound", xColors::Green},
                            xSCase{4, "PathFoundNearEnd", xColors::Red}})
    {
        EXPECT_STREQ(xSDetourRequestState::GetLabel(c.m_uState), c.m_szLabel);
        EXPECT_TRUE(xSDetourRequestState::GetColor(c.m_uState) == c.m_oColor) << c.m_szLabel;
    }
    // A state beyond the last one has no label but a null pointer, which callers must check before
    // printing it.
    EXPECT_EQ(xSDetourRequestState::GetLabel(5), nullptr);
}

TEST_F(xDetourRequestTest, APathAroundTheWallIsFoundAndLongerThanTheStraightLine)
{
    EXPECT_EQ(m_pRequest->GetState(), xSDetourRequestState::Available);
    xCVec3 const v3Start(2.0f, 0.0f, 2.0f), v3End(2.0f, 0.0f, 17.0f);
    // Start and end are 15 m apart in a straight line at x = 2, but the wall lies between them. A
    // path of only two points would mean that the search had gone through it.
    ASSERT_TRUE(m_pRequest->FindPath(v3Start, v3End, m_oProfile));
    EXPECT_EQ(m_pRequest->GetState(), xSDetourRequestState::PathFound);
    ASSERT_GE(m_pRequest->GetPointCount(), 3u);
    // Round the wall: about 13 m out to the passage, 6 m through it, 13 m back.
    EXPECT_GT(m_pRequest->GetPathLength(), 30.0f);
    ExpectNear(m_pRequest->GetPoint(0), v3Start, 1e-3f);
    xCVec3 const& rLast = m_pRequest->GetPoint(m_pRequest->GetPointCount() - 1);
    // The end is compared exactly: when it can be reached, the path ends on the very point asked
    // for. The start may differ by a millimetre.
    EXPECT_TRUE(rLast.m_fX == v3End.m_fX && rLast.m_fY == v3End.m_fY && rLast.m_fZ == v3End.m_fZ);
    EXPECT_FALSE(m_pRequest->GetCorridor().IsEmpty());
    EXPECT_EQ(m_pRequest->GetSegmentFlags(0), 0);
    // The path passes through the passage.
    bool bPassage = false;
    // The straight line would keep x at 2, so a point beyond x = 14 shows that the path took the
    // detour.
    for (unsigned i = 0; i < m_pRequest->GetPointCount(); ++i)
        bPassage = bPassage || m_pRequest->GetPoint(i).m_fX > 14.0f;
    EXPECT_TRUE(bPassage);
    // No two points merge.
    for (unsigned k = 0; k + 1 < m_pRequest->GetPointCount(); ++k)
        EXPECT_GT(m_pRequest->_GetSegmentLength(k), 1e-6f);

    // Clearing removes the points but leaves the state at PathFound. Code that wants to know
    // whether there is a path to walk must look at the point count, not only at the state.
    m_pRequest->ClearFoundPath();
    EXPECT_EQ(m_pRequest->GetPointCount(), 0u);
    EXPECT_EQ(m_pRequest->GetPathLength(), 0.0f);
    EXPECT_EQ(m_pRequest->GetState(), xSDetourRequestState::PathFound);
}

TEST_F(xDetourRequestTest, EndsOffTheMeshAndSearchExtents)
{
    xCVec3 const v3Start(2.0f, 0.0f, 2.0f);
    // Under the wall, 1.6 m beside the south floor's edge.
    xCVec3 const v3Off(2.0f, 0.0f, 8.0f);
    // The default end extent is 1 m, which doesn't reach the floor 1.6 m away; the 2 m set below
    // does.
    EXPECT_FALSE(m_pRequest->FindPath(v3Start, v3Off, m_oProfile));
    EXPECT_EQ(m_pRequest->GetState(), xSDetourRequestState::PathNotFound);
    EXPECT_EQ(m_pRequest->GetPointCount(), 0u);

    m_oProfile.SetEndPolyExtent(xCVec3(2.0f, 2.0f, 2.0f));
    ASSERT_TRUE(m_pRequest->FindPath(v3Start, v3Off, m_oProfile));
    // FindPath also returns true when it only gets near the end, so the state is what tells the
    // two results apart.
    EXPECT_EQ(m_pRequest->GetState(), xSDetourRequestState::PathFoundNearEnd);
    xCVec3 const& rLast = m_pRequest->GetPoint(m_pRequest->GetPointCount() - 1);
    // The path ends on the floor's edge, at about z = 8 - 1.6 = 6.4, and not at the point asked
    // for. The lookup with a narrow extent confirms that this last point is on the mesh.
    EXPECT_LT(rLast.m_fZ, 7.0f);
    xUInt8 uFlags = 0;
    EXPECT_TRUE(m_oFloor.m_oMesh.FindFlagsFromPosition(rLast, xCVec3(0.05f, 0.5f, 0.05f), uFlags));

    // An extent of 0 takes only points on polygons.
    m_oProfile.SetEndPolyExtent(xCVec3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(m_pRequest->FindPath(v3Start, v3Off, m_oProfile));
    unsigned uRef = 0;
    xCVec3 v3OnPoly;
    // The end must lie exactly on a polygon for an extent of 0, so the point comes from the mesh
    // with its real height instead of an assumed y of 0.
    ASSERT_TRUE(m_oFloor.m_oMesh.FindPolyRefFromPosition(xCVec3(4.0f, 0.0f, 3.0f), xCVec3(1.0f, 2.0f, 1.0f), uRef,
                                                         &v3OnPoly));
    EXPECT_TRUE(m_pRequest->FindPath(v3Start, v3OnPoly, m_oProfile));
    // The extent of 0 holds for the height too: the same spot 3 m higher is refused.
    EXPECT_FALSE(m_pRequest->FindPath(v3Start, v3OnPoly + xCVec3(0.0f, 3.0f, 0.0f), m_oProfile));
}

TEST_F(xDetourRequestTest, FailuresLeaveNoPath)
{
    xCVec3 const v3Start(2.0f, 0.0f, 2.0f);
    float const fNan = std::numeric_limits<float>::quiet_NaN();
    float const fInf = std::numeric_limits<float>::infinity();
    struct xSCase
    {
        char const* m_szName;
        xCVec3 m_v3Start, m_v3End;
    };
    // The cases cover a path without length, a start with no polygon in reach, and coordinates
    // that are not finite. The last two kinds appear once in the start or end and must be refused
    // like any other bad input.
    for (xSCase const& c : {xSCase{"same point", v3Start, v3Start},
                            xSCase{"closer than the library tells apart", v3Start, v3Start + xCVec3(1e-5f, 0.0f, 0.0f)},
                            xSCase{"start far off", xCVec3(2.0f, 0.0f, 40.0f), v3Start},
                            xSCase{"not a number", v3Start, xCVec3(fNan, 0.0f, 2.0f)},
                            xSCase{"infinite", xCVec3(2.0f, fInf, 2.0f), v3Start}})
    {
        SCOPED_TRACE(c.m_szName);
        // A path is found first in each case, so that the empty result afterwards proves that a
        // failed search also removes the previous path.
        ASSERT_TRUE(m_pRequest->FindPath(v3Start, xCVec3(4.0f, 0.0f, 3.0f), m_oProfile));
        EXPECT_FALSE(m_pRequest->FindPath(c.m_v3Start, c.m_v3End, m_oProfile));
        EXPECT_EQ(m_pRequest->GetState(), xSDetourRequestState::PathNotFound);
        EXPECT_EQ(m_pRequest->GetPointCount(), 0u);
    }
}

TEST_F(xDetourRequestTest, TerminateAndRebindAndMeshRefreshes)
{
    ASSERT_TRUE(m_pRequest->FindPath(xCVec3(2.0f, 0.0f, 2.0f), xCVec3(2.0f, 0.0f, 17.0f), m_oProfile));
    // The second argument decides which paths a refresh drops: 1 leaves this complete path alone,
    // AllPaths clears it.
    m_oFloor.m_oMesh.RefreshRequest(0, 1);
    EXPECT_NE(m_pRequest->GetPointCount(), 0u);
    m_oFloor.m_oMesh.RefreshRequest(0, xSDetourRequestStateRefresh::AllPaths);
    EXPECT_EQ(m_pRequest->GetPointCount(), 0u);

    // Terminating unbinds the request and also takes it off the mesh's list, so later refreshes of
    // the mesh no longer reach it.
    m_pRequest->Terminate();
    EXPECT_EQ(m_pRequest->GetState(), xSDetourRequestState::NotAvailable);
    EXPECT_EQ(m_oFloor.m_oMesh.GetRequests().GetCount(), 0u);
    // Unbound, a search fails and the request stays not available.
    EXPECT_FALSE(m_pRequest->FindPath(xCVec3(2.0f, 0.0f, 2.0f), xCVec3(4.0f, 0.0f, 3.0f), m_oProfile));
    EXPECT_EQ(m_pRequest->GetState(), xSDetourRequestState::NotAvailable);
    // On an unbound request this does nothing, so it can be called without looking at the state
    // first.
    m_pRequest->TerminateIfAvailable();
    EXPECT_EQ(m_pRequest->GetState(), xSDetourRequestState::NotAvailable);

    // A mesh without a Detour mesh cannot take the request: nothing changes.
    xCDetourNavMeshByTiles oEmpty;
    EXPECT_FALSE(m_pRequest->Initialize(oEmpty));
    EXPECT_EQ(m_pRequest->GetNavMesh(), nullptr);
    ASSERT_TRUE(m_pRequest->Initialize(m_oFloor.m_oMesh));
    EXPECT_EQ(m_pRequest->GetState(), xSDetourRequestState::Available);
    // Binding again enters the request once; the failed attempt on the empty mesh has left no
    // entry behind.
    EXPECT_EQ(m_oFloor.m_oMesh.GetRequests().GetCount(), 1u);

    // Bound again on the same mesh, its kept query finds the same path as at
    // first, after a failed search too.
    ASSERT_TRUE(m_pRequest->FindPath(xCVec3(2.0f, 0.0f, 2.0f), xCVec3(2.0f, 0.0f, 17.0f), m_oProfile));
    // The points are copied out because the next search overwrites the request's own array.
    std::vector<xCVec3> vFirst;
    for (unsigned i = 0; i < m_pRequest->GetPointCount(); ++i)
        vFirst.push_back(m_pRequest->GetPoint(i));
    // Under the wall: the search fails.
    EXPECT_FALSE(m_pRequest->FindPath(xCVec3(2.0f, 0.0f, 2.0f), xCVec3(2.0f, 0.0f, 8.0f), m_oProfile));
    m_pRequest->Terminate();
    ASSERT_TRUE(m_pRequest->Initialize(m_oFloor.m_oMesh));
    ASSERT_TRUE(m_pRequest->FindPath(xCVec3(2.0f, 0.0f, 2.0f), xCVec3(2.0f, 0.0f, 17.0f), m_oProfile));
    // The counts must agree before the loop compares by index. The points are then compared
    // exactly, so anything left in the kept query by the failed search would show as a difference.
    ASSERT_EQ(m_pRequest->GetPointCount(), vFirst.size());
    for (unsigned i = 0; i < vFirst.size(); ++i)
        EXPECT_EQ(m_pRequest->GetPoint(i), vFirst[i]) << i;
}

// A new Detour mesh (a grid laid out again) unbinds the requests whose
// queries pointed at the old one; they bind again like new ones.
TEST_F(xDetourRequestTest, ANewDetourMeshUnbindsTheRequests)
{
    ASSERT_TRUE(m_pRequest->FindPath(xCVec3(2.0f, 0.0f, 2.0f), xCVec3(2.0f, 0.0f, 17.0f), m_oProfile));
    // The tiles are taken out of the old Detour mesh before BuildGrid replaces it.
    for (auto& pTile : m_oFloor.m_vpTiles)
        pTile->RemoveFromNavMesh(m_oFloor.m_oMesh);
    m_oFloor.m_oMesh.BuildGrid();
    ASSERT_NE(m_oFloor.m_oMesh.GetNavMesh(), nullptr);
    EXPECT_EQ(m_pRequest->GetState(), xSDetourRequestState::NotAvailable);
    EXPECT_EQ(m_pRequest->GetNavMesh(), nullptr);
    EXPECT_EQ(m_pRequest->GetPointCount(), 0u);
    EXPECT_EQ(m_oFloor.m_oMesh.GetRequests().GetCount(), 0u);
    // Unbound requests don't bind themselves to the new mesh: searches fail until Initialize is
    // called again.
    EXPECT_FALSE(m_pRequest->FindPath(xCVec3(2.0f, 0.0f, 2.0f), xCVec3(2.0f, 0.0f, 17.0f), m_oProfile));
    EXPECT_TRUE(m_pRequest->Initialize(m_oFloor.m_oMesh));
}

TEST_F(xDetourRequestTest, ResampledPathsLieOnThePolygonsAndStayWithinTheArrays)
{
    xCVec3 const v3Start(2.0f, 0.0f, 2.0f), v3End(2.0f, 0.0f, 17.0f);
    ASSERT_TRUE(m_pRequest->FindPath(v3Start, v3End, m_oProfile));
    float const fLength = m_pRequest->GetPathLength();
    // The plain search comes first to supply the lengths for the bounds below. A path of n points
    // has n - 1 segments, so the last one has index n - 2.
    float const fLastSegment = m_pRequest->_GetSegmentLength(m_pRequest->GetPointCount() - 2);
    // The fourth argument asks for the path to be sampled again along the polygons.
    ASSERT_TRUE(m_pRequest->FindPath(v3Start, v3End, m_oProfile, true));
    unsigned const uCount = m_pRequest->GetPointCount();
    // One sample about every 2 m up to the last corner, start and end kept.
    EXPECT_GE(uCount, 2u + unsigned((fLength - fLastSegment) / 2.0f) - 2u);
    EXPECT_LE(uCount, 2u + unsigned(fLength / 2.0f) + 1u);
    // The loop leaves out the final gap, from the last sample to the end point, because sampling
    // stops at the last corner and that gap may be longer.
    for (unsigned i = 1; i + 2 < uCount; ++i)
        EXPECT_LT((m_pRequest->GetPoint(i + 1) - m_pRequest->GetPoint(i)).GetNorm(), 2.2f) << i;
    ExpectNear(m_pRequest->GetPoint(0), v3Start, 1e-3f);
    ExpectNear(m_pRequest->GetPoint(uCount - 1), v3End, 1e-6f);
    for (unsigned i = 0; i < uCount; ++i)
    {
        EXPECT_EQ(m_pRequest->GetSegmentFlags(i), 0);
        EXPECT_NEAR(m_pRequest->GetPoint(i).m_fY, 0.0f, 0.3f);
    }

    // A long zigzag (about 900 m) outgrows the arrays: 248 samples at most.
    m_pRequest->m_uPointCount = 0;
    // The points go straight into the array, without a search. Their x alternates between 16 and
    // 1, so the 59 segments of about 15 m add up to some 885 m. At one sample every 2 m that would
    // be over 440 points.
    for (unsigned i = 0; i < 60; ++i)
        m_pRequest->m_av3Points[m_pRequest->m_uPointCount++] = xCVec3(i % 2 ? 1.0f : 16.0f, 0.0f, 1.0f + 0.05f * float(i));
    m_pRequest->ComputePathWithPolyHeight();
    EXPECT_EQ(m_pRequest->GetPointCount(), xCDetourRequest::c_uMaxPoints);
}

TEST(xDetourRequestProfileTest, SettersRefuseNegativeExtentsAndAreasBeyondTheFilter)
{
    xCDetourRequestProfile oProfile;
    oProfile.Ui_SetExtendMaxStartPoint(xCVec3(2.0f, 0.0f, 3.0f));
    // One negative component makes the setter refuse the whole vector, so the end extent keeps its
    // default of 1 on all axes.
    oProfile.Ui_SetExtendMaxEndPoint(xCVec3(1.0f, -0.1f, 1.0f));
    ExpectNear(oProfile.Ui_GetExtendMaxStartPoint(), xCVec3(2.0f, 0.0f, 3.0f));
    ExpectNear(oProfile.Ui_GetExtendMaxEndPoint(), xCVec3(1.0f, 1.0f, 1.0f));
    // The plain setter doesn't check and stores the negative value; only the Ui_ setters refuse
    // it.
    oProfile.SetEndPolyExtent(xCVec3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(oProfile.GetEndPolyExtent().m_fX, -1.0f);

    oProfile.SetCostArea(63, 4.0f);
    // Detour's filter has areas 0 to 63, so 64 must be ignored instead of being written past the
    // cost table. Area 0 still costing 1 shows that the index doesn't wrap round either.
    oProfile.SetCostArea(64, 9.0f);
    EXPECT_EQ(oProfile.GetFilter().getAreaCost(63), 4.0f);
    EXPECT_EQ(oProfile.GetFilter().getAreaCost(0), 1.0f);
}

TEST(xDetourRequestProfileTest, StoredFormKeepsExtentsFlagsAndCostsAndRefusesBadCosts)
{
    xCDetourRequestProfile oProfile;
    oProfile.SetStartPolyExtent(xCVec3(0.5f, 2.0f, 0.5f));
    oProfile.SetEndPolyExtent(xCVec3(3.0f, 1.0f, 3.0f));
    oProfile.GetFilter().setIncludeFlags(0x0F);
    oProfile.GetFilter().setExcludeFlags(0x20);
    oProfile.SetCostArea(4, 2.5f);
    // The setter accepts a negative cost. It is replaced by the default of 1 only when the stored
    // form is loaded, as checked below.
    oProfile.SetCostArea(63, -2.0f);
    xSTestRoundTrip const oTrip = xTestRoundTrip(oProfile);
    ASSERT_TRUE(oTrip.m_bText);
    ASSERT_TRUE(oTrip.m_bBinary);
    for (xISerializable* pLoaded : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const& rLoaded = static_cast<xCDetourRequestProfile const&>(*pLoaded);
        ExpectNear(rLoaded.GetStartPolyExtent(), xCVec3(0.5f, 2.0f, 0.5f));
        ExpectNear(rLoaded.GetEndPolyExtent(), xCVec3(3.0f, 1.0f, 3.0f));
        EXPECT_EQ(rLoaded.GetFilter().getIncludeFlags(), 0x0F);
        EXPECT_EQ(rLoaded.GetFilter().getExcludeFlags(), 0x20);
        EXPECT_EQ(rLoaded.GetFilter().getAreaCost(4), 2.5f);
        // Detour's search is not meant for negative or infinite costs.
        EXPECT_EQ(rLoaded.GetFilter().getAreaCost(63), 1.0f);
    }
    // The loaded objects belong to the test and are destroyed after their last use.
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});

    // The text form has no infinity; the binary form carries one.
    oProfile.SetCostArea(62, std::numeric_limits<float>::infinity());
    oProfile.SetCostArea(61, std::numeric_limits<float>::quiet_NaN());
    xSTestRoundTrip const oBinary = xTestRoundTrip(oProfile);
    // Only the binary result is required here, because the text form can't carry these costs.
    ASSERT_TRUE(oBinary.m_bBinary);
    auto const& rLoaded = static_cast<xCDetourRequestProfile const&>(*oBinary.m_pFromBinary);
    EXPECT_EQ(rLoaded.GetFilter().getAreaCost(62), 1.0f);
    EXPECT_EQ(rLoaded.GetFilter().getAreaCost(61), 1.0f);
    // A bad cost is replaced on its own: the valid 2.5 beside it survives.
    EXPECT_EQ(rLoaded.GetFilter().getAreaCost(4), 2.5f);
    xTestDestroyObjects({oBinary.m_pFromText, oBinary.m_pFromBinary});
}

TEST(xDetourRequestMathTest, CompensationCoefficient)
{
    // The first argument is the distance from the corner, the second the radius. At the corner the
    // shift is 0.2929 of the radius, 0.879 for a radius of 3. At a distance equal to the radius it
    // is 0, so the rounded part joins the straight segment without a jump.
    EXPECT_NEAR(_xCompensationCoeff(0.0f, 1.0f), 1.0f - std::cos(0.7853982f), 1e-6f);
    EXPECT_NEAR(_xCompensationCoeff(2.0f, 2.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(_xCompensationCoeff(0.0f, 3.0f), 0.2928932f * 3.0f, 1e-5f);
}
