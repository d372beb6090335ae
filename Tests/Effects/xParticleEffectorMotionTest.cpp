// The force and motion effectors over a small tank: speeds, damping, kicks,
// the gravity cap, pinning, the stop plane, the zone and the local force.
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorCollisionPlane.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorConstraintZone.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorDamping.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorForceField.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorForcePosition.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorForceSpeedNorm.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorGravityPoint.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorMoveToOrigin.h"
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorRandomForce.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Tests/Effects/xParticleEffectorFixture.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <limits>
#include <vector>

using namespace xParticleTest;

namespace
{
// Runs the motion effectors over small hand-filled tanks and compares velocity, position or life
// after a single update. The usual order is to edit the setting, Bind, then SetTransform for the
// kinds that follow the effect, and only then update or draw; a transform given to the runtime
// stays in use for later calls. Debug drawing goes to a recording renderer whose calls are read
// back. This struct is one row of the velocity tables: a start value, a time step, the expected
// velocity and the text shown on failure.
struct xSSpeedCase
{
    // The starting velocity in the norm and damping tables, but the starting position in the
    // gravity table. The value after is a velocity in all three.
    xCVec3 m_v3Before;
    float m_fDelta;
    xCVec3 m_v3After;
    char const* m_szReason;
};
} // namespace

TEST(xParticleEffectorMotionTest, SpeedNormDampingAndGravityChangeTheVelocity)
{
    xCTBound<xC3dParticleEffectorForceSpeedNormSettings, xC3dParticleEffectorForceSpeedNorm> oNorm;
    // The velocity is rescaled to this length: (3, 0, 4) has length 5, and times 2 / 5 becomes
    // (1.2, 0, 1.6). The time step plays no part. A velocity too slow to give a direction is
    // replaced by one of the same length along z.
    oNorm.m_oSettings.m_fNorm = 2.0f;
    for (xSSpeedCase const& rCase :
         {xSSpeedCase{{3.0f, 0.0f, 4.0f}, 0.1f, {1.2f, 0.0f, 1.6f}, "the direction is kept"},
          xSSpeedCase{{0.0f, 0.001f, 0.0f}, 0.1f, {0.0f, 0.0f, 2.0f}, "|v|^2 1e-6 is too slow: along z"}})
    {
        // A new tank for each row, since the velocity written by one case would otherwise be the
        // input of the next.
        xCSmallTank oTank;
        oTank.At(0).m_v3Speed = rCase.m_v3Before;
        oTank.Update(oNorm.Bind(), rCase.m_fDelta);
        ExpectVec3(oTank.At(0).m_v3Speed, rCase.m_v3After, rCase.m_szReason);
    }

    xCTBound<xC3dParticleEffectorDampingSettings, xC3dParticleEffectorDamping> oDamping;
    // The damped axes are multiplied by 1 - force x dt. A step of 0.25 gives 1 - 0.5 = 0.5. A step
    // of 0.6 gives -0.2, and without the clamp to 0 the particle would turn round instead of
    // stopping.
    oDamping.m_oSettings.m_fForce = 2.0f;
    // Leaves y out, so its 1 must survive in all the rows, even where the other axes are stopped.
    oDamping.m_oSettings.m_bApplyY = false;
    for (xSSpeedCase const& rCase :
         {xSSpeedCase{{1.0f, 1.0f, 1.0f}, 0.6f, {0.0f, 1.0f, 0.0f}, "1 - 1.2 clamps to 0 on the damped axes"},
          xSSpeedCase{{1.0f, 1.0f, 1.0f}, 0.0f, {1.0f, 1.0f, 1.0f}, "no step, no damping"},
          xSSpeedCase{{1.0f, 1.0f, 1.0f}, 0.25f, {0.5f, 1.0f, 0.5f}, "half removed"}})
    {
        xCSmallTank oTank;
        oTank.At(0).m_v3Speed = rCase.m_v3Before;
        oTank.Update(oDamping.Bind(), rCase.m_fDelta);
        ExpectVec3(oTank.At(0).m_v3Speed, rCase.m_v3After, rCase.m_szReason);
    }

    // The pull grows with the cube of the distance. At 2 it is 4 x 2 x 0.1 = 0.8 towards the
    // point, at 10 it is 100 x 10 x 0.1 = 100, and at 20 it would be 800 but is held at 100.
    xCTBound<xC3dParticleEffectorGravityPointSettings, xC3dParticleEffectorGravityPoint> oGravity;
    for (xSSpeedCase const& rCase :
         {xSSpeedCase{{2.0f, 0.0f, 0.0f}, 0.1f, {-0.8f, 0.0f, 0.0f}, "pull of |d|^2 d dt"},
          xSSpeedCase{{10.0f, 0.0f, 0.0f}, 0.1f, {-100.0f, 0.0f, 0.0f}, "exactly at the cap"},
          xSSpeedCase{{20.0f, 0.0f, 0.0f}, 0.1f, {-100.0f, 0.0f, 0.0f}, "capped at 100"}})
    {
        xCSmallTank oTank;
        // The particle starts at rest, so the velocity read back is the pull alone.
        oTank.At(0).m_v3Pos = rCase.m_v3Before;
        oTank.Update(oGravity.Bind(), rCase.m_fDelta);
        ExpectVec3(oTank.At(0).m_v3Speed, rCase.m_v3After, rCase.m_szReason);
    }
}

