// Geometries: the cooked form (a box built, cooked and loaded back; data of
// minor version 0), the box of the meshes, locators, installation, debug
// drawing.
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Shading/xMaterial.h"

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Tests/Support/xMeshTestSerializer.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Starts reflection before each test and flushes the geometry libraries after it. By then the
// geometries, which are locals of the test bodies, are already destroyed.
class xGeometryTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }
    void TearDown() override { xTestFlushGeometryLibraries(); }

    static xCLocator MakeLocator(char const* name)
    {
        xCLocator oLocator;
        oLocator.m_sName = xCTStr<char>(name);
        return oLocator;
    }
};
} // namespace

TEST_F(xGeometryTest, ACookedBoxLoadsBackWithTheSameVerticesAndTriangles)
{
    xCGeometry oGeometry;
    // The extents are 2, 3 and 4, so exchanged axes would show. _AddMesh also updates the
    // geometry's box, which gives the box comparison below real content.
    oGeometry._AddMesh(xTestNewBoxMesh(xCVec3(-1.0f, 0.0f, -2.0f), xCVec3(1.0f, 3.0f, 2.0f)));
    oGeometry.GrabLocators().AddCopy(MakeLocator("Hand"));
    xCMemoryBinaryStream oStream;
    ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(oGeometry, oStream));

    xCGeometry oLoaded;
    // Saving leaves the stream at its end; without the rewind the load would find nothing to read.
    oStream.SeekToBeginning();
    ASSERT_TRUE(xISerializable::LoadContentFromBinaryStream(oLoaded, oStream));
    ASSERT_EQ(oLoaded.GetMeshCount(), 1u);
    EXPECT_FALSE(oLoaded.HasSkeleton());
    EXPECT_EQ(oLoaded.GetBBox(), oGeometry.GetBBox());
    ASSERT_EQ(oLoaded.GetLocators().GetCount(), 1u);
    EXPECT_STREQ(oLoaded.GetLocators()[0].m_sName.Sz(), "Hand");
    xSTriangleMesh const& oIn = oGeometry.GetMeshes()[0]->GetMeshBuffer()->GetTriMesh();
    xSTriangleMesh const& oOut = oLoaded.GetMeshes()[0]->GetMeshBuffer()->GetTriMesh();
    // Equal counts are required first, because the loops below index both meshes with the counts
    // of the original.
    ASSERT_EQ(oOut.GetNbVertices(), oIn.GetNbVertices());
    ASSERT_EQ(oOut.GetNbTriangles(), oIn.GetNbTriangles());
    for (unsigned i = 0; i < oIn.GetNbVertices(); ++i)
    {
        EXPECT_EQ(oOut.GetVertices()[i].m_v3Position, oIn.GetVertices()[i].m_v3Position) << i;
        EXPECT_EQ(oOut.GetVertices()[i].m_v3Normal, oIn.GetVertices()[i].m_v3Normal) << i;
        EXPECT_EQ(oOut.GetVertices()[i].m_v2TexCoord, oIn.GetVertices()[i].m_v2TexCoord) << i;
    }
    for (unsigned i = 0; i < oIn.GetNbTriangles(); ++i)
        EXPECT_EQ(oOut.GetTriangles()[i], oIn.GetTriangles()[i]) << i;
    EXPECT_NE(oLoaded.GetMeshes()[0]->GetMaterialResource(), nullptr);
}

TEST_F(xGeometryTest, DataOfMinorVersionZeroHasNoBoxAndLeavesTheBoxAsItWas)
{
    xCGeometry oGeometry;
    oGeometry._AddMesh(xTestNewBoxMesh(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(1.0f, 1.0f, 1.0f)));
    xMeshTest::xCTestWriter oWriter;
    ASSERT_TRUE(oGeometry.Serialize(oWriter));
    std::vector<xUInt8> vBytes = oWriter.GetBytes();
    // Works because the box is the last thing Serialize writes: cutting 6 floats, 24 bytes, leaves
    // the rest intact. A field stored after the box would have to be cut as well.
    vBytes.resize(vBytes.size() - 6 * sizeof(float)); // the box goes

    xCGeometry oLoaded;
    xMeshTest::xCTestReader oReader(vBytes);
    ASSERT_TRUE(oReader.PushLoadInfo());
    // The bytes carry no class versions here, so they are supplied by hand. xCGeometry alone is
    // declared as old; the others must match what the writer has just produced, so the numbers for
    // xCMesh and xCMeshBuffer have to follow a format change.
    oReader.AddLoadedClassInfo(0x16B8, "xCGeometry"_xs, xSClassInfo(1, 0));
    oReader.AddLoadedClassInfo(0x16C0, "xCMesh"_xs, xSClassInfo(1, 2));
    oReader.AddLoadedClassInfo(0x16C1, "xCMeshBuffer"_xs, xSClassInfo(1, 3));
    oReader.AddLoadedClassInfo(0x16BE, "xCMaterial"_xs, xSClassInfo(1, xCMaterial::c_uVersionMinor));
    ASSERT_TRUE(oLoaded.Serialize(oReader));
    // Ending exactly at the end shows that no box was looked for and that the mesh data was read
    // with the right versions.
    EXPECT_TRUE(oReader.IsAtEnd());
    EXPECT_EQ(oLoaded.GetMeshCount(), 1u);
    // Loading does not work the box out from the mesh: it keeps the value of a fresh geometry
    // although one mesh is present.
    EXPECT_EQ(oLoaded.GetBBox(), xCBox3::Inverted);
}

