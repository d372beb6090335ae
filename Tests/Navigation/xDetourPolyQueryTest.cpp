// Polygon queries and flag edits of a tiled mesh: boxes that touch or hold
// a polygon, the two-cell margin of inside-only searches, capacities, masks
// and positions far from any polygon.
#include "Tests/Navigation/xDetourPathFixtures.h"

#include <recastnavigation/DetourNavMeshQuery.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

using namespace xDetourTest;

namespace
{
class xDetourPolyQueryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_GT(m_oFloor.m_iInserted, 0);
        ASSERT_TRUE(Mesh().FindPolyRefFromPosition(xCVec3(2.0f, 0.0f, 2.0f), xCVec3(1.0f, 2.0f, 1.0f), m_uRef));
        ASSERT_NE(m_uRef, 0u);
        dtMeshTile const* pTile = nullptr;
        dtPoly const* pPoly = nullptr;
        ASSERT_TRUE(Mesh().GetTileAndPolyByRef(m_uRef, pTile, pPoly));
        xCTVector<xCVec3> vVertices;
        xCDetourNavMeshByTiles::GetPolyVertices(*pTile, *pPoly, vVertices);
        ASSERT_GE(vVertices.GetCount(), 3u);
        m_oBounds = xCBox3::Inverted;
        for (xCVec3 const& v : vVertices)
        {
            m_oBounds.m_v3Min = xCVec3(std::min(m_oBounds.m_v3Min.m_fX, v.m_fX), std::min(m_oBounds.m_v3Min.m_fY, v.m_fY),
                                       std::min(m_oBounds.m_v3Min.m_fZ, v.m_fZ));
            m_oBounds.m_v3Max = xCVec3(std::max(m_oBounds.m_v3Max.m_fX, v.m_fX), std::max(m_oBounds.m_v3Max.m_fY, v.m_fY),
                                       std::max(m_oBounds.m_v3Max.m_fZ, v.m_fZ));
        }
        m_oBounds.m_v3Min.m_fY -= 0.5f;
        m_oBounds.m_v3Max.m_fY += 0.5f;
        // The polygon must be wide enough to stick out of half of it by more than two cells.
        ASSERT_GT(m_oBounds.m_v3Max.m_fX - m_oBounds.m_v3Min.m_fX, 2.0f);
    }
    xCDetourNavMeshByTiles& Mesh() { return m_oFloor.m_oMesh; }
    bool Holds(xCBox3 const& box, bool insideOnly)
    {
        unsigned auRefs[xCDetourNavMeshByTiles::c_iMaxPolysInBounds];
        int iCount = 0;
        EXPECT_TRUE(Mesh().FindPolyRefsInBounds(box, insideOnly, false, auRefs, 1000, iCount));
        return std::find(auRefs, auRefs + iCount, m_uRef) != auRefs + iCount;
    }

    xSWallFloorMesh m_oFloor;
    unsigned m_uRef = 0;
    xCBox3 m_oBounds;
};
} // namespace

