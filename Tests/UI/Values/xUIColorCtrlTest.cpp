// The colour swatch: normalised fill and frames, the checker under
// transparent colours, the notify rule and the picker it opens and binds.
#include "Common/UI/Editor/xUIColorPickWindow.h"
#include "Common/UI/Values/xUIColorCtrl.h"
#include "Tests/UI/xUITestDesktop.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
// Keeps filled and framed rectangles in one list in the order they were drawn, so a test can check
// what is painted over what by index.
class xCFillRecorder : public xCRecording2dModule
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
    // The line width is dropped, so these tests see where a frame lies and its colour but not how
    // thick it is.
    void Draw2DLineRect(xCVec2 const& pos, xCVec2 const& size, float, xCColor const& colour) override
    {
        m_vRects.push_back({pos, size, colour, true});
    }
    std::vector<xSRect> m_vRects;
};

// Compares channel by channel with a tolerance of 1e-4, because normalising divides floats. Alpha
// counts as well, so two colours that differ only in transparency are not near.
bool Near(xCColor const& a, xCColor const& b)
{
    return std::abs(a.m_fR - b.m_fR) < 1e-4f && std::abs(a.m_fG - b.m_fG) < 1e-4f &&
           std::abs(a.m_fB - b.m_fB) < 1e-4f && std::abs(a.m_fA - b.m_fA) < 1e-4f;
}

class xUIColorCtrlTest : public xCUITestDesktop
{
protected:
    xCUIColorCtrl& AddCtrl()
    {
        xCUIColorCtrl& rCtrl = *new xCUIColorCtrl();
        m_pDesktop->AddChild(rCtrl);
        rCtrl.SetSize(40, 20, true);
        rCtrl.SetPosition(xCInt2(0, 0));
        // Bound last, so sizing and placing the control cannot add to the count the tests start
        // from.
        rCtrl.m_oOnValueChanged = m_oValues.ValueCall();
        return rCtrl;
    }
    // Uses a fresh recorder for each draw, so the size of the result is the number of rectangles
    // of that one pass. The list is returned by value because the recorder ends with the call.
    std::vector<xCFillRecorder::xSRect> DrawCtrl(xCUIColorCtrl& ctrl)
    {
        xCFillRecorder oRecorder;
        xCUiDrawer oDrawer(&oRecorder);
        // An origin other than zero shows that drawing adds it: the inner frame is expected at (5,
        // 3), one pixel inside (4, 2), and is two pixels smaller each way, 38 × 18.
        oDrawer.m_i2ClientOrigin = xCInt2(4, 2);
        ctrl.Draw(oDrawer);
        return oRecorder.m_vRects;
    }

    xSUIClickRecorder m_oValues;
};
} // namespace

TEST_F(xUIColorCtrlTest, DefaultsToRedWithOneLineOfHeight)
{
    xCUIColorCtrl& rCtrl = AddCtrl();
    EXPECT_TRUE(Near(rCtrl.GetDisplayedColor(), xColors::Red));
    rCtrl.RecalcMinClientSize();
    EXPECT_EQ(rCtrl.GetMinClientSize(), xCInt2(0, c_iLine));
    // Recalculating the minimum leaves the current size alone, although it is larger than the
    // minimum.
    EXPECT_EQ(rCtrl.GetClientSize(), xCInt2(40, 20));
}

