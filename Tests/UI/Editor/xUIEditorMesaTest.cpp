// Editor windows drawn on Mesa by the real GL 2-D module, read back at
// probes: a dock's strip with two tab headers, a splitter's two panes either
// side of its bar, and the colour picker's palette zones and gradient.
#include "Common/UI/Editor/xUIColorPickWindow.h"
#include "Common/UI/Editor/xUIDockTabWindow.h"
#include "Common/UI/Editor/xUISizeableWindow.h"
#include "Common/UI/Editor/xUISplitterWindow.h"
#include "Common/Render/Resources/xTexture.h"

#include <algorithm>
#include "Common/UI/xUIPicture.h"
#include "Tests/UI/xUIMesaDesktop.h"

namespace
{
constexpr xSRgb c_oSkin{128, 128, 128}, c_oStrip{64, 64, 64}, c_oCurrentTab{191, 191, 191}, c_oRed{255, 0, 0},
                c_oBlue{0, 0, 255}, c_oWhite{255, 255, 255};

class xUIEditorMesaTest : public xCUIMesaWidgetDesktop
{
protected:
    xSRgb SkinTexel(unsigned, unsigned) const override { return c_oSkin; }
    void TearDown() override
    {
        xCUIDockTabWindowMgr::Grab().ClearRegistrations();
        xCUIMesaWidgetDesktop::TearDown();
    }
};
} // namespace

TEST_F(xUIEditorMesaTest, ADockStripShowsTheCurrentTabLighterThanTheOther)
{
    // Placed 100 pixels left so that the first header ends at x 20 and the
    // second runs from 20 across the rest of the frame.
    xCUIDockTabWindow& rDock = *new xCUIDockTabWindow();
    m_pDesktop->AddChild(rDock);
    rDock.SetPosition(xCInt2(-100, 0));
    rDock.SetSize(240, c_iSize, true);
    for (char const* szId : {"one", "two"})
    {
        xCUIWindow& rTab = *new xCUIWindow();
        rTab.SetIdentifier(xCTStr<char>(szId));
        rTab.SetTitle(xCTStr<char>(szId));
        rDock.AddTab(rTab, szId[1] == 'n');
    }
    DrawFrame();
    EXPECT_TRUE(At(10, 10, c_oCurrentTab)) << "current header";
    EXPECT_TRUE(At(40, 10, c_oStrip)) << "other header";
    EXPECT_TRUE(At(10, 0, c_oStrip)) << "strip above the current header";
    EXPECT_FALSE(At(10, 40, c_oStrip)) << "below the strip";
}

TEST_F(xUIEditorMesaTest, ThePickersPaletteZonesShowTheirColours)
{
    xCColorPickWindow& rPicker = *new xCColorPickWindow();
    m_pDesktop->AddChild(rPicker);
    // Row 1 of the palette: zone 0 is red; the row's first zone brought to the frame.
    xCUIColorZoneWindow* const pRed = rPicker.GetPaletteZone(1, 0);
    ASSERT_NE(nullptr, pRed);
    rPicker.SetPosition(xCInt2(0, 0));
    xCInt2 const i2At = pRed->ComputeScreenPosition();
    rPicker.SetPosition(xCInt2(4 - i2At.m_iX, 4 - i2At.m_iY));
    ASSERT_EQ(xCInt2(4, 4), pRed->ComputeScreenPosition());
    xCColor const& rColour = pRed->GetColor();
    EXPECT_NEAR(1.0f, rColour.m_fR, 1e-3f);
    EXPECT_NEAR(0.0f, rColour.m_fG, 1e-3f);
    EXPECT_NEAR(0.0f, rColour.m_fB, 1e-3f);
    DrawFrame();
    xCInt2 const i2Size = pRed->GetSize();
    EXPECT_TRUE(At(4 + i2Size.m_iX / 2, 4 + i2Size.m_iY / 2, c_oRed, 8)) << "row 1, zone 0";
}

