// The animatics player: blend and notification times, the re-pick of looping
// plays, reverted animatics, plays that find nothing, lent groups taken away,
// root compensation, animatics without an animation, and the cinematic kept
// in step with its animation.
#include "Common/Animation/Animatics/xAnimaticsPlayer.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xRandom48.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A draw of 0 picks the first alternate whose weight isn't 0. With two equal weights, 999 gives x
// = 1.998, and taking off 1 leaves 0.998, so it picks the second.
long s_lDraw = 0;
long _xFixedDraw() { return s_lDraw; }

// Stores each root compensation the player reports. Both lists grow together, so index i in one
// belongs to index i in the other.
class xCRootLog
{
public:
    void OnRoot(xCVec3 const& offset, xCQuaternion const& rotation)
    {
        m_vOffsets.push_back(offset);
        m_vRotations.push_back(rotation);
    }
    std::vector<xCVec3> m_vOffsets;
    std::vector<xCQuaternion> m_vRotations;
};

// Holds a player with three internal groups, each starting with one alternate, and a fixed draw.
// Tests hang animations on the alternates, start a play and move time by hand with Step.
class xCAnimaticsPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        xSetRandom48Function(&_xFixedDraw);
        s_lDraw = 0;
        m_oPlayer.SetInternalGroupsCount(3);
    }
    void TearDown() override
    {
        // Ends the play and empties the blend node first, so that neither still refers to an
        // animatic when the player is destroyed.
        m_oPlayer.ClearCurrentAnimaticsGroup();
        m_oPlayer.m_oBlendNode.ClearAnimatics();
        xSetRandom48Function(nullptr);
    }

    // An animation of the duration whose root track stands at the position.
    static xCTResourcePtr<xCAnimation> Anim(float duration, xCVec3 const& root = xCVec3(0.0f, 0.0f, 0.0f),
                                           xCQuaternion const& heading = xCQuaternion::Identity)
    {
        xCTResourcePtr<xCAnimation> p = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        xCAnimationTrack& rTrack = p->_AddTrack("Root"_xs);
        rTrack.AddEndKey(0.0f, xCAnimKeyTr(heading, root), false);
        // Both keys hold the same value: the root stands still, and the second key is only there
        // to give the animation its length.
        rTrack.AddEndKey(duration, xCAnimKeyTr(heading, root), false);
        p->RecomputeDuration();
        return p;
    }
    // The index must be below the three groups made in SetUp.
    xCAnimaticsGroup& Group(unsigned i) { return *m_oPlayer.m_oAnimaticSet.m_vpInternalGroups[i]; }
    // The group's alternate i, made when missing, playing the animation.
    xCAlternateAnimatic& Alt(unsigned group, unsigned i, xCTResourcePtr<xCAnimation> const& animation)
    {
        while (Group(group).GetAlternateCount() <= i)
            Group(group).AddAlternate();
        xCAlternateAnimatic& rAlt = *Group(group).GetAlternate(i);
        // Sets the loaded animation directly and leaves the reference m_rrAnimation alone, so
        // nothing is requested from disk. Tests that look up by reference set that themselves.
        rAlt.m_pAnimation = animation;
        return rAlt;
    }
    // Passes only a delta. Each call moves the player by exactly this much, and a delta of 0
    // recomputes the pose without moving time.
    void Step(float delta)
    {
        xSTime oStep;
        oStep.m_fDelta = delta;
        m_oPlayer.Update(oStep);
    }
    xCAnimBlendNode const& Node() { return m_oPlayer.GrabAnimBlendNode(); }

    xCAnimaticsPlayer m_oPlayer;
};
} // namespace

