// What others play on the hero: the automatic move's phases, its cancel,
// the look-at turns and angles, and the animatics he cannot play.
#include "Game/Hero/xKmHeroGo.h"
#include "Tests/KmGame/Hero/xKmHeroTestSupport.h"

#include <cmath>

namespace
{
// Plays scripted actions on a hero standing on a floor, then checks his pose, his action state and
// the input block after counted frames. The fixture binds a completion callback to its own
// counter, so a test can tell that a move reported its end once, too early or not at all. The
// tests read and write the hero's members directly, which lets them prepare a state and then prove
// that a refused call left it alone. Each one calls Start first, as the hero's pose and the
// scene's clock are read after it.
struct xSCallCounter
{
    void Done() { ++m_iCalls; }
    int m_iCalls = 0;
};

class xCKmHeroActionsTest : public xCKmHeroTest
{
protected:
    // The callback keeps the address of this fixture's counter, so it must not be called after the
    // test has ended. GoogleTest builds a new fixture for each test, so the count starts at 0
    // every time.
    xCTCall0<void> DoneCall() { return xCTCall0<void>(&m_oCounter, &xSCallCounter::Done); }
    xSCallCounter m_oCounter;
};

// Frames of 1/8 s add up exactly, so the move's phases are met on the frame.
constexpr float c_fEighth = 0.125f;
} // namespace

TEST_F(xCKmHeroActionsTest, AShortMoveSlidesInHalfASecondWhileTurningToTheFacing)
{
    Start({Floor()});
    xCVec3 const v3Start = m_pHero->GetPos();
    xCVec3 const v3Target = v3Start + xCVec3(0.2f, 0.0f, 0.0f);
    m_pHero->AutoMoveToPosition(v3Target, xCVec3(1.0f, 0.0f, 0.0f), DoneCall(), false);
    EXPECT_EQ(m_pHero->m_eAction, xSKmHeroAction::AutoMoving);
    EXPECT_FALSE(m_pHero->m_bAutoMoveWalks);
    // 0.2 m is short enough to slide, and the whole move then takes 0.5 s: four frames of 0.125 s,
    // checked after two and after four.
    EXPECT_FLOAT_EQ(m_pHero->m_fAutoMoveDuration, 0.5f);
    Step(2, c_fEighth);
    // Half way: half the path and half the turn from facing -Z to +X.
    xExpectNearVec(m_pHero->m_v3CurPos, v3Start + xCVec3(0.1f, 0.0f, 0.0f));
    // The yaw goes from pi (facing -Z) to pi/2 (facing +X), so half the turn stands at 0.75 pi.
    EXPECT_NEAR(std::abs(m_pHero->GetRotAngleXZ()), 0.75f * c_fKmPi, 1e-3f);
    EXPECT_EQ(m_oCounter.m_iCalls, 0);
    Step(2, c_fEighth);
    xExpectNearVec(m_pHero->m_v3CurPos, v3Target);
    EXPECT_NEAR(m_pHero->GetRotAngleXZ(), 0.5f * c_fKmPi, 1e-4f);
    EXPECT_FALSE(m_pHero->m_bAutoMoving);
    EXPECT_EQ(m_pHero->m_eAction, xSKmHeroAction::None);
    EXPECT_EQ(m_oCounter.m_iCalls, 1);
}

