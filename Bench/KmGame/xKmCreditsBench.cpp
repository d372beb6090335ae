// The credits' text: 500 labels of names inside a 50,000-pixel scrolled
// window under a 360-pixel clipping window, painted once a frame with the
// credits' line-colour modifier on every glyph, against the same labels
// painted without it. The "quads" counter is the glyphs drawn in a frame:
// labels clipped out of the visible window make none.
#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUISkiningInfo.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"
#include "Game/Menus/xKmCreditsGs.h"
#include "Tests/Support/xRecording2dModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFont.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
constexpr unsigned c_uLabels = 500;
constexpr int c_iLineHeight = 12;

struct xSCredits
{
    xSCredits()
    {
        xStartReflectionForTests();
        m_oRenderWindow.SetPixelSize(xCUInt2(640, 360));
        m_pDesktop = m_pMgr->_AddDesktop(&m_oRenderWindow);
        m_oRenderWindow.m_pDesktop = m_pDesktop;
        m_pDesktop->SetSize(640, 360, true);
        std::vector<unsigned> vCodes = xCodeRange(32, 126);
        xLoadTestFont(m_oFont, xTestFontDescriptor(10, 8, xMonospaceGlyphs(vCodes, 8, 8, 10, 0, 0)), xCUInt2(256, 256));
        m_pMgr->_LoadFonts();
        m_pMgr->GetSkin()->SetFont(xCTResourcePtr<xCFont>(&m_oFont));
        m_pScrollable = m_pDesktop->AddLabel(xCTStr<char>(), false);
        m_pScrollable->SetSize(640, 360, true);
        m_pScrollable->SetFlags(xCUIWindow::eFlagClipChildren, true);
        m_pScrolled = m_pScrollable->AddLabel(xCTStr<char>(), false);
        m_pScrolled->SetSize(640, xCKmCreditsGs::c_iScrolledHeight, true);
        for (unsigned i = 0; i < c_uLabels; ++i)
        {
            // Titles, roles indented by four, names by eight, as the credits' layout has them.
            std::string const sIndent(i % 3 == 0 ? 0 : i % 3 == 1 ? 4 : 8, ' ');
            std::string const sText = sIndent + "Credited person number " + std::to_string(i);
            xCUILabel* const pLabel = m_pScrolled->AddLabel(xCTStr<char>(sText.c_str()), false);
            pLabel->SetFont(xCTResourcePtr<xCFont>(&m_oFont));
            pLabel->SetSize(600, c_iLineHeight, true);
            pLabel->SetPosition(xCInt2(0, int(i) * c_iLineHeight));
            m_vpLabels.push_back(pLabel);
        }
    }
    ~xSCredits() { delete m_pMgr; }

    void SetModifier(xITextDrawRectModifier* modifier)
    {
        for (xCUILabel* pLabel : m_vpLabels)
            pLabel->SetTextRectModifier(modifier);
    }
    // One frame: the clipping window and everything in it; the glyphs drawn.
    size_t Paint()
    {
        xCUiDrawer oDrawer(&m_oRecorder);
        oDrawer.m_oClipRect = m_pScrollable->GetRect();
        m_pScrollable->DrawWithChildren(oDrawer);
        size_t const uQuads = m_oRecorder.m_vQuads.size();
        m_oRecorder.m_vBatches.clear();
        m_oRecorder.m_vQuads.clear();
        m_oRecorder.m_vQuadLists.clear();
        return uQuads;
    }

    xCFont m_oFont;
    xCTestRenderWindow m_oRenderWindow;
    xCUIWindowMgr* m_pMgr = new xCUIWindowMgr();
    xCUIDesktop* m_pDesktop = nullptr;
    xCUILabel* m_pScrollable = nullptr;
    xCUILabel* m_pScrolled = nullptr;
    std::vector<xCUILabel*> m_vpLabels;
    xCKmCreditsGs m_oCredits;
    xCRecording2dModule m_oRecorder;
};

xSCredits& Credits()
{
    static xSCredits s_oCredits;
    return s_oCredits;
}

void BM_KmCreditsLabelsColouredByLine(benchmark::State& state)
{
    xSCredits& r = Credits();
    r.SetModifier(&r.m_oCredits);
    size_t uQuads = 0;
    for (auto _ : state)
        uQuads = r.Paint();
    state.counters["quads"] = double(uQuads);
}

void BM_KmCreditsLabelsPlain(benchmark::State& state)
{
    xSCredits& r = Credits();
    r.SetModifier(nullptr);
    size_t uQuads = 0;
    for (auto _ : state)
        uQuads = r.Paint();
    state.counters["quads"] = double(uQuads);
}
} // namespace

BENCHMARK(BM_KmCreditsLabelsColouredByLine);
BENCHMARK(BM_KmCreditsLabelsPlain);