TEST(xParticleEffectorMotionTest, RandomForceKicksFromItsGenerator)
{
    xCTBound<xC3dParticleEffectorRandomForceSettings, xC3dParticleEffectorRandomForce> oForce;
    oForce.m_oSettings.m_v3Force = xCVec3(0.0f, 1.0f, 0.0f);
    oForce.m_oSettings.m_fRotationSpeed = 2.0f;
    xCRandom oRandom(5);
    xC3dParticleEffectorRandomForce& rRuntime = oForce.Bind();
    // The runtime is given a plain pointer to a local generator, which therefore has to stay alive
    // for as long as updates may draw from it.
    rRuntime.SetRandom(&oRandom);
    // dt 0.5 over an average of 0.25: every particle is kicked.
    xCSmallTank oTank(3);
    oTank.Update(rRuntime, 0.5f);
    for (unsigned i = 0; i < 3; ++i)
    {
        // The full force is added, not force x dt: with a step of 0.5 a continuous force would
        // have given 0.5. The step decides whether a particle is kicked, not how hard.
        ExpectVec3(oTank.At(i).m_v3Speed, xCVec3(0.0f, 1.0f, 0.0f), "kicked by the mean force");
        EXPECT_FLOAT_EQ(oTank.At(i).m_fRotSpeed, 2.0f);
    }

    // No living particle: nothing is drawn.
    xCRandom oUsed(9);
    // A twin with the same seed that the effector is not given. If the update had drawn even one
    // number, the next raw values of the two would be out of step.
    xCRandom oUnused(9);
    rRuntime.SetRandom(&oUsed);
    xCSmallTank oEmpty(0);
    oEmpty.Update(rRuntime, 0.5f);
    EXPECT_EQ(oUsed.GetRaw(), oUnused.GetRaw());

    // A zero or non-finite average time never makes an undefined conversion.
    for (float fAverage : {0.0f, std::numeric_limits<float>::quiet_NaN(), -1.0f})
    {
        // Read at update time, so no new Bind is needed. A step divided by 0 is infinite, and in
        // C++ converting an infinity or a NaN to an integer is undefined, so such values must be
        // caught before a conversion.
        oForce.m_oSettings.m_fAverageTime = fAverage;
        xCSmallTank oOne;
        // Nothing is expected of the particle here; the point is that the update can run and
        // return. The generator in use is still the one set for the empty tank.
        oOne.Update(rRuntime, 0.5f);
    }

    // The bias setter clamps each component and reports nothing.
    oForce.m_oSettings._UiSetForceBias(xCVec3(-1.0f, 2.0f, -0.5f));
    // The 2 comes back unchanged, so the clamp has its floor at 0 and does not cut at 1.
    ExpectVec3(oForce.m_oSettings._UiGetForceBias(), xCVec3(0.0f, 2.0f, 0.0f), "negative biases become 0");
}

