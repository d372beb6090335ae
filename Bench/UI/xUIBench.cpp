// The toolkit against plain code written for the comparison: one frame of a
// 300-window menu six deep (updates and drawing), a label's title change
// in a 200-window tree with automatic sizes (the relayout cascade), and 50
// wrapped labels drawn a frame against the same text wrapped once. The
// plain code walks the same rectangles, does the same clip arithmetic and
// emits the same quads into the same counting 2-D module.
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Render/Module/x2dRenderModule.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUILayoutWindow.h"
#include "Common/UI/xUILayouter.h"
#include "Common/UI/xUIPictureButton.h"
#include "Common/UI/xUISkiningInfo.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"
#include "Tests/Support/xAllocationCount.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFont.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Counts what it is given and keeps nothing. Both sides of the frame pairs
// call its draws and the plain walk's helpers below: they start on cache-line
// boundaries, so that where the linker puts them does not move one side alone.
class xCCounting2dModule : public xI2dRenderModule
{
public:
    xCTStr<char> GetName() const override { return "counting 2D"_xs; }
    [[gnu::aligned(64)]] void Draw2DTexures(xCTResourcePtr<xCTexture> const&, xC2dUvRect const* rects, unsigned count,
                                            bool) override
    {
        // A draw under an empty clip counts nothing, so quads/frame reports only what could be
        // seen.
        if (IsClippedAway())
            return;
        m_uQuads += count;
        // Reading the last rectangle makes the caller's arithmetic count for something. The test
        // for zero is needed, since count - 1 would wrap round and index far outside the array.
        if (count)
            m_fSink += rects[count - 1].m_v2Max.m_fX;
    }
    void Draw2DTriangleFan(xCVec2 const*, unsigned, float, xCColor const&) override {}
    [[gnu::aligned(64)]] void Enable2dClipping(xCTResourcePtr<xCGfxView> const&, xCInt2 const& pos,
                                               xCInt2 const& size) override
    {
        xCIntRect oScissor;
        // The base class keeps the clip state that IsClippedAway answers from. The scissor
        // rectangle it works out is not needed, as nothing is rendered.
        _BeginClipping(xCUInt2(1280, 720), pos, size, oScissor);
    }
    void Disable2dClipping() override { _EndClipping(); }

    // Never reset, so it sums over all the frames drawn and the benchmarks divide it by their
    // number.
    unsigned m_uQuads = 0;
    float m_fSink = 0.0f;
};

// A manager with one 1280 × 720 desktop, a skin texture and a test font.
class xCBenchDesktop
{
public:
    xCBenchDesktop()
    {
        xStartReflectionForTests();
        m_oRenderWindow.SetPixelSize(xCUInt2(1280, 720));
        m_pDesktop = m_oMgr._AddDesktop(&m_oRenderWindow);
        m_oRenderWindow.m_pDesktop = m_pDesktop;
        m_pDesktop->SetSize(1280, 720, true);
        xLoadTestFont(m_oFont, xTestFontDescriptor(10, 8, xMonospaceGlyphs(xCodeRange(32, 126), 8, 8, 10, 0, 0)),
                      xCUInt2(256, 256));
        // The skin is a texture set up by hand with dimensions and a format but no image, since
        // the counting module never looks at pixels.
        m_oSkin.Lock();
        m_oSkin.SetDimensions(xCUInt2(196, 326));
        m_oSkin.SetPixelFormat(xSTexturePixelFormat::eRGBA8);
        m_oMgr._LoadFonts();
        m_oMgr.GetSkin()->SetFont(xCTResourcePtr<xCFont>(&m_oFont));
        m_oMgr.GetSkin()->SetUiTexture(xCTResourcePtr<xCTexture>(&m_oSkin));
    }

    xCCounting2dModule m_oModule;
    xCFont m_oFont;
    xCTexture m_oSkin;
    xCTestRenderWindow m_oRenderWindow;
    // Declared after the font, the skin and the render window, so the manager that refers to them
    // is destroyed first.
    xCUIWindowMgr m_oMgr;
    xCUIDesktop* m_pDesktop = nullptr;
};

