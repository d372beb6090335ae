// Occluders: the hidden volume seen from an eye (the planes, their signs and
// which points fall inside), the degenerate eye on a side edge's line,
// mirrored half sizes, the bounds, the scene's list and the older stored form.
#include "Common/Math/Volumes/xOBox3.h"
#include "Game/Apparition/xKmOccluderGo.h"
#include "Tests/KmGame/Hero/xKmHeroTestSupport.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Values/xAxisFreedom.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <cmath>

namespace
{
// A plane keeps a point when normal · p is at most the distance, so the normals point out of the
// hidden volume. The 1e-5 slack lets points that lie on a plane count as inside despite rounding.
bool Inside(xCPlaneSet const& set, xCVec3 const& p)
{
    for (xUInt i = 0; i < set.GetCount(); ++i)
        if (set.GetPlane(i).m_v3Normal.Dot(p) > set.GetPlane(i).m_fDistance + 1e-5f)
            return false;
    // A set with no planes would pass the loop untouched, so it is made to contain nothing. The
    // failed build in the table relies on this for its outside point.
    return set.GetCount() > 0;
}

void ExpectPlane(xCPlane const& plane, xCVec3 const& normal, float distance)
{
    xExpectNearVec(plane.m_v3Normal, normal, 1e-5f);
    EXPECT_NEAR(plane.m_fDistance, distance, 1e-5f);
}
} // namespace

TEST(xCKmOccluderTest, TheHiddenVolumeSeenFromAnEye)
{
    xStartReflectionForTests();
    // The side planes have unnormalized normals (±10, 0, 2), whose length is sqrt(10² + 2²) =
    // sqrt(104).
    float const fInv = 1.0f / std::sqrt(104.0f);
    struct xSCase
    {
        char const* m_szWhy;
        xCVec2 m_vHalf;
        xCVec3 m_vEye;
        bool m_bBuilt;
        std::vector<xCVec3> m_vInside;
        std::vector<xCVec3> m_vOutside;
    };
    // In the third case the eye (-1, 3, 0) lies on the line x = -1, z = 0 of the left edge. Eye
    // and edge then span no plane, so the build has to fail. A negative half width must give the
    // same volume as the positive one, not side planes turned inside out.
    xSCase const aCases[] = {
        {"in front", xCVec2(1.0f, 1.0f), xCVec3(0.0f, 0.0f, 5.0f), true,
         {xCVec3(0.0f, 0.0f, -5.0f), xCVec3(0.0f, 100.0f, -5.0f)}, {xCVec3(-10.0f, 0.0f, -5.0f), xCVec3(0.0f, 0.0f, 1.0f)}},
        {"behind", xCVec2(1.0f, 1.0f), xCVec3(0.0f, 0.0f, -5.0f), true, {xCVec3(0.0f, 0.0f, 5.0f)},
         {xCVec3(0.0f, 0.0f, -1.0f), xCVec3(10.0f, 0.0f, 5.0f)}},
        {"on a side edge's line", xCVec2(1.0f, 1.0f), xCVec3(-1.0f, 3.0f, 0.0f), false, {}, {xCVec3(0.0f, 0.0f, -5.0f)}},
        {"mirrored half size", xCVec2(-1.0f, 1.0f), xCVec3(0.0f, 0.0f, 5.0f), true, {xCVec3(0.0f, 0.0f, -5.0f)},
         {xCVec3(-10.0f, 0.0f, -5.0f), xCVec3(0.0f, 0.0f, 1.0f)}},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szWhy);
        xCKmOccluderGo oOccluder;
        oOccluder.m_v2HalfSize = rCase.m_vHalf;
        xCPlaneSet oSet;
        // The set starts with five stale planes, so the count check below also shows that a build
        // replaces what the set held, and that a failed one leaves it empty.
        oSet.SetCount(5);
        EXPECT_EQ(oOccluder.BuildOccluder(oSet, rCase.m_vEye), rCase.m_bBuilt);
        // The three planes are the rectangle's own and one through each side edge. There is none
        // for the top or bottom, which is why (0, 100, -5) counts as hidden.
        EXPECT_EQ(oSet.GetCount(), rCase.m_bBuilt ? 3u : 0u);
        for (xCVec3 const& rPoint : rCase.m_vInside)
            EXPECT_TRUE(Inside(oSet, rPoint)) << rPoint.m_fX << " " << rPoint.m_fY << " " << rPoint.m_fZ;
        for (xCVec3 const& rPoint : rCase.m_vOutside)
            EXPECT_FALSE(Inside(oSet, rPoint)) << rPoint.m_fX << " " << rPoint.m_fY << " " << rPoint.m_fZ;
    }

    // The planes themselves, from the front and from behind.
    xCKmOccluderGo oOccluder;
    oOccluder.m_v2HalfSize = xCVec2(1.0f, 1.0f);
    xCPlaneSet oFront;
    ASSERT_TRUE(oOccluder.BuildOccluder(oFront, xCVec3(0.0f, 0.0f, 5.0f)));
    ExpectPlane(oFront.GetPlane(0), xCVec3(0.0f, 0.0f, 1.0f), 0.0f);
    // This plane holds the eye and the left edge: at the eye (0, 0, 5) the dot product is 2 * 5 =
    // 10, and at (-1, y, 0) it is -10 * -1 = 10, both before scaling by fInv.
    ExpectPlane(oFront.GetPlane(1), xCVec3(-10.0f * fInv, 0.0f, 2.0f * fInv), 10.0f * fInv);
    ExpectPlane(oFront.GetPlane(2), xCVec3(10.0f * fInv, 0.0f, 2.0f * fInv), 10.0f * fInv);
    xCPlaneSet oBack;
    ASSERT_TRUE(oOccluder.BuildOccluder(oBack, xCVec3(0.0f, 0.0f, -5.0f)));
    // The rectangle's own plane turns its normal toward the eye, so from behind the hidden side is
    // z >= 0.
    ExpectPlane(oBack.GetPlane(0), xCVec3(0.0f, 0.0f, -1.0f), 0.0f);
}

