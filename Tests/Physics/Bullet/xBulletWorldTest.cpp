// The Bullet world and its static objects: stepping, contacts with their
// normal and point, flags, transforms, sizes, activation, filters, collision
// groups, the box compound and debug drawing.
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Physics/Bullet/xBulletDebugDrawer.h"
#include "Common/Physics/Bullet/xBulletTransform.h"
#include "Tests/Physics/xPhysicTestWorld.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <gtest/gtest.h>

namespace
{
// Runs the world and its static objects through real Bullet calls and compares the answers with
// positions, normals and counts worked out by hand. Most tests build a world of their own, create
// objects through it, query it by ray, contact or collision object count, and give the objects
// back before the world goes. Several queries come without any update before them, so they also
// show that changes reach Bullet at once. The contact test collects its results through a callback
// into a vector and then compares them with a table.
constexpr float c_fTolerance = 1e-4f;

void ExpectNear(xCVec3 const& actual, xCVec3 const& expected, float tolerance = c_fTolerance)
{
    EXPECT_NEAR(actual.m_fX, expected.m_fX, tolerance);
    EXPECT_NEAR(actual.m_fY, expected.m_fY, tolerance);
    EXPECT_NEAR(actual.m_fZ, expected.m_fZ, tolerance);
}

// One contact as the callback received it. The object pointer is borrowed and valid while the test
// keeps that object in the world.
struct xSContact
{
    xIPhysicObject* m_pOther;
    xCVec3 m_v3Point;
    xCVec3 m_v3Normal;
};

// Appends to the vector passed as user data. The cast is unchecked, so callers must pass the
// address of a std::vector<xSContact>. It runs once per reported contact, so the same object can
// appear several times.
void RecordContact(xIPhysicObject& other, xCVec3 const& point, xCVec3 const& normal, void* userData)
{
    static_cast<std::vector<xSContact>*>(userData)->push_back({&other, point, normal});
}
} // namespace

TEST(xBulletWorldTest, AZeroDeltaStepsNothing)
{
    xCBulletWorld oWorld(1.0f / 60.0f, 0);
    oWorld.SetGravity(xCVec3(0.0f, -10.0f, 0.0f));
    ExpectNear(oWorld.GetGravity(), xCVec3(0.0f, -10.0f, 0.0f));
    btSphereShape oShape(0.5f);
    // With no motion state, the body itself holds the transform that the test reads. It starts at
    // the origin, hence the exact 0 expected after the empty step.
    btRigidBody oBody(1.0f, nullptr, &oShape, btVector3(1.0f, 1.0f, 1.0f));
    // Bullet gives a body the world's gravity as it is added, so the gravity has to be set by now
    // for this body to fall.
    oWorld.GetDynamicsWorld().addRigidBody(&oBody);
    xSTime oTime;
    oTime.Increment(0.0f);
    oWorld.Update(oTime);
    EXPECT_EQ(oBody.getWorldTransform().getOrigin().y(), 0.0f);
    // One step of exactly the frame's delta.
    oTime.Increment(0.05f);
    oWorld.Update(oTime);
    // Gravity times the delta: -10 * 0.05 = -0.5.
    EXPECT_NEAR(oBody.getLinearVelocity().y(), -0.5f, c_fTolerance);
    // The body is a local that dies before the world does, so it must be taken out first or the
    // world would keep a dangling pointer.
    oWorld.GetDynamicsWorld().removeRigidBody(&oBody);
}

