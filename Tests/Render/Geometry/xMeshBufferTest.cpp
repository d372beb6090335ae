// Mesh buffers: the stored versions, the box on unlock, what the render
// module is asked to upload, damaged buffers, memory figures.
#include "Common/Render/Geometry/xMeshBuffer.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Render/Windows/xRenderSettings.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xMeshTestSerializer.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Records, at each upload, the streams the buffer asks a back end with a buffer to send.
class xCUploadRecorder : public xRenderTest::xCRecordingRenderModule
{
public:
    // The mask is taken before the base class handles the install. The first install is recorded
    // too, so a test finds it at index 0 and the later uploads from index 1 on.
    bool InstallMeshBuffer(xCMeshBuffer& buffer) override
    {
        m_vuStreams.push_back(buffer.GetStreamsToUpload(true));
        return xCRecordingRenderModule::InstallMeshBuffer(buffer);
    }
    std::vector<xUInt32> m_vuStreams;
};

xSTriangleMesh const& _UnitBox()
{
    // Built on first use and never deleted, so no destructor of the mesh runs at program exit,
    // when other statics may already be gone.
    static xSTriangleMesh* s_pBox = [] {
        auto* pBox = new xSTriangleMesh();
        pBox->BuildBox(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(1.0f, 1.0f, 1.0f), xColors::White, true);
        return pBox;
    }();
    return *s_pBox;
}

class xMeshBufferTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }
    void TearDown() override { xTestFlushGeometryLibraries(); }
};
} // namespace

TEST_F(xMeshBufferTest, EachStoredVersionReadsItsOwnFields)
{
    struct xSCase
    {
        xUInt16 m_uMinor;
        bool m_bBox;
        unsigned m_uFloats; // floats after the box
        float m_fSpare;     // the float field after reading
    };
    // Minor 0 stores the mesh alone, 1 adds the box, 2 adds a float that is read and dropped, 3
    // keeps that float. The same 7.5 is written for 2 and 3, so the field ends at 0 for 2 and at
    // 7.5 for 3.
    xSCase const aCases[] = {{0, false, 0, 0.0f}, {1, true, 0, 0.0f}, {2, true, 1, 0.0f}, {3, true, 1, 7.5f}};
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_uMinor);
        xSTriangleMesh oMesh;
        oMesh.CopyFrom(_UnitBox(), false);
        // The bytes are put together field by field in stored order, mesh, box, floats, so that
        // one loop can produce the older layouts too.
        xMeshTest::xCTestWriter oWriter;
        ASSERT_TRUE(oMesh.Serialize(oWriter));
        // Unlike the mesh's real bounds of 0 to 1, so a box recomputed on load could not pass for
        // the stored one.
        xCBox3 oStored(xCVec3(-5.0f, -5.0f, -5.0f), xCVec3(5.0f, 5.0f, 5.0f));
        if (c.m_bBox)
        {
            ASSERT_TRUE(oStored.Serialize(oWriter, nullptr));
        }
        for (unsigned i = 0; i < c.m_uFloats; ++i)
        {
            float fValue = 7.5f;
            ASSERT_TRUE(oWriter.Serialize(fValue, nullptr));
        }

        xCMeshBuffer oBuffer;
        xMeshTest::xCTestReader oReader(oWriter.GetBytes());
        ASSERT_TRUE(oReader.PushLoadInfo());
        // Tells the reader which minor version the bytes have; Serialize picks its fields by it,
        // so it has to be listed before the read.
        oReader.AddLoadedClassInfo(0x16C1, "xCMeshBuffer"_xs, xSClassInfo(1, c.m_uMinor));
        ASSERT_TRUE(oBuffer.Serialize(oReader));
        EXPECT_TRUE(oReader.IsAtEnd()) << "1.2 drops its float, 1.3 keeps it";
        EXPECT_EQ(oBuffer.GetTriMesh().GetNbVertices(), _UnitBox().GetNbVertices());
        EXPECT_EQ(oBuffer.GetBBox(), c.m_bBox ? oStored : xCBox3::Inverted);
        EXPECT_EQ(oBuffer.GetSpareFloat(), c.m_fSpare);
    }
}

TEST_F(xMeshBufferTest, UnlockRecomputesTheBoxOnlyForChangedPositionsOfAFreeBox)
{
    struct xSCase
    {
        xUInt32 m_u32Flags;
        bool m_bFixed;
        bool m_bRecomputed;
    };
    // The vertices are doubled in all three rows. The first leaves out eStreamPositions and the
    // second fixes the box, so both keep the old one; the third alone meets both conditions.
    xSCase const aCases[] = {{xCMeshBuffer::eStreamNormals | xCMeshBuffer::eStreamColors, false, false},
                             {xCMeshBuffer::eStreamPositions, true, false},
                             {xCMeshBuffer::eStreamPositions, false, true}};
    for (xSCase const& c : aCases)
    {
        xCMeshBuffer oBuffer;
        oBuffer.LoadFromTriangleMesh(_UnitBox());
        oBuffer.SetBoxFixed(c.m_bFixed);
        oBuffer.Lock();
        // Corner (1, 1, 1) moves to (2, 2, 2) while (0, 0, 0) stays, so a recomputed box differs
        // in its maximum alone. The buffer learns of the edit through AddChangeFlags, not from
        // these writes.
        for (xSVertex& v : oBuffer.GrabTriMesh().GrabVertices())
            v.m_v3Position = v.m_v3Position * 2.0f;
        oBuffer.AddChangeFlags(c.m_u32Flags);
        oBuffer.Unlock();
        xCBox3 const oExpected(xCVec3(0.0f, 0.0f, 0.0f), c.m_bRecomputed ? xCVec3(2.0f, 2.0f, 2.0f) : xCVec3(1.0f, 1.0f, 1.0f));
        EXPECT_EQ(oBuffer.GetBBox(), oExpected) << "flags " << c.m_u32Flags << " fixed " << c.m_bFixed;
        // Unlock clears the flags in the rows that keep the box too, so they do not carry over
        // into the next lock.
        EXPECT_EQ(oBuffer.GetChangeFlags(), 0u);
    }
}