// The plain tree: rectangles in parent client coordinates, margins 5.
struct xSPlainWindow
{
    // The position counts from the parent's client area, which starts 5 inside the parent's
    // corner. For a top window it is the place on the desktop.
    xCIntRect m_oRect;
    std::vector<xSPlainWindow> m_vChildren;
};

[[gnu::aligned(64)]] bool Intersect(xCIntRect const& a, xCIntRect const& b, xCIntRect& out)
{
    int const l = std::max(a.m_i2TopLeft.m_iX, b.m_i2TopLeft.m_iX), t = std::max(a.m_i2TopLeft.m_iY, b.m_i2TopLeft.m_iY);
    int const r = std::min(a.m_i2TopLeft.m_iX + a.m_i2Size.m_iX, b.m_i2TopLeft.m_iX + b.m_i2Size.m_iX);
    int const d = std::min(a.m_i2TopLeft.m_iY + a.m_i2Size.m_iY, b.m_i2TopLeft.m_iY + b.m_i2Size.m_iY);
    // Rectangles that merely touch do not intersect, and then out is left as it was. For example
    // (0, 0) sized 110 by 120 and (100, 100) sized 50 by 50 give (100, 100) sized 10 by 20.
    if (r <= l || d <= t)
        return false;
    out = xCIntRect(l, t, r - l, d - t);
    return true;
}

[[gnu::aligned(64)]] void DrawPlain(xSPlainWindow const& window, xCInt2 const& origin, xCIntRect const& clip,
                                    xI2dRenderModule& module, xCTResourcePtr<xCTexture> const& skin)
{
    // Set for each window before its frame is drawn, as the clip of the window drawn before it
    // would otherwise still hold. Origin is the window's corner on the screen and clip the part of
    // it that may show.
    module.Enable2dClipping(xCTResourcePtr<xCGfxView>(), clip.m_i2TopLeft, clip.m_i2Size);
    xCInt2 const& s = window.m_oRect.m_i2Size;
    module.Draw2DSplitStretchBitmap(skin, xCInt2(0, 0), xCInt2(6, 6), xCInt2(190, 37), xCInt2(196, 43), origin,
                                    xCInt2(origin.m_iX + s.m_iX, origin.m_iY + s.m_iY), xCColor(1, 1, 1, 1));
    xCInt2 const oClient(origin.m_iX + 5, origin.m_iY + 5);
    xCIntRect oArea;
    // When nothing of the client area is visible, the whole subtree is skipped.
    if (!Intersect(xCIntRect(oClient, s), clip, oArea))
        return;
    for (xSPlainWindow const& rChild : window.m_vChildren)
    {
        // From parent coordinates to the screen: a child at (3, 4) in a window at (0, 0) starts at
        // (8, 9), the margin of 5 included.
        xCInt2 const oChild(oClient.m_iX + rChild.m_oRect.m_i2TopLeft.m_iX, oClient.m_iY + rChild.m_oRect.m_i2TopLeft.m_iY);
        xCIntRect oClip;
        if (Intersect(xCIntRect(oChild, rChild.m_oRect.m_i2Size), oArea, oClip))
            DrawPlain(rChild, oChild, oClip, module, skin);
    }
}

// 50 chains of six windows: 300 windows, six deep, the same on both sides.
void BuildMenu(xCUIWindow& desktop, std::vector<xSPlainWindow>& plain)
{
    for (int i = 0; i < 50; ++i)
    {
        // Ten columns 120 apart and five rows 130 apart: chain 13 starts at (360, 130). The last
        // column ends at 1190 and the last row at 640, so all the top windows lie within the
        // desktop.
        xCIntRect const oTop((i % 10) * 120, (i / 10) * 130, 110, 120);
        xCUIWindow* pWindow = desktop.AddWindow();
        pWindow->SetSize(oTop.m_i2Size, true);
        pWindow->SetPosition(oTop.m_i2TopLeft);
        plain.push_back({oTop, {}});
        // Taken anew for each chain, because the next push_back may move the elements. Further
        // down the chain only the children's own lists grow, so the pointer holds until the chain
        // is finished.
        xSPlainWindow* pPlain = &plain.back();
        for (int d = 1; d < 6; ++d)
        {
            // Each level is 8 narrower and 12 lower than the one above, from 92 by 98 at d = 1 to
            // 60 by 50 at d = 5.
            xCIntRect const oRect(3, 4, 100 - 8 * d, 110 - 12 * d);
            pWindow = pWindow->AddWindow();
            pWindow->SetSize(oRect.m_i2Size, true);
            pWindow->SetPosition(oRect.m_i2TopLeft);
            pPlain->m_vChildren.push_back({oRect, {}});
            pPlain = &pPlain->m_vChildren.back();
        }
    }
}

