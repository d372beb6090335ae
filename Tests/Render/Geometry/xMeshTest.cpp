// Meshes: the material inside or by reference in each stored version, the
// buffer inside, installation order.
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Shading/xMaterial.h"

#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xMeshTestSerializer.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class xMeshResourceTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so m_oBox starts empty and is filled anew
    // here.
    void SetUp() override
    {
        xStartReflectionForTests();
        m_oBox.BuildBox(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(1.0f, 1.0f, 1.0f), xColors::White, true);
    }
    void TearDown() override { xTestFlushGeometryLibraries(); }

    // Reads a mesh from the bytes as data of the given mesh version; the
    // classes inside it at their current versions, as a file lists them.
    static bool Read(xCMesh& mesh, std::vector<xUInt8> const& bytes, xUInt16 minor, bool* atEnd = nullptr)
    {
        xMeshTest::xCTestReader oReader(bytes);
        if (!oReader.PushLoadInfo())
            return false;
        oReader.AddLoadedClassInfo(0x16C0, "xCMesh"_xs, xSClassInfo(1, minor));
        // The bytes come from the current writers, so this 3 has to follow the buffer's stored
        // version, as c_uVersionMinor does by itself for the material.
        oReader.AddLoadedClassInfo(0x16C1, "xCMeshBuffer"_xs, xSClassInfo(1, 3));
        oReader.AddLoadedClassInfo(0x16BE, "xCMaterial"_xs, xSClassInfo(1, xCMaterial::c_uVersionMinor));
        bool const bRead = mesh.Serialize(oReader);
        // Taken after the read, whether it succeeded or not: a read that returns true but leaves
        // bytes behind has used the wrong layout.
        if (atEnd)
            *atEnd = oReader.IsAtEnd();
        return bRead;
    }

    xSTriangleMesh m_oBox;
};
} // namespace

TEST_F(xMeshResourceTest, AVersionOneZeroMeshReadsItsMaterialEmbedded)
{
    // 1.0: the material object, at once, then the buffer; no flag, no text.
    xMeshTest::xCTestWriter oWriter;
    xCTResourcePtr<xCMaterial> pSource = xTestNewMaterial();
    pSource->SetAlphaMode(xCMaterial::AlphaMode::Blend).SetFaceCulling(xSFaceCulling::eFront);
    // Two different factors, so that a swap of exponent and intensity would show.
    pSource->SetSpecMultipliers(2.0f, 0.5f);
    // Material and buffer are each serialized on their own into one writer, which gives the 1.0
    // order without a mesh.
    ASSERT_TRUE(pSource->Serialize(oWriter));
    xCTResourcePtr<xCMeshBuffer> pBuffer = xTestNewMeshBuffer(m_oBox);
    ASSERT_TRUE(pBuffer->Serialize(oWriter));

    xCMesh oMesh;
    bool bAtEnd = false;
    // Minor 0 makes the mesh expect the material at the first byte; read as 1.2, the start of the
    // material would be taken for the MaterialInside flag.
    ASSERT_TRUE(Read(oMesh, oWriter.GetBytes(), 0, &bAtEnd));
    EXPECT_TRUE(bAtEnd);
    ASSERT_NE(oMesh.GetMaterialResource(), nullptr);
    EXPECT_EQ(oMesh.GetMaterialResource()->_GetEntry(), nullptr) << "a dynamic material";
    EXPECT_EQ(oMesh.GetMaterialResource()->GetRequest(), xCRscRequest::DefaultMaterial);
    xCMaterial const& oMaterial = *oMesh.GetMaterial();
    EXPECT_EQ(oMaterial.GetAlphaMode(), xCMaterial::AlphaMode::Blend);
    EXPECT_EQ(oMaterial.GetFaceCulling(), xSFaceCulling::eFront);
    EXPECT_EQ(oMaterial.GetSpecExponentMul(), 2.0f);
    EXPECT_EQ(oMaterial.GetSpecIntensityMul(), 0.5f);
    ASSERT_FALSE(oMesh.GetMeshBuffer().IsNull());
    EXPECT_EQ(oMesh.GetMeshBuffer()->GetTriMesh().GetNbTriangles(), m_oBox.GetNbTriangles());
}

TEST_F(xMeshResourceTest, AMeshWithACodeMadeMaterialStoresItInsideAndReadsItBack)
{
    xCTResourcePtr<xCMesh> pMesh = xTestNewMesh(m_oBox);
    pMesh->GetMaterial()->SetAlphaMode(xCMaterial::AlphaMode::Additive);
    // A second holder makes the save go through a copy of the material.
    xCTResourcePtr<xIResource> const pShared(pMesh->GetMaterialResource());
    xMeshTest::xCTestWriter oWriter;
    ASSERT_TRUE(pMesh->Serialize(oWriter));
    // The flag comes first in the stream, since the reader needs it to know whether a material or
    // a reference follows.
    EXPECT_EQ(oWriter.GetTrace().front(), "bool MaterialInside=1");

    xCMesh oMesh;
    bool bAtEnd = false;
    ASSERT_TRUE(Read(oMesh, oWriter.GetBytes(), 2, &bAtEnd));
    EXPECT_TRUE(bAtEnd);
    ASSERT_NE(oMesh.GetMaterialResource(), nullptr);
    // The read makes a material of its own and does not find its way back to the one that was
    // saved.
    EXPECT_NE(oMesh.GetMaterialResource(), pShared.Get());
    EXPECT_EQ(oMesh.GetMaterial()->GetAlphaMode(), xCMaterial::AlphaMode::Additive);
    EXPECT_EQ(oMesh.GetMeshBuffer()->GetTriMesh().GetNbVertices(), m_oBox.GetNbVertices());
}

