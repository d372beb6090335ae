// One frame of the graph panel over 500 nodes and 1,000 links (its paint and
// one pointer move), against plain code drawing the same frames, curves with
// their shadows, strips and arrows into the same recording 2-D module and
// hit-testing the same widened rectangles.
#include "Common/Render/Graphs/x2dGraph.h"
#include "Common/Render/Graphs/x2dGraphConnector.h"
#include "Common/Render/Graphs/x2dGraphPlugTypes.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/Values/x2dGraphPanel.h"
#include "Common/UI/xUIEvents.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"
#include "Tests/Support/xAllocationCountValue.h"
#include "Tests/Support/xRecording2dModule.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
// The grid positions, link targets and loops below all follow from these two numbers: 500 nodes
// with two outputs each give the 1,000 links.
constexpr unsigned c_uNodes = 500;
constexpr unsigned c_uLinksPerNode = 2;

// A node of the graph's shape: placed on a grid, two inputs and two outputs.
class xCBenchNode : public xI2dGraphNode
{
public:
    // Left empty because the benchmarks only draw and hit-test the nodes.
    void GenerateInner(xC2dGraphOutput&) const override {}
};

// Both benchmarks read the same graph and fill the same recorder, so they differ only in the code
// that walks the model.
struct xSGraphBench
{
    xSGraphBench()
    {
        xStartReflectionForTests();
        for (unsigned u = 0; u < c_uNodes; ++u)
        {
            auto* const pNode = new xCBenchNode();
            // The grid has 25 columns 200 apart and 20 rows 150 apart: node 27 is in column 2 of
            // row 1, at (400, 150). With nodes of 160 by 100 this leaves gaps of 40 and 50, so the
            // pointer also crosses empty ground.
            pNode->m_v2Pos = xCVec2(float(u % 25) * 200.0f, float(u / 25) * 150.0f);
            pNode->m_v2Size = xCVec2(160.0f, 100.0f);
            for (unsigned p = 0; p < c_uLinksPerNode; ++p)
            {
                pNode->_AddInPlug(*new xC2dGraphPlugFloat(), "in"_xs);
                pNode->_AddPlugOut(*new xC2dGraphPlugFloat(), "out"_xs);
            }
            m_oGraph.AddNode(*pNode, "node"_xs);
        }
        // Links wait for a second loop because they lead to nodes added later. Output p of node u
        // feeds input p of node u + 1 + 6p: node 0 is linked to nodes 1 and 7, and node 499 wraps
        // round to nodes 0 and 6. For each p this shift reaches every node once, so each input
        // gets exactly one link.
        for (unsigned u = 0; u < c_uNodes; ++u)
            for (unsigned p = 0; p < c_uLinksPerNode; ++p)
                m_oGraph.AddConnector(*m_oGraph.GetNodes()[u]->m_vpOutPlugs[p],
                                      *m_oGraph.GetNodes()[(u + 1 + 6 * p) % c_uNodes]->m_vpInPlugs[p]);
        m_pPanel = new xC2dGraphPanel();
        m_pPanel->AttachCurrentGraph(m_oGraph);
        m_pPanel->ClearSelection();
    }
    ~xSGraphBench()
    {
        // The panel lets go of the graph before it is deleted, and both steps run before the graph
        // itself goes, since members are destroyed after this body.
        m_pPanel->DetachCurrentGraph();
        delete m_pPanel;
    }
    xC2dGraph m_oGraph;
    xC2dGraphPanel* m_pPanel = nullptr;
    xCRecording2dModule m_oRecorder;
};

xSGraphBench& Bench()
{
    // Built on the first call and kept until the program ends. Both benchmarks call this ahead of
    // their loops, so building the graph is not timed.
    static xSGraphBench s_oBench;
    return s_oBench;
}

void ClearRecorder(xCRecording2dModule& r)
{
    // Both frames start with this. Without it the recorded calls would pile up over the
    // iterations, and late frames would pay for the growth.
    r.m_vQuads.clear();
    r.m_vQuadLists.clear();
    r.m_vBatches.clear();
    r.m_vLines.clear();
}

