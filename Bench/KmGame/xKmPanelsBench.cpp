// Reading panels and the licence viewer drawn per frame into a counting 2-D
// module: a 5,000-word panel page painted through the panel's unveil
// against the same label painted without a modifier; and a 64 KB licence
// text scrolled every frame through the viewer's paint of the lines in view
// against plain code that draws the visible lines of the same wrapped text
// one by one. Each reports its allocations per frame after the first.
#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIEvents.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUISkiningInfo.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"
#include "Game/Panels/xKmPanelGo.h"
#include "Game/Panels/xKmSlaText.h"
#include "Tests/Support/xAllocationCountValue.h"
#include "Common/Render/Module/x2dRenderModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFont.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
// Used for the view, the page and the wrapping of the licence alike, so the wrapped lines fit the
// label they are drawn in.
constexpr int c_iWidth = 960;

// Counts the quads and builds the triangle batches as a GL back end would,
// into storage it keeps: the frame's own allocations are what is counted.
class xCCounting2dModule : public xI2dRenderModule
{
public:
    xCTStr<char> GetName() const override { return "counting 2D"_xs; }
    void Draw2DTexures(xCTResourcePtr<xCTexture> const&, xC2dUvRect const* rects, unsigned count, bool) override
    {
        // Quads drawn while the clip area is empty are left out of both the count and the batches.
        if (IsClippedAway())
            return;
        m_uQuads += count;
        // Fill may take fewer quads than offered. Its result moves the start forward, so a large
        // draw is split over several batches; each call has to take at least one quad for the loop
        // to end.
        for (unsigned uDone = 0; uDone < count;)
            uDone += m_oVertices.Fill(rects + uDone, count - uDone);
    }
    // Lines and fans are ignored, so the quads/frame counter covers textured quads only.
    void Draw2DLine(xCVec2 const&, xCVec2 const&, float, xCColor const&) override {}
    void Draw2DTriangleFan(xCVec2 const*, unsigned, float, xCColor const&) override {}
    void Enable2dClipping(xCTResourcePtr<xCGfxView> const&, xCInt2 const& pos, xCInt2 const& size) override
    {
        // The base class works out the clipped area from the view size. The resulting scissor is
        // dropped because there is no GL state to set.
        xCIntRect oScissor;
        _BeginClipping(m_u2View, pos, size, oScissor);
    }
    void Disable2dClipping() override { _EndClipping(); }
    xCTResourcePtr<xCTexture> const& _GetWhiteTexture() const override { return m_pWhite; }

    // The height repeats c_iView, which is declared further down. The two have to change together.
    xCUInt2 m_u2View{c_iWidth, 540};
    xCTResourcePtr<xCTexture> m_pWhite;
    xC2dQuadVertices m_oVertices;
    std::size_t m_uQuads = 0;
};
constexpr int c_iView = 540;

