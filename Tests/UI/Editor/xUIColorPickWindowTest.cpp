// The colour picker: opening with a bright colour and cancelling, the three
// fields, the palette, the gradient drag under capture and the cursors, and
// the RGB to HSL conversion they rest on.
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/Editor/xUIColorPickWindow.h"
#include "Common/UI/Editor/xUIEdit.h"
#include "Common/UI/xUIPicture.h"
#include "Tests/UI/xUITestDesktop.h"

#include <string>

namespace
{
// Gives every test a new picker on a 400 x 400 desktop with no result callback bound. Palette
// clicks and gradient drags do nothing in that state, so tests that need them call Bind() first.
class xUIColorPickWindowTest : public xCUITestDesktop
{
protected:
    void SetUp() override
    {
        xCUITestDesktop::SetUp();
        m_pDesktop->SetSize(400, 400, true);
        m_pPicker = new xCColorPickWindow();
        m_pDesktop->AddChild(*m_pPicker);
    }
    // Sends the picker's results to the recorder, which counts them and keeps whether the last one
    // was final.
    void Bind() { m_pPicker->m_oOnResult = m_oValues.ValueCall(); }
    // Enters a text as a user would: setting the title changes the text, and the commit makes the
    // picker read it.
    static void Commit(xCUIEdit& field, char const* text)
    {
        field.SetTitle(xCTStr<char>(text));
        field.Commit();
    }
    static void ExpectColour(xCColor const& expected, xCColor const& actual, float tolerance = 1e-6f)
    {
        EXPECT_NEAR(expected.m_fR, actual.m_fR, tolerance);
        EXPECT_NEAR(expected.m_fG, actual.m_fG, tolerance);
        EXPECT_NEAR(expected.m_fB, actual.m_fB, tolerance);
        EXPECT_NEAR(expected.m_fA, actual.m_fA, tolerance);
    }
    // Builds the left button's state for one mouse call: (true, true, false) is the press, (false,
    // true, false) a move with the button held, (false, false, true) the release.
    static xCUIMouseBtnStatus Left(bool pressed, bool down, bool released)
    {
        xCUIMouseBtnStatus oStatus;
        oStatus.m_aButtons[xCUIMouseBtnStatus::Left].m_bPressed = pressed;
        oStatus.m_aButtons[xCUIMouseBtnStatus::Left].m_bDown = down;
        oStatus.m_aButtons[xCUIMouseBtnStatus::Left].m_bReleased = released;
        return oStatus;
    }

