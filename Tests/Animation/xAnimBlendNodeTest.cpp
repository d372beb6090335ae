// The blend node's plays: cuts, blends, turning a blend back, blending from
// the frozen pose, clearing and times; the play presets and the copy that
// drops the offset; the skeleton's building and stored form.
#include "Common/Animation/Skeletal/xAnimBlendNode.h"
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

namespace
{
// Checks the state that each request leaves in a blend node, without running the node: play times
// and the elapsed blend are set by hand, and no skeleton is attached to it. Play turns an index
// into one of three shared clips, so a test can compare handles to see which clip is current and
// which is the source. The last two tests leave the node and check the play parameters and the
// skeleton.
class xCAnimBlendNodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        for (auto& rAnimation : m_apAnimations)
        {
            rAnimation = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
            // The clips have no tracks to take a length from, so it is set directly; the start
            // times used below, up to 1.25, lie within these 2 s.
            rAnimation->_SetDuration(2.0f);
        }
    }
    void TearDown() override
    {
        // The handles go before the flush, so the fixture no longer holds the clips when it runs.
        for (auto& rAnimation : m_apAnimations)
            rAnimation.Release();
        xGetAnimationLibrary().FlushPendingResources();
    }
    // Speed and notify time are fixed. The play refers to the handle it was given and does not
    // copy it, so this passes an element of the member array, which outlives the play.
    xCAnimationPlay Play(unsigned index, bool loop, float start) const
    {
        return xCAnimationPlay(m_apAnimations[index], loop, xSRootMotion::eNone, start, 1.0f, xCAnimPlayParam::c_fNoNotify);
    }

    xCTResourcePtr<xCAnimation> m_apAnimations[3];
};
} // namespace

TEST_F(xCAnimBlendNodeTest, CutsAndBlends)
{
    xCAnimBlendNode oNode;
    // Nothing playing: even a blend time cuts.
    oNode.BlendAnimation(Play(0, true, 0.25f), 0.5f);
    EXPECT_TRUE(oNode.IsForcedUpdate());
    EXPECT_EQ(oNode.GetCurrentPlay().m_pAnimation, m_apAnimations[0]);
    EXPECT_EQ(oNode.GetAnimationTime(m_apAnimations[0]), 0.25f);
    // The requested 0.5 s is dropped, since there is no pose to blend from.
    EXPECT_EQ(oNode.GetBlendDuration(), 0.0f);

    // This moves the current play alone, which then becomes the source of the blend with its time
    // of 1.0.
    oNode.SetAnimationTime(1.0f);
    oNode.BlendAnimation(Play(1, true, 0.5f), 0.4f);
    EXPECT_EQ(oNode.GetPreviousPlay().m_pAnimation, m_apAnimations[0]);
    EXPECT_EQ(oNode.GetAnimationTime(m_apAnimations[0]), 1.0f) << "the previous keeps its time";
    EXPECT_EQ(oNode.GetAnimationTime(m_apAnimations[1]), 0.5f);
    EXPECT_EQ(oNode.GetBlendDuration(), 0.4f);
    EXPECT_EQ(oNode.GetBlendElapsed(), 0.0f);
    // -1 stands for a clip that is neither the current nor the previous play; a null handle gets
    // the same answer.
    EXPECT_EQ(oNode.GetAnimationTime(m_apAnimations[2]), -1.0f);
    EXPECT_EQ(oNode.GetAnimationTime(xCTResourcePtr<xCAnimation>()), -1.0f);

    // A cut drops the previous play and any blend.
    oNode.BlendAnimation(Play(2, false, 0.0f), 0.0f);
    EXPECT_TRUE(oNode.GetPreviousPlay().m_pAnimation.IsNull());
    EXPECT_EQ(oNode.GetBlendDuration(), 0.0f);
    EXPECT_EQ(oNode.GetCurrentPlay().m_pAnimation, m_apAnimations[2]);
    EXPECT_FALSE(oNode.GetCurrentPlay().m_oParams.m_bLoop);

    // A negative speed is kept as given, without clamping.
    oNode.SetAnimationSpeed(-3.0f);
    EXPECT_EQ(oNode.GetCurrentPlay().m_oParams.m_fSpeed, -3.0f);
    oNode.Clear();
    EXPECT_FALSE(oNode.HasCurrentAnimation());
    EXPECT_TRUE(oNode.GetPreviousPlay().m_pAnimation.IsNull());
}