TEST(xCKmOccluderTest, BoundsFollowTheMatrixAndOldDataKeepTheDefaultSize)
{
    xStartReflectionForTests();
    xCKmOccluderGo oOccluder;
    oOccluder.m_v2HalfSize = xCVec2(2.0f, 1.0f);
    oOccluder.SetInitialRot(xKmYawRotation(1.5707964f));
    oOccluder.SetInitialPos(xCVec3(5.0f, 1.0f, 0.0f));
    xCBox3 const oBounds = oOccluder.GetOccluderBox();
    // A quarter turn about Y lays the rectangle's width along Z.
    EXPECT_NEAR(oBounds.m_v3Max.m_fZ - oBounds.m_v3Min.m_fZ, 4.0f, 1e-4f);
    // The rectangle is given a thickness of 0.01 to each side, which the turn moves onto the
    // world's X.
    EXPECT_NEAR(oBounds.m_v3Max.m_fX - oBounds.m_v3Min.m_fX, 0.02f, 1e-4f);
    EXPECT_NEAR(oBounds.GetCenter().m_fX, 5.0f, 1e-4f);
    xCOBox3 oPick;
    oOccluder.GetWorldOBox(oPick);
    // This box stays in the object's frame and is much deeper than the bounds, 0.51 against 0.01
    // along local Z.
    EXPECT_NEAR(oPick.m_b3Box.m_v3Max.m_fZ, 0.51f, 1e-6f);

    xSTestRoundTrip const oTrip = xTestRoundTrip(oOccluder);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* const pLoaded = dynamic_cast<xCKmOccluderGo*>(pCopy);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_FLOAT_EQ(pLoaded->m_v2HalfSize.m_fX, 2.0f);
        EXPECT_NEAR(pLoaded->GetOccluderBox().GetCenter().m_fX, 5.0f, 1e-4f);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});

    xCTestRecordSerializer oRecord(true);
    // Only the base class part is written, so the record holds no half size, as data of minor 0
    // does.
    ASSERT_TRUE(oOccluder.xCMatrixGo::Serialize(oRecord));
    oRecord.StartLoading();
    xTestLoadEveryClassWithOneAtMinor(oRecord, xCKmOccluderGo::c_u32MetaClassId, 0);
    xCKmOccluderGo oOld;
    ASSERT_TRUE(oOld.Serialize(oRecord));
    // Reaching the end shows that the load read no more and no less than the base part.
    EXPECT_TRUE(oRecord.IsAtEnd());
    // The saved object had (2, 1), so (4, 2) can only be the defaults of the new object.
    EXPECT_FLOAT_EQ(oOld.m_v2HalfSize.m_fX, 4.0f);
    EXPECT_FLOAT_EQ(oOld.m_v2HalfSize.m_fY, 2.0f);
}

// In the editor the occluder turns about Y only and draws its thin local
// bounds under its world matrix.
TEST(xCKmOccluderTest, TheEditorTurnsItAboutYAndDrawsItsThinBounds)
{
    xStartReflectionForTests();
    xCKmOccluderGo oOccluder;
    oOccluder.m_v2HalfSize = xCVec2(2.0f, 1.0f);
    oOccluder.SetInitialPos(xCVec3(5.0f, 1.0f, 0.0f));
    xCAxisFreedom const oFree = oOccluder.GetRotFreedom();
    EXPECT_FALSE(oFree.IsFree(0));
    EXPECT_TRUE(oFree.IsFree(1));
    EXPECT_FALSE(oFree.IsFree(2));
    xRenderTest::xCRecordingImRenderer oRenderer;
    oOccluder.DebugDraw(oRenderer, xCDebugDrawInfo());
    ASSERT_EQ(oRenderer.m_aCalls.size(), 1u);
    xRenderTest::xSDrawCall const& rBox = oRenderer.m_aCalls[0];
    EXPECT_EQ(rBox.m_sName, "DrawOBox");
    // The corners are plus and minus the half size with the 0.01 thickness, without the position,
    // which is carried by the matrix alone.
    EXPECT_EQ(rBox.GetPoint(0), xCVec3(-2.0f, -1.0f, -0.01f));
    EXPECT_EQ(rBox.GetPoint(1), xCVec3(2.0f, 1.0f, 0.01f));
    EXPECT_EQ(rBox.m_m4Matrix.GetTranslation(), xCVec3(5.0f, 1.0f, 0.0f));
}

class xCKmOccluderSceneTest : public xCKmHeroTest
{
};

TEST_F(xCKmOccluderSceneTest, RegisteredOccludersAreInTheScenesList)
{
    auto* const pOccluder = new xCKmOccluderGo;
    Start({pOccluder});
    EXPECT_EQ(m_pScene->GetOccluders().GetFirst(), pOccluder);
    m_pScene->GameStop();
    // The loop ends only because removing a level takes it off the list that GetFirst reads.
    while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
        m_pScene->RemoveLevel(*pLevel);
    EXPECT_EQ(m_pScene->GetOccluders().GetFirst(), nullptr);
}
