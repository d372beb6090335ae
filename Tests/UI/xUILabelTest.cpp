// The label: its zoom range, its minimum size from the unwrapped title, and
// how the title and the wide text are wrapped and justified when drawn.
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUILayoutWindow.h"
#include "Common/UI/xUILayouter.h"
#include "Tests/UI/xUITestDesktop.h"

#include <set>

namespace
{
using xUILabelTest = xCUITestDesktop;

std::set<float> Rows(std::vector<xC2dUvRect> const& quads)
{
    std::set<float> sRows;
    for (xC2dUvRect const& rQuad : quads)
        sRows.insert(rQuad.m_v2Min.m_fY);
    return sRows;
}
} // namespace

TEST_F(xUILabelTest, TheZoomIsClampedAndTheMinimumSizeComesFromTheUnwrappedTitle)
{
    xCUILabel& rLabel = *m_pDesktop->AddLabel(""_xs, false);
    struct xSCase
    {
        float m_fZoom, m_fStored;
    } const aZooms[] = {{0.0f, 0.001f}, {-3.0f, 0.001f}, {5000.0f, 1000.0f}, {2.0f, 2.0f}};
    for (xSCase const& rCase : aZooms)
    {
        rLabel.SetTextZoom(rCase.m_fZoom);
        EXPECT_FLOAT_EQ(rLabel.GetTextZoom(), rCase.m_fStored) << rCase.m_fZoom;
    }
    // The zoom alone does not resize; the next recalculation does.
    rLabel.SetTextZoom(2.0f);
    rLabel.RecalcMinClientSize();
    EXPECT_EQ(rLabel.GetMinInternalClientSize(), xCInt2(0, 2 * c_iLine));
    EXPECT_EQ(rLabel.GetSize(), xCInt2(0, 2 * c_iLine));

    rLabel.SetTextZoom(1.0f);
    rLabel.SetTitle("abcdef"_xs);
    EXPECT_EQ(rLabel.GetMinInternalClientSize(), xCInt2(6 * c_iGlyph, c_iLine));
    rLabel.SetSize(20, 40, true);
    rLabel.SetTextAutoLineFeed(false);
    rLabel.SetTextAutoLineFeed(true);
    EXPECT_EQ(rLabel.GetMinInternalClientSize(), xCInt2(6 * c_iGlyph, c_iLine)) << "always the unwrapped title";
    EXPECT_EQ(rLabel.ComputeHeightFromWrappedText(), 3 * c_iLine) << "two glyphs a line at width 20";
}

namespace
{
// The right edge of the first row of glyphs.
float FirstRowRight(std::vector<xC2dUvRect> const& quads)
{
    float const fFirstRow = *Rows(quads).begin();
    float fRight = 0.0f;
    for (xC2dUvRect const& rQuad : quads)
        if (rQuad.m_v2Min.m_fY == fFirstRow)
            fRight = std::max(fRight, rQuad.m_v2Max.m_fX);
    return fRight;
}
} // namespace

// The text layout justifies the lines it breaks at the rectangle's width, so
// a justified title longer than the label is broken there with each full
// line stretched to the edge; the unjustified title is wrapped beforehand.
TEST_F(xUILabelTest, JustifiedTextsReachTheRightEdgeWrappedOnesDoNot)
{
    xCUILabel& rLabel = *m_pDesktop->AddLabel("aa bb cc dd"_xs, false);
    rLabel.SetSize(44, 60, true);
    float const fRightEdge = float(rLabel.GetPosition().m_iX + 44);
    rLabel.SetTextJustify(true);
    DrawDesktop();
    ASSERT_FALSE(m_oRecorder.m_vQuads.empty());
    EXPECT_GE(FirstRowRight(m_oRecorder.m_vQuads), fRightEdge - 0.5f) << "justified title";

    m_oRecorder.m_vQuads.clear();
    rLabel.SetTextJustify(false);
    DrawDesktop();
    ASSERT_FALSE(m_oRecorder.m_vQuads.empty());
    EXPECT_GT(Rows(m_oRecorder.m_vQuads).size(), 1u) << "the title wraps with line feed on";
    EXPECT_LT(FirstRowRight(m_oRecorder.m_vQuads), fRightEdge - 1.0f) << "and is not stretched";
    // The wrapped text is kept between frames only while title and width stay.
    m_oRecorder.m_vQuads.clear();
    rLabel.SetSize(200, 60, true);
    DrawDesktop();
    EXPECT_EQ(Rows(m_oRecorder.m_vQuads).size(), 1u) << "wider: one line";
    m_oRecorder.m_vQuads.clear();
    rLabel.SetSize(44, 60, true);
    rLabel.SetTitle("aa bb cc dd ee ff"_xs);
    DrawDesktop();
    EXPECT_EQ(Rows(m_oRecorder.m_vQuads).size(), 3u) << "a new title is wrapped anew";
    rLabel.SetTitle("aa bb cc dd"_xs);
    rLabel.SetSize(44, 60, true);

    // The wide text replaces the title; it is wrapped and drawn justified too.
    m_oRecorder.m_vQuads.clear();
    rLabel.m_sWideText = xCTStr<wchar_t>(L"ab");
    DrawDesktop();
    EXPECT_EQ(m_oRecorder.m_vQuads.size(), 2u) << "the title is not drawn";
    EXPECT_EQ(rLabel.GetMinInternalClientSize().m_iX, 11 * c_iGlyph) << "sized from the title";
}

TEST_F(xUILabelTest, ATitleChangeRelaysTheAutoSizedAncestors)
{
    xCUIWindow& rOuter = *m_pDesktop->AddLayoutWindow(xIUILayouter::VertMini);
    xCUIWindow& rInner = *rOuter.AddLayoutWindow(xIUILayouter::VertMini);
    xCUILabel& rLabel = *rInner.AddLabel("ab"_xs, false);
    rInner.AddLabel("abcd"_xs, false);
    EXPECT_EQ(rOuter.GetSize(), xCInt2(4 * c_iGlyph, 2 * c_iLine));
    rLabel.SetTitle("abcdefgh"_xs);
    EXPECT_EQ(rOuter.GetSize(), xCInt2(8 * c_iGlyph, 2 * c_iLine));
    EXPECT_EQ(rLabel.GetWidth(), 8 * c_iGlyph);
    rLabel.SetTitle("a"_xs);
    EXPECT_EQ(rOuter.GetWidth(), 4 * c_iGlyph);
    EXPECT_EQ(rLabel.GetWidth(), 4 * c_iGlyph) << "the list gives each child its client width";
    // Sizes kept between passes follow visibility, margins and the tree.
    xCUIWindow* const pWide = rLabel.GetNext();
    pWide->HideRightNow();
    EXPECT_EQ(rOuter.GetSize(), xCInt2(1 * c_iGlyph, c_iLine));
    rLabel.SetOuterMargin(xCUIMargin(2, 0, 2, 0));
    rOuter.LayoutAllParents();
    EXPECT_EQ(rOuter.GetWidth(), 1 * c_iGlyph + 4);
    pWide->_SetVisible(true, true);
    EXPECT_EQ(rOuter.GetSize(), xCInt2(4 * c_iGlyph, 2 * c_iLine));
    rInner.AddLabel("abcdefghij"_xs, false);
    EXPECT_EQ(rOuter.GetSize(), xCInt2(10 * c_iGlyph, 3 * c_iLine));
}
