// Nearest-hit ray casts over a small world: misses leave the outputs, ties
// keep the first hit reported, ignore lists skip objects and are cleared
// after every cast, and filters choose what a ray can hit.
#include "Tests/Physics/xPhysicTestWorld.h"

#include <gtest/gtest.h>

namespace
{
// Rays are cast along the x axis through static boxes, and the tests check which object is hit,
// where, and with what normal. RayCast and RayCastRequest give the nearest hit, while RawRayCast
// hands each hit to a callback, which the tests use to see fractions and reporting order. An
// ignore list reaches the cast through the global g_pIPhysicWorld_SimpleRayCastIgnoreList, which
// must be null again afterwards. The fixture's two boxes serve the distance tests, and the filter
// test builds a world with its own groups and masks.
constexpr float c_fTolerance = 1e-3f;

void ExpectNear(xCVec3 const& actual, xCVec3 const& expected)
{
    EXPECT_NEAR(actual.m_fX, expected.m_fX, c_fTolerance);
    EXPECT_NEAR(actual.m_fY, expected.m_fY, c_fTolerance);
    EXPECT_NEAR(actual.m_fZ, expected.m_fZ, c_fTolerance);
}

class xPhysicRayCastTest : public testing::Test
{
protected:
    // The world must stay declared before the two references. Members are initialised in
    // declaration order, and the references call AddBox on it.
    xCPhysicTestWorld m_oTest;
    // With a half extent of 1 this box covers x from 4 to 6 and the far one from 9 to 11. The ray
    // from 0 to 20 starts and ends outside both.
    xIStaticBox& m_rNear = m_oTest.AddBox(xCVec3(5.0f, 0.0f, 0.0f));
    xIStaticBox& m_rFar = m_oTest.AddBox(xCVec3(10.0f, 0.0f, 0.0f));
    xCVec3 const m_v3From{0.0f, 0.0f, 0.0f};
    xCVec3 const m_v3To{20.0f, 0.0f, 0.0f};
};
} // namespace

TEST_F(xPhysicRayCastTest, NearestHitWithAndWithoutIgnoreList)
{
    struct xSCase
    {
        char const* m_szName;
        xCVec3 m_v3From, m_v3To;
        std::vector<int> m_viIgnored; // 0 near, 1 far; empty with m_bIgnoring: an empty list
        bool m_bIgnoring;
        int m_iExpected; // -1: no hit
        float m_fHitX;
    };
    xCVec3 const v3Miss0(0.0f, 50.0f, 0.0f), v3Miss1(20.0f, 50.0f, 0.0f);
    // The expected x is the face the ray meets first: 4 going forward, 9 with the near box
    // ignored, and 11 for the reversed ray, which comes from 20. An empty ignore list must act
    // like no list, and a ray of no length hits nothing.
    xSCase const aCases[] = {
        {"from equals to", m_v3From, m_v3From, {}, false, -1, 0.0f},
        {"miss", v3Miss0, v3Miss1, {}, false, -1, 0.0f},
        {"nearest", m_v3From, m_v3To, {}, false, 0, 4.0f},
        {"reversed ray", m_v3To, m_v3From, {}, false, 1, 11.0f},
        {"near one ignored", m_v3From, m_v3To, {0}, true, 1, 9.0f},
        {"both ignored", m_v3From, m_v3To, {0, 1}, true, -1, 0.0f},
        {"ignoring miss", v3Miss0, v3Miss1, {0}, true, -1, 0.0f},
        {"empty ignore list", m_v3From, m_v3To, {}, true, 0, 4.0f},
    };
    // The order here gives the ignore indices and m_iExpected their meaning: 0 is the near box and
    // 1 the far one.
    xIPhysicObject* const apBoxes[] = {&m_rNear, &m_rFar};
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szName);
        std::vector<xIPhysicObject*> vpIgnored;
        for (int i : rCase.m_viIgnored)
            vpIgnored.push_back(apBoxes[i]);
        xCTBuffer<xIPhysicObject* const> const oIgnore(vpIgnored.data(), unsigned(vpIgnored.size()));
        // No expected point or normal has a component of -7, so any write during a miss would
        // show.
        xCVec3 const v3Untouched(-7.0f, -7.0f, -7.0f);
        xCVec3 v3Point = v3Untouched, v3Normal = v3Untouched;
        // This pointer is only a non-null mark to compare with and is not an object to use.
        // Starting from null would hide a miss that writes null.
        xIPhysicObject* pObject = reinterpret_cast<xIPhysicObject*>(&v3Point);
        xIPhysicObject* const pUntouched = pObject;
        bool const bHit =
            rCase.m_bIgnoring
                ? m_oTest.m_oWorld.RayCast(xCPhysicFilter::All, rCase.m_v3From, rCase.m_v3To, oIgnore, &v3Point,
                                           &v3Normal, &pObject)
                : m_oTest.m_oWorld.RayCast(xCPhysicFilter::All, rCase.m_v3From, rCase.m_v3To, &v3Point, &v3Normal,
                                           &pObject);
        // The check comes before the outcome is looked at, so it covers hits and misses, with and
        // without a list.
        EXPECT_EQ(g_pIPhysicWorld_SimpleRayCastIgnoreList, nullptr);
        if (rCase.m_iExpected < 0)
        {
            EXPECT_FALSE(bHit);
            EXPECT_EQ(v3Point, v3Untouched);
            EXPECT_EQ(v3Normal, v3Untouched);
            EXPECT_EQ(pObject, pUntouched);
            continue;
        }
        // A failure must stop here, because the outputs mean nothing without a hit.
        ASSERT_TRUE(bHit);
        EXPECT_EQ(pObject, apBoxes[rCase.m_iExpected]);
        ExpectNear(v3Point, xCVec3(rCase.m_fHitX, 0.0f, 0.0f));
        // The normal points back towards the start of the ray: -1 in x for a ray going up the axis
        // and 1 for the reversed one.
        float const fFacing = rCase.m_v3To.m_fX > rCase.m_v3From.m_fX ? -1.0f : 1.0f;
        ExpectNear(v3Normal, xCVec3(fFacing, 0.0f, 0.0f));
    }
}

