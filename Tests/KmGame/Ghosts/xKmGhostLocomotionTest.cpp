// Ghost locomotion: the step's factor by heading error, the halt's duration
// and its choice among waypoints, the move's light push in sub-steps, the
// jumps refused near the hero and the stuck rule's switches.
#include "Common/Game/Graphics/xDummyGo.h"
#include "Tests/KmGame/Ghosts/xKmGhostTestSupport.h"

#include <cmath>

namespace
{
using S = xSKmGhostState;

// A light zone over x in [min, max] that counts its pushes.
class xCCountingLightZone : public xCFakeLightZone
{
public:
    using xCFakeLightZone::xCFakeLightZone;
    // Counts the call, then hands it to the plain fake zone, so the push itself is the same and
    // only the number of sub-steps becomes visible.
    xCVec3 RepelPosition(xCVec3 const& position, float margin) const override
    {
        ++m_uPushes;
        return xCFakeLightZone::RepelPosition(position, margin);
    }
    // Mutable because RepelPosition is const; a test sets it back to 0 between moves, as it adds
    // up over calls.
    mutable unsigned m_uPushes = 0;
};

// The table asks for a straight fall from 1 at no error to 0 at a quarter turn: 1 - 0.7853982 /
// 1.5707963 = 0.5. Past the quarter turn it stays 0, the sign makes no difference, and a full turn
// of 6.2831853 counts as no error.
TEST_F(xCKmGhostTest, TheStepFactorFallsWithTheHeadingError)
{
    struct xSCase
    {
        float m_fError;
        float m_fFactor;
    };
    for (xSCase const c : {xSCase{0.0f, 1.0f}, xSCase{0.7853982f, 0.5f}, xSCase{1.5707963f, 0.0f},
                           xSCase{2.5f, 0.0f}, xSCase{-0.7853982f, 0.5f}, xSCase{6.2831853f, 1.0f}})
    {
        SCOPED_TRACE(c.m_fError);
        EXPECT_NEAR(xCKmGhostGo::_ComputeSpeedFactor(c.m_fError), c.m_fFactor, 1e-5f);
    }
}

TEST_F(xCKmGhostTest, HaltLimitsInTheWrongOrderAreOrderedAndAShortMinimumIsRaised)
{
    m_oHero.m_vPosition = xCVec3(15.0f, 0.0f, 0.0f);
    xCRecordingGhost& rGhost = Start();
    // The minimum lies above the maximum on purpose; the waits must still fall between 2 and 5.
    rGhost.m_fRoamingHaltDurationMin = 5.0f;
    rGhost.m_fRoamingHaltDurationMax = 2.0f;
    // The halt is drawn at random, so one draw could land in the range by luck; fifty make a wrong
    // order show.
    for (int i = 0; i < 50; ++i)
    {
        rGhost._ComputeRandomRoamingNextHalt(false);
        // The halt is kept as an absolute end time, so the wait is what remains after the current
        // game time.
        float const fWait = rGhost.m_fHaltEndTime - m_oTime.m_fTotal;
        EXPECT_GE(fWait, 2.0f);
        EXPECT_LE(fWait, 5.0f);
    }
    // Equal limits leave nothing to chance: the wait must be 0.1, so a minimum of 0.05 is raised
    // and the maximum of 0.05 does not pull it down again.
    rGhost.m_fRoamingHaltDurationMin = 0.05f;
    rGhost.m_fRoamingHaltDurationMax = 0.05f;
    rGhost._ComputeRandomRoamingNextHalt(false);
    EXPECT_NEAR(rGhost.m_fHaltEndTime - m_oTime.m_fTotal, 0.1f, 1e-5f);
}

TEST_F(xCKmGhostTest, WithoutUsableWaypointTheHaltKeepsItsDefaults)
{
    m_oHero.m_vPosition = xCVec3(15.0f, 0.0f, 0.0f);
    xCRecordingGhost& rGhost = Start(xSKmGhostRoaming::Waypoints);
    // A position away from the origin, so that the fallback target below can be told from a zero
    // vector.
    rGhost.SetInitialPos(xCVec3(1.0f, 0.0f, 2.0f));
    // One waypoint without dummy, one whose dummy stands in light.
    ASSERT_TRUE(rGhost._Ui_AddWaypoint());
    ASSERT_TRUE(rGhost._Ui_AddWaypoint());
    xCDummyGo oLit;
    oLit.SetInitialPos(xCVec3(8.0f, 0.0f, 0.0f));
    // Resolves the second waypoint straight to the local dummy, without a lookup by name; the
    // first one stays empty.
    rGhost.m_vpWaypoints[1]->m_pDummy._SetResolved(xSGoPtrResolvingChangeReason::eOther, oLit);
    // The dummy at x = 8 stands inside this zone of 7 to 9, which rules its waypoint out until the
    // zone is unregistered.
    xCFakeLightZone oLight(7.0f, 9.0f);
    m_pScene->RegisterLightZone(oLight);
    // A value other than 0, so that the 0 expected after the call must have been written by it.
    rGhost.m_fHaltReachRadius = 3.0f;
    rGhost._ComputeRandomRoamingNextHalt(false);
    // With no waypoint left to choose, the halt falls back to the ghost's initial position, a
    // reach radius of 0 and the initial heading.
    EXPECT_EQ(rGhost.m_v3HaltTarget, xCVec3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(rGhost.m_fHaltReachRadius, 0.0f);
    EXPECT_FLOAT_EQ(rGhost.m_fHaltAngle, rGhost.GetInitialRot().ComputeAtXZAngle());

    // Out of the light, the dummy is chosen: the target lies within its radius.
    m_pScene->UnregisterLightZone(oLight);
    rGhost._ComputeRandomRoamingNextHalt(false);
    xCVec3 const v3Delta = rGhost.m_v3HaltTarget - xCVec3(8.0f, 0.0f, 0.0f);
    // The target is drawn around the dummy, not set on it, so only its distance is bounded: at
    // most the waypoint's radius of 1, plus rounding.
    EXPECT_LE(v3Delta.GetNorm(), 1.0f + 1e-5f);
    // The dummy is a local of this test while the ghost is only referred to here, so the pointer
    // is cleared before oLit goes out of scope.
    rGhost.m_vpWaypoints[1]->m_pDummy.Unresolve();
}

TEST_F(xCKmGhostTest, AMoveIsPushedInSubStepsAndAVeryShortOneAtItsEndOnly)
{
    m_oHero.m_vPosition = xCVec3(15.0f, 0.0f, 0.0f);
    xCRecordingGhost& rGhost = Start();
    // Far from the moves below, so it counts pushes without shifting anything.
    xCCountingLightZone oLight(50.0f, 51.0f);
    m_pScene->RegisterLightZone(oLight);
    xCVec3 v3End(0.35f, 0.0f, 0.0f);
    rGhost._RepelFromLightZones(v3End, xCVec3::Null);
    // Four pushes for a move of 0.35 fit sub-steps of at most 0.1: 0.35 / 0.1 rounds up to 4. One
    // push at the end alone would let a long move pass over a narrow zone.
    EXPECT_EQ(oLight.m_uPushes, 4u);
    EXPECT_NEAR(v3End.m_fX, 0.35f, 1e-6f);
    oLight.m_uPushes = 0;
    // A move this short gets no sub-steps but is not skipped: its end is still pushed once.
    xCVec3 v3Tiny(5e-8f, 0.0f, 0.0f);
    rGhost._RepelFromLightZones(v3Tiny, xCVec3::Null);
    EXPECT_EQ(oLight.m_uPushes, 1u);

    // A push by the light feeds the statistics.
    xCFakeLightZone oNear(0.2f, 0.3f);
    m_pScene->RegisterLightZone(oNear);
    // The move ends at 0.25, in the middle of the zone from 0.2 to 0.3, so the light has to push
    // it.
    xCVec3 v3Into(0.25f, 0.0f, 0.0f);
    rGhost._RepelFromLightZones(v3Into, xCVec3::Null);
    EXPECT_GT(rGhost.m_fRepelledDistance, 0.0f);
    // Only this move's length is in the sum: the 0.35 walked earlier, which no light pushed, has
    // left nothing in it.
    EXPECT_NEAR(rGhost.m_fRequestedDistance, 0.25f, 1e-5f);
    // One point alone: pushed and told so, or left and told so.
    xCVec3 v3Point(0.25f, 0.0f, 0.0f);
    // This overload takes a point without a start and returns whether a zone moved it.
    EXPECT_TRUE(rGhost._RepelFromLightZones(v3Point));
    EXPECT_NE(v3Point.m_fX, 0.25f);
    xCVec3 v3Far(10.0f, 0.0f, 0.0f);
    EXPECT_FALSE(rGhost._RepelFromLightZones(v3Far));
    EXPECT_EQ(v3Far, xCVec3(10.0f, 0.0f, 0.0f));
    // Both zones are locals that the scene was given by reference, so they are taken out before
    // they end.
    m_pScene->UnregisterLightZone(oNear);
    m_pScene->UnregisterLightZone(oLight);
}

TEST_F(xCKmGhostTest, ARefusedRoamingJumpStillDrawsNewLengths)
{
    m_oSettings.m_bUseRoamingJumps = true;
    m_oHero.m_vPosition = xCVec3(0.0f, 0.0f, 7.0f);
    // Far from the hero's attack zone, but its landing is inside it (5 + 0.5).
    xCRecordingGhost& rGhost = Start();
    // Less walk is left than the step below covers, so the jump falls due within that step.
    rGhost.m_fRoamingWalkLeft = 0.01f;
    rGhost.m_fRoamingJumpLength = 4.0f;
    rGhost.SetPos(xCVec3(0.0f, 0.0f, -2.0f));
    // Turned straight to the target, the ghost has no heading error and makes the full step.
    rGhost._SetTargetAndCurrentAngle(0.0f);
    // The step of 0.1 leads from z = -2 to -1.9. A jump of 4 from there would land at 2.1, only
    // 4.9 from the hero at 7 and so within 5.5, while the ghost itself is still 8.9 away.
    rGhost._UpdateCurrentRotationAndPositionToward(xCVec3(0.0f, 0.0f, 5.0f), 0.1f, 1.0f, false);
    // Only the walk has taken place; a jump would have carried the ghost to about 2.1.
    EXPECT_NEAR(rGhost.GetPos().m_fZ, -1.9f, 1e-5f);
    // A fresh walk length has replaced the spent 0.01. Without it the jump would be due again at
    // the next step.
    EXPECT_GE(rGhost.m_fRoamingWalkLeft, 1.0f);
    EXPECT_GE(rGhost.m_fRoamingJumpLength, 0.7f);
    EXPECT_EQ(rGhost.CountSounds(xCKmGhostGo::eSoundJump), 0u);
}

TEST_F(xCKmGhostTest, TheStuckRuleNeedsATimeAndAWanderingMode)
{
    m_oHero.m_vPosition = xCVec3(15.0f, 0.0f, 0.0f);
    struct xSCase
    {
        xSKmGhostRoaming::EType m_eRoaming;
        float m_fStuckTime;
        bool m_bFires;
    };
    for (xSCase const c : {xSCase{xSKmGhostRoaming::ZoneRandom, 1.0f, true}, xSCase{xSKmGhostRoaming::Waypoints, 1.0f, true},
                           xSCase{xSKmGhostRoaming::ZoneRandom, 0.0f, false}, xSCase{xSKmGhostRoaming::InitPos, 1.0f, false},
                           xSCase{xSKmGhostRoaming::StayStill, 1.0f, false}})
    {
        SCOPED_TRACE(int(c.m_eRoaming));
        // Set before the ghost starts; a time of 0 switches the rule off, even though the ghost
        // has been repelled for longer than that.
        m_oSettings.m_fLightZoneStuckTime = c.m_fStuckTime;
        xCRecordingGhost& rGhost = Start(c.m_eRoaming);
        // The same figures in each case: repelled for 2 seconds, longer than the stuck time of 1,
        // with 0.8 of the requested 1.0 pushed back. Only the roaming mode and the stuck time can
        // therefore change the answer.
        rGhost.m_fRepelTime = 2.0f;
        rGhost.m_fRequestedDistance = 1.0f;
        rGhost.m_fRepelledDistance = 0.8f;
        EXPECT_EQ(rGhost._HandleContinuousRepelUnlock(), c.m_bFires);
        // The next case calls Start again, so this case's ghost is stopped first.
        rGhost.GameStop();
    }
}
} // namespace