TEST(xParticleEffectorMotionTest, PositionsPlaneAndZone)
{
    xCMatrix4 m4Moved = xCMatrix4::Identity;
    m4Moved.m_aafM[3][0] = 1.0f;
    m4Moved.m_aafM[3][1] = 2.0f;
    xCTBound<xC3dParticleEffectorMoveToOriginSettings, xC3dParticleEffectorMoveToOrigin> oOrigin;
    // Life starts at 1 of 2, so the equality of life and lifetime checked further down cannot be
    // left over from the start.
    xCSmallTank oTank(1, 1.0f, 2.0f);
    // SetTransform gives the runtime its origin, the matrix's translation row. It has to come
    // before the update that pins the particle there.
    oOrigin.Bind().SetTransform(m4Moved);
    oTank.Update(oOrigin.m_oRuntime, 0.1f);
    ExpectVec3(oTank.At(0).m_v3Pos, xCVec3(1.0f, 2.0f, 0.0f), "pinned to the origin");

    xCTBound<xC3dParticleEffectorForcePositionSettings, xC3dParticleEffectorForcePosition> oPosition;
    oPosition.m_oSettings.m_v3PointPosition = xCVec3(0.0f, 0.0f, 1.0f);
    oPosition.m_oSettings.m_bHealWhileUpdated = false;
    oPosition.Bind().SetTransform(m4Moved);
    oTank.Update(oPosition.m_oRuntime, 0.1f);
    // The translation (1, 2, 0) plus the setting's point (0, 0, 1). The particle was already at
    // (1, 2, 0) from the previous effector, so z is what shows this one at work.
    ExpectVec3(oTank.At(0).m_v3Pos, xCVec3(1.0f, 2.0f, 1.0f), "the point after the origin");
    EXPECT_EQ(oTank.At(0).m_fLife, oTank.At(0).m_fLifeTime) << "held particles do not age";

    // The default plane's normal is z: particles at z <= 0 stop.
    xCTBound<xC3dParticleEffectorCollisionPlaneSettings, xC3dParticleEffectorCollisionPlane> oPlane;
    xCSmallTank oPlaneTank(3);
    // One particle behind, one exactly on and one in front of the plane. The middle one fixes the
    // rule that the boundary counts as behind.
    float const aZ[] = {-1.0f, 0.0f, 1.0f};
    for (unsigned i = 0; i < 3; ++i)
    {
        oPlaneTank.At(i).m_v3Pos = xCVec3(0.0f, 0.0f, aZ[i]);
        // Velocity on all three axes shows that a stop clears the whole vector, including the part
        // that runs along the plane.
        oPlaneTank.At(i).m_v3Speed = xCVec3(1.0f, 1.0f, 1.0f);
        oPlaneTank.At(i).m_fRotSpeed = 1.0f;
    }
    oPlaneTank.Update(oPlane.Bind(), 0.1f);
    ExpectVec3(oPlaneTank.At(0).m_v3Speed, xCVec3(0.0f, 0.0f, 0.0f), "behind the plane");
    ExpectVec3(oPlaneTank.At(1).m_v3Speed, xCVec3(0.0f, 0.0f, 0.0f), "on the plane");
    ExpectVec3(oPlaneTank.At(2).m_v3Speed, xCVec3(1.0f, 1.0f, 1.0f), "in front, untouched");
    // The spin is stopped together with the velocity.
    EXPECT_EQ(oPlaneTank.At(0).m_fRotSpeed, 0.0f);

    // Out of the unit sphere: one step back and the velocity reversed.
    xCTBound<xC3dParticleEffectorConstraintZoneSettings, xC3dParticleEffectorConstraintZone> oZone;
    xCSmallTank oZoneTank(2);
    oZoneTank.At(0).m_v3Pos = xCVec3(1.5f, 0.0f, 0.0f);
    oZoneTank.At(0).m_v3Speed = xCVec3(1.0f, 0.0f, 0.0f);
    oZoneTank.At(1).m_v3Pos = xCVec3(0.5f, 0.0f, 0.0f);
    oZoneTank.At(1).m_v3Speed = xCVec3(1.0f, 0.0f, 0.0f);
    oZoneTank.Update(oZone.Bind(), 0.1f);
    // One step back is 1.5 - 1 x 0.1 = 1.4, which is still outside the sphere: the particle is not
    // snapped to the surface. The step uses the old velocity, before it is reversed.
    ExpectVec3(oZoneTank.At(0).m_v3Pos, xCVec3(1.4f, 0.0f, 0.0f), "stepped back");
    ExpectVec3(oZoneTank.At(0).m_v3Speed, xCVec3(-1.0f, 0.0f, 0.0f), "bounced");
    ExpectVec3(oZoneTank.At(1).m_v3Speed, xCVec3(1.0f, 0.0f, 0.0f), "inside, untouched");
}

