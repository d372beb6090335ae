// The Bullet dynamic bodies: mass and static bodies, axis locks, waking,
// forces, shape sizes, continuous collision, the body's own gravity, the
// placement that keeps velocities, and filter changes on a live body.
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Physics/Bullet/xBulletDynamicBodies.h"
#include "Common/Physics/Bullet/xBulletWorld.h"
#include "Common/Physics/World/xStaticShapes.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace
{
// Each test gets its own Bullet world with a gravity of 10 down the y axis, and a clock that
// drives it. Box creates a body through the engine's interface, Step moves the clock and updates
// the world, and Body reaches the Bullet rigid body behind the interface, so a test can set a
// value on one side and read it on the other. Each test destroys the bodies it made in the world
// before it ends.
class xCBulletDynamicBodiesTest : public ::testing::Test
{
protected:
    xCBulletDynamicBodiesTest() { m_oWorld.SetGravity(xCVec3(0.0f, -10.0f, 0.0f)); }

    // Fixed steps of 1/60 s.
    void Step(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The clock moves first, so the update sees a delta of 1/60 s.
            m_oTime.Increment(1.0f / 60.0f);
            m_oWorld.Update(m_oTime);
        }
    }
    // The default is a cube of side 1 at the origin. The caller must hand the box back to
    // DestroyDynamicBox.
    xIDynamicBox& Box(float mass, xCVec3 const& halfExtent = xCVec3(0.5f), xCVec3 const& at = xCVec3(0.0f))
    {
        xIDynamicBox* const pBox = m_oWorld.CreateDynamicBox(xCPhysicFilter::DefaultDynamic, mass, halfExtent);
        pBox->SetPosition(at);
        return *pBox;
    }
    static btRigidBody const& Body(xIDynamicBody& body)
    {
        // The cast is unchecked, so it holds just for objects whose Bullet side is a rigid body,
        // as with the dynamic shapes here.
        return *static_cast<btRigidBody const*>(body._GetApiCollisionObject());
    }

    xCBulletWorld m_oWorld{1.0f / 60.0f, 0};
    xSTime m_oTime;
};

TEST_F(xCBulletDynamicBodiesTest, MassesAndStaticBodies)
{
    // A row holds the mass given, the mass the box must report, and whether gravity moves it.
    struct xSCase
    {
        float m_fMass;
        float m_fReported;
        bool m_bFalls;
    };
    // A heavy body is still a body: only an inverse mass of 0 reads as the largest float.
    xSCase const aCases[] = {{FLT_MAX, FLT_MAX, false}, {0.0f, FLT_MAX, false}, {4.0f, 4.0f, true},
                             {2000.0f, 2000.0f, true}};
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_fMass);
        // The box is destroyed at the end of each round, so the next one starts at the origin
        // without touching it.
        xIDynamicBox& rBox = Box(rCase.m_fMass);
        EXPECT_FLOAT_EQ(rBox.GetMass(), rCase.m_fReported);
        EXPECT_EQ(rBox.GetInvMass() == 0.0f, !rCase.m_bFalls);
        Step(10);
        // Speed is updated before position, so ten steps fall 10 * (1 + ... + 10) / 3600 = 0.153,
        // which passes the 0.1 limit.
        EXPECT_EQ(rBox.GetPosition().m_fY < -0.1f, rCase.m_bFalls);
        m_oWorld.DestroyDynamicBox(rBox);
    }
}

