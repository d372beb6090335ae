// Tests of the time curve: key order and the bounding box kept current.
#include "Common/Math/Curves/xTimeCurve.h"

#include "Tests/Math/Values/xMathTestUtils.h"

#include <gtest/gtest.h>

namespace
{
void ExpectBox(xCTimeCurve const& oCurve, xCVec3 const& v3Min, xCVec3 const& v3Max)
{
    // Exact comparison works because the box corners are key coordinates taken over unrounded.
    EXPECT_EQ(oCurve.GetWorldBBox().m_v3Min, v3Min);
    EXPECT_EQ(oCurve.GetWorldBBox().m_v3Max, v3Max);
}
} // namespace

TEST(xTimeCurveTest, NewCurveHasTheZeroBox)
{
    xCTimeCurve oCurve;
    ExpectBox(oCurve, xCVec3(), xCVec3());
    // Rebuilding without keys must give the zero box again, not an inverted one.
    oCurve.RecalcWorldBBox();
    ExpectBox(oCurve, xCVec3(), xCVec3());
}

TEST(xTimeCurveTest, AddedKeysKeepTheirOrderAndWidenTheBox)
{
    xCTimeCurve oCurve;
    oCurve.AddKey(5.0f, xCVec3(1.0f, 2.0f, 3.0f));
    // The first key alone sets the box, even far from the origin.
    ExpectBox(oCurve, xCVec3(1.0f, 2.0f, 3.0f), xCVec3(1.0f, 2.0f, 3.0f));
    oCurve.AddKey(1.0f, xCVec3(-1.0f, 5.0f, 0.0f));
    // Each axis widens by itself: the minimum takes x and z from the new key but keeps y = 2.
    ExpectBox(oCurve, xCVec3(-1.0f, 2.0f, 0.0f), xCVec3(1.0f, 5.0f, 3.0f));
    ASSERT_EQ(oCurve.GetKeys().GetCount(), 2u);
    // Keys stay in the order added, even when a later one has an earlier time.
    EXPECT_EQ(oCurve.GetKeys()[0].m_fTime, 5.0f);
    EXPECT_EQ(oCurve.GetKeys()[1].m_fTime, 1.0f);
}

TEST(xTimeCurveTest, MoveKeyRebuildsTheBoxOnlyWhenAsked)
{
    xCTimeCurve oCurve;
    oCurve.AddKey(0.0f, xCVec3(1.0f, 2.0f, 3.0f));
    oCurve.AddKey(1.0f, xCVec3(-1.0f, 5.0f, 0.0f));
    // Passing false moves the key but leaves the box outdated until something rebuilds it.
    oCurve.MoveKey(1, xCVec3(10.0f, 10.0f, 10.0f), false);
    ExpectBox(oCurve, xCVec3(-1.0f, 2.0f, 0.0f), xCVec3(1.0f, 5.0f, 3.0f));
    EXPECT_EQ(oCurve.GetKeys()[1].m_fTime, 1.0f);
    // The rebuild also shrinks the box: the largest y falls from 5 to 2.5.
    oCurve.MoveKey(1, xCVec3(0.0f, 2.5f, 3.0f), true);
    ExpectBox(oCurve, xCVec3(0.0f, 2.0f, 3.0f), xCVec3(1.0f, 2.5f, 3.0f));
}
