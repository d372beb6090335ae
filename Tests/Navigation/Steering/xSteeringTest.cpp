// Steering behaviours and the angular controller: degenerate targets, the
// security limit, landing on the target angle, angle wrapping, interception
// and the settings' old minors.
#include "Common/Kernel/Time/xTime.h"
#include "Common/Navigation/Steering/xGlobalPositioningNode.h"
#include "Common/Navigation/Steering/xSteering.h"
#include "Common/Navigation/Steering/xSteeringAngle.h"
#include "Tests/Physics/Game/xPhysicsGameTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(xSteeringTest, SeekAtTheOwnPositionPushesAlongZAndSecurityLimits)
{
    xCSteeringDef oDef;
    // Position and target are both (1, 0, 1), which leaves no direction to normalise. The force
    // falls back to +z instead of becoming not a number.
    xCVec3 const v3Force = xSteeringSeek(oDef, xCVec3(1, 0, 1), xCVec3::Null, xCVec3(1, 0, 1), 2.0f);
    EXPECT_FLOAT_EQ(v3Force.m_fX, 0.0f);
    EXPECT_FLOAT_EQ(v3Force.m_fZ, 1.0f);
    // Fleeing uses the same fallback with the sign turned.
    EXPECT_FLOAT_EQ(xSteeringFlee(oDef, xCVec3::Null, xCVec3::Null, xCVec3::Null, 2.0f).m_fZ, -1.0f);
    // With a speed of 0 and no velocity of its own the agent gets no force, although the target is
    // 5 away.
    EXPECT_FLOAT_EQ(xSteeringSeek(oDef, xCVec3::Null, xCVec3::Null, xCVec3(5, 0, 0), 0.0f).GetNorm(), 0.0f);

    // A large force: security 0 keeps it whole, 2 cuts it to length 2.
    xCVec3 const v3Fast(0.0f, 0.0f, -50.0f);
    // The agent's velocity has length 50, and a weight of 3 brings the force to about 150, clearly
    // over the 100 tested next.
    oDef.m_fWeight = 3.0f;
    EXPECT_GT(xSteeringSeek(oDef, xCVec3::Null, v3Fast, xCVec3(10, 0, 0), 1.0f).GetNorm(), 100.0f);
    oDef.m_fSecurity = 2.0f;
    // The limit comes after the weight: the length is 2, not 2 x 3 = 6. Seek, flee and arrival all
    // keep to it.
    for (xCVec3 const& v : {xSteeringSeek(oDef, xCVec3::Null, v3Fast, xCVec3(10, 0, 0), 1.0f),
                            xSteeringFlee(oDef, xCVec3::Null, v3Fast, xCVec3(10, 0, 0), 1.0f),
                            xSteeringArrival(oDef, xCVec3::Null, v3Fast, xCVec3(10, 0, 0), 1.0f)})
        EXPECT_NEAR(v.GetNorm(), 2.0f, 1e-4f);
}

TEST(xSteeringTest, ArrivalSlowsWithinTheRadiusAndInterceptsMeetTheTarget)
{
    // Inside the slowing radius the speed falls in proportion to the distance: 4 x 5 / 10 = 2. At
    // 50, far outside the radius, the full 4 remains.
    xCVec3 const v3Half = xComputeArrivalSpeedTo(xCVec3::Null, xCVec3(0, 0, 5), 4.0f, 10.0f);
    EXPECT_FLOAT_EQ(v3Half.m_fZ, 2.0f);
    EXPECT_FLOAT_EQ(xComputeArrivalSpeedTo(xCVec3::Null, xCVec3(0, 0, 50), 4.0f, 10.0f).m_fZ, 4.0f);
    // A stationary target: no time to intercept.
    EXPECT_FLOAT_EQ(xGetTimeToIntercept(xCVec3::Null, 5.0f, xCVec3(10, 0, 0), xCVec3::Null), 0.0f);
    // A target crossing at 3 m/s, 4 m ahead, pursued at 5 m/s: they meet after 1 s (3-4-5).
    float const t = xGetTimeToIntercept(xCVec3::Null, 5.0f, xCVec3(0, 0, 4), xCVec3(3, 0, 0));
    EXPECT_NEAR(t, 1.0f, 1e-4f);

    xCVec3 v3Pos = xCVec3::Null, v3Vel = xCVec3::Null;
    xSTime oStep;
    oStep.m_fDelta = 0.5f;
    // Position and velocity are both updated in place. The force of 100 is cut so that the speed
    // ends at 1, and the position moves with this new velocity: 1 x 0.5 = 0.5. With the old
    // velocity it would have stayed at 0.
    xComputeNewPosVelocityFromForce(v3Pos, v3Vel, xCVec3(100, 0, 0), 2.0f, 10.0f, 1.0f, oStep);
    EXPECT_FLOAT_EQ(v3Vel.m_fX, 1.0f);
    EXPECT_FLOAT_EQ(v3Pos.m_fX, 0.5f);
}

