// The pad test window's drawing.
#include "Common/UI/Panels/xUiInputPadTestWindow.h"

#include "Common/Input/xInputKeyState.h"
#include "Common/Input/xInputModule.h"
#include "Common/Input/xInputPad.h"
#include "Common/Input/xInputPadDriver.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUiDrawer.h"

#include <cmath>

namespace
{
// Draws the live state of one pad from a fixed table of positions relative to the client origin.
// Each Draw reads the pad afresh and passes its parts to small helpers, which choose idle or
// active colours and add the client origin themselves. Sticks are drawn as rings with two axis
// bars, and the directional pad is turned into a stick state so that it takes the same path.
// Positions handed to the helpers must therefore not include the origin yet.
constexpr char const* c_szVendor = " | Vendor ID : ";
constexpr char const* c_szProduct = " | Product ID : ";

// Has to stand above the filler object: statics of one unit are initialised in order of
// definition, and the filler's constructor writes into this one.
xCUiInputPadTestWindow::xSLayout s_oLayout;

// Filled at load so that the table is one constant of this unit.
struct xSLayoutFiller
{
    xSLayoutFiller()
    {
        // The index is the button number that Draw passes on. Entries 16 to 19 lie 42 units around
        // the left stick's centre and 20 to 23 around the right one's: ring radius 35 plus button
        // radius 7, so the circles just touch the ring.
        static constexpr float c_afButtons[24][2] = {
            {597, 316}, {638, 279}, {556, 286}, {597, 253}, {305, 180}, {585, 180}, {305, 150}, {585, 150},
            {390, 280}, {500, 280}, {300, 300}, {520, 370}, {365, 330}, {365, 410}, {325, 370}, {405, 370},
            {300, 258}, {300, 342}, {258, 300}, {342, 300}, {520, 328}, {520, 412}, {478, 370}, {562, 370}};
        for (unsigned i = 0; i < 24; ++i)
            s_oLayout.m_av2Buttons[i] = xCVec2(c_afButtons[i][0], c_afButtons[i][1]);
        // These centres repeat coordinates from the table above: entries 10 and 11 are the two
        // stick centres. Moving a stick means moving its buttons too.
        s_oLayout.m_v2LeftStick = xCVec2(300, 300);
        s_oLayout.m_v2RightStick = xCVec2(520, 370);
        s_oLayout.m_v2Axis8 = xCVec2(305, 100);
        s_oLayout.m_v2Axis9 = xCVec2(585, 100);
        s_oLayout.m_v2TriggerStick = xCVec2(445, 100);
        s_oLayout.m_v2DirectionalPad = xCVec2(365, 370);
    }
} const s_oLayoutFiller;
} // namespace

xCUiInputPadTestWindow::xSLayout const& xCUiInputPadTestWindow::GetLayout()
{
    return s_oLayout;
}

xCUiInputPadTestWindow::xCUiInputPadTestWindow()
{
    SetInnerMargin(xCUIMargin(0, 0, 0, 0));
    SetOuterMargin(xCUIMargin(0, 0, 0, 0));
    // Pointer events pass this window by, as it only displays.
    SetFlags(eFlagHittable, false);
}

xCVec2 xCUiInputPadTestWindow::_ClientOrigin(xCUiDrawer const& drawer) const
{
    return xCVec2(float(drawer.m_i2ClientOrigin.m_iX), float(drawer.m_i2ClientOrigin.m_iY));
}

xCTString<char> xCUiInputPadTestWindow::BuildHeader(xCInputPadState const& pad)
{
    xCTString<char> sHeader;
    // Without a driver there is no label or id to read, so a fixed text is returned.
    xIInputPadDriver const* pDriver = pad.m_pDriver;
    if (!pDriver)
    {
        sHeader = "<no pad driver>";
        return sHeader;
    }
    // Ids are 16 bits: always four upper-case digits.
    char const* szLabel = pDriver->m_sModelLabel.Sz();
    // A null label is replaced by an empty text because printing a null pointer with %s is
    // undefined. An id of 0x00AB prints as "00AB".
    sHeader.Print("%s%s%04X%s%04X", szLabel ? szLabel : "", c_szVendor, unsigned(pDriver->m_u16VendorId), c_szProduct,
                  unsigned(pDriver->m_u16ProductId));
    return sHeader;
}

