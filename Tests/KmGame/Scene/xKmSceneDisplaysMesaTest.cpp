// The scene's displays drawn on Mesa by the real GL modules, read back at
// probes: the fade window (a black texture at the fade's alpha over a white
// frame) and a bottom text in its stay (a font made in memory, white glyphs).
#include "Common/Gl/xGl2dRenderModule.h"
#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUISkiningInfo.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"
#include "Game/App/xKmGame.h"
#include "Game/Scene/xKmGameScene.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"
#include "Tests/KmGame/xKmSceneFakes.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xTestFont.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

namespace
{
// SetUp builds a whole drawing chain by hand: GL states, render module, 2D module, skin, desktop,
// game and scene. Window, view and desktop all measure 64 x 64, so desktop coordinates are pixel
// coordinates in the probes. TearDown takes the chain apart in nearly the reverse order.
class xCKmSceneDisplaysMesaTest : public xCKmRouteTest
{
protected:
    void SetUp() override
    {
        m_pContext = xCGlTestContext::Get();
        // The skip leaves SetUp here, before anything else is made. Google Test still calls
        // TearDown afterwards, which is why that method checks the context first.
        if (!m_pContext)
            GTEST_SKIP() << "no EGL context on this machine";
        xCKmRouteTest::SetUp();
        // The global points into this fixture, so TearDown has to put the fallback back before the
        // fixture's states are destroyed.
        g_pCurrentGlStates = &m_oStates;
        m_oStates.ResetInternalStates();
        m_oStates.Init();
        m_pRender = std::make_unique<xCGlslRenderModule>();
        m_pRender->InitializeModule();
        m_pRender->SetWindowSize(xCUInt2(64, 64));
        // Made after the render module, which it draws through.
        m_p2d = std::make_unique<xCGl2dRenderModule>();
        m_p2d->LoadModuleResources();
        // The settings' fade texture: one black pixel, as the render module's own.
        m_oBlack.Lock();
        m_oBlack.SetDimensions(xCUInt2(1, 1));
        m_oBlack.SetPixelFormat(xSTexturePixelFormat::eRGBA8);
        m_oBlack.AllocatePixels();
        // Colour 0 with alpha 255: the texture itself is opaque, so the transparency measured on
        // screen comes from the fade's alpha alone.
        xUInt8* const pPixel = m_oBlack.GetPixels();
        pPixel[0] = pPixel[1] = pPixel[2] = 0;
        pPixel[3] = 255;
        // No file is read for this texture, so its loaded state is set by hand, and its installed
        // flag likewise once the render module has accepted it.
        m_oBlack.SetResourceState(xIResource::ELoadState::eLoaded);
        ASSERT_TRUE(m_pRender->InstallTexture(m_oBlack));
        m_oBlack.SetInstalled(true);
        m_hBlack = xCTResourcePtr<xCTexture>(&m_oBlack);
        // The settings hold the address of the handle, not a copy of it, so m_hBlack must stay in
        // place while the scene can ask for the fade texture.
        m_oSettings.m_pFade = &m_hBlack;
        // Desktops draw only with a loaded skin; the black pixel serves as its texture.
        m_oMgr._LoadFonts();
        m_oMgr.GetSkin()->SetUiTexture(m_hBlack);
        // The desktop has to exist before the game's PostModuleInitialization below, after which
        // the game is expected to have it as its own.
        m_pDesktop = m_oMgr._AddDesktop(&m_oWindow);
        m_oWindow.m_pDesktop = m_pDesktop;
        m_pDesktop->SetSize(64, 64, true);
        m_oGame.PostModuleInitialization();
        m_pScene = std::make_unique<xCKmGameScene>();
        m_pScene->_SetGame(m_oGame);
        m_pScene->RegisterGameSettings(m_oSettings);
    }
    void TearDown() override
    {
        if (!m_pContext)
            return;
        // Only the fade test starts the scene; the text tests use it without GameStart, so
        // stopping depends on whether it was started.
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        m_pScene->UnregisterGameSettings(m_oSettings);
        m_pScene.reset();
        // Removed windows are deleted later by the manager. This update lets them go while the
        // render modules and the black texture still exist.
        m_oMgr.CallWindowUpdates(xSTime::Null);
        m_oMgr.FreeModuleResources();
        m_p2d->FreeModuleResources();
        m_p2d.reset();
        // The handle refers to a member texture, so it is released before that texture is
        // uninstalled and the render module destroyed.
        m_hBlack.Release();
        m_pRender->UninstallTexture(m_oBlack);
        m_pRender.reset();
        g_pCurrentGlStates = _GetFallbackGlStates();
        xCKmRouteTest::TearDown();
    }
    // White, then the desktop.
    void DrawFrame(xCColor const& background = xCColor(1, 1, 1, 1))
    {
        // Window updates run with no elapsed time, so that changes made since the last frame are
        // taken in before drawing without moving any animation on.
        m_oMgr.CallWindowUpdates(xSTime::Null);
        m_pRender->SetRenderTarget(nullptr);
        m_pRender->Clear(background, true, true, false);
        m_p2d->SetViewSize(xCUInt2(64, 64));
        xCUiDrawer oDrawer(m_p2d.get());
        oDrawer.RenderDesktopToView(*m_pDesktop, xCTResourcePtr<xCGfxView>(), &m_oWindow);
        // glFinish returns only when the drawing is complete, so the probes read the finished
        // frame.
        xGl::Finish();
    }
    // GL counts rows from the bottom and the desktop from the top, so the row is flipped: desktop
    // row 0 is GL row 63. Red is in the top byte of the pixel read back, green in the one below
    // it.
    static int Red(int x, int y) { return int(xCGlTestContext::ReadPixel(x, 63 - y) >> 24); }
    static int Green(int x, int y) { return int((xCGlTestContext::ReadPixel(x, 63 - y) >> 16) & 0xFF); }

