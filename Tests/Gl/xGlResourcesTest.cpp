// Textures, render targets, mesh buffers and tanks of the GL module, on the
// recording GL table.
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Meshes/xVertexLayer.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlTexture.h"
#include "Common/Gl/xGlVxBuffer.h"
#include "Common/Math/Meshes/xSkinningVertexLayer.h"
#include "Common/Math/Meshes/xVec2VertexLayer.h"
#include "Common/Math/Meshes/xVec3VertexLayer.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Gl/xGlslShaderInfo.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderVariant.h"
#include "Common/Render/Module/xRenderQueryParams.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xPostFxRenderLayer.h"
#include "Common/Render/Resources/xCubeMapTexture.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Resources/xTexture.h"
#include "Tests/Support/xGlRecorder.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xStartReflection.h"

#include "Common/Kernel/Application/xInfoFeed.h"

#include <gtest/gtest.h>
#include <map>

namespace
{
using xR = xCGlRecorder;
using xCCalls = std::vector<std::string>;

class xGlResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }

    // A texture of the size and format, its change flags those of a first install.
    static void Prepare(xCTexture& texture, unsigned width, unsigned height, xSTexturePixelFormat::Type format)
    {
        texture.Lock();
        texture.SetDimensions(xCUInt2(width, height));
        texture.SetPixelFormat(format);
        if (format == xSTexturePixelFormat::eRGBA8)
            texture.AllocatePixels();
    }

    xCGlRecorder m_oRecorder;
    xCGlslRenderModule m_oModule;
};

std::string Wrap(GLint wrap)
{
    return xR::Call("glTexParameteri", GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
}
} // namespace

// Only square power-of-two textures from a file repeat.
TEST_F(xGlResourcesTest, TexturesFromFilesRepeatOnlyWhenSquarePowersOfTwo)
{
    struct xSCase
    {
        unsigned m_uWidth;
        unsigned m_uHeight;
        bool m_bFromFile;
        GLint m_iWrap;
    };
    for (xSCase const& rCase : {xSCase{256, 128, true, GL_CLAMP_TO_EDGE}, xSCase{256, 256, true, GL_REPEAT},
                                xSCase{256, 256, false, GL_CLAMP_TO_EDGE}, xSCase{96, 96, true, GL_CLAMP_TO_EDGE}})
    {
        xCArchiveEntry oEntry(nullptr, "t.tex"_xs, "t.tex"_xs);
        xCTexture oTexture;
        Prepare(oTexture, rCase.m_uWidth, rCase.m_uHeight, xSTexturePixelFormat::eRGBA8);
        if (rCase.m_bFromFile)
            oTexture.SetArchiveEntry(&oEntry);
        m_oRecorder.Clear();
        EXPECT_TRUE(m_oModule.InstallTexture(oTexture));
        EXPECT_TRUE(m_oRecorder.Contains(Wrap(rCase.m_iWrap))) << rCase.m_uWidth << "x" << rCase.m_uHeight;
        EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glTexImage2D", GL_TEXTURE_2D, 0, GL_RGBA, int(rCase.m_uWidth),
                                                  int(rCase.m_uHeight), 0, GL_RGBA, GL_UNSIGNED_BYTE, xR::c_pAny)));
        m_oModule.UninstallTexture(oTexture);
        oTexture.SetArchiveEntry(nullptr);
    }
}

TEST_F(xGlResourcesTest, ChangesReinstallOnlyWhatChanged)
{
    xCTexture oTexture;
    Prepare(oTexture, 8, 8, xSTexturePixelFormat::eRGBA8);
    ASSERT_TRUE(m_oModule.InstallTexture(oTexture));
    GLuint const uFirst = m_oModule.GetGlTextureName(&oTexture);

    // A filter change binds and sets linear filters, uploading nothing.
    oTexture.Lock();
    oTexture.AddChangeFlags(0x40);
    m_oRecorder.Clear();
    ASSERT_TRUE(m_oModule.InstallTexture(oTexture));
    EXPECT_EQ(m_oRecorder.GetCalls(),
              (xCCalls{xR::Call("glGetError"), xR::Call("glBindTexture", GL_TEXTURE_2D, uFirst),
                       xR::Call("glTexParameteri", GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR),
                       xR::Call("glTexParameteri", GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR)}));

    // New pixels of the same size: a sub-image upload into the same texture.
    oTexture.Lock();
    oTexture.AddChangeFlags(0x02);
    m_oRecorder.Clear();
    ASSERT_TRUE(m_oModule.InstallTexture(oTexture));
    EXPECT_EQ(m_oRecorder.Count("glTexSubImage2D"), 1u);
    EXPECT_EQ(m_oRecorder.Count("glGenTextures"), 0u);

    // Another pixel format: the texture is made anew.
    oTexture.Lock();
    oTexture.SetPixelFormat(xSTexturePixelFormat::eRGBA16F);
    m_oRecorder.Clear();
    ASSERT_TRUE(m_oModule.InstallTexture(oTexture));
    EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glDeleteTextures", 1, uFirst)));
    EXPECT_NE(m_oModule.GetGlTextureName(&oTexture), uFirst);
    EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glTexImage2D", GL_TEXTURE_2D, 0, GL_RGBA16F, 8, 8, 0, GL_RGBA, GL_FLOAT,
                                              nullptr)));
    m_oModule.UninstallTexture(oTexture);
}

// ETC1 gets ceil(h/4) x ceil(w/4) blocks of 8 bytes, and filters that sample it.
TEST_F(xGlResourcesTest, Etc1SizeAndFilters)
{
    xCTexture oTexture;
    Prepare(oTexture, 5, 5, xSTexturePixelFormat::eETC1);
    ASSERT_TRUE(m_oModule.InstallTexture(oTexture));
    EXPECT_TRUE(m_oRecorder.Contains(
        xR::Call("glCompressedTexImage2D", GL_TEXTURE_2D, 0, GL_ETC1_RGB8_OES, 5, 5, 0, 32, nullptr)));
    EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glTexParameteri", GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR)));
    EXPECT_TRUE(m_oRecorder.Contains(Wrap(GL_CLAMP_TO_EDGE)));
    m_oModule.UninstallTexture(oTexture);
}