TEST_F(xCKmHeroActionsTest, ATwoMetreMoveTurnsWalksAndTurnsInTwoPointOneSeconds)
{
    Start({Floor()});
    xCVec3 const v3Start = m_pHero->GetPos();
    // Two metres along +X, ending facing +Z; the walk faces +X.
    xCVec3 const v3Target = v3Start + xCVec3(2.0f, 0.0f, 0.0f);
    m_pHero->AutoMoveToPosition(v3Target, xCVec3(0.0f, 0.0f, 1.0f), DoneCall(), false);
    EXPECT_TRUE(m_pHero->m_bAutoMoveWalks);
    // The phases split the 2.1 s in quarters: the first 0.525 s turns, the middle half walks, and
    // the last quarter from 1.575 s turns again.
    EXPECT_FLOAT_EQ(m_pHero->m_fAutoMoveDuration, 2.1f);
    // 0.5 s: still turning in place (the first 0.525 s).
    Step(4, c_fEighth);
    xExpectNearVec(m_pHero->m_v3CurPos, v3Start);
    EXPECT_EQ(m_pHero->m_oAnimInputs.m_fMove, 0.0f);
    // 1 s: walking, facing the target, the walk animatic asked for.
    Step(4, c_fEighth);
    float const u = 1.0f / 2.1f;
    // The walk covers the whole path while u goes from 0.25 to 0.75, hence the factor 2 on (u -
    // 0.25). Here u is about 0.476, so he has gone 2 * 2 * 0.226, about 0.905 m of the 2 m.
    xExpectNearVec(m_pHero->m_v3CurPos, v3Start + xCVec3(2.0f * 2.0f * (u - 0.25f), 0.0f, 0.0f));
    EXPECT_NEAR(m_pHero->GetRotAngleXZ(), 0.5f * c_fKmPi, 1e-4f);
    EXPECT_EQ(m_pHero->m_oAnimInputs.m_fMove, 1.0f);
    // 1.625 s (past 1.575): at the target, turning to the final facing.
    Step(5, c_fEighth);
    xExpectNearVec(m_pHero->m_v3CurPos, v3Target);
    EXPECT_TRUE(m_pHero->m_bAutoMoving);
    // These three frames bring the clock to 2.0 s, just short of 2.1 s, so the move must still be
    // running and silent. The next frame, at 2.125 s, is the first one past the end.
    Step(3, c_fEighth);
    EXPECT_TRUE(m_pHero->m_bAutoMoving);
    EXPECT_EQ(m_oCounter.m_iCalls, 0);
    Step(1, c_fEighth);
    EXPECT_FALSE(m_pHero->m_bAutoMoving);
    EXPECT_NEAR(m_pHero->GetRotAngleXZ(), 0.0f, 1e-4f);
    EXPECT_EQ(m_oCounter.m_iCalls, 1);
}

TEST_F(xCKmHeroActionsTest, ACancelledMoveLeavesTheHeroMidWayAndNeverCallsBack)
{
    Start({Floor()});
    xCVec3 const v3Start = m_pHero->GetPos();
    m_pHero->AutoMoveToPosition(v3Start + xCVec3(0.0f, 0.0f, -2.0f), xCVec3(0.0f, 0.0f, -1.0f), DoneCall(), false);
    Step(9, c_fEighth);
    xCVec3 const v3Mid = m_pHero->m_v3CurPos;
    // He must have made real progress first, or standing still after the cancel would prove
    // nothing.
    EXPECT_LT(v3Mid.m_fZ, v3Start.m_fZ - 0.1f);
    m_pHero->CancelAutoMove();
    EXPECT_EQ(m_pHero->m_eAction, xSKmHeroAction::None);
    // 2.5 s is longer than the 2.1 s a two metre move took above, so a move that was still alive
    // would reach its target and call back within it.
    Step(20, c_fEighth);
    xExpectNearVec(m_pHero->m_v3CurPos, v3Mid);
    EXPECT_EQ(m_oCounter.m_iCalls, 0);
}

TEST_F(xCKmHeroActionsTest, SmoothLookAtSnapsSmallTurnsAndStartsLargeOnes)
{
    Start({Floor()});
    // Facing -Z: yaw pi. Offsets either way, the wrap of atan2 included.
    struct xSCase
    {
        float m_fOffset;
        bool m_bSmooth;
    };
    // 0.04 rad either way is turned at once and 0.5 rad either way is left to the smooth turn; the
    // cases do not pin the exact limit between them.
    for (xSCase const& rCase : {xSCase{0.04f, false}, xSCase{-0.04f, false}, xSCase{0.5f, true}, xSCase{-0.5f, true}})
    {
        SCOPED_TRACE(rCase.m_fOffset);
        m_pHero->Teleport(m_pHero->GetPos(), xKmYawRotation(c_fKmPi));
        // A smooth case leaves a target yaw behind; clearing it makes the checks below speak for
        // this case alone.
        m_pHero->m_fTargetYaw = xCKmHeroGo::c_fNoYaw;
        float const fYaw = c_fKmPi + rCase.m_fOffset;
        // Yaw 0 looks along +Z and pi/2 along +X, so the sine goes to x and the cosine to z. The
        // distance of 3 m has no part in the angle.
        xCVec3 const v3Target = m_pHero->GetPos() + xCVec3(std::sin(fYaw), 0.0f, std::cos(fYaw)) * 3.0f;
        m_pHero->SmoothLookAt(v3Target);
        if (rCase.m_bSmooth)
        {
            // For the offset 0.5 the yaw is pi + 0.5, which atan2 gives as -pi + 0.5. The two
            // differ by a full turn, so only the wrapped difference can be compared.
            EXPECT_NEAR(xKmWrapAngle(m_pHero->m_fTargetYaw - fYaw), 0.0f, 1e-4f);
            // A large turn only stores its target here: the facing is still the old one, and pi
            // and -pi are the same direction.
            EXPECT_NEAR(std::abs(m_pHero->GetRotAngleXZ()), c_fKmPi, 1e-4f);
        }
        else
        {
            EXPECT_EQ(m_pHero->m_fTargetYaw, xCKmHeroGo::c_fNoYaw);
            EXPECT_NEAR(xKmWrapAngle(m_pHero->GetRotAngleXZ() - fYaw), 0.0f, 1e-4f);
            EXPECT_NEAR(m_pHero->ComputeTargetAbsAngle(v3Target), 0.0f, 1e-4f);
        }
    }
}

