// Shared shape lists: one collider per installed shape, placed from the
// list's transform and scaling; primitives of their own, mesh shapes shared
// through the world's cache by scale; moving, rebuilding and activation.
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Volumes/x3dShapeList.h"
#include "Common/Physics/Bullet/xBulletPhysicModule.h"
#include "Common/Physics/Bullet/xBulletStaticSharedShapeList.h"
#include "Common/Physics/Bullet/xBulletTriangleMeshShape.h"
#include "Common/Physics/Bullet/xBulletWorld.h"
#include "Common/Physics/World/xStaticShapes.h"
#include "Tests/Support/xStartReflection.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Places installed shape lists in a world and reads back collider origins, scales, cache counts
// and ray hits. The order is fixed: fill the list, install it, then create placements from the
// installed handle and give them a transform and perhaps a scaling. A collider's origin comes from
// its local centre, scaled, put through its node's transform and then moved by the list's.
// Teardown runs backwards, placements first and the installed shapes after them, because mesh
// copies point into the installed arrays.
constexpr float c_fTolerance = 1e-4f;

void ExpectNear(btVector3 const& actual, xCVec3 const& expected)
{
    EXPECT_NEAR(actual.x(), expected.m_fX, c_fTolerance);
    EXPECT_NEAR(actual.y(), expected.m_fY, c_fTolerance);
    EXPECT_NEAR(actual.z(), expected.m_fZ, c_fTolerance);
}

xCMatrix4 Translation(xCVec3 const& v)
{
    xCMatrix4 oMatrix = xCMatrix4::Identity;
    oMatrix.SetTranslation(v);
    return oMatrix;
}

// A world and one shape list installed through the module.
class xBulletSharedShapeListTest : public testing::Test
{
protected:
    // GoogleTest calls this once for each suite, and the mesh suite inherits it, so one process
    // can reach the start-up call more than once.
    static void SetUpTestSuite() { xStartReflectionForTests(); }
    ~xBulletSharedShapeListTest() override
    {
        // Placements go before the installed list, since their mesh shapes still use its vertex
        // arrays. The world is a member, so it is still alive while this body runs.
        for (xIStaticSharedShapeList* const pList : m_vpLists)
            m_oWorld.DestroyStaticSharedShapeList(*pList);
        // The handle stays null when a test fails before or during the installation, and then
        // there is nothing to uninstall.
        if (m_pInstalled)
            g_oBulletPhysicModule.UninstallShapeList(m_pInstalled);
    }

    // Must run after the shapes are added and before the first Create. A failed ASSERT leaves only
    // this function, not the calling test. Keeping it in a void function also lets the mesh
    // fixture's constructor use it, as ASSERT cannot stand in a constructor.
    void Install()
    {
        ASSERT_TRUE(g_oBulletPhysicModule.InstallShapeList(m_oShapes, m_pInstalled));
    }
    // Builds a placement from the installed handle and records it, so that the destructor also
    // cleans up when a test stops early. The transform is set after creation, which means that
    // tests see colliders that were moved while already in the world.
    xCBulletStaticSharedShapeList& Create(xCMatrix4 const& transform = xCMatrix4::Identity)
    {
        xIStaticSharedShapeList* const pList =
            m_oWorld.CreateStaticSharedShapeList(xCPhysicFilter::DefaultStatic, m_pInstalled, false);
        m_vpLists.push_back(pList);
        pList->SetTransform(transform);
        return static_cast<xCBulletStaticSharedShapeList&>(*pList);
    }
    void Destroy(xCBulletStaticSharedShapeList& list)
    {
        // Forgotten before it is destroyed, or the fixture's destructor would destroy it a second
        // time.
        std::erase(m_vpLists, &list);
        m_oWorld.DestroyStaticSharedShapeList(list);
    }
    // The index follows the order of the colliders, newest shape first, and not the order in which
    // the test added them.
    static btVector3 Origin(xCBulletStaticSharedShapeList const& list, unsigned index)
    {
        return list.GetColliderObject(index).getWorldTransform().getOrigin();
    }
    xCBulletShapeCache const& Cache() { return m_oWorld.GetShapeCache(); }
    // Casts straight down from y 50 to -50 with a filter open to everything, so the answer depends
    // on x and z alone. The null arguments skip the point, the normal and the hit object.
    bool RayDownHits(float x, float z)
    {
        return m_oWorld.RayCast(xCPhysicFilter::All, xCVec3(x, 50.0f, z), xCVec3(x, -50.0f, z), nullptr, nullptr,
                                nullptr);
    }