// The gradient in hue mode for red: lightness down the picture, saturation
// across it, so the top is black, the bottom white and the middle of the
// right edge the pure hue, the middle of the left edge grey. Each point is
// brought to the frame's centre in turn.
TEST_F(xUIEditorMesaTest, ThePickersGradientCornersShowTheirColours)
{
    xCColorPickWindow& rPicker = *new xCColorPickWindow();
    m_pDesktop->AddChild(rPicker);
    rPicker.SetInitialColor(xCColor(1.0f, 0.0f, 0.0f, 1.0f));
    xCTexture* const pGradient = rPicker.GetGradientTexture().Get();
    ASSERT_NE(nullptr, pGradient);
    ASSERT_TRUE(m_oRender.InstallTexture(*pGradient));
    // Children sit inside the client area, and the picker shifts them once
    // more by its margins: where the picture lands, from the picker's corner.
    rPicker.SetPosition(xCInt2(0, 0));
    xCInt2 const i2Screen = rPicker.GetGradient()->ComputeScreenPosition();
    xCInt2 const i2Picker = rPicker.ComputeScreenPosition();
    xCInt2 const i2Gradient(i2Screen.m_iX - i2Picker.m_iX, i2Screen.m_iY - i2Picker.m_iY);
    struct xSCase
    {
        int m_iX, m_iY;
        xSRgb m_oColour;
    };
    xSCase const aCases[] = {{2, 2, {0, 0, 0}},        {253, 2, {0, 0, 0}},      {2, 253, {255, 255, 255}},
                             {253, 253, {255, 255, 255}}, {253, 128, {255, 0, 0}}, {2, 128, {128, 128, 128}}};
    for (xSCase const& c : aCases)
    {
        rPicker.SetPosition(xCInt2(32 - i2Gradient.m_iX - c.m_iX, 32 - i2Gradient.m_iY - c.m_iY));
        DrawFrame();
        std::uint32_t const u = xCGlTestContext::ReadPixel(32, c_iSize - 1 - 32);
        EXPECT_TRUE(At(32, 32, c.m_oColour, 10))
            << "gradient (" << c.m_iX << ", " << c.m_iY << ") reads " << (u >> 24) << " " << ((u >> 16) & 0xFF) << " "
            << ((u >> 8) & 0xFF);
    }
    m_oRender.UninstallTexture(*pGradient);
}

// Pane 1 kept at 20 pixels, the 8-pixel bar after it in its texture's white,
// pane 2 over the rest.
TEST_F(xUIEditorMesaTest, ASplitterShowsBothPanesEitherSideOfItsBar)
{
    // The bar texture, 7 x 32 as its split points need, white.
    xCTResourcePtr<xCTexture> const hBar =
        xCTexture::Request(g_rrSizeableWindowBorderResizeX.GetReference(), xCRscRequest::Default);
    xCTexture* const pBar = hBar.Get();
    ASSERT_NE(nullptr, pBar);
    pBar->Lock();
    pBar->SetDimensions(xCUInt2(7, 32));
    pBar->SetPixelFormat(xSTexturePixelFormat::eRGBA8);
    pBar->AllocatePixels();
    std::fill(pBar->GetPixels(), pBar->GetPixels() + 7 * 32 * 4, xUInt8(255));
    ASSERT_TRUE(m_oRender.InstallTexture(*pBar));
    xCUISplitterWindow& rSplitter = *new xCUISplitterWindow();
    m_pDesktop->AddChild(rSplitter);
    rSplitter.SetPosition(xCInt2(0, 0));
    rSplitter.SetSize(c_iSize, c_iSize, true);
    rSplitter.SetSplitterMode(xCUISplitterWindow::ESplitterMode::eLeftKept, 20);
    rSplitter.ForceUpdatePanesSize();
    ASSERT_EQ(20, rSplitter.GetPane1()->GetWidth());
    ASSERT_EQ(c_iSize - 28, rSplitter.GetPane2()->GetWidth());
    xCColor const aColours[2] = {xCColor(1.0f, 0.0f, 0.0f, 1.0f), xCColor(0.0f, 0.0f, 1.0f, 1.0f)};
    xCUIWindow* const apPanes[2] = {rSplitter.GetPane1(), rSplitter.GetPane2()};
    for (int i = 0; i < 2; ++i)
    {
        xCUIColorZoneWindow& rZone = *new xCUIColorZoneWindow();
        apPanes[i]->AddChild(rZone);
        rZone.SetColor(aColours[i]);
        rZone.FitToParent(true, 0);
    }
    DrawFrame();
    for (int y : {5, 30, 60})
    {
        for (int x : {2, 10, 18})
            EXPECT_TRUE(At(x, y, c_oRed)) << "first pane at " << x << ", " << y;
        for (int x : {30, 45, 62})
            EXPECT_TRUE(At(x, y, c_oBlue)) << "second pane at " << x << ", " << y;
        for (int x : {21, 24, 27})
            EXPECT_TRUE(At(x, y, c_oWhite)) << "bar at " << x << ", " << y;
    }
    m_oRender.UninstallTexture(*pBar);
}
