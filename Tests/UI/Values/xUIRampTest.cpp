// The ramp editors on a 200-pixel strip: insertion and drag tolerances, the
// fixed end keys, Delete, one event per accepted change, the float range,
// the value spinner and the colour picker, and what the editors draw.
#include "Common/UI/Editor/xUIColorPickWindow.h"
#include "Common/UI/Editor/xUIEdit.h"
#include "Common/UI/Values/xUIRamp.h"
#include "Common/UI/Widgets/xUIMenu.h"
#include "Tests/UI/xUITestDesktop.h"

#include <cfloat>
#include <cmath>
#include <vector>

namespace
{
// Keeps the filled and framed rectangles with their colours.
class xCRectRecorder : public xCRecording2dModule
{
public:
    struct xSRect
    {
        xCVec2 m_v2Pos;
        xCVec2 m_v2Size;
        xCColor m_oColor;
        bool m_bFrame;
    };
    void Draw2DRect(xCVec2 const& pos, xCVec2 const& size, xCColor const& colour) override
    {
        m_vRects.push_back({pos, size, colour, false});
    }
    void Draw2DLineRect(xCVec2 const& pos, xCVec2 const& size, float, xCColor const& colour) override
    {
        m_vRects.push_back({pos, size, colour, true});
    }
    // Keeps the first two colours: the start goes into the rectangle, the end into
    // m_vGradientEnds. Both lists grow together, so one index serves for both.
    void Draw2DGradientRect(xCVec2 const& pos, xCVec2 const& size, xCColor const* colours) override
    {
        m_vGradients.push_back({pos, size, colours[0], false});
        m_vGradientEnds.push_back(colours[1]);
    }
    // m_vLines comes from the base class and has no place for a colour, so the colour goes into a
    // parallel list. Both pushes must stay together for the indices to match.
    void Draw2DLine(xCVec2 const& a, xCVec2 const& b, float width, xCColor const& colour) override
    {
        m_vLines.push_back({a, b, width});
        m_vLineColors.push_back(colour);
    }
    std::vector<xSRect> m_vRects;
    std::vector<xSRect> m_vGradients;
    std::vector<xCColor> m_vGradientEnds;
    std::vector<xCColor> m_vLineColors;
};

bool Near(xCColor const& a, xCColor const& b)
{
    return std::abs(a.m_fR - b.m_fR) < 1e-4f && std::abs(a.m_fG - b.m_fG) < 1e-4f &&
           std::abs(a.m_fB - b.m_fB) < 1e-4f && std::abs(a.m_fA - b.m_fA) < 1e-4f;
}

// Sets the three flags of one button and leaves the others at their defaults. A negative button
// gives a status with nothing set, as for a plain hover.
xCUIMouseBtnStatus Buttons(int button, bool pressed, bool down, bool released)
{
    xCUIMouseBtnStatus oStatus;
    if (button >= 0)
    {
        oStatus.m_aButtons[button].m_bPressed = pressed;
        oStatus.m_aButtons[button].m_bDown = down;
        oStatus.m_aButtons[button].m_bReleased = released;
    }
    return oStatus;
}

class xUIRampTest : public xCUITestDesktop
{
protected:
    // A client of 200 × 40: the key strip is y 30 to 39.
    template <class W>
    W& AddRamp()
    {
        // With no inner margin and a width of 200, one pixel is 0.005 of the ramp's time. The
        // pixel numbers in the tests rest on that, so a change of size or margin here shifts them
        // all.
        W& rRamp = *new W();
        m_pDesktop->AddChild(rRamp);
        rRamp.SetInnerMargin(xCUIMargin());
        rRamp.SetSize(200, 40, true);
        rRamp.SetPosition(xCInt2(0, 0));
        rRamp.m_oOnValueChanged = m_oValues.ValueCall();
        return rRamp;
    }
    // Keys 0 → 0, 0.5 → 1, 0.6 → 3, 1 → 0.
    xCUIFloatRamp& AddFloatRamp()
    {
        xCUIFloatRamp& rRamp = AddRamp<xCUIFloatRamp>();
        xCFloatRamp oRamp;
        oRamp.SetOrInsertAt(0.0f, 0.0f);
        oRamp.SetOrInsertAt(0.5f, 1.0f);
        oRamp.SetOrInsertAt(0.6f, 3.0f);
        oRamp.SetOrInsertAt(1.0f, 0.0f);
        // Showing a ramp from code raises no event; the drag test relies on this when it expects a
        // count of zero after its first small move.
        rRamp.SetDisplayed(oRamp);
        return rRamp;
    }
    // Sends the pressed and down flags together, as on the first event of a click. The fixed y of
    // 35 lies within the key strip, and x picks the time (x + 1) / 200.
    template <class W>
    static void Press(W& ramp, int x, int button)
    {
        ramp.OnMouseOver(xCInt2(x, 35), Buttons(button, true, true, false));
    }
    // Down without pressed means the button is still held, so the ramp carries on with the key
    // chosen by the last Press. Call Press first.
    template <class W>
    static void DragTo(W& ramp, int x)
    {
        ramp.OnMouseOver(xCInt2(x, 35), Buttons(xCUIMouseBtnStatus::Left, false, true, false));
    }
    // Checks whether the ramp claims the key event, which is not the same as removing something:
    // with an end key selected the event is handled and the ramp stays as it was.
    template <class W>
    static void Delete(W& ramp, bool expectHandled)
    {
        xCUIKeyEvent oKey(&ramp, xSInputKey::KEY_Delete, false);
        ramp.OnKeyEvent(oKey);
        EXPECT_EQ(oKey.m_bHandled, expectHandled);
    }