TEST(xBulletWorldTest, ContactsReportEachOtherObjectFacingTheSensingOne)
{
    xCPhysicTestWorld oTest;
    xIStaticBox& rCentre = oTest.AddBox(xCVec3(0.0f, 0.0f, 0.0f));
    xIStaticBox& rRight = oTest.AddBox(xCVec3(1.9f, 0.0f, 0.0f));
    xIStaticSphere* const pTop = oTest.m_oWorld.CreateStaticSphere(xCPhysicFilter::DefaultStatic, 0.5f, false);
    // With radius 0.5 at y 1.4 the sphere reaches down to y 0.9, far enough to dip into the centre
    // box.
    pTop->SetPosition(xCVec3(0.0f, 1.4f, 0.0f));
    oTest.AddBox(xCVec3(0.0f, -5.0f, 0.0f)); // touches nothing

    // One sensing object and all the others it should report. The entry at an index in the normals
    // belongs to the object at the same index in the others, so both lists need the same length
    // and order.
    struct xSCase
    {
        char const* m_szName;
        xIRigidObject* m_pSensing;
        std::vector<xIPhysicObject*> m_vpOthers;
        std::vector<xCVec3> m_vNormals; // from the other object towards the sensing one
    };
    // The first and third rows look at the same pair of boxes from opposite sides, so the normal's
    // sign flips: (-1, 0, 0) for the centre box, (1, 0, 0) for the right one.
    xSCase const aCases[] = {
        {"box touched by a box and a sphere", &rCentre, {&rRight, pTop}, {{-1, 0, 0}, {0, -1, 0}}},
        {"sphere on a box", pTop, {&rCentre}, {{0, 1, 0}}},
        {"box beside a box", &rRight, {&rCentre}, {{1, 0, 0}}},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szName);
        std::vector<xSContact> vContacts;
        oTest.m_oWorld.GetContacts(xCPhysicFilter::All, *rCase.m_pSensing, &RecordContact, &vContacts);
        xCMatrix4 m4Sensing;
        rCase.m_pSensing->GetTransform(m4Sensing);
        for (size_t i = 0; i < rCase.m_vpOthers.size(); ++i)
        {
            bool bFound = false;
            for (xSContact const& rContact : vContacts)
            {
                EXPECT_NE(rContact.m_pOther, rCase.m_pSensing);
                if (rContact.m_pOther != rCase.m_vpOthers[i])
                    continue;
                bFound = true;
                // Checked for every contact with this object, not just the first, since one pair
                // may report several points.
                ExpectNear(rContact.m_v3Normal, rCase.m_vNormals[i], 1e-3f);
                // The point lies on the sensing object: behind its surface along the normal.
                xCVec3 const v3Inside = rContact.m_v3Point - m4Sensing.GetTranslation();
                // For the centre box touched from the right, the point has a positive x from its
                // centre and the normal is (-1, 0, 0), so the product is negative. A point on the
                // wrong side of the centre would turn the sign.
                EXPECT_LT(v3Inside.Dot(rCase.m_vNormals[i]), 0.0f);
            }
            EXPECT_TRUE(bFound);
        }
        // The opposite check: no contact may come from an object outside the expected list, such
        // as the distant box at y -5.
        for (xSContact const& rContact : vContacts)
            EXPECT_NE(std::find(rCase.m_vpOthers.begin(), rCase.m_vpOthers.end(), rContact.m_pOther),
                      rCase.m_vpOthers.end());
    }
    oTest.m_oWorld.DestroyStaticSphere(*pTop);
}

