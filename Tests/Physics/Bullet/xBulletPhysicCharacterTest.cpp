// The Bullet physics character: feet and centre, the controller's values
// through Bullet 3.24's controller, jumps on ground and in the air, walking,
// climbing a step, stopping at a steep ramp, and characters in two worlds.
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Physics/Bullet/xBulletPhysicCharacter.h"
#include "Common/Physics/Bullet/xBulletTransform.h"
#include "Common/Physics/Bullet/xBulletWorld.h"
#include "Common/Physics/World/xStaticShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
void ExpectNear(xCVec3 const& actual, xCVec3 const& expected, float tolerance)
{
    EXPECT_NEAR(actual.m_fX, expected.m_fX, tolerance);
    EXPECT_NEAR(actual.m_fY, expected.m_fY, tolerance);
    EXPECT_NEAR(actual.m_fZ, expected.m_fZ, tolerance);
}

// A world with a floor whose top is at y = 0 and one character on it.
class xCCharacterWorld
{
public:
    explicit xCCharacterWorld(float stepHeight = 0.3f)
    {
        m_pFloor = m_oWorld.CreateStaticBox(xCPhysicFilter::DefaultStatic, xCVec3(50.0f, 1.0f, 50.0f), false);
        m_pFloor->SetPosition(xCVec3(0.0f, -1.0f, 0.0f));
        m_pCharacter = static_cast<xCBulletPhysicCharacter*>(
            m_oWorld.CreateCharacter(xCPhysicFilter::DefaultDynamic, 0.4f, 1.8f, stepHeight));
    }
    ~xCCharacterWorld()
    {
        if (m_pCharacter)
            m_oWorld.DestroyCharacter(*m_pCharacter);
        for (xIStaticBox* const pBox : m_vpBoxes)
            m_oWorld.DestroyStaticBox(*pBox);
        m_oWorld.DestroyStaticBox(*m_pFloor);
    }
    xCCharacterWorld(xCCharacterWorld const&) = delete;
    xCCharacterWorld& operator=(xCCharacterWorld const&) = delete;

    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            m_oTime.Increment(1.0f / 60.0f);
            m_oWorld.Update(m_oTime);
        }
    }
    // Put down on the floor at x, z and let it settle.
    void Stand(float x = 0.0f, float z = 0.0f)
    {
        m_pCharacter->SetPosition(xCVec3(x, 0.1f, z));
        Step(30);
    }
    xIStaticBox& AddBox(xCVec3 const& halfExtent, xCMatrix4 const& place)
    {
        xIStaticBox* const pBox = m_oWorld.CreateStaticBox(xCPhysicFilter::DefaultStatic, halfExtent, false);
        pBox->SetTransform(place);
        m_vpBoxes.push_back(pBox);
        return *pBox;
    }

    xCBulletWorld m_oWorld{1.0f / 60.0f, 0};
    xSTime m_oTime;
    xIStaticBox* m_pFloor = nullptr;
    xCBulletPhysicCharacter* m_pCharacter = nullptr;
    std::vector<xIStaticBox*> m_vpBoxes;
};

xCMatrix4 At(xCVec3 const& position, xCQuaternion const& rotation = xCQuaternion::Identity)
{
    xCMatrix4 oMatrix = xCMatrix4::Identity;
    oMatrix.SetOrientation(rotation);
    oMatrix.SetTranslation(position);
    return oMatrix;
}

btVector3 Centre(xCBulletPhysicCharacter const& character)
{
    return character.GetGhost().getWorldTransform().getOrigin();
}