TEST_F(xPhysicRayCastTest, OutputsMayBeNullAndRequestsCastTheSameWay)
{
    // Each output is optional. With all three null the call still answers whether something was
    // hit.
    EXPECT_TRUE(m_oTest.m_oWorld.RayCast(xCPhysicFilter::All, m_v3From, m_v3To, nullptr, nullptr, nullptr));
    xIPhysicObject* pObject = nullptr;
    xIPhysicObject* const apIgnored[] = {&m_rNear};
    // With the near box ignored the request must reach the far one, as RayCast does with the same
    // list.
    EXPECT_TRUE(m_oTest.m_oWorld.RayCastRequest(xCPhysicRaycastFilter::All, m_v3From, m_v3To,
                                                xCTBuffer<xIPhysicObject* const>(apIgnored, 1), nullptr, nullptr,
                                                &pObject));
    EXPECT_EQ(pObject, &m_rFar);
    EXPECT_EQ(g_pIPhysicWorld_SimpleRayCastIgnoreList, nullptr);
}

TEST_F(xPhysicRayCastTest, RawCastReportsEveryHitWithItsOwnFraction)
{
    std::vector<xSRecordedHit> vHits;
    // The callback casts its user data back to a vector of xSRecordedHit without a check, so
    // exactly that type must be passed.
    m_oTest.m_oWorld.RawRayCast(xCPhysicFilter::All, m_v3From, m_v3To, &xRecordHit, &vHits);
    ASSERT_EQ(vHits.size(), 2u);
    // The faces at x = 4 and x = 9 on a ray of length 20 give 4 / 20 = 0.2 and 9 / 20 = 0.45. The
    // expected value is chosen by object, because the order of the reports is not fixed.
    for (xSRecordedHit const& rHit : vHits)
        EXPECT_NEAR(rHit.m_fFraction, rHit.m_pObject == &m_rNear ? 0.2f : 0.45f, c_fTolerance);
    // Two hits on one box would pass the loop above, so the objects must also differ.
    EXPECT_NE(vHits[0].m_pObject, vHits[1].m_pObject);
}

TEST_F(xPhysicRayCastTest, EqualFractionsKeepTheHitReportedFirst)
{
    // A twin of the near box in the same place: both are hit at one fraction.
    xIStaticBox& rTwin = m_oTest.AddBox(xCVec3(5.0f, 0.0f, 0.0f));
    std::vector<xSRecordedHit> vHits;
    m_oTest.m_oWorld.RawRayCast(xCPhysicFilter::All, m_v3From, m_v3To, &xRecordHit, &vHits);
    // The near box, its twin and the far box are all reported.
    ASSERT_EQ(vHits.size(), 3u);
    // Which twin comes first is up to the world, so the raw cast is asked instead of assuming the
    // order of creation. The far box is skipped because it may be reported before either of them.
    xIPhysicObject* pFirstNear = nullptr;
    for (xSRecordedHit const& rHit : vHits)
        if (!pFirstNear && (rHit.m_pObject == &m_rNear || rHit.m_pObject == &rTwin))
            pFirstNear = rHit.m_pObject;
    xIPhysicObject* pObject = nullptr;
    ASSERT_TRUE(m_oTest.m_oWorld.RayCast(xCPhysicFilter::All, m_v3From, m_v3To, nullptr, nullptr, &pObject));
    // The nearest cast must replace its hit only for a smaller fraction. Accepting an equal one
    // would give the other twin.
    EXPECT_EQ(pObject, pFirstNear);
}