// Paints from back to front, since later shapes cover earlier ones. The background starts at the
// window's origin and everything else at the client origin. With no pad set, the background is all
// that appears.
void xCUiInputPadTestWindow::Draw(xCUiDrawer& drawer)
{
    xCVec2 const v2Window(float(drawer.m_i2Origin.m_iX), float(drawer.m_i2Origin.m_iY));
    drawer.Draw2DRect(v2Window, xCVec2(float(GetWidth()), float(GetHeight())), m_oBackgroundColor);
    if (!m_pPad)
        return;
    xCInputPadState const& rPad = *m_pPad;
    xCVec2 const o = _ClientOrigin(drawer);
    xCTResourcePtr<xCFont> const hDefaultFont;

    drawer.Draw2DText(BuildHeader(rPad), o + xCVec2(10, 0), xColors::Red, hDefaultFont, 2.0f);
    xSLayout const& rLayout = GetLayout();
    // The layout table has 24 entries, so c_uButtonCount must not exceed that.
    for (unsigned i = 0; i < xCInputPadState::c_uButtonCount; ++i)
        _DrawPadButton(drawer, i, rLayout.m_av2Buttons[i]);
    drawer.Draw2DText(rPad.m_sText, o + xCVec2(10, 30), xColors::Orange, hDefaultFont, 1.0f);

    _DrawPad(drawer, rPad.m_oLeftStick, rLayout.m_v2LeftStick);
    _DrawPad(drawer, rPad.m_oRightStick, rLayout.m_v2RightStick);

    // Screen y grows downwards, hence up is -1. Triggers use it as their axis, so a pressed
    // trigger's arrow rises.
    xCVec2 const v2Up(0, -1);
    xCVec2 const v2Right(1, 0);
    xCVec2 const v2Down(0, 1);
    _DrawAxis(drawer, rPad.GetAxis(xSInputPadAxis::TriggerLeft).GetValue(), rLayout.m_v2Axis8, v2Up, v2Right);
    _DrawAxis(drawer, rPad.GetAxis(xSInputPadAxis::TriggerRight).GetValue(), rLayout.m_v2Axis9, v2Up, v2Right);
    // The trigger stick's bar lies flat: its x value runs to the right, and down serves as the
    // direction across the bar.
    _DrawAxis(drawer, rPad.m_oTriggerStick.GetPosition().m_fX, rLayout.m_v2TriggerStick, v2Right, v2Down);

    // Opposite directions held together cancel out.
    auto const fnAxis = [&rPad](unsigned negative, unsigned positive) {
        bool const bNegative = rPad.GetButton(negative);
        bool const bPositive = rPad.GetButton(positive);
        return bNegative == bPositive ? 0.0f : (bNegative ? -1.0f : 1.0f);
    };
    // Holding only up gives (0, -1), which _DrawPad shows as an arrow pointing up.
    xCInputPadStickState oDirectional;
    oDirectional.SetPosition(xCVec2(fnAxis(xSInputPadButton::DirectionalLeft, xSInputPadButton::DirectionalRight),
                                    fnAxis(xSInputPadButton::DirectionalUp, xSInputPadButton::DirectionalDown)));
    _DrawPad(drawer, oDirectional, rLayout.m_v2DirectionalPad);
}

void xCUiInputPadTestWindow::_DrawPadButton(xCUiDrawer& drawer, unsigned button, xCVec2 const& centre) const
{
    // A missing pad counts as no button held, so the circle is drawn idle.
    bool const bDown = m_pPad && m_pPad->GetButton(button);
    xCColor const& rColour = bDown ? m_oActiveColor : m_oIdleColor;
    xCVec2 const c = _ClientOrigin(drawer) + centre;
    drawer.Draw2DCircle(c, c_fButtonRadius, bDown ? m_fThickWidth : m_fThinWidth, rColour);
    if (m_bButtonLabels)
        drawer.Draw2DTextInRect(xCTStr<char>(xSInputPadButton::GetLabel(button)), c,
                                xCVec2(c_fButtonRadius, c_fButtonRadius), xEGfxAlign::Left, xEGfxAlign::Center,
                                rColour, GetFont(), 1.0f, false);
}