TEST(xBulletWorldTest, KinematicAndPlainStaticFlags)
{
    xCBulletWorld oWorld(1.0f / 60.0f, 0);
    auto* const pKinematic =
        static_cast<xCBulletStaticBox*>(oWorld.CreateStaticBox(xCPhysicFilter::DefaultStatic, xCVec3(1.0f), true));
    auto* const pPlain =
        static_cast<xCBulletStaticBox*>(oWorld.CreateStaticBox(xCPhysicFilter::DefaultStatic, xCVec3(1.0f), false));
    EXPECT_TRUE(pKinematic->GetBinding().IsKinematic());
    // The whole flag word is compared. A Bullet collision object starts out with the static flag,
    // so making it kinematic must clear that flag as well as set the new one.
    EXPECT_EQ(pKinematic->GetCollisionObject().getCollisionFlags(), btCollisionObject::CF_KINEMATIC_OBJECT);
    EXPECT_FALSE(pPlain->GetBinding().IsKinematic());
    EXPECT_EQ(pPlain->GetCollisionObject().getCollisionFlags(), btCollisionObject::CF_STATIC_OBJECT);
    // The user pointer is untyped, so it must be read back as the type it was stored as. The cast
    // pins that to xIPhysicObject, whose address may differ from that of the derived object.
    EXPECT_EQ(pPlain->GetCollisionObject().getUserPointer(), static_cast<xIPhysicObject*>(pPlain));
    oWorld.DestroyStaticBox(*pKinematic);
    oWorld.DestroyStaticBox(*pPlain);
}

TEST(xBulletWorldTest, TransformsKeepRotationAndTranslation)
{
    xCBulletWorld oWorld(1.0f / 60.0f, 0);
    xIStaticBox* const pBox = oWorld.CreateStaticBox(xCPhysicFilter::DefaultStatic, xCVec3(1.0f), false);
    xCMatrix4 m4In;
    m4In.SetRotation(xCVec3(0.3f, -1.1f, 0.7f));
    m4In.SetTranslation(xCVec3(4.0f, -5.0f, 6.0f));
    // Whatever the fourth column held, it comes back as (0, 0, 0, 1).
    m4In.m_aafM[0][3] = 9.0f;
    m4In.m_aafM[3][3] = 2.0f;
    pBox->SetTransform(m4In);
    xCMatrix4 m4Out;
    pBox->GetTransform(m4Out);
    // Rows are compared by their first three values, with the translation in row 3. The fourth
    // column needs its own loop because the input's was changed on purpose.
    for (unsigned r = 0; r < 4; ++r)
        ExpectNear(m4Out.GetRow(r), m4In.GetRow(r));
    for (unsigned r = 0; r < 4; ++r)
        EXPECT_EQ(m4Out.m_aafM[r][3], r == 3 ? 1.0f : 0.0f);
    // A new position keeps the rotation.
    pBox->SetPosition(xCVec3(1.0f, 2.0f, 3.0f));
    pBox->GetTransform(m4Out);
    ExpectNear(m4Out.GetRow(0), m4In.GetRow(0));
    ExpectNear(m4Out.GetTranslation(), xCVec3(1.0f, 2.0f, 3.0f));
    // A placed object is found by a ray at once, before any step.
    xIPhysicObject* pHit = nullptr;
    // The ray runs down through the new position at x 1, z 3. Bullet finds candidates by their
    // stored bounds, so placing the object must refresh these without waiting for an update.
    EXPECT_TRUE(oWorld.RayCast(xCPhysicFilter::All, xCVec3(1.0f, 12.0f, 3.0f), xCVec3(1.0f, -8.0f, 3.0f), nullptr,
                               nullptr, &pHit));
    EXPECT_EQ(pHit, pBox);
    oWorld.DestroyStaticBox(*pBox);
}

