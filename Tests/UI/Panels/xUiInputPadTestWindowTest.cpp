// What the pad test window draws for a scripted pad, read from a recording
// 2-D module that keeps circles, arrows, outlines and texts with their colours.
#include "Common/Input/xInputPad.h"
#include "Common/Input/xInputPadDriver.h"
#include "Common/UI/Panels/xUiInputPadTestWindow.h"
#include "Tests/UI/xUITestDesktop.h"

#include <cmath>
#include <string>

namespace
{
// Keeps what the drawing helpers send, with colour and width.
class xCPadRecorder : public xCRecording2dModule
{
public:
    // Positions are kept as the module receives them, so the window's place on the desktop is part
    // of them.
    struct xSCircle
    {
        xCVec2 m_v2Centre;
        float m_fRadius;
        float m_fWidth;
        xCColor m_oColour;
    };
    struct xSArrow
    {
        xCVec2 m_v2From;
        xCVec2 m_v2To;
        float m_fWidth;
        xCColor m_oColour;
    };
    struct xSText
    {
        std::string m_sText;
        xCVec2 m_v2Pos;
        float m_fScale;
        xCColor m_oColour;
    };

    // A circle is the only strip of 13 points the window draws; its points
    // 0 and 6 are opposite ends of one diameter.
    void Draw2DLineStrip(xCVec2 const* points, unsigned count, float width, xCColor const& colour) override
    {
        if (count == 13)
        {
            // Point 6 is half a turn from point 0, so the mean of the two is the centre; point 12
            // closes the ring and is not needed.
            xCVec2 const c = (points[0] + points[6]) * 0.5f;
            // The radius is half the x distance from point 6 to point 0. It comes out right only
            // when that diameter is horizontal with point 0 on the right; drawn the other way
            // round it would be negative and CirclesAt would not find it.
            m_vCircles.push_back({c, (points[0].m_fX - points[6].m_fX) * 0.5f, width, colour});
        }
    }
    // Arrows are kept apart from the base's m_vLines, so a test that looks for a plain line cannot
    // match an arrow by mistake. The unnamed float is dropped.
    void Draw2DArrow(xCVec2 const& from, xCVec2 const& to, float, float width, xCColor const& colour) override
    {
        m_vArrows.push_back({from, to, width, colour});
    }
    void Draw2DText(xCTStr<char> const& text, xCVec2 const& pos, xCColor const& colour, xCTResourcePtr<xCFont> const&,
                    float scale, xITextDrawRectModifier*) override
    {
        // A null text is kept as an empty string, because building a std::string from a null
        // pointer is undefined.
        m_vTexts.push_back({std::string(text.Sz() ? text.Sz() : ""), pos, scale, colour});
    }
    // Empties the base's lists along with the ones added here. Tests that draw several times in
    // one body index from 0 and expect exact counts, so a leftover from the draw before would
    // break them.
    void Clear()
    {
        m_vQuads.clear();
        m_vQuadLists.clear();
        m_vLines.clear();
        m_vCircles.clear();
        m_vArrows.clear();
        m_vTexts.clear();
    }

    std::vector<xSCircle> m_vCircles;
    std::vector<xSArrow> m_vArrows;
    std::vector<xSText> m_vTexts;
};

// Reports success and leaves the pad state alone. The tests use it to carry a model label and the
// two ids for the header.
class xCTestPadDriver : public xIInputPadDriver
{
public:
    xCTestPadDriver() : xIInputPadDriver(0) {}
    bool UpdateState(xCInputPadState&) override { return true; }
};

// Compares component by component with a tolerance strictly below 0.01, which absorbs float
// rounding in the layout sums.
bool Near(xCVec2 const& a, xCVec2 const& b)
{
    return std::fabs(a.m_fX - b.m_fX) < 0.01f && std::fabs(a.m_fY - b.m_fY) < 0.01f;
}

bool SameColour(xCColor const& a, xCColor const& b)
{
    return std::fabs(a.m_fR - b.m_fR) < 0.01f && std::fabs(a.m_fG - b.m_fG) < 0.01f &&
           std::fabs(a.m_fB - b.m_fB) < 0.01f && std::fabs(a.m_fA - b.m_fA) < 0.01f;
}

class xUiInputPadTestWindowTest : public testing::Test
{
protected:
    // Runs after the fixture's members, the window included, have been constructed, and before the
    // test body.
    void SetUp() override { xStartReflectionForTests(); }

