// The game's final copy and blurs on Mesa with the generated data: a picture
// handed to the pipeline's "FxAA" layer comes out unchanged with both
// switches off, smoothed along its jagged edges with anti-aliasing, darker
// toward the corners with the old-film look; the two blur slots, filled with
// blur layers of the bundled shaders, soften an edge across their own axis.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xPostFxRenderLayer.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmGame.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Tools/xGeneratedDemoGlModule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace
{
constexpr int c_iSize = xCGlTestContext::c_iWidth;

// The red channel of the bound framebuffer, y as the picture's rows.
int Grey(int x, int y) { return int(xCGlTestContext::ReadPixel(x, y) >> 24); }

class xGamePipelineGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!xCGlTestContext::Get())
            GTEST_SKIP() << "no EGL context on this machine";
        xStartReflectionForTests();
        ASSERT_TRUE(m_oModule.Start()) << "the generator failed or its archives do not scan";
        m_oView.SetSize(xCUInt2(c_iSize, c_iSize));
        m_hView.Set(&m_oView);
        m_pGame = std::make_unique<xCKmGame>();
        m_pGame->SetupRenderPipeline(m_hView, xSGameRenderPipelineMode::eDefault);
        ASSERT_NE(m_pGame->GetFxaaLayer(), nullptr);
    }
    void TearDown() override
    {
        if (!m_oModule.IsStarted())
            return;
        m_hPicture.Release();
        m_pGame.reset();
        m_oView.SetRenderPipeline(nullptr);
        m_hView.Release();
        // The pipeline loaded the black-and-white materials for good.
        for (xCTGlobalResourceRef<xCMaterial>* pMaterial :
             {&g_rrBwPostFxMaterial, &g_rrBwPostFxMaterialMobile, &g_rrBwNoPostFxMaterial})
            pMaterial->Unload();
        m_oModule.Stop();
    }

    // A picture of the view's size, each texel's grey from the function.
    void MakePicture(std::function<int(int x, int y)> const& grey)
    {
        m_hPicture = xCTexture::RequestEmpty(xCUInt2(c_iSize, c_iSize), xCRscRequest::Default);
        xCTexture* const pPicture = m_hPicture.Get();
        ASSERT_NE(pPicture, nullptr);
        pPicture->Lock();
        pPicture->SetPixelFormat(xSTexturePixelFormat::eRGBA8);
        pPicture->SetUvClampMode(xSTextureUvClampMode::eClampToEdge);
        pPicture->SetNoMips(true);
        pPicture->AllocatePixels();
        xUInt8* const pPixels = pPicture->GetPixels();
        for (int y = 0; y < c_iSize; ++y)
            for (int x = 0; x < c_iSize; ++x)
            {
                xUInt8* const pTexel = pPixels + (std::size_t(y) * c_iSize + x) * 4;
                pTexel[0] = pTexel[1] = pTexel[2] = xUInt8(grey(x, y));
                pTexel[3] = 255;
            }
        pPicture->Unlock();
    }

    // The whole pipeline drawn onto the back buffer, cleared first to the colour.
    void Draw(xCColor const& before = xCColor(0.0f, 0.0f, 0.0f, 1.0f))
    {
        xCRenderPipeline* const pPipeline = m_oView.GetRenderPipeline();
        pPipeline->_ComputeLayersOrdering();
        m_oModule.Get().SetRenderTarget(nullptr);
        m_oModule.Get().Clear(before, true, true, false);
        pPipeline->_Update(m_oView);
        pPipeline->_Render(m_oView);
        xGl::Finish();
        m_oModule.Get().SetRenderTarget(nullptr);
    }

    xCGeneratedDemoGlModule m_oModule;
    xCGfxView m_oView;
    xCTResourcePtr<xCGfxView> m_hView;
    std::unique_ptr<xCKmGame> m_pGame;
    xCTResourcePtr<xCTexture> m_hPicture;
};

