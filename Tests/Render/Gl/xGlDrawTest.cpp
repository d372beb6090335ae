// Drawing on Mesa in the test program's own GL context: a textured quad with
// a raw variant for each blend mode, probed inside and outside; screenshots;
// and a lost and restored context that gives the same frame again.
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Gl/xGlStates.h"
#include "Common/Render/Gl/xGlslRenderModule.h"
#include "Common/Render/Module/xRenderEffectApplyHint.h"
#include "Common/Render/Pipeline/xRenderStates.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderParamTypes.h"
#include "Common/Render/Shading/xShaderVariant.h"
#include "Tests/Support/xGlRecorder.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
// Positions pass through as clip coordinates, so a corner at 0.5 lands three quarters across the
// frame: (0.5 + 1) / 2 x 64 = 48.
constexpr char c_szVertex[] = "attribute vec3 position;\n"
                              "attribute vec2 inUVs;\n"
                              "varying vec2 v_uv;\n"
                              "void main()\n"
                              "{\n"
                              "    v_uv = inUVs;\n"
                              "    gl_Position = vec4(position, 1.0);\n"
                              "}\n";
// Texture times u_color gives the source colour for blending. The other branch paints opaque
// magenta, which no test expects, so a variant built without X_GLES at 1 fails at once.
constexpr char c_szPixel[] = "uniform sampler2D u_tex;\n"
                             "uniform vec4 u_color;\n"
                             "varying vec2 v_uv;\n"
                             "void main()\n"
                             "{\n"
                             "#if X_GLES == 1\n"
                             "    gl_FragColor = texture2D(u_tex, v_uv) * u_color;\n"
                             "#else\n"
                             "    gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0);\n"
                             "#endif\n"
                             "}\n";

struct xSRgba
{
    int m_iR, m_iG, m_iB, m_iA;
};

// ReadPixel packs red in the top byte and alpha in the lowest: 0xFF800080 comes apart as 255, 128,
// 0, 128.
xSRgba Pixel(int x, int y)
{
    std::uint32_t const u = xCGlTestContext::ReadPixel(x, y);
    return {int(u >> 24), int((u >> 16) & 0xFF), int((u >> 8) & 0xFF), int(u & 0xFF)};
}