    xCColorPickWindow* m_pPicker = nullptr;
    xSUIClickRecorder m_oValues;
};

TEST_F(xUIColorPickWindowTest, BrightColourIsShownNormalisedAndCancelGivesItBack)
{
    Bind();
    // The largest channel, 2, exceeds 1, so it becomes the multiplier and the colour is divided by
    // it: 2, 1, 0.5 turns into 1, 0.5, 0.25. Alpha takes no part.
    m_pPicker->SetInitialColor(xCColor(2.0f, 1.0f, 0.5f, 1.0f));
    ExpectColour(xCColor(1.0f, 0.5f, 0.25f, 1.0f), m_pPicker->GetCurrentColor());
    EXPECT_FLOAT_EQ(2.0f, m_pPicker->GetMultiplier());
    EXPECT_EQ("2", std::string(m_pPicker->GetMultiplierField()->GetTitle().Sz()));
    EXPECT_EQ("255", std::string(m_pPicker->GetAlphaField()->GetTitle().Sz()));
    // Setting the initial colour is not reported as a change.
    EXPECT_EQ(0, m_oValues.m_iValues);
    // A change on the way, then Cancel.
    m_pPicker->SetCurrentColor(xCColor(0.0f, 1.0f, 0.0f, 1.0f), true, true);
    EXPECT_EQ(1, m_oValues.m_iValues);
    // A change on the way is reported as not final; Ok and Cancel send the final one.
    EXPECT_FALSE(m_oValues.m_bFinal);
    xCUIEvent oClick(m_pPicker);
    m_pPicker->OnCancel(oClick);
    EXPECT_TRUE(m_oValues.m_bFinal);
    xCColor const oFinal = m_pPicker->GetFinalCurrentColor();
    // Compared exactly, not within a tolerance: Cancel must give back the very values that were
    // passed in, the multiplier included.
    EXPECT_EQ(2.0f, oFinal.m_fR);
    EXPECT_EQ(1.0f, oFinal.m_fG);
    EXPECT_EQ(0.5f, oFinal.m_fB);
    EXPECT_EQ(1.0f, oFinal.m_fA);
}

TEST_F(xUIColorPickWindowTest, OkReportsTheColourAndClosesTheModalPicker)
{
    Bind();
    m_pPicker->SetInitialColor(xCColor(0.0f, 0.0f, 1.0f, 1.0f));
    // Ok has to end the modal state too, so the picker is made the top modal window first.
    m_pMgr->_ShowModalWindow(*m_pPicker, true, false, *m_pDesktop);
    ASSERT_EQ(m_pPicker, m_pMgr->GetTopModal());
    m_pPicker->SetCurrentColor(xCColor(1.0f, 1.0f, 0.0f, 1.0f), true, true);
    xCUIEvent oClick(m_pPicker);
    m_pPicker->OnOk(oClick);
    EXPECT_TRUE(m_oValues.m_bFinal);
    ExpectColour(xCColor(1.0f, 1.0f, 0.0f, 1.0f), m_pPicker->GetFinalCurrentColor());
    // Ok does not delete the window inside its own handler but queues it. The Step below empties
    // the queue, so the picker can still be read up to there.
    EXPECT_EQ(1u, m_pMgr->GetDelayDeleteCount());
    Step(0.0f);
    EXPECT_FALSE(m_pMgr->HasTopModal());
    // The picker is gone after the Step; the cleared pointer keeps later code from reaching it.
    m_pPicker = nullptr;
}

TEST_F(xUIColorPickWindowTest, FieldsReadTheirTexts)
{
    Bind();
    m_pPicker->SetInitialColor(xCColor(0.2f, 0.4f, 0.6f, 1.0f));
    // Eight digits are red, green, blue, alpha: the last pair, 80, is 128 of 255, about 0.502. The
    // alpha field must follow with 128.
    Commit(*m_pPicker->GetHexaField(), "ff000080");
    ExpectColour(xCColor(1.0f, 0.0f, 0.0f, 128.0f / 255.0f), m_pPicker->GetCurrentColor());
    EXPECT_EQ("ff000080", std::string(m_pPicker->GetHexaField()->GetTitle().Sz()));
    EXPECT_EQ("128", std::string(m_pPicker->GetAlphaField()->GetTitle().Sz()));
    // Three bytes: opaque.
    Commit(*m_pPicker->GetHexaField(), "00ff00");
    ExpectColour(xCColor(0.0f, 1.0f, 0.0f, 1.0f), m_pPicker->GetCurrentColor());

    struct xSCase
    {
        char const* m_szAlpha;
        float m_fAlpha;
    };
    // A text that does not read leaves the alpha at 0.
    xSCase const aAlpha[] = {{"51", 0.2f}, {"400", 1.0f}, {"abc", 0.0f}, {"255", 1.0f}};
    // 51 of 255 is 0.2, and 400 is held at 255, which gives 1. The last case brings alpha back to
    // 1, which the final colour check below expects.
    for (xSCase const& c : aAlpha)
    {
        Commit(*m_pPicker->GetAlphaField(), c.m_szAlpha);
        EXPECT_NEAR(c.m_fAlpha, m_pPicker->GetCurrentColor().m_fA, 1e-6f) << c.m_szAlpha;
    }
    // The multiplier keeps its value when the text does not read.
    Commit(*m_pPicker->GetMultiplierField(), "3");
    EXPECT_FLOAT_EQ(3.0f, m_pPicker->GetMultiplier());
    Commit(*m_pPicker->GetMultiplierField(), "many");
    EXPECT_FLOAT_EQ(3.0f, m_pPicker->GetMultiplier());
    // The final colour is the current green times the multiplier 3; alpha stays 1.
    ExpectColour(xCColor(0.0f, 3.0f, 0.0f, 1.0f), m_pPicker->GetFinalCurrentColor());
}

TEST_F(xUIColorPickWindowTest, PaletteZonesAndTheirClicks)
{
    struct xSCase
    {
        xInt32 m_iRow, m_iIndex;
        xCColor m_oColour;
    };
    // Row 0 runs from black at 0 to white at 16, so index 8 is mid grey. Row 1 runs round the hues
    // in sixteenths, so index 8 is half a turn from red: cyan. Row 2 starts with red at half
    // brightness.
    xSCase const aCases[] = {
        {0, 0, {0.0f, 0.0f, 0.0f, 1.0f}},  {0, 16, {1.0f, 1.0f, 1.0f, 1.0f}}, {0, 8, {0.5f, 0.5f, 0.5f, 1.0f}},
        {1, 0, {1.0f, 0.0f, 0.0f, 1.0f}},  {1, 8, {0.0f, 1.0f, 1.0f, 1.0f}},  {2, 0, {0.5f, 0.0f, 0.0f, 1.0f}},
    };
    for (xSCase const& c : aCases)
    {
        xCUIColorZoneWindow const* const pZone = m_pPicker->GetPaletteZone(c.m_iRow, c.m_iIndex);
        ASSERT_NE(nullptr, pZone);
        ExpectColour(c.m_oColour, pZone->GetColor(), 1e-5f);
        // Cells are 16 pixels wide and high, inside a border of 5 and 280 below the top: row 1,
        // index 8 lies at (133, 301).
        EXPECT_EQ(xCInt2(5 + c.m_iIndex * 16, 5 + 280 + c.m_iRow * 16), pZone->GetPosition());
    }
    // Index 16 exists in the grey row but not in the hue row. An index or a row past the end gives
    // null.
    EXPECT_EQ(nullptr, m_pPicker->GetPaletteZone(1, 16));
    EXPECT_EQ(nullptr, m_pPicker->GetPaletteZone(3, 0));

    xCUIColorZoneWindow& rRed = *m_pPicker->GetPaletteZone(1, 0);
    // Unbound, a click does nothing.
    rRed.OnMouseOver(xCInt2(3, 3), Left(true, true, false));
    // White is the colour of a picker that was given none.
    ExpectColour(xCColor(1.0f, 1.0f, 1.0f, 1.0f), m_pPicker->GetCurrentColor());
    Bind();
    rRed.OnMouseOver(xCInt2(3, 3), Left(true, true, false));
    ExpectColour(xCColor(1.0f, 0.0f, 0.0f, 1.0f), m_pPicker->GetCurrentColor());
    ExpectColour(xCColor(1.0f, 0.0f, 0.0f, 1.0f), m_pPicker->GetPreviewZone()->GetColor());
    EXPECT_EQ(1, m_oValues.m_iValues);
}

TEST_F(xUIColorPickWindowTest, GradientDragFollowsThePointerClamped)
{
    xCUIPicture& rGradient = *m_pPicker->GetGradient();
    // The alpha of 0.5 is there to show that a drag changes the colour and keeps the alpha.
    m_pPicker->SetInitialColor(xCColor(1.0f, 0.0f, 0.0f, 0.5f));
    // The gradient of the red hue: row r is the lightness, column k the saturation.
    xCTexture const* const pTexture = m_pPicker->GetGradientTexture().Get();
    ASSERT_NE(nullptr, pTexture);
    ASSERT_NE(nullptr, pTexture->GetPixels());
    // The texture is 256 pixels wide with 4 bytes each. Row 128 is a lightness of about 0.5 and
    // column 255 full saturation, so this pixel is nearly pure red.
    xUInt8 const* const pCorner = pTexture->GetPixels() + (128 * 256 + 255) * 4;
    EXPECT_EQ(255, pCorner[0]);
    // 128 / 255 lies slightly above one half, which lets about 1 of green in.
    EXPECT_LE(pCorner[1], 2);

    // Without the result callback a drag does nothing.
    rGradient.OnMouseOver(xCInt2(10, 10), Left(true, true, false));
    rGradient.OnMouseOver(xCInt2(20, 20), Left(false, true, false));
    rGradient.OnMouseOver(xCInt2(20, 20), Left(false, false, true));
    ExpectColour(xCColor(1.0f, 0.0f, 0.0f, 0.5f), m_pPicker->GetCurrentColor());

    Bind();
    rGradient.OnMouseOver(xCInt2(10, 10), Left(true, true, false));
    // The press captures the mouse, which is how the picker gets the moves outside the gradient
    // that follow.
    EXPECT_EQ(&rGradient, m_pMgr->GetMouseStealer());
    // Far left and below: column 0 and row 255, white, with the current alpha.
    rGradient.OnMouseOver(xCInt2(-50, 400), Left(false, true, false));
    ExpectColour(xCColor(1.0f, 1.0f, 1.0f, 0.5f), m_pPicker->GetCurrentColor());
    // The lines sit at the clamped column and row plus the border of 5: row 255 gives y = 260,
    // column 0 gives x = 5.
    EXPECT_EQ(xCInt2(5, 5 + 255), m_pPicker->GetHorizontalLine()->GetPosition());
    EXPECT_EQ(xCInt2(5, 5), m_pPicker->GetVerticalLine()->GetPosition());
    rGradient.OnMouseOver(xCInt2(900, 128), Left(false, true, false));
    EXPECT_NEAR(1.0f, m_pPicker->GetCurrentColor().m_fR, 1e-6f);
    // x = 900 is held at column 255. Row 128 is a lightness of 128 / 255, so green is about 0.004
    // and not exactly 0.
    EXPECT_LT(m_pPicker->GetCurrentColor().m_fG, 0.01f);
    EXPECT_EQ(xCInt2(5 + 255, 5), m_pPicker->GetVerticalLine()->GetPosition());
    rGradient.OnMouseOver(xCInt2(900, 128), Left(false, false, true));
    EXPECT_EQ(nullptr, m_pMgr->GetMouseStealer());
    // After the release, a held button without a new press must not resume the drag, so the count
    // stays as it is.
    int const iEvents = m_oValues.m_iValues;
    rGradient.OnMouseOver(xCInt2(30, 30), Left(false, true, false));
    EXPECT_EQ(iEvents, m_oValues.m_iValues);
}

TEST_F(xUIColorPickWindowTest, CursorsFollowTheColourInBothModes)
{
    // A grey has saturation 0: the vertical line at the left in hue mode.
    m_pPicker->SetInitialColor(xCColor(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(5, m_pPicker->GetVerticalLine()->GetPosition().m_iX);
    // Lightness 0.5 times 255 is 127.5, cut to row 127.
    EXPECT_EQ(5 + 127, m_pPicker->GetHorizontalLine()->GetPosition().m_iY);
    // The alpha mark runs down its own column: alpha 1 is row 255, and alpha 0, tested below, is
    // row 0.
    EXPECT_EQ(xCInt2(5 + 272, 5 + 255), m_pPicker->GetAlphaMark()->GetPosition());
    m_pPicker->SetInitialColor(xCColor(0.0f, 0.0f, 1.0f, 0.0f));
    // Blue: hue 2/3.
    EXPECT_EQ(xCInt2(5 + 256, 5 + 170), m_pPicker->GetMainMark()->GetPosition());
    // Pure blue has saturation 1, hence column 255. The hue mark above is at 2/3 of 255, which is
    // 170.
    EXPECT_EQ(xCInt2(5 + 255, 5), m_pPicker->GetVerticalLine()->GetPosition());
    EXPECT_EQ(xCInt2(5 + 272, 5), m_pPicker->GetAlphaMark()->GetPosition());
    // Outside hue mode the axes change places: the main mark shows lightness (row 127), the
    // vertical line hue (column 170) and the horizontal line saturation (row 255). The cursors are
    // placed again after the switch.
    m_pPicker->SetHueMode(false);
    m_pPicker->ReplaceCursors(xCColor(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(xCInt2(5 + 256, 5 + 127), m_pPicker->GetMainMark()->GetPosition());
    EXPECT_EQ(xCInt2(5 + 170, 5), m_pPicker->GetVerticalLine()->GetPosition());
    EXPECT_EQ(xCInt2(5, 5 + 255), m_pPicker->GetHorizontalLine()->GetPosition());
}

TEST(xUIColorPickHslTest, RgbToHsl)
{
    struct xSCase
    {
        xCColor m_oColour;
        float m_fH, m_fS, m_fL;
    };
    // Hue is a fraction of a full turn. For (1, 0, 0.5) the raw hue is -0.5 / 6 = -1/12, and
    // adding one turn gives 11/12. A grey has no hue, so hue and saturation are both expected as
    // 0.
    xSCase const aCases[] = {
        {{1.0f, 0.0f, 0.0f, 1.0f}, 0.0f, 1.0f, 0.5f},
        {{0.0f, 1.0f, 0.0f, 1.0f}, 1.0f / 3.0f, 1.0f, 0.5f},
        {{0.0f, 0.0f, 0.5f, 1.0f}, 2.0f / 3.0f, 1.0f, 0.25f},
        // A hue past magenta wraps into 0 … 1.
        {{1.0f, 0.0f, 0.5f, 1.0f}, 11.0f / 12.0f, 1.0f, 0.5f},
        {{1.0f, 0.5f, 0.5f, 1.0f}, 0.0f, 1.0f, 0.75f},
        {{0.3f, 0.3f, 0.3f, 1.0f}, 0.0f, 0.0f, 0.3f},
    };
    for (xSCase const& c : aCases)
    {
        // Starts outside the valid range, so an output that is not written fails the comparison.
        float h = -1.0f, s = -1.0f, l = -1.0f;
        xCColorPickWindow::ComputeHsl(c.m_oColour, h, s, l);
        EXPECT_NEAR(c.m_fH, h, 1e-5f);
        EXPECT_NEAR(c.m_fS, s, 1e-5f);
        EXPECT_NEAR(c.m_fL, l, 1e-5f);
    }
}
} // namespace