TEST_F(xCKmHeroActionsTest, TheTargetAngleStaysWithinPi)
{
    Start({Floor()});
    m_pHero->Teleport(xCVec3(0.0f, 0.0f, 0.0f), xKmYawRotation(c_fKmPi));
    struct xSCase
    {
        xCVec3 m_v3Target;
        float m_fAngle;
    };
    // The angle has no sign, so left and right both give pi/2, and the target 1 m higher shows
    // that height is ignored. In the last case the target is atan(0.1 / 2) = 0.0499583 off the
    // line straight behind him.
    for (xSCase const& rCase : {xSCase{xCVec3(0.0f, 0.0f, -2.0f), 0.0f}, xSCase{xCVec3(0.0f, 0.0f, 2.0f), c_fKmPi},
                                xSCase{xCVec3(2.0f, 0.0f, 0.0f), 0.5f * c_fKmPi},
                                xSCase{xCVec3(-2.0f, 1.0f, 0.0f), 0.5f * c_fKmPi},
                                xSCase{xCVec3(0.1f, 0.0f, 2.0f), c_fKmPi - 0.0499583f}})
    {
        float const fAngle = m_pHero->ComputeTargetAbsAngle(rCase.m_v3Target);
        EXPECT_NEAR(fAngle, rCase.m_fAngle, 1e-4f);
        // No tolerance here: even for a target straight behind, rounding must not carry the angle
        // above pi.
        EXPECT_LE(fAngle, c_fKmPi);
    }
    // Instant look-at turns the current and smoothed facing at once; a point on the hero changes nothing.
    m_pHero->InstantLookAt(xCVec3(3.0f, 0.0f, 0.0f));
    EXPECT_NEAR(m_pHero->GetRotAngleXZ(), 0.5f * c_fKmPi, 1e-5f);
    EXPECT_NEAR(xKmYawOf(m_pHero->GetRot()), 0.5f * c_fKmPi, 1e-5f);
    // This point is 5 m straight above him, so it has no direction in XZ. Keeping pi/2 shows that
    // no yaw of 0 is taken from a zero vector.
    m_pHero->InstantLookAt(xCVec3(0.0f, 5.0f, 0.0f));
    EXPECT_NEAR(m_pHero->GetRotAngleXZ(), 0.5f * c_fKmPi, 1e-5f);
}

TEST_F(xCKmHeroActionsTest, AnimaticsTheHeroCannotPlayChangeNothingAndEmptyGroupsHoldNothing)
{
    Start({Floor()});
    m_pHero->m_eAction = xSKmHeroAction::None;
    // Known values are set first, so the checks below would show any write by the refused play.
    m_pHero->m_fInputBlockEndTime = 0.0f;
    xCResourceRef const oMissing("Anim"_xs, "nothing.anim"_xs, nullptr);
    EXPECT_EQ(m_pHero->PlayCinematicAnimatic(oMissing, xCAnimPlayParam::Default), nullptr);
    EXPECT_EQ(m_pHero->m_eAction, xSKmHeroAction::None);
    EXPECT_EQ(m_pHero->m_fInputBlockEndTime, 0.0f);
    EXPECT_FALSE(m_pHero->HasInputsDisabled());

    // An empty group: nothing held and no input block, so the caller goes on at once.
    xCExternalAnimaticsGroup oEmpty("Empty"_xs);
    EXPECT_EQ(m_pHero->PlayCinematicAnimatic(oEmpty, xCAnimPlayParam::Default, false), nullptr);
    EXPECT_EQ(m_pHero->m_eAction, xSKmHeroAction::None);
    EXPECT_EQ(m_pHero->m_oAnimLogic.m_fExternalHoldTime, 0.0f);
    EXPECT_EQ(m_pHero->m_fInputBlockEndTime, 0.0f);
    EXPECT_FALSE(m_pHero->IsPlayingCinematicAnim(0.0f));
    // With nothing to play the activation does not enter its action either, or the hero would be
    // held with no animatic to end it.
    EXPECT_EQ(m_pHero->StartActivation(oEmpty, xCAnimPlayParam::Default), nullptr);
    EXPECT_EQ(m_pHero->m_eAction, xSKmHeroAction::None);
}