TEST(xSteeringTest, TheAngleLandsOnItsTargetAndStaysWrapped)
{
    xCSteeringAngleSettings const oSettings;
    xCSteeringAngle oAngle(oSettings);
    // The plain difference is -3 - 3 = -6. Going up through pi instead takes 2 pi - 6 = 0.283, so
    // the distance is positive.
    oAngle.InitCurAngle(3.0f);
    oAngle.SetTargetAngle(-3.0f);
    // The short way round crosses pi.
    EXPECT_NEAR(oAngle.ComputeAngleDistToTarget(), 0.2831853f, 1e-4f);
    xSTime oStep;
    oStep.m_fDelta = 1.0f / 30.0f;
    // 120 steps of 1/30 make 4 seconds. The range is checked after each step because the angle
    // passes the wrap on the way, not at the end.
    for (int i = 0; i < 120; ++i)
    {
        oAngle.UpdateCurAngle(oStep);
        EXPECT_GE(oAngle.GetCurAngle(), -3.14159265f);
        EXPECT_LT(oAngle.GetCurAngle(), 3.14159265f);
    }
    EXPECT_NEAR(oAngle.GetCurAngle(), oAngle.GetTargetAngle(), 1e-3f);
    // A step that would pass the target lands exactly on it.
    oAngle.InitCurAngle(0.0f);
    oAngle.SetTargetAngle(1.0f);
    // One long step instead of many short ones. The result is compared exactly, so the angle has
    // to be set to the target and not merely brought near it.
    oStep.m_fDelta = 1.0f;
    oAngle.UpdateCurAngle(oStep);
    EXPECT_EQ(oAngle.GetCurAngle(), 1.0f);
    // The range includes -pi but not pi, so pi itself has to turn into the lower end. 7 becomes 7
    // - 2 pi = 0.717, and 100 needs 16 turns taken off, giving about -0.53; a single correction
    // would not do.
    for (float fAngle : {7.0f, -7.0f, 3.14159265f, 100.0f})
    {
        float const f = xCSteeringAngle::_ClampAngle(fAngle);
        EXPECT_GE(f, -3.14159265f) << fAngle;
        EXPECT_LT(f, 3.14159265f) << fAngle;
    }
}

TEST(xSteeringTest, AngleSettingsOfOldMinors)
{
    struct xSCase
    {
        xUInt16 m_uMinor;
        float m_fRatio;
        float m_fExpectedRatio;
        float m_fExpectedAcc;
    };
    // Both rows store a ratio of 80. Minor 0 loads it as 50, minor 1 keeps it. The stored
    // acceleration of 10 becomes 628.3185 in both, a factor of about 62.83.
    for (xSCase const& c : {xSCase{0, 80.0f, 50.0f, 628.3185f}, xSCase{1, 80.0f, 80.0f, 628.3185f}})
    {
        xCSteeringAngleSettings oSource;
        oSource.m_fMaxAcc = 10.0f;
        oSource.m_fSteeringRatio = c.m_fRatio;
        xCSteeringAngleSettings oLoaded;
        // The lambda writes the whole record itself, so no extra tokens follow.
        ASSERT_TRUE(xLoadRecordedAsMinor(
            oLoaded, c.m_uMinor,
            [&](xISerializer& saver) {
                // The base part comes first, then speed, acceleration, brake distance and ratio.
                // The loader reads by position, so this order must not change.
                return oSource.xISerializable::Serialize(saver) && saver.Serialize(oSource.m_fMaxSpeed, nullptr) &&
                       saver.Serialize(oSource.m_fMaxAcc, nullptr) && saver.Serialize(oSource.m_fBrakeDist, nullptr) &&
                       saver.Serialize(oSource.m_fSteeringRatio, nullptr);
            },
            {}))
            << c.m_uMinor;
        EXPECT_FLOAT_EQ(oLoaded.m_fSteeringRatio, c.m_fExpectedRatio) << c.m_uMinor;
        EXPECT_FLOAT_EQ(oLoaded.m_fMaxAcc, c.m_fExpectedAcc) << c.m_uMinor;
    }
}

TEST(xSteeringTest, NeighboursPushApartAndTheTreeFormsAddNothing)
{
    xCSteeringDef oDef;
    oDef.m_fRadius = 4.0f;
    xCGlobalPositioningNode oSelf, oNear;
    oSelf.SetPosition(xCVec3::Null);
    oNear.SetPosition(xCVec3(2.0f, 0.0f, 0.0f));
    xTGpnList vNeighbours;
    vNeighbours.AddCopy(&oNear);
    // The neighbour sits at +x, 2 away within a radius of 4. Separation pushes to -x with a length
    // of 0.5, and cohesion pulls the other way.
    xCVec3 const v3Apart = xSteeringSeparation(oDef, oSelf, vNeighbours);
    EXPECT_NEAR(v3Apart.m_fX, -0.5f, 1e-5f);
    EXPECT_GT(xSteeringCohesion(oDef, oSelf, vNeighbours).m_fX, 0.0f);
    // This overload takes a single node as the root of a tree instead of a list, and adds no force
    // here even though oNear is within the radius.
    EXPECT_FLOAT_EQ(xSteeringSeparation(oDef, oSelf, oNear, 0).GetNorm(), 0.0f);
    // Neither node was given a velocity, so there is nothing to align with.
    EXPECT_FLOAT_EQ(xSteeringAlignement(oDef, oSelf, vNeighbours).GetNorm(), 0.0f);
}