// No anisotropy and no mipmaps: the filter hook leaves GL alone.
TEST_F(xGlResourcesTest, AnisotropyIsUnavailableAndTheFilterHookCallsNoGl)
{
    EXPECT_FALSE(glHasAnisotropic());
    xCTexture oTexture;
    Prepare(oTexture, 4, 4, xSTexturePixelFormat::eRGBA8);
    ASSERT_TRUE(m_oModule.InstallTexture(oTexture));
    m_oRecorder.Clear();
    HandleMipAnisoAndFilters(oTexture, *xIGlRenderModule::GetGlTexture(oTexture));
    EXPECT_EQ(m_oRecorder.GetCalls(), xCCalls{});
    m_oModule.UninstallTexture(oTexture);
}

// An upload error fails the install and leaves no record; a depth texture
// whose every layout fails fails too.
TEST_F(xGlResourcesTest, UploadErrorsFailTheInstall)
{
    xCTexture oTexture;
    Prepare(oTexture, 4, 4, xSTexturePixelFormat::eRGBA8);
    // The first reading only drops a pending error; the second follows the upload.
    m_oRecorder.m_mErrorAtCall[2] = GL_OUT_OF_MEMORY;
    EXPECT_FALSE(m_oModule.InstallTexture(oTexture));
    EXPECT_EQ(m_oModule.GetGlTexture(oTexture), nullptr);
    EXPECT_EQ(m_oRecorder.Count("glDeleteTextures"), 1u);

    xCTexture oDepth;
    Prepare(oDepth, 4, 4, xSTexturePixelFormat::eDepth);
    m_oRecorder.m_mErrorAtCall.clear();
    m_oRecorder.m_uGetErrorCalls = 0;
    for (unsigned i = 2; i <= 9; ++i)
        m_oRecorder.m_mErrorAtCall[i] = GL_INVALID_ENUM;
    m_oRecorder.Clear();
    EXPECT_FALSE(m_oModule.InstallTexture(oDepth));
    EXPECT_EQ(m_oRecorder.Count("glTexImage2D"), 8u);
    EXPECT_EQ(m_oModule.GetGlTexture(oDepth), nullptr);
}

TEST_F(xGlResourcesTest, ContextLostUninstallsDeleteNothing)
{
    xCTexture oTexture;
    Prepare(oTexture, 4, 4, xSTexturePixelFormat::eRGBA8);
    ASSERT_TRUE(m_oModule.InstallTexture(oTexture));
    xCMeshBuffer oBuffer;
    oBuffer.GrabTriMesh().BuildBox(xCVec3(0, 0, 0), xCVec3(1, 1, 1), xCColor(1, 1, 1, 1), false);
    ASSERT_TRUE(m_oModule.InstallMeshBuffer(oBuffer));
    oTexture.SetUninstalledByContextLoss(true);
    oBuffer.SetUninstalledByContextLoss(true);
    m_oRecorder.Clear();
    m_oModule.UninstallTexture(oTexture);
    m_oModule.UninstallMeshBuffer(oBuffer);
    EXPECT_EQ(m_oRecorder.GetCalls(), xCCalls{});
    EXPECT_EQ(m_oModule.GetGlMeshBuffer(oBuffer), nullptr);

    // A lost tank forgets its buffers: its destruction deletes nothing.
    xCGlTank* const pTank = new xCGlTank();
    m_oModule.DrawTank(*pTank, 2, false, true, nullptr, nullptr);
    pTank->HardwareContextLost();
    m_oRecorder.Clear();
    delete pTank;
    EXPECT_EQ(m_oRecorder.Count("glDeleteBuffers"), 0u);
}

TEST_F(xGlResourcesTest, RenderTargetsAttachOnceAndAreChecked)
{
    xCTexture oColor;
    Prepare(oColor, 16, 16, xSTexturePixelFormat::eRGBA8);
    ASSERT_TRUE(m_oModule.InstallTexture(oColor));
    xCRenderTarget oTarget;
    oTarget.Create(xCUInt2(16, 16));
    oTarget.LinkColor(oColor, 0);
    ASSERT_TRUE(m_oModule.InstallRenderTarget(oTarget));
    m_oRecorder.Clear();
    m_oModule.SetRenderTarget(&oTarget);
    m_oModule.SetRenderTarget(&oTarget);
    std::string const sAttach = xR::Call("glFramebufferTexture2D", GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                         m_oModule.GetGlTextureName(&oColor), 0);
    EXPECT_EQ(m_oRecorder.Filter({"glFramebufferTexture2D", "glCheckFramebufferStatus", "glViewport"}),
              (xCCalls{sAttach, xR::Call("glFramebufferTexture2D", GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, 0u, 0),
                       xR::Call("glCheckFramebufferStatus", GL_FRAMEBUFFER), xR::Call("glViewport", 0, 0, 16, 16),
                       xR::Call("glViewport", 0, 0, 16, 16)}));
    m_oModule.SetRenderTarget(nullptr);
    m_oModule.UninstallRenderTarget(oTarget);
    oTarget.LinkColor(xCTResourcePtr<xCTexture>(), 0);
    m_oModule.UninstallTexture(oColor);
}

// Layers resize their targets whenever the view changes size; each resize
// reinstalls the target, which must keep its one framebuffer.
TEST_F(xGlResourcesTest, ResizingAnInstalledTargetKeepsOneFramebuffer)
{
    xCTexture oColor;
    Prepare(oColor, 16, 16, xSTexturePixelFormat::eRGBA8);
    ASSERT_TRUE(oColor.InstallResource());
    xCRenderTarget oTarget;
    oTarget.Create(xCUInt2(16, 16));
    oTarget.LinkColor(oColor, 0);
    m_oRecorder.Clear();
    ASSERT_TRUE(oTarget.InstallResource());
    GLuint const uFramebuffer = oTarget.GetGfxHandle();
    for (unsigned uSize : {32u, 64u, 8u})
        ASSERT_TRUE(oTarget.UpdateSizeIfNeeded(xCUInt2(uSize, uSize)));
    EXPECT_EQ(m_oRecorder.Count("glGenFramebuffers"), 1u);
    EXPECT_EQ(m_oRecorder.Count("glDeleteFramebuffers"), 0u);
    EXPECT_EQ(oTarget.GetGfxHandle(), uFramebuffer);
    // The last resize's texture is the one attached.
    m_oRecorder.Clear();
    m_oModule.SetRenderTarget(&oTarget);
    EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glViewport", 0, 0, 8, 8)));
    m_oModule.SetRenderTarget(nullptr);
    m_oRecorder.Clear();
    oTarget.UninstallResource(false);
    EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glDeleteFramebuffers", 1, uFramebuffer)));
    oTarget.LinkColor(xCTResourcePtr<xCTexture>(), 0);
    oColor.UninstallResource(false);
}

