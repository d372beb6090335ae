// Post effects on Mesa, with shaders of the test's own: a pattern drawn into
// a layer's target comes back unchanged on the back buffer through a
// DirectCopy layer that reads it as "FxTexture0"; the depth a quad writes
// into a target reads back.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Render/Draw/xRenderStates.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xPostFxRenderLayer.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Shading/xShaderGlobals.h"
#include "Common/Render/Shading/xShaderVariant.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"
#include "Tests/Support/xTestGeometry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>

namespace
{
// Runs post-effect layers on a real GL context and judges them by the pixels and depths read back.
// The fixture writes two small shaders into a temporary folder, points the archive and library
// managers at it and starts a render module. A test then builds layers in the pipeline, orders
// them once, and calls _Update and _Render with the shared view. Reads come from whichever target
// is bound, so the tests switch targets between reads and finish with the back buffer bound.
constexpr char c_szVertex[] = "attribute vec3 position;\n"
                              "attribute vec2 inUVs;\n"
                              "varying vec2 v_uv;\n"
                              "void main()\n"
                              "{\n"
                              "    v_uv = inUVs;\n"
                              "    gl_Position = vec4(position, 1.0);\n"
                              "}\n";
// Four quadrants of their own colours, and a ramp of alpha across.
constexpr char c_szPattern[] = "varying vec2 v_uv;\n"
                               "void main()\n"
                               "{\n"
                               "    float fRight = step(0.5, v_uv.x);\n"
                               "    float fTop = step(0.5, v_uv.y);\n"
                               "    gl_FragColor = vec4(1.0 - fRight, fRight, fTop, 0.25 + 0.5 * v_uv.x);\n"
                               "}\n";
// The copy passes on the sampled alpha as well as the colour, so the test can compare four
// channels.
constexpr char c_szCopy[] = "uniform sampler2D FxTexture0;\n"
                            "varying vec2 v_uv;\n"
                            "void main()\n"
                            "{\n"
                            "    gl_FragColor = texture2D(FxTexture0, v_uv);\n"
                            "}\n";

// The pipeline is built with the fixture object, before SetUp, while the module exists only once a
// context has been found.
class xGlPostFxTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        m_pContext = xCGlTestContext::Get();
        // The skip leaves SetUp at once and the test body does not run, but TearDown still does.
        // m_pContext stays null to tell it that nothing was set up.
        if (!m_pContext)
            GTEST_SKIP() << "no EGL context on this machine";
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        // The global points into this fixture, so it must be set back before the fixture dies.
        g_pCurrentGlStates = &m_oStates;
        std::filesystem::create_directories(Path("shaders"));
        // The files must be on disk before the archives are scanned below.
        for (char const* szName : {"Pattern", "DirectCopy"})
        {
            std::string const sBase = std::string("shaders/") + szName;
            // This is the name the layers ask for, but it holds only a dummy word; the GLSL is in
            // the two .gl files beside it.
            MakeFile(sBase + ".px.xt", "source");
            MakeFile(sBase + ".gl.vx", c_szVertex);
            // The first letter picks the pixel shader: 'P' gets the pattern, another letter the
            // copy. A further shader whose name starts with P would get the pattern too.
            MakeFile(sBase + ".gl.px", szName[0] == 'P' ? c_szPattern : c_szCopy);
        }
        g_oArchiveManager.Init(xCTStr<char>(m_sRoot.c_str()));
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(g_oArchiveManager);
        m_pModule = std::make_unique<xCGlslRenderModule>();
        m_pModule->InitializeModule();
        m_pModule->SetWindowSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        m_oView.SetSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
    }
    void TearDown() override
    {
        if (!m_pContext)
            return;
        // The layers and the library's shaders are let go while the module still exists, and the
        // archives are shut down after it.
        m_pPipeline.reset();
        xTestClearRenderLibraries();
        m_pModule.reset();
        g_oArchiveManager.ShutDown();
        g_pCurrentGlStates = _GetFallbackGlStates();
        xCTestFolder::TearDown();
    }

    xCGlTestContext* m_pContext = nullptr;
    xCGlStates m_oStates;
    std::unique_ptr<xCGlslRenderModule> m_pModule;
    std::unique_ptr<xCRenderPipeline> m_pPipeline = std::make_unique<xCRenderPipeline>();
    xCGfxView m_oView;
};

