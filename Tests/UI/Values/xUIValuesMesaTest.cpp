// The float ramp drawn on Mesa by the real GL 2-D module: its curve's colour
// on the line between two keys, the plain background off it.
#include "Common/Render/Text/xFont.h"
#include "Common/Render/Graphs/x2dGraph.h"
#include "Common/Render/Graphs/x2dGraphPlugTypes.h"
#include "Common/Render/Graphs/xNoteGraphNode.h"
#include "Common/UI/Values/x2dGraphPanel.h"
#include "Common/UI/Values/xUIRamp.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/UI/xUIMesaDesktop.h"

namespace
{
// Draws two panels into a real GL frame and checks single pixels of it against colours expected at
// computed places. Each test puts its widget on the fixture's desktop, gives it data, calls
// DrawFrame once and only then samples the picture. A curve is looked for within one pixel of its
// computed place, and the plain background a few pixels to the side.
constexpr xSRgb c_oSkin{128, 128, 128}, c_oCurve{0, 0, 128}, c_oWhite{255, 255, 255}, c_oOrange{255, 165, 0};

class xUIValuesMesaTest : public xCUIMesaWidgetDesktop
{
protected:
    // One grey for every texel, whatever the coordinates, so parts drawn from the skin cannot pass
    // for the curve or for the white ground.
    xSRgb SkinTexel(unsigned, unsigned) const override { return c_oSkin; }

};
} // namespace

TEST_F(xUIValuesMesaTest, AFloatRampOfTwoKeysDrawsItsCurveAlongTheLine)
{
    xCUIFloatRamp& rRamp = *new xCUIFloatRamp();
    m_pDesktop->AddChild(rRamp);
    // The formula below has the curve start at x 0, which leaves no room for an inner margin.
    rRamp.SetInnerMargin(xCUIMargin());
    rRamp.SetPosition(xCInt2(0, 0));
    rRamp.SetSize(xCInt2(c_iSize, 40), true);
    rRamp._SetVisible(true, true);
    xCFloatRamp oRamp;
    oRamp.SetOrInsertAt(0.0f, 0.0f);
    oRamp.SetOrInsertAt(1.0f, 1.0f);
    rRamp.SetDisplayed(oRamp);
    DrawFrame();
    // From (0, 29) to (64, 10): y = 29 - 19 x / 64.
    for (int x : {16, 32, 48})
    {
        // At x 16 this gives 24.25, so row 24; at x 32 it gives 19.5, so row 19.
        float const fY = 29.0f - 19.0f * float(x) / 64.0f;
        int const iY = int(fY);
        // The cut to a whole row and the blending of the line's edge can each move the colour by a
        // row, hence three rows and a wide tolerance.
        EXPECT_TRUE(At(x, iY, c_oCurve, 60) || At(x, iY + 1, c_oCurve, 60) || At(x, iY - 1, c_oCurve, 60))
            << "on the curve at x " << x;
        // The cut leaves the true curve up to one row below iY, so 5 rows down and 4 rows up both
        // stay at least 4 rows from it.
        EXPECT_TRUE(At(x, iY + 5, c_oWhite, 8)) << "below the curve at x " << x;
        EXPECT_TRUE(At(x, iY - 4, c_oWhite, 8)) << "above the curve at x " << x;
    }
}

// Two notes joined by a link from a bool output, drawn in the plug's orange:
// orange on its curve, the graph's background a few pixels off it.
TEST_F(xUIValuesMesaTest, TheGraphPanelDrawsALinkAlongItsCurve)
{
    xC2dGraphPanel& rPanel = *new xC2dGraphPanel();
    m_pDesktop->AddChild(rPanel);
    rPanel.SetPosition(xCInt2(0, 0));
    rPanel.SetSize(xCInt2(c_iSize, c_iSize), true);
    rPanel._SetVisible(true, true);
    xC2dGraph oGraph;
    auto* const pA = new xCNoteGraphNode();
    auto* const pB = new xCNoteGraphNode();
    pA->m_v2Pos = xCVec2(4.0f, 4.0f);
    pA->m_v2Size = xCVec2(8.0f, 8.0f);
    pB->m_v2Pos = xCVec2(50.0f, 50.0f);
    pB->m_v2Size = xCVec2(8.0f, 8.0f);
    oGraph.AddNode(*pA, "A"_xs);
    oGraph.AddNode(*pB, "B"_xs);
    xI2dGraphPlug& rOut = pA->_AddPlugOut(*new xC2dGraphPlugBool(), "o"_xs);
    xI2dGraphPlug& rIn = pB->_AddInPlug(*new xC2dGraphPlugFloat(), "i"_xs);
    oGraph.AddConnector(rOut, rIn);
    rPanel.AttachCurrentGraph(oGraph);
    rPanel.ClearSelection();
    DrawFrame();
    xCVec2 aCurve[10];
    xCVec2 const vOut = rOut.GetPosition(), vIn = rIn.GetPosition();
    // Each plug chooses its border point and tangent towards the other one, so the output is given
    // vIn and the input vOut.
    xC2dGraphPanel::_ComputeLinkCurve(rOut.GetBestBorderPosition(vIn), rOut.GetBestTangent(vIn),
                                      rIn.GetBestBorderPosition(vOut), rIn.GetBestTangent(vOut), aCurve);
    // GL counts rows from the bottom, so row 60 from the top is c_iSize - 1 - 60. The point lies
    // clear of both nodes and of the diagonal between them.
    std::uint32_t const uBackground = xCGlTestContext::ReadPixel(2, c_iSize - 1 - 60);
    // Red is in the top byte: 0x80402010 gives 128, 64, 32, and the lowest byte is dropped.
    xSRgb const oBackground{int(uBackground >> 24), int((uBackground >> 16) & 0xFF), int((uBackground >> 8) & 0xFF)};
    // Points from the middle of the ten, away from the nodes at both ends.
    for (unsigned k : {3u, 4u, 5u})
    {
        int const x = int(aCurve[k].m_fX), y = int(aCurve[k].m_fY);
        bool bOrange = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                bOrange = bOrange || At(x + dx, y + dy, c_oOrange, 70);
        EXPECT_TRUE(bOrange) << "on the curve at " << x << ", " << y;
        // Across the curve, which runs from top-left to bottom-right.
        EXPECT_TRUE(At(x + 6, y - 6, oBackground, 12)) << "off the curve at " << x << ", " << y;
    }
    // The graph is a local while the panel stays on the desktop until tear-down, so the panel has
    // to let go of it first.
    rPanel.DetachCurrentGraph();
}
