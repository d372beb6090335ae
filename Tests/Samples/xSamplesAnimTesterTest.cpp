// The animation tester: its old stored form, the held time, the bone twist
// product and the text of the exported key curves.
#include "Common/Animation/Skeletal/xAnimationTrack.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Reflection/xMetaItemFlags.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Samples/xAnimTesterGo.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Splits on '\n' and drops the terminator. A final newline adds no empty last entry, so a text of
// sixteen closed lines gives sixteen entries; an empty line in the middle would still be counted.
std::vector<std::string> Lines(char const* text)
{
    std::vector<std::string> aLines;
    std::istringstream oStream(text);
    for (std::string sLine; std::getline(oStream, sLine);)
        aLines.push_back(sLine);
    return aLines;
}

// Compares component by component, so the sign counts: q and -q are the same rotation, but only
// one of them passes here.
void ExpectQuat(xCQuaternion const& q, float x, float y, float z, float w)
{
    EXPECT_NEAR(q.m_fX, x, 1e-5f);
    EXPECT_NEAR(q.m_fY, y, 1e-5f);
    EXPECT_NEAR(q.m_fZ, z, 1e-5f);
    EXPECT_NEAR(q.m_fW, w, 1e-5f);
}

class xCAnimTesterTest : public ::testing::Test
{
protected:
    // The fixture's own references go first, then the two libraries flush what is pending. In a
    // test that requested neither resource the pointers are still null at this point.
    void TearDown() override
    {
        m_pSkeleton.Release();
        m_pAnim.Release();
        xGetSkeletonLibrary().FlushPendingResources();
        xGetAnimationLibrary().FlushPendingResources();
    }
    // Two bones, "root" and "hand:weapon".
    xCSkeleton const& MakeSkeleton()
    {
        // Bones are added only between BeginModification and EndModification. "root" has to come
        // first: the second bone names its parent by index 0, and the twist test expects that
        // second bone at index 1.
        m_pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        m_pSkeleton->BeginModification();
        m_pSkeleton->_AddBone("root"_xs);
        // The "hand:" prefix is deliberate test data: the twist test asks for plain "weapon" and
        // must still find this bone.
        m_pSkeleton->_AddBone("hand:weapon"_xs)._SetParentIndex(0);
        m_pSkeleton->EndModification();
        return *m_pSkeleton;
    }

    xCTResourcePtr<xCSkeleton> m_pSkeleton;
    xCTResourcePtr<xCAnimation> m_pAnim;
};
} // namespace