    xCBulletWorld m_oWorld{1.0f / 60.0f, 0};
    // The installed record keeps this list's address, so the list has to live until the destructor
    // body has uninstalled it.
    xC3dShapeList m_oShapes;
    void* m_pInstalled = nullptr;
    std::vector<xIStaticSharedShapeList*> m_vpLists;
};

class xBulletSharedMeshTest : public xBulletSharedShapeListTest
{
protected:
    // The mesh is local and gone before a test body runs, so placements draw on the arrays held by
    // the installed shape. The node is raised by 5 to show whether a placement keeps the node's
    // own transform.
    xBulletSharedMeshTest()
    {
        xSTriangleMesh oMesh;
        oMesh.BuildBox(xCVec3(-1.0f), xCVec3(1.0f), xColors::White, false);
        m_oShapes.AddMesh(Translation(xCVec3(0.0f, 5.0f, 0.0f)), oMesh);
        Install();
    }
};
} // namespace

TEST_F(xBulletSharedShapeListTest, ABoxNodeIsPlacedFromTheListsTransformAndScaling)
{
    m_oShapes.AddBox(xCBox3(xCVec3(-1.0f, 0.0f, -1.0f), xCVec3(1.0f, 2.0f, 1.0f)));
    Install();
    xCBulletStaticSharedShapeList& rList = Create(Translation(xCVec3(10.0f, 0.0f, 0.0f)));
    EXPECT_EQ(rList.GetClassId(), 0x0148C296u);
    // A list has one collider per shape, so there is no single collision object to hand out.
    EXPECT_EQ(rList._GetApiCollisionObject(), nullptr);
    ASSERT_EQ(rList.GetColliderCount(), 1u);
    // The box runs from y 0 to 2, so its local centre is (0, 1, 0). Moved by the list's (10, 0, 0)
    // it lands at (10, 1, 0).
    ExpectNear(Origin(rList, 0), xCVec3(10.0f, 1.0f, 0.0f));
    btCollisionShape const* const pShape = rList.GetColliderObject(0).getCollisionShape();
    ASSERT_EQ(pShape->getShapeType(), BOX_SHAPE_PROXYTYPE);
    float const fMargin = pShape->getMargin();
    // Bullet keeps a box's half extents without the margin, so a nominal 1 is stored as 1 minus
    // the margin.
    ExpectNear(static_cast<btBoxShape const*>(pShape)->getHalfExtentsWithoutMargin(),
               xCVec3(1.0f - fMargin, 1.0f - fMargin, 1.0f - fMargin));
    // The collider points back to its list, so a hit on a collider can be traced to the object
    // that owns it.
    EXPECT_EQ(rList.GetColliderObject(0).getUserPointer(), &rList);
    EXPECT_TRUE(RayDownHits(10.5f, 0.0f));
    EXPECT_FALSE(RayDownHits(0.0f, 0.0f));

    rList.SetLocalScaling(xCVec3(2.0f, 2.0f, 2.0f));
    // Scaling acts on the local centre and not on the list's own position: y goes from 1 to 2
    // while x stays 10.
    ExpectNear(Origin(rList, 0), xCVec3(10.0f, 2.0f, 0.0f));
    ExpectNear(pShape->getLocalScaling(), xCVec3(2.0f, 2.0f, 2.0f));
    // The box now spans x 8 to 12. Before the scaling it ended at 11, so this ray would have
    // missed it.
    EXPECT_TRUE(RayDownHits(11.5f, 0.0f));

    // Moving keeps the scaling; the displacement reaches every collider.
    rList.SetTransform(Translation(xCVec3(2.0f, 0.0f, 0.0f)));
    rList.SetPosition(xCVec3(5.0f, 0.0f, 0.0f));
    ExpectNear(Origin(rList, 0), xCVec3(5.0f, 2.0f, 0.0f));
    xCMatrix4 oTransform;
    rList.GetTransform(oTransform);
    EXPECT_EQ(oTransform.GetTranslation(), xCVec3(5.0f, 0.0f, 0.0f));
}