// A notification time below 0 counts from the end of the animation. Group 1 blends for 0.2 s but
// its animation lasts 0.1 s, so the blend stays 0.2 and the notification becomes -min(0.2, 0.1) =
// -0.1.
TEST_F(xCAnimaticsPlayerTest, BlendAndNotificationTimes)
{
    Alt(0, 0, Anim(1.0f));
    xCTResourcePtr<xCAnimation> const pShort = Anim(0.1f);
    Alt(1, 0, pShort);
    Group(1).SetBlendInDuration(0.2f);
    ASSERT_NE(m_oPlayer.BlendAnimatic(0, xCAnimPlayParam::Loop, 0.0f), nullptr);
    Step(0.05f);
    // The group's blend time for the blend, clamped to the duration for the notification.
    ASSERT_EQ(m_oPlayer.BlendAnimatic(1, xCAnimPlayParam::Loop, xCAnimaticsPlayer::c_fGroupBlendTime),
              Group(1).GetAlternate(0));
    EXPECT_EQ(Node().GetBlendDuration(), 0.2f);
    EXPECT_EQ(m_oPlayer.GetPlayParam().m_fNotifyTime, -0.1f);
    // The resolved time, not the placeholder passed in, has to be in the node's copy as well as in
    // the player's.
    EXPECT_EQ(Node().GetCurrentPlay().m_oParams.m_fNotifyTime, -0.1f);
    EXPECT_EQ(m_oPlayer.GetCurrentGroupIndex(), 1);
    EXPECT_EQ(m_oPlayer.GetCurrentAnimaticsGroup(), &Group(1));
    // The animatic being blended out is remembered, as the blend still needs it.
    EXPECT_EQ(m_oPlayer.m_oBlendNode.m_pPrevAnimatic, Group(0).GetAlternate(0));
}

TEST_F(xCAnimaticsPlayerTest, ALoopingPlayDrawsTheNextAlternateTheBlendTimeBeforeTheEnd)
{
    xCAlternateAnimatic& rA = Alt(0, 0, Anim(2.0f));
    xCAlternateAnimatic& rB = Alt(0, 1, Anim(1.0f));
    Group(0).SetBlendInDuration(0.2f);
    Group(0).SetDefaultProbability(0, 1.0f);
    Group(0).SetDefaultProbability(1, 1.0f);
    s_lDraw = 0; // the first alternate
    // The blend time given here also sets this play's notification time, overriding the group's
    // 0.2 for this pass.
    ASSERT_EQ(m_oPlayer.BlendAnimatic(0, xCAnimPlayParam::Loop, 0.5f), &rA);
    EXPECT_EQ(Node().GetCurrentPlay().m_oParams.m_fNotifyTime, -0.5f) << "1.5 s into the 2 s animation";
    s_lDraw = 999; // the second
    // 14 steps of 0.1 s stop at 1.4 s. The step of 0.15 s afterwards goes to 1.55 s and so crosses
    // 1.5 s well clear of rounding.
    for (int i = 0; i < 14; ++i)
        Step(0.1f);
    EXPECT_EQ(m_oPlayer.GetCurrentAnimatic(), &rA) << "1.4 s: not yet";
    Step(0.15f);
    EXPECT_EQ(m_oPlayer.GetCurrentAnimatic(), &rB);
    EXPECT_EQ(Node().GetBlendDuration(), 0.2f) << "the group's blend-in";
    // The next play counts from the group's blend time, so it is due 0.8 s into the 1 s animation.
    EXPECT_EQ(Node().GetCurrentPlay().m_oParams.m_fNotifyTime, -0.2f);
    EXPECT_TRUE(rB.m_oCinematic.IsPlaying());
    // The old cinematic stops as soon as the new play starts, although its animation is still
    // being blended out.
    EXPECT_FALSE(rA.m_oCinematic.IsPlaying());
}