// A render target's textures get their storage when the target is first
// bound or a texture first sampled, at the size they have then: a target that
// a frame never draws into costs no memory. A resize or a lost context waits
// for the next use again; a texture from a file still uploads at its install.
TEST_F(xGlResourcesTest, RenderTargetTexturesGetTheirStorageAtFirstUse)
{
    auto const Make = [](xCTexture& texture, xCTexture::EKind kind, xSTexturePixelFormat::Type format) {
        texture.Lock();
        texture.SetKind(kind);
        texture.SetDimensions(xCUInt2(16, 8));
        texture.SetPixelFormat(format);
    };
    auto const Stores = [](char const* format, unsigned width, unsigned height) {
        bool const bColor = std::string(format) == "rgba";
        return xR::Call("glTexImage2D", GL_TEXTURE_2D, 0, bColor ? GL_RGBA : GL_DEPTH_COMPONENT, int(width),
                        int(height), 0, bColor ? GL_RGBA : GL_DEPTH_COMPONENT,
                        bColor ? GL_UNSIGNED_BYTE : GL_UNSIGNED_INT, nullptr);
    };
    xCTexture oColor, oDepth;
    Make(oColor, xCTexture::eKindRtColor, xSTexturePixelFormat::eRGBA8);
    Make(oDepth, xCTexture::eKindRtDepth, xSTexturePixelFormat::eDepth);
    ASSERT_TRUE(oColor.InstallResource());
    ASSERT_TRUE(oDepth.InstallResource());
    xCRenderTarget oTarget;
    oTarget.Create(xCUInt2(16, 8));
    oTarget.LinkColor(oColor, 0);
    oTarget.LinkDepth(oDepth);
    ASSERT_TRUE(oTarget.InstallResource());
    EXPECT_EQ(m_oRecorder.Count("glTexImage2D"), 0u);

    // The first bind stores both, keeps the unit's texture and attaches them; the next stores nothing.
    m_oRecorder.m_mIntegers[GL_TEXTURE_BINDING_2D] = {77};
    m_oRecorder.Clear();
    m_oModule.SetRenderTarget(&oTarget);
    EXPECT_EQ(m_oRecorder.Filter({"glTexImage2D"}), (xCCalls{Stores("rgba", 16, 8), Stores("depth", 16, 8)}));
    EXPECT_EQ(m_oRecorder.Count("glBindTexture"), 4u);
    EXPECT_EQ(m_oRecorder.GetCalls().back(), xR::Call("glViewport", 0, 0, 16, 8));
    EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glBindTexture", GL_TEXTURE_2D, 77)));
    EXPECT_EQ(m_oRecorder.Count("glFramebufferTexture2D"), 2u);
    m_oRecorder.Clear();
    m_oModule.SetRenderTarget(&oTarget);
    EXPECT_EQ(m_oRecorder.Count("glTexImage2D"), 0u);
    m_oModule.SetRenderTarget(nullptr);

    // A resize stores at the new size at the next use, here a texture sampled first.
    m_oRecorder.Clear();
    ASSERT_TRUE(oTarget.UpdateSizeIfNeeded(xCUInt2(32, 4)));
    EXPECT_EQ(m_oRecorder.Count("glTexImage2D"), 0u);
    GLuint const uColor = m_oModule.GetGlTextureName(&oColor);
    EXPECT_EQ(m_oRecorder.Filter({"glTexImage2D"}), xCCalls{Stores("rgba", 32, 4)});
    m_oRecorder.Clear();
    m_oModule.SetRenderTarget(&oTarget);
    EXPECT_EQ(m_oRecorder.Filter({"glTexImage2D"}), xCCalls{Stores("depth", 32, 4)});
    EXPECT_EQ(m_oRecorder.Count("glFramebufferTexture2D"), 0u);
    m_oModule.SetRenderTarget(nullptr);

    // After a lost context the textures are made again, still without storage until used.
    for (xIResource* const pResource : {static_cast<xIResource*>(&oTarget), static_cast<xIResource*>(&oColor),
                                        static_cast<xIResource*>(&oDepth)})
        pResource->UninstallResource(true);
    m_oRecorder.Clear();
    for (xIResource* const pResource : {static_cast<xIResource*>(&oColor), static_cast<xIResource*>(&oDepth),
                                        static_cast<xIResource*>(&oTarget)})
        ASSERT_TRUE(pResource->ReinstallAfterHardwareContextRestored());
    EXPECT_EQ(m_oRecorder.Count("glTexImage2D"), 0u);
    m_oModule.SetRenderTarget(&oTarget);
    EXPECT_EQ(m_oRecorder.Filter({"glTexImage2D"}), (xCCalls{Stores("rgba", 32, 4), Stores("depth", 32, 4)}));
    EXPECT_NE(m_oModule.GetGlTextureName(&oColor), uColor);
    m_oModule.SetRenderTarget(nullptr);

    oTarget.UninstallResource(false);
    oTarget.LinkColor(xCTResourcePtr<xCTexture>(), 0);
    oTarget.LinkDepth(xCTResourcePtr<xCTexture>());
    oColor.UninstallResource(false);
    oDepth.UninstallResource(false);
}