TEST_F(xBulletSharedShapeListTest, PrimitivesTakeTheirCentreAndTheUniformScalingWhateverTheirRotation)
{
    xCCylinder3dShape& rCylinder = m_oShapes.AddCylinder();
    // The cylinder stands on its base: a height of 2 from a base at the origin puts the centre at
    // y 1. With the node at x 3 the collider belongs at (3, 1, 0).
    rCylinder.m_oCylinder = xCCylinder(xCVec3::Null, 0.5f, 2.0f, 0.0f);
    rCylinder.m_m4Matrix = Translation(xCVec3(3.0f, 0.0f, 0.0f));
    xCSphere3dShape& rSphere = m_oShapes.AddSphere();
    rSphere.m_oSphere = xCSphere(xCVec3(0.0f, 1.0f, 0.0f), 0.5f);
    // Turned a quarter about y.
    rSphere.m_m4Matrix.SetOrientation(xCQuaternion(0.0f, 0.70710678f, 0.0f, 0.70710678f));
    rSphere.m_m4Matrix.SetTranslation(xCVec3(-3.0f, 0.0f, 0.0f));
    Install();
    xCBulletStaticSharedShapeList& rList = Create();
    ASSERT_EQ(rList.GetColliderCount(), 2u);
    // Newest first: the sphere, then the cylinder, which collides as the installed cylinder.
    ExpectNear(Origin(rList, 0), xCVec3(-3.0f, 1.0f, 0.0f));
    ExpectNear(Origin(rList, 1), xCVec3(3.0f, 1.0f, 0.0f));
    btCollisionShape const* const pCylinder = rList.GetColliderObject(1).getCollisionShape();
    ASSERT_EQ(pCylinder->getShapeType(), CYLINDER_SHAPE_PROXYTYPE);
    ExpectNear(static_cast<btCylinderShape const*>(pCylinder)->getHalfExtentsWithMargin(), xCVec3(0.5f, 1.0f, 0.5f));
    // The placement holds a cylinder of its own, equal in size to the installed one. Scaling a
    // shared one would change the other placements too.
    EXPECT_NE(pCylinder, static_cast<xSBulletInstalledShapeList const*>(m_pInstalled)->m_vpShapes[1]);

    rList.SetLocalScaling(xCVec3(2.0f, 2.0f, 2.0f));
    // The node's offset scales together with the centre inside it: (-3, 1, 0) times 2 is (-6, 2,
    // 0).
    ExpectNear(Origin(rList, 0), xCVec3(-6.0f, 2.0f, 0.0f));
    ExpectNear(Origin(rList, 1), xCVec3(6.0f, 2.0f, 0.0f));
    // The rotated sphere scales by 2 on every axis, as the upright cylinder does.
    ExpectNear(rList.GetColliderObject(0).getCollisionShape()->getLocalScaling(), xCVec3(2.0f, 2.0f, 2.0f));
    ExpectNear(pCylinder->getLocalScaling(), xCVec3(2.0f, 2.0f, 2.0f));
}