TEST_F(xUIColorCtrlTest, BrightColourFillsNormalisedWithAnInnerWhiteFrame)
{
    xCUIColorCtrl& rCtrl = AddCtrl();
    rCtrl.SetDisplayedColor(xCColor(2.0f, 1.0f, 0.5f, 1.0f));
    std::vector<xCFillRecorder::xSRect> const v = DrawCtrl(rCtrl);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_FALSE(v[0].m_bFrame);
    // The largest channel is 2, so red, green and blue are halved: 2, 1, 0.5 become 1, 0.5, 0.25.
    // Alpha stays 1.
    EXPECT_TRUE(Near(v[0].m_oColor, xCColor(1.0f, 0.5f, 0.25f, 1.0f)));
    EXPECT_EQ(v[0].m_v2Size, xCVec2(40.0f, 20.0f));
    EXPECT_TRUE(v[1].m_bFrame);
    EXPECT_TRUE(Near(v[1].m_oColor, xColors::Black));
    EXPECT_TRUE(v[2].m_bFrame);
    EXPECT_TRUE(Near(v[2].m_oColor, xColors::White));
    EXPECT_EQ(v[2].m_v2Pos, xCVec2(5.0f, 3.0f));
    EXPECT_EQ(v[2].m_v2Size, xCVec2(38.0f, 18.0f));

    // Plain colours get the black frame alone; a disabled control two greys.
    rCtrl.SetDisplayedColor(xCColor(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(DrawCtrl(rCtrl).size(), 2u);
    rCtrl.SetEnabled(false);
    std::vector<xCFillRecorder::xSRect> const vOff = DrawCtrl(rCtrl);
    // The same plain colour now gives three rectangles instead of two: the second frame comes from
    // the disabled state, not from brightness.
    ASSERT_EQ(vOff.size(), 3u);
    EXPECT_TRUE(Near(vOff[1].m_oColor, xColors::Gray));
    EXPECT_TRUE(Near(vOff[2].m_oColor, xColors::Gray));
}

TEST_F(xUIColorCtrlTest, TransparentColourShowsTheCheckerQuarters)
{
    xCUIColorCtrl& rCtrl = AddCtrl();
    rCtrl.SetDisplayedColor(xCColor(0.0f, 1.0f, 0.0f, 0.5f));
    std::vector<xCFillRecorder::xSRect> const v = DrawCtrl(rCtrl);
    // A lower bound, since the frames that may follow are not of interest here; it also guards the
    // indices up to 3. The order matters: white, then black at the top left and bottom right
    // quarters, then the half transparent colour over them.
    ASSERT_GE(v.size(), 4u);
    EXPECT_TRUE(Near(v[0].m_oColor, xColors::White));
    EXPECT_EQ(v[1].m_v2Pos, xCVec2(4.0f, 2.0f));
    EXPECT_EQ(v[1].m_v2Size, xCVec2(20.0f, 10.0f));
    EXPECT_TRUE(Near(v[1].m_oColor, xColors::Black));
    EXPECT_EQ(v[2].m_v2Pos, xCVec2(24.0f, 12.0f));
    EXPECT_EQ(v[2].m_v2Size, xCVec2(20.0f, 10.0f));
    EXPECT_TRUE(Near(v[3].m_oColor, xCColor(0.0f, 1.0f, 0.0f, 0.5f)));
}

// An event is raised when the colour changes or the call is final. Only the same colour with a
// call that is not final stays silent, so the count goes 0, 1, 2.
TEST_F(xUIColorCtrlTest, NotifyRule)
{
    xCUIColorCtrl& rCtrl = AddCtrl();
    xCColor const oSame = rCtrl.GetDisplayedColor();
    rCtrl.SetDisplayedColorAndNotify(oSame, false);
    EXPECT_EQ(m_oValues.m_iValues, 0);
    rCtrl.SetDisplayedColorAndNotify(oSame, true);
    EXPECT_EQ(m_oValues.m_iValues, 1);
    EXPECT_TRUE(m_oValues.m_bFinal);
    rCtrl.SetDisplayedColorAndNotify(xCColor(0.0f, 0.0f, 1.0f, 1.0f), false);
    EXPECT_EQ(m_oValues.m_iValues, 2);
    EXPECT_FALSE(m_oValues.m_bFinal);
    EXPECT_TRUE(Near(rCtrl.GetDisplayedColor(), xCColor(0.0f, 0.0f, 1.0f, 1.0f)));
}

TEST_F(xUIColorCtrlTest, PressOpensABoundPickerWhosePicksComeBack)
{
    xCUIColorCtrl& rCtrl = AddCtrl();
    rCtrl.SetDisplayedColor(xCColor(4.0f, 2.0f, 0.0f, 1.0f));
    xCSafePtr const oTag(reinterpret_cast<void*>(std::uintptr_t(0x1234)));
    // Set before the press, because the picker is expected to carry the tag as soon as it is open.
    // The tag's address is made up and is only compared.
    rCtrl.SetPickWindowTag(oTag);
    xCUIEvent oPress(&rCtrl);
    oPress.m_oButtons.m_aButtons[xCUIMouseBtnStatus::Right].m_bPressed = true;
    rCtrl.OnMouseEvent(oPress);
    xCColorPickWindow* const pPicker = rCtrl.GetPickWindow();
    ASSERT_NE(pPicker, nullptr);
    EXPECT_EQ(m_pMgr->GetTopModal(), pPicker);
    // The picker works on a normalised colour and keeps the brightness apart: 4, 2, 0 becomes 1,
    // 0.5, 0 with a multiplier of 4.
    EXPECT_TRUE(Near(pPicker->GetCurrentColor(), xCColor(1.0f, 0.5f, 0.0f, 1.0f)));
    EXPECT_FLOAT_EQ(pPicker->GetMultiplier(), 4.0f);
    EXPECT_EQ(pPicker->GetTag().Get(), oTag.Get());
    // A second press while the picker is open opens no other.
    rCtrl.OnMouseEvent(oPress);
    EXPECT_EQ(rCtrl.GetPickWindow(), pPicker);

    // The same colour, not final: nothing; final: always.
    xCUIValueEvent oLive(pPicker, false);
    // Calling the bound callback directly plays the part of a pick. The picker still holds 1, 0.5,
    // 0 times 4, which is the colour already shown.
    pPicker->m_oOnResult(oLive);
    EXPECT_EQ(m_oValues.m_iValues, 0);
    xCUIValueEvent oFinal(pPicker, true);
    pPicker->m_oOnResult(oFinal);
    EXPECT_EQ(m_oValues.m_iValues, 1);
    pPicker->SetCurrentColor(xCColor(0.5f, 0.5f, 0.5f, 1.0f), true, false);
    pPicker->m_oOnResult(oLive);
    EXPECT_EQ(m_oValues.m_iValues, 2);
    // The multiplier from opening still applies on the way back: 0.5 × 4 = 2 in each colour
    // channel, with alpha left at 1.
    EXPECT_TRUE(Near(rCtrl.GetDisplayedColor(), xCColor(2.0f, 2.0f, 2.0f, 1.0f)));

    // Detaching cuts the link on both sides but leaves the picker alive, so the test has to
    // destroy it itself.
    rCtrl.DetachPickWindow();
    EXPECT_TRUE(pPicker->m_oOnResult.IsEmpty());
    EXPECT_EQ(rCtrl.GetPickWindow(), nullptr);
    pPicker->DestroyAndDelete();
}

TEST_F(xUIColorCtrlTest, DeletedWithAPickerItClosesIt)
{
    xCUIColorCtrl& rCtrl = AddCtrl();
    xCUIEvent oPress(&rCtrl);
    oPress.m_oButtons.m_aButtons[xCUIMouseBtnStatus::Left].m_bPressed = true;
    rCtrl.OnMouseEvent(oPress);
    xCColorPickWindow* const pPicker = rCtrl.GetPickWindow();
    ASSERT_NE(pPicker, nullptr);
    rCtrl.DestroyAndDelete();
    // The picker can still be read here because it is queued for delayed deletion. Its callbacks
    // must be empty by now, or it could call into the deleted control before its turn comes.
    EXPECT_TRUE(pPicker->m_oOnResult.IsEmpty());
    EXPECT_TRUE(pPicker->m_oOnDestroy.IsEmpty());
    EXPECT_TRUE(m_pMgr->IsDelayDeleteWindow(*pPicker));
}