// Takes one byte of a packed pixel, red in the top byte: for 0xFF00007F, index 0 shifts by 24 and
// gives 255, index 3 shifts by 0 and gives 127. The index must be 0 to 3, as 4 would make the
// shift negative.
int Channel(std::uint32_t rgba, int index)
{
    return int((rgba >> (24 - 8 * index)) & 0xFFu);
}
} // namespace

TEST_F(xGlPostFxTest, ADirectCopyLayerReproducesTheScene)
{
    xCPostFxRenderLayer* const pScene = new xCPostFxRenderLayer();
    m_pPipeline->AddLayer(*pScene);
    pScene->SetName("scene"_xs);
    pScene->Create(m_oView.GetSize(), xCResourceRef(c_sShaderArchive, "Pattern.px.xt"_xs, nullptr));
    xCPostFxRenderLayer* const pCopy = new xCPostFxRenderLayer();
    m_pPipeline->AddLayer(*pCopy);
    pCopy->SetName("copy"_xs);
    pCopy->ReloadShader(g_rrIdDirectCopyShader.GetReference());
    // Makes the scene's target the copy's input, which also means that the scene has to be drawn
    // first.
    pCopy->AddInputDependency(*pScene);
    pCopy->SetOutput(true);
    // The order is worked out from the dependency and the output flag, so both are set before this
    // call.
    m_pPipeline->_ComputeLayersOrdering();

    // The back buffer starts black.
    m_pModule->SetRenderTarget(nullptr);
    // With black and zero alpha underneath, a colour found later can only come from this frame's
    // draws.
    m_pModule->Clear(xCColor(0.0f, 0.0f, 0.0f, 0.0f), true, true, false);
    m_pPipeline->_Update(m_oView);
    m_pPipeline->_Render(m_oView);
    xGl::Finish();

    // The first four lie one in each quadrant: bottom left, bottom right, top left, top right;
    // entries 0 and 3 are used again below. The next two sit close to the centre, where a small
    // shift would cross an edge, and the last two near opposite corners.
    int const aiProbes[][2] = {{8, 8}, {56, 8}, {8, 56}, {56, 56}, {30, 33}, {34, 30}, {1, 62}, {62, 1}};
    std::uint32_t auCopied[8];
    // The back buffer is read in full first, because binding the scene's target below redirects
    // ReadPixel to it.
    for (unsigned i = 0; i < 8; ++i)
        auCopied[i] = xCGlTestContext::ReadPixel(aiProbes[i][0], aiProbes[i][1]);
    m_pModule->SetRenderTarget(pScene->GetRenderTarget().Get());
    for (unsigned i = 0; i < 8; ++i)
    {
        std::uint32_t const uScene = xCGlTestContext::ReadPixel(aiProbes[i][0], aiProbes[i][1]);
        // Two steps of 255 allow for rounding. The alpha ramp shows a sideways shift even inside a
        // quadrant, where red, green and blue are constant.
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(Channel(auCopied[i], c), Channel(uScene, c), 2)
                << "pixel (" << aiProbes[i][0] << ", " << aiProbes[i][1] << ") channel " << c;
    }
    // The pattern itself: red bottom left, green bottom right, blue above.
    std::uint32_t const uBottomLeft = auCopied[0], uTopRight = auCopied[3];
    // Absolute colours are needed as well: two black images would pass the comparison above.
    EXPECT_GT(Channel(uBottomLeft, 0), 250);
    EXPECT_LT(Channel(uBottomLeft, 1), 5);
    EXPECT_LT(Channel(uBottomLeft, 2), 5);
    EXPECT_GT(Channel(uTopRight, 1), 250);
    EXPECT_GT(Channel(uTopRight, 2), 250);
    EXPECT_LT(Channel(uTopRight, 0), 5);
    // Unbinds the scene's target before TearDown destroys the pipeline that holds its layer.
    m_pModule->SetRenderTarget(nullptr);
}