TEST_F(xCKmHeroActionsTest, TheBlockEndOfAStillPlayIsNowAndOfAMissingAnimationOne)
{
    Start({Floor()});
    // Moves the clock off zero, so a block end counted from now cannot be mistaken for a bare
    // duration.
    Step(30);
    float const fNow = m_pScene->GetGameTime().m_fTotal;
    xCAlternateAnimatic oWithout;
    // Without an animation there is no length to count from, and the answer is a flat 1 that is
    // not added to the present time.
    EXPECT_EQ(m_pHero->_AnimaticBlockEnd(oWithout, xCAnimPlayParam::Default, 0.2f), 1.0f);
    xCAlternateAnimatic oWith;
    oWith.m_pAnimation = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    xCAnimationTrack& rTrack = oWith.m_pAnimation->_AddTrack("Bip01"_xs);
    rTrack.AddEndKey(0.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3::Null), false);
    // Two equal keys 3 s apart give the clip a length without any movement.
    rTrack.AddEndKey(3.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3::Null), false);
    oWith.m_pAnimation->RecomputeDuration();
    xCAnimPlayParam oStill(false, xSRootMotion::eNone, 0.0f, 0.0f, xCAnimPlayParam::c_fNoNotify);
    // At speed 0 the clip would never reach its end, so the block ends now instead of dividing the
    // remaining time by zero.
    EXPECT_EQ(m_pHero->_AnimaticBlockEnd(oWith, oStill, 0.2f), fNow);
    // From 1 s at double speed: one more second, less the blend-in.
    xCAnimPlayParam oFast(false, xSRootMotion::eNone, 1.0f, 2.0f, xCAnimPlayParam::c_fNoNotify);
    EXPECT_NEAR(m_pHero->_AnimaticBlockEnd(oWith, oFast, 0.2f), fNow + 0.8f, 1e-5f);
    // The hold takes no play parameters: it is the full 3 s less 0.2 s, whatever start and speed
    // are used.
    EXPECT_NEAR(xCKmHeroGo::_AnimaticHold(&oWith, 0.2f), 2.8f, 1e-5f);
    oWith.m_pAnimation.Release();
}

TEST_F(xCKmHeroActionsTest, APoseOfTheHerosOwnAnimationFreezesItAndAPlacedPoseMovesHimFirst)
{
    Start({Floor()});
    xCTResourcePtr<xCAnimation> pClip = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    xCAnimationTrack& rTrack = pClip->_AddTrack("Bip01"_xs);
    rTrack.AddEndKey(0.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3::Null), false);
    rTrack.AddEndKey(2.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3::Null), false);
    pClip->RecomputeDuration();
    xCAnimaticsGroup& rIdle = *m_pHero->m_oAnimLogic.GrabAnimaticGroup(xSKmHeroAnimatic::eIdle);
    xCAlternateAnimatic& rAlternate = *rIdle.AddAlternate();
    // The clip has to sit in one of the hero's own groups, because the pose call below is given
    // only the clip and must lead to this alternate.
    rAlternate.m_pAnimation = pClip;
    // Placed: moved to row 3, facing row 2, then frozen at 0.5 s.
    xCMatrix4 mPlace;
    mPlace.SetOrientation(xKmYawRotation(0.5f * c_fKmPi));
    mPlace.SetTranslation(xCVec3(2.0f, 0.0f, -1.0f));
    m_pHero->SetCinematicAnimPose(mPlace, pClip, false, 0.5f);
    xExpectNearVec(m_pHero->GetPos(), xCVec3(2.0f, 0.0f, -1.0f));
    EXPECT_NEAR(m_pHero->GetRotAngleXZ(), 0.5f * c_fKmPi, 1e-5f);
    EXPECT_EQ(m_pHero->m_oAnimLogic.GetAnimaticsPlayer().GetCurrentAnimatic(), &rAlternate);
    // Speed 0 is what freezes the pose: the alternate is current but does not advance.
    EXPECT_EQ(m_pHero->m_oAnimLogic.GetAnimaticsPlayer().GetPlayParam().m_fSpeed, 0.0f);
    // The root bone rests at the body's origin: its world transform is where the body stands.
    xCMatrix4 mRoot;
    ASSERT_TRUE(m_pHero->GetCurrentRootBoneTransform(mRoot));
    Step();
    ASSERT_TRUE(m_pHero->GetCurrentRootBoneTransform(mRoot));
    xExpectNearVec(mRoot.GetTranslation(), m_pHero->m_v3CurPos, 1e-2f);
    rAlternate.m_pAnimation.Release();
}