    xSUIClickRecorder m_oValues;
};
} // namespace

// One pixel is 0.005, so x = 101 gives 0.51 and x = 97 gives 0.49, both two pixels from the key at
// 0.5 and refused. At 102 and 96 the distance is three pixels and a key is inserted at 0.515 or
// 0.485.
TEST_F(xUIRampTest, RightPressInsertsOnlyBeyondTwoPixelsOfAKey)
{
    struct xSCase
    {
        int m_iX;
        bool m_bInserts;
        // Only meaningful for the cases that insert; the others leave it at zero.
        float m_fTime;
    };
    // The key at 0.5 is picked from x = 99 ((x + 1) / W).
    xSCase const aCases[] = {{101, false, 0.0f}, {97, false, 0.0f}, {102, true, 0.515f}, {96, true, 0.485f}};
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_iX);
        xCUIFloatRamp& rRamp = AddFloatRamp();
        // Assigning a fresh recorder clears the count but keeps the same object, so the callback
        // bound in AddRamp still reaches it.
        m_oValues = xSUIClickRecorder();
        // Read before the press, since the insertion changes the ramp. The new key must take the
        // value the curve had at that time, so that inserting does not bend it there.
        float const fExpected = rRamp.GetDisplayed().EvalAt(c.m_fTime);
        Press(rRamp, c.m_iX, xCUIMouseBtnStatus::Right);
        if (!c.m_bInserts)
        {
            EXPECT_EQ(rRamp.GetDisplayed().GetKeysCount(), 4u);
            // A right press too close to a key does not select that key either.
            EXPECT_FALSE(rRamp.HasSelectedVal());
            EXPECT_EQ(m_oValues.m_iValues, 0);
        }
        else
        {
            ASSERT_EQ(rRamp.GetDisplayed().GetKeysCount(), 5u);
            // GetSelectedVal returns the time of the selected key, not its value; the value is
            // looked up with that time.
            EXPECT_NEAR(rRamp.GetSelectedVal(), c.m_fTime, 1e-6f);
            EXPECT_FLOAT_EQ(rRamp.GetDisplayed().GetValueAtKey(rRamp.GetSelectedVal()), fExpected);
            EXPECT_EQ(m_oValues.m_iValues, 1);
        }
        rRamp.DestroyAndDelete();
    }
}