TEST(xBulletWorldTest, SizesFollowBulletsMargins)
{
    xCBulletWorld oWorld(1.0f / 60.0f, 0);
    auto* const pBox =
        static_cast<xCBulletStaticBox*>(oWorld.CreateStaticBox(xCPhysicFilter::DefaultStatic, xCVec3(1.0f), false));
    float const fMargin = pBox->GetShape().getMargin();
    EXPECT_GT(fMargin, 0.0f);
    // The reported half extent leaves out Bullet's margin: a box made with 1 reports 1 minus the
    // margin, and the full extent is twice that.
    ExpectNear(pBox->GetHalfExtent(), xCVec3(1.0f - fMargin));
    ExpectNear(pBox->GetExtent(), xCVec3(2.0f * (1.0f - fMargin)));
    pBox->SetLocalScaling(xCVec3(2.0f));
    // The margin does not grow with the scale: the result is 2 minus the margin, and not 2 * (1 -
    // margin).
    ExpectNear(pBox->GetHalfExtent(), xCVec3(2.0f - fMargin));
    // Takes the size with the margin included and puts the scaling back to 1. If the scaling of 2
    // stayed, the box would come out at 6 instead of 3.
    pBox->SetHalfExtent(btVector3(3.0f, 3.0f, 3.0f));
    EXPECT_EQ(pBox->GetShape().getLocalScaling(), btVector3(1.0f, 1.0f, 1.0f));
    ExpectNear(pBox->GetHalfExtent(), xCVec3(3.0f - fMargin));

    xIStaticSphere* const pSphere = oWorld.CreateStaticSphere(xCPhysicFilter::DefaultStatic, 0.5f, false);
    // A sphere has one radius, taken from the x scale without its sign: 0.5 * 3 = 1.5. The y and z
    // scales of 1 would have given 0.5.
    pSphere->SetLocalScaling(xCVec3(-3.0f, 1.0f, 1.0f));
    EXPECT_NEAR(pSphere->GetRadius(), 1.5f, c_fTolerance);
    xIStaticCylinder* const pCylinder = oWorld.CreateStaticCylinder(xCPhysicFilter::DefaultStatic, 2.0f, 3.0f, false);
    // Reuses the margin read from the box, so this holds as long as the cylinder's shape has the
    // same margin.
    EXPECT_NEAR(pCylinder->GetRadius(), 2.0f - fMargin, c_fTolerance);
    EXPECT_NEAR(pCylinder->GetHalfHeight(), 3.0f - fMargin, c_fTolerance);
    oWorld.DestroyStaticBox(*pBox);
    oWorld.DestroyStaticSphere(*pSphere);
    oWorld.DestroyStaticCylinder(*pCylinder);
}

TEST(xBulletWorldTest, ActivationAndMembership)
{
    xCBulletWorld oWorld(1.0f / 60.0f, 0);
    btCollisionWorld& rBullet = oWorld.GetDynamicsWorld();
    xIStaticBox* const pBox = oWorld.CreateStaticBox(xCPhysicFilter::DefaultStatic, xCVec3(1.0f), false);
    EXPECT_EQ(rBullet.getNumCollisionObjects(), 1);
    pBox->Activate(false);
    // A repeated call must change nothing: the object is already out of Bullet's world and must
    // not be removed twice. The same goes for activating twice below, which must not add it twice.
    pBox->Activate(false);
    EXPECT_EQ(rBullet.getNumCollisionObjects(), 0);
    // Inactive is not the same as removed: the object still belongs to the world though Bullet no
    // longer holds it.
    EXPECT_EQ(pBox->GetWorld(), &oWorld);
    pBox->Activate(true);
    pBox->Activate(true);
    EXPECT_EQ(rBullet.getNumCollisionObjects(), 1);
    // Removed, the object keeps its active flag and filter; an inactive one
    // added again stays out of Bullet's world until activated.
    oWorld.Remove(*pBox);
    EXPECT_EQ(pBox->GetWorld(), nullptr);
    EXPECT_EQ(rBullet.getNumCollisionObjects(), 0);
    pBox->Activate(false);
    oWorld.Add(*pBox);
    EXPECT_EQ(rBullet.getNumCollisionObjects(), 0);
    pBox->Activate(true);
    EXPECT_EQ(rBullet.getNumCollisionObjects(), 1);
    // Set when the box was created, the filter has to survive being switched off, removed and
    // added again, because it is needed at each return to Bullet.
    EXPECT_EQ(pBox->GetFilter(), xCPhysicFilter::DefaultStatic);
    // Destroying an object already removed only deletes it.
    oWorld.Remove(*pBox);
    oWorld.DestroyStaticBox(*pBox);
    EXPECT_EQ(rBullet.getNumCollisionObjects(), 0);
}