// A quad at clip depth 0.5 writes 0.75 into the target's depth, which the
// module reads back at any pixel inside; outside the target, or in a target
// that only holds the cleared depth, it reads the far plane. The read leaves
// the target bound for drawing: its colour stays the pattern's.
TEST_F(xGlPostFxTest, TheDepthAQuadWroteReadsBack)
{
    xCPostFxRenderLayer* const pScene = new xCPostFxRenderLayer();
    m_pPipeline->AddLayer(*pScene);
    pScene->SetName("scene"_xs);
    pScene->ReloadShader(xCResourceRef(c_sShaderArchive, "Pattern.px.xt"_xs, nullptr));
    pScene->CreateColorAndDepthRt(m_oView.GetSize(), xSTexturePixelFormat::eRGBA8, 1);
    // GL's default depth range maps clip -1..1 to 0..1, so 0.5 is stored as (0.5 + 1) / 2 = 0.75.
    pScene->m_fQuadDepth = 0.5f;
    xCRenderStates& rStates = pScene->GrabRenderStates();
    // The quad's 0.75 passes against the cleared 1.0, and without the write flag the depth would
    // stay at 1.0.
    rStates.m_u32ZTestMode = xSZTestMode::eLessEqual;
    rStates.m_bZWrite = true;
    pScene->SetOutput(true);
    m_pPipeline->_ComputeLayersOrdering();
    xCRenderTarget* const pTarget = pScene->GetRenderTarget().Get();
    ASSERT_NE(pTarget, nullptr);
    ASSERT_NE(pTarget->GetDepth().Get(), nullptr);

    // A first frame installs the target; the second draws over its cleared depth.
    for (int iFrame = 0; iFrame < 2; ++iFrame)
    {
        m_pPipeline->_Update(m_oView);
        m_pModule->SetRenderTarget(pTarget);
        m_pModule->Clear(xCColor(0.0f, 0.0f, 0.0f, 0.0f), true, true, false);
        if (iFrame == 1)
        {
            // Starts outside the 0..1 range, so a read that writes nothing fails the check. The
            // read falls between the clear and the draw, so 1.0 also shows that the first frame's
            // 0.75 is gone.
            float fCleared = -1.0f;
            m_pModule->ReadRenderTargetDepth(*pTarget, xCUInt2(5, 5), fCleared);
            EXPECT_NEAR(fCleared, 1.0f, 1e-4f);
        }
        m_pPipeline->_Render(m_oView);
        xGl::Finish();
    }
    // Both extreme corners are included, to catch a bounds check that is off by one.
    for (xCUInt2 const& u2Pixel : {xCUInt2(0, 0), xCUInt2(10, 50), xCUInt2(63, 63)})
    {
        float fDepth = -1.0f;
        m_pModule->ReadRenderTargetDepth(*pTarget, u2Pixel, fDepth);
        EXPECT_NEAR(fDepth, 0.75f, 1e-3f) << u2Pixel.m_uX << ", " << u2Pixel.m_uY;
    }
    float fOutside = -1.0f;
    // Column 64 is one past the last, 63. The call must still write a result, not leave the -1.
    m_pModule->ReadRenderTargetDepth(*pTarget, xCUInt2(64, 3), fOutside);
    EXPECT_EQ(fOutside, 1.0f);
    // The target drawn into before the reads is bound again: red bottom left.
    std::uint32_t const uBottomLeft = xCGlTestContext::ReadPixel(8, 8);
    EXPECT_GT(Channel(uBottomLeft, 0), 250);
    EXPECT_LT(Channel(uBottomLeft, 1), 5);
    m_pModule->SetRenderTarget(nullptr);
}