::testing::AssertionResult Near(xSRgba const& actual, xSRgba const& expected)
{
    // Room for the rounding of halves: 0.5 x 255 is 127.5, which may be stored as 127 or 128, and
    // blending rounds again.
    int const iTolerance = 3;
    if (std::abs(actual.m_iR - expected.m_iR) <= iTolerance && std::abs(actual.m_iG - expected.m_iG) <= iTolerance &&
        std::abs(actual.m_iB - expected.m_iB) <= iTolerance && std::abs(actual.m_iA - expected.m_iA) <= iTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.m_iR << ", " << actual.m_iG << ", " << actual.m_iB << ", "
                                         << actual.m_iA << ") for (" << expected.m_iR << ", " << expected.m_iG << ", "
                                         << expected.m_iB << ", " << expected.m_iA << ")";
}

class xGlDrawTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        // Null on a machine without EGL. The skip leaves SetUp before the folder and the module
        // are ready, and GoogleTest still calls TearDown, which tests the same pointer.
        m_pContext = xCGlTestContext::Get();
        if (!m_pContext)
            GTEST_SKIP() << "no EGL context on this machine";
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        // The global points into this fixture until TearDown puts the fallback back; the module is
        // initialised with this cache already current.
        g_pCurrentGlStates = &m_oStates;
        m_oModule.InitializeModule();
        m_oModule.SetWindowSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        MakeFile("quad.gl.vx", c_szVertex);
        MakeFile("quad.gl.px", c_szPixel);
        m_pEntry = new xCArchiveEntry(nullptr, xCTStr<char>(Path("quad.px.xt").c_str()), "quad.px.xt"_xs);
        m_oShader.SetArchiveEntry(m_pEntry);
        m_oVariant.SetShader(&m_oShader);

        // A 2 x 2 texture of one colour, so that filtering keeps it.
        m_oTexture.Lock();
        m_oTexture.SetDimensions(xCUInt2(2, 2));
        m_oTexture.SetPixelFormat(xSTexturePixelFormat::eRGBA8);
        m_oTexture.AllocatePixels();
        for (unsigned i = 0; i < 4; ++i)
            std::memcpy(m_oTexture.GetPixels() + i * 4, "\xFF\x80\x00\xFF", 4);

        // A quad over the middle half of the frame.
        xSTriangleMesh& rMesh = m_oQuad.GrabTriMesh();
        xSVertex* const pVertices = rMesh.SetVertexCount(4);
        // Lower left, lower right, upper right, upper left. Adding 0.5 turns each coordinate into
        // a texture coordinate of 0 or 1.
        float const afCorners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (unsigned i = 0; i < 4; ++i)
        {
            pVertices[i].m_v3Position = xCVec3(afCorners[i][0], afCorners[i][1], 0.0f);
            pVertices[i].m_v2TexCoord = xCVec2(afCorners[i][0] + 0.5f, afCorners[i][1] + 0.5f);
        }
        xSTriangle* const pTriangles = rMesh.SetTriangleCount(2);
        xInt32 const ai32Indices[6] = {0, 1, 2, 0, 2, 3};
        // Relies on xSTriangle being three 32-bit indices and nothing else: 6 x 4 = 24 bytes fill
        // exactly two triangles. A field added to it would break this copy.
        std::memcpy(static_cast<void*>(pTriangles), ai32Indices, sizeof(ai32Indices));

        // The names have to match the uniforms in c_szPixel. The alpha of 0.5 gives the blend
        // modes something to show, as the texture itself is opaque.
        m_oParams.AddParamTexture(xCGfxId("u_tex"))->SetValue(xCTResourcePtr<xCTexture>(&m_oTexture));
        m_oParams.AddParamVec4(xCGfxId("u_color"))->SetValue(xCVec4(1.0f, 1.0f, 1.0f, 0.5f));
        ASSERT_TRUE(InstallAll());
    }
    void TearDown() override
    {
        if (!m_pContext)
            return;
        m_oParams.Clear();
        m_oModule.UninstallShaderVariant(m_oVariant);
        m_oModule.UninstallMeshBuffer(m_oQuad);
        m_oModule.UninstallTexture(m_oTexture);
        // Detached before the delete, so the shader, a member that outlives the entry, keeps no
        // dangling pointer.
        m_oShader.SetArchiveEntry(nullptr);
        delete m_pEntry;
        // m_oStates dies with the fixture, so the global must not go on pointing to it.
        g_pCurrentGlStates = _GetFallbackGlStates();
        xCTestFolder::TearDown();
    }

    bool InstallAll()
    {
        // Stops at the first install that fails. Also called after a context loss, so it has to
        // work on resources that were installed before.
        return m_oModule.InstallTexture(m_oTexture) && m_oModule.InstallMeshBuffer(m_oQuad) &&
               m_oModule.InstallShaderVariant(m_oVariant);
    }

    void DrawFrame(xUInt32 blendMode)
    {
        m_oModule.SetRenderTarget(nullptr);
        m_oModule.Clear(xCColor(0.0f, 0.0f, 1.0f, 1.0f), true, true, false);
        xCRenderStates oStates;
        oStates.m_u32BlendMode = blendMode;
        m_oModule.ApplyRenderStates(oStates);
        m_oModule.BindShaderVariant(m_oVariant);
        // Comes after the bind, since glUniform calls act on the program in use.
        m_oModule.ApplyParamsToShaderVariant(m_oVariant, m_oParams, m_oHint);
        m_oModule.DrawMeshBuffer(m_oQuad, 0, nullptr);
        m_oModule.UnBindShaderVariant(m_oVariant);
        xGl::Finish();
    }

    xCGlTestContext* m_pContext = nullptr;
    xCGlStates m_oStates;
    xCGlslRenderModule m_oModule;
    xCShader m_oShader;
    xCShaderVariant m_oVariant;
    xCArchiveEntry* m_pEntry = nullptr;
    xCTexture m_oTexture;
    xCMeshBuffer m_oQuad;
    xCShaderParamSet m_oParams;
    xCRenderEffectApplyHint m_oHint;
};
} // namespace

// Source (1, 0.5, 0, 0.5) over a blue frame.
TEST_F(xGlDrawTest, QuadForEachBlendMode)
{
    struct xSCase
    {
        xUInt32 m_u32Mode;
        xSRgba m_oInside;
    };
    // Alpha: red 1 x 0.5 = 128, green 0.5 x 0.5 = 64, blue 1 x (1 - 0.5) = 128, alpha 0.5 x 0.5 +
    // 1 x 0.5 = 0.75, so 191. Additive weighs the source by its alpha and keeps the whole frame:
    // blue stays 255 and an alpha of 1.25 is cut to 255. One-one adds both unweighted. Without
    // blending the source replaces the frame, alpha included.
    for (xSCase const& rCase : {xSCase{xSBlendMode::eNone, {255, 128, 0, 128}},
                                xSCase{xSBlendMode::eAlpha, {128, 64, 128, 191}},
                                xSCase{xSBlendMode::eAdditive, {128, 64, 255, 255}},
                                xSCase{xSBlendMode::eOneOne, {255, 128, 255, 255}}})
    {
        DrawFrame(rCase.m_u32Mode);
        // The quad covers pixels 16 to 47 both ways: (32, 32) and (20, 44) lie in it, (4, 4) and
        // (60, 32) outside.
        EXPECT_TRUE(Near(Pixel(32, 32), rCase.m_oInside)) << "mode " << rCase.m_u32Mode;
        EXPECT_TRUE(Near(Pixel(20, 44), rCase.m_oInside)) << "mode " << rCase.m_u32Mode;
        EXPECT_TRUE(Near(Pixel(4, 4), {0, 0, 255, 255})) << "mode " << rCase.m_u32Mode;
        EXPECT_TRUE(Near(Pixel(60, 32), {0, 0, 255, 255})) << "mode " << rCase.m_u32Mode;
    }
}