void BM_GraphPanelFrame(benchmark::State& state)
{
    xSGraphBench& b = Bench();
    xCUIMouseBtnStatus const oNoButton;
    float fX = 0.0f;
    long lAllocations = 0;
    unsigned uFrames = 0;
    for (auto _ : state)
    {
        ClearRecorder(b.m_oRecorder);
        // Read after the clearing, so the count covers the paint and the pointer move alone.
        long const lBefore = g_lBenchAllocations.load();
        xCUiDrawer oDrawer(&b.m_oRecorder);
        xCUIPaintEvent oPaint(b.m_pPanel, &oDrawer);
        b.m_pPanel->GraphPanel_OnPaint(oPaint);
        // The pointer goes 7 to the right each frame and returns to 0 once it has passed 4000. At
        // y = 300 it runs along the top edge of row 2, entering and leaving nodes on its way.
        fX = fX > 4000.0f ? 0.0f : fX + 7.0f;
        b.m_pPanel->_OnPointer(xCVec2(fX, 300.0f), oNoButton, true);
        // The first frame is not counted, so that allocations made just once do not blur the
        // figure for a steady frame.
        if (uFrames++ > 0)
            lAllocations += g_lBenchAllocations.load() - lBefore;
        benchmark::DoNotOptimize(b.m_oRecorder.m_vLines.size());
    }
    // One frame fewer is divided by, to match the one left out: 100 frames give 99 counted. A run
    // of a single frame divides 0 by 1 and reports 0.
    state.counters["allocs/frame"] = benchmark::Counter(double(lAllocations) / double(uFrames > 1 ? uFrames - 1 : 1));
}
BENCHMARK(BM_GraphPanelFrame);

