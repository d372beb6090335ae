// The Bullet ghost objects: penetrating contact points with their normal and
// depth, overlaps of bounds alone, the reuse of the caller's vector, filters,
// scaling, and overlaps still recorded while characters hold the pair callback.
#include "Common/Kernel/Time/xTime.h"
#include "Common/Physics/Bullet/xBulletDynamicBodies.h"
#include "Common/Physics/Bullet/xBulletGhostObjects.h"
#include "Common/Physics/Bullet/xBulletWorld.h"
#include "Common/Physics/World/xPhysicCharacter.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace
{
// The tests place ghosts and motionless spheres in a Bullet world, step it so that Bullet finds
// the overlapping pairs, and then ask the ghost for contact points or for the objects its bounds
// touch. A step has to come between a change of place, filter or scale and the query that should
// show it. Spheres are kept in a list and destroyed with the fixture, while each test destroys the
// ghosts it creates.
class xCBulletGhostObjectsTest : public ::testing::Test
{
protected:
    xCBulletGhostObjectsTest() { m_oWorld.SetGravity(xCVec3(0.0f, -10.0f, 0.0f)); }
    ~xCBulletGhostObjectsTest() override
    {
        // This runs before the members are destroyed, so the world is still there to take the
        // spheres back.
        for (xIDynamicSphere* const pSphere : m_vpSpheres)
            m_oWorld.DestroyDynamicSphere(*pSphere);
    }

    void Step()
    {
        m_oTime.Increment(1.0f / 60.0f);
        m_oWorld.Update(m_oTime);
    }
    // A sphere the simulation does not move.
    xIDynamicSphere& Sphere(xCVec3 const& at, xCPhysicFilter const& filter = xCPhysicFilter::DefaultDynamic)
    {
        // A mass of FLT_MAX makes the body static, so neither gravity nor a contact shifts it
        // between steps.
        xIDynamicSphere* const pSphere = m_oWorld.CreateDynamicSphere(filter, FLT_MAX, 1.0f);
        pSphere->SetPosition(at);
        // The owner is set to the fixture so that a test can check that query results carry it
        // along.
        pSphere->m_oOwner = xCTypedPtr(this, nullptr);
        m_vpSpheres.push_back(pSphere);
        return *pSphere;
    }
    xCBulletGhostBox& GhostBox(xCPhysicFilter const& filter = xCPhysicFilter::DefaultDynamic)
    {
        // A box reaching 1 from the origin on each axis. The cast to the Bullet class gives the
        // tests GetGhost.
        return *static_cast<xCBulletGhostBox*>(m_oWorld.CreateGhostBox(filter, xCVec3(1.0f)));
    }

    xCBulletWorld m_oWorld{1.0f / 60.0f, 0};
    xSTime m_oTime;
    // Whatever Sphere makes is listed here, so a test must not destroy a sphere itself.
    std::vector<xIDynamicSphere*> m_vpSpheres;
};

TEST_F(xCBulletGhostObjectsTest, PenetratingPointsPointFromTheGhostTowardsTheOther)
{
    xCBulletGhostBox& rGhost = GhostBox();
    EXPECT_EQ(rGhost.GetGhost().getCollisionFlags(), btCollisionObject::CF_KINEMATIC_OBJECT);
    // The sphere's near side is at 1.8 - 1 = 0.8 and the box's face at 1, an overlap of 0.2.
    xIDynamicSphere& rSphere = Sphere(xCVec3(1.8f, 0.0f, 0.0f));
    Step();
    xCTVector<xCGhostCollisionData> vPoints;
    rGhost.GetGhostCollisionPoints(m_oWorld, vPoints);
    // Without a point the loop below would pass without checking anything.
    ASSERT_FALSE(vPoints.IsEmpty());
    for (xCGhostCollisionData const& rPoint : vPoints)
    {
        EXPECT_NEAR(rPoint.m_v3Penetration.GetNorm(), 0.2f, 0.01f);
        EXPECT_NEAR(rPoint.m_v3Normal.m_fX, 1.0f, 1e-3f);
        // The penetration vector has the depth as its length and runs against the normal.
        EXPECT_LT(rPoint.m_v3Penetration.m_fX, 0.0f);
        // The point lies on the ghost's own face at x = 1, not on the sphere's surface at 0.8.
        EXPECT_NEAR(rPoint.m_v3Point.m_fX, 1.0f, 0.01f);
        EXPECT_EQ(rPoint.m_pObject, &rSphere);
        EXPECT_EQ(rPoint.m_uGroup, xCPhysicFilter::DefaultDynamic.m_uGroup);
        EXPECT_EQ(rPoint.m_oOwner.m_pObject, this);
    }
    // The same vector again: the same contents, not twice as many.
    unsigned const uCount = vPoints.GetCount();
    xCGhostCollisionData const* const pStorage = vPoints.GetData();
    rGhost.GetGhostCollisionPoints(m_oWorld, vPoints);
    EXPECT_EQ(vPoints.GetCount(), uCount);
    // The same storage shows that a refill of equal size allocates nothing new.
    EXPECT_EQ(vPoints.GetData(), pStorage);
    m_oWorld.DestroyGhostObject(rGhost);
}

TEST_F(xCBulletGhostObjectsTest, BoundsThatOverlapWithoutContactAreOnlyIntersections)
{
    xCBulletGhostBox& rGhost = GhostBox();
    // Bounds overlap at the box's corner; the sphere is 0.27 away from it.
    xIDynamicSphere& rNear = Sphere(xCVec3(1.9f, 1.9f, 0.0f));
    // This sphere spans x from 9 to 11, well outside the ghost's bounds, so it must not be listed.
    Sphere(xCVec3(10.0f, 0.0f, 0.0f));
    Step();
    xCTVector<xCGhostCollisionData> vPoints;
    rGhost.GetGhostCollisionPoints(m_oWorld, vPoints);
    EXPECT_TRUE(vPoints.IsEmpty());
    xCTVector<xCGhostIntersectData> vObjects;
    // The second round passes the filled vector in again; results added to the old ones would make
    // the count 2.
    for (int i = 0; i < 2; ++i)
    {
        rGhost.GetGhostIntersect(m_oWorld, vObjects);
        ASSERT_EQ(vObjects.GetCount(), 1u);
        EXPECT_EQ(vObjects[0].m_pObject, &rNear);
        EXPECT_EQ(vObjects[0].m_uGroup, xCPhysicFilter::DefaultDynamic.m_uGroup);
        EXPECT_EQ(vObjects[0].m_oOwner.m_pObject, this);
    }
    m_oWorld.DestroyGhostObject(rGhost);
}

TEST_F(xCBulletGhostObjectsTest, FiltersAndActivationDecideWhatIsListed)
{
    // The ghost's mask leaves out the sphere's group, from creation or later;
    // each ghost has a sphere of its own, far from the others.
    xCBulletGhostBox& rBlind = GhostBox(xCPhysicFilter(0x0002, 0xFFFF & ~0x0008));
    xCBulletGhostBox& rLater = GhostBox();
    xCBulletGhostBox& rInactive = GhostBox();
    xCBulletGhostBox* const apGhosts[] = {&rBlind, &rLater, &rInactive};
    for (int i = 0; i < 3; ++i)
    {
        apGhosts[i]->SetPosition(xCVec3(10.0f * float(i), 0.0f, 0.0f));
        // The sphere reaches from 0.5 to 2.5 beyond its ghost's centre, so it overlaps the ghost's
        // box by 0.5.
        Sphere(xCVec3(10.0f * float(i) + 1.5f, 0.0f, 0.0f), xCPhysicFilter(0x0008, 0xFFFF));
    }
    rLater.SetFilter(xCPhysicFilter(0x0002, 0xFFFF & ~0x0008));
    // This ghost keeps a filter that accepts the sphere, so being inactive is what must empty its
    // list.
    rInactive.Activate(false);
    Step();
    xCTVector<xCGhostIntersectData> vObjects;
    for (xCBulletGhostBox* const pGhost : apGhosts)
    {
        pGhost->GetGhostIntersect(m_oWorld, vObjects);
        EXPECT_TRUE(vObjects.IsEmpty());
    }
    rInactive.Activate(true);
    Step();
    rInactive.GetGhostIntersect(m_oWorld, vObjects);
    // Finding the sphere now shows that it was in reach all along.
    EXPECT_EQ(vObjects.GetCount(), 1u);
    for (xCBulletGhostBox* const pGhost : apGhosts)
        m_oWorld.DestroyGhostObject(*pGhost);
}

TEST_F(xCBulletGhostObjectsTest, ScalingAGhostSphereDoublesItsReach)
{
    xCBulletGhostSphere& rGhost = *static_cast<xCBulletGhostSphere*>(
        m_oWorld.CreateGhostSphere(xCPhysicFilter::DefaultDynamic, 1.0f));
    // The two spheres of radius 1 are 2.5 apart, which leaves a gap of 0.5.
    Sphere(xCVec3(2.5f, 0.0f, 0.0f));
    Step();
    xCTVector<xCGhostCollisionData> vPoints;
    rGhost.GetGhostCollisionPoints(m_oWorld, vPoints);
    EXPECT_TRUE(vPoints.IsEmpty());
    rGhost.SetLocalScaling(xCVec3(2.0f));
    // Bullet's bounds and pairs are brought up to the new size by a step.
    Step();
    rGhost.GetGhostCollisionPoints(m_oWorld, vPoints);
    ASSERT_FALSE(vPoints.IsEmpty());
    // The ghost now reaches 2 and the sphere begins at 1.5, so the depth is 0.5.
    EXPECT_NEAR(vPoints[0].m_v3Penetration.GetNorm(), 0.5f, 0.01f);
    xCBulletGhostCylinder const oCylinder;
    // The flag is set on construction, without the ghost joining a world.
    EXPECT_EQ(oCylinder.GetGhost().getCollisionFlags(), btCollisionObject::CF_KINEMATIC_OBJECT);
    m_oWorld.DestroyGhostObject(rGhost);
}

TEST_F(xCBulletGhostObjectsTest, GhostsKeepTrackingWhileAndAfterCharactersHoldTheCallback)
{
    xCBulletGhostBox& rGhost = GhostBox();
    xIPhysicCharacter* const pFirst = m_oWorld.CreateCharacter(xCPhysicFilter::DefaultDynamic, 0.4f, 1.8f, 0.3f);
    xIPhysicCharacter* const pSecond = m_oWorld.CreateCharacter(xCPhysicFilter::DefaultDynamic, 0.4f, 1.8f, 0.3f);
    // The characters stand 20 away on either side, so they never count among the ghost's overlaps.
    pFirst->SetPosition(xCVec3(20.0f, 0.0f, 0.0f));
    pSecond->SetPosition(xCVec3(-20.0f, 0.0f, 0.0f));
    Sphere(xCVec3(1.5f, 0.0f, 0.0f));
    Step();
    // Bullet fills this list through the pair callback as pairs begin and end, so the count shows
    // whether the callback still reaches the ghost.
    EXPECT_EQ(rGhost.GetGhost().getNumOverlappingObjects(), 1);

    // The first character leaves while the second still forwards to it.
    m_oWorld.DestroyCharacter(*pFirst);
    xIDynamicSphere& rLate = Sphere(xCVec3(-1.5f, 0.0f, 0.0f));
    Step();
    EXPECT_EQ(rGhost.GetGhost().getNumOverlappingObjects(), 2);
    m_oWorld.DestroyCharacter(*pSecond);
    // The end of an overlap reaches the ghost, and new ones are still recorded.
    rLate.SetPosition(xCVec3(-10.0f, 0.0f, 0.0f));
    Sphere(xCVec3(0.0f, 1.5f, 0.0f));
    Step();
    // These are the first sphere and the new one above. Missing just the end of the old overlap
    // would give 3, missing just the new one 1.
    EXPECT_EQ(rGhost.GetGhost().getNumOverlappingObjects(), 2);
    m_oWorld.DestroyGhostObject(rGhost);
}
} // namespace