TEST_F(xCAnimTesterTest, TheClassCarriesItsHelpFlagAndGeometryComponent)
{
    xCAnimTesterGO oTester;
    EXPECT_TRUE(oTester.GetMetaClass()->HasItemFlags(xSMetaItemFlag::eSecond));
    EXPECT_EQ(oTester.GetPriority(), 0);
    EXPECT_EQ(oTester.GetScheduler(), nullptr);
    EXPECT_STREQ(oTester.m_sBone1Name.Sz(), "weapon");
    EXPECT_STREQ(oTester.m_sBone2Name.Sz(), "gatling");
    // Compares addresses: the component found by class id and name must be the very object that
    // GrabGeometry returns, not an equal one.
    EXPECT_EQ(oTester.TryFindFirstComponentOfClass(xCGoCptGeometry::c_u32MetaClassId, "Geometry"_xs),
              &oTester.GrabGeometry());
    // The transform reaches the component.
    oTester.SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(oTester.GetPos(), xCVec3(1.0f, 2.0f, 3.0f));
    oTester.SetInitialScale(xCVec3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(oTester.GetInitialScale(), xCVec3(2.0f, 2.0f, 2.0f));
    EXPECT_TRUE(oTester.UiGetMeshes().IsEmpty());
    // Without an animation the export does nothing.
    oTester.Ui_ExportAnimCurves();
}

TEST_F(xCAnimTesterTest, AMinorZeroFileKeepsEveryLaterDefault)
{
    // One serializer serves both ways: it records the items written below, then StartLoading turns
    // it round to replay them.
    xCTestRecordSerializer oLoader(true);
    xCAnimTesterGO oSource;
    oSource.m_rrAnim = xCTResourceRef<xCAnimation>("Anims"_xs, "hero/walk.anim"_xs);
    xCVec3 v3Pos(1.0f, 0.0f, 0.0f);
    xCQuaternion qRot;
    bool b = false;
    // The order of this chain is the old stored layout: base object, position, rotation, geometry,
    // three bools, animation reference. Position and rotation are written as separate values, and
    // oSource itself is never moved, so the position checked after the load can only come from
    // v3Pos. The && stops at the first item that fails.
    ASSERT_TRUE(oSource.xCGameObject::Serialize(oLoader) && v3Pos.Serialize(oLoader, "") &&
                qRot.Serialize(oLoader, "") && oLoader.Serialize(oSource.GrabGeometry(), "") &&
                oLoader.Serialize(b, "") && oLoader.Serialize(b, "") && oLoader.Serialize(b, "") &&
                oSource.m_rrAnim.Serialize(oLoader, ""));
    oLoader.StartLoading();
    // Makes the tester's class load as minor 0. The record holds none of the later items, so a
    // load at the current minor would look for data that is not there.
    xTestLoadEveryClassWithOneAtMinor(oLoader, xCAnimTesterGO::c_u32MetaClassId, 0);
    xCAnimTesterGO oTester;
    ASSERT_TRUE(oTester.Serialize(oLoader));
    // At the end means every recorded token was consumed; a reader that skipped one of the three
    // bools would leave a token behind.
    EXPECT_TRUE(oLoader.IsAtEnd());
    EXPECT_EQ(oTester.GetInitialPos(), v3Pos);
    EXPECT_FALSE(oTester.m_bDrawSkeleton);
    EXPECT_EQ(oTester.m_rrAnim, oSource.m_rrAnim);
    EXPECT_FLOAT_EQ(oTester.m_fAnimSpeed, 1.0f);
    EXPECT_FLOAT_EQ(oTester.m_fAnimTime, 0.0f);
    EXPECT_FALSE(oTester.m_bUseAnimTime);
    EXPECT_STREQ(oTester.m_sBone1Name.Sz(), "weapon");
    EXPECT_STREQ(oTester.m_sBone2Name.Sz(), "gatling");
    EXPECT_EQ(oTester.m_fBone1Angle, 0.0f);
    EXPECT_EQ(oTester.m_fBone2Angle, 0.0f);
    EXPECT_FALSE(oTester.m_bDrawPoseMatrices || oTester.m_bDrawAnimOnion || oTester.m_bDrawPoseBox ||
                 oTester.m_bDrawGraphicBox || oTester.m_bDrawGrownPoseBox);
    // Both current forms keep the later items.
    oTester.m_fBone2Angle = 0.5f;
    oTester.m_bDrawGrownPoseBox = true;
    xSTestRoundTrip const oTrip = xTestRoundTrip(oTester);
    ASSERT_TRUE(oTrip.m_bText);
    ASSERT_TRUE(oTrip.m_bBinary);
    for (xISerializable const* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        xCAnimTesterGO const& rCopy = *static_cast<xCAnimTesterGO const*>(pCopy);
        EXPECT_FLOAT_EQ(rCopy.m_fBone2Angle, 0.5f);
        EXPECT_TRUE(rCopy.m_bDrawGrownPoseBox);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

TEST_F(xCAnimTesterTest, AHeldTimeStaysWithinTheAnimation)
{
    struct xSCase
    {
        float m_fTime, m_fExpected;
    };
    // For a two-second animation the time is clamped to 0..2: -1 gives 0, 3 gives 2, and both ends
    // stay as they are. NaN compares false with everything, so a plain clamp could let it through;
    // it must give 0.
    xSCase const aCases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {2.0f, 2.0f}, {3.0f, 2.0f}, {NAN, 0.0f}};
    for (xSCase const& rCase : aCases)
        EXPECT_EQ(xCAnimTesterGO::ComputeHeldTime(rCase.m_fTime, 2.0f), rCase.m_fExpected) << rCase.m_fTime;
}

TEST_F(xCAnimTesterTest, ATwistTurnsTheBoneAfterItsOwnRotation)
{
    xCSkeleton const& rSkeleton = MakeSkeleton();
    // Half of a quarter turn is 45 degrees, whose sine and cosine are both sqrt(0.5), about
    // 0.7071. A quarter turn about X is therefore (h, 0, 0, h).
    float const h = std::sqrt(0.5f);
    xCLocalAnimPose oPose;
    // Keys follow the bone order, so this identity key belongs to "root" and the next one to
    // "hand:weapon".
    oPose.m_voKeys.AddCopy(xCAnimKeyTr());
    // A quarter turn about X, then the twist of a quarter about Z: b·t.
    oPose.m_voKeys.AddCopy(xCAnimKeyTr(xCQuaternion(h, 0.0f, 0.0f, h), xCVec3::Null));
    // Starts at -1 and must stay there both for a zero angle on an existing bone and for a name
    // the skeleton lacks. Only the third call finds a bone to turn and sets it to 1.
    xInt32 iId = -1;
    xCAnimTesterGO::TwistBone(oPose, rSkeleton, "weapon"_xs, 0.0f, iId);
    EXPECT_EQ(iId, -1);
    ExpectQuat(oPose.m_voKeys[1].m_qRotation, h, 0.0f, 0.0f, h);
    xCAnimTesterGO::TwistBone(oPose, rSkeleton, "gatling"_xs, 1.0f, iId);
    EXPECT_EQ(iId, -1);
    ExpectQuat(oPose.m_voKeys[1].m_qRotation, h, 0.0f, 0.0f, h);
    xCAnimTesterGO::TwistBone(oPose, rSkeleton, "weapon"_xs, 1.5707964f, iId);
    EXPECT_EQ(iId, 1);
    // With b = (h, 0, 0, h) and t = (0, 0, h, h), each component of b·t is plus or minus h·h =
    // 0.5, and y = -(b.x · t.z) = -0.5. The product in the other order, t·b, would give y = +0.5,
    // so the sign of y is what proves the order.
    ExpectQuat(oPose.m_voKeys[1].m_qRotation, 0.5f, -0.5f, 0.5f, 0.5f);
    ExpectQuat(oPose.m_voKeys[0].m_qRotation, 0.0f, 0.0f, 0.0f, 1.0f);
}

TEST_F(xCAnimTesterTest, TwoTracksOfThreeKeysExportSixteenLines)
{
    m_pAnim = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    for (char const* szName : {"root", "arm"})
    {
        xCAnimationTrack& rTrack = m_pAnim->_AddTrack(xCTStr<char>(szName));
        // Keys at 0, 0.5 and 1 second, with the X translation counting 0, 1, 2.
        for (int k = 0; k < 3; ++k)
            rTrack.AddEndKey(0.5f * float(k), xCAnimKeyTr(xCQuaternion::Identity, xCVec3(float(k), 2.0f, 3.0f)),
                             false);
    }
    xCTString<char> sText;
    xCAnimTesterGO::BuildAnimCurvesText(*m_pAnim, sText);
    std::vector<std::string> const aLines = Lines(sText.Sz());
    // Each track gives eight lines: its name, TIME, three translations and three rotations. Two
    // tracks make 16, and the second block starts at index 8.
    ASSERT_EQ(aLines.size(), 16u);
    EXPECT_EQ(aLines[0], "root");
    EXPECT_EQ(aLines[8], "arm");
    std::vector<std::string> const aLabels = {"TIME;", "arm.tX;", "arm.tY;", "arm.tZ;",
                                              "arm.rX;", "arm.rY;", "arm.rZ;"};
    for (unsigned i = 0; i < 7; ++i)
    {
        std::string const& rLine = aLines[9 + i];
        SCOPED_TRACE(rLine);
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        EXPECT_EQ(rLine.rfind(aLabels[i], 0), 0u);
        // A label and three values, every cell closed by ";".
        EXPECT_EQ(std::count(rLine.begin(), rLine.end(), ';'), 4);
        EXPECT_EQ(rLine.back(), ';');
    }
    EXPECT_EQ(aLines[10].substr(0, 9), "arm.tX;0;");
    // Checked on the raw text because Lines has already dropped the line ends.
    EXPECT_EQ(std::string(sText.Sz()).back(), '\n');
}