// Texels that are neither black nor white.
int CountBetween(int low, int high)
{
    int iCount = 0;
    for (int y = 0; y < c_iSize; ++y)
        for (int x = 0; x < c_iSize; ++x)
        {
            int const iGrey = Grey(x, y);
            iCount += iGrey > low && iGrey < high;
        }
    return iCount;
}
} // namespace

// A shallow edge drawn without smoothing: white below y = x / 3.
TEST_F(xGamePipelineGlTest, AntiAliasingSmoothsAJaggedEdgeAndLeavesFlatAreas)
{
    MakePicture([](int x, int y) { return 3 * y < x ? 255 : 0; });
    if (HasFatalFailure())
        return;
    m_pGame->GetFxaaLayer()->SetCustomMapColor(0, m_hPicture);
    struct xSCase
    {
        bool m_bFxaa;
        bool m_bSmoothed;
    } const aCases[] = {{false, false}, {true, true}, {false, false}};
    for (xSCase const& c : aCases)
    {
        m_pGame->SetEnablePostFxOldFilm(false);
        m_pGame->SetEnablePostFxAA(c.m_bFxaa);
        Draw();
        int const iBetween = CountBetween(20, 235);
        if (c.m_bSmoothed)
            EXPECT_GT(iBetween, c_iSize / 2) << "the edge's steps are not smoothed";
        else
            EXPECT_EQ(iBetween, 0) << "the plain copy changed the picture";
        // Far from the edge the picture stays as it is.
        EXPECT_GE(Grey(60, 2), 250) << c.m_bFxaa;
        EXPECT_LE(Grey(2, 60), 5) << c.m_bFxaa;
    }
}

TEST_F(xGamePipelineGlTest, TheOldFilmDarkensTheCornersAndKeepsTheCentre)
{
    MakePicture([](int, int) { return 200; });
    if (HasFatalFailure())
        return;
    m_pGame->GetFxaaLayer()->SetCustomMapColor(0, m_hPicture);
    for (bool const bFxaa : {false, true})
    {
        m_pGame->SetEnablePostFxAA(bFxaa);
        m_pGame->SetEnablePostFxOldFilm(true);
        Draw();
        // The middle keeps its pixels; the corners lose some 7 %.
        EXPECT_NEAR(Grey(c_iSize / 2, c_iSize / 2), 200, 1) << bFxaa;
        for (int const iX : {0, c_iSize - 1})
            for (int const iY : {0, c_iSize - 1})
                EXPECT_LT(Grey(iX, iY), 194) << iX << ", " << iY << (bFxaa ? " with anti-aliasing" : "");
        m_pGame->SetEnablePostFxOldFilm(false);
        Draw();
        EXPECT_NEAR(Grey(0, 0), 200, 1) << bFxaa;
    }
}

// Nothing in the scene and its clear black: whatever the switches, the
// frame is black from edge to edge and the scene clears the view itself, no
// final copy drawn. A grey clear goes through the old film's copy (darker
// corners); the plain copy is skipped over it as well.
TEST_F(xGamePipelineGlTest, AnEmptySceneOfBlackSkipsTheFinalCopyAndStaysBlack)
{
    xCColor const cBlack(0.0f, 0.0f, 0.0f, 1.0f), cGrey(0.5f, 0.5f, 0.5f, 1.0f);
    struct xSCase
    {
        char const* m_szName;
        bool m_bFxaa;
        bool m_bOldFilm;
        xCColor m_cClear;
        bool m_bStraight;
    } const aCases[] = {
        {"plain copy", false, false, cBlack, true},
        {"anti-aliasing", true, false, cBlack, true},
        {"old film", false, true, cBlack, true},
        {"both", true, true, cBlack, true},
        {"old film over grey", false, true, cGrey, false},
        {"plain copy over grey", false, false, cGrey, true},
    };
    xCViewRenderLayer& rScene = *m_pGame->GetSceneLayer();
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szName);
        m_pGame->SetEnablePostFxAA(c.m_bFxaa);
        m_pGame->SetEnablePostFxOldFilm(c.m_bOldFilm);
        rScene.SetClearColor(c.m_cClear);
        Draw(xCColor(1.0f, 1.0f, 1.0f, 1.0f));
        xIRenderLayer* const pInto = c.m_bStraight ? static_cast<xIRenderLayer*>(m_pGame->GetFxaaLayer())
                                                   : m_pGame->GetNoFxLayer();
        EXPECT_EQ(rScene.GetDrawInto(), pInto);
        int const iCentre = Grey(c_iSize / 2, c_iSize / 2);
        EXPECT_NEAR(iCentre, c.m_cClear.m_fR * 255.0f, 1.0f);
        for (int const iX : {0, c_iSize - 1})
            for (int const iY : {0, c_iSize - 1})
            {
                std::uint32_t const u32Pixel = xCGlTestContext::ReadPixel(iX, iY);
                if (c.m_cClear.m_fR == 0.0f)
                    EXPECT_EQ(u32Pixel >> 8, 0u) << iX << ", " << iY;
                else if (c.m_bOldFilm)
                    EXPECT_LT(Grey(iX, iY), iCentre - 4) << iX << ", " << iY;
                else
                    EXPECT_EQ(Grey(iX, iY), iCentre) << iX << ", " << iY;
            }
    }
}