    struct xCSettings : xCFakeSettings
    {
        xCTResourcePtr<xCTexture> const* GetFadeTexture() const override { return m_pFade; }
        // Texts a quarter of the desktop high, so that glyphs cover several pixels.
        float GetUiMessagesHeightRatio() const override { return 0.25f; }
        xCTResourcePtr<xCTexture> const* m_pFade = nullptr;
    };

    xCGlTestContext* m_pContext = nullptr;
    xCGlStates m_oStates;
    std::unique_ptr<xCGlslRenderModule> m_pRender;
    std::unique_ptr<xCGl2dRenderModule> m_p2d;
    xCTestRenderWindow m_oWindow{xCUInt2(64, 64)};
    xCUIWindowMgr m_oMgr;
    xCUIDesktop* m_pDesktop = nullptr;
    xCKmGame m_oGame;
    xCTexture m_oBlack;
    xCTResourcePtr<xCTexture> m_hBlack;
    xCSettings m_oSettings;
    std::unique_ptr<xCKmGameScene> m_pScene;
};
} // namespace

// The fade with 0.3 s steps: black at alpha 0.4 over white reads 255 x 0.6.
TEST_F(xCKmSceneDisplaysMesaTest, TheFadeWindowAtAlphaPointFourOverWhiteReadsAbout153)
{
    m_pScene->GameStart();
    ASSERT_NE(m_pScene->GetFadeWindow(), nullptr);

    DrawFrame();
    // A white pixel here proves that the later darkening comes from the fade and not from a window
    // that was already visible.
    EXPECT_NEAR(Red(32, 32), 255, 8) << "hidden until the fade starts";
    m_pScene->FadeIn();
    xSTime oStep;
    oStep.m_fDelta = 0.3f;
    // The state method is driven directly, so exactly 2 x 0.3 = 0.6 s pass and the alpha ends at
    // 0.4 whatever the scene's own updates do.
    for (int i = 0; i < 2; ++i)
        m_pScene->_StateFadingIn(xStateEvent::eUpdate, oStep);
    ASSERT_NEAR(m_pScene->GetFadeAlpha(), 0.4f, 1e-5);
    DrawFrame();
    // Two probes near opposite corners and one in the middle show that the window covers the whole
    // desktop. The tolerance of 8 leaves room for rounding in the blend.
    for (int const iProbe : {2, 32, 61})
        EXPECT_NEAR(Red(iProbe, iProbe), 153, 8) << iProbe;
}


// Staying, a bottom text shows white glyph pixels in its box, centred at 0.8
// of the desktop's height, and nothing above it.
TEST_F(xCKmSceneDisplaysMesaTest, ABottomTextInItsStayShowsTextPixelsInItsBoxAtPointEightOfTheHeight)
{
    // One white page texel per glyph cell: every glyph a filled 2 x 1 cell.
    xCTexture oPage;
    oPage.Lock();
    oPage.SetDimensions(xCUInt2(2, 1));
    oPage.SetPixelFormat(xSTexturePixelFormat::eRGBA8);
    oPage.AllocatePixels();
    // The page has 2 x 1 texels of four bytes each, so these 8 bytes make both texels opaque
    // white.
    for (unsigned u = 0; u < 8; ++u)
        oPage.GetPixels()[u] = 255;
    oPage.SetResourceState(xIResource::ELoadState::eLoaded);
    ASSERT_TRUE(m_pRender->InstallTexture(oPage));
    oPage.SetInstalled(true);
    xCFont oFont;
    ASSERT_TRUE(xLoadTestFont(oFont, xTestFontDescriptor(3, 2, {{'I', 0, 0, 2, 1, 0, 1, 2}}), xCUInt2(2, 1)));
    oFont._SetTexture(xCTResourcePtr<xCTexture>(&oPage));

    xCKmUiInfoSlide* const pSlide =
        m_pScene->DisplayBottomText("IIII"_xs, xColors::White, xCTResourcePtr<xCFont>(&oFont), 3.0f, false);
    ASSERT_NE(pSlide, nullptr);
    xSTime oStep;
    // One second is past the 0.5 s fade-in and well before the end of the 3 s stay, so the text is
    // at full alpha when it is drawn.
    oStep.m_fDelta = 1.0f;
    xCKmGameScene::_UpdateSlideWndList(m_pScene->GrabBottomTextSlides(), oStep);
    ASSERT_EQ(pSlide->GetCurrentState(), xCKmUiInfoSlide::eStaying);
    // iBottom is the first row below the slide; the count further down therefore tests y <
    // iBottom.
    int const iTop = pSlide->GetPosition().m_iY, iBottom = iTop + pSlide->GetHeight();
    EXPECT_NEAR((iTop + iBottom) / 2, 51, 1) << "0.8 of 64";
    // Cleared to black instead of white, so that a bright pixel can only come from the text.
    DrawFrame(xCColor(0, 0, 0, 1));
    // Each pixel with red above 200 is counted either within the slide's rows or outside them. The
    // first count shows that text was drawn at all, the second that none of it strayed.
    unsigned uLit = 0, uLitOutside = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (Red(x, y) > 200)
                ++(y >= iTop && y < iBottom ? uLit : uLitOutside);
    EXPECT_GT(uLit, 20u) << "the glyphs' pixels";
    EXPECT_EQ(uLitOutside, 0u);

    // The page and the font are locals of this test. The slide that uses them is removed and then
    // deleted by the window update, after which the font drops its texture and the page can be
    // uninstalled.
    m_pScene->RemoveAllDisplays();
    m_oMgr.CallWindowUpdates(xSTime::Null);
    oFont._SetTexture(xCTResourcePtr<xCTexture>());
    m_pRender->UninstallTexture(oPage);
}

