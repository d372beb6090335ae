// The value widgets: the slider's drag, the scroll bar's cursor, drag and
// drawing, both gauges' fills and the board's ring of samples.
#include "Common/UI/xUI2DBoard.h"
#include "Common/UI/xUICircularGauge.h"
#include "Common/UI/xUIGauge.h"
#include "Common/UI/xUIScrollBar.h"
#include "Common/UI/xUISlider.h"
#include "Tests/UI/xUITestDesktop.h"

#include <limits>

namespace
{
// Fixture for the widgets that show or change a number. SetUp marks four textures as ready,
// Texture hands them to a widget, Draw records that widget alone, and DrawnTextures turns the
// record back into texture indices. The tests set widget fields directly or call the mouse
// handlers with states built by Left, then compare positions, event counts and recorded shapes.
class xUIValueWidgetTest : public xCUITestDesktop
{
protected:
    void SetUp() override
    {
        // The base goes first because it creates the desktop that every test here adds its widget
        // to.
        xCUITestDesktop::SetUp();
        m_oRecorder.m_u2View = xCUInt2(200, 100);
        for (xCTexture& rTexture : m_aoTextures)
        {
            rTexture.SetDimensions(xCUInt2(16, 16));
            // No pixels are ever loaded, so the load state and the installed flag are set by hand
            // to make the textures count as ready.
            rTexture.SetResourceState(xIResource::ELoadState::eLoaded);
            rTexture.SetInstalled(true);
        }
    }
    xCTResourcePtr<xCTexture> Texture(unsigned i) { return xCTResourcePtr<xCTexture>(&m_aoTextures[i]); }
    // Drops the lists, quads and lines of earlier draws, so indices and counts in a test refer to
    // the latest call. Both origins are zero, so expected coordinates are measured from the
    // widget's own corner.
    void Draw(xCUIWindow& window)
    {
        m_oRecorder.m_vQuadLists.clear();
        m_oRecorder.m_vQuads.clear();
        m_oRecorder.m_vLines.clear();
        xCUiDrawer oDrawer(&m_oRecorder);
        oDrawer.m_i2Origin = oDrawer.m_i2ClientOrigin = xCInt2(0, 0);
        window.Draw(oDrawer);
    }
    // The texture index of each quad list drawn, in order.
    std::vector<int> DrawnTextures() const
    {
        // A list with a texture outside the four is skipped without a trace. The bound of 4 has to
        // match the size of m_aoTextures.
        std::vector<int> v;
        for (auto const& rList : m_oRecorder.m_vQuadLists)
            for (int i = 0; i < 4; ++i)
                if (rList.m_pTexture == &m_aoTextures[i])
                    v.push_back(i);
        return v;
    }
    // A press is (true, true, false), a held button (false, true, false) and a release (false,
    // false, true). The other buttons keep their defaults.
    static xCUIMouseBtnStatus Left(bool pressed, bool down, bool released)
    {
        xCUIMouseBtnStatus oStatus;
        oStatus.m_aButtons[xCUIMouseBtnStatus::Left].m_bPressed = pressed;
        oStatus.m_aButtons[xCUIMouseBtnStatus::Left].m_bDown = down;
        oStatus.m_aButtons[xCUIMouseBtnStatus::Left].m_bReleased = released;
        return oStatus;
    }