// 65,534 vertices still index in 16 bits; one more needs 32.
TEST_F(xGlResourcesTest, IndexWidthFollowsTheVertexCount)
{
    for (unsigned const uVertices : {65534u, 65535u})
    {
        xCMeshBuffer oBuffer;
        xSTriangleMesh& rMesh = oBuffer.GrabTriMesh();
        rMesh.SetVertexCount(uVertices);
        rMesh.SetTriangleCount(1);
        m_oRecorder.Clear();
        ASSERT_TRUE(m_oModule.InstallMeshBuffer(oBuffer));
        bool const b16 = uVertices == 65534u;
        EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glBufferData", GL_ELEMENT_ARRAY_BUFFER, long(b16 ? 6 : 12), xR::c_pAny,
                                                  GL_STATIC_DRAW)))
            << uVertices;
        xCGlMeshBuffer const* const pRecord = m_oModule.GetGlMeshBuffer(oBuffer);
        EXPECT_EQ(pRecord->m_aoStreams[xCGlMeshBuffer::eIndices16].HasName(), b16);
        EXPECT_EQ(pRecord->m_aoStreams[xCGlMeshBuffer::eIndices32].HasName(), !b16);
        m_oModule.UninstallMeshBuffer(oBuffer);
    }
}

TEST_F(xGlResourcesTest, UnchangedReinstallIssuesNothing)
{
    xCMeshBuffer oBuffer;
    oBuffer.GrabTriMesh().BuildBox(xCVec3(0, 0, 0), xCVec3(1, 1, 1), xCColor(1, 1, 1, 1), false);
    ASSERT_TRUE(m_oModule.InstallMeshBuffer(oBuffer));
    oBuffer.Lock();
    m_oRecorder.Clear();
    ASSERT_TRUE(m_oModule.InstallMeshBuffer(oBuffer));
    EXPECT_EQ(m_oRecorder.GetCalls(), xCCalls{});
    // A position change refills that stream in place (same size: a sub-data upload).
    oBuffer.AddChangeFlags(xCMeshBuffer::eStreamPositions);
    ASSERT_TRUE(m_oModule.InstallMeshBuffer(oBuffer));
    EXPECT_EQ(m_oRecorder.Count("glBufferSubData"), 1u);
    EXPECT_EQ(m_oRecorder.Count("glBufferData"), 0u);
    oBuffer.Unlock();
    m_oModule.UninstallMeshBuffer(oBuffer);
}

// Unlocking an installed buffer keeps its GL buffers: a change at the same
// counts refills the changed stream in place, new counts give the same names
// new storage, and a whole upload drops a stream it no longer writes (the
// 16-bit indices once 32 are needed).
TEST_F(xGlResourcesTest, UnlockingAnInstalledBufferRefillsItsBuffersUnderTheirNames)
{
    xCMeshBuffer oBuffer;
    xSTriangleMesh& rMesh = oBuffer.GrabTriMesh();
    rMesh.SetVertexCount(65534);
    rMesh.SetTriangleCount(1);
    ASSERT_TRUE(oBuffer.InstallResource());
    xCGlMeshBuffer const* const pRecord = m_oModule.GetGlMeshBuffer(oBuffer);
    ASSERT_NE(pRecord, nullptr);
    GLuint const uPositions = pRecord->m_aoStreams[xCGlMeshBuffer::ePosition].GetName();
    GLuint const uIndices16 = pRecord->m_aoStreams[xCGlMeshBuffer::eIndices16].GetName();
    xCCalls const asNoNewName;

    m_oRecorder.Clear();
    oBuffer.Lock();
    oBuffer.AddChangeFlags(xCMeshBuffer::eStreamPositions);
    oBuffer.Unlock();
    EXPECT_EQ(m_oRecorder.Filter({"glGenBuffers", "glDeleteBuffers", "glBufferData"}), asNoNewName);
    EXPECT_EQ(m_oRecorder.Count("glBufferSubData"), 1u);

    // Two more triangles: every stream again, on the names it had.
    m_oRecorder.Clear();
    oBuffer.Lock();
    rMesh.SetTriangleCount(3);
    oBuffer.AddChangeFlags(xCMeshBuffer::eStreamTriangles);
    oBuffer.Unlock();
    EXPECT_EQ(m_oRecorder.Filter({"glGenBuffers", "glDeleteBuffers"}), asNoNewName);
    EXPECT_TRUE(m_oRecorder.Contains(
        xR::Call("glBufferData", GL_ELEMENT_ARRAY_BUFFER, 18L, xR::c_pAny, GL_STATIC_DRAW)));
    EXPECT_EQ(m_oModule.GetGlMeshBuffer(oBuffer), pRecord);
    EXPECT_EQ(pRecord->m_aoStreams[xCGlMeshBuffer::ePosition].GetName(), uPositions);
    EXPECT_EQ(pRecord->m_aoStreams[xCGlMeshBuffer::eIndices16].GetName(), uIndices16);
    EXPECT_EQ(oBuffer.GetInstalledTriangleCount(), 3u);

    m_oRecorder.Clear();
    oBuffer.Lock();
    rMesh.SetVertexCount(65535);
    oBuffer.AddChangeFlags(xCMeshBuffer::eStreamPositions);
    oBuffer.Unlock();
    EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glDeleteBuffers", 1, uIndices16)));
    EXPECT_FALSE(pRecord->m_aoStreams[xCGlMeshBuffer::eIndices16].HasName());
    EXPECT_TRUE(pRecord->m_aoStreams[xCGlMeshBuffer::eIndices32].HasName());
    EXPECT_EQ(pRecord->m_aoStreams[xCGlMeshBuffer::ePosition].GetName(), uPositions);
    oBuffer.UninstallResource(false);
}