TEST_F(xCKmSceneDisplaysMesaTest, ATextBackgroundHugsTheTextWithItsPaddingNotTheWholeSlide)
{
    xCTexture oPage, oBackground;
    // Both textures are filled with opaque white. The glyph page is 2 x 1 texels (8 bytes) and the
    // background is 96 x 96 (36,864 bytes); the side of 2 is what selects the height of 1.
    for (auto [pTexture, uSide] : {std::pair<xCTexture*, unsigned>(&oPage, 2u), {&oBackground, 96u}})
    {
        pTexture->Lock();
        pTexture->SetDimensions(xCUInt2(uSide, uSide == 2u ? 1u : uSide));
        pTexture->SetPixelFormat(xSTexturePixelFormat::eRGBA8);
        pTexture->AllocatePixels();
        std::fill_n(pTexture->GetPixels(), 4 * uSide * (uSide == 2u ? 1u : uSide), xUInt8(255));
        pTexture->SetResourceState(xIResource::ELoadState::eLoaded);
        ASSERT_TRUE(m_pRender->InstallTexture(*pTexture));
        pTexture->SetInstalled(true);
    }
    xCFont oFont;
    ASSERT_TRUE(xLoadTestFont(oFont, xTestFontDescriptor(3, 2, {{'I', 0, 0, 2, 1, 0, 1, 2}}), xCUInt2(2, 1)));
    oFont._SetTexture(xCTResourcePtr<xCTexture>(&oPage));

    // Red glyphs over a white nine-slice, 0.1 of the desktop's width (6 pixels) around them.
    xCKmUiInfoSlide* const pSlide =
        m_pScene->DisplayBottomText("II"_xs, xCColor(1.0f, 0.0f, 0.0f, 1.0f), xCTResourcePtr<xCFont>(&oFont), 3.0f, false);
    ASSERT_NE(pSlide, nullptr);
    // The slide spans the desktop, so a background drawn over the whole slide would begin at
    // column 0. The last check relies on this.
    ASSERT_EQ(pSlide->GetWidth(), 64);
    pSlide->m_hBackground = xCTResourcePtr<xCTexture>(&oBackground);
    // The margin is a fraction of the desktop's width: 0.1 x 64 = 6.4, about 6 pixels on each
    // side.
    pSlide->m_fBackgroundMargin = 0.1f;
    xSTime oStep;
    oStep.m_fDelta = 1.0f;
    xCKmGameScene::_UpdateSlideWndList(m_pScene->GrabBottomTextSlides(), oStep);
    DrawFrame(xCColor(0, 0, 0, 1));
    // Each minimum starts above every column and each maximum below. If no pixel matches, the
    // maximum stays under the minimum and the asserts below report it before the edges are
    // compared.
    int iTextMin = 64, iTextMax = -1, iVeilMin = 64, iVeilMax = -1;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (Green(x, y) > 200)
                iVeilMin = std::min(iVeilMin, x), iVeilMax = std::max(iVeilMax, x);
            else if (Red(x, y) > 200)
                iTextMin = std::min(iTextMin, x), iTextMax = std::max(iTextMax, x);
    ASSERT_GE(iTextMax, iTextMin) << "the glyphs' pixels";
    ASSERT_GE(iVeilMax, iVeilMin) << "the background's pixels";
    EXPECT_NEAR(iVeilMin, iTextMin - 6, 1);
    EXPECT_NEAR(iVeilMax, iTextMax + 6, 1);
    EXPECT_GT(iVeilMin, 0) << "not the whole slide";

    m_pScene->RemoveAllDisplays();
    m_oMgr.CallWindowUpdates(xSTime::Null);
    oFont._SetTexture(xCTResourcePtr<xCTexture>());
    m_pRender->UninstallTexture(oPage);
    m_pRender->UninstallTexture(oBackground);
}
