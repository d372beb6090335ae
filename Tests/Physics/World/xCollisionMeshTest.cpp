// The collision mesh resource: its stored form (count, then kind, transform
// and geometry per shape, unknown kinds as boxes, the order reversed by a
// save and load), its default content, its bounds and its installation,
// whole or as one box.
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Physics/Bullet/xBulletPhysicModule.h"
#include "Common/Physics/World/xCollisionMesh.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The tests build collision meshes in memory, pass them through saving, loading, default content
// and installation, and compare the resulting shape lists. FillFourShapes gives most tests the
// same four-shape source, and Kinds turns a list into its sequence of kinds so that order can be
// compared at once. Order matters throughout: shapes are added at the head and saved from the
// head, so one save and load turns the list round. Stored forms are checked through a token
// recorder, whose tokens can be changed or cut before loading, and through a real file. Installed
// shapes are read as the Bullet module's list type.
constexpr float c_fTolerance = 1e-5f;

void ExpectNear(xCVec3 const& actual, xCVec3 const& expected)
{
    EXPECT_NEAR(actual.m_fX, expected.m_fX, c_fTolerance);
    EXPECT_NEAR(actual.m_fY, expected.m_fY, c_fTolerance);
    EXPECT_NEAR(actual.m_fZ, expected.m_fZ, c_fTolerance);
}

// The kinds come out in list order, head first, so the newest shape is at index 0.
std::vector<xUInt32> Kinds(xCCollisionMesh const& mesh)
{
    std::vector<xUInt32> vKinds;
    for (xI3dShape const& rShape : mesh.GetShapes())
        vKinds.push_back(rShape.GetKind());
    return vKinds;
}

// A box, then a sphere, a cylinder and a small mesh, each with a transform
// of its own: the list holds them newest first.
void FillFourShapes(xCCollisionMesh& mesh)
{
    xCMatrix4 oMatrix = xCMatrix4::Identity;
    oMatrix.SetTranslation(xCVec3(1.0f, 2.0f, 3.0f));
    // With its translation this box spans 0 to 2 in x, 1 to 3 in y and 2 to 4 in z. The three
    // different offsets let the load test tell the axes apart.
    mesh.GrabShapes().AddBox(oMatrix, xCBox3(xCVec3(-1.0f), xCVec3(1.0f)));
    xCSphere3dShape& rSphere = mesh.GrabShapes().AddSphere();
    rSphere.m_oSphere = xCSphere(xCVec3(0.0f, 1.0f, 0.0f), 2.0f);
    xCCylinder3dShape& rCylinder = mesh.GrabShapes().AddCylinder();
    rCylinder.m_oCylinder = xCCylinder(xCVec3(5.0f, 0.0f, 0.0f), 0.5f, 2.0f, 0.0f);
    xSTriangleMesh oTriangles;
    oTriangles.BuildBox(xCVec3(-2.0f), xCVec3(2.0f), xColors::White, false);
    mesh.GrabShapes().AddMesh(xCMatrix4::Identity, oTriangles);
}

class xCollisionMeshTest : public xCTestFolder
{
protected:
    // GoogleTest calls this once, before the first test of the suite, so reflection is started
    // before any mesh is serialized.
    static void SetUpTestSuite() { xStartReflectionForTests(); }
};
} // namespace

TEST_F(xCollisionMeshTest, AnEmptyMeshSavesACountOfZeroAndInstallsAnEmptyList)
{
    xCCollisionMesh oMesh;
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oMesh.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> const vValues = oSaver.GetValues();
    // This must stop the test on failure, because back() on an empty vector is undefined.
    ASSERT_FALSE(vValues.empty());
    // Only the last value is checked: with no shapes nothing follows the count, whatever was
    // written before it.
    EXPECT_EQ(vValues.back().m_eKind, xCTestRecordSerializer::eUInt);
    EXPECT_EQ(vValues.back().m_u64Value, 0u);

    ASSERT_TRUE(oMesh.Install());
    // An empty mesh still installs a real list with no entries, so a null pointer means "not
    // installed" and not "no shapes". The cast is unchecked and relies on the Bullet module being
    // the one that made the shape.
    auto const* const pInstalled = static_cast<xSBulletInstalledShapeList const*>(oMesh.GetInstalledShape());
    ASSERT_NE(pInstalled, nullptr);
    EXPECT_EQ(pInstalled->m_vpShapes.GetCount(), 0u);
    EXPECT_TRUE(oMesh.Uninstall());
    EXPECT_EQ(oMesh.GetInstalledShape(), nullptr);
    EXPECT_EQ(std::string(oMesh.DumpInfo().Sz()), "0 Shapes");
}