void BM_MenuFrame_Toolkit(benchmark::State& state)
{
    xCBenchDesktop oBench;
    std::vector<xSPlainWindow> vPlain;
    BuildMenu(*oBench.m_pDesktop, vPlain);
    xSTime oTime;
    // One whole frame: the clock advances by a sixtieth of a second, the windows are updated, then
    // the desktop is drawn through a new drawer.
    auto const Frame = [&] {
        oTime.Increment(1.0f / 60.0f);
        oBench.m_oMgr.CallWindowUpdates(oTime);
        xCUiDrawer oDrawer(&oBench.m_oModule);
        oDrawer.RenderDesktopToView(*oBench.m_pDesktop, xCTResourcePtr<xCGfxView>(), &oBench.m_oRenderWindow);
    };
    // Run once untimed, so that work done only on the first frame stays out of the times and the
    // allocation count.
    Frame();
    long lAllocations = 0;
    for (auto _ : state)
    {
        long const lBefore = g_lBenchAllocations.load();
        Frame();
        lAllocations += g_lBenchAllocations.load() - lBefore;
    }
    benchmark::DoNotOptimize(oBench.m_oModule.m_fSink);
    // The module also counted the quads of the untimed frame, hence the one added to the
    // iterations.
    state.counters["quads/frame"] = double(oBench.m_oModule.m_uQuads) / double(state.iterations() + 1);
    state.counters["news/frame"] = double(lAllocations) / double(state.iterations());
}
BENCHMARK(BM_MenuFrame_Toolkit);

void BM_MenuFrame_Plain(benchmark::State& state)
{
    xCBenchDesktop oBench;
    std::vector<xSPlainWindow> vPlain;
    BuildMenu(*oBench.m_pDesktop, vPlain);
    xCTResourcePtr<xCTexture> const hSkin(&oBench.m_oSkin);
    for (auto _ : state)
    {
        xCIntRect const oDesktop(0, 0, 1280, 720);
        for (xSPlainWindow const& rTop : vPlain)
        {
            xCIntRect oClip;
            if (Intersect(rTop.m_oRect, oDesktop, oClip))
                DrawPlain(rTop, rTop.m_oRect.m_i2TopLeft, oDesktop, oBench.m_oModule, hSkin);
        }
        // Ends the clipping once the whole menu is drawn. DrawPlain only ever replaces the clip
        // with the next one.
        oBench.m_oModule.Disable2dClipping();
    }
    benchmark::DoNotOptimize(oBench.m_oModule.m_fSink);
    // No frame was drawn ahead of the loop here, so the iterations alone are the divisor.
    state.counters["quads/frame"] = double(oBench.m_oModule.m_uQuads) / double(state.iterations());
}
BENCHMARK(BM_MenuFrame_Plain);

// ---------------------------------------------------------------------------
// The relayout cascade: 200 windows six deep, automatic sizes, vertical lists.

struct xSPlainNode
{
    // The height stands before the width, and the braces in BuildCascade rely on this order: {10,
    // 40, {}} is a label 10 high and 40 wide.
    int m_iMinHeight = 0;
    int m_iMinWidth = 0;
    std::vector<xSPlainNode> m_vChildren;
    // Results, written by LayoutPlain and read by the parent's turn. They stay last so that the
    // braced lists can leave them out.
    int m_iWidth = 0, m_iHeight = 0;
};