    xCTexture m_aoTextures[4];
};

TEST_F(xUIValueWidgetTest, SliderValueFollowsTheDragInsideItsRange)
{
    xCUISlider* const pSlider = new xCUISlider();
    m_pDesktop->AddChild(*pSlider);
    pSlider->SetSize(200, 20, true);
    xSUIClickRecorder oRecorder;
    pSlider->m_oOnValueChanged = oRecorder.ValueCall();
    struct xSCase
    {
        xInt32 m_iX;
        float m_fMax;
        xInt32 m_iWidth;
        float m_fValue;
    };
    // The results fit (x - 1) / width × maximum: (101 - 1) / 200 × 100 = 50, and x = 1 gives 0.
    // Positions outside the slider stop at 0 or at the maximum. A zero maximum, a zero width and a
    // NaN maximum all have to end at 0 instead of spreading a NaN.
    xSCase const aCases[] = {{101, 100.0f, 200, 50.0f}, {1, 100.0f, 200, 0.0f}, {-40, 100.0f, 200, 0.0f},
                             {400, 100.0f, 200, 100.0f}, {101, 0.0f, 200, 0.0f}, {101, 100.0f, 0, 0.0f},
                             {101, std::numeric_limits<float>::quiet_NaN(), 200, 0.0f}};
    for (xSCase const& c : aCases)
    {
        pSlider->m_fMax = c.m_fMax;
        pSlider->SetSize(c.m_iWidth, 20, true);
        // No case expects 7, so a handler that leaves the value alone fails in every row.
        pSlider->m_fValue = 7.0f;
        pSlider->OnMouseOver(xCInt2(c.m_iX, 5), Left(true, true, false));
        EXPECT_EQ(pSlider->m_fValue, c.m_fValue) << c.m_iX << " " << c.m_fMax << " " << c.m_iWidth;
    }
    // The press took the pointer; the release gives it back.
    EXPECT_EQ(m_pMgr->GetMouseStealer(), pSlider);
    // Each press reported one value event, also where the result was 0.
    int const iValues = oRecorder.m_iValues;
    EXPECT_EQ(iValues, int(std::size(aCases)));
    pSlider->OnMouseOver(xCInt2(10, 5), Left(false, false, true));
    EXPECT_EQ(m_pMgr->GetMouseStealer(), nullptr);
    EXPECT_EQ(oRecorder.m_iValues, iValues);
}

TEST_F(xUIValueWidgetTest, ScrollBarCursorEdgesDragAndManualScroll)
{
    xCUIScrollBar* const pBar = new xCUIScrollBar();
    m_pDesktop->AddChild(*pBar);
    pBar->SetSize(10, 100, true);
    pBar->InitScrollBar(xSScrollDir::Vertical, 0.2f, 0.5f);
    // 20 long, at (100 - 20) × 0.5 = 40.
    EXPECT_EQ(pBar->ComputeCursorRect(), xCIntRect(0, 40, 10, 20));
    // The cursor covers x 0 to 10 and y 40 to 60. Its left and top edges do not count as hits, its
    // right and bottom edges do: (5, 40) misses while (10, 60) hits.
    EXPECT_FALSE(pBar->IsOverCursor(xCInt2(0, 40)));
    EXPECT_FALSE(pBar->IsOverCursor(xCInt2(5, 40)));
    EXPECT_TRUE(pBar->IsOverCursor(xCInt2(10, 60)));
    EXPECT_TRUE(pBar->IsOverCursor(xCInt2(1, 41)));
    EXPECT_FALSE(pBar->IsOverCursor(xCInt2(5, 61)));

    xSUIClickRecorder oRecorder;
    pBar->m_oOnValueChanged = oRecorder.ValueCall();
    // y = 50 lies on the cursor, so the press starts a drag. Later moves are measured from this
    // point.
    pBar->OnMouseOver(xCInt2(5, 50), Left(true, true, false));
    EXPECT_TRUE(pBar->m_bDragging);
    // 20 pixels down over a free track of 80: a quarter further.
    pBar->OnMouseOver(xCInt2(5, 70), Left(false, true, false));
    EXPECT_FLOAT_EQ(pBar->m_fPosition, 0.75f);
    pBar->OnMouseOver(xCInt2(5, 500), Left(false, true, false));
    EXPECT_EQ(pBar->m_fPosition, 1.0f);
    // One event for each of the two moves; the press itself reports none.
    EXPECT_EQ(oRecorder.m_iValues, 2);
    pBar->OnMouseOver(xCInt2(5, 500), Left(false, false, true));
    EXPECT_FALSE(pBar->m_bDragging);
    pBar->OnMouseQuit();
    EXPECT_FALSE(pBar->m_bOverCursor);

    // Everything visible: nothing drawn, and a drag over the whole track moves nothing.
    pBar->m_ahTextures[xSScrollBarTexture::Bkg] = Texture(0);
    pBar->m_ahTextures[xSScrollBarTexture::Cursor] = Texture(1);
    pBar->InitScrollBar(xSScrollDir::Vertical, 1.0f, 0.5f);
    // Both textures are set, so an empty record can only come from the visible share of 1. The
    // cursor then fills the track, and the free length a drag is measured against is 100 - 100 =
    // 0.
    Draw(*pBar);
    EXPECT_TRUE(m_oRecorder.m_vQuadLists.empty());
    pBar->OnMouseOver(xCInt2(5, 50), Left(true, true, false));
    pBar->OnMouseOver(xCInt2(5, 90), Left(false, true, false));
    EXPECT_EQ(pBar->m_fPosition, 0.5f);
    pBar->OnMouseOver(xCInt2(5, 90), Left(false, false, true));
    pBar->OnMouseQuit();

    pBar->InitScrollBar(xSScrollDir::Vertical, 0.5f, 0.3f);
    oRecorder.m_iValues = 0;
    // 0.3 - 5 is far below the range, so the position stops at 0 and the change is reported once.
    pBar->ManualScroll(-5.0f);
    EXPECT_EQ(pBar->m_fPosition, 0.0f);
    EXPECT_EQ(oRecorder.m_iValues, 1);
    // A NaN must not reach the stored position, since every later cursor rectangle is computed
    // from it.
    pBar->ManualScroll(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(pBar->m_fPosition, 0.0f);

    // The back, then the cursor; over the cursor, its hover texture.
    Draw(*pBar);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(DrawnTextures(), (std::vector<int>{0, 1}));
    pBar->m_ahTextures[xSScrollBarTexture::CursorOver] = Texture(2);
    pBar->m_bOverCursor = true;
    Draw(*pBar);
    EXPECT_EQ(DrawnTextures(), (std::vector<int>{0, 2}));
    // A horizontal bar measures along its width.
    pBar->SetSize(100, 10, true);
    pBar->InitScrollBar(xSScrollDir::Horizontal, 0.25f, 1.0f);
    // The cursor is 100 × 0.25 = 25 long and starts at (100 - 25) × 1 = 75.
    EXPECT_EQ(pBar->ComputeCursorRect(), xCIntRect(75, 0, 25, 10));
    Draw(*pBar);
    EXPECT_EQ(DrawnTextures(), (std::vector<int>{0, 2}));
    EXPECT_EQ(xSScrollDir::GetLabel(xSScrollDir::Vertical), "Vertical"_xs);
    EXPECT_EQ(xSScrollBarTexture::GetLabel(xSScrollBarTexture::CursorOver), "Scroll Cursor Over"_xs);
}

TEST_F(xUIValueWidgetTest, GaugeFillsRoundWithHalvesDown)
{
    // 0.5 × 101 = 50.5 goes down to 50, while 0.6 × 101 = 60.6 goes up to 61. An infinite share
    // gives an empty fill, not a full one.
    EXPECT_EQ(xCUIGauge::ComputeFill(0.5f, 101), 50);
    EXPECT_EQ(xCUIGauge::ComputeFill(0.6f, 101), 61);
    EXPECT_EQ(xCUIGauge::ComputeFill(std::numeric_limits<float>::infinity(), 101), 0);

    xCUIGauge* const pGauge = new xCUIGauge();
    m_pDesktop->AddChild(*pGauge);
    pGauge->SetSize(101, 10, true);
    // Each texture's index equals its enum value, so in the lists below 0 is the back, 1 the
    // primary fill and 2 the secondary.
    for (unsigned i = 0; i < xEUIGaugeTexture::Count; ++i)
        pGauge->m_ahTextures[i] = Texture(i);
    struct xSCase
    {
        float m_fPrimary, m_fSecondary;
        std::vector<int> m_vTextures;
        // The right edge of the last fill.
        float m_fLastRight;
    };
    float const fNaN = std::numeric_limits<float>::quiet_NaN();
    // The secondary fill is drawn only where it reaches past the primary, and before it, so the
    // primary lies on top. Shares above 1 stop at the full width of 101. An empty or NaN fill is
    // left out, and in the last row the right edge is therefore that of the back.
    xSCase const aCases[] = {{0.5f, 0.25f, {0, 1}, 50.0f},
                             {0.5f, 2.0f, {0, 2, 1}, 50.0f},
                             {0.0f, 2.0f, {0, 2}, 101.0f},
                             {3.0f, 0.0f, {0, 1}, 101.0f},
                             {fNaN, fNaN, {0}, 101.0f}};
    for (xSCase const& c : aCases)
    {
        pGauge->m_fPrimary = c.m_fPrimary;
        pGauge->m_fSecondary = c.m_fSecondary;
        Draw(*pGauge);
        EXPECT_EQ(DrawnTextures(), c.m_vTextures) << c.m_fPrimary << " " << c.m_fSecondary;
        ASSERT_FALSE(m_oRecorder.m_vQuads.empty());
        EXPECT_EQ(m_oRecorder.m_vQuads.back().m_v2Max.m_fX, c.m_fLastRight) << c.m_fPrimary;
    }
    // The fill where the secondary shows fills the width.
    pGauge->m_fPrimary = 0.5f;
    pGauge->m_fSecondary = 2.0f;
    Draw(*pGauge);
    // Quad 1 is the secondary fill, between the back and the primary.
    EXPECT_EQ(m_oRecorder.m_vQuads[1].m_v2Max.m_fX, 101.0f);
    EXPECT_EQ(xEUIGaugeTexture::GetLabel(xEUIGaugeTexture::Secondary), "Secondary"_xs);
}

TEST_F(xUIValueWidgetTest, CircularGaugeShowsTheRingThenTheHalves)
{
    xCUICircularGauge* const pGauge = new xCUICircularGauge();
    m_pDesktop->AddChild(*pGauge);
    pGauge->SetSize(40, 40, true);
    // Four half circles are drawn from two textures: two empty halves form the ring, then comes a
    // full half, and the last is empty or full depending on the value.
    pGauge->m_ahTextures[xEUICircularGaugeTexture::HalfEmptyCircle] = Texture(0);
    pGauge->m_ahTextures[xEUICircularGaugeTexture::HalfFullCircle] = Texture(1);
    // At 0 the turned half is covered by the empty one again: only the ring shows.
    pGauge->m_fValue = 0.0f;
    Draw(*pGauge);
    EXPECT_EQ(DrawnTextures(), (std::vector<int>{0, 0, 1, 0}));
    // At 1 both full halves.
    pGauge->m_fValue = 1.0f;
    Draw(*pGauge);
    EXPECT_EQ(DrawnTextures(), (std::vector<int>{0, 0, 1, 1}));
    // The colour comes from the ramp at the clamped value, times the alpha.
    xCTRamp<xCColor> oRamp;
    oRamp.SetOrInsertAt(0.0f, xCColor(1.0f, 0.0f, 0.0f, 1.0f));
    oRamp.SetOrInsertAt(1.0f, xCColor(0.0f, 0.0f, 1.0f, 1.0f));
    pGauge->SetColorRamp(oRamp);
    // The value 4 is read from the ramp as 1, which is blue. With alpha 0.5 the blue and the alpha
    // components both become 0.5.
    pGauge->m_fValue = 4.0f;
    pGauge->_SetAlpha(0.5f);
    Draw(*pGauge);
    xCColor const& rColour = m_oRecorder.m_vQuads.back().m_oColor;
    EXPECT_FLOAT_EQ(rColour.m_fB, 0.5f);
    EXPECT_FLOAT_EQ(rColour.m_fA, 0.5f);
    // The empty ring stays white.
    EXPECT_EQ(m_oRecorder.m_vQuads[0].m_oColor, xCColor(1.0f, 1.0f, 1.0f, 1.0f));
    // The copy keeps the unclamped 4, so clamping happens while drawing and not in the field. It
    // takes the ramp along but not the place in the window tree.
    xCUICircularGauge const oCopy(*pGauge);
    EXPECT_EQ(oCopy.m_fValue, 4.0f);
    EXPECT_EQ(oCopy.m_oColorRamp.GetKeysCount(), 2u);
    EXPECT_EQ(oCopy.GetParent(), nullptr);
    EXPECT_EQ(xEUICircularGaugeTexture::GetLabel(xEUICircularGaugeTexture::HalfFullCircle), "Half Full Circle"_xs);
}

TEST_F(xUIValueWidgetTest, BoardGraphIsARingOfChanges)
{
    xCUI2DBoard* const pBoard = new xCUI2DBoard();
    m_pDesktop->AddChild(*pBoard);
    pBoard->SetSize(40, 40, true);
    pBoard->SetInnerMargin(xCUIMargin(5, 2, 5, 2));
    xCUI2DBoardGraph& rGraph = pBoard->AddGraph(xCColor(1.0f, 0.0f, 0.0f, 1.0f), true, 3);
    // A single sample has no neighbour to be joined to, so no line appears.
    rGraph.AddPoint(10);
    Draw(*pBoard);
    EXPECT_TRUE(m_oRecorder.m_vLines.empty());
    rGraph.AddPoint(12);
    rGraph.AddPoint(15);
    EXPECT_EQ(rGraph.m_vi32Samples.GetCount(), 3u);
    // The first sample is stored whole, the next ones as differences: 12 - 10 = 2 and 15 - 12 = 3.
    EXPECT_EQ(rGraph.m_vi32Samples[0], 10);
    EXPECT_EQ(rGraph.m_vi32Samples[1], 2);
    EXPECT_EQ(rGraph.m_vi32Samples[2], 3);
    // The ring of three is full, so 19 - 15 = 4 overwrites the oldest entry at index 0. The oldest
    // is now at index 1, where drawing has to start.
    rGraph.AddPoint(19);
    EXPECT_EQ(rGraph.m_vi32Samples[0], 4);
    // Oldest first: 2 → 3 → 4, at x = 5 + 30 i / 3, y = sample + 2.
    Draw(*pBoard);
    ASSERT_EQ(m_oRecorder.m_vLines.size(), 2u);
    EXPECT_EQ(m_oRecorder.m_vLines[0].m_v2A, xCVec2(5, 4));
    EXPECT_EQ(m_oRecorder.m_vLines[0].m_v2B, xCVec2(15, 5));
    EXPECT_EQ(m_oRecorder.m_vLines[1].m_v2B, xCVec2(25, 6));
    // A graph of capacity 0 stores nothing and draws nothing.
    xCUI2DBoardGraph& rEmpty = pBoard->AddGraph(xCColor(), false, 0);
    rEmpty.AddPoint(1);
    rEmpty.AddPoint(2);
    EXPECT_EQ(rEmpty.m_vi32Samples.GetCount(), 0u);
    // The two lines counted here are the first graph's, drawn again.
    Draw(*pBoard);
    EXPECT_EQ(m_oRecorder.m_vLines.size(), 2u);
}
} // namespace