TEST_F(xUIRampTest, DragMovesPastTheToleranceAndStopsOneToleranceBeforeTheNeighbour)
{
    xCUIFloatRamp& rRamp = AddFloatRamp();
    // x = 99 gives 100 / 200 = 0.5, exactly on the key, so the drag distances below are whole
    // pixels from it.
    Press(rRamp, 99, xCUIMouseBtnStatus::Left);
    ASSERT_TRUE(rRamp.HasSelectedVal());
    ASSERT_FLOAT_EQ(rRamp.GetSelectedVal(), 0.5f);
    // Two pixels from the anchor is still the key's own place.
    DragTo(rRamp, 101);
    EXPECT_FLOAT_EQ(rRamp.GetSelectedVal(), 0.5f);
    EXPECT_EQ(m_oValues.m_iValues, 0);
    // Dragging starts with the first accepted move, not with the press, so a click with a slightly
    // shaky hand changes nothing.
    EXPECT_FALSE(rRamp.IsDragging());
    DragTo(rRamp, 102);
    EXPECT_NEAR(rRamp.GetSelectedVal(), 0.515f, 1e-6f);
    EXPECT_TRUE(rRamp.GetDisplayed().HasKeyAt(rRamp.GetSelectedVal()));
    // The key takes its value of 1 along, and nothing stays behind at 0.5: a move is not an
    // insertion.
    EXPECT_FLOAT_EQ(rRamp.GetDisplayed().GetValueAtKey(rRamp.GetSelectedVal()), 1.0f);
    EXPECT_FALSE(rRamp.GetDisplayed().HasKeyAt(0.5f));
    EXPECT_EQ(m_oValues.m_iValues, 1);
    EXPECT_TRUE(rRamp.IsDragging());
    // On towards the key at 0.6, a pixel at a time.
    int iAccepted = 1;
    for (int x = 103; x <= 140; ++x)
    {
        float const fBefore = rRamp.GetSelectedVal();
        DragTo(rRamp, x);
        // The selected time follows the key, so a changed time means an accepted move. The events
        // must match this count: refused moves raise none.
        iAccepted += rRamp.GetSelectedVal() != fBefore ? 1 : 0;
    }
    EXPECT_EQ(m_oValues.m_iValues, iAccepted);
    // Stopped short of the neighbour, never hopping over it.
    EXPECT_LT(rRamp.GetSelectedVal(), 0.59f);
    // The neighbour is at 0.6 and the tolerance is two pixels, or 0.01, so 0.59 is already too
    // close and the last accepted pixel is x = 116, at 117 / 200 = 0.585. The loop runs on to x =
    // 140, at 0.705, to show that the key does not reappear on the far side. The small slack is
    // for float rounding.
    EXPECT_GE(rRamp.GetSelectedVal(), 0.585f - 1e-6f);
    EXPECT_EQ(rRamp.GetDisplayed().GetKeysCount(), 4u);
    EXPECT_TRUE(rRamp.GetDisplayed().HasKeyAt(0.6f));
    rRamp.OnMouseOver(xCInt2(140, 35), Buttons(xCUIMouseBtnStatus::Left, false, false, true));
    EXPECT_FALSE(rRamp.IsDragging());
}

TEST_F(xUIRampTest, TheEndKeysNeitherMoveNorDelete)
{
    // With (x + 1) / 200 these give exactly 0 and 1, the two end keys. -1 lies outside the client,
    // but the handler is called directly.
    for (int x : {-1, 199})
    {
        SCOPED_TRACE(x);
        xCUIFloatRamp& rRamp = AddFloatRamp();
        m_oValues = xSUIClickRecorder();
        Press(rRamp, x, xCUIMouseBtnStatus::Left);
        ASSERT_TRUE(rRamp.HasSelectedVal());
        float const fEnd = rRamp.GetSelectedVal();
        EXPECT_TRUE(fEnd == 0.0f || fEnd == 1.0f);
        // Both targets are far beyond the tolerance, at 0.105 and 0.855, so it is the rule for end
        // keys that holds the key and not the distance.
        DragTo(rRamp, x == -1 ? 20 : 170);
        Delete(rRamp, true);
        EXPECT_EQ(rRamp.GetDisplayed().GetKeysCount(), 4u);
        EXPECT_TRUE(rRamp.GetDisplayed().HasKeyAt(fEnd));
        // Neither selecting, nor the refused drag, nor the refused Delete counts as a change.
        EXPECT_EQ(m_oValues.m_iValues, 0);
        rRamp.DestroyAndDelete();
    }
}

TEST_F(xUIRampTest, DeleteRemovesAnInnerKeyWithOneEvent)
{
    xCUIFloatRamp& rRamp = AddFloatRamp();
    // Nothing selected: the key is not for this widget.
    Delete(rRamp, false);
    Press(rRamp, 99, xCUIMouseBtnStatus::Left);
    Delete(rRamp, true);
    EXPECT_FALSE(rRamp.GetDisplayed().HasKeyAt(0.5f));
    // The selection must go with the key, as it is held as a time and no key is left at 0.5.
    EXPECT_FALSE(rRamp.HasSelectedVal());
    // The one event belongs to the removal; the press that selected the key raised none.
    EXPECT_EQ(m_oValues.m_iValues, 1);
    // The range followed the change: the largest value left is 3.
    EXPECT_FLOAT_EQ(rRamp.GetRangeMax(), 3.0f);
    // A left press away from every key selects none.
    Press(rRamp, 60, xCUIMouseBtnStatus::Left);
    EXPECT_FALSE(rRamp.HasSelectedVal());
}