    // Draws the window once into an emptied recorder. Both origins are m_i2At, so a point (x, y)
    // of the window is recorded at (x + 20, y + 10). The clip rectangle reaches past the 640 by
    // 480 window placed there.
    void Draw()
    {
        m_oRecorder.Clear();
        xCUiDrawer oDrawer(&m_oRecorder);
        oDrawer.m_i2Origin = m_i2At;
        oDrawer.m_i2ClientOrigin = m_i2At;
        oDrawer.m_oClipRect = xCIntRect(0, 0, 800, 600);
        m_oWindow.Draw(oDrawer);
    }
    // The circles of that radius centred there, window offset included.
    std::vector<xCPadRecorder::xSCircle> CirclesAt(xCVec2 const& centre, float radius) const
    {
        std::vector<xCPadRecorder::xSCircle> vFound;
        // Layout centres are relative to the window while recorded ones are not, so the offset is
        // added before comparing.
        xCVec2 const c = centre + xCVec2(float(m_i2At.m_iX), float(m_i2At.m_iY));
        for (xCPadRecorder::xSCircle const& rCircle : m_oRecorder.m_vCircles)
            if (Near(rCircle.m_v2Centre, c) && std::fabs(rCircle.m_fRadius - radius) < 0.01f)
                vFound.push_back(rCircle);
        return vFound;
    }
    // Counts the arrows that start at a layout centre, given without the window offset. Tests
    // assert this count before they loop over the arrows, because a loop that matches nothing
    // would pass without checking anything.
    int ArrowsFrom(xCVec2 const& centre) const
    {
        xCVec2 const c = centre + xCVec2(float(m_i2At.m_iX), float(m_i2At.m_iY));
        int iCount = 0;
        for (xCPadRecorder::xSArrow const& rArrow : m_oRecorder.m_vArrows)
            iCount += Near(rArrow.m_v2From, c) ? 1 : 0;
        return iCount;
    }

    xCPadRecorder m_oRecorder;
    xCUiInputPadTestWindow m_oWindow;
    xCInputPadState m_oPad;
    xCTestPadDriver m_oDriver;
    // Not zero and different in x and y, so drawing that left out the offset or swapped its axes
    // would miss the expected places. Several tests write the same offset as a literal (20, 10);
    // change them together.
    xCInt2 m_i2At{20, 10};
};
} // namespace

TEST_F(xUiInputPadTestWindowTest, ConstructionTakesNoPointerInputAndHasNoMargins)
{
    EXPECT_FALSE(m_oWindow.HasFlags(xCUIWindow::eFlagHittable));
    EXPECT_EQ(xCUIMargin(0, 0, 0, 0), m_oWindow.GetInnerMargin());
    EXPECT_EQ(nullptr, m_oWindow.GetPad());
}

TEST_F(xUiInputPadTestWindowTest, WithoutAPadOnlyTheTranslucentBackgroundIsDrawn)
{
    m_oWindow.SetSize(640, 480, true);
    Draw();
    ASSERT_EQ(1u, m_oRecorder.m_vQuads.size());
    xC2dUvRect const& rQuad = m_oRecorder.m_vQuads[0];
    // The quad spans the window: from the offset (20, 10) to (20 + 640, 10 + 480) = (660, 490).
    EXPECT_TRUE(Near(rQuad.m_v2Min, xCVec2(20, 10)));
    EXPECT_TRUE(Near(rQuad.m_v2Max, xCVec2(660, 490)));
    EXPECT_TRUE(SameColour(rQuad.m_oColor, xCColor(0, 0, 0, 0.9f)));
    EXPECT_TRUE(m_oRecorder.m_vCircles.empty());
    // Even the header needs a pad. A pad without a driver is a different case and does get a
    // header text.
    EXPECT_TRUE(m_oRecorder.m_vTexts.empty());
    EXPECT_TRUE(m_oRecorder.m_vLines.empty());
}

