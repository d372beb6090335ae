// The black bars drawn on Mesa by the real GL 2-D module, read back at
// probes: black rows above and below the band. The test surface is 64 × 64,
// so the desktop is 64 × 36 (16:9), whose bars at 2.35 are 4 rows each.
#include "Common/Animation/CameraBlocs/xCineBlocBlackBars.h"
#include "Common/Gl/xGl2dRenderModule.h"
#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUISkiningInfo.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <gtest/gtest.h>

namespace
{
constexpr int c_iWidth = 64;
constexpr int c_iHeight = 36;

class xBlackBarsMesaTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pContext = xCGlTestContext::Get();
        if (!m_pContext)
            GTEST_SKIP() << "no EGL context on this machine";
        xStartReflectionForTests();
        g_pCurrentGlStates = &m_oStates;
        m_oStates.ResetInternalStates();
        m_oStates.Init();
        m_oRender.InitializeModule();
        m_oRender.SetWindowSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        // The bars show the module's built-in black texture.
        m_oRender.LoadModuleResources();
        m_pBlack = m_oRender.GetBuiltInTexture(xIRenderModule::eTextureBlack);
        ASSERT_FALSE(m_pBlack.IsNull());
        ASSERT_TRUE(m_pBlack->IsInstalled()) << "installed by the module as it is made";
        // The desktop draws only with a skin; its pixels play no part here.
        m_oSkin.Lock();
        m_oSkin.SetDimensions(xCUInt2(196, 326));
        m_oSkin.SetPixelFormat(xSTexturePixelFormat::eRGBA8);
        m_oSkin.AllocatePixels();
        ASSERT_TRUE(m_oRender.InstallTexture(m_oSkin));
        m_o2d.LoadModuleResources();
        m_pMgr = new xCUIWindowMgr();
        m_pDesktop = m_pMgr->_AddDesktop(&m_oRenderWindow);
        m_oRenderWindow.m_pDesktop = m_pDesktop;
        m_oRenderWindow.SetPixelSize(xCUInt2(c_iWidth, c_iHeight));
        m_pDesktop->SetSize(c_iWidth, c_iHeight, true);
        m_pMgr->_LoadFonts();
        m_pMgr->GetSkin()->SetUiTexture(xCTResourcePtr<xCTexture>(&m_oSkin));
    }
    void TearDown() override
    {
        if (!m_pContext)
            return;
        m_oBars.Destroy();
        delete m_pMgr;
        m_o2d.FreeModuleResources();
        m_oRender.UninstallTexture(m_oSkin);
        m_pBlack.Release();
        // The built-in textures were installed by this module: they go with it.
        for (unsigned u = 0; u < xIRenderModule::c_uBuiltInTextureCount; ++u)
            if (xCTexture* const pTexture =
                    m_oRender.GetBuiltInTexture(xIRenderModule::EBuiltInTexture(u)).Get())
                if (pTexture->IsInstalled())
                    m_oRender.UninstallTexture(*pTexture);
        m_oRender.FreeModuleResources();
        g_pCurrentGlStates = _GetFallbackGlStates();
    }
    void DrawFrame()
    {
        m_oRender.SetRenderTarget(nullptr);
        m_oRender.Clear(xCColor(1, 1, 1, 1), true, true, false);
        m_o2d.SetViewSize(xCUInt2(c_iWidth, c_iHeight));
        xCUiDrawer oDrawer(&m_o2d);
        oDrawer.RenderDesktopToView(*m_pDesktop, xCTResourcePtr<xCGfxView>(), &m_oRenderWindow);
        xGl::Finish();
    }
    // The red level of a row of the view (the bars are symmetric: either way up).
    static int RowLevel(int row) { return int(xCGlTestContext::ReadPixel(c_iWidth / 2, row) >> 24); }

    xCGlTestContext* m_pContext = nullptr;
    xCGlStates m_oStates;
    xCGlslRenderModule m_oRender;
    xCGl2dRenderModule m_o2d;
    xCTResourcePtr<xCTexture> m_pBlack;
    xCTexture m_oSkin;
    xCTestRenderWindow m_oRenderWindow;
    xCUIWindowMgr* m_pMgr = nullptr;
    xCUIDesktop* m_pDesktop = nullptr;
    xCCineBlocBlackBars::xCBlackBars m_oBars;
};
} // namespace

TEST_F(xBlackBarsMesaTest, FadedInBarsBlackenTheRowsAboveAndBelowTheBand)
{
    m_oBars.Create(*m_pDesktop);
    m_oBars.ReplaceBars(*m_pDesktop, 2.35f, true);
    ASSERT_EQ(m_oBars.m_pTop->GetHeight(), 4) << "(36 - int(1.7778 x 36 / 2.35)) / 2";
    DrawFrame();
    EXPECT_GT(RowLevel(0), 250) << "transparent when created";
    m_oBars.SetAlpha(1.0f);
    DrawFrame();
    for (int iRow : {0, 3, 32, 35})
        EXPECT_LT(RowLevel(iRow), 5) << "row " << iRow;
    for (int iRow : {4, 18, 31})
        EXPECT_GT(RowLevel(iRow), 250) << "row " << iRow;
    m_oBars.SetAlpha(0.5f);
    DrawFrame();
    EXPECT_NEAR(RowLevel(1), 128, 6) << "half faded";
}