// The minimum is the smallest value but not above zero, so 2, 5, 3 gives 0 to 5 and -3, 5 gives -3
// to 5. With no keys the maximum stays at -FLT_MAX, below the minimum, and code that reads the
// range has to expect that.
TEST_F(xUIRampTest, FloatRangeRule)
{
    struct xSCase
    {
        std::vector<float> m_vValues;
        float m_fMin;
        float m_fMax;
    };
    xSCase const aCases[] = {{{2.0f, 5.0f, 3.0f}, 0.0f, 5.0f}, {{-3.0f, 5.0f}, -3.0f, 5.0f}, {{}, 0.0f, -FLT_MAX}};
    for (xSCase const& c : aCases)
    {
        xCUIFloatRamp& rRamp = AddRamp<xCUIFloatRamp>();
        xCFloatRamp oRamp;
        // Spaces the values a quarter apart from time 0, so up to five values fit into the range 0
        // to 1.
        for (unsigned u = 0; u < c.m_vValues.size(); ++u)
            oRamp.SetOrInsertAt(float(u) / 4.0f, c.m_vValues[u]);
        rRamp.SetDisplayed(oRamp);
        EXPECT_EQ(rRamp.GetRangeMin(), c.m_fMin);
        EXPECT_EQ(rRamp.GetRangeMax(), c.m_fMax);
        rRamp.DestroyAndDelete();
    }
}

TEST_F(xUIRampTest, ValueSpinnerSetsTheKeyAndUnparsableTextGivesZero)
{
    xCUIFloatRamp& rRamp = AddFloatRamp();
    // Nothing selected: no spinner.
    rRamp.OnMouseOver(xCInt2(99, 35), Buttons(xCUIMouseBtnStatus::Middle, true, true, false));
    EXPECT_EQ(rRamp.GetSpinner(), nullptr);
    Press(rRamp, 99, xCUIMouseBtnStatus::Left);
    rRamp.OnMouseOver(xCInt2(99, 35), Buttons(xCUIMouseBtnStatus::Middle, true, true, false));
    xCUISpinner* const pSpinner = rRamp.GetSpinner();
    ASSERT_NE(pSpinner, nullptr);
    // The spinner opens with the value of the selected key, which is 1 at time 0.5.
    EXPECT_TRUE(pSpinner->GetTitle().Equals("1"));
    EXPECT_EQ(pSpinner->GetSize(), xCInt2(100, 20));
    EXPECT_EQ(m_pMgr->GetTopModal(), pSpinner);
    pSpinner->SetTitle("2.5"_xs);
    xCUIValueEvent oTyped(pSpinner, false);
    // The event is built from the spinner and the final flag alone, so the 2.5 has to come from
    // the title text. The flag is passed on to the ramp's own event.
    pSpinner->OnValueChanged(oTyped);
    EXPECT_FLOAT_EQ(rRamp.GetDisplayed().GetValueAtKey(0.5f), 2.5f);
    EXPECT_EQ(m_oValues.m_iValues, 1);
    EXPECT_FALSE(m_oValues.m_bFinal);
    pSpinner->SetTitle("abc"_xs);
    pSpinner->OnValueChanged(oTyped);
    EXPECT_EQ(rRamp.GetDisplayed().GetValueAtKey(0.5f), 0.0f);
    // Text that is no number still counts as a change, here from 2.5 to 0, and raises its event.
    EXPECT_EQ(m_oValues.m_iValues, 2);
}