// The same sizes the vertical lists give, computed once bottom-up.
void LayoutPlain(xSPlainNode& node)
{
    int iWidth = node.m_iMinWidth, iHeight = 0;
    for (xSPlainNode& rChild : node.m_vChildren)
    {
        // Children first, since the parent's size is made from theirs: the widest child sets the
        // width and the heights add up. Each node then adds 10 for its two margins of 5. A label
        // of 40 by 10 becomes 50 by 20; seven of them above an empty level of 10 by 10 make 60 by
        // 160.
        LayoutPlain(rChild);
        iWidth = std::max(iWidth, rChild.m_iWidth);
        iHeight += rChild.m_iHeight;
    }
    node.m_iWidth = iWidth + 10;
    node.m_iHeight = std::max(iHeight, node.m_iMinHeight) + 10;
}

// 5 branches of 40 windows: a chain six deep whose levels hold the rest.
xCUILabel* BuildCascade(xCUIWindow& desktop, xSPlainNode& plain)
{
    xCUILabel* pDeepest = nullptr;
    // The plain node passed in stands for this root window, so its size can be compared with the
    // root width of the toolkit.
    xCUIWindow& rRoot = *desktop.AddLayoutWindow(xIUILayouter::VertMini);
    for (int b = 0; b < 5; ++b)
    {
        xCUIWindow* pLevel = rRoot.AddLayoutWindow(xIUILayouter::VertMini);
        plain.m_vChildren.push_back({});
        xSPlainNode* pPlain = &plain.m_vChildren.back();
        for (int d = 0; d < 5; ++d)
        {
            for (int k = 0; k < 7; ++k)
            {
                // Seven labels go into each of five nested levels, and the plain tree receives a
                // node for each in the same order.
                xCUILabel* const pLabel = pLevel->AddLabel("label"_xs, false);
                pPlain->m_vChildren.push_back({10, 40, {}});
                // Overwritten for each label, so what is returned is the last label of the fifth
                // level in the last branch: the one with the longest way up to the root.
                pDeepest = pLabel;
            }
            // Added after the labels, so the next level is the last child. After the fifth round
            // this leaves an empty level at the bottom, which the plain benchmark has to step
            // over.
            pLevel = pLevel->AddLayoutWindow(xIUILayouter::VertMini);
            pPlain->m_vChildren.push_back({});
            pPlain = &pPlain->m_vChildren.back();
        }
    }
    return pDeepest;
}

void BM_TitleChange_Toolkit(benchmark::State& state)
{
    xCBenchDesktop oBench;
    xSPlainNode oPlain;
    xCUILabel* const pLabel = BuildCascade(*oBench.m_pDesktop, oPlain);
    bool bLong = false;
    xCUIWindow const* const pRoot = oBench.m_pDesktop->GetChildren().GetLast();
    pLabel->SetTitle("a longer label text"_xs);
    // Both widths are read before the timing and reported as counters, to show whether a change of
    // the deepest title gets as far as the root.
    int const iLongWidth = pRoot->GetWidth();
    pLabel->SetTitle("label"_xs);
    int const iShortWidth = pRoot->GetWidth();
    for (auto _ : state)
    {
        // Alternating makes every iteration a real change. The short title was set last above, so
        // the first iteration already changes it.
        bLong = !bLong;
        pLabel->SetTitle(bLong ? "a longer label text"_xs : "label"_xs);
    }
    benchmark::DoNotOptimize(pLabel->GetWidth());
    state.counters["root width long"] = iLongWidth;
    state.counters["root width short"] = iShortWidth;
}
BENCHMARK(BM_TitleChange_Toolkit);