TEST(xParticleEffectorMotionTest, LocalForceFieldTurnsAtTheNextTransform)
{
    xCTBound<xC3dParticleEffectorForceFieldSettings, xC3dParticleEffectorForceField> oField;
    // The runtime already holds a default force before a setting is bound to it.
    EXPECT_EQ(oField.m_oRuntime.m_v3ForceInUse.m_fY, 5.0f);
    oField.m_oSettings.m_v3Force = xCVec3(0.0f, 1.0f, 0.0f);
    oField.m_oSettings.m_bLocal = true;
    xC3dParticleEffectorForceField& rRuntime = oField.Bind();
    // Even with the local flag set, Bind takes the force over unturned. The turn is left to
    // SetTransform.
    ExpectVec3(rRuntime.m_v3ForceInUse, xCVec3(0.0f, 1.0f, 0.0f), "the synchronisation copies the force as it is");
    // 90 degrees about z: x goes to y, y to -x.
    xCMatrix4 const m4Turn(0.0f, 1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                           1.0f);
    // Vectors are rows multiplied from the left, so the force (0, 1, 0) picks out the matrix's
    // second row, (-1, 0, 0).
    rRuntime.SetTransform(m4Turn);
    ExpectVec3(rRuntime.m_v3ForceInUse, xCVec3(-1.0f, 0.0f, 0.0f), "turned with the effect");
    rRuntime.OnSettingsChanged();
    // Synchronising overwrites the turned copy, and the transform given earlier is not applied
    // again. After a change of settings, a local force follows the effect again once SetTransform
    // has been called.
    ExpectVec3(rRuntime.m_v3ForceInUse, xCVec3(0.0f, 1.0f, 0.0f), "not turned before the next transform");
    xCSmallTank oTank;
    oTank.Update(rRuntime, 0.5f);
    // The update uses the unturned copy: 1 x 0.5 along y. Unlike the random kick, this force is
    // scaled by the step.
    ExpectVec3(oTank.At(0).m_v3Speed, xCVec3(0.0f, 0.5f, 0.0f), "force x dt");
}