TEST(xBulletWorldTest, AFilterChangeReachesBulletAtOnce)
{
    xCPhysicTestWorld oTest;
    xIStaticBox& rBox = oTest.AddBox(xCVec3(5.0f, 0.0f, 0.0f));
    xCVec3 const v3From(0.0f, 0.0f, 0.0f), v3To(10.0f, 0.0f, 0.0f);
    ASSERT_TRUE(oTest.m_oWorld.RayCast(xCPhysicFilter::All, v3From, v3To, nullptr, nullptr, nullptr));
    rBox.SetFilter(xCPhysicFilter(0x0004, 0x0004));
    EXPECT_EQ(rBox.GetFilter(), xCPhysicFilter(0x0004, 0x0004));
    // 0x0001 and 0x0004 share no bit, so this ray passes through the box, while the next one
    // carries the box's own bit and hits.
    EXPECT_FALSE(oTest.m_oWorld.RayCast(xCPhysicFilter(0x0001, 0x0001), v3From, v3To, nullptr, nullptr, nullptr));
    EXPECT_TRUE(oTest.m_oWorld.RayCast(xCPhysicFilter(0x0004, 0x0004), v3From, v3To, nullptr, nullptr, nullptr));
    // Bullet keeps the filter with the object's broadphase entry. However the change gets there,
    // the object must end up in the world once, not twice.
    EXPECT_EQ(oTest.m_oWorld.GetDynamicsWorld().getNumCollisionObjects(), 1);
}

TEST(xBulletWorldTest, SixteenCollisionGroupsAtMost)
{
    xCBulletWorld oWorld(1.0f / 60.0f, 0);
    for (unsigned i = 0; i < 16; ++i)
    {
        xSPhysicCollisionGroup const* const pGroup = oWorld.CreateCollisionGroup();
        ASSERT_NE(pGroup, nullptr);
        EXPECT_EQ(pGroup->m_uIndex, i);
        // A group's bit follows from its index: group 3 has bit 1 << 3 = 8. Sixteen groups use up
        // bits 0 to 15.
        EXPECT_EQ(pGroup->m_uBit, 1u << i);
    }
    // Created before the refused call, so that the line logged by that call is caught.
    xCLogCapture oLog;
    // The next index would be 16 and its bit 0x10000, beyond the sixteen. The result is null, so
    // callers have to check it.
    EXPECT_EQ(oWorld.CreateCollisionGroup(), nullptr);
    xSLogLine oLine;
    EXPECT_TRUE(oLog.Find("collision group 16 refused", oLine));
}

TEST(xBulletWorldTest, ShapeListBoxes)
{
    xCBulletWorld oWorld(1.0f / 60.0f, 0);
    xCBulletStaticShapeList oList;
    oList.SetFilter(xCPhysicFilter::DefaultStatic);
    // Added while still empty, so the boxes below join a list that is already in the world.
    oWorld.Add(oList);
    oList.AddBox(xCOBox3(xCMatrix4::Identity, xCBox3(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(2.0f, 4.0f, 6.0f))));
    ASSERT_EQ(oList.GetShapesCount(), 1u);
    btCompoundShape const& rCompound = oList.GetShape();
    auto const* const pChild = static_cast<btBoxShape const*>(rCompound.getChildShape(0));
    // The corners (0, 0, 0) and (2, 4, 6) give half extents of (1, 2, 3). The centre has the same
    // numbers and becomes the child's offset within the compound.
    ExpectNear(xVecFromBt(pChild->getHalfExtentsWithMargin()), xCVec3(1.0f, 2.0f, 3.0f));
    ExpectNear(xVecFromBt(rCompound.getChildTransform(0).getOrigin()), xCVec3(1.0f, 2.0f, 3.0f));
    // A moved box lands where its transform puts the local centre.
    xCMatrix4 m4Moved;
    m4Moved.SetTranslation(xCVec3(10.0f, 0.0f, 0.0f));
    oList.AddBox(xCOBox3(m4Moved, xCBox3(xCVec3(-1.0f), xCVec3(1.0f))));
    EXPECT_EQ(oList.GetShapesCount(), 2u);
    xIPhysicObject* pHit = nullptr;
    // No update runs between adding the box and this ray, so the list's bounds in Bullet have to
    // grow along with the compound.
    EXPECT_TRUE(oWorld.RayCast(xCPhysicFilter::All, xCVec3(10.0f, 5.0f, 0.0f), xCVec3(10.0f, -5.0f, 0.0f), nullptr,
                               nullptr, &pHit));
    // A hit on a child box is reported as the list that owns it.
    EXPECT_EQ(pHit, &oList);
    oList.RemoveAllShapes();
    EXPECT_EQ(oList.GetShapesCount(), 0u);
    // The list is a local that dies before the world, so it has to leave the world first.
    oWorld.Remove(oList);
}