void BM_TitleChange_Plain(benchmark::State& state)
{
    xCBenchDesktop oBench;
    xSPlainNode oPlain;
    // Called for the plain tree it fills; the windows it makes are not touched again.
    BuildCascade(*oBench.m_pDesktop, oPlain);
    // The deepest level holding labels; its last child is the empty level below.
    xSPlainNode* pLevel = &oPlain;
    // Follows the last child down as long as that child has children itself. It stops at the level
    // whose last child is the empty one.
    while (!pLevel->m_vChildren.empty() && !pLevel->m_vChildren.back().m_vChildren.empty())
        pLevel = &pLevel->m_vChildren.back();
    // The last child is the empty level, so the one before it is the last label: index 6 of the
    // eight children. It is the same label the toolkit side changes.
    xSPlainNode* const pDeepest = &pLevel->m_vChildren[pLevel->m_vChildren.size() - 2];
    bool bLong = false;
    for (auto _ : state)
    {
        bLong = !bLong;
        // The widths of the two titles, 19 and 5 characters at 8 pixels each. With the long one
        // the label is 162 wide and each of the six ancestors adds 10, so the root becomes 222;
        // with the short one it is 110.
        pDeepest->m_iMinWidth = bLong ? 19 * 8 : 5 * 8;
        LayoutPlain(oPlain);
    }
    benchmark::DoNotOptimize(oPlain.m_iWidth);
}
BENCHMARK(BM_TitleChange_Plain);

// ---------------------------------------------------------------------------
// 50 wrapped labels a frame.

char const c_szParagraph[] = "The lamp gutters and the hall beyond the door is darker than it was a moment ago";

void BM_WrappedLabels_Toolkit(benchmark::State& state)
{
    xCBenchDesktop oBench;
    for (int i = 0; i < 50; ++i)
    {
        xCUILabel* const pLabel = oBench.m_pDesktop->AddLabel(xCTStr<char>(c_szParagraph), false);
        pLabel->SetSize(160, 60, true);
        // Five columns 250 apart and ten rows 70 apart: label 7 is at (500, 70). The last row ends
        // at 690, so all the labels are on the desktop and none is clipped away.
        pLabel->SetPosition(xCInt2((i % 5) * 250, (i / 5) * 70));
    }
    for (auto _ : state)
    {
        // Only drawing is timed here; the windows get no updates between the frames.
        xCUiDrawer oDrawer(&oBench.m_oModule);
        oDrawer.RenderDesktopToView(*oBench.m_pDesktop, xCTResourcePtr<xCGfxView>(), nullptr);
    }
    benchmark::DoNotOptimize(oBench.m_oModule.m_fSink);
}
BENCHMARK(BM_WrappedLabels_Toolkit);

void BM_WrappedLabels_Plain(benchmark::State& state)
{
    xCBenchDesktop oBench;
    xCTString<char> sStorage;
    // Wrapped once, to the labels' width of 160, before the timing starts. The loop draws the
    // finished lines, so it shows the cost of drawing without that of wrapping.
    xCTString<char> const sWrapped(oBench.m_oFont.ComputeWrappedText(xCTStr<char>(c_szParagraph), sStorage, 160, 1.0f));
    xCTResourcePtr<xCFont> const hFont(&oBench.m_oFont);
    for (auto _ : state)
        for (int i = 0; i < 50; ++i)
        {
            // The same grid as the toolkit's labels, so both sides place the text alike.
            xCVec2 const v2Pos(float((i % 5) * 250), float((i / 5) * 70));
            oBench.m_oModule.Enable2dClipping(xCTResourcePtr<xCGfxView>(), xCInt2(0, 0), xCInt2(1280, 720));
            oBench.m_oModule.Draw2DTextInRect(sWrapped, v2Pos, xCVec2(160, 60), xEGfxAlign::Left, xEGfxAlign::Center,
                                              xCColor(0, 0, 0, 1), hFont, 1.0f, false, nullptr);
        }
    benchmark::DoNotOptimize(oBench.m_oModule.m_fSink);
}
BENCHMARK(BM_WrappedLabels_Plain);
} // namespace

// ---------------------------------------------------------------------------
// One frame's pointer injection into the 300-window menu: the hover walk,
// the tooltip of the window under the pointer and the quit of the windows it
// left, the pointer alternating between two chains; against a plain
// recursive hit-test walk over the same rectangles that does the same three
// things: it marks the windows under the pointer, quits the marked ones it
// left and moves a plain tooltip to the deepest window hit.

