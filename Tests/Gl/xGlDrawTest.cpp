// Drawing on Mesa in the test program's own GL context: a textured quad with
// a raw variant for each blend mode, probed inside and outside; screenshots;
// and a lost and restored context that gives the same frame again.
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Render/Module/xRenderEffectApplyHint.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xRenderStates.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderParamTypes.h"
#include "Common/Render/Shading/xShaderVariant.h"
#include "Tests/Support/xGlRecorder.h"
#include "Tests/Support/xGlPixelProbe.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"

#include "Common/Kernel/Streams/xConfigFile.h"
#include "Platform/Android/xAndroid.h"

#include <android/native_activity.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
// Positions go out unchanged with w = 1, so the mesh is given straight in clip coordinates and no
// matrix parameter is needed.
constexpr char c_szVertex[] = "attribute vec3 position;\n"
                              "attribute vec2 inUVs;\n"
                              "varying vec2 v_uv;\n"
                              "void main()\n"
                              "{\n"
                              "    v_uv = inUVs;\n"
                              "    gl_Position = vec4(position, 1.0);\n"
                              "}\n";
// The product is taken channel by channel: the texel (1, 0.5, 0, 1) times the u_color (1, 1, 1,
// 0.5) set in SetUp gives (1, 0.5, 0, 0.5), the source colour behind the expected values below.
constexpr char c_szInclude[] = "uniform vec4 u_color;\n"
                               "vec4 Tint(vec4 colour) { return colour * u_color; }\n";
// A passing pixel needs both the include, which alone defines Tint and u_color, and X_GLES equal
// to 1. The other branch paints opaque magenta (255, 0, 255, 255), whose zero green matches none
// of the colours expected inside the quad.
constexpr char c_szPixel[] = "uniform sampler2D u_tex;\n"
                             "#include \"tint.glh\"\n"
                             "varying vec2 v_uv;\n"
                             "void main()\n"
                             "{\n"
                             "#if X_GLES == 1\n"
                             "    gl_FragColor = Tint(texture2D(u_tex, v_uv));\n"
                             "#else\n"
                             "    gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0);\n"
                             "#endif\n"
                             "}\n";

// Owns the module and everything it draws with. Members are destroyed in reverse order of
// declaration, so the resources go before m_oModule, and the module before the m_oStates it works
// on.
class xGlDrawTest : public xCTestFolder
{
protected:
    // Each step prepares the next: the GL states are in place before the module starts, the
    // sources are on disk before the variant installs, and the parameters are set before a test
    // draws.
    void SetUp() override
    {
        m_pContext = xCGlTestContext::Get();
        // The skip returns from SetUp at once with m_pContext still null, which is how TearDown
        // knows that nothing was built.
        if (!m_pContext)
            GTEST_SKIP() << "no EGL context on this machine";
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        g_pCurrentGlStates = &m_oStates;
        m_sSources = Path("");
        _BeforeInitialize();
        m_oModule.InitializeModule();
        m_oModule.SetWindowSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        std::filesystem::create_directories(m_sSources);
        // Each stream is a temporary that closes at the end of its statement, so the three files
        // are complete before InstallAll needs them.
        std::ofstream(m_sSources + "quad.gl.vx", std::ios::binary) << c_szVertex;
        std::ofstream(m_sSources + "quad.gl.px", std::ios::binary) << c_szPixel;
        std::ofstream(m_sSources + "tint.glh", std::ios::binary) << c_szInclude;
        // No file called quad.px.xt is written. The entry shares only its folder and the stem
        // "quad" with the real sources, quad.gl.vx and quad.gl.px.
        m_pEntry = new xCArchiveEntry(nullptr, xCTStr<char>((m_sSources + "quad.px.xt").c_str()), "quad.px.xt"_xs);
        m_oShader.SetArchiveEntry(m_pEntry);
        m_oVariant.SetShader(&m_oShader);

        // A 2 x 2 texture of one colour, so that filtering keeps it; loaded and
        // installed, it is bound as it is (not replaced by the safe texture).
        m_oTexture.SetResourceState(xIResource::ELoadState::eLoaded);
        m_oTexture.SetInstalled(true);
        m_oTexture.Lock();
        m_oTexture.SetDimensions(xCUInt2(2, 2));
        m_oTexture.SetPixelFormat(xSTexturePixelFormat::eRGBA8);
        m_oTexture.AllocatePixels();
        // Four texels of four bytes, at offsets 0, 4, 8 and 12. The colour has a zero byte in the
        // middle, so it is copied by length; a string copy would stop after the green.
        for (unsigned i = 0; i < 4; ++i)
            std::memcpy(m_oTexture.GetPixels() + i * 4, "\xFF\x80\x00\xFF", 4);

        // A quad over the middle half of the frame.
        xBuildCentredQuad(m_oQuad.GrabTriMesh());

        // The names must match the uniforms in c_szPixel and c_szInclude. The alpha of 0.5 is what
        // tells the blend modes apart: with 1.0, alpha blending would give the same pixels as no
        // blending.
        m_oParams.AddParamTexture(xCGfxId("u_tex"))->SetValue(xCTResourcePtr<xCTexture>(&m_oTexture));
        m_oParams.AddParamVec4(xCGfxId("u_color"))->SetValue(xCVec4(1.0f, 1.0f, 1.0f, 0.5f));
        // A failure here is fatal, so the test body doesn't run, but TearDown still does and has
        // to cope with a partly installed set.
        ASSERT_TRUE(InstallAll());
    }
    // The resources are uninstalled while the module and the context still exist; the members
    // themselves are destroyed only after this returns.
    void TearDown() override
    {
        // After a skip the base SetUp never ran, so the base TearDown must not run either.
        if (!m_pContext)
            return;
        m_oParams.Clear();
        m_oModule.UninstallShaderVariant(m_oVariant);
        m_oModule.UninstallMeshBuffer(m_oQuad);
        m_oModule.UninstallTexture(m_oTexture);
        // The shader lets go of the entry before it is deleted, or it would be left with a pointer
        // to freed memory.
        m_oShader.SetArchiveEntry(nullptr);
        delete m_pEntry;
        // m_oStates dies with the fixture, so the global pointer must not go on pointing at it.
        g_pCurrentGlStates = _GetFallbackGlStates();
        xCTestFolder::TearDown();
    }