// A tank's buffers are reused for smaller fills; 16,384 particles need 32-bit indices.
TEST_F(xGlResourcesTest, TankBuffersAndIndexWidth)
{
    xCGlTank oTank;
    m_oModule.DrawTank(oTank, 16383, false, true, nullptr, nullptr);
    EXPECT_TRUE(oTank.GrabIndices16(oTank.GetRenderSlot()).HasName());
    EXPECT_FALSE(oTank.GrabIndices32(oTank.GetRenderSlot()).HasName());
    m_oModule.DrawTank(oTank, 16384, false, true, nullptr, nullptr);
    EXPECT_TRUE(oTank.GrabIndices32(oTank.GetRenderSlot()).HasName());
    EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glDrawElements", GL_TRIANGLES, 16384 * 6, GL_UNSIGNED_INT, nullptr)));

    xCGlVxBuffer oBuffer(true, 52);
    oBuffer.SetExactSize(false);
    oBuffer.FillVRamRaw(nullptr, 520);
    m_oRecorder.Clear();
    oBuffer.FillVRamRaw(nullptr, 260);
    EXPECT_EQ(m_oRecorder.Filter({"glBufferSubData", "glBufferData"}),
              xCCalls{xR::Call("glBufferSubData", GL_ARRAY_BUFFER, 0L, 260L, nullptr)});
    // Growing past its size doubles it under the same name, so the next
    // larger fills within it are sub-data uploads.
    GLuint const uName = oBuffer.GetName();
    m_oRecorder.Clear();
    oBuffer.FillVRamRaw(nullptr, 572);
    oBuffer.FillVRamRaw(nullptr, 1040);
    EXPECT_EQ(m_oRecorder.Filter({"glGenBuffers", "glDeleteBuffers", "glBufferSubData", "glBufferData"}),
              (xCCalls{xR::Call("glBufferData", GL_ARRAY_BUFFER, 1040L, nullptr, GL_DYNAMIC_DRAW),
                       xR::Call("glBufferSubData", GL_ARRAY_BUFFER, 0L, 572L, nullptr),
                       xR::Call("glBufferSubData", GL_ARRAY_BUFFER, 0L, 1040L, nullptr)}));
    EXPECT_EQ(oBuffer.GetName(), uName);
    EXPECT_EQ(oBuffer.GetCapacity(), 1040u);
    oBuffer.FreeVRam();
}

// A persistent tank drawn again unchanged uploads nothing but still draws.
TEST_F(xGlResourcesTest, PersistentTankReusesItsBuffers)
{
    xCGlTank oTank;
    m_oModule.DrawTank(oTank, 10, true, true, nullptr, nullptr);
    m_oRecorder.Clear();
    m_oModule.DrawTank(oTank, 10, true, false, nullptr, nullptr);
    EXPECT_EQ(m_oRecorder.Count("glBufferData") + m_oRecorder.Count("glBufferSubData"), 0u);
    EXPECT_EQ(m_oRecorder.Count("glDrawElements"), 1u);
}

// A tank turning persistent gives up its dynamic buffers; the next fill
// makes static ones. Asking again for the same mode changes nothing.
TEST_F(xGlResourcesTest, ATemporaryModeChangeDropsTheTanksBuffers)
{
    xCGlTank oTank;
    m_oModule.DrawTank(oTank, 10, false, true, nullptr, nullptr);
    xCGlVxBuffer& rVertices = oTank.GrabVertices(oTank.GetRenderSlot());
    xCGlVxBuffer& rIndices = oTank.GrabIndices16(oTank.GetRenderSlot());
    ASSERT_TRUE(rVertices.HasName());
    ASSERT_TRUE(rIndices.HasName());
    GLuint const uVertices = rVertices.GetName();
    m_oRecorder.Clear();
    EXPECT_TRUE(oTank.SetTemporaryMode(false));
    EXPECT_FALSE(rVertices.HasName());
    EXPECT_FALSE(rIndices.HasName());
    EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glDeleteBuffers", 1, uVertices)));
    m_oRecorder.Clear();
    EXPECT_FALSE(oTank.SetTemporaryMode(false));
    EXPECT_EQ(m_oRecorder.GetCalls(), xCCalls{});
    rVertices.FillVRamRaw(nullptr, 520);
    EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glBufferData", GL_ARRAY_BUFFER, 520L, nullptr, GL_STATIC_DRAW)));
}

TEST_F(xGlResourcesTest, BonePaletteKeepsAtMost48SlotsAndFillsMissingBones)
{
    std::vector<xCMatrix4> vPose(60, xCMatrix4::Identity);
    vPose[3].m_aafM[3][0] = 5.0f;
    std::vector<xCMatrix4> vInverse(60, xCMatrix4::Identity);
    std::vector<xInt32> vIndices(60);
    for (unsigned i = 0; i < 60; ++i)
        vIndices[i] = xInt32(i);
    vIndices[1] = -1;
    xCTVector<xCMatrix4> vPalette;
    xCGlslRenderModule::BuildBonePalette(xCTBuffer<xCMatrix4 const>(vPose.data(), 60),
                                         xCTBuffer<xInt32 const>(vIndices.data(), 60),
                                         xCTBuffer<xCMatrix4 const>(vInverse.data(), 60), vPalette);
    ASSERT_EQ(vPalette.GetCount(), 48u);
    EXPECT_EQ(vPalette[3].m_aafM[3][0], 5.0f);
    // An unused slot is the identity, not left unwritten.
    EXPECT_EQ(vPalette[1].m_aafM[0][0], 1.0f);
    EXPECT_EQ(vPalette[1].m_aafM[3][0], 0.0f);
}

// Without the memory extensions there is no video-memory figure; queries
// answer value 0 in state 4; a view lost with its context deletes nothing.
TEST_F(xGlResourcesTest, CapsQueriesAndViews)
{
    m_oRecorder.m_mStrings[GL_EXTENSIONS] = "GL_OES_rgb8_rgba8 GL_EXT_blend_minmax";
    xSRenderModuleCaps oCaps;
    oCaps.m_u64VideoMemory = 7;
    m_oModule.FillCaps(oCaps);
    EXPECT_EQ(oCaps.m_u64VideoMemory, 0u);
    EXPECT_EQ(oCaps.m_i32MaxTextureSize, 8192);
    xUInt32 u32Kilobytes = 1;
    EXPECT_FALSE(m_oModule.GetAvailableVideoMemory(u32Kilobytes));
    EXPECT_EQ(u32Kilobytes, 0u);
    m_oRecorder.m_mStrings[GL_EXTENSIONS] = "GL_NVX_gpu_memory_info";
    m_oRecorder.m_mIntegers[0x9049] = {2048};
    m_oModule.FillCaps(oCaps);
    EXPECT_EQ(oCaps.m_u64VideoMemory, 2048u * 1024u);

    xCRenderQueryParams oQuery;
    oQuery.m_u32Value = 9;
    EXPECT_EQ(m_oModule.GetQueryValue(oQuery), 4u);
    EXPECT_EQ(oQuery.m_u32Value, 0u);
    EXPECT_EQ(oQuery.m_u32State, 4u);
    EXPECT_FALSE(m_oModule.IsQueryReady(oQuery));

    // A target without a depth texture reads the far plane, never an unwritten value.
    float fDepth = -5.0f;
    xCRenderTarget oTarget;
    m_oModule.ReadRenderTargetDepth(oTarget, xCUInt2(1, 1), fDepth);
    EXPECT_EQ(fDepth, 1.0f);

    xCGfxView oView;
    ASSERT_TRUE(m_oModule.InstallGfxView(oView));
    EXPECT_EQ(m_oRecorder.Count("glGenFramebuffers"), 1u);
    oView.SetUninstalledByContextLoss(true);
    m_oRecorder.Clear();
    EXPECT_TRUE(m_oModule.UninstallGfxView(oView));
    EXPECT_EQ(m_oRecorder.GetCalls(), xCCalls{});
    EXPECT_EQ(oView._GetRendererData(), nullptr);
}