TEST_F(xUIRampTest, ARampDestroyedWithItsEditorOpenLeavesItNoCallbacks)
{
    xCUIFloatRamp& rFloat = AddFloatRamp();
    Press(rFloat, 99, xCUIMouseBtnStatus::Left);
    // EditCurrent works on the selected key, so the press has to come first. It opens the same
    // spinner as the middle button.
    rFloat.EditCurrent();
    xCUISpinner* const pSpinner = rFloat.GetSpinner();
    ASSERT_NE(pSpinner, nullptr);
    rFloat.DestroyAndDelete();
    // The ramp is gone while its spinner waits for delayed deletion. A callback left in place
    // could reach the dead ramp in between, for example through focus or a key.
    EXPECT_TRUE(pSpinner->m_oOnValueChanged.IsEmpty());
    EXPECT_TRUE(pSpinner->m_oOnFocus.IsEmpty());
    EXPECT_TRUE(pSpinner->m_oOnKey.IsEmpty());
    EXPECT_TRUE(m_pMgr->IsDelayDeleteWindow(*pSpinner));

    // The same rule for the colour ramp, whose editor is a picker with callbacks for its result
    // and for its destruction.
    xCUIColorRamp& rColour = AddRamp<xCUIColorRamp>();
    xCColorRamp oRamp;
    oRamp.SetOrInsertAt(0.5f, xCColor(1.0f, 0.0f, 0.0f, 1.0f));
    rColour.SetDisplayed(oRamp);
    Press(rColour, 99, xCUIMouseBtnStatus::Left);
    rColour.EditCurrent();
    xCColorPickWindow* const pPicker = rColour.GetPicker();
    ASSERT_NE(pPicker, nullptr);
    rColour.DestroyAndDelete();
    EXPECT_TRUE(pPicker->m_oOnResult.IsEmpty());
    EXPECT_TRUE(pPicker->m_oOnDestroy.IsEmpty());
    EXPECT_TRUE(m_pMgr->IsDelayDeleteWindow(*pPicker));
}

TEST_F(xUIRampTest, ColourPickerOpensNormalisedAndWritesTheKeyBack)
{
    xCUIColorRamp& rRamp = AddRamp<xCUIColorRamp>();
    xCColorRamp oRamp;
    oRamp.SetOrInsertAt(0.0f, xCColor(0.0f, 0.0f, 0.0f, 1.0f));
    oRamp.SetOrInsertAt(0.5f, xCColor(2.0f, 1.0f, 0.5f, 0.5f));
    rRamp.SetDisplayed(oRamp);
    Press(rRamp, 99, xCUIMouseBtnStatus::Left);
    rRamp.EditCurrent();
    xCColorPickWindow* const pPicker = rRamp.GetPicker();
    ASSERT_NE(pPicker, nullptr);
    // The largest channel, 2, becomes the multiplier and the colour is divided by it. Alpha takes
    // no part and stays 0.5.
    EXPECT_TRUE(Near(pPicker->GetCurrentColor(), xCColor(1.0f, 0.5f, 0.25f, 0.5f)));
    EXPECT_FLOAT_EQ(pPicker->GetMultiplier(), 2.0f);
    // Opening the picker is not a change, so the count starts at zero for the pick below.
    EXPECT_EQ(m_oValues.m_iValues, 0);
    pPicker->SetCurrentColor(xCColor(0.5f, 0.5f, 0.5f, 0.25f), true, false);
    xCUIValueEvent oFinal(pPicker, true);
    pPicker->m_oOnResult(oFinal);
    // 0.5 × 2 = 1 for each colour channel, while the alpha of 0.25 is written back without the
    // multiplier.
    EXPECT_TRUE(Near(rRamp.GetDisplayed().GetValueAtKey(0.5f), xCColor(1.0f, 1.0f, 1.0f, 0.25f)));
    EXPECT_EQ(m_oValues.m_iValues, 1);
    EXPECT_TRUE(m_oValues.m_bFinal);
    pPicker->DestroyAndDelete();
    // The ramp must forget a picker that is closed from outside, or it would keep a pointer to a
    // deleted window.
    EXPECT_EQ(rRamp.GetPicker(), nullptr);
}

TEST_F(xUIRampTest, ContextMenuEntriesChangeNothing)
{
    xCUIFloatRamp& rRamp = AddFloatRamp();
    // Above the key strip a right press opens the menu and inserts nothing.
    rRamp.OnMouseOver(xCInt2(50, 15), Buttons(xCUIMouseBtnStatus::Right, true, true, false));
    // The cast keeps a null pointer null, so the check below still works. It relies on the menu
    // being the topmost modal window after the press.
    xCUIMenu* const pMenu = static_cast<xCUIMenu*>(m_pMgr->GetTopModal());
    ASSERT_NE(pMenu, nullptr);
    ASSERT_EQ(pMenu->GetItemCount(), 2u);
    EXPECT_TRUE(pMenu->GetItem(0)->m_sLabel.Equals("Copy values"));
    EXPECT_TRUE(pMenu->GetItem(1)->m_sLabel.Equals("Paste values"));
    // Runs the handlers directly, without a click. The ramp must keep its four keys and raise no
    // event for either entry.
    for (unsigned u = 0; u < 2; ++u)
    {
        xCUIMenuEvent oEvent(pMenu, pMenu->GetItem(u));
        pMenu->GetItem(u)->m_oCall(oEvent);
    }
    EXPECT_EQ(rRamp.GetDisplayed().GetKeysCount(), 4u);
    EXPECT_EQ(m_oValues.m_iValues, 0);
}

