// The Bullet soft rope: its layout and links, its one-element form, what its
// ends can be tied to, and clean steps after a rope or a tied body goes.
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Physics/Bullet/xBulletDynamicBodies.h"
#include "Common/Physics/Bullet/xBulletSoftRope.h"
#include "Common/Physics/Bullet/xBulletWorld.h"
#include "Common/Physics/World/xStaticShapes.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btPoint2PointConstraint.h>

#include <gtest/gtest.h>

namespace
{
// Drives a soft rope through a real Bullet world and judges it by element positions, joint frames
// and the world's number of constraints. A rope of n elements brings n - 1 links, and a tied end
// adds one more constraint, so the count shows whether a tie was made, refused or removed. The
// fixture supplies the world, its gravity and a clock. Tests create ropes and bodies through the
// world and hand them back to it before they end.
class xCBulletSoftRopeTest : public ::testing::Test
{
protected:
    xCBulletSoftRopeTest() { m_oWorld.SetGravity(xCVec3(0.0f, -10.0f, 0.0f)); }

    // The clock moves before each update because the world takes its step from the time's delta.
    // Steps last 1/60 s, the same value the world is built with.
    void Step(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_oTime.Increment(1.0f / 60.0f);
            m_oWorld.Update(m_oTime);
        }
    }
    // Returns a rope with element radius 0.1 and length 0.5, already laid out from the origin
    // along y. The caller must pass it to DestroySoftRope.
    xCBulletSoftRope& Rope(unsigned count)
    {
        xCBulletSoftRope* const pRope = static_cast<xCBulletSoftRope*>(
            m_oWorld.CreateSoftRope(xCPhysicFilter(0x0010, 0x0010), count, 0.2f, 0.1f, 0.5f));
        pRope->ResetAligned(xCMatrix4::Identity);
        return *pRope;
    }
    int ConstraintCount() const { return m_oWorld.GetDynamicsWorld().getNumConstraints(); }

    xCBulletWorld m_oWorld{1.0f / 60.0f, 0};
    xSTime m_oTime;
};

TEST_F(xCBulletSoftRopeTest, LaidOutAndLinkedEndToEnd)
{
    xCBulletSoftRope& rRope = Rope(3);
    EXPECT_EQ(rRope.GetElemCount(), 3u);
    EXPECT_FLOAT_EQ(rRope.GetElemRadius(), 0.1f);
    EXPECT_FLOAT_EQ(rRope.GetElemLength(), 0.5f);
    xCMatrix4 aPositions[3];
    xCTBuffer<xCMatrix4> oPositions(aPositions, 3);
    rRope.GetElemPositions(oPositions);
    // Neighbouring centres lie 0.71 apart: the length 0.5 plus two radii of 0.1 makes 0.7, with
    // 0.01 on top. The third centre is therefore at 2 * 0.71 = 1.42.
    float const afY[] = {0.0f, 0.71f, 1.42f};
    for (unsigned i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(aPositions[i].GetTranslation().m_fY, afY[i], 1e-5f) << i;
        EXPECT_FLOAT_EQ(rRope.GetElement(i).getFriction(), 4.0f);
        // The rope's filter is not the elements': they take Bullet's default for bodies.
        EXPECT_EQ(rRope.GetElement(i).getBroadphaseHandle()->m_collisionFilterGroup,
                  int(btBroadphaseProxy::DefaultFilter));
    }
    ASSERT_EQ(rRope.GetLinkCount(), 2u);
    // The pivot sits at half the spacing, 0.71 / 2 = 0.355, up from the first element and down
    // from the second. Both then name the same point: 0 + 0.355 and 0.71 - 0.355.
    EXPECT_NEAR(rRope.GetLink(0).getPivotInA().y(), 0.355f, 1e-6f);
    EXPECT_NEAR(rRope.GetLink(0).getPivotInB().y(), -0.355f, 1e-6f);
    EXPECT_EQ(ConstraintCount(), 2);
    // Deactivating leaves it simulated.
    rRope.Activate(false);
    EXPECT_TRUE(rRope.GetElement(0).isInWorld());
    m_oWorld.DestroySoftRope(rRope);
    EXPECT_EQ(ConstraintCount(), 0);
}