TEST_F(xBulletSharedMeshTest, PlacementsShareOneCacheEntryPerScale)
{
    xCBulletStaticSharedShapeList& rFirst = Create();
    xCBulletStaticSharedShapeList& rSecond = Create(Translation(xCVec3(10.0f, 0.0f, 0.0f)));
    ASSERT_EQ(Cache().GetEntryCount(), 1u);
    // Both placements have scale 1, so the second request finds the first one's entry and raises
    // its count to 2. Their different positions play no part in the match.
    EXPECT_EQ(Cache().GetEntry(0).m_uCount, 2u);
    btCollisionShape const* const pShared = rFirst.GetColliderObject(0).getCollisionShape();
    EXPECT_EQ(rSecond.GetColliderObject(0).getCollisionShape(), pShared);
    EXPECT_EQ(pShared, Cache().GetEntry(0).m_pShape);
    // The mesh keeps its node transform within the list.
    ExpectNear(Origin(rSecond, 0), xCVec3(10.0f, 5.0f, 0.0f));
    EXPECT_TRUE(RayDownHits(10.0f, 0.0f));

    // The same scaling changes nothing.
    rSecond.SetLocalScaling(xCVec3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Cache().GetEntry(0).m_uCount, 2u);
    EXPECT_EQ(Cache().GetEntryCount(), 1u);

    rSecond.SetLocalScaling(xCVec3(2.0f, 2.0f, 2.0f));
    ASSERT_EQ(Cache().GetEntryCount(), 2u);
    // Changing scale gives up one use of the old entry and takes one of a new entry: 2 becomes 1,
    // and the entry for scale 2 starts at 1.
    EXPECT_EQ(Cache().GetEntry(0).m_uCount, 1u);
    EXPECT_EQ(Cache().GetEntry(1).m_uCount, 1u);
    EXPECT_EQ(rSecond.GetColliderObject(0).getCollisionShape(), Cache().GetEntry(1).m_pShape);
    // The node's height of 5 is scaled as well, giving 10, while the list's x of 10 is left alone.
    ExpectNear(Origin(rSecond, 0), xCVec3(10.0f, 10.0f, 0.0f));
    rSecond.SetLocalScaling(xCVec3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(Cache().GetEntry(1).m_uCount, 1u);

    // An entry nobody uses goes with its last user.
    Destroy(rSecond);
    // The entry for scale 1 stays, because the first placement still uses it.
    ASSERT_EQ(Cache().GetEntryCount(), 1u);
    EXPECT_EQ(Cache().GetEntry(0).m_uCount, 1u);
    Destroy(rFirst);
    EXPECT_EQ(Cache().GetEntryCount(), 0u);
}

TEST_F(xBulletSharedMeshTest, WithoutTheCacheEachPlacementBuildsItsOwnTree)
{
    // Has to come before the placements are created, since they choose between a cached and an own
    // shape when they are built.
    m_oWorld.GetShapeCache().SetActive(false);
    xCBulletStaticSharedShapeList& rFirst = Create();
    xCBulletStaticSharedShapeList& rSecond = Create();
    EXPECT_EQ(Cache().GetEntryCount(), 0u);
    auto const* const pFirst = static_cast<xCBulletTriangleMeshShape const*>(rFirst.GetColliderObject(0).getCollisionShape());
    EXPECT_NE(pFirst, rSecond.GetColliderObject(0).getCollisionShape());
    auto const* const pInstalled =
        static_cast<xCBulletTriangleMeshShape const*>(static_cast<xSBulletInstalledShapeList const*>(m_pInstalled)->m_vpShapes[0]);
    // Even without the cache the vertex arrays are not copied. The placement's shape points into
    // the installed one, which must therefore outlive it.
    EXPECT_EQ(pFirst->GetArrayData().m_pfVertices, pInstalled->GetArrayData().m_pfVertices);
    EXPECT_FALSE(pFirst->OwnsArrays());
    rFirst.SetLocalScaling(xCVec3(3.0f, 3.0f, 3.0f));
    // The pointer taken before the scaling is read again here, so an uncached shape must be scaled
    // in place and not replaced. The installed shape keeps its scale of 1.
    ExpectNear(pFirst->getLocalScaling(), xCVec3(3.0f, 3.0f, 3.0f));
    ExpectNear(pInstalled->getLocalScaling(), xCVec3(1.0f, 1.0f, 1.0f));
}

TEST_F(xBulletSharedMeshTest, RebuildingAndActivation)
{
    xCBulletStaticSharedShapeList& rList = Create();
    ASSERT_TRUE(RayDownHits(0.0f, 0.0f));
    rList.Activate(false);
    EXPECT_FALSE(RayDownHits(0.0f, 0.0f));
    rList.Activate(true);
    EXPECT_TRUE(RayDownHits(0.0f, 0.0f));

    // Replacing the shapes of a list in the world: out with the old, in with the new.
    xC3dShapeList oOther;
    // Centred on x 20, well away from the mesh at x 0, so the two rays tell the old shapes from
    // the new ones.
    oOther.AddBox(xCBox3(xCVec3(19.0f, -1.0f, -1.0f), xCVec3(21.0f, 1.0f, 1.0f)));
    void* pOther = nullptr;
    ASSERT_TRUE(g_oBulletPhysicModule.InstallShapeList(oOther, pOther));
    rList.SetInstalledShape(pOther);
    // This placement was the mesh entry's sole user, so exchanging the shapes must release the
    // entry and drop it.
    EXPECT_EQ(Cache().GetEntryCount(), 0u);
    EXPECT_FALSE(RayDownHits(0.0f, 0.0f));
    EXPECT_TRUE(RayDownHits(20.0f, 0.0f));

    // A null handle is valid and leaves the list without colliders. Switching such an empty list
    // off and on must work too.
    rList.SetInstalledShape(nullptr);
    EXPECT_EQ(rList.GetColliderCount(), 0u);
    EXPECT_FALSE(RayDownHits(20.0f, 0.0f));
    rList.Activate(false);
    rList.Activate(true);
    EXPECT_FALSE(RayDownHits(20.0f, 0.0f));
    // Comes after the list has let go of these shapes. The fixture's destructor knows nothing of
    // this second handle, so the test uninstalls it itself.
    g_oBulletPhysicModule.UninstallShapeList(pOther);
}

TEST_F(xBulletSharedShapeListTest, ADamagedMeshNodeLeavesNoCacheEntryBehind)
{
    xSTriangleMesh oMesh;
    oMesh.BuildBox(xCVec3(-1.0f), xCVec3(1.0f), xColors::White, false);
    xCMatrix4 oDamaged = xCMatrix4::Identity;
    // A NaN compares unequal even to itself. If it reaches the scale, a lookup that compares
    // scales cannot find the entry again, yet the entry still has to be released.
    oDamaged.SetRow(0, xCVec3(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f));
    m_oShapes.AddMesh(oDamaged, oMesh);
    Install();
    xCBulletStaticSharedShapeList& rList = Create();
    rList.SetLocalScaling(xCVec3(2.0f, 1.0f, 0.5f));
    // A single entry after the change of scaling shows that the one from creation was given back
    // and not left beside the new one.
    EXPECT_EQ(Cache().GetEntryCount(), 1u);
    Destroy(rList);
    EXPECT_EQ(Cache().GetEntryCount(), 0u);
}

TEST_F(xBulletSharedShapeListTest, AFilterChangeReachesEveryCollider)
{
    m_oShapes.AddBox(xCBox3(xCVec3(-1.0f), xCVec3(1.0f)));
    m_oShapes.AddBox(xCBox3(xCVec3(4.0f, -1.0f, -1.0f), xCVec3(6.0f, 1.0f, 1.0f)));
    Install();
    xCBulletStaticSharedShapeList& rList = Create();
    // The ray's 0x0001 and the 0x0002 set on the list below have no bit in common, so that half of
    // the filter test fails. The 0xFFFF halves match any bit and do not decide the outcome.
    xCPhysicFilter const oGroupOne(0xFFFF, 0x0001);
    auto const Hits = [&](float x) {
        return m_oWorld.RayCast(oGroupOne, xCVec3(x, 50.0f, 0.0f), xCVec3(x, -50.0f, 0.0f), nullptr, nullptr, nullptr);
    };
    EXPECT_TRUE(Hits(0.0f));
    EXPECT_TRUE(Hits(5.0f));
    rList.SetFilter(xCPhysicFilter(0x0002, 0xFFFF));
    EXPECT_FALSE(Hits(0.0f));
    EXPECT_FALSE(Hits(5.0f));
}