TEST_F(xUiInputPadTestWindowTest, HeaderShowsTheDriverOrItsAbsence)
{
    struct xSCase
    {
        bool m_bDriver;
        char const* m_szLabel;
        unsigned short m_u16Vendor;
        unsigned short m_u16Product;
        char const* m_szHeader;
    };
    // Ids always read as four upper-case digits with leading zeros.
    xSCase const aCases[] = {
        {false, "", 0, 0, "<no pad driver>"},
        {true, "Generic controller", 0x1A, 0xB0C1, "Generic controller | Vendor ID : 001A | Product ID : B0C1"},
        {true, "", 0, 0xFFFF, " | Vendor ID : 0000 | Product ID : FFFF"},
        {true, "100%s", 0xABCD, 1, "100%s | Vendor ID : ABCD | Product ID : 0001"},
    };
    // One SetPad serves every case: the window reads the pad and its driver when it draws, so the
    // changes made in the loop show up in the next Draw.
    m_oWindow.SetPad(&m_oPad);
    for (xSCase const& rCase : aCases)
    {
        // The label has to come out unchanged. The case "100%s" would be garbled if the label were
        // used as a format string instead of as an argument.
        m_oDriver.m_sModelLabel = rCase.m_szLabel;
        m_oDriver.m_u16VendorId = rCase.m_u16Vendor;
        m_oDriver.m_u16ProductId = rCase.m_u16Product;
        m_oPad.m_pDriver = rCase.m_bDriver ? &m_oDriver : nullptr;
        Draw();
        ASSERT_GE(m_oRecorder.m_vTexts.size(), 1u);
        xCPadRecorder::xSText const& rHeader = m_oRecorder.m_vTexts[0];
        EXPECT_EQ(rCase.m_szHeader, rHeader.m_sText);
        // Less the window offset, the header starts at (10, 0).
        EXPECT_TRUE(Near(rHeader.m_v2Pos, xCVec2(30, 10)));
        EXPECT_FLOAT_EQ(2.0f, rHeader.m_fScale);
        EXPECT_TRUE(SameColour(rHeader.m_oColour, xColors::Red));
    }
}

TEST_F(xUiInputPadTestWindowTest, PadTextIsDrawnBelowTheHeader)
{
    m_oPad.m_sText = "first pad";
    m_oWindow.SetPad(&m_oPad);
    Draw();
    // The pad here is given no driver by the test, yet the header still comes first, so the pad's
    // own text is at index 1, 30 units lower.
    ASSERT_EQ(2u, m_oRecorder.m_vTexts.size());
    EXPECT_EQ("first pad", m_oRecorder.m_vTexts[1].m_sText);
    EXPECT_TRUE(Near(m_oRecorder.m_vTexts[1].m_v2Pos, xCVec2(30, 40)));
    EXPECT_TRUE(SameColour(m_oRecorder.m_vTexts[1].m_oColour, xColors::Orange));
}