TEST_F(xUIRampTest, ColourRampDrawsNormalisedGradientsAndMarkers)
{
    xCUIColorRamp& rRamp = AddRamp<xCUIColorRamp>();
    xCColorRamp oRamp;
    oRamp.SetOrInsertAt(0.25f, xCColor(2.0f, 1.0f, 0.0f, 0.5f));
    oRamp.SetOrInsertAt(0.5f, xCColor(0.0f, 0.0f, 1.0f, 1.0f));
    rRamp.SetDisplayed(oRamp);
    xCRectRecorder oRecorder;
    xCUiDrawer oDrawer(&oRecorder);
    oDrawer.m_i2ClientOrigin = xCInt2(10, 20);
    rRamp.Draw(oDrawer);
    // The colour band and the alpha band of the one span.
    ASSERT_EQ(oRecorder.m_vGradients.size(), 2u);
    // Times map to pixels from the origin: 10 + 0.25 × 200 = 60 for the first key and 110 for the
    // second, so the span is 50 wide.
    EXPECT_EQ(oRecorder.m_vGradients[0].m_v2Pos.m_fX, 60.0f);
    EXPECT_EQ(oRecorder.m_vGradients[0].m_v2Size.m_fX, 50.0f);
    EXPECT_TRUE(Near(oRecorder.m_vGradients[0].m_oColor, xCColor(1.0f, 0.5f, 0.0f, 1.0f)));
    EXPECT_TRUE(Near(oRecorder.m_vGradientEnds[0], xCColor(0.0f, 0.0f, 1.0f, 1.0f)));
    // The alpha band shows alpha as an opaque grey, so 0.5 becomes mid grey. The colour band in
    // turn is drawn with alpha 1.
    EXPECT_TRUE(Near(oRecorder.m_vGradients[1].m_oColor, xCColor(0.5f, 0.5f, 0.5f, 1.0f)));
    // Right of the last key: flat in its colour up to the right edge.
    bool bFlat = false;
    int iMarkers = 0;
    for (xCRectRecorder::xSRect const& r : oRecorder.m_vRects)
    {
        // Starts at the last key, x = 110, and is 100 wide, which ends at 210 = 10 + 200.
        bFlat |= !r.m_bFrame && r.m_v2Pos.m_fX == 110.0f && r.m_v2Size.m_fX == 100.0f &&
                 Near(r.m_oColor, xCColor(0.0f, 0.0f, 1.0f, 1.0f));
        // A marker is recognised by its size and its top edge at 20 + 31 = 51, one pixel inside
        // the key strip. One is expected for each key.
        iMarkers += r.m_v2Size == xCVec2(4.0f, 6.0f) && r.m_v2Pos.m_fY == 51.0f ? 1 : 0;
    }
    EXPECT_TRUE(bFlat);
    EXPECT_EQ(iMarkers, 2);
}

TEST_F(xUIRampTest, FloatRampDrawsItsCurveThroughTheKeys)
{
    xCUIFloatRamp& rRamp = AddRamp<xCUIFloatRamp>();
    xCFloatRamp oRamp;
    oRamp.SetOrInsertAt(0.0f, 0.0f);
    oRamp.SetOrInsertAt(1.0f, 2.0f);
    rRamp.SetDisplayed(oRamp);
    xCRectRecorder oRecorder;
    xCUiDrawer oDrawer(&oRecorder);
    rRamp.Draw(oDrawer);
    // Two keys make one segment; the check also guards the index used below.
    ASSERT_EQ(oRecorder.m_vLines.size(), 1u);
    // From the bottom of the band area at the left to its top at the right.
    EXPECT_EQ(oRecorder.m_vLines[0].m_v2A, xCVec2(0.0f, 29.0f));
    // The values 0 to 2 are spread over y 29 up to y 10, since y grows downwards. Row 29 is the
    // last one above the key strip.
    EXPECT_EQ(oRecorder.m_vLines[0].m_v2B, xCVec2(200.0f, 10.0f));
    EXPECT_TRUE(Near(oRecorder.m_vLineColors[0], xColors::DarkBlue));
}