// One set of widgets serves all four benchmarks, so the page and the licence text are built and
// wrapped once, outside the timed loops.
struct xSPanelsBench
{
    xSPanelsBench()
    {
        xStartReflectionForTests();
        m_oRenderWindow.SetPixelSize(xCUInt2(c_iWidth, c_iView));
        m_pDesktop = m_pMgr->_AddDesktop(&m_oRenderWindow);
        m_oRenderWindow.m_pDesktop = m_pDesktop;
        m_pDesktop->SetSize(c_iWidth, c_iView, true);
        std::vector<unsigned> vCodes = xCodeRange(32, 126);
        vCodes.push_back(0xA0);
        xLoadTestFont(m_oFont, xTestFontDescriptor(12, 10, xMonospaceGlyphs(vCodes, 8, 8, 12, 0, 0)),
                      xCUInt2(256, 256));
        m_pMgr->_LoadFonts();
        m_pMgr->GetSkin()->SetFont(xCTResourcePtr<xCFont>(&m_oFont));

        // The page: 5,000 words.
        std::string sPage;
        // Every 13th word ends a line, which gives 384 full lines and a last one of 8 words.
        for (int i = 0; i < 5000; ++i)
            sPage += (i % 13 == 12) ? "moor\n" : "moor ";
        m_pPage = m_pDesktop->AddLabel(xCTStr<char>(sPage.c_str()), false);
        m_pPage->SetFont(xCTResourcePtr<xCFont>(&m_oFont));
        m_pPage->SetSize(c_iWidth, c_iView, true);

        // The licence: 64 KB with tabs, wrapped once as the viewer wraps it.
        std::string sLicence;
        // Stops at the first clause that reaches 65,536 bytes, so the text runs over by less than
        // one clause.
        for (int i = 0; sLicence.size() < 65536; ++i)
            sLicence += std::to_string(i) + ".\tThe licence clause that the viewer scrolls through, long enough to wrap.\n";
        xCTString<wchar_t> sText;
        xKmDecodeLicenceText(reinterpret_cast<xUInt8 const*>(sLicence.data()), xUInt32(sLicence.size()), sText);
        m_pLicence = m_pDesktop->AddLabel(xCTStr<char>(), false);
        m_pLicence->SetFont(xCTResourcePtr<xCFont>(&m_oFont));
        // The line breaks are already in the text from xKmWrapLicenceText. Another wrap by the
        // label could break lines where m_vStarts has no entry.
        m_pLicence->SetTextAutoLineFeed(false);
        xCTString<wchar_t> sWrapped;
        xInt32 const iHeight = xKmWrapLicenceText(m_oFont, sText, c_iWidth, 1.0f, sWrapped);
        m_pLicence->m_sWideText = sWrapped;
        // The label is as tall as the whole wrapped text, not the view. Scrolling moves the
        // drawer's origin over it.
        m_pLicence->SetSize(c_iWidth, iHeight, true);
        m_iLicenceHeight = iHeight;
        // Computed from the label's own string, the one later drawn. Changing that text means
        // computing the starts again.
        xKmComputeLicenceLineStarts(m_pLicence->m_sWideText, m_vStarts);
        // The plain code's own lines.
        xCTStr<wchar_t> const sAll = m_pLicence->m_sWideText;
        std::size_t uStart = 0;
        // Runs one step past the last character so that a final line without a newline is kept:
        // "ab\ncd" gives "ab" at i = 2 and "cd" at i = 5.
        for (std::size_t i = 0; i <= sAll.GetLength(); ++i)
            if (i == sAll.GetLength() || sAll.Sz()[i] == L'\n')
            {
                m_vLines.emplace_back(sAll.Sz() + uStart, i - uStart);
                uStart = i + 1;
            }
    }
    // The destructor body runs before the members are destroyed, so the font and the render window
    // still exist while the manager goes down.
    ~xSPanelsBench() { delete m_pMgr; }

    void Clear() { m_oRecorder.m_uQuads = 0; }

    xCFont m_oFont;
    xCTestRenderWindow m_oRenderWindow;
    xCUIWindowMgr* m_pMgr = new xCUIWindowMgr();
    xCUIDesktop* m_pDesktop = nullptr;
    xCUILabel* m_pPage = nullptr;
    xCUILabel* m_pLicence = nullptr;
    xInt32 m_iLicenceHeight = 0;
    xCTVector<xUInt32> m_vStarts;
    std::vector<std::wstring> m_vLines;
    xCCounting2dModule m_oRecorder;
    xCKmPanelGo m_oPanel;
};

xSPanelsBench& Bench()
{
    // Built on first use and shared from then on. A benchmark that changes a widget has to restore
    // it for the next one.
    static xSPanelsBench s_oBench;
    return s_oBench;
}

// Runs one frame untimed, then times the rest and averages their quads and allocations. The
// callback gets the frame number: 0 for the untimed frame, then 1, 2, 3 and so on.
template <class F>
void Frames(benchmark::State& state, F const& frame)
{
    xSPanelsBench& r = Bench();
    // Lets buffers that are kept between frames grow here, so their first allocations don't count.
    // The quads of this frame are cleared for the same reason.
    frame(0u);
    r.Clear();
    long lAllocations = 0;
    unsigned uFrame = 0;
    std::size_t uQuads = 0;
    for (auto _ : state)
    {
        // Read right around the callback, so only allocations made while drawing are added.
        long const lBefore = g_lBenchAllocations.load();
        frame(++uFrame);
        lAllocations += g_lBenchAllocations.load() - lBefore;
        uQuads += r.m_oRecorder.m_uQuads;
        benchmark::DoNotOptimize(r.m_oRecorder.m_uQuads);
        r.Clear();
    }
    // The divisor falls back to 1 so that a run without frames reports 0 rather than dividing by
    // zero.
    state.counters["quads/frame"] = benchmark::Counter(double(uQuads) / double(uFrame ? uFrame : 1));
    state.counters["allocs/frame"] = benchmark::Counter(double(lAllocations) / double(uFrame ? uFrame : 1));
}