    // Called once m_sSources has its default and before the module starts or a source is written.
    // An override can therefore move the sources elsewhere and still call the module's
    // PreInitialize in time.
    virtual void _BeforeInitialize() {}

    // Stops at the first install that fails. SetUp uses it for the first install and
    // ContextLossAndRestore for the second, so both take the same path.
    bool InstallAll()
    {
        // The mesh buffer installs itself through the module, as the core does.
        return m_oModule.InstallTexture(m_oTexture) && m_oQuad.Install() && m_oModule.InstallShaderVariant(m_oVariant);
    }

    // Draws one complete frame that depends on nothing drawn before: it starts from opaque blue,
    // the destination colour (0, 0, 1, 1) that the expected blend results are worked out from. The
    // variant is unbound at the end, so whoever draws more must bind it again.
    void DrawFrame(xUInt32 blendMode)
    {
        m_oModule.SetRenderTarget(nullptr);
        m_oModule.Clear(xCColor(0.0f, 0.0f, 1.0f, 1.0f), true, true, false);
        xCRenderStates oStates;
        oStates.m_u32BlendMode = blendMode;
        m_oModule.ApplyRenderStates(oStates);
        m_oModule.BindShaderVariant(m_oVariant);
        m_oModule.ApplyParamsToShaderVariant(m_oVariant, m_oParams, m_oHint);
        xCDrawPrimitiveEx oPrimitive;
        oPrimitive.m_pMeshBuffer = &m_oQuad;
        oPrimitive.m_pMaterial = &m_oMaterial;
        m_oModule.DrawPrimitive(oPrimitive, nullptr, nullptr);
        m_oModule.UnBindShaderVariant(m_oVariant);
        // Waits until GL has carried out the whole frame before a test probes it.
        xGl::Finish();
    }