namespace
{
// A bound program of hand-made attribute locations: position 0, normal 1, inColor 6.
class xGlMeshDrawTest : public xGlResourcesTest
{
protected:
    void SetUp() override
    {
        xGlResourcesTest::SetUp();
        m_oInfo.m_u32Program = 70;
        for (xInt32& i32Location : m_oInfo.m_ai32AttribLocations)
            i32Location = -1;
        m_oInfo.m_ai32AttribLocations[0] = 0;
        m_oInfo.m_ai32AttribLocations[1] = 1;
        m_oInfo.m_ai32AttribLocations[6] = 6;
        m_oVariant._SetRendererData(&m_oInfo);
        m_oModule.BindShaderVariant(m_oVariant);
        m_oBuffer.GrabTriMesh().BuildBox(xCVec3(0, 0, 0), xCVec3(1, 1, 1), xCColor(1, 0, 0, 1), false);
        ASSERT_TRUE(m_oModule.InstallMeshBuffer(m_oBuffer));
        m_oRecorder.Clear();
    }
    void TearDown() override
    {
        m_oModule.UninstallMeshBuffer(m_oBuffer);
        m_oVariant._SetRendererData(nullptr);
    }

    xGlslShaderInfo m_oInfo;
    xCShaderVariant m_oVariant;
    // A box skinned to one bone, "root".
    bool InstallSkinnedBox(xCMeshBuffer& buffer)
    {
        xSTriangleMesh& rMesh = buffer.GrabTriMesh();
        rMesh.BuildBox(xCVec3(0, 0, 0), xCVec3(1, 1, 1), xCColor(1, 1, 1, 1), false);
        rMesh.GrabBoneNames().AddCopy(xCTString<char>("root"));
        rMesh.AddVertexLayerT<xCSkinningVertexLayer>(xIVertexLayer::c_sNameSkinning);
        return m_oModule.InstallMeshBuffer(buffer);
    }

    xCMeshBuffer m_oBuffer;
};
} // namespace

// The colour stream is bound only for a material that asks for it.
TEST_F(xGlMeshDrawTest, ColourStreamFollowsTheMaterial)
{
    for (bool const bColors : {false, true})
    {
        xCMaterial oMaterial;
        oMaterial.m_bUsesVertexColor = bColors;
        m_oRecorder.Clear();
        m_oModule.DrawMeshBuffer(m_oBuffer, xSGlBindParam::ComputeBufferFlags(oMaterial, false), nullptr);
        EXPECT_EQ(m_oRecorder.Contains(xR::Call("glEnableVertexAttribArray", 6u)), bColors);
        EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glEnableVertexAttribArray", 0u)));
        EXPECT_TRUE(m_oRecorder.Contains(
            xR::Call("glDrawElements", GL_TRIANGLES, int(m_oBuffer.GetTriMesh().GetNbTriangles() * 3), GL_UNSIGNED_SHORT,
                     nullptr)));
    }
}

// Inside a layer's render the draws keep their vertex input: the same
// streams again bind and switch nothing, a draw with fewer arrays puts the
// extra one off, and the layer's end leaves every array off and no buffer
// bound, as a draw outside a layer does.
TEST_F(xGlMeshDrawTest, ALayersDrawsKeepTheirVertexInputUntilItsEnd)
{
    xCMaterial oPlain;
    oPlain.m_bUsesVertexColor = false;
    xCMaterial oColoured;
    oColoured.m_bUsesVertexColor = true;
    xUInt32 const u32Plain = xSGlBindParam::ComputeBufferFlags(oPlain, false);
    xUInt32 const u32Coloured = xSGlBindParam::ComputeBufferFlags(oColoured, false);
    xCPostFxRenderLayer oLayer;
    xCGfxView oView;
    oView.SetSize(xCUInt2(64, 64));
    m_oModule.PrepareRender(oLayer, oView);

    m_oRecorder.Clear();
    m_oModule.DrawMeshBuffer(m_oBuffer, u32Plain, nullptr);
    m_oModule.DrawMeshBuffer(m_oBuffer, u32Plain, nullptr);
    EXPECT_EQ(m_oRecorder.Count("glEnableVertexAttribArray"), 2u);
    EXPECT_EQ(m_oRecorder.Count("glDisableVertexAttribArray"), 0u);
    EXPECT_EQ(m_oRecorder.Count("glDrawElements"), 2u);
    // The indices once; each stream's buffer before its pointer.
    EXPECT_EQ(m_oRecorder.Count("glBindBuffer"), 5u);
    EXPECT_EQ(m_oRecorder.Count("glVertexAttribPointer"), 4u);

    m_oRecorder.Clear();
    m_oModule.DrawMeshBuffer(m_oBuffer, u32Coloured, nullptr);
    EXPECT_EQ(m_oRecorder.Count("glEnableVertexAttribArray"), 1u);
    EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glEnableVertexAttribArray", 6u)));
    m_oRecorder.Clear();
    m_oModule.DrawMeshBuffer(m_oBuffer, u32Plain, nullptr);
    EXPECT_EQ(m_oRecorder.Count("glEnableVertexAttribArray"), 0u);
    EXPECT_EQ(m_oRecorder.Count("glDisableVertexAttribArray"), 1u);
    EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glDisableVertexAttribArray", 6u)));

    m_oRecorder.Clear();
    m_oModule.EndRender(oLayer, oView);
    EXPECT_EQ(m_oRecorder.Count("glDisableVertexAttribArray"), 2u);
    EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glDisableVertexAttribArray", 0u)));
    EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glDisableVertexAttribArray", 1u)));
    EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glBindBuffer", GL_ARRAY_BUFFER, 0u)));
    EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glBindBuffer", GL_ELEMENT_ARRAY_BUFFER, 0u)));

    // After the end every draw binds and switches its own again.
    m_oRecorder.Clear();
    m_oModule.DrawMeshBuffer(m_oBuffer, u32Plain, nullptr);
    EXPECT_EQ(m_oRecorder.Count("glEnableVertexAttribArray"), 2u);
    EXPECT_GE(m_oRecorder.Count("glDisableVertexAttribArray"), 2u);
}

