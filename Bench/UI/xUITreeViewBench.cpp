// A tree view of 10,000 items (100 folders of 99 leaves): building it (add
// by add, and in one batch of adds), and one frame of drawing through a clip
// that shows 40 rows, against plain code
// doing the same with a vector-of-children tree (the same minimum-size upkeep
// per add, the same row walk stopped at the clip, the same rectangle and
// text calls into the recording 2-D module).
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/Panels/xUITreeView.h"
#include "Common/UI/xUISkiningInfo.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"
#include "Tests/Support/xRecording2dModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFont.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Times building and drawing the same tree twice, once with the UI tree view and once with plain
// structs, so that each pair of results can be compared. All the benchmarks share one fixture that
// holds the font, the labels and the recorder. The builders read ready-made labels from it, so
// formatting text is not part of the timing. The frame benchmarks build their tree once before the
// loop and then draw it again and again, emptying the shared recorder before each frame.
constexpr unsigned c_uFolders = 100;
constexpr unsigned c_uLeaves = 99;
constexpr int c_iRow = 10;

struct xSTreeBench
{
    xSTreeBench()
    {
        xStartReflectionForTests();
        xLoadTestFont(m_oFont, xTestFontDescriptor(c_iRow, 8, xMonospaceGlyphs(xCodeRange(32, 126), 8, 8, c_iRow, 0, 0)),
                      xCUInt2(256, 256));
        m_oMgr.GetSkin()->SetFont(xCTResourcePtr<xCFont>(&m_oFont));
        char ac[32];
        for (unsigned f = 0; f < c_uFolders; ++f)
        {
            std::snprintf(ac, sizeof(ac), "Folder %u", f);
            m_vsFolders.push_back(ac);
            for (unsigned l = 0; l < c_uLeaves; ++l)
            {
                std::snprintf(ac, sizeof(ac), "Leaf %u.%u", f, l);
                m_vsLeaves.push_back(ac);
            }
        }
    }
    // The skin is handed a pointer to this font, so the font is declared before the manager and
    // destroyed after it.
    xCFont m_oFont;
    xCUIWindowMgr m_oMgr;
    xCRecording2dModule m_oRecorder;
    std::vector<std::string> m_vsFolders;
    // Leaves of all folders in one flat run: leaf l of folder f is at f * c_uLeaves + l, so leaf 5
    // of folder 2 is at 2 * 99 + 5 = 203.
    std::vector<std::string> m_vsLeaves;
};

xSTreeBench& Bench()
{
    // Built on the first call and kept until the program ends. Benchmarks call Bench() before
    // their loop so that this setup is never timed.
    static xSTreeBench s_oBench;
    return s_oBench;
}

void BuildTree(xCUITreeView& tree)
{
    xSTreeBench& b = Bench();
    for (unsigned f = 0; f < c_uFolders; ++f)
    {
        xCUITreeViewItem* const pFolder = tree.Add(xCTStr<char>(b.m_vsFolders[f].c_str()), true);
        for (unsigned l = 0; l < c_uLeaves; ++l)
            tree.AddChild(*pFolder, xCTStr<char>(b.m_vsLeaves[f * c_uLeaves + l].c_str()), true);
    }
}

// Without this the calls recorded by earlier frames would pile up over the iterations. Both frame
// benchmarks run it inside the loop, so both carry its cost.
void ClearRecorder(xCRecording2dModule& r)
{
    r.m_vQuads.clear();
    r.m_vQuadLists.clear();
    r.m_vBatches.clear();
}

void DrawFrame(xCUITreeView& tree)
{
    xSTreeBench& b = Bench();
    ClearRecorder(b.m_oRecorder);
    xCUiDrawer oDrawer(&b.m_oRecorder);
    oDrawer.m_oClipRect = xCIntRect(0, 0, 300, 40 * c_iRow);
    tree.Draw(oDrawer);
}

// The plain tree.
struct xSPlainItem
{
    std::string m_sText;
    bool m_bOpen = true;
    unsigned m_uDepth = 0;
    xSPlainItem* m_pParent = nullptr;
    // Children are held by pointer so that an item keeps its address when the vector grows; Add
    // returns raw pointers and m_pParent relies on them.
    std::vector<std::unique_ptr<xSPlainItem>> m_vChildren;
};