TEST_F(xGeometryTest, TheBoxIsTheUnionOfTheMeshBoxesAndEmptyWithoutMeshes)
{
    xCGeometry oGeometry;
    oGeometry.RecomputeBBox();
    // Without meshes the box is inverted rather than a point at zero, so merging the first mesh
    // box gives just that box.
    EXPECT_EQ(oGeometry.GetBBox(), xCBox3::Inverted);
    oGeometry._AddMesh(xTestNewBoxMesh(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(1.0f, 1.0f, 1.0f)));
    oGeometry._AddMesh(xTestNewBoxMesh(xCVec3(2.0f, 2.0f, 2.0f), xCVec3(3.0f, 3.0f, 3.0f)));
    // No call to RecomputeBBox is needed after _AddMesh. The union of 0 to 1 and 2 to 3 spans 0 to
    // 3, gap included.
    EXPECT_EQ(oGeometry.GetBBox(), xCBox3(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(3.0f, 3.0f, 3.0f)));
    // Asks for the buffer of the second mesh, so a search that stops at the first one fails.
    EXPECT_TRUE(oGeometry.ContainsBuffer(*oGeometry.GetMeshes()[1]->GetMeshBuffer()));
}

TEST_F(xGeometryTest, DebugDrawingDrawsEachMeshBufferAtTheMatrix)
{
    xCGeometry oGeometry;
    oGeometry._AddMesh(xTestNewBoxMesh(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(1.0f, 1.0f, 1.0f)));
    oGeometry._AddMesh(xTestNewBoxMesh(xCVec3(2.0f, 2.0f, 2.0f), xCVec3(3.0f, 3.0f, 3.0f)));
    xCMatrix4 oAt;
    oAt.SetTranslation(xCVec3(0.0f, 5.0f, 0.0f));
    xRenderTest::xCRecordingImRenderer oRenderer;
    oGeometry.DebugDrawAt(oAt, oRenderer, xCImDrawOpt(xColors::Orange));
    ASSERT_EQ(oRenderer.m_aCalls.size(), 2u);
    for (unsigned i = 0; i < 2; ++i)
    {
        xRenderTest::xSDrawCall const& rCall = oRenderer.m_aCalls[i];
        EXPECT_EQ(rCall.m_sName, "DrawMeshBuffer");
        // The recorded object is the address of the resource pointer, not of the buffer itself.
        // The cast must name exactly that type, as the untyped pointer cannot be checked.
        EXPECT_EQ(static_cast<xCTResourcePtr<xCMeshBuffer> const*>(rCall.m_pObject)->Get(),
                  oGeometry.GetMeshes()[i]->GetMeshBuffer().Get());
        EXPECT_EQ(rCall.m_m4Matrix, oAt);
        EXPECT_EQ(rCall.m_oColor, xColors::Orange);
    }
}

TEST_F(xGeometryTest, LocatorsAreFoundByExactNameOrIgnoringCase)
{
    xCGeometry oGeometry;
    oGeometry.GrabLocators().AddCopy(MakeLocator("hand"));
    oGeometry.GrabLocators().AddCopy(MakeLocator("Head"));
    EXPECT_EQ(oGeometry.FindLocatorByName("Hand"_xs, false), nullptr);
    // The second argument switches case off. The result points into the geometry's own array, not
    // at a copy.
    EXPECT_EQ(oGeometry.FindLocatorByName("Hand"_xs, true), &oGeometry.GetLocators()[0]);
    EXPECT_EQ(oGeometry.FindLocatorByName("Head"_xs, false), &oGeometry.GetLocators()[1]);
    // Whole names are compared: a prefix of "Head" does not match even when case is ignored.
    EXPECT_EQ(oGeometry.FindLocatorByName("Hea"_xs, true), nullptr);
}

TEST_F(xGeometryTest, InfoSortingAndInstallationFollowTheMeshes)
{
    // Declared before the geometry, so it is in place for the install calls and is destroyed after
    // the geometry.
    xRenderTest::xCRecordingRenderModule oModule;
    xCGeometry oGeometry;
    for (float f : {0.0f, 2.0f, 4.0f})
        oGeometry._AddMesh(xTestNewBoxMesh(xCVec3(f, f, f), xCVec3(f + 1.0f, f + 1.0f, f + 1.0f)));
    EXPECT_STREQ(oGeometry.DumpInfo().Sz(), "3 Meshes");

    // Addresses taken before sorting tell the meshes apart afterwards; the geometry still owns
    // them.
    xCMesh const* const apMeshes[3] = {oGeometry.GetMeshes()[0].Get(), oGeometry.GetMeshes()[1].Get(),
                                       oGeometry.GetMeshes()[2].Get()};
    xCTVector<xCTString<char>> vNames;
    for (char const* szName : {"wall", "Door", "floor"})
        vNames.AddCopy(xCTString<char>(xCTStr<char>(szName)));
    // Names belong to meshes by position: wall to 0, Door to 1 and floor to 2. Sorted, they read
    // Door, floor, wall, so the meshes end up in the order 1, 2, 0.
    oGeometry.SortMeshesByName(vNames);
    EXPECT_EQ(oGeometry.GetMeshes()[0].Get(), apMeshes[1]);
    EXPECT_EQ(oGeometry.GetMeshes()[1].Get(), apMeshes[2]);
    EXPECT_EQ(oGeometry.GetMeshes()[2].Get(), apMeshes[0]);

    ASSERT_TRUE(oGeometry.InstallResource());
    EXPECT_EQ(oModule.Count("InstallMesh"), 3u);
    // The geometry is installed last, after its three meshes.
    EXPECT_EQ(oModule.m_aCalls.back().m_sName, "InstallGeometry");
    oGeometry.Unload();
    // Unloading drops the meshes and resets the box with them, so no old bounds remain.
    EXPECT_EQ(oGeometry.GetMeshCount(), 0u);
    EXPECT_EQ(oGeometry.GetBBox(), xCBox3::Inverted);
}