TEST_F(xCAnimaticsPlayerTest, TheSameLoopingAlternateKeepsPlaying)
{
    xCAlternateAnimatic& rA = Alt(0, 0, Anim(2.0f));
    // Longer than the animation, so the cinematic can't reach its own end and hide a restart.
    rA.m_oCinematic.m_fDuration = 10.0f;
    ASSERT_EQ(m_oPlayer.BlendAnimatic(0, xCAnimPlayParam::Loop, 0.5f), &rA);
    // 16 steps reach 1.6 s, past the notification at 1.5 s and short of the wrap at 2 s. A restart
    // would show as a time near 0.1 s.
    for (int i = 0; i < 16; ++i)
        Step(0.1f);
    // The notification at 1.5 s chose it again: neither animation nor cinematic restarted.
    EXPECT_EQ(m_oPlayer.GetCurrentAnimatic(), &rA);
    EXPECT_NEAR(Node().GetCurrentPlay().m_fTime, 1.6f, 1e-4f);
    EXPECT_NEAR(rA.m_oCinematic.GetPlayer().GetCurTime(), 1.6f, 1e-4f);
    // Nothing was playing when the 0.5 s blend was asked for, so the play began as a cut, and
    // choosing it again started no blend either.
    EXPECT_EQ(Node().GetBlendDuration(), 0.0f);
}

TEST_F(xCAnimaticsPlayerTest, TheCinematicFollowsItsAnimationAndRestartsOnAWrap)
{
    xCAlternateAnimatic& rA = Alt(0, 0, Anim(1.0f));
    // The cinematic's own length is 5 s, so its restart below can only come from the animation's
    // wrap at 1 s.
    rA.m_oCinematic.m_fDuration = 5.0f;
    m_oPlayer.BlendAnimatic(0, xCAnimPlayParam::Loop, 0.0f);
    Step(0.4f);
    EXPECT_NEAR(rA.m_oCinematic.GetPlayer().GetCurTime(), 0.4f, 1e-5f);
    Step(0.4f);
    Step(0.4f);
    // 1.2 s: the animation wrapped to 0.2 and its cinematic ran to 1 and began again.
    EXPECT_NEAR(Node().GetCurrentPlay().m_fTime, 0.2f, 1e-4f);
    EXPECT_NEAR(rA.m_oCinematic.GetPlayer().GetCurTime(), 0.2f, 1e-4f);
    EXPECT_TRUE(rA.m_oCinematic.IsPlaying());
}

// Animatic time runs forwards while animation time runs backwards: start 0.25 of 2 s stands at 2 -
// 0.25 = 1.75. A step of 0.25 s at speed 2 takes off 0.5, giving 1.25 in the animation and 2 -
// 1.25 = 0.75 in the animatic.
TEST_F(xCAnimaticsPlayerTest, ARevertedAnimaticPlaysFromItsEnd)
{
    xCAlternateAnimatic& rA = Alt(0, 0, Anim(2.0f));
    rA.m_bRevertAnimation = true;
    rA.m_fPlaySpeed = 2.0f;
    xCAnimPlayParam oParams;
    oParams.m_fStartTime = 0.25f;
    ASSERT_EQ(m_oPlayer.BlendAnimatic(0, oParams, 0.0f), &rA);
    EXPECT_EQ(Node().GetCurrentPlay().m_fTime, 1.75f);
    EXPECT_EQ(Node().GetCurrentPlay().m_oParams.m_fSpeed, -2.0f) << "backwards, at the animatic's speed";
    // The cinematic goes by animatic time, so it starts at 0.25 and not at 1.75.
    EXPECT_EQ(rA.m_oCinematic.GetPlayer().GetCurTime(), 0.25f);
    EXPECT_EQ(m_oPlayer.GetBlendNode().GetCurrentAnimaticTime(), 0.25f);
    EXPECT_EQ(m_oPlayer.GetBlendNode().GetCurrentAnimaticDuration(), 2.0f);
    Step(0.25f);
    EXPECT_NEAR(m_oPlayer.GetBlendNode().GetCurrentAnimaticTime(), 0.75f, 1e-5f);
    EXPECT_NEAR(rA.m_oCinematic.GetPlayer().GetCurTime(), 0.75f, 1e-5f);
}