TEST_F(xMeshResourceTest, AnEmbeddedMaterialKeepsItsValuesInTheTextAndBinaryForms)
{
    xCTResourcePtr<xCMesh> pMesh = xTestNewMesh(m_oBox);
    pMesh->GetMaterial()->SetAlphaMode(xCMaterial::AlphaMode::Binary).SetFaceCulling(xSFaceCulling::eNone);
    pMesh->GetMaterial()->SetUvGridSize(xCUInt2(4, 2));
    // The mesh is written and read back in two forms; the results are raw pointers that this test
    // has to hand to xTestDestroyObjects.
    xSTestRoundTrip const oCopies = xTestRoundTrip(*pMesh);
    EXPECT_TRUE(oCopies.m_bText);
    EXPECT_TRUE(oCopies.m_bBinary);
    for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        auto* const pRead = dynamic_cast<xCMesh*>(pCopy);
        ASSERT_NE(pRead, nullptr);
        ASSERT_FALSE(pRead->GetMaterial().IsNull());
        EXPECT_NE(pRead->GetMaterial().Get(), pMesh->GetMaterial().Get());
        EXPECT_EQ(pRead->GetMaterial()->GetAlphaMode(), xCMaterial::AlphaMode::Binary);
        EXPECT_EQ(pRead->GetMaterial()->GetFaceCulling(), xSFaceCulling::eNone);
        EXPECT_EQ(pRead->GetMaterial()->GetUvGridSize(), xCUInt2(4, 2));
        EXPECT_EQ(pRead->GetMeshBuffer()->GetTriMesh().GetNbTriangles(), m_oBox.GetNbTriangles());
    }
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
}

TEST_F(xMeshResourceTest, AMeshWithASharedFileMaterialSavesItsReference)
{
    xCArchive oArchive;
    oArchive._SetArchiveId("Materials"_xs, false);
    // The trace is searched for the archive id and for the second name given here; nothing has to
    // exist at the path in the first.
    xCArchiveEntry& oEntry = oArchive.AddEntry("/nowhere/Wood.mat.xt"_xs, "Wood.mat.xt"_xs);
    xCTResourcePtr<xCMesh> pMesh = xTestNewMesh(m_oBox);
    xIResource* const pMaterial = pMesh->GetMaterialResource();
    // The entry is what turns a dynamic material into a file material: with it the mesh writes
    // MaterialInside=0, without it 1, as in the test of the code-made material.
    pMaterial->SetArchiveEntry(&oEntry);

    xMeshTest::xCTestWriter oWriter;
    ASSERT_TRUE(pMesh->Serialize(oWriter));
    // The entry belongs to oArchive, which ends with this test, while the libraries are flushed
    // later in TearDown; the material must not still point to it then.
    pMaterial->SetArchiveEntry(nullptr);
    std::string const sTrace = oWriter.GetTraceText();
    EXPECT_EQ(oWriter.GetTrace().front(), "bool MaterialInside=0");
    // The line break in the searched text pins the end of the value, so a longer id that starts
    // the same way does not match.
    EXPECT_NE(sTrace.find("str =Materials\n"), std::string::npos) << sTrace.substr(0, 200);
    EXPECT_NE(sTrace.find("str =Wood.mat.xt\n"), std::string::npos);
    EXPECT_EQ(sTrace.find("AlphaMode"), std::string::npos) << "the material itself is not written";
}

TEST_F(xMeshResourceTest, SavingNeedsBothAMaterialAndABuffer)
{
    xCLogCapture oLog;
    xCMesh oMesh;
    // The buffer is set and the material is not, so the missing material alone makes the save
    // refuse.
    oMesh.SetMeshBuffer(xTestNewMeshBuffer(m_oBox));
    xMeshTest::xCTestWriter oWriter;
    EXPECT_FALSE(oMesh.Serialize(oWriter));
    EXPECT_FALSE(oLog.GetLines().empty());
}

TEST_F(xMeshResourceTest, InstallingInstallsTheBufferTheMaterialThenTheMeshAndUninstallingKeepsTheMaterial)
{
    xRenderTest::xCRecordingRenderModule oModule;
    xCTResourcePtr<xCMesh> pMesh = xTestNewMesh(m_oBox);
    ASSERT_TRUE(pMesh->InstallResource());
    // The parts go in before the mesh that uses them. The whole list is compared, so a changed
    // order fails as well as a missing or extra call.
    EXPECT_EQ(oModule.GetNames(), (std::vector<std::string>{"InstallMeshBuffer", "InstallMaterial", "InstallMesh"}));
    EXPECT_TRUE(pMesh->GetMeshBuffer()->IsInstalled());
    EXPECT_TRUE(pMesh->GetMaterialResource()->IsInstalled());
    // Drops the three install calls, so that the next list holds the uninstall calls alone.
    oModule.ClearCalls();
    ASSERT_TRUE(pMesh->UninstallResource(false));
    // A material can be held from elsewhere too, so uninstalling the mesh leaves it in place while
    // the buffer goes.
    EXPECT_EQ(oModule.GetNames(), (std::vector<std::string>{"UninstallMeshBuffer", "UninstallMesh"}));
    EXPECT_TRUE(pMesh->GetMaterialResource()->IsInstalled());
}