TEST_F(xCAnimBlendNodeTest, BlendsRequestedDuringABlend)
{
    // Each case asks for a new play while clip 0 is blending into clip 1; the target and its loop
    // flag decide between turning back and freezing.
    struct
    {
        bool m_bLoop;
        unsigned m_uTarget;
        bool m_bTurnedBack;
    } const aCases[] = {
        {true, 0, true},    // back to the source, both looping: the blend turns back
        {false, 0, false},  // not looping: from the frozen pose
        {true, 2, false},   // a third animation: from the frozen pose
    };
    for (auto const& rCase : aCases)
    {
        // A fresh node for each case, so no blend carries over from the one before.
        xCAnimBlendNode oNode;
        oNode.BlendAnimation(Play(0, true, 0.0f), 0.0f);
        oNode.SetAnimationTime(1.25f);
        oNode.BlendAnimation(Play(1, true, 0.5f), 1.0f);
        // The blend is 30 % done.
        oNode._SetBlendElapsed(0.3f);
        oNode.BlendAnimation(Play(rCase.m_uTarget, rCase.m_bLoop, 0.75f), 0.5f);
        EXPECT_EQ(oNode.GetCurrentPlay().m_pAnimation, m_apAnimations[rCase.m_uTarget]);
        EXPECT_EQ(oNode.GetBlendDuration(), 0.5f);
        if (rCase.m_bTurnedBack)
        {
            // Clip 1 had a weight of 0.3, so clip 0 stood at 0.7. Turned round over 0.5 s, that is
            // 0.7 * 0.5 = 0.35 elapsed, and the pose does not jump.
            EXPECT_FLOAT_EQ(oNode.GetBlendElapsed(), 0.35f) << "the weight goes on from where it stood";
            // The start time of 0.75 in the request is ignored here.
            EXPECT_EQ(oNode.GetCurrentPlay().m_fTime, 1.25f) << "resumed at its own time";
            EXPECT_EQ(oNode.GetPreviousPlay().m_pAnimation, m_apAnimations[1]);
            EXPECT_FALSE(oNode.IsBlendingFromFrozenPose());
        }
        else
        {
            // A blend from the frozen pose starts at zero and honours the requested start time.
            EXPECT_EQ(oNode.GetBlendElapsed(), 0.0f);
            EXPECT_EQ(oNode.GetCurrentPlay().m_fTime, 0.75f);
            EXPECT_TRUE(oNode.IsBlendingFromFrozenPose());
        }
    }
}

TEST_F(xCAnimBlendNodeTest, PresetsAndTheCopyWithoutOffset)
{
    struct
    {
        xCAnimPlayParam const* m_pParam;
        bool m_bLoop;
        xSRootMotion::EType m_eRootMotion;
    } const aPresets[] = {{&xCAnimPlayParam::Default, false, xSRootMotion::eNone},
                          {&xCAnimPlayParam::Loop, true, xSRootMotion::eNone},
                          {&xCAnimPlayParam::RootMotion, false, xSRootMotion::eXY}};
    for (auto const& rPreset : aPresets)
    {
        EXPECT_EQ(rPreset.m_pParam->m_bLoop, rPreset.m_bLoop);
        EXPECT_EQ(rPreset.m_pParam->m_eRootMotion, rPreset.m_eRootMotion);
        EXPECT_EQ(rPreset.m_pParam->m_fStartTime, 0.0f);
        EXPECT_EQ(rPreset.m_pParam->m_fSpeed, 1.0f);
        EXPECT_EQ(rPreset.m_pParam->m_fNotifyTime, xCAnimPlayParam::c_fNoNotify);
    }
    EXPECT_STREQ(xSRootMotion::GetLabel(1), "XY");

    xCAnimationPlay oPlay = Play(0, true, 0.5f);
    // A non-zero offset makes the two ways of copying differ: the copy constructor resets it,
    // while assignment to the node's parameter block keeps it.
    oPlay.m_afOffset[1] = 3.0f;
    xCAnimationPlay const oCopy(oPlay);
    EXPECT_EQ(oCopy.m_afOffset[1], 0.0f);
    EXPECT_EQ(&oCopy.GetAnimation(), &m_apAnimations[0]) << "the caller's handle, not a copy";
    _xSAnimBlendNodeParam oParam;
    oParam = oPlay;
    EXPECT_EQ(oParam.m_oParams.m_afOffset[1], 3.0f) << "taken with the parameters";
    EXPECT_EQ(oParam.m_pAnimation, m_apAnimations[0]);
}

TEST_F(xCAnimBlendNodeTest, SkeletonBuildsAndStores)
{
    xCSkeleton oSkeleton;
    // The refused bone takes no index, as the first one added below gets 0.
    EXPECT_EQ(oSkeleton._AddBone("root"_xs, -1), -1) << "outside a modification";
    oSkeleton.BeginModification();
    EXPECT_EQ(oSkeleton._AddBone("root"_xs, -1), 0);
    EXPECT_EQ(oSkeleton._AddBone("spine"_xs, 0), 1);
    // -1 means no parent and is accepted, -2 is not. The refused bone leaves no gap, so the next
    // one gets 2.
    EXPECT_EQ(oSkeleton._AddBone("bad"_xs, -2), -1) << "no bone has that index";
    EXPECT_EQ(oSkeleton._AddBone("head"_xs, 1), 2);
    oSkeleton.EndModification();
    EXPECT_EQ(oSkeleton.FindBoneId("head"_xs), 2);
    EXPECT_EQ(oSkeleton.FindBoneId("tail"_xs), -1);

    xSTestRoundTrip const oTrip = xTestRoundTrip(oSkeleton);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* pLoaded = dynamic_cast<xCSkeleton const*>(pCopy);
        ASSERT_NE(pLoaded, nullptr);
        ASSERT_EQ(pLoaded->GetBoneCount(), 3u);
        EXPECT_STREQ(pLoaded->GetBone(2).GetName().Sz(), "head");
        // The parent link is stored as an index, so it stays right only if the bones keep their
        // order.
        EXPECT_EQ(pLoaded->GetBone(2).GetParentIndex(), 1);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}