TEST_F(xCollisionMeshTest, AnUnknownKindLoadsAsABox)
{
    xCCollisionMesh oSource;
    oSource.GrabShapes().AddBox(xCBox3(xCVec3(0.0f), xCVec3(2.0f, 4.0f, 6.0f)));
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSource.Serialize(oSaver));
    // The box's kind becomes a code of no geometry.
    xCTestRecordSerializer oLoader(false);
    bool bKindChanged = false;
    // Each token is taken by copy, so the change reaches the loader's stream and leaves the
    // saver's record as it was.
    for (xCTestRecordSerializer::xSToken oToken : oSaver.GetTokens())
    {
        if (oToken.m_eKind == xCTestRecordSerializer::eUInt && oToken.m_u64Value == xCBox3dShape::c_uKind)
        {
            oToken.m_u64Value = 0x12345u;
            bKindChanged = true;
        }
        oLoader.Add(oToken);
    }
    // Without this check the test could pass with the box kind still in place, having tried no
    // unknown kind at all.
    ASSERT_TRUE(bKindChanged);
    oLoader.StartLoading();
    xCCollisionMesh oLoaded;
    ASSERT_TRUE(oLoaded.Serialize(oLoader));
    // Reaching the end shows that the unknown kind took up exactly a box's geometry. Reading less
    // would leave tokens behind.
    EXPECT_TRUE(oLoader.IsAtEnd());
    ASSERT_EQ(Kinds(oLoaded), std::vector<xUInt32>{xCBox3dShape::c_uKind});
    // The cast holds because the assertion above stops the test unless the only shape is a box.
    xCBox3 const& rBox = static_cast<xCBox3dShape const*>(oLoaded.GetShapes().GetFirst())->m_b3Box;
    ExpectNear(rBox.m_v3Max, xCVec3(2.0f, 4.0f, 6.0f));
}

TEST_F(xCollisionMeshTest, ACookedFileLoadsBackWithItsShapesInReverseOrder)
{
    xCCollisionMesh oSource;
    FillFourShapes(oSource);
    std::vector<xUInt32> const vSaved = Kinds(oSource);
    // The box was added first and so sits last, while the mesh, added last, is at the head.
    ASSERT_EQ(vSaved, (std::vector<xUInt32>{xCMesh3dShape::c_uKind, xCCylinder3dShape::c_uKind,
                                            xCSphere3dShape::c_uKind, xCBox3dShape::c_uKind}));
    std::string const sPath = Path("floor.col.gen");
    ASSERT_TRUE(xISerializable::SaveContentToFile(oSource, xCTStr<char>(sPath.c_str()), true));

    xCCollisionMesh oLoaded;
    ASSERT_TRUE(oLoaded.LoadFromCooking(xCTStr<char>(sPath.c_str())));
    // Saving walks from the head, loading adds at the head.
    EXPECT_EQ(Kinds(oLoaded), std::vector<xUInt32>(vSaved.rbegin(), vSaved.rend()));

    // From here the shapes are walked in their loaded order: box, sphere, cylinder, mesh. Each
    // cast below depends on its place in that order.
    xI3dShape const* pShape = oLoaded.GetShapes().GetFirst();
    ExpectNear(pShape->m_m4Matrix.GetTranslation(), xCVec3(1.0f, 2.0f, 3.0f));
    pShape = pShape->GetNext();
    xCSphere const& rSphere = static_cast<xCSphere3dShape const*>(pShape)->m_oSphere;
    ExpectNear(rSphere.m_v3Center, xCVec3(0.0f, 1.0f, 0.0f));
    // Exact comparison works here because 2 and 4 have exact float forms and are stored and loaded
    // unchanged.
    EXPECT_EQ(rSphere.GetRadius(), 2.0f);
    EXPECT_EQ(rSphere.GetSquareRadius(), 4.0f);
    pShape = pShape->GetNext();
    xCCylinder const& rCylinder = static_cast<xCCylinder3dShape const*>(pShape)->m_oCylinder;
    ExpectNear(rCylinder.m_v3Center, xCVec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(rCylinder.m_fRadius, 0.5f);
    EXPECT_EQ(rCylinder.m_fTop, 2.0f);
    EXPECT_EQ(rCylinder.m_fBottom, 0.0f);
    pShape = pShape->GetNext();
    xSTriangleMesh const& rTriangles = static_cast<xCMesh3dShape const*>(pShape)->m_oMesh;
    // The box mesh has six faces of two triangles each, which gives 12.
    EXPECT_EQ(rTriangles.GetNbTriangles(), 12u);

    xCBox3 oSourceBounds, oLoadedBounds;
    // The bounds must come out the same although the two lists hold their shapes in opposite
    // orders.
    oSource.ComputeBounding(oSourceBounds);
    oLoaded.ComputeBounding(oLoadedBounds);
    ExpectNear(oLoadedBounds.m_v3Min, oSourceBounds.m_v3Min);
    ExpectNear(oLoadedBounds.m_v3Max, oSourceBounds.m_v3Max);

    // The mesh counts 48 bytes a vertex and 12 a triangle on top of the base.
    unsigned uBase = 0, uVideo = 0, uRam = 0;
    // A new mesh gives the cost of an empty object, and taking it away leaves the cost of the
    // shapes. The expected sum has only vertices and triangles, 12 * 12 = 144 bytes for the
    // latter, so the box, sphere and cylinder add nothing to the estimate.
    xCCollisionMesh().EstimateMemorySize(uBase, uVideo);
    oLoaded.EstimateMemorySize(uRam, uVideo);
    EXPECT_EQ(uRam - uBase, rTriangles.GetNbVertices() * 48u + 12u * 12u);
    EXPECT_EQ(uVideo, 0u);
    EXPECT_EQ(std::string(oLoaded.DumpInfo().Sz()), "4 Shapes");
}

TEST_F(xCollisionMeshTest, ATruncatedFileFailsAndKeepsWhatWasRead)
{
    xCCollisionMesh oSource;
    FillFourShapes(oSource);
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSource.Serialize(oSaver));
    // Cut where the third shape (the sphere) would start.
    xCTestRecordSerializer oLoader(false);
    for (xCTestRecordSerializer::xSToken const& rToken : oSaver.GetTokens())
    {
        // The saved order is mesh, cylinder, sphere, box. The loop breaks before adding the
        // sphere's kind, so the loader holds a count of four but only two whole shapes.
        if (rToken.m_eKind == xCTestRecordSerializer::eUInt && rToken.m_u64Value == xCSphere3dShape::c_uKind)
            break;
        oLoader.Add(rToken);
    }
    oLoader.StartLoading();
    xCCollisionMesh oLoaded;
    EXPECT_FALSE(oLoaded.Serialize(oLoader));
    // The mesh was read first and the cylinder was then added in front of it. A failed load does
    // not empty the list, so a caller can find a partly filled mesh after a false result.
    EXPECT_EQ(Kinds(oLoaded), (std::vector<xUInt32>{xCCylinder3dShape::c_uKind, xCMesh3dShape::c_uKind}));
}