namespace
{
// The plain hover state: a mark per window and one tooltip.
struct xSPlainHover
{
    // Works on its own copy of the tree, as hovering has to write a mark into each window.
    explicit xSPlainHover(std::vector<xSPlainWindow> const& windows) { Mirror(windows, m_vWindows); }
    struct xSWindow
    {
        xCIntRect m_oRect;
        bool m_bInside = false;
        char const* m_szTip = "tip";
        std::vector<xSWindow> m_vChildren;
    };
    static void Mirror(std::vector<xSPlainWindow> const& from, std::vector<xSWindow>& to)
    {
        for (xSPlainWindow const& rWindow : from)
        {
            to.push_back({rWindow.m_oRect, false, "tip", {}});
            // The copy just added is filled at once. The recursion appends to its own list of
            // children, so the reference stays valid meanwhile.
            Mirror(rWindow.m_vChildren, to.back().m_vChildren);
        }
    }
    void Quit(xSWindow& window)
    {
        // A window is marked only on the way down from its parent, so an unmarked child has no
        // marked windows below it and need not be visited.
        window.m_bInside = false;
        for (xSWindow& rChild : window.m_vChildren)
            if (rChild.m_bInside)
                Quit(rChild);
        // The tooltip is hidden only if this window still owns it. When another chain has already
        // taken it over in the same walk, it must stay up.
        if (m_pTipOwner == &window)
        {
            m_pTipOwner = nullptr;
            m_bTipShown = false;
        }
    }
    // Children topmost first: the first one under p takes it, the marked others are quit.
    bool Walk(std::vector<xSWindow>& children, xCInt2 const& p)
    {
        bool bTaken = false;
        // From the last child, which lies on top, to the first. The loop goes on after a hit,
        // because windows marked in an earlier frame may still come and must be quit.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
        {
            xCInt2 const r(p.m_iX - it->m_oRect.m_i2TopLeft.m_iX, p.m_iY - it->m_oRect.m_i2TopLeft.m_iY);
            xCInt2 const& s = it->m_oRect.m_i2Size;
            // The left and top edges are outside, the right and bottom ones inside: a width of 110
            // accepts 1 to 110. PlainDeepest uses the same limits, and the two must agree for the
            // check in SameHover to mean anything.
            if (!bTaken && r.m_iX > 0 && r.m_iY > 0 && r.m_iX <= s.m_iX && r.m_iY <= s.m_iY)
            {
                // Taking off the margin of 5 turns window coordinates into those of its client
                // area, in which its children are placed.
                Over(*it, xCInt2(r.m_iX - 5, r.m_iY - 5));
                bTaken = true;
            }
            else if (it->m_bInside)
                Quit(*it);
        }
        return bTaken;
    }
    void Over(xSWindow& window, xCInt2 const& p)
    {
        window.m_bInside = true;
        // Walk runs first and tells whether a child took the pointer; only the deepest window hit
        // goes on to take the tooltip. If it owns the tooltip already, nothing is written, so a
        // resting pointer does not move it.
        if (!Walk(window.m_vChildren, p) && m_pTipOwner != &window)
        {
            m_pTipOwner = &window;
            m_szTip = window.m_szTip;
            m_i2Tip = xCInt2(p.m_iX + 16, p.m_iY + 16);
            m_bTipShown = true;
        }
    }

