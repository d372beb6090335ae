// Editor widgets drawn on Mesa by the real GL 2-D module, read back at
// probes: the menu's filter bar and selected row, the edit field's selection.
#include "Common/Render/Gl/xGl2dRenderModule.h"
#include "Common/Render/Gl/xGlCalls.h"
#include "Common/Render/Gl/xGlStates.h"
#include "Common/Render/Gl/xGlslRenderModule.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/Editor/xUIEdit.h"
#include "Common/UI/Widgets/xUIMenu.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUISkiningInfo.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFont.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace
{
struct xSRgb
{
    int m_iR, m_iG, m_iB;
};
// The skin is one flat grey; glyphs advance 4 pixels and draw nothing, so
// the probes see only the widgets' rectangles.
constexpr xSRgb c_oSkin{128, 128, 128}, c_oFilterBar{255, 255, 0}, c_oSelection{178, 178, 255};
constexpr int c_iSize = 64;

class xUIWidgetsMesaTest : public testing::Test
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
        m_oRender.SetWindowSize(xCUInt2(c_iSize, c_iSize));
        // The built-in white texture that filled rectangles are drawn with.
        m_oRender.LoadModuleResources();
        m_oSkin.Lock();
        m_oSkin.SetDimensions(xCUInt2(196, 326));
        m_oSkin.SetPixelFormat(xSTexturePixelFormat::eRGBA8);
        m_oSkin.AllocatePixels();
        for (unsigned u = 0; u < 196u * 326u; ++u)
        {
            xUInt8* const p = m_oSkin.GetPixels() + u * 4;
            p[0] = p[1] = p[2] = xUInt8(c_oSkin.m_iR);
            p[3] = 255;
        }
        ASSERT_TRUE(m_oRender.InstallTexture(m_oSkin));
        m_o2d.LoadModuleResources();
        m_pMgr = new xCUIWindowMgr();
        m_pDesktop = m_pMgr->_AddDesktop(&m_oRenderWindow);
        m_oRenderWindow.m_pDesktop = m_pDesktop;
        m_pDesktop->SetSize(c_iSize, c_iSize, true);
        ASSERT_TRUE(xLoadTestFont(m_oFont, xTestFontDescriptor(10, 8, xMonospaceGlyphs(xCodeRange(32, 126), 4, 0, 0, 0, 0)),
                                  xCUInt2(256, 256)));
        m_pMgr->_LoadFonts();
        m_pMgr->GetSkin()->SetFont(xCTResourcePtr<xCFont>(&m_oFont));
        m_pMgr->GetSkin()->SetUiTexture(xCTResourcePtr<xCTexture>(&m_oSkin));
    }
    void TearDown() override
    {
        if (!m_pContext)
            return;
        delete m_pMgr;
        m_o2d.FreeModuleResources();
        m_oRender.UninstallTexture(m_oSkin);
        m_oRender.FreeModuleResources();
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
    // A window placed at the corner, sized by hand, with no margins.
    template <class T>
    T& AddFixed(T& window, xCInt2 const& size)
    {
        m_pDesktop->AddChild(window);
        window.SetInnerMargin(xCUIMargin());
        window.SetPosition(xCInt2(0, 0));
        window.SetSize(size, true);
        window._SetVisible(true, true);
        return window;
    }

    xCGlTestContext* m_pContext = nullptr;
    xCGlStates m_oStates;
    xCGlslRenderModule m_oRender;
    xCGl2dRenderModule m_o2d;
    xCTexture m_oSkin;
    xCFont m_oFont;
    xCTestRenderWindow m_oRenderWindow;
    xCUIWindowMgr* m_pMgr = nullptr;
    xCUIDesktop* m_pDesktop = nullptr;
};
} // namespace

TEST_F(xUIWidgetsMesaTest, AFilteredMenuDrawsTheFilterBarAndTheSelectedRow)
{
    xCUIMenu& rMenu = AddFixed(*new xCUIMenu(), xCInt2(c_iSize, 50));
    rMenu.AddItem("ab x"_xs);
    rMenu.AddItem("ab y"_xs);
    rMenu.AddItem("cd"_xs);
    for (char const c : {'a', 'b'})
    {
        xCUIKeyEvent oEvent(&rMenu, xSInputKey::KEY_None, false);
        oEvent.m_cChar = c;
        rMenu.OnKeyEvent(oEvent);
    }
    rMenu.SetPreselectedIndex(1);
    ASSERT_EQ(rMenu.GetPreselectedIndex(), 1);
    DrawFrame();
    // Rows of 10: the filter bar, "ab x", then the selected "ab y"; "cd" is hidden.
    EXPECT_TRUE(At(50, 5, c_oFilterBar)) << "filter bar";
    EXPECT_TRUE(At(50, 15, c_oSkin)) << "unselected row";
    EXPECT_TRUE(At(50, 25, c_oSelection)) << "selected row";
    EXPECT_TRUE(At(50, 35, c_oSkin)) << "below the rows";
}

TEST_F(xUIWidgetsMesaTest, AnEditFieldDrawsTheSelectionBehindTheSelectedCharacters)
{
    xCUIEdit& rEdit = AddFixed(*new xCUIEdit(), xCInt2(c_iSize, 16));
    rEdit.SetTitle("abcdefgh"_xs);
    m_pMgr->SetFocus(&rEdit);
    // Characters 2 to 5: x 8 to 24 at 4 pixels a character.
    rEdit.GrabSelection().SetSelectionStartEnd(2, 6);
    DrawFrame();
    EXPECT_TRUE(At(14, 8, c_oSelection)) << "inside the selection";
    EXPECT_TRUE(At(20, 8, c_oSelection)) << "inside the selection";
    EXPECT_TRUE(At(3, 8, c_oSkin)) << "before it";
    EXPECT_TRUE(At(40, 8, c_oSkin)) << "after it";
}