TEST_F(xCKmHeroActionsTest, ADoorAnimaticHoldsTheHeroAndBlocksInputUntilItsEndThenStopPutsHimBack)
{
    Start({Floor()});
    xCTResourcePtr<xCAnimation> pClip = xCAnimation::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    xCAnimationTrack& rTrack = pClip->_AddTrack("Bip01"_xs);
    rTrack.AddEndKey(0.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3::Null), false);
    rTrack.AddEndKey(1.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3::Null), false);
    pClip->RecomputeDuration();
    xCExternalAnimaticsGroup oGroup("Door"_xs);
    oGroup.SetBlendInDuration(0.25f);
    xCAlternateAnimatic& rAlternate = *oGroup.AddAlternate();
    rAlternate.m_pAnimation = pClip;
    float const fNow = m_pScene->GetGameTime().m_fTotal;
    // Only the alternate is passed, yet the 0.25 s blend-in of its group shortens both times: 1 -
    // 0.25 = 0.75 s.
    m_pHero->StartDoorClosing(rAlternate, xCAnimPlayParam(false, xSRootMotion::eXY, 0.0f, 1.0f, xCAnimPlayParam::c_fNoNotify));
    EXPECT_EQ(m_pHero->m_eAction, xSKmHeroAction::ClosingDoor);
    // Hold: duration less the group's blend-in; block end: now plus the same.
    EXPECT_NEAR(m_pHero->m_oAnimLogic.m_fExternalHoldTime, 0.75f, 1e-5f);
    EXPECT_NEAR(m_pHero->m_fInputBlockEndTime, fNow + 0.75f, 1e-5f);
    EXPECT_EQ(m_pHero->m_fTargetYaw, xCKmHeroGo::c_fNoYaw);
    // The argument is weighed against the 0.75 s of hold: 0.5 lies within it, 0.8 beyond it.
    EXPECT_TRUE(m_pHero->IsPlayingCinematicAnim(0.5f));
    EXPECT_FALSE(m_pHero->IsPlayingCinematicAnim(0.8f));
    EXPECT_FALSE(m_pHero->CanUseInputs());
    // The hero's update releases him at the block end.
    Step(6, c_fEighth);
    EXPECT_EQ(m_pHero->m_eAction, xSKmHeroAction::None);
    EXPECT_EQ(m_pHero->m_fInputBlockEndTime, 0.0f);
    EXPECT_TRUE(m_pHero->CanUseInputs());
    // A stop puts him back where his smoothed pose is, at once.
    m_pHero->StartActivation(oGroup, xCAnimPlayParam::Default);
    EXPECT_EQ(m_pHero->m_eAction, xSKmHeroAction::Activating);
    // Pulls the current position 0.3 m away from the smoothed one, so that the put-back by the
    // stop can be seen.
    m_pHero->m_v3CurPos = m_pHero->m_v3CurPos + xCVec3(0.3f, 0.0f, 0.0f);
    m_pHero->StopCinematicAnim();
    EXPECT_EQ(m_pHero->m_eAction, xSKmHeroAction::None);
    EXPECT_EQ(m_pHero->m_oAnimLogic.m_fExternalHoldTime, 0.0f);
    xExpectNearVec(m_pHero->m_v3CurPos, m_pHero->m_v3SmoothPos);
    rAlternate.m_pAnimation.Release();
}
