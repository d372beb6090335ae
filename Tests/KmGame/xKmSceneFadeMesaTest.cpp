// The scene's fade window drawn on Mesa by the real GL modules over a white
// frame, read back at probes: a black texture at the fade's alpha.
#include "Common/Render/Gl/xGl2dRenderModule.h"
#include "Common/Render/Gl/xGlCalls.h"
#include "Common/Render/Gl/xGlStates.h"
#include "Common/Render/Gl/xGlslRenderModule.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUISkiningInfo.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"
#include "Game/xKmGame.h"
#include "Game/xKmGameScene.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"
#include "Tests/KmGame/xKmSceneFakes.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <cstdlib>
#include <memory>

namespace
{
// Renders a game scene's fade window into a 64x64 GL target and checks the colours read back.
// SetUp builds the GL states, the render modules, a black texture, a desktop and the scene, in
// that order, because later parts use earlier ones. The test then steps the fade by hand and calls
// DrawFrame, which paints the desktop over white, and Red samples the result. TearDown takes the
// parts down before the GL states they ran on are replaced.
class xCKmSceneFadeMesaTest : public xCKmRouteTest
{
protected:
    void SetUp() override
    {
        m_pContext = xCGlTestContext::Get();
        if (!m_pContext)
            GTEST_SKIP() << "no EGL context on this machine";
        xCKmRouteTest::SetUp();
        // The current states are a global pointer, set here to a member of the fixture before a GL
        // module is initialised; TearDown has to point it elsewhere before that member dies.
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
        xUInt8* const pPixel = m_oBlack.GetPixels();
        // Black with full alpha, so the texture itself takes nothing from the blend and the fade's
        // alpha alone decides how much white shows through.
        pPixel[0] = pPixel[1] = pPixel[2] = 0;
        pPixel[3] = 255;
        m_oBlack.SetResourceState(xIResource::ELoadState::eLoaded);
        ASSERT_TRUE(m_pRender->InstallTexture(m_oBlack));
        m_oBlack.SetInstalled(true);
        m_hBlack = xCTResourcePtr<xCTexture>(&m_oBlack);
        // The settings keep the address of the handle, not a copy, so m_hBlack has to stay in
        // place while the scene can ask for the texture.
        m_oSettings.m_pFade = &m_hBlack;
        // Desktops draw only with a loaded skin; the black pixel serves as its texture.
        m_oMgr._LoadFonts();
        m_oMgr.GetSkin()->SetUiTexture(m_hBlack);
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
        // GoogleTest runs TearDown even after a skip in SetUp. Without a context neither the base
        // fixture nor the scene was set up, so there is nothing to undo.
        if (!m_pContext)
            return;
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        m_pScene->UnregisterGameSettings(m_oSettings);
        m_pScene.reset();
        m_oMgr.CallWindowUpdates(xSTime::Null);
        m_oMgr.FreeModuleResources();
        m_p2d->FreeModuleResources();
        m_p2d.reset();
        m_hBlack.Release();
        // Uninstalling needs the render module, so it comes before that module is reset.
        m_pRender->UninstallTexture(m_oBlack);
        m_pRender.reset();
        g_pCurrentGlStates = _GetFallbackGlStates();
        xCKmRouteTest::TearDown();
    }
    // White, then the desktop.
    void DrawFrame()
    {
        m_oMgr.CallWindowUpdates(xSTime::Null);
        m_pRender->SetRenderTarget(nullptr);
        m_pRender->Clear(xCColor(1, 1, 1, 1), true, true, false);
        m_p2d->SetViewSize(xCUInt2(64, 64));
        xCUiDrawer oDrawer(m_p2d.get());
        oDrawer.RenderDesktopToView(*m_pDesktop, xCTResourcePtr<xCGfxView>(), &m_oWindow);
        xGl::Finish();
    }
    // GL counts rows from the bottom while probes count from the top: y = 2 reads row 61. Red is
    // the top byte of the pixel value.
    static int Red(int x, int y) { return int(xCGlTestContext::ReadPixel(x, 63 - y) >> 24); }

    struct xCSettings : xCFakeSettings
    {
        xCTResourcePtr<xCTexture> const* GetFadeTexture() const override { return m_pFade; }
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
TEST_F(xCKmSceneFadeMesaTest, TheFadeWindowAtAlphaPointFourOverWhiteReadsAbout153)
{
    m_pScene->GameStart();
    ASSERT_NE(m_pScene->GetFadeWindow(), nullptr);

    DrawFrame();
    EXPECT_NEAR(Red(32, 32), 255, 8) << "hidden until the fade starts";
    m_pScene->FadeIn();
    xSTime oStep;
    oStep.m_fDelta = 0.3f;
    // The state function is called directly with a fixed delta, so the alpha does not depend on
    // real time: 1 - 2 x 0.3 = 0.4.
    for (int i = 0; i < 2; ++i)
        m_pScene->_StateFadingIn(xStateEvent::eUpdate, oStep);
    ASSERT_NEAR(m_pScene->GetFadeAlpha(), 0.4f, 1e-5);
    DrawFrame();
    // Probes near two opposite corners and at the centre show that the window covers the view; the
    // tolerance accepts 145 to 161.
    for (int const iProbe : {2, 32, 61})
        EXPECT_NEAR(Red(iProbe, iProbe), 153, 8) << iProbe;
}