TEST_F(xCAnimaticsPlayerTest, PlaysThatFindNothingChangeNothing)
{
    Alt(0, 0, Anim(1.0f)).m_rrAnimation.Set("Hero"_xs, "idle.xanm"_xs);
    m_oPlayer.BlendAnimatic(0, xCAnimPlayParam::Loop, 0.0f);
    // Takes away the one alternate the group starts with, which leaves it empty.
    Group(2).RemoveAlternate(0);
    // Differs from the running play in loop flag and speed, so a failed play that stored its
    // parameters anyway would show in the checks below.
    xCAnimPlayParam oOther(false, xSRootMotion::eNone, 0.5f, 3.0f, 1.0f);

    EXPECT_EQ(m_oPlayer.TryBlendAnimatic(2, oOther, 0.1f), nullptr) << "an empty group";
    EXPECT_EQ(m_oPlayer.BlendAnimatic(7, oOther, 0.1f), nullptr) << "no such group";
    // Lent groups have negative ids, passed through the unsigned parameter by conversion. No group
    // has been lent here, so none is found.
    EXPECT_EQ(m_oPlayer.BlendAnimatic(unsigned(-9), oOther, 0.1f), nullptr) << "no such lent id";
    xCResourceRef const oUnused("Hero"_xs, "nothing.xanm"_xs, nullptr);
    EXPECT_EQ(m_oPlayer.BlendAnimatic(oUnused, oOther), nullptr);
    EXPECT_EQ(m_oPlayer.GetCurrentGroupIndex(), 0);
    EXPECT_TRUE(m_oPlayer.GetPlayParam().m_bLoop);
    EXPECT_EQ(m_oPlayer.GetPlayParam().m_fSpeed, 1.0f);

    // By reference: the alternate's group becomes current.
    xCResourceRef const oIdle("Hero"_xs, "idle.xanm"_xs, nullptr);
    // Without this the group index would already be 0, and the play by reference couldn't prove
    // that it sets it.
    m_oPlayer.ClearCurrentAnimaticsGroup();
    EXPECT_EQ(m_oPlayer.GetCurrentAnimatic(), nullptr);
    EXPECT_EQ(m_oPlayer.BlendAnimatic(oIdle, xCAnimPlayParam::Loop), Group(0).GetAlternate(0));
    EXPECT_EQ(m_oPlayer.GetCurrentGroupIndex(), 0);
}

// Lent groups are counted down from -2, and -1 marks a group that isn't lent. They belong to the
// test, so each has to be taken back before it goes out of scope.
TEST_F(xCAnimaticsPlayerTest, RemovingTheCurrentLentGroup)
{
    xCExternalAnimaticsGroup oLent("Door"_xs);
    oLent.AddAlternate()->m_pAnimation = Anim(1.0f);
    EXPECT_EQ(m_oPlayer.AddExternalAnimaticGroup(oLent), -2);
    EXPECT_EQ(oLent.m_iId, -2);
    ASSERT_NE(m_oPlayer.BlendExternalAnimaticGroup(oLent, xCAnimPlayParam::Loop), nullptr);
    EXPECT_EQ(m_oPlayer.GetCurrentGroupIndex(), -2);
    // Taking away the group in use also ends its play in the blend node, so nothing keeps pointing
    // into oLent.
    m_oPlayer.RemoveExternalAnimaticGroup(oLent);
    EXPECT_EQ(oLent.m_iId, -1);
    EXPECT_EQ(m_oPlayer.GetCurrentGroupIndex(), -2) << "the index keeps the old id";
    EXPECT_EQ(m_oPlayer.GetCurrentAnimaticsGroup(), nullptr);
    EXPECT_EQ(m_oPlayer.GetCurrentAnimatic(), nullptr);
    EXPECT_FALSE(Node().HasCurrentAnimation());
    // The index still reads -2 but no longer leads to a group, so drawing again finds nothing. The
    // update after it must cope with having no current animatic.
    EXPECT_EQ(m_oPlayer.BlendAnimaticFromCurrentGroup(0.1f), nullptr);
    Step(0.1f);

    xCExternalAnimaticsGroup oOther;
    oOther.AddAlternate();
    xCAnimaticsGroup oPlain;
    // The id -2 is free again but isn't given out a second time, so an old index can't come to
    // mean a different group.
    EXPECT_EQ(m_oPlayer.AddExternalAnimaticGroup(oOther), -3);
    EXPECT_EQ(m_oPlayer.AddExternalAnimaticGroup(oPlain), -4);
    m_oPlayer.ForceRemoveAllExternalAnimaticGroups();
    EXPECT_EQ(m_oPlayer.GetAnimaticSet().GetExternalGroupsCount(), 0u);
    EXPECT_EQ(oOther.m_iId, -1);
}