// Draws the ring, the dead zone, an arrow for the position and one bar per axis. The position is
// scaled by the ring radius: (0.5, 0) gives an arrow 17.5 units to the right.
void xCUiInputPadTestWindow::_DrawPad(xCUiDrawer& drawer, xCInputPadStickState const& stick, xCVec2 const& centre)
{
    xCVec2 const c = _ClientOrigin(drawer) + centre;
    float const fDeadZone = stick.GetDeadZone();
    drawer.Draw2DCircle(c, c_fStickRadius, m_fThinWidth, m_oIdleColor);
    drawer.Draw2DCircle(c, fDeadZone, m_fThinWidth, m_oIdleColor);
    xCVec2 const& v = stick.GetPosition();
    // An exact zero on both axes means a centred stick; an arrow would have no length or direction
    // there, so a small circle stands in.
    if (v.m_fX != 0.0f || v.m_fY != 0.0f)
        drawer.Draw2DArrow(c, c + v * c_fStickRadius, c_fArrowHead, m_fThickWidth, m_oActiveColor);
    else
        drawer.Draw2DCircle(c, fDeadZone * 0.5f, m_fThinWidth, m_oIdleColor);
    // With a gap of 5 this is 40. A bar is 5 wide on either side of its middle line, so its near
    // edge touches the ring at 35.
    float const fOffset = m_fGap + c_fStickRadius;
    // The y bar goes to the left and the x bar above. They get centre rather than c because
    // _DrawAxis adds the client origin itself.
    _DrawAxis(drawer, v.m_fY, centre - xCVec2(fOffset, 0), xCVec2(0, 1), xCVec2(1, 0));
    _DrawAxis(drawer, v.m_fX, centre - xCVec2(0, fOffset), xCVec2(1, 0), xCVec2(0, 1));
}

// Expects axis and across to be unit vectors along different screen axes. The bar reaches 35 units
// each way along axis and m_fGap each way along across.
void xCUiInputPadTestWindow::_DrawAxis(xCUiDrawer& drawer, float value, xCVec2 const& centre, xCVec2 const& axis,
                                       xCVec2 const& across)
{
    xCVec2 const c = _ClientOrigin(drawer) + centre;
    // For a trigger, with axis (0, -1) and across (1, 0), this is (5, -35). The absolute values
    // then give a box 10 wide and 70 high around the centre.
    xCVec2 const v2Half = across * m_fGap + axis * c_fStickRadius;
    // Either vector may point up or left: the outline is the box they span.
    xCVec2 const v2Corner(c.m_fX - std::abs(v2Half.m_fX), c.m_fY - std::abs(v2Half.m_fY));
    drawer.Draw2DLineRect(v2Corner, xCVec2(2.0f * std::abs(v2Half.m_fX), 2.0f * std::abs(v2Half.m_fY)), m_fThinWidth,
                          m_oIdleColor);
    // A value of 0.5 draws an arrow of 17.5 units along axis, and a negative one points the other
    // way. Zero has no direction, so a line across the middle marks it.
    if (value != 0.0f)
        drawer.Draw2DArrow(c, c + axis * (c_fStickRadius * value), c_fArrowHead, m_fThickWidth, m_oActiveColor);
    else
        drawer.Draw2DLine(c - across * m_fGap, c + across * m_fGap, m_fThickWidth, m_oActiveColor);
}

void xCUiInputPadTestWindow::_DrawKey(xCUiDrawer& drawer, xSInputKey::EType key, xCVec2 const& topLeft) const
{
    // The state comes from the input module and not from m_pPad, so this works without a pad.
    // Unlike the button helper, it takes the top left corner, not the centre.
    bool const bDown = xCInputModule::GetKeyState(unsigned(key)).IsPressed();
    xCColor const& rColour = bDown ? m_oActiveColor : m_oIdleColor;
    xCVec2 const p = _ClientOrigin(drawer) + topLeft;
    xCVec2 const v2Size(c_fButtonRadius, c_fButtonRadius);
    drawer.Draw2DLineRect(p, v2Size, bDown ? m_fThickWidth : m_fThinWidth, rColour);
    drawer.Draw2DTextInRect(xSInputKey::GetLabel(unsigned(key)), p, v2Size, xEGfxAlign::Left, xEGfxAlign::Center,
                            rColour, GetFont(), 1.0f, false);
}
