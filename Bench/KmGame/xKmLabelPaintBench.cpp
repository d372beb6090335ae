// The game label's painting: 50 labels of a paragraph each, painted as the
// window tree paints them (the text wrapped to the label's width, kept while
// text, width and scale stay), against plain code that draws the same texts
// wrapped once beforehand. Both draw into the recording 2-D module, emptied
// after each frame.
#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUISkiningInfo.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"
#include "Game/Menus/xKm2dLabelDesc.h"
#include "Tests/Support/xRecording2dModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFont.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr unsigned c_uLabels = 50;

// Holds the window tree with its labels and, at the same index, each label's text already wrapped
// for the plain side. Both benchmarks draw with the same font into the same recorder.
struct xSLabels
{
    xSLabels()
    {
        xStartReflectionForTests();
        m_oRenderWindow.SetPixelSize(xCUInt2(640, 360));
        m_pDesktop = m_pMgr->_AddDesktop(&m_oRenderWindow);
        m_oRenderWindow.m_pDesktop = m_pDesktop;
        m_pDesktop->SetSize(640, 360, true);
        // Covers the printable ASCII characters, which is all that the label texts use.
        std::vector<unsigned> vCodes = xCodeRange(32, 126);
        xLoadTestFont(m_oFont, xTestFontDescriptor(10, 8, xMonospaceGlyphs(vCodes, 8, 8, 10, 0, 0)), xCUInt2(256, 256));
        m_pMgr->_LoadFonts();
        m_pMgr->GetSkin()->SetFont(xCTResourcePtr<xCFont>(&m_oFont));
        for (unsigned i = 0; i < c_uLabels; ++i)
        {
            auto pDesc = std::make_unique<xCKm2dLabelDesc>();
            // The number makes each text different, so no two labels could share one wrapped
            // result.
            std::string const sText = "The corridor " + std::to_string(i) +
                                      " is dark and cold; a match would show the way to the door at its end.";
            pDesc->m_sTempText = xCTStr<char>(sText.c_str());
            auto* pLabel = static_cast<xCUILabel*>(pDesc->Create2dElement(*m_pDesktop));
            pLabel->SetFont(xCTResourcePtr<xCFont>(&m_oFont));
            // The width of 300 appears again in the wrapping below and in the plain side's text
            // box. All three have to match, or the two sides would draw different line breaks.
            pLabel->SetSize(300, 60, true);
            m_vpLabels.push_back(pLabel);
            m_vpDescs.push_back(std::move(pDesc));
            xCTString<char> sStorage;
            // The result is copied into a std::string because sStorage, which the wrapping may use
            // for its text, ends with each turn of the loop.
            m_vWrapped.push_back(m_oFont.ComputeWrappedText(pLabel->GetTitle(), sStorage, 300, 1.0f).Sz());
        }
    }
    // The destructor body runs before the members are destroyed, so the manager goes while the
    // font, the render window and the descriptions it may refer to are still there.
    ~xSLabels() { delete m_pMgr; }

    xCFont m_oFont;
    xCTestRenderWindow m_oRenderWindow;
    xCUIWindowMgr* m_pMgr = new xCUIWindowMgr();
    xCUIDesktop* m_pDesktop = nullptr;
    std::vector<std::unique_ptr<xCKm2dLabelDesc>> m_vpDescs;
    std::vector<xCUILabel*> m_vpLabels;
    std::vector<std::string> m_vWrapped;
    xCRecording2dModule m_oRecorder;
};

// Built on the first call and kept until the program ends. Both benchmarks call it ahead of their
// timed loop, so the set-up is not measured.
xSLabels& Labels()
{
    static xSLabels s_oLabels;
    return s_oLabels;
}

void BM_KmLabelsPainted(benchmark::State& state)
{
    xSLabels& r = Labels();
    for (auto _ : state)
    {
        for (xCUILabel* pLabel : r.m_vpLabels)
        {
            // Each label gets a fresh drawer clipped to its own rectangle. The plain loop does the
            // same, so this cost is equal on both sides.
            xCUiDrawer oDrawer(&r.m_oRecorder);
            oDrawer.m_oClipRect = pLabel->GetRect();
            pLabel->DrawWithChildren(oDrawer);
        }
        // Emptied inside the timed loop, as on the plain side. Otherwise the recorded quads would
        // pile up from frame to frame and both memory and time would grow.
        r.m_oRecorder.m_vBatches.clear();
        r.m_oRecorder.m_vQuads.clear();
        r.m_oRecorder.m_vQuadLists.clear();
    }
}

void BM_PlainTextsWrappedOnce(benchmark::State& state)
{
    xSLabels& r = Labels();
    for (auto _ : state)
    {
        for (unsigned i = 0; i < c_uLabels; ++i)
        {
            xCUiDrawer oDrawer(&r.m_oRecorder);
            oDrawer.m_oClipRect = r.m_vpLabels[i]->GetRect();
            // The line breaks are already in the string, so this call has only to place and draw
            // it, in a box as large as the label.
            oDrawer.Draw2DTextInRect(xCTStr<char>(r.m_vWrapped[i].c_str()), xCVec2(0.0f, 0.0f), xCVec2(300.0f, 60.0f),
                                     xEGfxAlign::Left, xEGfxAlign::Center, xColors::White,
                                     xCTResourcePtr<xCFont>(&r.m_oFont), 1.0f, false);
        }
        r.m_oRecorder.m_vBatches.clear();
        r.m_oRecorder.m_vQuads.clear();
        r.m_oRecorder.m_vQuadLists.clear();
    }
}
} // namespace

BENCHMARK(BM_KmLabelsPainted);
BENCHMARK(BM_PlainTextsWrappedOnce);
