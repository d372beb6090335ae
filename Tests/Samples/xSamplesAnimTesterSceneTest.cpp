// The animation tester in a scene, on a skinned geometry of two bones and a
// two-second animation: the held time within the animation, and the twist
// of a named bone in the pose handed to the drawable.
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Animation/Skeletal/xAnimationTrack.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Samples/xAnimTesterGo.h"
#include "Tests/Game/Graphics/xGraphicsSceneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class xCAnimTesterSceneTest : public xCGraphicsSceneTest
{
protected:
    void SetUp() override
    {
        xCGraphicsSceneTest::SetUp();
        m_pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        m_pSkeleton->BeginModification();
        m_pSkeleton->_AddBone("root"_xs);
        m_pSkeleton->_AddBone("weapon"_xs)._SetParentIndex(0);
        m_pSkeleton->EndModification();
        m_oGeometryRef = NewBoxes("body.geo", 1);
        m_vpGeometries.back()->SetSkeleton(m_pSkeleton);
        // Both bones keep the identity over two seconds.
        m_oAnimRef = xCResourceRef("Geo"_xs, "walk.anim"_xs, xCTRegisterClass<xCAnimation>::MetaClass());
        m_pAnim = xCAnimation::Request(m_oAnimRef, xCRscRequest::Default);
        m_pAnim->Unload();
        for (char const* szBone : {"root", "weapon"})
        {
            xCAnimationTrack& rTrack = m_pAnim->_AddTrack(xCTStr<char>(szBone));
            rTrack.AddEndKey(0.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3::Null), false);
            rTrack.AddEndKey(2.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3::Null), false);
        }
        m_pAnim->RecomputeDuration();
        // Loaded content, as a file would give: the blend node plays nothing else.
        m_pAnim->SetResourceState(xIResource::ELoadState::eLoaded);
    }
    void TearDown() override
    {
        // The testers let go of the animation before the archive goes; the
        // skinned geometry leaves meshes of the archive that go with it.
        StopAndRemoveLevels();
        m_pAnim.Release();
        m_pSkeleton.Release();
        xGetAnimationLibrary().FlushFileResources();
        xGetAnimationLibrary().FlushPendingResources();
        m_vpGeometries.clear();
        xTestFlushGeometryLibraries();
        g_oGeometryLibrary.FlushFileResources();
        g_oMeshLibrary.FlushFileResources();
        g_oMeshBufferLibrary.FlushFileResources();
        xCGraphicsSceneTest::TearDown();
        xGetSkeletonLibrary().FlushPendingResources();
        // Nothing of the archive outlives the test: the libraries' teardown at
        // exit must not meet a mesh whose buffer went before it.
        EXPECT_TRUE(g_oMeshLibrary.GetFileResources().IsEmpty());
        EXPECT_TRUE(g_oMeshBufferLibrary.GetFileResources().IsEmpty());
    }
    xCAnimTesterGO& MakeTester()
    {
        xCAnimTesterGO& rTester = Add(new xCAnimTesterGO());
        rTester.GrabGeometry().SetGeometryRef(m_oGeometryRef);
        rTester.m_rrAnim = m_oAnimRef;
        return rTester;
    }

    xCTResourcePtr<xCSkeleton> m_pSkeleton;
    xCTResourcePtr<xCAnimation> m_pAnim;
    xCResourceRef m_oGeometryRef;
    xCResourceRef m_oAnimRef;
};
} // namespace

TEST_F(xCAnimTesterSceneTest, AHeldTimeStaysWithinTheAnimation)
{
    struct xSCase
    {
        float m_fHeld, m_fExpected;
    };
    xSCase const aCases[] = {{-1.0f, 0.0f}, {0.5f, 0.5f}, {3.0f, 2.0f}};
    std::vector<xCAnimTesterGO*> vpTesters;
    for (xSCase const& rCase : aCases)
    {
        xCAnimTesterGO& rTester = MakeTester();
        rTester.m_bUseAnimTime = true;
        rTester.m_fAnimTime = rCase.m_fHeld;
        vpTesters.push_back(&rTester);
    }
    Start();
    for (unsigned i = 0; i < vpTesters.size(); ++i)
    {
        SCOPED_TRACE(aCases[i].m_fHeld);
        xCAnimTesterGO& rTester = *vpTesters[i];
        ASSERT_NE(rTester.GrabGeometry().GetAnimObject(), nullptr);
        ASSERT_FALSE(rTester.GetAnim().IsNull());
        EXPECT_FLOAT_EQ(rTester.GetBlendNode().GetAnimationTime(rTester.GetAnim()), aCases[i].m_fExpected);
        // Held: a step leaves the time where it is.
        rTester.UpdateAnim([] {
            xSTime oStep;
            oStep.Increment(0.25f);
            return oStep;
        }());
        EXPECT_FLOAT_EQ(rTester.GetBlendNode().GetAnimationTime(rTester.GetAnim()), aCases[i].m_fExpected);
    }
}

TEST_F(xCAnimTesterSceneTest, OnlyANamedBoneWithAnAngleIsTwisted)
{
    xCAnimTesterGO& rTwisted = MakeTester();
    rTwisted.m_fBone1Angle = 1.5707964f;
    xCAnimTesterGO& rStill = MakeTester();
    rStill.m_fBone2Angle = 0.0f;
    rStill.m_sBone2Name = "root";
    Start();
    xSTime oStep;
    oStep.Increment(0.1f);
    for (xCAnimTesterGO* pTester : {&rTwisted, &rStill})
        pTester->UpdateAnim(oStep);
    ASSERT_EQ(rTwisted.GetLocalPose().m_voKeys.GetCount(), 2u);
    EXPECT_EQ(rTwisted.GetBoneId(0), 1);
    xCQuaternion const& q = rTwisted.GetLocalPose().m_voKeys[1].m_qRotation;
    EXPECT_NEAR(q.m_fZ, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(q.m_fW, std::sqrt(0.5f), 1e-5f);
    // "gatling" is not in the skeleton; an angle of 0 leaves "root" alone.
    EXPECT_EQ(rTwisted.GetBoneId(1), -1);
    ASSERT_EQ(rStill.GetLocalPose().m_voKeys.GetCount(), 2u);
    EXPECT_EQ(rStill.GetBoneId(1), -1);
    EXPECT_FLOAT_EQ(rStill.GetLocalPose().m_voKeys[0].m_qRotation.m_fW, 1.0f);
    EXPECT_FLOAT_EQ(rStill.GetLocalPose().m_voKeys[1].m_qRotation.m_fW, 1.0f);
}
