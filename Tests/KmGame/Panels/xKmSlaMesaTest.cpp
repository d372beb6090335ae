// The licence viewer drawn on Mesa by the real GL modules and read back:
// white glyph pixels in "SCROLLED" at the top of the view, and higher up
// after the pad has scrolled it.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Gl/xGl2dRenderModule.h"
#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Kernel/Locale/xLocal.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/Layouts/x2dLabelDesc.h"
#include "Common/UI/Layouts/x2dWindowDescGo.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUISkiningInfo.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"
#include "Game/App/xKmGame.h"
#include "Game/App/xKmGlobals.h"
#include "Game/Menus/xKmUiBgWindow.h"
#include "Game/Panels/xKmSlaGs.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xTestFont.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
// The GL test context's surface.
constexpr int c_iW = xCGlTestContext::c_iWidth;
constexpr int c_iH = xCGlTestContext::c_iHeight;

// Lies under the viewer so that it is not the only state on the stack.
class xCTestBottomGs : public xIGameState
{
};

// Sets up the render modules, a one-glyph font and a desktop as large as the GL surface, so that a
// window's pixel can be read back at its own coordinates.
class xCKmSlaMesaTest : public xCKmRouteTest
{
protected:
    void SetUp() override
    {
        m_pContext = xCGlTestContext::Get();
        // The skip ends SetUp here, before anything else exists. TearDown still runs and checks
        // the same pointer.
        if (!m_pContext)
            GTEST_SKIP() << "no EGL context on this machine";
        xCKmRouteTest::SetUp();
        // The files have to exist before the scan, which is what makes them known to the resource
        // manager.
        WriteFiles();
        ASSERT_TRUE(Scan());
        g_oLibraryManager.Init(*m_pManager);
        if (!xLocal::IsKindExisting(c_sKmMenuLocalTextKind))
            xLocal::AddKind(c_sKmMenuLocalTextKind, xSLanguage::eEnglish);
        m_eOldLanguage = xLocal::GetKindCurrentLanguage(c_sKmMenuLocalTextKind);
        xLocal::ChangeKindCurrentLanguage(c_sKmMenuLocalTextKind, xSLanguage::eEnglish);
        // The global points at a member of this fixture, so it has to be set before the render
        // modules make GL calls and reset in TearDown before the member goes.
        g_pCurrentGlStates = &m_oStates;
        m_oStates.ResetInternalStates();
        m_oStates.Init();
        m_pRender = std::make_unique<xCGlslRenderModule>();
        m_pRender->InitializeModule();
        m_pRender->SetWindowSize(xCUInt2(c_iW, c_iH));
        m_p2d = std::make_unique<xCGl2dRenderModule>();
        m_p2d->LoadModuleResources();
        // One white texel pair: every glyph 'I' a filled 2 x 2 cell, the skin's texture too.
        m_oPage.Lock();
        m_oPage.SetDimensions(xCUInt2(2, 1));
        m_oPage.SetPixelFormat(xSTexturePixelFormat::eRGBA8);
        m_oPage.AllocatePixels();
        // 2 x 1 texels of 4 bytes make 8 bytes, all at full value: opaque white.
        for (unsigned u = 0; u < 8; ++u)
            m_oPage.GetPixels()[u] = 255;
        // The page is filled in memory rather than read from a file, so its loaded and installed
        // marks are set by hand around the upload.
        m_oPage.SetResourceState(xIResource::ELoadState::eLoaded);
        ASSERT_TRUE(m_pRender->InstallTexture(m_oPage));
        m_oPage.SetInstalled(true);
        ASSERT_TRUE(xLoadTestFont(m_oFont, xTestFontDescriptor(4, 3, {{'I', 0, 0, 2, 1, 0, 0, 3}}), xCUInt2(2, 1)));
        // Font and skin share the one page, so text and skin need no texture from disk.
        m_oFont._SetTexture(xCTResourcePtr<xCTexture>(&m_oPage));
        m_oMgr._LoadFonts();
        m_oMgr.GetSkin()->SetUiTexture(xCTResourcePtr<xCTexture>(&m_oPage));
        m_oMgr.GetSkin()->SetFont(xCTResourcePtr<xCFont>(&m_oFont));
        // The manager makes the desktop for the window, but the window's pointer back to it is set
        // by hand.
        m_pDesktop = m_oMgr._AddDesktop(&m_oWindow);
        m_oWindow.m_pDesktop = m_pDesktop;
        m_pDesktop->SetSize(c_iW, c_iH, true);
        m_oGame.PostModuleInitialization();
    }
    void TearDown() override
    {
        if (!m_pContext)
            return;
        // The states go first, while the windows, the font and the GL modules they use still
        // exist.
        while (!m_oGame.GetStateStack().IsEmpty())
            m_oGame.GetStateStack().Pop(m_oTime);
        xCInputModule::GetKeyState(xSInputKey::KEY_PadButton13).Update(m_oTime, false);
        xLocal::ChangeKindCurrentLanguage(c_sKmMenuLocalTextKind, m_eOldLanguage);
        m_oMgr.CallWindowUpdates(xSTime::Null);
        m_oMgr.FreeModuleResources();
        // The font lets go of the page before the page is uninstalled. The uninstall in turn needs
        // the render module, so that module is reset only afterwards.
        m_oFont._SetTexture(xCTResourcePtr<xCTexture>());
        m_p2d->FreeModuleResources();
        m_p2d.reset();
        m_pRender->UninstallTexture(m_oPage);
        m_pRender.reset();
        g_pCurrentGlStates = _GetFallbackGlStates();
        xCKmRouteTest::TearDown();
    }
    // The viewer's layout over the veil's inner box, and eight lines of 'I' then blank lines.
    void WriteFiles()
    {
        auto* const pObject = new xC2dWindowDescGo();
        xC2dElementDesc& rRoot = pObject->m_oRootElement;
        rRoot.m_fPosX = rRoot.m_fPosY = 0.0f;
        rRoot.m_fSizeX = rRoot.m_fSizeY = 1.0f;
        // View, content and label all start at the size of the root. The scroll range comes from
        // the text making the label taller than the view.
        auto* const pView = new xC2dElementDesc();
        pView->m_sIdentifier = "SCROLLABLE"_xs;
        pView->m_fPosX = pView->m_fPosY = 0.0f;
        pView->m_fSizeX = pView->m_fSizeY = 1.0f;
        rRoot.AddChild(*pView);
        auto* const pContent = new xC2dElementDesc();
        pContent->m_sIdentifier = "SCROLLED"_xs;
        pContent->m_fPosX = pContent->m_fPosY = 0.0f;
        pContent->m_fSizeX = pContent->m_fSizeY = 1.0f;
        pView->AddChild(*pContent);
        auto* const pLabel = new xC2dLabelDesc();
        pLabel->m_sIdentifier = "SLA_TEXT"_xs;
        pLabel->m_fPosX = pLabel->m_fPosY = 0.0f;
        pLabel->m_fSizeX = pLabel->m_fSizeY = 1.0f;
        pContent->AddChild(*pLabel);
        WriteLevelObject("Hud/ScSla.level.xt", *pObject);
        std::string sText;
        for (int i = 0; i < 8; ++i)
            sText += "IIIIIIIIII\n";
        // Blank lines lengthen the text without drawing a pixel: 208 lines of 4 pixels are 832
        // pixels high, yet the lowest lit row is still the bottom of the eight 'I' lines.
        for (int i = 0; i < 200; ++i)
            sText += "\n";
        std::filesystem::create_directories(m_sRoot + "Textes/SLA");
        std::ofstream(m_sRoot + "Textes/SLA/SLA_X1_EN.txt", std::ios::binary) << sText;
    }
    void WriteLevelObject(char const* path, xCGameObject& object)
    {
        xCGameLevel oLevel;
        oLevel.AddGameObject(object);
        xCGameLevelIdentifier oIdentifier;
        // The identifier and the file name are both built from the same path, relative to
        // "Levels/", and have to agree for the viewer to find the layout.
        oIdentifier.m_oIdentifier.SetupNew(Level(path));
        xCGameLevelLinks oLinks;
        std::string const sName = std::string("Levels/") + path;
        MakeRootFile(sName, "");
        ASSERT_TRUE(oLevel.SaveToTextFile(xCTStr<char>((m_sRoot + sName).c_str()), false, &oIdentifier, &oLinks));
    }
    void Update(float delta = 0.1f)
    {
        m_oTime.Increment(delta);
        // The windows are updated before the states, so a scroll made by the last state update
        // reaches them only at the next window update.
        m_oMgr.CallWindowUpdates(m_oTime);
        m_oGame.GetStateStack().Update(m_oTime);
    }
    void DrawFrame()
    {
        // Brings the windows up to date with the last state update, without advancing the time,
        // before they are drawn.
        m_oMgr.CallWindowUpdates(m_oTime);
        m_pRender->SetRenderTarget(nullptr);
        // On black, a bright red channel can only come from something drawn in this frame.
        m_pRender->Clear(xCColor(0, 0, 0, 1), true, true, false);
        m_p2d->SetViewSize(xCUInt2(c_iW, c_iH));
        xCUiDrawer oDrawer(m_p2d.get());
        oDrawer.RenderDesktopToView(*m_pDesktop, xCTResourcePtr<xCGfxView>(), &m_oWindow);
        // Waits until GL has finished the frame, so the pixels read next belong to it.
        xGl::Finish();
    }
    // GL counts rows from the bottom and the windows from the top, so row 0 is read at c_iH - 1.
    // Red is the top byte of the pixel.
    static int Red(int x, int y) { return int(xCGlTestContext::ReadPixel(x, c_iH - 1 - y) >> 24); }
    // The lowest row with a lit pixel inside the box, -1 for none.
    static int LastLitRow(xCIntRect const& box)
    {
        int iLast = -1;
        // The box is cut to the surface so that no pixel outside it is read. Rows run downwards,
        // so the last hit is the lowest lit row.
        for (int y = std::max(0, box.m_i2TopLeft.m_iY); y < box.m_i2TopLeft.m_iY + box.m_i2Size.m_iY && y < c_iH; ++y)
            for (int x = std::max(0, box.m_i2TopLeft.m_iX); x < box.m_i2TopLeft.m_iX + box.m_i2Size.m_iX && x < c_iW; ++x)
                if (Red(x, y) > 200)
                    iLast = y;
        return iLast;
    }