TEST(xBulletPhysicCharacterTest, FeetSitHalfTheHeightLessTheRestSinkBelowTheCentre)
{
    xCCharacterWorld oTest;
    xCBulletPhysicCharacter& rCharacter = *oTest.m_pCharacter;
    // The capsule rests the world's allowed sweep penetration into the ground.
    float const fSink = float(oTest.m_oWorld.GetDynamicsWorld().getDispatchInfo().m_allowedCcdPenetration);
    EXPECT_NEAR(fSink, 0.04f, 1e-6f);
    rCharacter.SetPosition(xCVec3(0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(Centre(rCharacter).y(), 0.9f - fSink, 1e-6f);
    ExpectNear(rCharacter.GetPosition(), xCVec3(0.0f), 1e-6f);
    // The transform places the centre.
    rCharacter.SetTransform(xCMatrix4::Identity);
    ExpectNear(rCharacter.GetPosition(), xCVec3(0.0f, -0.9f + fSink, 0.0f), 1e-6f);
    // A rotation keeps the centre; the capsule stands upright from the start.
    rCharacter.SetPosition(xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(rCharacter.GetGhost().getWorldTransform().getBasis(), btMatrix3x3::getIdentity());
    rCharacter.SetRotation(xCQuaternion(0.0f, 2.0f, 0.0f, 2.0f));
    ExpectNear(rCharacter.GetPosition(), xCVec3(1.0f, 2.0f, 3.0f), 1e-6f);
    EXPECT_NEAR(rCharacter.GetGhost().getWorldTransform().getRotation().length(), 1.0f, 1e-6f);
}

TEST(xBulletPhysicCharacterTest, ControllerValues)
{
    xCCharacterWorld oTest;
    xCBulletPhysicCharacter& rCharacter = *oTest.m_pCharacter;
    EXPECT_FLOAT_EQ(rCharacter.GetFallSpeed(), 55.0f);
    EXPECT_FLOAT_EQ(rCharacter.GetGravity(), 29.4f);
    EXPECT_FLOAT_EQ(rCharacter.GetMaxSlope(), 0.7853982f);
    EXPECT_FLOAT_EQ(rCharacter.GetJumpHeight(), 0.0f);
    EXPECT_FLOAT_EQ(rCharacter.GetHalfHeight(), 0.9f);
    rCharacter.SetMaxSlope(0.5f);
    EXPECT_FLOAT_EQ(rCharacter.GetMaxSlope(), 0.5f);
    rCharacter.SetJumpHeight(2.0f);
    EXPECT_FLOAT_EQ(rCharacter.GetJumpHeight(), 2.0f);
    // No gravity is a gravity of 0, and the capsule keeps standing up.
    for (float const fGravity : {0.0f, 9.8f, -3.0f})
    {
        rCharacter.SetGravity(fGravity);
        EXPECT_FLOAT_EQ(rCharacter.GetGravity(), fGravity);
    }
    EXPECT_EQ(const_cast<xCBulletKinematicCharacterController&>(rCharacter.GetController()).getUp(),
              btVector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(rCharacter.GetGhost().getCollisionFlags(), btCollisionObject::CF_CHARACTER_OBJECT);
    // A new filter reaches the ghost in the Bullet world.
    rCharacter.SetFilter(xCPhysicFilter(0x0008, 0x0001));
    EXPECT_EQ(rCharacter.GetGhost().getBroadphaseHandle()->m_collisionFilterGroup, 0x0008);
    EXPECT_EQ(rCharacter.GetGhost().getBroadphaseHandle()->m_collisionFilterMask, 0x0001);
    // Shorter than both caps: a sphere.
    xCBulletPhysicCharacter const oShort(0.4f, 0.6f, 0.2f);
    EXPECT_EQ(oShort.GetCapsule().getHalfHeight(), 0.0f);
    EXPECT_FLOAT_EQ(oShort.GetHalfHeight(), 0.3f);
}

TEST(xBulletPhysicCharacterTest, JumpsStartOnGroundAndInTheAir)
{
    xCCharacterWorld oTest;
    xCBulletPhysicCharacter& rCharacter = *oTest.m_pCharacter;
    oTest.Stand();
    EXPECT_TRUE(rCharacter.IsOnGround());
    EXPECT_NEAR(rCharacter.GetPosition().m_fY, 0.0f, 0.05f);
    rCharacter.SetJumpUpSpeed(6.0f);
    rCharacter.Jump();
    EXPECT_FALSE(rCharacter.IsOnGround());
    EXPECT_FLOAT_EQ(rCharacter.GetController().GetVerticalVelocity(), 6.0f);
    oTest.Step(10);
    EXPECT_GT(rCharacter.GetPosition().m_fY, 0.5f);
    EXPECT_LT(rCharacter.GetController().GetVerticalVelocity(), 2.0f);
    // In the air the upward speed starts again.
    rCharacter.Jump();
    EXPECT_FLOAT_EQ(rCharacter.GetController().GetVerticalVelocity(), 6.0f);
    oTest.Step(120);
    EXPECT_TRUE(rCharacter.IsOnGround());
}

TEST(xBulletPhysicCharacterTest, WalksAsMovedAndStaysInTheWorldWhenInactive)
{
    xCCharacterWorld oTest(1.0f);
    xCBulletPhysicCharacter& rCharacter = *oTest.m_pCharacter;
    oTest.Stand();
    rCharacter.Activate(false);
    EXPECT_TRUE(rCharacter.GetGhost().getBroadphaseHandle());
    // A move replaces the last one: 1 m/s for 1 s covers 1 m however often it is given.
    rCharacter.SetMove(xCVec3(1.0f, 0.0f, 0.0f), 0.5f);
    rCharacter.SetMove(xCVec3(1.0f, 0.0f, 0.0f), 1.0f);
    oTest.Step(90);
    EXPECT_NEAR(rCharacter.GetPosition().m_fX, 1.0f, 0.02f);
    EXPECT_NEAR(rCharacter.GetPosition().m_fY, 0.0f, 0.05f);
}

TEST(xBulletPhysicCharacterTest, ClimbsAStepAndStopsAtASteepRamp)
{
    struct xSCase
    {
        char const* m_szName;
        xCVec3 m_v3HalfExtent;
        xCMatrix4 m_m4Place;
        float m_fMinX, m_fMaxX; // where the walk ends
        float m_fMinY, m_fMaxY;
    };
    float const fSin60 = std::sin(1.0471976f), fCos60 = std::cos(1.0471976f);
    xSCase const aCases[] = {
        // A 0.5 m step from x = 1: the feet end on top of it.
        {"step", xCVec3(10.0f, 0.25f, 2.0f), At(xCVec3(11.0f, 0.25f, 0.0f)), 5.8f, 6.2f, 0.45f, 0.55f},
        // A 60 degree ramp from x = 1, steeper than the 45 degree limit: the walk stops at its foot
        // (made with Bullet's rotation: the ramp's own x axis rises at 60 degrees).
        {"ramp", xCVec3(4.0f, 0.5f, 2.0f),
         xMatrixFromBt(btTransform(btQuaternion(btVector3(0.0f, 0.0f, 1.0f), 1.0471976f),
                                   btVector3(1.0f + 4.0f * fCos60 + 0.5f * fSin60, 4.0f * fSin60 - 0.5f * fCos60, 0.0f))),
         0.5f, 1.2f, -0.05f, 0.1f},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szName);
        xCCharacterWorld oTest(1.0f);
        oTest.AddBox(rCase.m_v3HalfExtent, rCase.m_m4Place);
        xCBulletPhysicCharacter& rCharacter = *oTest.m_pCharacter;
        oTest.Stand();
        for (int i = 0; i < 180; ++i)
        {
            rCharacter.SetMove(xCVec3(2.0f, 0.0f, 0.0f), 1.0f / 60.0f);
            oTest.Step();
        }
        oTest.Step(30);
        xCVec3 const v3Feet = rCharacter.GetPosition();
        EXPECT_GE(v3Feet.m_fX, rCase.m_fMinX);
        EXPECT_LE(v3Feet.m_fX, rCase.m_fMaxX);
        EXPECT_GE(v3Feet.m_fY, rCase.m_fMinY);
        EXPECT_LE(v3Feet.m_fY, rCase.m_fMaxY);
    }
}

TEST(xBulletPhysicCharacterTest, CharactersOfTwoWorldsOutliveEachOther)
{
    auto pFirst = std::make_unique<xCCharacterWorld>();
    xCCharacterWorld oSecond;
    pFirst->Stand();
    oSecond.m_pCharacter->SetPosition(xCVec3(0.0f, 3.0f, 0.0f));
    pFirst.reset();
    oSecond.Step(60);
    EXPECT_TRUE(oSecond.m_pCharacter->IsOnGround());
    EXPECT_NEAR(oSecond.m_pCharacter->GetPosition().m_fY, 0.0f, 0.05f);
    // Leaving puts the world's own callback back.
    oSecond.m_oWorld.DestroyCharacter(*oSecond.m_pCharacter);
    oSecond.m_pCharacter = nullptr;
    EXPECT_EQ(dynamic_cast<xCBulletPhysicCharacter*>(oSecond.m_oWorld._GetGhostPairCallback()), nullptr);
}
} // namespace
