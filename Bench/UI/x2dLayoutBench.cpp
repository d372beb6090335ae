// Layout rectangles: UpdateWindowsRectRec over a 300-element layout of
// labels that measure their text at the zoom their height gives, against a
// plain recursive pass over the same tree doing the same arithmetic and the
// same measures; and reading that layout from ".xb", per element.
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Module/x2dRenderModule.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/Layouts/x2dElementDesc.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUISkiningInfo.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Tests/Support/xAllocationCountValue.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFont.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Its drawing calls do nothing, so no rendering cost can enter the layout times.
class xCQuiet2dModule : public xI2dRenderModule
{
public:
    xCTStr<char> GetName() const override { return "quiet 2D"_xs; }
    void Draw2DTexures(xCTResourcePtr<xCTexture> const&, xC2dUvRect const*, unsigned, bool) override {}
    void Draw2DTriangleFan(xCVec2 const*, unsigned, float, xCColor const&) override {}
    void Enable2dClipping(xCTResourcePtr<xCGfxView> const&, xCInt2 const&, xCInt2 const&) override {}
    void Disable2dClipping() override {}
};

// A label element: its text measured at the zoom of its height.
class xCBenchLabelDesc : public xC2dElementDesc
{
public:
    xCUIWindow* Create2dElement(xCUIWindow& parent) override
    {
        xCUILabel* const pLabel = parent.AddLabel(m_sIdentifier, false);
        // Kept for UpdateWindowsRect, which runs later. Until an element is created the pointer is
        // null and the measuring is skipped.
        m_pLabel = pLabel;
        return pLabel;
    }
    void UpdateWindowsRect(xCIntRect const& root) override
    {
        // The base class goes first, because it sets the height from which the zoom is taken.
        xC2dElementDesc::UpdateWindowsRect(root);
        xCFont const* const pFont = m_pLabel ? m_pLabel->GetFont().Get() : nullptr;
        if (!pFont)
            return;
        // The zoom makes one text line as high as the label: a height of 14 with a line height of
        // 10 would give 1.4. It has to be set before the minimum size is worked out, since that
        // measures the text at this zoom.
        m_pLabel->SetTextZoom(float(m_pLabel->GetHeight()) / pFont->GetLineHeightF());
        m_pLabel->RecalcMinClientSize();
    }
    xCUILabel* m_pLabel = nullptr;
};

// The order of the members matters: the manager is declared after the font and the render window
// it is given pointers to, so it is destroyed before them.
class xCBenchLayout
{
public:
    xCBenchLayout()
    {
        xStartReflectionForTests();
        m_oRenderWindow.SetPixelSize(xCUInt2(1280, 720));
        m_pDesktop = m_oMgr._AddDesktop(&m_oRenderWindow);
        m_oRenderWindow.m_pDesktop = m_pDesktop;
        m_pDesktop->SetSize(1280, 720, true);
        xLoadTestFont(m_oFont, xTestFontDescriptor(10, 8, xMonospaceGlyphs(xCodeRange(32, 126), 8, 8, 10, 0, 0)),
                      xCUInt2(256, 256));
        m_oMgr._LoadFonts();
        // Set after _LoadFonts, so that the test font is the one the skin ends up with and both
        // passes measure with the same glyphs.
        m_oMgr.GetSkin()->SetFont(xCTResourcePtr<xCFont>(&m_oFont));
    }

    xCQuiet2dModule m_oModule;
    xCFont m_oFont;
    xCTestRenderWindow m_oRenderWindow;
    xCUIWindowMgr m_oMgr;
    xCUIDesktop* m_pDesktop = nullptr;
};

// 30 panels of 9 labels under one root: 300 elements.
template <class TLabel>
xC2dElementDesc* BuildLayout()
{
    // A template, so that the rectangle benchmarks can have measuring labels and the reading
    // benchmark plain elements in the same shape. The caller gets the root and deletes it.
    // Counting the root there are 1 + 30 + 270 = 301 elements.
    xC2dElementDesc* const pRoot = new xC2dElementDesc();
    pRoot->m_fPosX = pRoot->m_fPosY = 0.0f;
    pRoot->m_fSizeX = pRoot->m_fSizeY = 1.0f;
    for (int p = 0; p < 30; ++p)
    {
        xC2dElementDesc* const pPanel = new xC2dElementDesc();
        // Positions and sizes are fractions of the parent. Panel 7 falls in column 1 of row 1, at
        // (1/6, 1/5); 0.16 and 0.19 stay just under the cell size of 1/6 by 1/5, so panels do not
        // touch.
        pPanel->m_fPosX = float(p % 6) / 6.0f;
        pPanel->m_fPosY = float(p / 6) / 5.0f;
        pPanel->m_fSizeX = 0.16f;
        pPanel->m_fSizeY = 0.19f;
        pRoot->AddChild(*pPanel);
        for (int l = 0; l < 9; ++l)
        {
            TLabel* const pLabel = new TLabel();
            pLabel->m_sIdentifier = xCTString<char>(("label " + std::to_string(p * 9 + l)).c_str());
            pLabel->m_fPosX = 0.05f;
            pLabel->m_fPosY = float(l) / 9.0f;
            pLabel->m_fSizeX = 0.9f;
            pLabel->m_fSizeY = 0.1f;
            pLabel->m_fPivotY = 0.0f;
            pPanel->AddChild(*pLabel);
        }
    }
    return pRoot;
}

xInt32 R(float v)
{
    // Rounds a non-negative value to the nearest whole number, an exact half going down: 136.8
    // becomes 137, 2.5 stays 2. The cast cuts towards zero, so a negative value would lose its
    // fraction instead.
    xInt32 const t = xInt32(v);
    return v - float(t) > 0.5f ? t + 1 : t;
}