TEST_F(xUiInputPadTestWindowTest, PressedButtonsAreThickAndActiveOthersThinAndIdle)
{
    // Buttons 0 and 23 are the two ends of the 24 checked below, so an index that is off by one at
    // either end shows up.
    m_oPad.SetButton(0, true);
    m_oPad.SetButton(23, true);
    m_oWindow.SetPad(&m_oPad);
    Draw();
    xCUiInputPadTestWindow::xSLayout const& rLayout = xCUiInputPadTestWindow::GetLayout();
    // Layout positions are relative to the window; CirclesAt adds the offset itself.
    EXPECT_TRUE(Near(rLayout.m_av2Buttons[0], xCVec2(597, 316)));
    EXPECT_TRUE(Near(rLayout.m_av2Buttons[23], xCVec2(562, 370)));
    for (unsigned i = 0; i < 24; ++i)
    {
        bool const bDown = i == 0 || i == 23;
        std::vector<xCPadRecorder::xSCircle> vCircles = CirclesAt(rLayout.m_av2Buttons[i], 7.0f);
        ASSERT_EQ(1u, vCircles.size()) << "button " << i;
        EXPECT_FLOAT_EQ(bDown ? 3.0f : 2.0f, vCircles[0].m_fWidth) << "button " << i;
        EXPECT_TRUE(SameColour(vCircles[0].m_oColour, bDown ? xColors::Cyan : xColors::Blue)) << "button " << i;
    }
}

TEST_F(xUiInputPadTestWindowTest, StickArrowOutsideTheDeadZoneSmallCircleInsideIt)
{
    xCUiInputPadTestWindow::xSLayout const& rLayout = xCUiInputPadTestWindow::GetLayout();
    // Both components are small: the length is about 0.14, below the dead zone of 0.2 (the small
    // circle's radius 0.1 is half of it).
    m_oPad.m_oLeftStick.SetPosition(xCVec2(0.1f, -0.1f));
    // Screen y grows downwards, so -1 is a full push up.
    m_oPad.m_oRightStick.SetPosition(xCVec2(0.0f, -1.0f));
    m_oWindow.SetPad(&m_oPad);
    Draw();
    // Inside the dead zone: no arrow, a circle of half the dead zone.
    EXPECT_EQ(0, ArrowsFrom(rLayout.m_v2LeftStick));
    EXPECT_EQ(1u, CirclesAt(rLayout.m_v2LeftStick, 0.1f).size());
    // The outer ring of radius 35 is drawn whether or not the stick is idle.
    EXPECT_EQ(1u, CirclesAt(rLayout.m_v2LeftStick, 35.0f).size());
    // Pushed up: an arrow to the ring's top.
    ASSERT_EQ(1, ArrowsFrom(rLayout.m_v2RightStick));
    EXPECT_TRUE(CirclesAt(rLayout.m_v2RightStick, 0.1f).empty());
    for (xCPadRecorder::xSArrow const& rArrow : m_oRecorder.m_vArrows)
        if (Near(rArrow.m_v2From, rLayout.m_v2RightStick + xCVec2(20, 10)))
        {
            // A full push of 1 is scaled by the ring's radius 35, so the tip lies 35 above the
            // centre.
            EXPECT_TRUE(Near(rArrow.m_v2To, rLayout.m_v2RightStick + xCVec2(20, 10 - 35)));
            EXPECT_TRUE(SameColour(rArrow.m_oColour, xColors::Cyan));
            EXPECT_FLOAT_EQ(3.0f, rArrow.m_fWidth);
        }
}