    xCGlTestContext* m_pContext = nullptr;
    // Where the shader sources are written.
    std::string m_sSources;
    xCGlStates m_oStates;
    xCGlslRenderModule m_oModule;
    xCShader m_oShader;
    xCShaderVariant m_oVariant;
    xCArchiveEntry* m_pEntry = nullptr;
    xCTexture m_oTexture;
    xCMeshBuffer m_oQuad;
    xCMaterial m_oMaterial;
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
    // With source S = (1, 0.5, 0, 0.5) and destination D = (0, 0, 1, 1): eNone keeps S. eAlpha is
    // S * 0.5 + D * 0.5 = (0.5, 0.25, 0.5, 0.75), or 128, 64, 128, 191. eAdditive is S * 0.5 + D =
    // (0.5, 0.25, 1, 1.25), with alpha clamped to 255. eOneOne is S + D = (1, 0.5, 1, 1.5),
    // clamped likewise.
    for (xSCase const& rCase : {xSCase{xSBlendMode::eNone, {255, 128, 0, 128}},
                                xSCase{xSBlendMode::eAlpha, {128, 64, 128, 191}},
                                xSCase{xSBlendMode::eAdditive, {128, 64, 255, 255}},
                                xSCase{xSBlendMode::eOneOne, {255, 128, 255, 255}}})
    {
        DrawFrame(rCase.m_u32Mode);
        // The frame is 64 x 64 and the quad fills its middle half, so (32, 32) is the centre and
        // (20, 44) lies near a corner of the quad. Of the two blue probes, (60, 32) shares a row
        // with the quad and so checks its side edge.
        EXPECT_TRUE(xRgbaNear(xReadRgba(32, 32), rCase.m_oInside)) << "mode " << rCase.m_u32Mode;
        EXPECT_TRUE(xRgbaNear(xReadRgba(20, 44), rCase.m_oInside)) << "mode " << rCase.m_u32Mode;
        EXPECT_TRUE(xRgbaNear(xReadRgba(4, 4), {0, 0, 255, 255})) << "mode " << rCase.m_u32Mode;
        EXPECT_TRUE(xRgbaNear(xReadRgba(60, 32), {0, 0, 255, 255})) << "mode " << rCase.m_u32Mode;
    }
}

// Screenshots come back in RGB, top row first, with their size.
TEST_F(xGlDrawTest, ScreenshotIsRgbTopRowFirst)
{
    DrawFrame(xSBlendMode::eNone);
    // Mark the top-left pixel red, behind the cache's back (the next test starts a fresh one).
    xGl::Enable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so y = height - 1 is the top row. Clear respects the scissor
    // box, so just this one pixel turns red.
    xGl::Scissor(0, xCGlTestContext::c_iHeight - 1, 1, 1);
    xGl::ClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    xGl::Clear(GL_COLOR_BUFFER_BIT);
    xGl::Disable(GL_SCISSOR_TEST);
    xCTVector<xUInt8> vu8Pixels;
    xCUInt2 u2Size;
    ASSERT_TRUE(m_oModule.TakeScreenShotToMemory(vu8Pixels, u2Size));
    ASSERT_EQ(u2Size, xCUInt2(64, 64));
    ASSERT_EQ(vu8Pixels.GetCount(), 64u * 64u * 3u);
    // Red first and no blue proves both claims at once: with the bottom row first this pixel would
    // be the blue background, and in BGR order the first byte would be 0.
    EXPECT_EQ(vu8Pixels[0], 255);
    EXPECT_EQ(vu8Pixels[2], 0);
    // Row 32, column 32, three bytes a pixel: (32 * 64 + 32) * 3 = 6240.
    unsigned const uMiddle = (32 * 64 + 32) * 3;
    EXPECT_NEAR(vu8Pixels[uMiddle], 255, 3);
    EXPECT_NEAR(vu8Pixels[uMiddle + 1], 128, 3);
    EXPECT_NEAR(vu8Pixels[uMiddle + 2], 0, 3);
    // The last pixel of the first row, its blue at byte 191, is still background, so the red mark
    // didn't spread along the row.
    EXPECT_EQ(vu8Pixels[3 * 63 + 2], 255);
}

// A full-screen quad covers every pixel.
TEST_F(xGlDrawTest, FullScreenQuad)
{
    // Leaves a blue border around the middle quad and blending off. The probes at (1, 1) and (62,
    // 62) lie in that border, so only the second quad can give them the source colour.
    DrawFrame(xSBlendMode::eNone);
    // DrawFrame unbound the variant, so it is bound and given its parameters again.
    m_oModule.BindShaderVariant(m_oVariant);
    m_oModule.ApplyParamsToShaderVariant(m_oVariant, m_oParams, m_oHint);
    m_oModule.RenderFullScreenQuad(xCUInt2(64, 64), 0.0f);
    m_oModule.UnBindShaderVariant(m_oVariant);
    EXPECT_TRUE(xRgbaNear(xReadRgba(1, 1), {255, 128, 0, 128}));
    EXPECT_TRUE(xRgbaNear(xReadRgba(62, 62), {255, 128, 0, 128}));
}