TEST(xPhysicRayFilterTest, FiltersChooseWhatARayHits)
{
    xCPhysicTestWorld oTest;
    // A filter is a group followed by a mask: this box is in group 0x0001 with mask 0x0004, and
    // the next one in group 0x0002 with mask 0x0003.
    xIStaticBox& rStatic = oTest.AddBox(xCVec3(5.0f, 0.0f, 0.0f), xCPhysicFilter(0x0001, 0x0004));
    xIStaticBox& rDynamic = oTest.AddBox(xCVec3(10.0f, 0.0f, 0.0f), xCPhysicFilter(0x0002, 0x0003));
    xCVec3 const v3From(0.0f, 0.0f, 0.0f), v3To(20.0f, 0.0f, 0.0f);
    struct xSCase
    {
        char const* m_szName;
        xCPhysicRaycastFilter m_oFilter;
        xIPhysicObject* m_pExpected;
    };
    // A raycast filter takes the groups to hit, the groups to exclude and the ray's own group.
    // Excluding 0x0001 from 0xFFFF leaves group 0x0002, so the ray passes the first box and hits
    // the second. Ray group 0x0008 shares no bit with mask 0x0004 or 0x0003, so neither box
    // accepts it.
    xSCase const aCases[] = {
        {"default static hits group 1 only", xCPhysicRaycastFilter::DefaultStatic, &rStatic},
        {"default dynamic hits group 2 only", xCPhysicRaycastFilter::DefaultDynamic, &rDynamic},
        {"excluded group 1", xCPhysicRaycastFilter(0xFFFF, 0x0001, 0xFFFF), &rDynamic},
        {"ray group outside every mask", xCPhysicRaycastFilter(0xFFFF, 0x0000, 0x0008), nullptr},
        {"no hit groups", xCPhysicRaycastFilter(0x0000, 0x0000, 0xFFFF), nullptr},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szName);
        // Starting from null lets one comparison serve both outcomes, since a miss leaves the
        // pointer alone and expects null.
        xIPhysicObject* pObject = nullptr;
        bool const bHit = oTest.m_oWorld.RayCastRequest(rCase.m_oFilter, v3From, v3To, nullptr, nullptr, &pObject);
        EXPECT_EQ(bHit, rCase.m_pExpected != nullptr);
        EXPECT_EQ(pObject, rCase.m_pExpected);
    }
    // A group or mask of 0 passes no group and mask test.
    for (xCPhysicFilter const& rFilter : {xCPhysicFilter(0x0000, 0xFFFF), xCPhysicFilter(0xFFFF, 0x0000)})
        EXPECT_FALSE(oTest.m_oWorld.RayCast(rFilter, v3From, v3To, nullptr, nullptr, nullptr));
    // The sign bit of the 16-bit values takes part like any other.
    xIStaticBox& rHigh = oTest.AddBox(xCVec3(15.0f, 0.0f, 0.0f), xCPhysicFilter(0x8000, 0x8000));
    xIPhysicObject* pObject = nullptr;
    // The boxes at x = 5 and 10 have no 0x8000 bit in group or mask, so the ray goes through both
    // and only the farthest box can answer.
    EXPECT_TRUE(oTest.m_oWorld.RayCast(xCPhysicFilter(0x8000, 0x8000), v3From, v3To, nullptr, nullptr, &pObject));
    EXPECT_EQ(pObject, &rHigh);
    EXPECT_TRUE(oTest.m_oWorld.RayCastRequest(xCPhysicRaycastFilter(0x8000, 0x0000, 0x8000), v3From, v3To, nullptr,
                                              nullptr, &pObject));
    EXPECT_EQ(pObject, &rHigh);
}

TEST(xPhysicRayHitPointTest, PointAtTheFraction)
{
    xCVec3 const v3From(1.0f, 2.0f, 3.0f), v3To(3.0f, 6.0f, -1.0f);
    // At fraction 0 the start must come back exactly, while the other fractions allow for
    // rounding.
    EXPECT_EQ(xPhysicRayHitPoint(v3From, v3To, 0.0f), v3From);
    // The ray runs by (2, 4, -4). Half of that is (1, 2, -2), and added to (1, 2, 3) it gives (2,
    // 4, 1).
    ExpectNear(xPhysicRayHitPoint(v3From, v3To, 0.5f), xCVec3(2.0f, 4.0f, 1.0f));
    ExpectNear(xPhysicRayHitPoint(v3From, v3To, 1.0f), v3To);
}