struct xSPlainTree
{
    // Never drawn and not counted as a row. The folders point back to it through m_pParent, so a
    // tree must not be moved once it has items.
    xSPlainItem m_oRoot;
    unsigned m_uRows = 0;
    int m_iMinHeight = 0;
    xSPlainItem* Add(xSPlainItem& parent, std::string const& text)
    {
        parent.m_vChildren.push_back(std::make_unique<xSPlainItem>());
        xSPlainItem* const p = parent.m_vChildren.back().get();
        p->m_sText = text;
        p->m_pParent = &parent;
        p->m_uDepth = parent.m_uDepth + 1;
        // A new row counts only if every ancestor up to the root is open. Here all are, so 100
        // folders and 9,900 leaves give 10,000 rows and a minimum height of 100,000.
        bool bShown = true;
        for (xSPlainItem const* q = &parent; q; q = q->m_pParent)
            bShown = bShown && q->m_bOpen;
        if (bShown)
            m_iMinHeight = int(++m_uRows) * c_iRow;
        return p;
    }
    // Draws depth first, with y shared by the whole recursion as the next free row. False means
    // the clip's bottom was passed, and it unwinds every level at once, so the remaining rows are
    // not visited.
    bool DrawItem(xC2dDrawer& drawer, xSPlainItem& item, int x, int& y, xCIntRect const& clip, xCFont const& font)
    {
        if (&item != &m_oRoot)
        {
            // The test is strict: with a clip from 0 to 400, a row at y = 400 is still drawn and
            // the one at 410 ends the walk.
            if (y > clip.m_i2TopLeft.m_iY + clip.m_i2Size.m_iY)
                return false;
            drawer.Draw2DText(xCTStr<char>(item.m_sText.c_str()), xCVec2(float(x), float(y)), xColors::Black,
                              xCTResourcePtr<xCFont>(const_cast<xCFont*>(&font)), 1.0f);
            y += c_iRow;
        }
        if (item.m_bOpen)
            for (auto& pChild : item.m_vChildren)
                if (!DrawItem(drawer, *pChild, x + 15, y, clip, font))
                    return false;
        return true;
    }
};

void BM_TreeViewBuild(benchmark::State& state)
{
    Bench();
    for (auto _ : state)
    {
        // Made and destroyed inside the loop, so the teardown is timed along with the build, as it
        // is for the plain tree.
        xCUITreeView oTree;
        BuildTree(oTree);
        benchmark::DoNotOptimize(oTree.GetMinClientSize());
    }
}
BENCHMARK(BM_TreeViewBuild)->Unit(benchmark::kMillisecond);

// The same adds in one batch: the rows counted per add, the minimum size applied once.
void BM_TreeViewBuildBatched(benchmark::State& state)
{
    Bench();
    {
        // Checked once, before timing starts: both ways of adding must end at the same sizes, or
        // the benchmark reports an error instead of a time.
        xCUITreeView oOne, oBatched;
        BuildTree(oOne);
        {
            xCUITreeViewAddBatch oBatch(oBatched);
            BuildTree(oBatched);
        }
        if (oOne.GetMinClientSize() != oBatched.GetMinClientSize() || oOne.GetSize() != oBatched.GetSize())
            state.SkipWithError("the batched build ends at another size");
    }
    for (auto _ : state)
    {
        xCUITreeView oTree;
        {
            // The inner scope ends the batch before the minimum size is read.
            xCUITreeViewAddBatch oBatch(oTree);
            BuildTree(oTree);
        }
        benchmark::DoNotOptimize(oTree.GetMinClientSize());
    }
}
BENCHMARK(BM_TreeViewBuildBatched)->Unit(benchmark::kMillisecond);

void BM_PlainTreeBuild(benchmark::State& state)
{
    xSTreeBench& b = Bench();
    for (auto _ : state)
    {
        xSPlainTree oTree;
        for (unsigned f = 0; f < c_uFolders; ++f)
        {
            xSPlainItem* const pFolder = oTree.Add(oTree.m_oRoot, b.m_vsFolders[f]);
            for (unsigned l = 0; l < c_uLeaves; ++l)
                oTree.Add(*pFolder, b.m_vsLeaves[f * c_uLeaves + l]);
        }
        benchmark::DoNotOptimize(oTree.m_iMinHeight);
    }
}
BENCHMARK(BM_PlainTreeBuild)->Unit(benchmark::kMillisecond);

void BM_TreeViewFrame(benchmark::State& state)
{
    Bench();
    xCUITreeView oTree;
    // The plain frame draws no background either.
    oTree.m_bDrawBackground = false;
    BuildTree(oTree);
    for (auto _ : state)
        DrawFrame(oTree);
}
BENCHMARK(BM_TreeViewFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainTreeFrame(benchmark::State& state)
{
    xSTreeBench& b = Bench();
    xSPlainTree oTree;
    for (unsigned f = 0; f < c_uFolders; ++f)
    {
        xSPlainItem* const pFolder = oTree.Add(oTree.m_oRoot, b.m_vsFolders[f]);
        for (unsigned l = 0; l < c_uLeaves; ++l)
            oTree.Add(*pFolder, b.m_vsLeaves[f * c_uLeaves + l]);
    }
    xCIntRect const oClip(0, 0, 300, 40 * c_iRow);
    for (auto _ : state)
    {
        ClearRecorder(b.m_oRecorder);
        xC2dDrawer oDrawer(&b.m_oRecorder);
        int iY = 0;
        // The root passes x + 15 to its children, so starting at -15 puts folders at 0 and leaves
        // at 15.
        oTree.DrawItem(oDrawer, oTree.m_oRoot, -15, iY, oClip, b.m_oFont);
    }
}
BENCHMARK(BM_PlainTreeFrame)->Unit(benchmark::kMicrosecond);
} // namespace
