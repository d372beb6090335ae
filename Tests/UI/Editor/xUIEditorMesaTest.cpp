// Editor windows drawn on Mesa by the real GL 2-D module, read back at
// probes: a dock's strip with two tab headers and the colour picker's
// palette zones.
#include "Common/UI/Editor/xUIColorPickWindow.h"
#include "Common/UI/Editor/xUIDockTabWindow.h"
#include "Common/UI/xUIPicture.h"
#include "Tests/UI/xUIMesaDesktop.h"

namespace
{
constexpr xSRgb c_oSkin{128, 128, 128}, c_oStrip{64, 64, 64}, c_oCurrentTab{191, 191, 191}, c_oRed{255, 0, 0};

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