// The plain pass: the same rectangles and measures, written into a flat array.
struct xSPlainElement
{
    float m_fPosX, m_fPosY, m_fSizeX, m_fSizeY;
    // Null for elements that are not labels, which PlainPass then does not measure. Otherwise it
    // points into the description's own string, so the description tree has to outlive the pass.
    char const* m_szText = nullptr;
    std::vector<xSPlainElement> m_vChildren;
};

void PlainPass(xSPlainElement const& e, xCIntRect const& parent, xCFont const& font, std::vector<xCIntRect>& out,
               unsigned& measured)
{
    // Sizes come from the parent's already rounded size, so rounding carries down the tree. In a
    // 1280 by 720 root a panel is 204.8 by 136.8, rounded to 205 by 137, and its labels are 0.1 of
    // 137, thus 14 high.
    xInt32 const w = R(e.m_fSizeX * float(parent.m_i2Size.m_iX)), h = R(e.m_fSizeY * float(parent.m_i2Size.m_iY));
    xCIntRect const r(R(e.m_fPosX * float(parent.m_i2Size.m_iX)), R(e.m_fPosY * float(parent.m_i2Size.m_iY)), w, h);
    // Parents are written before their children, and each position stays relative to its parent.
    out.push_back(r);
    if (e.m_szText)
        measured += font.GetTextDimensions(e.m_szText, float(h) / font.GetLineHeightF()).m_uX;
    for (xSPlainElement const& c : e.m_vChildren)
        PlainPass(c, r, font, out, measured);
}

void ToPlain(xC2dElementDesc const& d, xSPlainElement& out, std::vector<std::string>& texts)
{
    out.m_fPosX = d.m_fPosX;
    out.m_fPosY = d.m_fPosY;
    out.m_fSizeX = d.m_fSizeX;
    out.m_fSizeY = d.m_fSizeY;
    // The type decides, not the identifier: only label descriptions get a text to measure.
    if (dynamic_cast<xCBenchLabelDesc const*>(&d))
        out.m_szText = d.m_sIdentifier.Sz();
    for (xC2dElementDesc const* c : d.GetChildren())
    {
        out.m_vChildren.emplace_back();
        // The reference to the new child stays valid during the call, because the recursion adds
        // to that child's own list and not to this one.
        ToPlain(*c, out.m_vChildren.back(), texts);
    }
}
} // namespace

void BM_LayoutRects_Toolkit(benchmark::State& state)
{
    xCBenchLayout oBench;
    xC2dElementDesc* const pRoot = BuildLayout<xCBenchLabelDesc>();
    pRoot->Build(*oBench.m_pDesktop);
    xCIntRect const oRoot = xC2dElementDesc::GetRootRect();
    // One pass ahead of the loop, so that the timed passes repeat a layout that has already been
    // done once.
    pRoot->UpdateWindowsRectRec(oRoot);
    long lAllocations = 0;
    for (auto _ : state)
    {
        long const lBefore = g_lBenchAllocations.load();
        pRoot->UpdateWindowsRectRec(oRoot);
        lAllocations += g_lBenchAllocations.load() - lBefore;
    }
    benchmark::DoNotOptimize(pRoot->GetWindow()->GetWidth());
    state.counters["news/pass"] = double(lAllocations) / double(state.iterations());
    // The windows are taken down while the desktop still exists, and the descriptions are deleted
    // after them.
    pRoot->Destroy(false);
    delete pRoot;
}
BENCHMARK(BM_LayoutRects_Toolkit);

void BM_LayoutRects_Plain(benchmark::State& state)
{
    xCBenchLayout oBench;
    // Never built into windows here: the descriptions only serve as the source of the plain tree,
    // and the bench supplies the font.
    xC2dElementDesc* const pRoot = BuildLayout<xCBenchLabelDesc>();
    xSPlainElement oPlain;
    std::vector<std::string> vTexts;
    ToPlain(*pRoot, oPlain, vTexts);
    std::vector<xCIntRect> vRects;
    // Room for more than the 301 rectangles of a pass. As clear keeps the capacity, no pass
    // allocates for them.
    vRects.reserve(400);
    unsigned uMeasured = 0;
    xCIntRect const oRoot(0, 0, 1280, 720);
    for (auto _ : state)
    {
        vRects.clear();
        PlainPass(oPlain, oRoot, oBench.m_oFont, vRects, uMeasured);
    }
    benchmark::DoNotOptimize(uMeasured);
    delete pRoot;
}
BENCHMARK(BM_LayoutRects_Plain);

// Reading the 301-element layout (plain elements) from ".xb".
void BM_LayoutReadXb(benchmark::State& state)
{
    xStartReflectionForTests();
    xC2dElementDesc* const pRoot = BuildLayout<xC2dElementDesc>();
    xCMemoryBinaryStream oBytes;
    xISerializable::SaveContentToBinaryStream(*pRoot, oBytes);
    unsigned const uElements = 301;
    for (auto _ : state)
    {
        // Each iteration reads from a fresh stream into a fresh element, so no read position or
        // children remain from the one before. Copying the bytes and destroying the loaded tree
        // are part of the time.
        xCMemoryBinaryStream oRead;
        oRead.Write(oBytes.GetContent().GetData(), oBytes.GetContent().GetCount());
        xC2dElementDesc oLoaded;
        bool const bRead = xISerializable::LoadContentFromBinaryStream(oLoaded, oRead);
        benchmark::DoNotOptimize(bRead);
    }
    state.counters["elements"] = uElements;
    state.counters["per element"] =
        benchmark::Counter(double(uElements) * double(state.iterations()), benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
    state.counters["bytes"] = double(oBytes.GetContent().GetCount());
    delete pRoot;
}
BENCHMARK(BM_LayoutReadXb);