TEST_F(xCBulletSoftRopeTest, OneElementHasNoLinkAndOneElementForBothEnds)
{
    xCBulletSoftRope& rRope = Rope(1);
    EXPECT_EQ(rRope.GetLinkCount(), 0u);
    xCMatrix4 oPlace = xCMatrix4::Identity;
    oPlace.SetTranslation(xCVec3(1.0f, 2.0f, 3.0f));
    // With a single element both ends are the same body, so a transform set through the end must
    // read back through the start as well.
    rRope.SetEndTransform(oPlace);
    xCMatrix4 oStart, oEnd;
    rRope.GetStartTransform(oStart);
    rRope.GetEndTransform(oEnd);
    EXPECT_EQ(oStart.GetTranslation(), xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(oEnd.GetTranslation(), xCVec3(1.0f, 2.0f, 3.0f));
    m_oWorld.DestroySoftRope(rRope);
}

TEST_F(xCBulletSoftRopeTest, EndsTieOnlyToDynamicBoxesAndSpheres)
{
    xCBulletSoftRope& rRope = Rope(3);
    xIDynamicCapsule* const pCapsule = m_oWorld.CreateDynamicCapsule(xCPhysicFilter::DefaultDynamic, 1.0f, 0.2f, 1.0f);
    xIStaticBox* const pStatic = m_oWorld.CreateStaticBox(xCPhysicFilter::DefaultStatic, xCVec3(1.0f), false);
    xIDynamicSphere* const pSphere = m_oWorld.CreateDynamicSphere(xCPhysicFilter::DefaultDynamic, 1.0f, 0.3f);
    EXPECT_FALSE(rRope.AttachStart(*pCapsule, xCMatrix4::Identity));
    EXPECT_FALSE(rRope.AttachStart(*pStatic, xCMatrix4::Identity));
    // A refused tie must leave no joint behind: the two constraints are the rope's own links.
    EXPECT_EQ(ConstraintCount(), 2);
    EXPECT_TRUE(rRope.AttachStart(*pSphere, xCMatrix4::Identity));
    EXPECT_EQ(ConstraintCount(), 3);
    // A joined end takes no second joint; a free end detaches to nothing.
    EXPECT_FALSE(rRope.AttachStart(*pSphere, xCMatrix4::Identity));
    rRope.DetachEnd();
    EXPECT_EQ(ConstraintCount(), 3);
    // Bullet appends new constraints, so after the links at 0 and 1 the tie is at index 2. The
    // cast relies on the tie being a cone twist joint.
    btConeTwistConstraint const& rJoint =
        *static_cast<btConeTwistConstraint const*>(m_oWorld.GetDynamicsWorld().getConstraint(2));
    // The limits are in radians: a quarter of pi for the first swing, half of pi for the second
    // swing and for the twist.
    EXPECT_FLOAT_EQ(rJoint.getSwingSpan1(), 0.7853982f);
    EXPECT_FLOAT_EQ(rJoint.getSwingSpan2(), 1.5707964f);
    EXPECT_FLOAT_EQ(rJoint.getTwistSpan(), 1.5707964f);
    // The tie sits at half the element's length, 0.5 / 2 = 0.25 below its centre, and not at the
    // 0.355 used between elements.
    EXPECT_FLOAT_EQ(rJoint.getFrameOffsetA().getOrigin().y(), -0.25f);
    // The joined element never sleeps; once detached it may again.
    EXPECT_EQ(rRope.GetElement(0).getActivationState(), DISABLE_DEACTIVATION);
    rRope.DetachStart();
    // Bullet's setActivationState ignores a change away from DISABLE_DEACTIVATION, so getting back
    // to ACTIVE_TAG needs forceActivationState.
    EXPECT_EQ(rRope.GetElement(0).getActivationState(), ACTIVE_TAG);
    EXPECT_EQ(ConstraintCount(), 2);
    m_oWorld.DestroySoftRope(rRope);
    m_oWorld.DestroyDynamicSphere(*pSphere);
    m_oWorld.DestroyStaticBox(*pStatic);
    m_oWorld.DestroyDynamicCapsule(*pCapsule);
}

TEST_F(xCBulletSoftRopeTest, StepsCleanlyWhenTheRopeOrATiedBodyGoesFirst)
{
    // Both orders run in the same world, so a joint left over from the first pass would upset the
    // counts of the second.
    for (bool const bRopeFirst : {true, false})
    {
        SCOPED_TRACE(bRopeFirst ? "rope first" : "body first");
        xCBulletSoftRope& rRope = Rope(4);
        xIDynamicBox* const pBox = m_oWorld.CreateDynamicBox(xCPhysicFilter::DefaultDynamic, 1.0f, xCVec3(0.3f));
        xIDynamicSphere* const pSphere = m_oWorld.CreateDynamicSphere(xCPhysicFilter::DefaultDynamic, 1.0f, 0.3f);
        // Four elements reach from y 0 to 3 * 0.71 = 2.13, which puts the box below the rope's
        // start and the sphere above its end.
        pBox->SetPosition(xCVec3(0.0f, -0.6f, 0.0f));
        pSphere->SetPosition(xCVec3(0.0f, 3.0f, 0.0f));
        ASSERT_TRUE(rRope.AttachStart(*pBox, xCMatrix4::Identity));
        ASSERT_TRUE(rRope.AttachEnd(*pSphere, xCMatrix4::Identity));
        Step(5);
        if (bRopeFirst)
        {
            m_oWorld.DestroySoftRope(rRope);
            // Three links and two ties go with the rope. A tie left in the world would make the
            // next steps read a deleted element.
            EXPECT_EQ(ConstraintCount(), 0);
            Step(5);
            m_oWorld.DestroyDynamicBox(*pBox);
            m_oWorld.DestroyDynamicSphere(*pSphere);
        }
        else
        {
            m_oWorld.DestroyDynamicBox(*pBox);
            m_oWorld.DestroyDynamicSphere(*pSphere);
            // Of five constraints the two ties went with their bodies, leaving the three links.
            // The rope must still step and be destroyed normally without them.
            EXPECT_EQ(ConstraintCount(), 3);
            Step(5);
            m_oWorld.DestroySoftRope(rRope);
        }
        Step(1);
        EXPECT_EQ(ConstraintCount(), 0);
    }
}
} // namespace