TEST_F(xCollisionMeshTest, TheDefaultIsOneUnitBox)
{
    xCCollisionMesh oMesh;
    // The mesh is filled first so that the test also shows LoadDefault dropping the shapes already
    // there.
    FillFourShapes(oMesh);
    oMesh.LoadDefault();
    EXPECT_TRUE(oMesh.IsDefaultContent());
    ASSERT_EQ(Kinds(oMesh), std::vector<xUInt32>{xCBox3dShape::c_uKind});
    EXPECT_EQ(oMesh.GetShapes().GetFirst()->m_m4Matrix, xCMatrix4::Identity);
    xCBox3 oBounds;
    oMesh.ComputeBounding(oBounds);
    // A side of 1 centred on the origin under the identity matrix runs from -0.5 to 0.5 on each
    // axis.
    ExpectNear(oBounds.m_v3Min, xCVec3(-0.5f));
    ExpectNear(oBounds.m_v3Max, xCVec3(0.5f));
    oMesh.Unload();
    EXPECT_EQ(oMesh.GetShapes().GetCount(), 0u);
    // Nothing at all: the empty box.
    oMesh.ComputeBounding(oBounds);
    // An empty box is inverted, with its minimum above its maximum, so it can't be mistaken for a
    // box of zero size at the origin.
    EXPECT_GT(oBounds.m_v3Min.m_fX, oBounds.m_v3Max.m_fX);
}

TEST_F(xCollisionMeshTest, TheSingleBoxRequestInstallsOneBoxOfTheWholeBounds)
{
    xCCollisionMesh oMesh;
    FillFourShapes(oMesh);
    xCBox3 oBounds;
    // The bounds are taken before Install, because a single-box install replaces the four shapes
    // they are computed from.
    oMesh.ComputeBounding(oBounds);
    oMesh.SetRequest(xCRscRequest(xCCollisionMesh::c_uRequestSingleBox | xCRscRequest::eInstall));
    ASSERT_TRUE(oMesh.Install());
    // The mesh's own list is reduced as well as the installed one, so the separate shapes are gone
    // from the resource afterwards.
    ASSERT_EQ(Kinds(oMesh), std::vector<xUInt32>{xCBox3dShape::c_uKind});
    xCBox3 const& rBox = static_cast<xCBox3dShape const*>(oMesh.GetShapes().GetFirst())->m_b3Box;
    ExpectNear(rBox.m_v3Min, oBounds.m_v3Min);
    ExpectNear(rBox.m_v3Max, oBounds.m_v3Max);
    auto const* const pInstalled = static_cast<xSBulletInstalledShapeList const*>(oMesh.GetInstalledShape());
    ASSERT_EQ(pInstalled->m_vpShapes.GetCount(), 1u);
    // The installed entry is a plain Bullet box and not a compound or a triangle mesh.
    EXPECT_EQ(pInstalled->m_vpShapes[0]->getShapeType(), BOX_SHAPE_PROXYTYPE);
    // Installing again gives the first shapes back before making new ones;
    // the mesh gives its shapes back when it goes (LeakSanitizer watches both).
    ASSERT_TRUE(oMesh.Install());
    EXPECT_NE(oMesh.GetInstalledShape(), nullptr);
}