TEST_F(xDetourPolyQueryTest, BoxesThatTouchOrHoldAPolygon)
{
    float const fCell = Mesh().GetConfig().GetProbeCellWidth();
    xCBox3 oHalf = m_oBounds;
    oHalf.m_v3Max.m_fX = 0.5f * (m_oBounds.m_v3Min.m_fX + m_oBounds.m_v3Max.m_fX);
    xCBox3 oSlightlySmaller = m_oBounds;
    oSlightlySmaller.m_v3Min.m_fX += 1.5f * fCell;
    oSlightlySmaller.m_v3Max.m_fZ -= 1.5f * fCell;
    xCBox3 oSmallerByThreeCells = m_oBounds;
    oSmallerByThreeCells.m_v3Max.m_fX -= 3.0f * fCell;
    struct xSCase
    {
        char const* m_szName;
        xCBox3 m_oBox;
        bool m_bAny, m_bInsideOnly;
    };
    for (xSCase const& c : {xSCase{"whole", m_oBounds, true, true}, xSCase{"half", oHalf, true, false},
                            xSCase{"less than two cells smaller", oSlightlySmaller, true, true},
                            xSCase{"three cells smaller", oSmallerByThreeCells, true, false}})
    {
        SCOPED_TRACE(c.m_szName);
        EXPECT_EQ(Holds(c.m_oBox, false), c.m_bAny);
        EXPECT_EQ(Holds(c.m_oBox, true), c.m_bInsideOnly);
    }
    // The walkable radius grows the box by more than the missing three cells.
    unsigned auRefs[1000];
    int iCount = 0;
    ASSERT_TRUE(Mesh().FindPolyRefsInBounds(oSmallerByThreeCells, true, true, auRefs, 1000, iCount));
    EXPECT_NE(std::find(auRefs, auRefs + iCount, m_uRef), auRefs + iCount);

    // The oriented form, placed by a translation.
    xCMatrix4 oMove = xCMatrix4::Identity;
    oMove.SetTranslation(xCVec3(1.0f, 0.0f, 1.0f));
    xCBox3 const oLocal(m_oBounds.m_v3Min - xCVec3(1.0f, 0.0f, 1.0f), m_oBounds.m_v3Max - xCVec3(1.0f, 0.0f, 1.0f));
    ASSERT_TRUE(Mesh().FindPolyRefsInBounds(xCOBox3(oMove, oLocal), true, false, auRefs, 1000, iCount));
    EXPECT_NE(std::find(auRefs, auRefs + iCount, m_uRef), auRefs + iCount);
}

TEST_F(xDetourPolyQueryTest, CapacitiesMasksAndFarPositions)
{
    xCBox3 const oAll(xCVec3(-1.0f, -2.0f, -1.0f), xCVec3(20.0f, 2.0f, 20.0f));
    unsigned uAll = 0;
    ASSERT_TRUE(Mesh().CountPolygonsInBounds(oAll, false, false, uAll));
    ASSERT_GT(uAll, 2u);
    unsigned auRefs[2] = {};
    int iCount = 0;
    ASSERT_TRUE(Mesh().FindPolyRefsInBounds(oAll, false, false, auRefs, 2, iCount));
    EXPECT_EQ(iCount, 2);

    // Mask 0 keeps the area, and still writes it as the flags of every polygon it is given.
    xUInt8 uFlags = 0;
    ASSERT_TRUE(dtStatusSucceed(Mesh().GetNavMesh()->setPolyFlags(m_uRef, 0x30)));
    Mesh().ChangeAreaFlags(&m_uRef, 1, 0x3F, 0x00);
    ASSERT_TRUE(Mesh().FindFlagsFromPolyRef(m_uRef, uFlags));
    EXPECT_EQ(uFlags, 0x01);
    Mesh().ChangeAreaFlags(&m_uRef, 1, 0x06, 0x04);
    ASSERT_TRUE(Mesh().FindFlagsFromPolyRef(m_uRef, uFlags));
    EXPECT_EQ(uFlags, 0x05);
    unsigned char uArea = 0;
    ASSERT_TRUE(dtStatusSucceed(Mesh().GetNavMesh()->getPolyArea(m_uRef, &uArea)));
    EXPECT_EQ(uArea, 0x05);
    // A reference that names nothing changes nothing and fails to read.
    unsigned const uBad = 0xFFFFFFFFu;
    Mesh().ChangeAreaFlags(&uBad, 1, 0x3F, 0x3F);
    EXPECT_FALSE(Mesh().FindFlagsFromPolyRef(uBad, uFlags));

    unsigned uFar = 99;
    xCVec3 const v3Far(100.0f, 0.0f, 100.0f);
    EXPECT_TRUE(Mesh().FindPolyRefFromPosition(v3Far, xCVec3(1.0f, 1.0f, 1.0f), uFar));
    EXPECT_EQ(uFar, 0u);
    EXPECT_FALSE(Mesh().FindFlagsFromPosition(v3Far, xCVec3(1.0f, 1.0f, 1.0f), uFlags));
    xCVec3 v3On;
    EXPECT_FALSE(Mesh().GetPolyPosFromPosition(v3Far, xCVec3(1.0f, 1.0f, 1.0f), v3On));
    ASSERT_TRUE(Mesh().GetPolyPosFromPosition(xCVec3(2.0f, 0.7f, 2.0f), xCVec3(1.0f, 1.0f, 1.0f), v3On));
    EXPECT_NEAR(v3On.m_fY, 0.0f, 0.3f);
    EXPECT_NEAR(v3On.m_fX, 2.0f, 1e-3f);

    unsigned uSalt = 0, uTile = 0, uPoly = 0;
    dtMeshTile const* pTile = nullptr;
    dtPoly const* pPoly = nullptr;
    ASSERT_TRUE(Mesh().GetTileAndPolyByRef(m_uRef, pTile, pPoly));
    EXPECT_EQ(Mesh().DecodePolyRef(m_uRef, uSalt, uTile, uPoly), unsigned(pPoly - pTile->polys));
    EXPECT_EQ(uSalt, pTile->salt);

    // Refreshing a box writes flags and area of the polygons in it.
    Mesh().RefreshTileFlags(xCBox3(xCVec3(1.5f, -1.0f, 1.5f), xCVec3(2.5f, 1.0f, 2.5f)), 0x08);
    ASSERT_TRUE(Mesh().FindFlagsFromPolyRef(m_uRef, uFlags));
    EXPECT_EQ(uFlags, 0x08);
}

