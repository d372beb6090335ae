// A window manager with one 200 x 100 desktop on a test render window, the
// recording 2-D module, a small monospace font and a 196 x 326 skin texture
// (no pixels: the recorder reads only its size), for the toolkit's tests.
#pragma once

#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUISkiningInfo.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"
#include "Tests/Support/xRecording2dModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFont.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <gtest/gtest.h>

// Counts the clicks and value events a widget reports, with the last event's
// position and buttons.
struct xSUIClickRecorder
{
    void OnClick(xCUIEvent& event)
    {
        ++m_iClicks;
        m_i2At = event.m_i2Position;
        m_oButtons = event.m_oButtons;
        m_pWindow = event.m_pWindow;
    }
    void OnValue(xCUIValueEvent& event)
    {
        ++m_iValues;
        m_bFinal = event.m_bFinal;
    }
    xCTCall1<xCUIEvent&> ClickCall() { return xCTCall1<xCUIEvent&>(this, &xSUIClickRecorder::OnClick); }
    xCTCall1<xCUIValueEvent&> ValueCall() { return xCTCall1<xCUIValueEvent&>(this, &xSUIClickRecorder::OnValue); }

    int m_iClicks = 0;
    int m_iValues = 0;
    bool m_bFinal = false;
    xCInt2 m_i2At;
    xCUIMouseBtnStatus m_oButtons;
    xCUIWindow* m_pWindow = nullptr;
};

class xCUITestDesktop : public testing::Test
{
protected:
    // Glyphs 8 wide, lines 10 high: "abc" is 24 × 10 at zoom 1.
    static constexpr int c_iGlyph = 8;
    static constexpr int c_iLine = 10;

    void SetUp() override
    {
        xStartReflectionForTests();
        m_oRenderWindow.SetPixelSize(xCUInt2(200, 100));
        m_pDesktop = m_pMgr->_AddDesktop(&m_oRenderWindow);
        m_oRenderWindow.m_pDesktop = m_pDesktop;
        m_pDesktop->SetSize(200, 100, true);
        std::vector<unsigned> vCodes = xCodeRange(32, 126);
        ASSERT_TRUE(xLoadTestFont(m_oFont, xTestFontDescriptor(c_iLine, 8, xMonospaceGlyphs(vCodes, c_iGlyph, c_iGlyph, c_iLine, 0, 0)),
                                  xCUInt2(256, 256)));
        m_oSkinTexture.Lock();
        m_oSkinTexture.SetDimensions(xCUInt2(196, 326));
        m_oSkinTexture.SetPixelFormat(xSTexturePixelFormat::eRGBA8);
        m_pMgr->_LoadFonts();
        m_pMgr->GetSkin()->SetFont(xCTResourcePtr<xCFont>(&m_oFont));
        m_pMgr->GetSkin()->SetUiTexture(xCTResourcePtr<xCTexture>(&m_oSkinTexture));
    }
    void TearDown() override
    {
        delete m_pMgr;
        m_pMgr = nullptr;
    }

    // One frame of the window updates, delta seconds long.
    void Step(float delta)
    {
        m_oTime.Increment(delta);
        m_pMgr->CallWindowUpdates(m_oTime);
    }
    // The desktop drawn as the GL engine draws it, into the recorder.
    void DrawDesktop()
    {
        xCUiDrawer oDrawer(&m_oRecorder);
        oDrawer.RenderDesktopToView(*m_pDesktop, xCTResourcePtr<xCGfxView>(), &m_oRenderWindow);
    }
    xCUIWindow& AddWindow(xCUIWindow& parent, xCIntRect const& rect)
    {
        xCUIWindow& rWindow = *parent.AddWindow();
        rWindow.SetSize(rect.m_i2Size, true);
        rWindow.SetPosition(rect.m_i2TopLeft);
        return rWindow;
    }

    xCRecording2dModule m_oRecorder;
    xCFont m_oFont;
    xCTexture m_oSkinTexture;
    xCTestRenderWindow m_oRenderWindow;
    xCUIWindowMgr* m_pMgr = new xCUIWindowMgr();
    xCUIDesktop* m_pDesktop = nullptr;
    xSTime m_oTime;
};