void BM_KmPanelPageUnveiled(benchmark::State& state)
{
    xSPanelsBench& r = Bench();
    r.m_pPage->m_oOnPaint = xCTCall1<xCUIPaintEvent&>(&r.m_oPanel, &xCKmPanelGo::_PaintTextUnveil);
    Frames(state, [&r](unsigned) {
        xCUiDrawer oDrawer(&r.m_oRecorder);
        oDrawer.m_oClipRect = r.m_pPage->GetRect();
        r.m_pPage->DrawWithChildren(oDrawer);
    });
    // BM_PlainPageWithoutModifier draws this same label, so the handler must be taken off again or
    // both would measure the unveil.
    r.m_pPage->m_oOnPaint = xCTCall1<xCUIPaintEvent&>();
}

void BM_PlainPageWithoutModifier(benchmark::State& state)
{
    xSPanelsBench& r = Bench();
    Frames(state, [&r](unsigned) {
        xCUiDrawer oDrawer(&r.m_oRecorder);
        oDrawer.m_oClipRect = r.m_pPage->GetRect();
        r.m_pPage->DrawWithChildren(oDrawer);
    });
}

// The scroll of a frame: down through the text and back.
int Scroll(unsigned frame, int height)
{
    // Kept at 1 or more so that the modulo below never divides by zero when the text fits the
    // view.
    int const iRange = height > c_iView ? height - c_iView : 1;
    int const iStep = int(frame * 7u) % (2 * iRange);
    // Goes up and then back down. For a height of 1,540 the range is 1,000: frame 100 gives step
    // 700 and scroll 700, frame 200 gives step 1,400 and scroll 600.
    return iStep < iRange ? iStep : 2 * iRange - iStep;
}

void BM_KmLicenceScrolled(benchmark::State& state)
{
    xSPanelsBench& r = Bench();
    Frames(state, [&r](unsigned frame) {
        xCUiDrawer oDrawer(&r.m_oRecorder);
        oDrawer.m_oClipRect = xCIntRect(xCInt2(0, 0), xCInt2(c_iWidth, c_iView));
        // The origin moves up by the scroll while the clip rectangle stays on the view, so the
        // text slides beneath a fixed window.
        oDrawer.m_i2Origin = oDrawer.m_i2ClientOrigin = xCInt2(0, -Scroll(frame, r.m_iLicenceHeight));
        xKmDrawLicenceVisibleLines(oDrawer, *r.m_pLicence, r.m_vStarts);
    });
}

void BM_PlainVisibleLines(benchmark::State& state)
{
    xSPanelsBench& r = Bench();
    float const fLine = r.m_oFont.GetLineHeightF();
    xCTResourcePtr<xCFont> const hFont(&r.m_oFont);
    Frames(state, [&](unsigned frame) {
        xCUiDrawer oDrawer(&r.m_oRecorder);
        oDrawer.m_oClipRect = xCIntRect(xCInt2(0, 0), xCInt2(c_iWidth, c_iView));
        float const fScroll = float(Scroll(frame, r.m_iLicenceHeight));
        std::size_t const uFirst = std::size_t(fScroll / fLine);
        for (std::size_t i = uFirst; i < r.m_vLines.size() && float(i) * fLine < fScroll + float(c_iView); ++i)
            oDrawer.Draw2DTextInRect(xCTStr<wchar_t>(r.m_vLines[i].c_str(), unsigned(r.m_vLines[i].size())),
                                     xCVec2(0.0f, float(i) * fLine - fScroll), xCVec2(float(c_iWidth), fLine),
                                     xEGfxAlign::Left, xEGfxAlign::Left, xColors::White, hFont, 1.0f, false);
    });
}
} // namespace

BENCHMARK(BM_KmPanelPageUnveiled);
BENCHMARK(BM_PlainPageWithoutModifier);
BENCHMARK(BM_KmLicenceScrolled);
BENCHMARK(BM_PlainVisibleLines);