// Screenshots come back in RGB, top row first, with their size.
TEST_F(xGlDrawTest, ScreenshotIsRgbTopRowFirst)
{
    DrawFrame(xSBlendMode::eNone);
    // Mark the top-left pixel red, behind the cache's back (the next test starts a fresh one).
    xGl::Enable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so the last row number is the top of the picture.
    xGl::Scissor(0, xCGlTestContext::c_iHeight - 1, 1, 1);
    xGl::ClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    xGl::Clear(GL_COLOR_BUFFER_BIT);
    xGl::Disable(GL_SCISSOR_TEST);
    xCTVector<xUInt8> vu8Pixels;
    xCUInt2 u2Size;
    ASSERT_TRUE(m_oModule.TakeScreenShotToMemory(vu8Pixels, u2Size));
    ASSERT_EQ(u2Size, xCUInt2(64, 64));
    ASSERT_EQ(vu8Pixels.GetCount(), 64u * 64u * 3u);
    // The marker has to be first in the array; rows sent bottom first would put the frame's blue
    // here, with red 0 and blue 255.
    EXPECT_EQ(vu8Pixels[0], 255);
    EXPECT_EQ(vu8Pixels[2], 0);
    // Row 32, column 32: 2080 pixels of 3 bytes, so offset 6240, inside the quad.
    unsigned const uMiddle = (32 * 64 + 32) * 3;
    EXPECT_NEAR(vu8Pixels[uMiddle], 255, 3);
    EXPECT_NEAR(vu8Pixels[uMiddle + 1], 128, 3);
    EXPECT_NEAR(vu8Pixels[uMiddle + 2], 0, 3);
    // Blue byte of the last pixel in the top row, at index 191: still the clear colour, so the
    // marker did not spread along the row.
    EXPECT_EQ(vu8Pixels[3 * 63 + 2], 255);
}

// A full-screen quad covers every pixel.
TEST_F(xGlDrawTest, FullScreenQuad)
{
    DrawFrame(xSBlendMode::eNone);
    m_oModule.BindShaderVariant(m_oVariant);
    m_oModule.ApplyParamsToShaderVariant(m_oVariant, m_oParams, m_oHint);
    m_oModule.RenderFullScreenQuad(xCUInt2(64, 64), 0.0f);
    m_oModule.UnBindShaderVariant(m_oVariant);
    // Both corners were blue after DrawFrame, so this colour has to come from the full-screen
    // quad; alpha 128 shows that it was not blended.
    EXPECT_TRUE(Near(Pixel(1, 1), {255, 128, 0, 128}));
    EXPECT_TRUE(Near(Pixel(62, 62), {255, 128, 0, 128}));
}

// The context goes and comes back: nothing is deleted while it is lost, every
// resource installs again and the next frame is the one before.
TEST_F(xGlDrawTest, ContextLossAndRestore)
{
    DrawFrame(xSBlendMode::eAlpha);
    xSRgba const oInside = Pixel(32, 32);
    xSRgba const oOutside = Pixel(4, 4);
    {
        xCGlRecorder oRecorder(true);
        // Set before the uninstalls, so that they run with the flag on and make no delete call for
        // names that died with the context.
        for (xIResource* pResource : std::initializer_list<xIResource*>{&m_oVariant, &m_oQuad, &m_oTexture})
            pResource->SetUninstalledByContextLoss(true);
        m_oModule.HardwareContextLost();
        m_oModule.UninstallShaderVariant(m_oVariant);
        m_oModule.UninstallMeshBuffer(m_oQuad);
        m_oModule.UninstallTexture(m_oTexture);
        EXPECT_EQ(oRecorder.Count("glDeleteTextures") + oRecorder.Count("glDeleteBuffers") +
                      oRecorder.Count("glDeleteProgram") + oRecorder.Count("glDeleteShader"),
                  0u);
    }
    ASSERT_TRUE(m_pContext->Recreate());
    // The new context starts from GL's default states; cached values from the old one would make
    // needed state calls look redundant.
    xIGlRenderModule::InitStatesForNewContext();
    m_oModule.HardwareContextRestored();
    // Cleared before InstallAll, so that the uninstalls in TearDown are ordinary ones again.
    for (xIResource* pResource : std::initializer_list<xIResource*>{&m_oVariant, &m_oQuad, &m_oTexture})
        pResource->SetUninstalledByContextLoss(false);
    ASSERT_TRUE(InstallAll());
    DrawFrame(xSBlendMode::eAlpha);
    EXPECT_TRUE(Near(Pixel(32, 32), oInside));
    EXPECT_TRUE(Near(Pixel(4, 4), oOutside));
    // Two equally wrong frames would pass the comparison, so the first one is checked against the
    // known alpha result too.
    EXPECT_TRUE(Near(oInside, {128, 64, 128, 191}));
}