// The four kinds that draw: the white star at the effect's origin (not at
// the setting's point), the stop plane's arrow and the zone's extent, both
// under the effect's transform.
TEST(xParticleEffectorMotionTest, DebugDrawingOfTheFourKindsThatDraw)
{
    xCMatrix4 m4Moved = xCMatrix4::Identity;
    m4Moved.m_aafM[3][0] = 1.0f;
    m4Moved.m_aafM[3][1] = 2.0f;
    // An ASSERT in a lambda leaves the lambda and not the test, so a failure for one kind still
    // lets the others be checked. The kind's name in the message tells which one failed.
    auto const ExpectStar = [](xRenderTest::xCRecordingImRenderer const& renderer, char const* kind) {
        ASSERT_EQ(renderer.m_aCalls.size(), 1u) << kind;
        xRenderTest::xSDrawCall const& rStar = renderer.m_aCalls[0];
        EXPECT_EQ(rStar.m_sName, "DrawLightStar") << kind;
        ExpectVec3(rStar.GetPoint(0), xCVec3(1.0f, 2.0f, 0.0f), kind);
        EXPECT_FLOAT_EQ(rStar.m_afValues[3], 0.1f) << kind;
        EXPECT_FLOAT_EQ(rStar.m_afValues[4], 0.2f) << kind;
        EXPECT_TRUE(rStar.m_oColor == xColors::White) << kind;
    };
    xCTBound<xC3dParticleEffectorGravityPointSettings, xC3dParticleEffectorGravityPoint> oGravity;
    // A point away from the origin: if the star were drawn there, its z would be 5 instead of the
    // expected 0.
    oGravity.m_oSettings.m_v3PointPosition = xCVec3(0.0f, 0.0f, 5.0f);
    oGravity.Bind().SetTransform(m4Moved);
    xRenderTest::xCRecordingImRenderer oGravityDrawn;
    oGravity.m_oRuntime.DebugDraw(oGravityDrawn, xCDebugDrawInfo(), nullptr);
    ExpectStar(oGravityDrawn, "gravity point");
    xCTBound<xC3dParticleEffectorForcePositionSettings, xC3dParticleEffectorForcePosition> oPosition;
    oPosition.m_oSettings.m_v3PointPosition = xCVec3(0.0f, 0.0f, 5.0f);
    oPosition.Bind().SetTransform(m4Moved);
    xRenderTest::xCRecordingImRenderer oPositionDrawn;
    oPosition.m_oRuntime.DebugDraw(oPositionDrawn, xCDebugDrawInfo(), nullptr);
    ExpectStar(oPositionDrawn, "force position");

    xCTBound<xC3dParticleEffectorCollisionPlaneSettings, xC3dParticleEffectorCollisionPlane> oPlane;
    oPlane.m_oSettings.m_v3Position = xCVec3(0.0f, 0.0f, 1.0f);
    // The translation (1, 2, 0) moves the plane's point (0, 0, 1) to (1, 2, 1). The arrow ends one
    // unit further along the default z normal, at (1, 2, 2).
    oPlane.Bind().SetTransform(m4Moved);
    xRenderTest::xCRecordingImRenderer oPlaneDrawn;
    oPlane.m_oRuntime.DebugDraw(oPlaneDrawn, xCDebugDrawInfo(), nullptr);
    ASSERT_EQ(oPlaneDrawn.m_aCalls.size(), 1u);
    EXPECT_EQ(oPlaneDrawn.m_aCalls[0].m_sName, "DrawArrow");
    ExpectVec3(oPlaneDrawn.m_aCalls[0].GetPoint(0), xCVec3(1.0f, 2.0f, 1.0f), "the plane's point");
    ExpectVec3(oPlaneDrawn.m_aCalls[0].GetPoint(1), xCVec3(1.0f, 2.0f, 2.0f), "along its normal");
    EXPECT_FLOAT_EQ(oPlaneDrawn.m_aCalls[0].m_afValues[6], 0.3f);

    xCTBound<xC3dParticleEffectorConstraintZoneSettings, xC3dParticleEffectorConstraintZone> oZone;
    oZone.Bind().SetTransform(m4Moved);
    xRenderTest::xCRecordingImRenderer oZoneDrawn;
    oZone.m_oRuntime.DebugDraw(oZoneDrawn, xCDebugDrawInfo(), nullptr);
    // Picks out the spheres by name, so other calls the zone may record do not disturb the count.
    // The star and arrow checks are stricter and count all the calls.
    std::vector<xRenderTest::xSDrawCall> const vSpheres = oZoneDrawn.GetPrimitives("DrawSphere");
    ASSERT_EQ(vSpheres.size(), 1u) << "the default extent, a unit sphere";
    EXPECT_FLOAT_EQ(vSpheres[0].m_afValues[0], 1.0f);
    // The sphere's place is read from the matrix recorded with the call, while its radius of 1 is
    // among the call's values.
    ExpectVec3(vSpheres[0].m_m4Matrix.GetTranslation(), xCVec3(1.0f, 2.0f, 0.0f), "under the transform");

    // The other kinds draw nothing.
    xCTBound<xC3dParticleEffectorDampingSettings, xC3dParticleEffectorDamping> oDamping;
    xRenderTest::xCRecordingImRenderer oDampingDrawn;
    // Damping stands for the kinds without a drawing, and the recorder must stay completely empty.
    oDamping.Bind().DebugDraw(oDampingDrawn, xCDebugDrawInfo(), nullptr);
    EXPECT_TRUE(oDampingDrawn.m_aCalls.empty());
}