// A mesh with bones but no skinning layer cannot be drawn skinned: the
// install fails after the streams before the skin, and uploads no skin.
TEST_F(xGlMeshDrawTest, ASkinnedMeshWithoutItsSkinningLayerFailsToInstall)
{
    xCMeshBuffer oSkinned;
    xSTriangleMesh& rMesh = oSkinned.GrabTriMesh();
    rMesh.BuildBox(xCVec3(0, 0, 0), xCVec3(1, 1, 1), xCColor(1, 1, 1, 1), false);
    rMesh.GrabBoneNames().AddCopy(xCTString<char>("root"));
    EXPECT_FALSE(m_oModule.InstallMeshBuffer(oSkinned));
    xCGlMeshBuffer const* const pRecord = xIGlRenderModule::GetGlMeshBuffer(oSkinned);
    ASSERT_NE(pRecord, nullptr);
    EXPECT_TRUE(pRecord->m_aoStreams[xCGlMeshBuffer::ePosition].HasName());
    EXPECT_TRUE(pRecord->m_aoStreams[xCGlMeshBuffer::eNormal].HasName());
    EXPECT_FALSE(pRecord->m_aoStreams[xCGlMeshBuffer::eSkinIndices].HasName());
    EXPECT_FALSE(pRecord->m_aoStreams[xCGlMeshBuffer::eSkinWeights].HasName());
    EXPECT_FALSE(pRecord->m_aoStreams[xCGlMeshBuffer::eIndices16].HasName()) << "the indices come after the skin";
    m_oModule.UninstallMeshBuffer(oSkinned);
}

// The extra layers are found under the names the mesh code gives them: a
// second texture set, a tangent and a binormal layer reach their streams.
TEST_F(xGlMeshDrawTest, LayersOfTheMeshCodeReachTheirStreams)
{
    xCMeshBuffer oMesh;
    xSTriangleMesh& rMesh = oMesh.GrabTriMesh();
    rMesh.BuildBox(xCVec3(0, 0, 0), xCVec3(1, 1, 1), xCColor(1, 1, 1, 1), false);
    rMesh.AddVertexLayerT<xCVec2VertexLayer>(xIVertexLayer::c_sNameUV2);
    rMesh.AddVertexLayerT<xCVec3VertexLayer>(xIVertexLayer::c_sNameTangent);
    rMesh.AddVertexLayerT<xCVec3VertexLayer>(xIVertexLayer::c_sNameBinormal);
    ASSERT_TRUE(m_oModule.InstallMeshBuffer(oMesh));
    xCGlMeshBuffer const* const pRecord = xIGlRenderModule::GetGlMeshBuffer(oMesh);
    ASSERT_NE(pRecord, nullptr);
    EXPECT_TRUE(pRecord->m_aoStreams[xCGlMeshBuffer::eUV2s].HasName());
    EXPECT_TRUE(pRecord->m_aoStreams[xCGlMeshBuffer::eTangent].HasName());
    EXPECT_TRUE(pRecord->m_aoStreams[xCGlMeshBuffer::eBinormal].HasName());
    m_oModule.UninstallMeshBuffer(oMesh);
}

// A program that skins (inSkinWeights at 7) drawing a mesh without skin
// streams reads zero weights, which the skinning shaders take for a mesh that
// does not skin: set once while it stays so, again after a skinned draw
// (whose array leaves the value unknown), never for a program without the
// attribute.
TEST_F(xGlMeshDrawTest, AMeshWithoutSkinWeightsGivesASkinningProgramZeroWeights)
{
    xGlVertexInput::ContextLost();
    xCMeshBuffer oSkinned;
    ASSERT_TRUE(InstallSkinnedBox(oSkinned));
    std::vector<xCMatrix4> vPalette(1, xCMatrix4::Identity);
    xCTBuffer<xCMatrix4 const> const oPalette(vPalette.data(), 1);
    std::string const sZero = xR::Call("glVertexAttrib4f", 7u, 0.0f, 0.0f, 0.0f, 0.0f);

    m_oRecorder.Clear();
    m_oModule.DrawMeshBuffer(m_oBuffer, 0, nullptr);
    EXPECT_EQ(m_oRecorder.Count("glVertexAttrib4f"), 0u) << "the program does not skin";

    m_oInfo.m_ai32AttribLocations[7] = 7;
    m_oInfo.m_ai32AttribLocations[8] = 8;
    struct xSStep
    {
        bool m_bSkinned;
        unsigned m_uZeroCalls;
    };
    for (xSStep const& rStep : {xSStep{false, 1u}, xSStep{false, 0u}, xSStep{true, 0u}, xSStep{false, 1u}})
    {
        m_oRecorder.Clear();
        if (rStep.m_bSkinned)
            m_oModule.DrawMeshBuffer(oSkinned, xSGlBindParam::eSkinning, &oPalette);
        else
            m_oModule.DrawMeshBuffer(m_oBuffer, 0, nullptr);
        EXPECT_EQ(m_oRecorder.Count("glVertexAttrib4f"), rStep.m_uZeroCalls) << rStep.m_bSkinned;
        if (rStep.m_uZeroCalls)
        {
            EXPECT_TRUE(m_oRecorder.Contains(sZero));
        }
        EXPECT_EQ(m_oRecorder.Contains(xR::Call("glEnableVertexAttribArray", 7u)), rStep.m_bSkinned);
    }
    // A skinned mesh drawn without its skinning reads zero weights too.
    m_oRecorder.Clear();
    m_oModule.DrawMeshBuffer(oSkinned, 0, nullptr);
    EXPECT_EQ(m_oRecorder.Count("glVertexAttrib4f"), 0u) << "already zero";
    xGlVertexInput::ContextLost();
    m_oModule.DrawMeshBuffer(oSkinned, 0, nullptr);
    EXPECT_TRUE(m_oRecorder.Contains(sZero)) << "a new context knows no value";
    m_oInfo.m_ai32AttribLocations[7] = -1;
    m_oInfo.m_ai32AttribLocations[8] = -1;
    m_oModule.UninstallMeshBuffer(oSkinned);
}