// A tilted box whose lowest corner dips into the floor turns in its first
// step; the world inertia follows a mass change at once.
TEST_F(xCBulletDynamicBodiesTest, ABodyTurnsFromItsFirstStep)
{
    // A half height of 0.5 centred at y = -0.5 puts the floor's top at y = 0.
    xIStaticBox* const pFloor = m_oWorld.CreateStaticBox(xCPhysicFilter::DefaultStatic, xCVec3(5.0f, 0.5f, 5.0f), false);
    pFloor->SetPosition(xCVec3(0.0f, -0.5f, 0.0f));
    xIDynamicBox& rBox = Box(1.0f);
    btMatrix3x3 oTilt;
    // Tilting about both x and z leaves no edge level, so a single corner is the lowest.
    oTilt.setEulerZYX(0.5f, 0.0f, 0.35f);
    btVector3 oLowest(0.0f, FLT_MAX, 0.0f);
    for (int i = 0; i < 8; ++i)
    {
        // The three low bits of i pick the signs: i = 5 gives (0.5, -0.5, 0.5).
        btVector3 const oCorner = oTilt * btVector3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
        oLowest = oCorner.y() < oLowest.y() ? oCorner : oLowest;
    }
    // Raising the centre by -oLowest.y() would set the corner exactly on the floor; 0.02 less
    // sinks it in, so the first step already has a contact to solve.
    btTransform const oAt(oTilt, btVector3(0.0f, -oLowest.y() - 0.02f, 0.0f));
    static_cast<btRigidBody*>(rBox._GetApiCollisionObject())->setWorldTransform(oAt);
    btScalar const fUnitInverse = Body(rBox).getInvInertiaTensorWorld()[1][1];
    // A unit cube of mass 1 has an inertia of 1/6 about any axis through its centre, so the
    // inverse is 6 whatever the tilt. Mass 2 halves it to 3.
    EXPECT_NEAR(fUnitInverse, 6.0f, 1e-4f);
    rBox.SetMass(2.0f);
    EXPECT_NEAR(Body(rBox).getInvInertiaTensorWorld()[1][1], 3.0f, 1e-4f);
    Step(1);
    // The contact pushes off centre. With a world inverse inertia of 0 in that step, the push
    // could not turn the box.
    EXPECT_GT(Body(rBox).getAngularVelocity().length(), 0.05f);
    m_oWorld.DestroyDynamicBox(rBox);
    m_oWorld.DestroyStaticBox(*pFloor);
}

TEST_F(xCBulletDynamicBodiesTest, ALockedAxisKeepsTheHeight)
{
    xIDynamicBox& rBox = Box(1.0f, xCVec3(0.5f), xCVec3(0.0f, 3.0f, 0.0f));
    rBox.SetTranslationConstraint(true, false, true);
    // The lock works per axis and leaves the inverse mass alone; the box has not become a static
    // body.
    EXPECT_EQ(Body(rBox).getInvMass(), 1.0f);
    Step(30);
    EXPECT_NEAR(rBox.GetPosition().m_fY, 3.0f, 1e-5f);
    rBox.SetTranslationConstraint(true, true, true);
    Step(30);
    // Falling from rest, 30 steps drop it 10 * 465 / 3600 = 1.29, from 3.0 to about 1.71.
    EXPECT_LT(rBox.GetPosition().m_fY, 2.0f);
    rBox.SetRotationConstraint(false, true, false);
    // True leaves an axis free, which is a factor of 1 in Bullet; false gives 0.
    EXPECT_EQ(Body(rBox).getAngularFactor(), btVector3(0.0f, 1.0f, 0.0f));
    m_oWorld.DestroyDynamicBox(rBox);
}

