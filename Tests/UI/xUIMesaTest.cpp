// Windows drawn on Mesa by the real GL 2-D module from a skin laid out as
// the bundled one (flat colours per frame part), read back at probes.
#include "Common/Render/Gl/xGl2dRenderModule.h"
#include "Common/Render/Gl/xGlCalls.h"
#include "Common/Render/Gl/xGlStates.h"
#include "Common/Render/Gl/xGlslRenderModule.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUISkiningInfo.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
struct xSRgb
{
    int m_iR, m_iG, m_iB;
};
constexpr xSRgb c_oCorner{255, 0, 0}, c_oEdge{0, 0, 255}, c_oMiddle{255, 255, 0}, c_oBlack{0, 0, 0};

class xUIMesaTest : public testing::Test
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
        m_oRender.SetWindowSize(xCUInt2(64, 64));
        // Frame 0 of the skin: corners, edges and middle of their own colours.
        m_oSkin.Lock();
        m_oSkin.SetDimensions(xCUInt2(196, 326));
        m_oSkin.SetPixelFormat(xSTexturePixelFormat::eRGBA8);
        m_oSkin.AllocatePixels();
        for (unsigned y = 0; y < 326; ++y)
            for (unsigned x = 0; x < 196; ++x)
            {
                unsigned const uY = y % 43;
                bool const bEdgeX = x < 6 || x >= 190, bEdgeY = uY < 6 || uY >= 37;
                xSRgb const& rColour = bEdgeX && bEdgeY ? c_oCorner : (bEdgeX || bEdgeY ? c_oEdge : c_oMiddle);
                xUInt8* const p = m_oSkin.GetPixels() + (y * 196 + x) * 4;
                p[0] = xUInt8(rColour.m_iR);
                p[1] = xUInt8(rColour.m_iG);
                p[2] = xUInt8(rColour.m_iB);
                p[3] = 255;
            }
        ASSERT_TRUE(m_oRender.InstallTexture(m_oSkin));
        m_o2d.LoadModuleResources();
        m_pMgr = new xCUIWindowMgr();
        m_pDesktop = m_pMgr->_AddDesktop(&m_oRenderWindow);
        m_oRenderWindow.m_pDesktop = m_pDesktop;
        m_pDesktop->SetSize(64, 64, true);
        m_pMgr->_LoadFonts();
        m_pMgr->GetSkin()->SetUiTexture(xCTResourcePtr<xCTexture>(&m_oSkin));
    }
    void TearDown() override
    {
        if (!m_pContext)
            return;
        delete m_pMgr;
        m_o2d.FreeModuleResources();
        m_oRender.UninstallTexture(m_oSkin);
        g_pCurrentGlStates = _GetFallbackGlStates();
    }

    void DrawFrame()
    {
        m_oRender.SetRenderTarget(nullptr);
        m_oRender.Clear(xCColor(0, 0, 0, 1), true, true, false);
        m_o2d.SetViewSize(xCUInt2(64, 64));
        xCUiDrawer oDrawer(&m_o2d);
        oDrawer.RenderDesktopToView(*m_pDesktop, xCTResourcePtr<xCGfxView>(), &m_oRenderWindow);
        xGl::Finish();
    }
    // The pixel at (x, y) from the top-left corner, within a tolerance.
    static bool At(int x, int y, xSRgb const& colour, int tolerance = 4)
    {
        std::uint32_t const u = xCGlTestContext::ReadPixel(x, 63 - y);
        return std::abs(int(u >> 24) - colour.m_iR) <= tolerance && std::abs(int((u >> 16) & 0xFF) - colour.m_iG) <= tolerance &&
               std::abs(int((u >> 8) & 0xFF) - colour.m_iB) <= tolerance;
    }
    xCUIWindow& AddWindow(xCUIWindow& parent, xCIntRect const& rect)
    {
        xCUIWindow& rWindow = *parent.AddWindow();
        rWindow.SetSize(rect.m_i2Size, true);
        rWindow.SetPosition(rect.m_i2TopLeft);
        return rWindow;
    }

    xCGlTestContext* m_pContext = nullptr;
    xCGlStates m_oStates;
    xCGlslRenderModule m_oRender;
    xCGl2dRenderModule m_o2d;
    xCTexture m_oSkin;
    xCTestRenderWindow m_oRenderWindow;
    xCUIWindowMgr* m_pMgr = nullptr;
    xCUIDesktop* m_pDesktop = nullptr;
};
} // namespace

TEST_F(xUIMesaTest, ASkinnedWindowShowsFrameZerosColours)
{
    AddWindow(*m_pDesktop, xCIntRect(8, 8, 48, 40));
    DrawFrame();
    EXPECT_TRUE(At(10, 10, c_oCorner)) << "top-left corner";
    EXPECT_TRUE(At(53, 45, c_oCorner)) << "bottom-right corner";
    EXPECT_TRUE(At(32, 10, c_oEdge)) << "top edge";
    EXPECT_TRUE(At(10, 28, c_oEdge)) << "left edge";
    EXPECT_TRUE(At(32, 28, c_oMiddle)) << "middle";
    EXPECT_TRUE(At(4, 4, c_oBlack)) << "outside";
    EXPECT_TRUE(At(60, 52, c_oBlack)) << "outside";
}

TEST_F(xUIMesaTest, AChildReachingPastItsParentIsCutAtTheParentsEdge)
{
    xCUIWindow& rParent = AddWindow(*m_pDesktop, xCIntRect(8, 8, 30, 40));
    rParent.SetInnerMargin(xCUIMargin());
    AddWindow(rParent, xCIntRect(10, 10, 40, 20));
    DrawFrame();
    EXPECT_TRUE(At(34, 28, c_oMiddle)) << "the child over its parent";
    EXPECT_TRUE(At(36, 28, c_oMiddle));
    EXPECT_TRUE(At(39, 28, c_oBlack)) << "past the parent's right edge";
    EXPECT_TRUE(At(45, 28, c_oBlack));
}

TEST_F(xUIMesaTest, HalfAlphaBlendsHalfWay)
{
    xCUIWindow& rWindow = AddWindow(*m_pDesktop, xCIntRect(8, 8, 48, 40));
    rWindow.SetAlphaWhenVisible(0.5f);
    DrawFrame();
    EXPECT_TRUE(At(32, 28, xSRgb{128, 128, 0}, 6));
    EXPECT_TRUE(At(32, 10, xSRgb{0, 0, 128}, 6));
}

TEST_F(xUIMesaTest, AWindowTurnedAQuarterShowsItsFrameTurned)
{
    // 48 × 32 about its client centre (32, 32): turned, it spans x 16 to 48
    // and y 8 to 56.
    xCUIWindow& rWindow = AddWindow(*m_pDesktop, xCIntRect(8, 16, 48, 32));
    DrawFrame();
    EXPECT_TRUE(At(10, 32, c_oEdge)) << "unturned: the left edge";
    EXPECT_TRUE(At(32, 11, c_oBlack)) << "unturned: above the window";
    rWindow.SetAngle(float(M_PI / 2));
    DrawFrame();
    EXPECT_TRUE(At(10, 32, c_oBlack)) << "turned: left of the window";
    EXPECT_TRUE(At(32, 10, c_oEdge)) << "turned: an edge along the top";
    EXPECT_TRUE(At(18, 10, c_oCorner)) << "turned: a corner";
    EXPECT_TRUE(At(32, 32, c_oMiddle));
}