// Black left of x = 32 and below y = 32 apart, white elsewhere: each blur
// softens the edge across its own axis only.
TEST_F(xGamePipelineGlTest, EachBlurSoftensTheEdgeAcrossItsAxis)
{
    MakePicture([](int x, int y) { return x >= 32 && y >= 32 ? 255 : 0; });
    if (HasFatalFailure())
        return;
    xCRenderPipeline& rPipeline = *m_oView.GetRenderPipeline();
    xCPostFxRenderLayer& rFxaa = *m_pGame->GetFxaaLayer();
    auto* const pHorizontal = new xCHorizontalBlurPostFx();
    rPipeline.AddLayer(*pHorizontal);
    ASSERT_TRUE(pHorizontal->Create(m_oView, 1.0f, xCResourceRef("shaders"_xs, "HorizontalBlurFx.px.xt"_xs, nullptr),
                                    false));
    pHorizontal->AddInputDependency(*m_pGame->GetNoFxLayer());
    pHorizontal->SetCustomMapColor(0, m_hPicture);
    auto* const pVertical = new xCVerticalBlurPostFx();
    rPipeline.AddLayer(*pVertical);
    ASSERT_TRUE(
        pVertical->Create(m_oView, 1.0f, xCResourceRef("shaders"_xs, "VerticalBlurFx.px.xt"_xs, nullptr), false));
    pVertical->AddInputDependency(*pHorizontal);
    rFxaa.AddInputDependency(*pVertical);
    rFxaa.SetCustomMapColor(0, pVertical->GetRenderTarget()->GetColor(0));

    // Unset, the slots' layers keep their own spreads of 1.
    m_pGame->_ApplyBlurOptions();
    EXPECT_EQ(pHorizontal->m_fSpread, 1.0f);
    m_pGame->SetEnablePostFxOldFilm(false);
    m_pGame->SetEnablePostFxAA(false);
    m_pGame->SetBlurLayers(pHorizontal, pVertical);
    Draw();
    // Beside the vertical edge (x = 31, 32), high up: softened both sides.
    EXPECT_GT(Grey(31, 48), 20);
    EXPECT_LT(Grey(32, 48), 235);
    // Beside the horizontal edge (y = 31, 32), to the right: less, by the
    // smaller vertical spread, but softened too.
    EXPECT_GT(Grey(48, 31), 8);
    EXPECT_LT(Grey(48, 32), 247);
    EXPECT_GT(Grey(31, 48), Grey(48, 31)) << "the vertical spread is the smaller";
    // Away from the edges nothing moves.
    EXPECT_LE(Grey(8, 8), 2);
    EXPECT_GE(Grey(56, 56), 253);
    EXPECT_LE(Grey(8, 56), 2);
    EXPECT_LE(Grey(56, 8), 2);

    // With no gain nothing is drawn at all.
    m_pGame->m_fBlurGain = 0.0f;
    m_pGame->_ApplyBlurOptions();
    Draw();
    EXPECT_LE(Grey(56, 56), 2);
}