    std::vector<xSWindow> m_vWindows;
    // Points into m_vWindows, so that tree must keep its shape as long as the pointer is in use.
    xSWindow const* m_pTipOwner = nullptr;
    char const* m_szTip = nullptr;
    xCInt2 m_i2Tip;
    bool m_bTipShown = false;
};

void GiveTooltips(xCUIWindow& window)
{
    // The whole subtree gets one, so whichever window turns out to be the deepest under the
    // pointer has a tooltip to show.
    window.SetToolTip("tip"_xs);
    for (xCUIWindow* pChild = window.GetChildren().GetFirst(); pChild; pChild = pChild->GetNext())
        GiveTooltips(*pChild);
}

// The points lie in chains 0 and 11, each 60 right of and below the chain's corner, so both reach
// the sixth window. Going to chain 11, the walk meets the new chain first and quits the old one
// after; going back, the old one is quit first. The alternation thus covers both orders.
xCInt2 const c_ai2PointerPoints[2] = {xCInt2(60, 60), xCInt2(180, 190)};

// The deepest plain window under p and its rectangle on the screen.
xSPlainHover::xSWindow const* PlainDeepest(std::vector<xSPlainHover::xSWindow> const& children, xCInt2 const& p,
                                           xCInt2 const& origin, xCIntRect& rect)
{
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        xCInt2 const r(p.m_iX - it->m_oRect.m_i2TopLeft.m_iX, p.m_iY - it->m_oRect.m_i2TopLeft.m_iY);
        xCInt2 const& s = it->m_oRect.m_i2Size;
        if (r.m_iX <= 0 || r.m_iY <= 0 || r.m_iX > s.m_iX || r.m_iY > s.m_iY)
            continue;
        xCInt2 const oScreen(origin.m_iX + it->m_oRect.m_i2TopLeft.m_iX, origin.m_iY + it->m_oRect.m_i2TopLeft.m_iY);
        // Each level that is hit overwrites rect, so it ends up as the deepest one's. For the
        // point (60, 60) the corners are (0, 0), (8, 9), (16, 18), (24, 27), (32, 36) and at last
        // (40, 45), with a size of 60 by 50.
        rect = xCIntRect(oScreen, s);
        xSPlainHover::xSWindow const* const pDeeper =
            PlainDeepest(it->m_vChildren, xCInt2(r.m_iX - 5, r.m_iY - 5), xCInt2(oScreen.m_iX + 5, oScreen.m_iY + 5), rect);
        // If no child is hit, the window itself is the deepest.
        return pDeeper ? pDeeper : &*it;
    }
    return nullptr;
}

// Both sides after a frame at p: the same window hovered (by its rectangle
// on the screen) and its tooltip showing.
bool SameHover(xCBenchDesktop& bench, xSPlainHover& plain, xCInt2 const& p)
{
    // Moves the pointer on both sides before comparing, so each call also advances both hover
    // states by one frame.
    bench.m_oMgr._InjectMouseInformation(bench.m_pDesktop, p, xCUIMouseBtnStatus());
    plain.Walk(plain.m_vWindows, p);
    xCIntRect oPlainRect;
    xSPlainHover::xSWindow const* const pPlain = PlainDeepest(plain.m_vWindows, p, xCInt2(0, 0), oPlainRect);
    xCUIWindow const* const pOver = bench.m_oMgr.MouseIsOverWindowThisFrame();
    xCUIWindow const* const pLabel = bench.m_oMgr._GetToolTipLabel();
    // The two trees share no identity, so windows are matched by their screen rectangles. If
    // either side hovers nothing, the result is false.
    return pPlain && pOver && oPlainRect == xCIntRect(pOver->ComputeScreenPosition(), pOver->GetSize()) &&
           plain.m_pTipOwner == pPlain && plain.m_bTipShown && bench.m_oMgr.GetToolTipOwner() == pOver && pLabel &&
           pLabel->IsVisible();
}
} // namespace