    xCGlTestContext* m_pContext = nullptr;
    xCGlStates m_oStates;
    std::unique_ptr<xCGlslRenderModule> m_pRender;
    std::unique_ptr<xCGl2dRenderModule> m_p2d;
    // Members are destroyed in reverse order: the manager goes before the window its desktop
    // belongs to, and the font before the page.
    xCTestRenderWindow m_oWindow{xCUInt2(c_iW, c_iH)};
    xCUIWindowMgr m_oMgr;
    xCUIDesktop* m_pDesktop = nullptr;
    xCKmGame m_oGame;
    xCTexture m_oPage;
    xCFont m_oFont;
    xSTime m_oTime;
    xSLanguage::EType m_eOldLanguage = xSLanguage::eEnglish;
};
} // namespace

TEST_F(xCKmSlaMesaTest, TheTextShowsItsPixelsInTheViewAndMovesUpWhenScrolled)
{
    m_oGame.GetStateStack().Push(m_oTime, *new xCTestBottomGs());
    auto* const pSla = new xCKmSlaGs();
    m_oGame.GetStateStack().Push(m_oTime, *pSla);
    // Faded in.
    for (int i = 0; i < 12; ++i)
        Update();
    // Stops here if the layout was not found, before the windows are used below.
    ASSERT_NE(pSla->GetScrolled(), nullptr);
    ASSERT_GT(pSla->GetMaxScroll(), 10.0f);
    // Without the game's style manager the label keeps the window's black text.
    pSla->GetLabel()->SetTextColor(xCColor(1.0f, 1.0f, 1.0f, 1.0f));
    // Taken once for both drawings, since the view stays in place and only the content in it
    // moves.
    xCIntRect const oView(pSla->GetScrollable()->ComputeScreenPosition(), pSla->GetScrollable()->GetSize());
    DrawFrame();
    // Eight lines of 4 pixels from the view's top.
    int const iBefore = LastLitRow(oView);
    // No lit pixel gives -1, which fails here. The eight lines then have to end within 8 * 4 = 32
    // rows of the view's top.
    ASSERT_GE(iBefore, oView.m_i2TopLeft.m_iY) << "text pixels in the view";
    EXPECT_LE(iBefore, oView.m_i2TopLeft.m_iY + 8 * 4);
    xCInputModule::GetKeyState(xSInputKey::KEY_PadButton13).Update(m_oTime, true);
    // At 100 pixels a frame with half the gap closed each time, the position goes to 50 and then
    // 125, unless the maximum stops it sooner.
    for (int i = 0; i < 2; ++i)
        Update();
    xCInputModule::GetKeyState(xSInputKey::KEY_PadButton13).Update(m_oTime, false);
    // DrawFrame does not update the states, so this is the very position the next picture shows.
    float const fScroll = pSla->GetScrollPosition();
    ASSERT_GT(fScroll, 5.0f);
    DrawFrame();
    // A scroll of 125 exceeds the block's 32 rows, so -1 is a proper result: the scroll then has
    // to be larger than the block's lit height. If rows remain, 2 pixels of tolerance cover the
    // rounding of the position.
    int const iAfter = LastLitRow(oView);
    // The block moved up by the scroll (or left the view altogether).
    if (iAfter >= 0)
        EXPECT_NEAR(iAfter, iBefore - int(fScroll), 2);
    else
        EXPECT_GT(fScroll, float(iBefore - oView.m_i2TopLeft.m_iY));
}