// The context goes and comes back: nothing is deleted while it is lost, every
// resource installs again and the next frame is the one before.
TEST_F(xGlDrawTest, ContextLossAndRestore)
{
    // Alpha blending mixes the texture, the tint and the clear colour, so a fault in restoring one
    // of them would show in the pixel.
    DrawFrame(xSBlendMode::eAlpha);
    xSRgba const oInside = xReadRgba(32, 32);
    xSRgba const oOutside = xReadRgba(4, 4);
    {
        xCGlRecorder oRecorder(true);
        // The flags go up before the uninstalls below, which are to leave the GL objects alone
        // because of them.
        for (xIResource* pResource : std::initializer_list<xIResource*>{&m_oVariant, &m_oQuad, &m_oTexture})
            pResource->SetUninstalledByContextLoss(true);
        m_oModule.HardwareContextLost();
        m_oModule.UninstallShaderVariant(m_oVariant);
        m_oModule.UninstallMeshBuffer(m_oQuad);
        m_oModule.UninstallTexture(m_oTexture);
        // The counts are unsigned, so a sum of zero means that each of the four is zero.
        EXPECT_EQ(oRecorder.Count("glDeleteTextures") + oRecorder.Count("glDeleteBuffers") +
                      oRecorder.Count("glDeleteProgram") + oRecorder.Count("glDeleteShader"),
                  0u);
    }
    ASSERT_TRUE(m_pContext->Recreate());
    // A new context starts from GL's defaults and has none of the old objects, so the states are
    // set up for it before the module restores or installs anything.
    xIGlRenderModule::InitStatesForNewContext();
    m_oModule.HardwareContextRestored();
    // The loss is over: the flags are cleared before the resources install again.
    for (xIResource* pResource : std::initializer_list<xIResource*>{&m_oVariant, &m_oQuad, &m_oTexture})
        pResource->SetUninstalledByContextLoss(false);
    ASSERT_TRUE(InstallAll());
    DrawFrame(xSBlendMode::eAlpha);
    EXPECT_TRUE(xRgbaNear(xReadRgba(32, 32), oInside));
    EXPECT_TRUE(xRgbaNear(xReadRgba(4, 4), oOutside));
    // Ties the first frame to its known value as well; otherwise two equally wrong frames would
    // pass.
    EXPECT_TRUE(xRgbaNear(oInside, {128, 64, 128, 191}));
}

namespace
{
// Does two jobs: that the variable is set marks the second process, and its value is the data
// folder to share.
constexpr char c_szCacheChildFolder[] = "X_GL_CACHE_CHILD_FOLDER";

// The same scene with the program-binary cache on, its private data folder
// given by the first process to the second.
class xGlCacheDrawTest : public xGlDrawTest
{
protected:
    // Runs before the module starts, since the activity's data path and the cache setting must
    // both be known by then.
    void _BeforeInitialize() override
    {
        char const* const szFolder = std::getenv(c_szCacheChildFolder);
        m_sDataFolder = szFolder ? std::string(szFolder) : Path("data/");
        std::filesystem::create_directories(m_sDataFolder);
        // The activity only borrows this pointer, so m_sDataFolder must not change from here on.
        m_oActivity.internalDataPath = m_sDataFolder.c_str();
        // The second process compiles nothing only for the very same sources.
        m_sSources = m_sDataFolder + "src/";
        xAndroid::_SetActivity(&m_oActivity);
        MakeFile("EngineSettings.ini", "[Render]\nUseLocalBinaryCache=1\n");
        ASSERT_TRUE(m_oSettings.Open(xCTStr<char>(Path("EngineSettings.ini").c_str())));
        m_oModule.PreInitialize(m_oSettings, m_oSignal);
        // Recording starts before SetUp installs the variant, so the tests can count the compiles
        // of that install.
        m_pRecorder = std::make_unique<xCGlRecorder>(true);
    }
    // The base uninstalls first, while the recorder is still there. The activity is withdrawn
    // last, before the member it points to is destroyed. After a skip the recorder is null and the
    // reset does nothing.
    void TearDown() override
    {
        xGlDrawTest::TearDown();
        m_pRecorder.reset();
        xAndroid::_SetActivity(nullptr);
    }

    std::string m_sDataFolder;
    ANativeActivity m_oActivity{};
    xCConfigFile m_oSettings;
    xIEngineModule::xCConfigSignal m_oSignal;
    std::unique_ptr<xCGlRecorder> m_pRecorder;
};

std::string SelfPath()
{
    // readlink writes no terminating zero, so the string is built from the returned length. On
    // failure that is -1 and the result is an empty string.
    char acPath[4096] = {};
    ssize_t const iLength = readlink("/proc/self/exe", acPath, sizeof(acPath) - 1);
    return iLength > 0 ? std::string(acPath, size_t(iLength)) : std::string();
}
} // namespace