TEST_F(xUiInputPadTestWindowTest, DirectionalPadOppositeButtonsCancel)
{
    struct xSCase
    {
        unsigned m_uButtons;
        xCVec2 m_v2Arrow;
    };
    // The enumerators are bit numbers, so each is shifted into a mask for m_u32Buttons.
    unsigned const u = 1u << xSInputPadButton::DirectionalUp, d = 1u << xSInputPadButton::DirectionalDown;
    unsigned const l = 1u << xSInputPadButton::DirectionalLeft, r = 1u << xSInputPadButton::DirectionalRight;
    // Down and right give (1, 1), of length 1.41. Normalised and scaled by 35, each component is
    // about 24.75, where an unnormalised arrow would reach (35, 35), outside the ring.
    float const fDiagonal = 35.0f / std::sqrt(2.0f);
    xSCase const aCases[] = {
        {0, xCVec2()},
        {l | r, xCVec2()},
        {u | d | l | r, xCVec2()},
        {l, xCVec2(-35, 0)},
        {l | r | u, xCVec2(0, -35)},
        {u | d | r, xCVec2(35, 0)},
        // Longer than 1: normalised onto the ring.
        {d | r, xCVec2(fDiagonal, fDiagonal)},
    };
    xCVec2 const v2Pad = xCUiInputPadTestWindow::GetLayout().m_v2DirectionalPad;
    xCVec2 const v2Screen = v2Pad + xCVec2(20, 10);
    m_oWindow.SetPad(&m_oPad);
    for (xSCase const& rCase : aCases)
    {
        // Assigns the whole word, so no button stays down from the case before.
        m_oPad.m_u32Buttons = rCase.m_uButtons;
        Draw();
        // A zero direction stands for no arrow. Exactly one of the two marks is expected: an arrow
        // when there is a direction, or the small idle circle when the buttons cancel out.
        bool const bArrow = rCase.m_v2Arrow.m_fX != 0.0f || rCase.m_v2Arrow.m_fY != 0.0f;
        ASSERT_EQ(bArrow ? 1 : 0, ArrowsFrom(v2Pad)) << "buttons " << rCase.m_uButtons;
        EXPECT_EQ(bArrow ? 0u : 1u, CirclesAt(v2Pad, 0.1f).size()) << "buttons " << rCase.m_uButtons;
        for (xCPadRecorder::xSArrow const& rArrow : m_oRecorder.m_vArrows)
            if (Near(rArrow.m_v2From, v2Screen))
            {
                EXPECT_TRUE(Near(rArrow.m_v2To, v2Screen + rCase.m_v2Arrow)) << "buttons " << rCase.m_uButtons;
            }
    }
}

TEST_F(xUiInputPadTestWindowTest, TriggerAxesPointUpTriggerStickAlong)
{
    xCUiInputPadTestWindow::xSLayout const& rLayout = xCUiInputPadTestWindow::GetLayout();
    // The first value goes to axis 8 and the second to axis 9. Half a pull gives an arrow of 0.5 *
    // 35 = 17.5, pointing up.
    m_oPad.SetTriggersAxis(0.5f, 0.0f);
    m_oPad.m_oTriggerStick.m_vPosition = xCVec2(-1.0f, 0.0f);
    m_oWindow.SetPad(&m_oPad);
    Draw();
    xCVec2 const o(20, 10);
    ASSERT_EQ(1, ArrowsFrom(rLayout.m_v2Axis8));
    EXPECT_EQ(0, ArrowsFrom(rLayout.m_v2Axis9));
    ASSERT_EQ(1, ArrowsFrom(rLayout.m_v2TriggerStick));
    for (xCPadRecorder::xSArrow const& rArrow : m_oRecorder.m_vArrows)
    {
        if (Near(rArrow.m_v2From, rLayout.m_v2Axis8 + o))
        {
            EXPECT_TRUE(Near(rArrow.m_v2To, rLayout.m_v2Axis8 + o + xCVec2(0, -17.5f)));
        }
        if (Near(rArrow.m_v2From, rLayout.m_v2TriggerStick + o))
        {
            EXPECT_TRUE(Near(rArrow.m_v2To, rLayout.m_v2TriggerStick + o + xCVec2(-35, 0)));
        }
    }
    // The idle axis 9 shows a thick active mark across its centre.
    xCVec2 const c = rLayout.m_v2Axis9 + o;
    // The mark is a plain line, hence the search in the base's m_vLines. It runs 5 units to either
    // side of the centre, and its ends are compared in order, left then right.
    bool bMark = false;
    for (xCRecording2dModule::xSLine const& rLine : m_oRecorder.m_vLines)
        bMark |= Near(rLine.m_v2A, c - xCVec2(5, 0)) && Near(rLine.m_v2B, c + xCVec2(5, 0)) && rLine.m_fWidth == 3.0f;
    EXPECT_TRUE(bMark);
}