TEST_F(xCBulletDynamicBodiesTest, SpeedAndForcesWakeASleepingBody)
{
    xIDynamicSphere* const pSphere = m_oWorld.CreateDynamicSphere(xCPhysicFilter::DefaultDynamic, 2.0f, 0.5f);
    btRigidBody& rBody = *static_cast<btRigidBody*>(pSphere->_GetApiCollisionObject());
    // Sleep is forced here, since waiting for Bullet to put the body to sleep would take many
    // steps.
    rBody.setActivationState(ISLAND_SLEEPING);
    pSphere->SetSpeed(xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(rBody.isActive());
    EXPECT_EQ(pSphere->GetSpeed(), xCVec3(1.0f, 2.0f, 3.0f));

    // Two forces before a step add up: 2 N + 4 N on 2 kg for 1/60 s, without gravity.
    pSphere->SetSpeed(xCVec3(0.0f));
    rBody.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    // SetSpeed has just woken the body, so it must sleep again for the force to be what wakes it.
    rBody.setActivationState(ISLAND_SLEEPING);
    pSphere->ApplyForce(xCVec3(2.0f, 0.0f, 0.0f));
    EXPECT_TRUE(rBody.isActive());
    pSphere->ApplyForce(xCVec3(4.0f, 0.0f, 0.0f));
    Step(1);
    // 6 N on 2 kg is 3 m/s², and a sixtieth of a second of it gives 0.05 m/s.
    EXPECT_NEAR(pSphere->GetSpeed().m_fX, 3.0f / 60.0f, 1e-5f);
    m_oWorld.DestroyDynamicSphere(*pSphere);
}

TEST_F(xCBulletDynamicBodiesTest, ShapeSizes)
{
    xIDynamicCapsule* const pCapsule = m_oWorld.CreateDynamicCapsule(xCPhysicFilter::DefaultDynamic, 1.0f, 0.5f, 1.8f);
    EXPECT_FLOAT_EQ(pCapsule->GetRadius(), 0.5f);
    // The height counts both caps: 1.8 is 2 * 0.5 for the caps and 0.8 of cylinder.
    EXPECT_FLOAT_EQ(pCapsule->GetHeight(), 1.8f);
    // Shorter than both caps: a sphere, not a negative cylinder.
    xIDynamicCapsule* const pShort = m_oWorld.CreateDynamicCapsule(xCPhysicFilter::DefaultDynamic, 1.0f, 0.5f, 0.6f);
    EXPECT_FLOAT_EQ(static_cast<xCBulletDynamicCapsule*>(pShort)->GetShape().getHalfHeight(), 0.0f);
    // The cylinder would be 0.6 - 1.0 = -0.4 long and is held at 0, so the height reported is the
    // two radii, not the 0.6 asked for.
    EXPECT_FLOAT_EQ(pShort->GetHeight(), 1.0f);
    xIDynamicBox& rBox = Box(1.0f, xCVec3(1.0f, 2.0f, 0.5f));
    // The half extent read back leaves out Bullet's collision margin of 0.04: (0.96, 1.96, 0.46).
    EXPECT_EQ(rBox.GetHalfExtent(), xCVec3(1.0f, 2.0f, 0.5f) - xCVec3(CONVEX_DISTANCE_MARGIN));
    EXPECT_EQ(rBox.GetExtent(), rBox.GetHalfExtent() * 2.0f);
    // Scaling does not reach a body.
    rBox.SetLocalScaling(xCVec3(3.0f));
    EXPECT_EQ(rBox.GetHalfExtent(), xCVec3(1.0f, 2.0f, 0.5f) - xCVec3(CONVEX_DISTANCE_MARGIN));

    xCBulletDynamicCapsule const oDefault;
    EXPECT_FLOAT_EQ(oDefault.GetHeight(), 2.0f);
    xSTriangleMesh oMesh;
    oMesh.BuildBox(xCVec3(-1.0f), xCVec3(1.0f), xColors::White, false);
    xIDynamicConvex* const pConvex = m_oWorld.CreateDynamicConvex(xCPhysicFilter::DefaultDynamic, 3.0f, oMesh);
    EXPECT_FLOAT_EQ(pConvex->GetMass(), 3.0f);
    m_oWorld.DestroyDynamicConvex(*pConvex);
    m_oWorld.DestroyDynamicBox(rBox);
    m_oWorld.DestroyDynamicCapsule(*pShort);
    m_oWorld.DestroyDynamicCapsule(*pCapsule);
}

TEST_F(xCBulletDynamicBodiesTest, ContinuousCollisionFollowsTheLargestHalfExtent)
{
    xIDynamicBox& rBox = Box(1.0f, xCVec3(1.0f, 2.0f, 0.5f));
    rBox.SetEnableCCD(true);
    // The largest half extent is 2, with the margin included: 2 * sqrt(3) = 3.464 for the radius
    // and 2 * 0.2 = 0.4 for the threshold.
    EXPECT_NEAR(Body(rBox).getCcdSweptSphereRadius(), 3.464f, 1e-4f);
    EXPECT_NEAR(Body(rBox).getCcdMotionThreshold(), 0.4f, 1e-5f);
    rBox.SetEnableCCD(false);
    EXPECT_EQ(Body(rBox).getCcdSweptSphereRadius(), 0.0f);
    // A motion threshold of 0 turns continuous collision off in Bullet.
    EXPECT_EQ(Body(rBox).getCcdMotionThreshold(), 0.0f);
    m_oWorld.DestroyDynamicBox(rBox);
}

TEST_F(xCBulletDynamicBodiesTest, OwnGravityHoldsUntilTheBodyJoinsAgain)
{
    xIDynamicBox& rBox = Box(1.0f);
    // A positive value pulls down, unlike the vector given to the world.
    rBox.SetGravity(5.0f);
    Step(60);
    // Bullet's semi-implicit steps: v = g t exactly, the drop within a step's worth.
    EXPECT_NEAR(rBox.GetSpeed().m_fY, -5.0f, 1e-3f);
    rBox.Activate(false);
    // Bullet gives a body the world's gravity when it is added, which replaces the body's own.
    rBox.Activate(true);
    // Starting again from rest makes one second of the world's gravity read as -10.
    rBox.SetSpeed(xCVec3(0.0f));
    Step(60);
    EXPECT_NEAR(rBox.GetSpeed().m_fY, -10.0f, 1e-3f);
    m_oWorld.DestroyDynamicBox(rBox);
}

TEST_F(xCBulletDynamicBodiesTest, PlacingKeepsTheVelocityAndReadsTheBodyItself)
{
    xIDynamicBox& rBox = Box(1.0f);
    rBox.SetSpeed(xCVec3(1.0f, 0.0f, 0.0f));
    xCMatrix4 oPlace = xCMatrix4::Identity;
    oPlace.SetOrientation(xCQuaternion(0.0f, 0.7071068f, 0.0f, 0.7071068f));
    oPlace.SetTranslation(xCVec3(4.0f, 5.0f, 6.0f));
    rBox.SetTransform(oPlace);
    EXPECT_EQ(rBox.GetSpeed(), xCVec3(1.0f, 0.0f, 0.0f));
    xCMatrix4 oRead;
    // No step has run since the placement, so the matrix cannot come from a step's result.
    rBox.GetTransform(oRead);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(oRead.m_aafM[r][c], oPlace.m_aafM[r][c], 1e-5f) << r << "," << c;
    EXPECT_EQ(rBox.GetPosition(), xCVec3(4.0f, 5.0f, 6.0f));
    // From the next step on, rays find the body where it was put.
    rBox.SetTranslationConstraint(false, false, false);
    Step(1);
    xIPhysicObject* pHit = nullptr;
    // The ray runs down x = 4, z = 6 from y = 9 to 0 and meets the box between 5.5 and 4.5.
    EXPECT_TRUE(m_oWorld.RayCast(xCPhysicFilter::All, xCVec3(4.0f, 9.0f, 6.0f), xCVec3(4.0f, 0.0f, 6.0f), nullptr,
                                 nullptr, &pHit));
    EXPECT_EQ(pHit, &rBox);
    m_oWorld.DestroyDynamicBox(rBox);
}

TEST_F(xCBulletDynamicBodiesTest, FilterAndActivationReachBullet)
{
    xIStaticBox* const pFloor = m_oWorld.CreateStaticBox(xCPhysicFilter::DefaultStatic, xCVec3(5.0f, 0.5f, 5.0f), false);
    pFloor->SetPosition(xCVec3(0.0f, -0.5f, 0.0f));
    xIDynamicBox& rBox = Box(1.0f, xCVec3(0.5f), xCVec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(Body(rBox).getBroadphaseHandle()->m_collisionFilterGroup, 2);
    // A box that no longer collides with the floor falls through it.
    rBox.SetFilter(xCPhysicFilter(0x0004, 0xFFFE & ~0x0001));
    EXPECT_EQ(Body(rBox).getBroadphaseHandle()->m_collisionFilterGroup, 4);
    Step(60);
    // Held by the floor, the box would rest near y = 0.5. Below -1 its centre has passed the
    // floor's underside.
    EXPECT_LT(rBox.GetPosition().m_fY, -1.0f);

    rBox.Activate(false);
    EXPECT_FALSE(Body(rBox).isInWorld());
    // An inactive body leaves Bullet's world but still belongs to the engine's.
    EXPECT_TRUE(rBox.GetWorld());
    rBox.Activate(true);
    EXPECT_TRUE(Body(rBox).isInWorld());
    // Joining again uses the filter set last, not the one given at creation.
    EXPECT_EQ(Body(rBox).getBroadphaseHandle()->m_collisionFilterGroup, 4);
    m_oWorld.DestroyDynamicBox(rBox);
    m_oWorld.DestroyStaticBox(*pFloor);
}
} // namespace