// The first process compiles and stores the program; a second one loads it
// without compiling and draws the same pixels.
TEST_F(xGlCacheDrawTest, SecondProcessLoadsTheProgramWithoutCompiling)
{
    // Keeps a second process from starting a third.
    if (std::getenv(c_szCacheChildFolder))
        GTEST_SKIP() << "the first process's part";
    // SetUp has already installed the variant: one compile for the vertex stage and one for the
    // pixel stage.
    EXPECT_EQ(m_pRecorder->Count("glCompileShader"), 2u);
    EXPECT_EQ(m_pRecorder->Count("glProgramParameteri"), 1u);
    ASSERT_TRUE(m_oModule.GetBinaryCache().IsEnabled());
    std::string const sFolder = m_oModule.GetBinaryCache().GetFolder().Sz();
    // The second process has nothing to load unless the program is stored by now.
    ASSERT_FALSE(std::filesystem::is_empty(sFolder));
    DrawFrame(xSBlendMode::eAlpha);
    EXPECT_TRUE(xRgbaNear(xReadRgba(32, 32), {128, 64, 128, 191}));

    // The assignment in front of the program sets the variable for the child alone. The quotes
    // keep paths with spaces whole, and 2>&1 sends the error output to the log that is searched
    // below.
    std::string const sCommand = std::string(c_szCacheChildFolder) + "='" + m_sDataFolder + "' '" + SelfPath() +
                                 "' --gtest_filter=xGlCacheDrawTest.SecondProcessPart > '" + Path("child.log") + "' 2>&1";
    // The leak checker's own tracer can crash at the child's exit on a loaded
    // machine after the test has passed; that, and only that, is run again.
    int iStatus = std::system(sCommand.c_str());
    // At most three runs in all. Another run needs all three signs: the test passed, the leak
    // checker itself broke down, and no leak was reported. Otherwise the failing status stands.
    for (int iRetry = 0; iRetry < 2 && iStatus != 0; ++iRetry)
    {
        std::string const sLog = ReadFile("child.log");
        if (sLog.find("[  PASSED  ] 1 test") == std::string::npos ||
            sLog.find("LeakSanitizer has encountered a fatal error") == std::string::npos ||
            sLog.find("detected memory leaks") != std::string::npos)
            break;
        iStatus = std::system(sCommand.c_str());
    }
    EXPECT_EQ(iStatus, 0) << ReadFile("child.log");
    // Exit status 0 isn't enough: a skipped test or a filter that matches nothing also ends with
    // 0, but neither logs one passed test.
    EXPECT_NE(ReadFile("child.log").find("[  PASSED  ] 1 test"), std::string::npos) << ReadFile("child.log");
}

TEST_F(xGlCacheDrawTest, SecondProcessPart)
{
    if (!std::getenv(c_szCacheChildFolder))
        GTEST_SKIP() << "runs in the second process of SecondProcessLoadsTheProgramWithoutCompiling";
    // Both counts come from the install in SetUp: the program arrived as one stored binary and no
    // stage was compiled.
    EXPECT_EQ(m_pRecorder->Count("glCompileShader"), 0u);
    EXPECT_EQ(m_pRecorder->Count("glProgramBinary"), 1u);
    DrawFrame(xSBlendMode::eAlpha);
    EXPECT_TRUE(xRgbaNear(xReadRgba(32, 32), {128, 64, 128, 191}));
    EXPECT_TRUE(xRgbaNear(xReadRgba(4, 4), {0, 0, 255, 255}));
}

// A cache file too short to hold a program is refused, deleted and written again.
TEST_F(xGlCacheDrawTest, ShortFileIsReplaced)
{
    if (std::getenv(c_szCacheChildFolder))
        GTEST_SKIP();
    // Uninstalled so that the install below has to go through the cache again.
    m_oModule.UninstallShaderVariant(m_oVariant);
    std::filesystem::path oFile;
    // Keeps the last entry it meets; in an empty folder the path stays empty and the check below
    // stops the test.
    for (auto const& oEntry : std::filesystem::directory_iterator(m_oModule.GetBinaryCache().GetFolder().Sz()))
        oFile = oEntry.path();
    ASSERT_FALSE(oFile.empty());
    { std::ofstream(oFile, std::ios::binary | std::ios::trunc) << "abcd"; }
    // Drops the calls SetUp recorded, so the two compiles counted below belong to this install.
    m_pRecorder->Clear();
    ASSERT_TRUE(m_oModule.InstallShaderVariant(m_oVariant));
    EXPECT_EQ(m_pRecorder->Count("glCompileShader"), 2u);
    // The damaged file held the 4 bytes "abcd", so a larger one has been written anew.
    EXPECT_GT(std::filesystem::file_size(oFile), 4u);
}