// A palette of 60 bones uploads 48 matrices.
TEST_F(xGlMeshDrawTest, PaletteIsCutAt48)
{
    xCMeshBuffer oSkinned;
    ASSERT_TRUE(InstallSkinnedBox(oSkinned));
    std::vector<xCMatrix4> vPalette(60, xCMatrix4::Identity);
    xCTBuffer<xCMatrix4 const> const oPalette(vPalette.data(), 60);
    m_oRecorder.Clear();
    m_oModule.DrawMeshBuffer(oSkinned, xSGlBindParam::eSkinning, &oPalette);
    EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glUniformMatrix4fv", -1, 48, GLboolean(GL_FALSE), xR::c_pAny)));
    m_oModule.UninstallMeshBuffer(oSkinned);
}

namespace
{
class xCFeedRecorder : public xIInfoFeedParam
{
public:
    void AddFile(xCTStr<char> const&, xCTStr<char> const&, bool) override {}
    void AddProperty(xCTStr<char> const& name, xCTStr<char> const& value) override
    {
        m_mProperties[name.Sz()] = value.Sz();
    }
    std::map<std::string, std::string> m_mProperties;
};
} // namespace

// The feed names the GL strings GL gives (a missing one is left out, missing
// extensions read "NULL") and has no memory lines without the extensions.
TEST_F(xGlResourcesTest, FeedOfGlStrings)
{
    m_oRecorder.m_mStrings[GL_RENDERER] = "llvmpipe";
    m_oRecorder.m_mStrings[GL_VERSION] = "OpenGL ES 3.2";
    xCFeedRecorder oFeed;
    m_oModule.AppendFeed(oFeed);
    EXPECT_EQ(oFeed.m_mProperties["GlRenderer"], "llvmpipe");
    EXPECT_EQ(oFeed.m_mProperties["GlVersion"], "OpenGL ES 3.2");
    EXPECT_EQ(oFeed.m_mProperties.count("GlVendor"), 0u);
    EXPECT_EQ(oFeed.m_mProperties["GlExtensions"], "NULL");
    EXPECT_EQ(oFeed.m_mProperties["MaxTextureSize"], "8192");
    EXPECT_EQ(oFeed.m_mProperties["MaxVertexShaderUniforms"], "-1");
    EXPECT_EQ(oFeed.m_mProperties.count("FreeMemory (KB)"), 0u);
    EXPECT_EQ(oFeed.m_mProperties.count("AtiFreeMemory"), 0u);
}

// Each face of a cube map installed on Mesa holds its own image: read back
// through a framebuffer that has the face as its colour.
TEST(xGlCubeMapMesaTest, EveryFaceHoldsItsOwnImage)
{
    if (!xCGlTestContext::Get())
        GTEST_SKIP() << "no EGL context on this machine";
    xStartReflectionForTests();
    xCGlStates oStates;
    g_pCurrentGlStates = &oStates;
    xCGlslRenderModule oModule;
    xCCubeMapTexture oCube;
    xCTexture aoFaces[xCCubeMapTexture::c_uFaceCount];
    for (unsigned i = 0; i < xCCubeMapTexture::c_uFaceCount; ++i)
    {
        aoFaces[i].Lock();
        aoFaces[i].SetDimensions(xCUInt2(4, 4));
        aoFaces[i].SetPixelFormat(xSTexturePixelFormat::eRGBA8);
        aoFaces[i].AllocatePixels();
        xUInt8* const pPixels = aoFaces[i].GetPixels();
        for (unsigned p = 0; p < 16; ++p)
        {
            pPixels[4 * p] = xUInt8(40 * i);
            pPixels[4 * p + 1] = xUInt8(255 - 40 * i);
            pPixels[4 * p + 2] = 7;
            pPixels[4 * p + 3] = 255;
        }
        oCube.SetFace(i, xCTResourcePtr<xCTexture>(&aoFaces[i]));
    }
    ASSERT_TRUE(oModule.InstallCubeMapTexture(oCube));
    auto const* pRecord = static_cast<xCGlCubeMapTexture const*>(oCube._GetRendererData());
    ASSERT_NE(pRecord, nullptr);
    ASSERT_NE(pRecord->m_u32Name, xCGlTexture::c_uNoName);
    GLuint uFramebuffer = 0;
    xGl::GenFramebuffers(1, &uFramebuffer);
    xGl::BindFramebuffer(GL_FRAMEBUFFER, uFramebuffer);
    for (unsigned i = 0; i < xCCubeMapTexture::c_uFaceCount; ++i)
    {
        xGl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + i,
                                  pRecord->m_u32Name, 0);
        ASSERT_EQ(xGl::CheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE)) << i;
        xUInt8 au8Pixel[4] = {};
        xGl::ReadPixels(2, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, au8Pixel);
        EXPECT_EQ(au8Pixel[0], xUInt8(40 * i)) << "face " << i;
        EXPECT_EQ(au8Pixel[1], xUInt8(255 - 40 * i)) << "face " << i;
        EXPECT_EQ(au8Pixel[2], 7) << "face " << i;
    }
    xGl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    xGl::DeleteFramebuffers(1, &uFramebuffer);
    EXPECT_EQ(xGl::GetError(), GLenum(GL_NO_ERROR));
    oModule.UninstallCubeMapTexture(oCube);
    for (unsigned i = 0; i < xCCubeMapTexture::c_uFaceCount; ++i)
        oCube.SetFace(i, xCTResourcePtr<xCTexture>());
    g_pCurrentGlStates = _GetFallbackGlStates();
}