TEST(xBulletWorldTest, MeshObjectsCollideAndEmptyOnesBuild)
{
    xCBulletWorld oWorld(1.0f / 60.0f, 0);
    xSTriangleMesh oMesh;
    oMesh.BuildBox(xCVec3(-1.0f), xCVec3(1.0f), xColors::White, false);
    xIStaticTriangleMesh* const pMesh = oWorld.CreateStaticTriangleMesh(xCPhysicFilter::DefaultStatic, oMesh, false);
    xIStaticConvex* const pConvex = oWorld.CreateStaticConvex(xCPhysicFilter::DefaultStatic, oMesh, false);
    // Moved 10 along x so that each ray can meet just one of the two objects.
    pConvex->SetPosition(xCVec3(10.0f, 0.0f, 0.0f));
    xCVec3 v3Point, v3Normal;
    xIPhysicObject* pHit = nullptr;
    ASSERT_TRUE(oWorld.RayCast(xCPhysicFilter::All, xCVec3(0.0f, 5.0f, 0.0f), xCVec3(0.0f, -5.0f, 0.0f), &v3Point,
                               &v3Normal, &pHit));
    EXPECT_EQ(pHit, pMesh);
    // The box's top face is at y 1. The tolerance is wider than elsewhere because the point comes
    // out of Bullet's ray test and not from a stored transform.
    ExpectNear(v3Point, xCVec3(0.0f, 1.0f, 0.0f), 1e-3f);
    ExpectNear(v3Normal, xCVec3(0.0f, 1.0f, 0.0f), 1e-3f);
    ASSERT_TRUE(oWorld.RayCast(xCPhysicFilter::All, xCVec3(10.0f, 5.0f, 0.0f), xCVec3(10.0f, -5.0f, 0.0f), nullptr,
                               nullptr, &pHit));
    EXPECT_EQ(pHit, pConvex);
    oWorld.DestroyStaticTriangleMesh(*pMesh);
    oWorld.DestroyStaticConvex(*pConvex);
    // What the meta classes build: an empty mesh and an empty hull.
    xCBulletStaticTriangleMesh oEmptyMesh;
    // Built and destroyed without being added to a world: the point is that construction works
    // with no points at all.
    xCBulletStaticConvex oEmptyHull;
    oEmptyMesh.SetFilter(xCPhysicFilter::DefaultStatic);
    // A mesh without triangles must be accepted by the world and then simply not be hit.
    oWorld.Add(oEmptyMesh);
    EXPECT_FALSE(oWorld.RayCast(xCPhysicFilter::All, xCVec3(0.0f, 5.0f, 0.0f), xCVec3(0.0f, -5.0f, 0.0f), nullptr,
                                nullptr, nullptr));
    oWorld.Remove(oEmptyMesh);
}