void BM_PointerFrame_Toolkit(benchmark::State& state)
{
    xCBenchDesktop oBench;
    std::vector<xSPlainWindow> vPlain;
    BuildMenu(*oBench.m_pDesktop, vPlain);
    for (xCUIWindow* pTop = oBench.m_pDesktop->GetChildren().GetFirst(); pTop; pTop = pTop->GetNext())
        GiveTooltips(*pTop);
    xCUIMouseBtnStatus const oNone;
    unsigned uFrame = 0;
    // Checked first against the plain walk, then from where the check left it.
    xSPlainHover oCheck(vPlain);
    // Four frames visit each point twice, so entering a chain, leaving it and coming back are all
    // compared. On a mismatch the benchmark reports an error and returns without timing anything.
    for (int i = 0; i < 4; ++i)
        if (!SameHover(oBench, oCheck, c_ai2PointerPoints[i & 1]))
        {
            state.SkipWithError("the toolkit hovers another window than the plain walk");
            return;
        }
    long lAllocations = 0;
    for (auto _ : state)
    {
        long const lBefore = g_lBenchAllocations.load();
        // The check ended on the second point and this starts with the first, so even the first
        // timed frame moves the pointer to the other chain.
        oBench.m_oMgr._InjectMouseInformation(oBench.m_pDesktop, c_ai2PointerPoints[uFrame++ & 1u], oNone);
        lAllocations += g_lBenchAllocations.load() - lBefore;
    }
    benchmark::DoNotOptimize(oBench.m_oMgr.MouseIsOverWindowThisFrame());
    state.counters["news/frame"] = double(lAllocations) / double(state.iterations());
}
BENCHMARK(BM_PointerFrame_Toolkit);

void BM_PointerFrame_Plain(benchmark::State& state)
{
    xCBenchDesktop oBench;
    std::vector<xSPlainWindow> vPlain;
    BuildMenu(*oBench.m_pDesktop, vPlain);
    xSPlainHover oHover(vPlain);
    unsigned uFrame = 0;
    for (auto _ : state)
    {
        oHover.Walk(oHover.m_vWindows, c_ai2PointerPoints[uFrame++ & 1u]);
        benchmark::DoNotOptimize(oHover.m_pTipOwner);
        // Makes the compiler treat the marks and the tooltip fields as read, so their writes
        // cannot be left out or merged across frames.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(oHover.m_szTip);
}
BENCHMARK(BM_PointerFrame_Plain);

// Pad navigation among 200 picture buttons in four levels: 10 panels of 5
// rows of 4 buttons, the focus moving right and turning back at the end.
void BM_PadNavigation(benchmark::State& state)
{
    xCBenchDesktop oBench;
    xCUIWindow* const pMenu = oBench.m_pDesktop->AddWindow();
    pMenu->SetSize(1280, 720, true);
    xCUIWindow* pFirst = nullptr;
    for (int p = 0; p < 10; ++p)
    {
        xCUIWindow* const pPanel = pMenu->AddWindow();
        pPanel->SetSize(120, 700, true);
        // Panels are 120 wide and 125 apart, so the tenth ends at 1245, within the menu's 1280.
        // The rows and buttons below are likewise spaced a little wider than their size, so that
        // neighbours never overlap.
        pPanel->SetPosition(xCInt2(p * 125, 0));
        for (int r = 0; r < 5; ++r)
        {
            xCUIWindow* const pRow = pPanel->AddWindow();
            pRow->SetSize(110, 130, true);
            pRow->SetPosition(xCInt2(0, r * 135));
            for (int b = 0; b < 4; ++b)
            {
                xCUIPictureButton* const pButton = pRow->AddPictureButton(xCTResourcePtr<xCTexture>());
                pButton->SetSize(25, 100, true);
                pButton->SetPosition(xCInt2(b * 27, 0));
                // Set on the buttons alone; the menu, panels and rows merely contain them.
                pButton->SetFlags(xCUIWindow::eFlagPadNavigable, true);
                // Keeps the first button made, the leftmost in the top row of the first panel.
                pFirst = pFirst ? pFirst : pButton;
            }
        }
    }
    // The walk needs a starting point: each step below begins at the window that has the focus.
    pFirst->SetFocus();
    xCVec2 const oRight(1.0f, 0.0f), oLeft(-1.0f, 0.0f);
    bool bRight = true;
    for (auto _ : state)
    {
        xCUIWindow* const pBefore = oBench.m_oMgr.GetFocus();
        xCUIWindow* const pAfter = pMenu->HandleChildrenKeyboardNavigation(bRight ? oRight : oLeft);
        // Getting back the window that already had the focus means there was nothing further that
        // way, so the next iteration goes the other way. These steps without a move are timed as
        // well.
        if (pAfter == pBefore)
            bRight = !bRight;
        benchmark::DoNotOptimize(pAfter);
    }
}
BENCHMARK(BM_PadNavigation);