// The mesh keeps one query between position queries: two threads asking at
// once, and a query asked from inside another's call, answer as a lone call.
TEST_F(xDetourPolyQueryTest, KeptQueryAnswersAloneAcrossThreadsAndNestedCalls)
{
    xCVec3 const v3Extent(1.0f, 2.0f, 1.0f);
    std::vector<xCVec3> vPoints;
    for (int i = 0; i < 64; ++i)
        vPoints.emplace_back(0.5f + 0.25f * float(i % 16), 0.0f, 0.5f + 3.0f * float(i / 16));
    std::vector<unsigned> vAlone(vPoints.size());
    for (size_t i = 0; i < vPoints.size(); ++i)
        ASSERT_TRUE(Mesh().FindPolyRefFromPosition(vPoints[i], v3Extent, vAlone[i]));

    std::vector<unsigned> vThreads[2] = {std::vector<unsigned>(vPoints.size()), std::vector<unsigned>(vPoints.size())};
    auto const fAsk = [&](std::vector<unsigned>& out) {
        for (int iRound = 0; iRound < 20; ++iRound)
            for (size_t i = 0; i < vPoints.size(); ++i)
                Mesh().FindPolyRefFromPosition(vPoints[i], v3Extent, out[i]);
    };
    std::thread oOther(fAsk, std::ref(vThreads[1]));
    fAsk(vThreads[0]);
    oOther.join();
    EXPECT_EQ(vThreads[0], vAlone);
    EXPECT_EQ(vThreads[1], vAlone);

    // The outer call holds the kept query while the inner one runs.
    unsigned uInner = 0;
    bool const bOuter = Mesh().m_oNearestQuery.Use(Mesh().GetNavMesh(), 2, [&](dtNavMeshQuery& query) {
        EXPECT_TRUE(Mesh().FindPolyRefFromPosition(vPoints[5], v3Extent, uInner));
        dtQueryFilter const oFilter;
        dtPolyRef uOuter = 0;
        EXPECT_TRUE(dtStatusSucceed(query.findNearestPoly(&vPoints[9].m_fX, &v3Extent.m_fX, &oFilter, &uOuter, nullptr)));
        EXPECT_EQ(uOuter, vAlone[9]);
        return true;
    });
    EXPECT_TRUE(bOuter);
    EXPECT_EQ(uInner, vAlone[5]);
}
