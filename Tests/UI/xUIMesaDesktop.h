// A window manager with one 64 × 64 desktop drawn on Mesa by the real GL
// 2-D module, its skin texture filled by the test, and pixel probes with a
// tolerance read back from the frame.
#pragma once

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
#include "Tests/Support/xTestFont.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>

struct xSRgb
{
    int m_iR, m_iG, m_iB;
};

class xCUIMesaDesktop : public testing::Test
{
protected:
    static constexpr int c_iSize = 64;

    // The skin texel at (x, y) of the 196 × 326 skin.
    virtual xSRgb SkinTexel(unsigned x, unsigned y) const = 0;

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
        m_oRender.SetWindowSize(xCUInt2(c_iSize, c_iSize));
        m_oSkin.Lock();
        m_oSkin.SetDimensions(xCUInt2(196, 326));
        m_oSkin.SetPixelFormat(xSTexturePixelFormat::eRGBA8);
        m_oSkin.AllocatePixels();
        for (unsigned y = 0; y < 326; ++y)
            for (unsigned x = 0; x < 196; ++x)
            {
                xSRgb const oColour = SkinTexel(x, y);
                xUInt8* const p = m_oSkin.GetPixels() + (y * 196 + x) * 4;
                p[0] = xUInt8(oColour.m_iR);
                p[1] = xUInt8(oColour.m_iG);
                p[2] = xUInt8(oColour.m_iB);
                p[3] = 255;
            }
        ASSERT_TRUE(m_oRender.InstallTexture(m_oSkin));
        m_o2d.LoadModuleResources();
        m_pMgr = new xCUIWindowMgr();
        m_pDesktop = m_pMgr->_AddDesktop(&m_oRenderWindow);
        m_oRenderWindow.m_pDesktop = m_pDesktop;
        m_pDesktop->SetSize(c_iSize, c_iSize, true);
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
        m_o2d.SetViewSize(xCUInt2(c_iSize, c_iSize));
        xCUiDrawer oDrawer(&m_o2d);
        oDrawer.RenderDesktopToView(*m_pDesktop, xCTResourcePtr<xCGfxView>(), &m_oRenderWindow);
        xGl::Finish();
    }
    // The pixel at (x, y) from the top-left corner, within a tolerance.
    static bool At(int x, int y, xSRgb const& colour, int tolerance = 4)
    {
        std::uint32_t const u = xCGlTestContext::ReadPixel(x, c_iSize - 1 - y);
        return std::abs(int(u >> 24) - colour.m_iR) <= tolerance &&
               std::abs(int((u >> 16) & 0xFF) - colour.m_iG) <= tolerance &&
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

// The desktop for widgets: the built-in white texture that filled rectangles
// are drawn with, and a font whose glyphs advance 4 pixels and draw nothing,
// so that probes see only the widgets' lines and rectangles.
class xCUIMesaWidgetDesktop : public xCUIMesaDesktop
{
protected:
    void SetUp() override
    {
        xCUIMesaDesktop::SetUp();
        if (!m_pContext || HasFatalFailure())
            return;
        m_oRender.LoadModuleResources();
        ASSERT_TRUE(xLoadTestFont(m_oFont, xTestFontDescriptor(10, 8, xMonospaceGlyphs(xCodeRange(32, 126), 4, 0, 0, 0, 0)),
                                  xCUInt2(256, 256)));
        m_pMgr->GetSkin()->SetFont(xCTResourcePtr<xCFont>(&m_oFont));
    }
    void TearDown() override
    {
        if (m_pContext)
        {
            delete m_pMgr;
            m_pMgr = nullptr;
            m_oRender.FreeModuleResources();
        }
        xCUIMesaDesktop::TearDown();
    }

    xCFont m_oFont;
};