// When plays change from no root motion to some, the player reports where the root stands, moves
// the pose so that it stands at the origin, and blends from that frozen pose.
TEST_F(xCAnimaticsPlayerTest, ARootMotionPlayCompensatesTheRoot)
{
    xCTResourcePtr<xCSkeleton> const pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    pSkeleton->BeginModification();
    pSkeleton->_AddBone("Root"_xs)._SetParentIndex(-1);
    pSkeleton->EndModification();
    // The output pose is laid out by the skeleton's bones, so without one there would be no root
    // to read.
    m_oPlayer.GrabAnimBlendNode().SetSkeleton(pSkeleton);
    xCRootLog oLog;
    m_oPlayer.m_oRootMotionCall = xCAnimaticsPlayer::xTRootMotionCall(&oLog, &xCRootLog::OnRoot);

    // The root stands at (1, 0.8, 2) facing +x (turned a quarter about +y).
    float const fHalf = std::sqrt(0.5f);
    // A quarter turn about y is (0, sin 45, 0, cos 45), and both values are the square root of
    // 0.5.
    Alt(0, 0, Anim(1.0f, xCVec3(1.0f, 0.8f, 2.0f), xCQuaternion(0.0f, fHalf, 0.0f, fHalf)));
    Alt(1, 0, Anim(1.0f));
    m_oPlayer.BlendAnimatic(0, xCAnimPlayParam::Loop, 0.0f);
    Step(0.1f);
    EXPECT_TRUE(oLog.m_vOffsets.empty()) << "no root motion yet";
    m_oPlayer.BlendAnimatic(1, xCAnimPlayParam(true, xSRootMotion::eXY, 0.0f, 1.0f, xCAnimPlayParam::c_fNoNotify), 0.3f);
    // The report is made inside BlendAnimatic itself, before any further update.
    ASSERT_EQ(oLog.m_vOffsets.size(), 1u);
    // Only x and z are handed over. The height of 0.8 stays in the pose, as the check on y further
    // down shows.
    EXPECT_EQ(oLog.m_vOffsets[0], xCVec3(1.0f, 0.0f, 2.0f));
    EXPECT_NEAR(oLog.m_vRotations[0].m_fY, fHalf, 1e-6f);
    EXPECT_NEAR(oLog.m_vRotations[0].m_fW, fHalf, 1e-6f);
    EXPECT_EQ(oLog.m_vRotations[0].m_fX, 0.0f);
    // What was reported is no longer held by the player, so the same offset can't be applied
    // twice.
    EXPECT_EQ(m_oPlayer.GetRootOffset(), xCVec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_oPlayer.GetRootRotation(), xCQuaternion::Identity);
    EXPECT_TRUE(Node().IsBlendingFromFrozenPose());
    EXPECT_EQ(Node().GetBlendDuration(), 0.3f);
    // The pose blended from now stands at the new origin, facing its way.
    Step(0.0f);
    ASSERT_EQ(Node().GetOutputPose().m_voKeys.GetCount(), 1u);
    xCAnimKeyTr const& rRoot = Node().GetOutputPose().m_voKeys[0];
    EXPECT_NEAR(rRoot.m_v3Position.m_fX, 0.0f, 1e-6f);
    EXPECT_NEAR(rRoot.m_v3Position.m_fY, 0.8f, 1e-6f);
    EXPECT_NEAR(rRoot.m_v3Position.m_fZ, 0.0f, 1e-6f);
    // A quaternion and its negative are the same rotation, so w may be 1 or -1 when no turn is
    // left.
    EXPECT_NEAR(std::fabs(rRoot.m_qRotation.m_fW), 1.0f, 1e-6f);

    // A second root-motion play captures nothing: only a change from none arms it.
    m_oPlayer.BlendAnimatic(0, xCAnimPlayParam(true, xSRootMotion::eXY, 0.0f, 1.0f, xCAnimPlayParam::c_fNoNotify), 0.3f);
    EXPECT_EQ(oLog.m_vOffsets.size(), 1u);
    m_oPlayer.ClearCurrentAnimaticsGroup();
    m_oPlayer.GrabAnimBlendNode().SetSkeleton(xCTResourcePtr<xCSkeleton>());
}

