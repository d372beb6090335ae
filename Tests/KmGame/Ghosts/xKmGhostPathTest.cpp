// The ghosts' placed markers and the waypoint record: a loaded waypoint
// marker keeps only its pose, a path carries its line along with its moves
// and turns, and the record round-trips its reference, radius and weight.
#include "Common/Math/Volumes/xOBox3.h"
#include "Game/Ghosts/xKmGhostWaypoint.h"
#include "Game/Ghosts/xKmGhostWaypointGo.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
class xCKmGhostPathTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, since the text copies create objects from
    // their saved class and need the reflection for it.
    static void SetUpTestSuite() { xStartReflectionForTests(); }
};

// Saves the object as text and loads a new one from it, which the caller owns. The result is null
// if saving or loading fails, or if the loaded object is not a T, so callers assert it before use.
template <class T>
std::unique_ptr<T> TextCopy(T const& object)
{
    xCTString<char> sText;
    if (!xISerializable::CopyToString(object, sText))
        return nullptr;
    xISerializable* pLoaded = nullptr;
    if (!xISerializable::PasteFromString(sText, pLoaded))
        return nullptr;
    return std::unique_ptr<T>(dynamic_cast<T*>(pLoaded));
}
} // namespace

TEST_F(xCKmGhostPathTest, ALoadedWaypointMarkerKeepsItsPoseAndStartsAtRadiusAndWeightOne)
{
    xCKmGhostWaypointGo oMarker;
    oMarker.SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    // Radius and weight get values other than 1, so that the 1 found after loading shows they were
    // not carried over.
    oMarker.m_fRadius = 4.0f;
    oMarker.m_fProba = 0.25f;
    std::unique_ptr<xCKmGhostWaypointGo> const pLoaded = TextCopy(oMarker);
    ASSERT_TRUE(pLoaded);
    EXPECT_EQ(pLoaded->GetInitialPos(), xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(pLoaded->m_fRadius, 1.0f);
    EXPECT_EQ(pLoaded->m_fProba, 1.0f);
    xCOBox3 oBox;
    pLoaded->GetWorldOBox(oBox);
    EXPECT_EQ(oBox.ComputeWorldCenter(), xCVec3(1.0f, 2.0f, 3.0f));
    // The box's extents are local to the marker: 0.2 to a side, not 1.2 as in world coordinates,
    // and not the radius of 1.
    EXPECT_FLOAT_EQ(oBox.m_b3Box.m_v3Max.m_fX, 0.2f);
}

TEST_F(xCKmGhostPathTest, APathMovesAndTurnsItsPointsAndItsBoxFollows)
{
    xCKmGhostPathGo oPath;
    ASSERT_EQ(oPath.m_oLine.GetPointsCount(), 3u);
    // The line's points are kept in world coordinates and shift with the position. A new path
    // holds (1, 0, 0), (0, 0, 1) and (-2, 0, 0), so a move by 1 in x gives the three points
    // expected here.
    oPath.SetInitialPos(xCVec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(oPath.m_oLine.GetPoint(0), xCVec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(oPath.m_oLine.GetPoint(1), xCVec3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(oPath.m_oLine.GetPoint(2), xCVec3(-1.0f, 0.0f, 0.0f));
    xCOBox3 oBox;
    oPath.GetWorldOBox(oBox);
    // Unlike the marker's box, this one holds world coordinates: the smallest and the largest of
    // the three moved points on each axis.
    EXPECT_EQ(oBox.m_b3Box.m_v3Min, xCVec3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(oBox.m_b3Box.m_v3Max, xCVec3(2.0f, 0.0f, 1.0f));

    // A half turn about up swings the points about the position; the stored
    // rotation stays as loaded.
    oPath.SetInitialRot(xCQuaternion(0.0f, 1.0f, 0.0f, 0.0f));
    // Point 0 lies 1 in x from the position at x = 1, so the half turn takes it to 1 - 1 = 0;
    // point 1 lies 1 in z from it and goes to -1.
    EXPECT_NEAR(oPath.m_oLine.GetPoint(0).m_fX, 0.0f, 1e-5f);
    EXPECT_NEAR(oPath.m_oLine.GetPoint(1).m_fZ, -1.0f, 1e-5f);
    // The turn has gone into the points themselves. Were it stored as well, it could be applied to
    // them a second time.
    EXPECT_EQ(oPath.GetInitialRot(), xCQuaternion::Identity);

    std::unique_ptr<xCKmGhostPathGo> const pLoaded = TextCopy(oPath);
    ASSERT_TRUE(pLoaded);
    ASSERT_EQ(pLoaded->m_oLine.GetPointsCount(), 3u);
    // Point 2 was 2 to the left of x = 1 and was swung to 1 + 2 = 3. Loading must leave it there:
    // moving it again would give 4, turning it again -1.
    EXPECT_NEAR(pLoaded->m_oLine.GetPoint(2).m_fX, 3.0f, 1e-5f);
}

TEST_F(xCKmGhostPathTest, AWaypointRoundTripsItsDummyRadiusAndWeight)
{
    xCKmGhostWaypoint oNew;
    EXPECT_TRUE(oNew.m_pDummy.IsEmpty());
    EXPECT_EQ(oNew.m_fRadius, 1.0f);
    EXPECT_EQ(oNew.m_fProba, 1.0f);
    // Only the name is set and nothing is resolved, as the name is what the record saves.
    oNew.m_pDummy.SetTargetName("level:Corner"_xs);
    oNew.m_fRadius = 2.5f;
    oNew.m_fProba = 0.5f;
    std::unique_ptr<xCKmGhostWaypoint> const pLoaded = TextCopy(oNew);
    ASSERT_TRUE(pLoaded);
    EXPECT_STREQ(pLoaded->m_pDummy.GetTargetName().Sz(), "level:Corner");
    EXPECT_EQ(pLoaded->m_fRadius, 2.5f);
    EXPECT_EQ(pLoaded->m_fProba, 0.5f);
}