// The plain frame: the same model read directly, the same drawing calls.
void BM_PlainGraphFrame(benchmark::State& state)
{
    xSGraphBench& b = Bench();
    // The panel's three textures, as it requests them.
    xCTResourcePtr<xCTexture> const hGrid = xCTexture::Request(
        xCResourceRef("Editor"_xs, "Icon/Grid64.png"_xs, nullptr), *xCRscRequest::UiIcon);
    // All three requests stand before the loop and the handles last through it, so the timed
    // frames only use the textures.
    xCTResourcePtr<xCTexture> const hFrame = xCTexture::Request(
        xCResourceRef("Editor"_xs, "Icon/node-split-bg.png"_xs, nullptr), *xCRscRequest::UiIcon);
    xCTResourcePtr<xCTexture> const hDisc = xCTexture::Request(
        xCResourceRef("Editor"_xs, "Icon/node-plug-bg.png"_xs, nullptr), *xCRscRequest::UiIcon);
    float fX = 0.0f;
    long lAllocations = 0;
    unsigned uFrames = 0;
    for (auto _ : state)
    {
        ClearRecorder(b.m_oRecorder);
        long const lBefore = g_lBenchAllocations.load();
        xCUiDrawer oDrawer(&b.m_oRecorder);
        xC2dGraph const& rGraph = b.m_oGraph;
        oDrawer.Draw2DTexure(hGrid, rGraph.m_v2Pos, rGraph.m_v2Pos + rGraph.m_v2Size, xCInt2(0, 0), xCInt2(1, 1),
                             xColors::White, true);
        oDrawer.Draw2DLineRect(rGraph.m_v2Pos, rGraph.m_v2Size, 1.0f, xColors::Black);
        // Two passes over the links: offset 1 draws the shadows, in quarter-opaque black and 3
        // wide, then offset 0 draws the curves, 2 wide. Drawing both in one pass would let the
        // shadow of a later link fall on an earlier curve.
        for (float fOffset : {1.0f, 0.0f})
            for (xC2dGraphConnector const& rLink : rGraph.GetConnectors())
            {
                xCVec2 const vS = rLink.m_pSource->GetPosition(), vD = rLink.m_pDestination->GetPosition();
                // Each end picks its border point and tangent by where the other end lies, hence
                // the two positions are fetched first.
                xCVec2 const p1 = rLink.m_pSource->GetBestBorderPosition(vD) + xCVec2(fOffset, fOffset);
                xCVec2 const v1 = rLink.m_pSource->GetBestTangent(vD);
                xCVec2 const p2 = rLink.m_pDestination->GetBestBorderPosition(vS) + xCVec2(fOffset, fOffset);
                xCVec2 const v2 = rLink.m_pDestination->GetBestTangent(vS);
                xCVec2 aPoints[10];
                // A Catmull-Rom segment from p1 to p2, whose outer control points are the ends
                // moved along their tangents. At t = 0 the polynomial gives p1; at t = 1 the terms
                // in p0, p1 and p3 cancel and p2 is left, so the curve meets both borders exactly.
                xCVec2 const p0 = p1 + v1, p3 = p2 + v2;
                xCVec2 const a1 = p2 * 0.5f - p0 * 0.5f, a2 = p0 - p1 * 2.5f + p2 * 2.0f - p3 * 0.5f,
                             a3 = p1 * 1.5f - p0 * 0.5f - p2 * 1.5f + p3 * 0.5f;
                for (unsigned k = 0; k < 10; ++k)
                {
                    // Dividing by 9 makes the ten points run from t = 0 to t = 1 with both ends
                    // included.
                    float const t = float(k) / 9.0f;
                    aPoints[k] = p1 + (a1 + (a2 + a3 * t) * t) * t;
                }
                xCColor const oColour = fOffset > 0.0f ? xCColor(0.0f, 0.0f, 0.0f, 0.25f) : xColors::DarkBlue;
                oDrawer.Draw2DLineStrip(aPoints, 9, 2.0f + fOffset, oColour);
                // The arrow takes its direction from the last step of the curve, point 8 to point
                // 9.
                oDrawer.Draw2DArrow(aPoints[8], aPoints[9], 5.0f, 2.0f + fOffset, oColour);
            }
        // Nodes come after the links, so they cover curves that pass beneath them.
        for (xI2dGraphNode const* pNode : rGraph.GetNodes())
        {
            xCVec2 const vEnd = pNode->m_v2Pos + pNode->m_v2Size;
            oDrawer.Draw2DSplitStretchBitmap(hFrame, xCInt2(0, 0), xCInt2(9, 17), xCInt2(21, 21), xCInt2(32, 32),
                                             xCInt2(int(pNode->m_v2Pos.m_fX), int(pNode->m_v2Pos.m_fY)),
                                             xCInt2(int(vEnd.m_fX), int(vEnd.m_fY)), xColors::White);
            oDrawer.Draw2DTextInRect(pNode->m_sName, pNode->m_v2Pos, xCVec2(pNode->m_v2Size.m_fX, 16.0f),
                                     xEGfxAlign::Center, xEGfxAlign::Left, xColors::Black, oDrawer.GetFont(), 1.0f,
                                     false);
            for (auto const* pList : {&pNode->m_vpInPlugs, &pNode->m_vpOutPlugs})
                for (xI2dGraphPlug const* pPlug : *pList)
                {
                    // A plug's position is its centre, so half the size is taken off to get the
                    // corner.
                    xCVec2 const vCorner = pPlug->GetPosition() - pPlug->GetSize() * 0.5f;
                    oDrawer.Draw2DTexure(hDisc, vCorner, vCorner + pPlug->GetSize(), pPlug->GetColor(), true);
                }
        }
        // One pointer move: the widened rectangles and the plugs of those hit.
        fX = fX > 4000.0f ? 0.0f : fX + 7.0f;
        xCVec2 const g(fX, 300.0f);
        xI2dGraphNode const* pHovered = nullptr;
        // Backwards, because the node drawn last lies on top. The walk does not stop at the first
        // hit: pHovered keeps that topmost node, while the plugs of any further node hit are still
        // tested.
        for (unsigned u = rGraph.GetNodes().GetCount(); u-- > 0;)
        {
            xI2dGraphNode const* const pNode = rGraph.GetNodes()[u];
            // The node at (0, 300) accepts x from -5 to 165 and its neighbour starts at 195, so a
            // pointer at x = 180 hits neither.
            if (g.m_fX < pNode->m_v2Pos.m_fX - 5.0f || g.m_fX > pNode->m_v2Pos.m_fX + pNode->m_v2Size.m_fX + 5.0f ||
                g.m_fY < pNode->m_v2Pos.m_fY - 5.0f || g.m_fY > pNode->m_v2Pos.m_fY + pNode->m_v2Size.m_fY + 5.0f)
                continue;
            pHovered = pHovered ? pHovered : pNode;
            for (auto const* pList : {&pNode->m_vpInPlugs, &pNode->m_vpOutPlugs})
                for (xI2dGraphPlug const* pPlug : *pList)
                    benchmark::DoNotOptimize(std::fabs(pPlug->GetPosition().m_fX - g.m_fX) <= 5.0f);
        }
        benchmark::DoNotOptimize(pHovered);
        benchmark::DoNotOptimize(b.m_oRecorder.m_vLines.size());
        if (uFrames++ > 0)
            lAllocations += g_lBenchAllocations.load() - lBefore;
    }
    state.counters["allocs/frame"] = benchmark::Counter(double(lAllocations) / double(uFrames > 1 ? uFrames - 1 : 1));
}
BENCHMARK(BM_PlainGraphFrame);
} // namespace