TEST_F(xMeshBufferTest, AnInstalledBufferUploadsWhatChangedAndEverythingAfterInvalidation)
{
    xCUploadRecorder oModule;
    xCTResourcePtr<xCMeshBuffer> pBuffer = xTestNewMeshBuffer(_UnitBox());
    ASSERT_TRUE(pBuffer->InstallResource());
    EXPECT_EQ(pBuffer->GetInstalledVertexCount(), _UnitBox().GetNbVertices());
    EXPECT_EQ(pBuffer->GetInstalledTriangleCount(), _UnitBox().GetNbTriangles());

    pBuffer->Lock();
    pBuffer->AddChangeFlags(xCMeshBuffer::eStreamNormals);
    pBuffer->Unlock();
    pBuffer->Lock();
    pBuffer->InvalidateAllLockFlags();
    pBuffer->Unlock();
    pBuffer->Lock();
    pBuffer->Unlock(); // nothing changed: no upload
    // One upload from InstallResource, one from the normals, one from the invalidation; the last
    // lock and unlock adds none.
    ASSERT_EQ(oModule.m_vuStreams.size(), 3u);
    EXPECT_EQ(oModule.m_vuStreams[1], xUInt32(xCMeshBuffer::eStreamNormals));
    EXPECT_EQ(oModule.m_vuStreams[2], 0xFFFFFFFFu) << "every stream of the mask";
    // Installed again over what the back end holds, never uninstalled between.
    EXPECT_EQ(oModule.Count("UninstallMeshBuffer"), 0u);
    EXPECT_TRUE(pBuffer->IsInstalled());
}

TEST_F(xMeshBufferTest, InstallingFreesTheMainMemoryCopyOnlyWhenNothingKeepsIt)
{
    xCUploadRecorder oModule;
    bool const bKeep = xCRenderSettings::Get().m_bKeepMeshData;
    xCRenderSettings::Grab().m_bKeepMeshData = false;
    // With the global setting off, the request value decides: 0 leaves no vertices in main memory
    // after the install, 4 keeps them.
    for (xUInt32 const uRequest : {0u, 4u})
    {
        xCTResourcePtr<xCMeshBuffer> pBuffer = xCMeshBuffer::Request(c_rrDynamicResourceRef, xCRscRequest(uRequest));
        pBuffer->LoadFromTriangleMesh(_UnitBox());
        ASSERT_TRUE(pBuffer->InstallResource());
        EXPECT_EQ(pBuffer->GetTriMesh().GetNbVertices(), uRequest == 4 ? _UnitBox().GetNbVertices() : 0u);
        unsigned uRam = 0, uVram = 0;
        pBuffer->EstimateMemorySize(uRam, uVram);
        // 12 bytes a triangle and 48 a vertex. For request 0 the mesh is already empty here, so
        // the figure cannot come from the vertices still in memory.
        EXPECT_EQ(uVram, _UnitBox().GetNbTriangles() * 12u + _UnitBox().GetNbVertices() * 48u);
    }
    xCRenderSettings::Grab().m_bKeepMeshData = bKeep;
}

TEST_F(xMeshBufferTest, ABufferWhoseTriangleNamesAMissingVertexFailsToLoad)
{
    xSTriangleMesh oMesh;
    oMesh.CopyFrom(_UnitBox(), false);
    // Valid indices run from 0 to the vertex count minus one, so the count itself is the first
    // that names no vertex. Writing accepts it; loading has to refuse it.
    oMesh.GrabTriangles()[0].m_uB = oMesh.GetNbVertices();
    xMeshTest::xCTestWriter oWriter;
    ASSERT_TRUE(oMesh.Serialize(oWriter));
    // Box and float complete the layout of minor 3, so the read fails over the index and not for
    // want of bytes.
    xCBox3 oBox = xCBox3::Null;
    ASSERT_TRUE(oBox.Serialize(oWriter, nullptr));
    float fSpare = 0.0f;
    ASSERT_TRUE(oWriter.Serialize(fSpare, nullptr));

    xCLogCapture oLog;
    xCMeshBuffer oBuffer;
    xMeshTest::xCTestReader oReader(oWriter.GetBytes());
    EXPECT_FALSE(oBuffer.Serialize(oReader));
    // The refused mesh is left empty, so no triangle with the bad index remains in the buffer.
    EXPECT_EQ(oBuffer.GetTriMesh().GetNbTriangles(), 0u);
    EXPECT_FALSE(oLog.GetLines().empty()) << "the refusal is logged";
}

TEST_F(xMeshBufferTest, TheDefaultIsACentredBoxAndTheInfoCountsVerticesAndTriangles)
{
    xCMeshBuffer oBuffer;
    oBuffer.LoadDefault();
    // The builder takes the full size: the unit size gives a box of half extent 0.5.
    EXPECT_EQ(oBuffer.GetBBox(), xCBox3(xCVec3(-0.5f, -0.5f, -0.5f), xCVec3(0.5f, 0.5f, 0.5f)));
    xCTString<char> sExpected;
    sExpected.AddPrint("%u Vx %u Tri", oBuffer.GetTriMesh().GetNbVertices(), oBuffer.GetTriMesh().GetNbTriangles());
    EXPECT_STREQ(oBuffer.DumpInfo().Sz(), sExpected.Sz());
}