// Without an animation the duration is 0, so the group's blend time is clamped to 0 for the
// notification.
TEST_F(xCAnimaticsPlayerTest, AnAlternateWithoutItsAnimationAdvancesNothing)
{
    xCAlternateAnimatic& rEmpty = Alt(0, 0, xCTResourcePtr<xCAnimation>());
    rEmpty.m_oCinematic.m_fDuration = 5.0f;
    ASSERT_EQ(m_oPlayer.BlendAnimatic(0, xCAnimPlayParam::Loop, xCAnimaticsPlayer::c_fGroupBlendTime), &rEmpty);
    EXPECT_EQ(m_oPlayer.GetPlayParam().m_fNotifyTime, -0.0f);
    Step(0.5f);
    Step(0.5f);
    EXPECT_EQ(m_oPlayer.GetCurrentAnimatic(), &rEmpty);
    // The cinematic takes its time from the animation. There is none, so a whole second of updates
    // leaves it at 0.
    EXPECT_EQ(rEmpty.m_oCinematic.GetPlayer().GetCurTime(), 0.0f);
    // Even a generous 10 s doesn't make it count as finished, so code waiting for the end would
    // wait on.
    EXPECT_FALSE(m_oPlayer.GetBlendNode().IsCurrentAnimaticFinished(10.0f));
}

TEST_F(xCAnimaticsPlayerTest, SetAnimaticAndItsPose)
{
    xCAlternateAnimatic& rA = Alt(0, 0, Anim(2.0f));
    xCAlternateAnimatic& rB = Alt(1, 0, Anim(2.0f));
    rB.m_oCinematic.m_fDuration = 5.0f;
    // Takes the alternate itself instead of drawing one, so neither weights nor the fixed draw
    // matter here.
    m_oPlayer.SetAnimatic(rA, xCAnimPlayParam::Loop);
    EXPECT_EQ(m_oPlayer.GetCurrentAnimatic(), &rA);
    EXPECT_TRUE(rA.m_oCinematic.IsPlaying());
    xCAnimPlayParam oAt;
    oAt.m_fStartTime = 0.5f;
    // Moves to another group: the group index follows from the alternate, the old cinematic stops,
    // and the new one is brought to the start time along with its animation.
    m_oPlayer.SetAnimaticPose(rB, oAt);
    EXPECT_EQ(m_oPlayer.GetCurrentGroupIndex(), 1);
    EXPECT_FALSE(rA.m_oCinematic.IsPlaying());
    EXPECT_EQ(Node().GetCurrentPlay().m_fTime, 0.5f);
    EXPECT_EQ(rB.m_oCinematic.GetPlayer().GetCurTime(), 0.5f);
    // Has to reach both the running play in the node and the player's stored parameters, or the
    // two would disagree about the speed.
    m_oPlayer.SetCurrentPlaySpeed(3.0f);
    EXPECT_EQ(Node().GetCurrentPlay().m_oParams.m_fSpeed, 3.0f);
    EXPECT_EQ(m_oPlayer.GetPlayParam().m_fSpeed, 3.0f);
}
