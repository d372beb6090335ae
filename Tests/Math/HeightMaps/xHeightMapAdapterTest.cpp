// The height map's editor adapters: the whole map (pick, draw, move) and its
// grid points (pick, draw, vertical move).
#include "Common/Basis/Editing/xMetaAspect.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Basis/Reflection/xTypedPtr.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/HeightMaps/xHeightMap.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Math/Editing/xPick3dAccess.h"
#include "Common/Math/Editing/xTransform3dAccess.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Math/Editing/xEditAdapterTestUtils.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace xEditTest;

// GoogleTest builds a new fixture for each test, so every test starts from the same map and may
// change it freely.
class xHeightMapAdapterTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }

    // 2 x 1 tiles of 2 x 1 at corner (10, 1, 20); heights 0 .. 5.
    xHeightMapAdapterTest() : m_oMap(xCVec2(2.0f, 1.0f), xCUInt2(2, 1))
    {
        // Two by one tiles need 3 x 2 = 6 grid points. Point (i, j) has index i + 3 * j and lies
        // at (10 + 2 * i, 1 + height, 20 + j), which the expected numbers below rely on.
        m_oMap.m_v3Corner.Set(10.0f, 1.0f, 20.0f);
        for (xUInt i = 0; i < 6; ++i)
            m_oMap.m_vfHeights[i] = xFloat(i);
    }

    // A null aspect addresses the whole map, whose index is 0; the points aspect makes the index
    // select a height. The subject points at the fixture's map, so edits through it land in
    // m_oMap.
    xCSubject Subject(xIMetaAspect const* aspect, xUInt index)
    {
        return xCSubject(xCVariant(xCTypedPtr(&m_oMap, xCTRegisterClass<xCHeightMap>::MetaClass())), aspect, index);
    }

    xCHeightMap m_oMap;
};
} // namespace

TEST_F(xHeightMapAdapterTest, OneSubjectPerHeightUnderThePointsAspect)
{
    xIMetaAspect const* pPoints = xCHeightMap::GetPointsAspect();
    ASSERT_NE(pPoints, nullptr);
    EXPECT_STREQ(pPoints->GetName().Sz(), "Points");
    xCTVector<xCSubject> vSubjects;
    pPoints->GetAdapters(xCVariant(xCTypedPtr(&m_oMap, xCTRegisterClass<xCHeightMap>::MetaClass())), vSubjects);
    ASSERT_EQ(vSubjects.GetCount(), 6u);
    EXPECT_EQ(vSubjects[5].GetAdapterIndex(), 5u);

    xCSubject const oWhole = Subject(nullptr, 0);
    xCSubject const oPoint = Subject(pPoints, 0);
    for (xCSubject const* pSubject : {&oWhole, &oPoint})
    {
        EXPECT_NE(FindApi<xIPick3dAccess>(*pSubject), nullptr);
        EXPECT_NE(FindApi<xIDraw3dAccess>(*pSubject), nullptr);
        EXPECT_NE(FindApi<xIMove3dAccess>(*pSubject), nullptr);
        EXPECT_EQ(FindApi<xIDeleteAccess>(*pSubject), nullptr);
    }
    // Both subjects offer a move access, but it must not be the same adapter: one shifts the
    // corner, the other a single height.
    EXPECT_NE(FindApi<xIMove3dAccess>(oWhole), FindApi<xIMove3dAccess>(oPoint));
}

TEST_F(xHeightMapAdapterTest, PickBoxes)
{
    struct xSCase
    {
        bool bPoint;
        xUInt uIndex;
        xCBox3 oBox;
    };
    // The whole map spans from its corner to (10 + 4, 1 + 5, 20 + 1). Point 4 lies at (12, 5, 21),
    // and its box reaches 0.2 to each side. Index 6 is one past the last height and yields an
    // inverted, thus empty, box.
    xSCase const aCases[] = {
        {false, 0, xCBox3(xCVec3(10, 1, 20), xCVec3(14, 6, 21))},
        // Height 4 is grid point (1, 1).
        {true, 4, xCBox3(xCVec3(11.8f, 4.8f, 20.8f), xCVec3(12.2f, 5.2f, 21.2f))},
        {true, 6, xCBox3::Inverted},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.uIndex);
        xCSubject const oSubject = Subject(c.bPoint ? xCHeightMap::GetPointsAspect() : nullptr, c.uIndex);
        xCOBox3 oBox;
        FindApi<xIPick3dAccess>(oSubject)->GetBoundingBox(oSubject, oBox);
        EXPECT_TRUE(NearBox(oBox.m_b3Box, c.oBox));
    }
}