TEST(xBulletWorldTest, DebugDrawingFollowsTheSwitch)
{
    xCPhysicTestWorld oTest;
    oTest.AddBox(xCVec3(0.0f, 0.0f, 0.0f));
    // A mesh draws its triangles' edges as lines.
    xSTriangleMesh oMesh;
    oMesh.BuildBox(xCVec3(4.0f), xCVec3(5.0f), xColors::White, false);
    xIStaticTriangleMesh* const pMesh =
        oTest.m_oWorld.CreateStaticTriangleMesh(xCPhysicFilter::DefaultStatic, oMesh, false);
    xRenderTest::xCRecordingImRenderer oRenderer;
    xCDebugDrawInfo const oInfo;
    oTest.m_oWorld.DebugDraw(oRenderer, oInfo);
    // Debug drawing starts switched off, so the first call must not reach the renderer.
    EXPECT_TRUE(oRenderer.m_aCalls.empty());
    oTest.m_oWorld.SetShowDebugDraw(true);
    oTest.m_oWorld.DebugDraw(oRenderer, oInfo);
    unsigned uLines = 0, uBoxes = 0;
    for (xRenderTest::xSDrawCall const& rCall : oRenderer.m_aCalls)
        if (rCall.m_sName == "DrawLine")
        {
            ++uLines;
            EXPECT_EQ(rCall.m_afValues[6], 1.0f);  // width
            EXPECT_EQ(rCall.m_afValues[10], 1.0f); // alpha
        }
        else if (rCall.m_sName == "DrawOBox")
            ++uBoxes;
    // A lower bound: a cube has 12 edges, and the diagonals of its faces or edges drawn once per
    // triangle can add more.
    EXPECT_GE(uLines, 12u);
    // The static box arrives as one box call. The mesh, although shaped like a box, must not add a
    // second.
    EXPECT_EQ(uBoxes, 1u);
    // The drawer is attached for the length of the draw call alone, so Bullet is left with no
    // pointer to a renderer that may be gone later.
    EXPECT_EQ(oTest.m_oWorld.GetDynamicsWorld().getDebugDrawer(), nullptr);
    oTest.m_oWorld.DestroyStaticTriangleMesh(*pMesh);
}

TEST(xBulletDebugDrawerTest, UnboundedLinesAndNoRendererDrawNothing)
{
    xRenderTest::xCRecordingImRenderer oRenderer;
    xCBulletDebugDrawer oDrawer(1, &oRenderer);
    btVector3 const oColor(1.0f, 0.0f, 0.0f);
    // One line has a bad end and the next a bad start, so both points need checking, for NaN as
    // well as for infinity.
    oDrawer.drawLine(btVector3(0, 0, 0), btVector3(NAN, 0, 0), oColor);
    oDrawer.drawLine(btVector3(INFINITY, 0, 0), btVector3(0, 0, 0), oColor);
    EXPECT_TRUE(oRenderer.m_aCalls.empty());
    // Bullet's form with a colour for each end. The renderer gets a single colour, and the red
    // value below shows that the start's is taken.
    oDrawer.drawLine(btVector3(0, 0, 0), btVector3(1, 2, 3), oColor, btVector3(0, 1, 0));
    ASSERT_EQ(oRenderer.m_aCalls.size(), 1u);
    EXPECT_EQ(oRenderer.m_aCalls[0].m_afValues[7], 1.0f); // red: the first colour
    xCBulletDebugDrawer oSilent;
    // In Bullet's debug flags 3 is wireframe (1) plus bounding boxes (2), the mode of a drawer
    // built without arguments.
    EXPECT_EQ(oSilent.getDebugMode(), 3);
    // This drawer has no renderer, so the calls have to return without using one. Reaching the end
    // of the test is the check.
    oSilent.drawLine(btVector3(0, 0, 0), btVector3(1, 2, 3), oColor);
    oSilent.drawSphere(btVector3(0, 0, 0), 1.0f, oColor);
}