TEST_F(xHeightMapAdapterTest, TheMapMovesByItsCornerAndAPointOnlyVertically)
{
    xCSubject const oWhole = Subject(nullptr, 0);
    // Moving the map shifts the corner on all three axes; the heights are relative to it and stay
    // as they are.
    FindApi<xIMove3dAccess>(oWhole)->Move(oWhole, xCVec3(1, 2, 3));
    EXPECT_EQ(m_oMap.m_v3Corner, xCVec3(11, 3, 23));

    xCSubject const oPoint = Subject(xCHeightMap::GetPointsAspect(), 4);
    xIMove3dAccess const* pMove = FindApi<xIMove3dAccess>(oPoint);
    xCAxisFreedom const oFreedom = pMove->GetFreedom(oPoint);
    EXPECT_FALSE(oFreedom.IsFree(0));
    EXPECT_TRUE(oFreedom.IsFree(1));
    EXPECT_FALSE(oFreedom.IsFree(2));
    EXPECT_TRUE(FindApi<xIMove3dAccess>(oWhole)->GetFreedom(oWhole).IsFree(0));
    // The x and z parts are dropped and only -1.5 reaches the height: 4 - 1.5 = 2.5.
    pMove->Move(oPoint, xCVec3(7, -1.5f, 9));
    EXPECT_EQ(m_oMap.m_vfHeights[4], 2.5f);
    EXPECT_EQ(m_oMap.m_v3Corner, xCVec3(11, 3, 23));
    // Past the last height nothing changes.
    xCSubject const oPast = Subject(xCHeightMap::GetPointsAspect(), 6);
    // The adapter found for point 4 is reused, since the height to change is chosen by the subject
    // passed in.
    pMove->Move(oPast, xCVec3(0, 1, 0));
    EXPECT_EQ(std::vector<xFloat>(m_oMap.m_vfHeights.begin(), m_oMap.m_vfHeights.end()),
              (std::vector<xFloat>{0, 1, 2, 3, 2.5f, 5}));
}

TEST_F(xHeightMapAdapterTest, DrawingTheGridAndAPoint)
{
    using xRenderTest::xCRecordingImRenderer;
    xCDebugDrawInfo oInfo;
    oInfo.m_oColor = xCColor(1, 0, 0, 1);
    // The two colours differ so that the checks can tell which one was used: grid lines take the
    // draw option's blue, a point takes the info's red.
    oInfo.m_oDrawOpt.m_oColor = xCColor(0, 0, 1, 1);
    // Each call records into a fresh renderer, while oInfo is captured by reference, so selecting
    // the point later affects the next call.
    auto Draw = [&](xCSubject const& subject) {
        xCRecordingImRenderer oRenderer;
        FindApi<xIDraw3dAccess>(subject)->Draw(subject, oRenderer, oInfo);
        return oRenderer.m_aCalls;
    };

    // Lines along z for i = 0 .. 2, then along x for j = 0 .. 1.
    auto vCalls = Draw(Subject(nullptr, 0));
    ASSERT_EQ(vCalls.size(), 5u);
    for (auto const& rCall : vCalls)
    {
        EXPECT_EQ(rCall.m_sName, "DrawLine3d");
        EXPECT_EQ(rCall.m_oColor, xCColor(0, 0, 1, 1));
    }
    // This is the line i = 1 through points 1 and 4, with y = 1 + 1 and 1 + 4. The last call is
    // the row j = 1 through points 3, 4 and 5, drawn as a single line.
    EXPECT_TRUE(NearValues(vCalls[1].m_afValues, {12, 2, 20, 12, 5, 21}));
    EXPECT_TRUE(NearValues(vCalls[4].m_afValues, {10, 4, 21, 12, 5, 21, 14, 6, 21}));

    // A grid whose heights do not match its tiles draws nothing.
    m_oMap.m_vfHeights.SetLength(4, true);
    EXPECT_TRUE(Draw(Subject(nullptr, 0)).empty());
    m_oMap.m_vfHeights.SetLength(6, true);
    // Shrinking to 4 dropped this height, so it is put back before point 5 is drawn.
    m_oMap.m_vfHeights[5] = 5.0f;

    // A point shows only while highlighted or selected, in the info's colour.
    xCSubject const oPoint = Subject(xCHeightMap::GetPointsAspect(), 5);
    EXPECT_TRUE(Draw(oPoint).empty());
    oInfo.m_bSelected = true;
    vCalls = Draw(oPoint);
    ASSERT_EQ(vCalls.size(), 1u);
    EXPECT_EQ(vCalls[0].m_sName, "DrawAABox");
    // Point 5 lies at (14, 6, 21) and is drawn 0.1 to each side, half the reach of its pick box.
    EXPECT_TRUE(NearValues(vCalls[0].m_afValues, {13.9f, 5.9f, 20.9f, 14.1f, 6.1f, 21.1f}));
    EXPECT_EQ(vCalls[0].m_oColor, xCColor(1, 0, 0, 1));
    EXPECT_TRUE(Draw(Subject(xCHeightMap::GetPointsAspect(), 6)).empty());
}
