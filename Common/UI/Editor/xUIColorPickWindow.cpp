// The colour picker and the colour zone.
#include "Common/UI/Editor/xUIColorPickWindow.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/Editor/xUIEdit.h"
#include "Common/UI/xUIButton.h"
#include "Common/UI/xUILayouter.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"

#include <algorithm>
#include <cmath>

// Builds a colour picker from pictures, edit fields and small colour zones, and keeps them in
// step. The drag, palette, hexadecimal and alpha handlers work out a colour and hand it to
// SetCurrentColor, which stores it, refreshes the fields and the preview, and notifies. The value
// is held in two parts, a colour and a multiplier, which GetFinalCurrentColor joins. The gradient
// texture is both the picture shown and the data a drag reads its colour from, so it has to be
// repainted whenever the main slider's value changes.
xREGISTER_CLASS(xCUIColorZoneWindow);
xREGISTER_CLASS(xCColorPickWindow);

namespace
{
xCColor Hsl(float h, float s, float l, float alpha = 1.0f)
{
    xCColor oColour(0.0f, 0.0f, 0.0f, alpha);
    oColour.SetFromHSL(h, s, l);
    return oColour;
}

xUInt8 Byte(float v)
{
    // The clamp keeps the conversion within a byte, and the added half rounds to the nearest step:
    // 0.25 gives 63.75, then 64.
    float const f = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    return xUInt8(f + 0.5f);
}

// A run-time RGBA texture of the size, filled by fill(x, y).
template <class F>
xCTResourcePtr<xCTexture> MakeTexture(xUInt width, xUInt height, F const& fill)
{
    xCTResourcePtr<xCTexture> hTexture = xCTexture::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    xCTexture* const pTexture = hTexture.Get();
    if (!pTexture)
        return hTexture;
    pTexture->Lock();
    // The size is set before the pixels are allocated, as the loop writes width * height * 4
    // bytes.
    pTexture->SetDimensions(xCUInt2(width, height));
    if (xUInt8* const pPixels = pTexture->GetOrAllocPixelsRaw(4, 4))
        for (xUInt y = 0; y < height; ++y)
            for (xUInt x = 0; x < width; ++x)
            {
                xCColor const c = fill(x, y);
                // Rows follow each other without gaps, four bytes a pixel: at width 256, pixel (3,
                // 2) starts at (2 * 256 + 3) * 4 = 2060.
                xUInt8* const p = pPixels + (y * width + x) * 4;
                p[0] = Byte(c.m_fR);
                p[1] = Byte(c.m_fG);
                p[2] = Byte(c.m_fB);
                p[3] = Byte(c.m_fA);
            }
    pTexture->Unlock();
    return hTexture;
}
} // namespace

// ---------------------------------------------------------------------------
// The colour zone.

xCUIColorZoneWindow::xCUIColorZoneWindow()
{
    m_oInnerMargin = xCUIMargin();
    SetFlags(eFlagClipChildren, false);
}

xIMetaClass* xCUIColorZoneWindow::GetMetaClass() const
{
    return xCTRegisterClass<xCUIColorZoneWindow>::ms_pMetaClass;
}

xUInt32 xCUIColorZoneWindow::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCUIColorZoneWindow::DrawWithChildren(xCUiDrawer& drawer)
{
    xCColor oNormal;
    float fScale = 1.0f;
    // The zone is filled with the normalised colour; the scale only decides on the inner white
    // frame below.
    m_oColor.NormalizeTo(oNormal, fScale);
    xCVec2 const v2Pos(drawer.m_i2ClientOrigin);
    xCInt2 const i2Client = GetClientSize();
    xCVec2 const v2Size(i2Client);
    if (oNormal.m_fA < 1.0f)
    {
        // Two black quarters on white, top left and bottom right. The half is a whole number and
        // the second quarter takes the rest, so a width of 15 splits into 7 and 8 with no gap.
        xCVec2 const v2Half(float(i2Client.m_iX / 2), float(i2Client.m_iY / 2));
        drawer.Draw2DRect(v2Pos, v2Size, xColors::White);
        drawer.Draw2DRect(v2Pos, v2Half, xColors::Black);
        drawer.Draw2DRect(xCVec2(v2Pos.m_fX + v2Half.m_fX, v2Pos.m_fY + v2Half.m_fY),
                          xCVec2(v2Size.m_fX - v2Half.m_fX, v2Size.m_fY - v2Half.m_fY), xColors::Black);
    }
    drawer.Draw2DRect(v2Pos, v2Size, oNormal);
    xCVec2 const v2Inset(v2Pos.m_fX + 1.0f, v2Pos.m_fY + 1.0f);
    xCVec2 const v2InsetSize(v2Size.m_fX - 2.0f, v2Size.m_fY - 2.0f);
    if (IsEnabled() && !IsModalBlocked())
    {
        drawer.Draw2DLineRect(v2Pos, v2Size, 1.0f, xColors::Black);
        // A white frame one pixel further in marks a colour whose scale is above 1, which the
        // normalised fill alone would not show.
        if (fScale > 1.0f)
            drawer.Draw2DLineRect(v2Inset, v2InsetSize, 1.0f, xColors::White);
    }
    else
    {
        // Two grey frames tell a disabled or modally blocked zone from a usable one, whatever its
        // scale.
        drawer.Draw2DLineRect(v2Pos, v2Size, 1.0f, xColors::Gray);
        drawer.Draw2DLineRect(v2Inset, v2InsetSize, 1.0f, xColors::Gray);
    }
}

// ---------------------------------------------------------------------------
// The picker.

xCColorPickWindow::xCColorPickWindow()
{
    SetAutoWidth(false);
    SetAutoHeight(false);
    SetFlags(eFlagClipChildren, false);
    // The children get fixed positions from Place, so no layouter is to arrange them.
    SetLayouter(xIUILayouter::Null);
    xCUIMargin const& rMargin = m_oInnerMargin;
    // The width is the gradient's 256 plus two sliders of 16; the height reaches the lower edge of
    // the buttons, 328 + 24.
    SetSize(rMargin.m_i32Left + rMargin.m_i32Right + 288, rMargin.m_i32Top + rMargin.m_i32Bottom + 352, true);
    xCInt2 const m = _Margin();
    auto Place = [&](xCUIWindow& window, xInt32 x, xInt32 y, xInt32 w, xInt32 h) {
        AddChild(window);
        window.SetPosition(xCInt2(m.m_iX + x, m.m_iY + y));
        window.SetSize(w, h, true);
    };
    using xTMouse = xCTCall1<xCUIEvent&>;
    using xTValue = xCTCall1<xCUIValueEvent&>;

    // Black only for now: the SetCurrentColor call that ends this constructor paints the real
    // gradient.
    m_hGradient = MakeTexture(256, 256, [](xUInt, xUInt) { return xCColor(0.0f, 0.0f, 0.0f, 1.0f); });
    m_pGradient = new xCUIPicture();
    m_pGradient->SetTexture(m_hGradient);
    Place(*m_pGradient, 0, 0, c_iGradient, c_iGradient);
    m_pGradient->m_oOnMouse = xTMouse(this, &xCColorPickWindow::OnMouseOnColorGradient);

    bool const bHue = m_bHueMode;
    // The strip varies only with y, so one column is enough. Row y stands for y / 255, the same
    // scale that the drag handler and the mark use.
    m_hMainSlider = MakeTexture(1, 256, [bHue](xUInt, xUInt y) {
        float const u = float(y) / 255.0f;
        return bHue ? Hsl(u, 1.0f, 0.5f) : xCColor(u, u, u, 1.0f);
    });
    m_pMainSlider = new xCUIPicture();
    m_pMainSlider->SetTexture(m_hMainSlider);
    Place(*m_pMainSlider, 256, 0, 16, c_iGradient);
    m_pMainSlider->m_oOnMouse = xTMouse(this, &xCColorPickWindow::OnMouseOnMainSlider);

    // Black at the top stands for alpha 0, white at the bottom for alpha 1.
    m_hAlphaSlider = MakeTexture(1, 256, [](xUInt, xUInt y) {
        float const u = float(y) / 255.0f;
        return xCColor(u, u, u, 1.0f);
    });
    m_pAlphaSlider = new xCUIPicture();
    m_pAlphaSlider->SetTexture(m_hAlphaSlider);
    Place(*m_pAlphaSlider, 272, 0, 16, c_iGradient);
    m_pAlphaSlider->m_oOnMouse = xTMouse(this, &xCColorPickWindow::OnMouseOnAlphaSlider);

    m_hCursor = MakeTexture(1, 1, [](xUInt, xUInt) { return xCColor(0.0f, 0.0f, 0.0f, 1.0f); });
    // The three arrays run in parallel: entry i gives the member to fill, its size and its place,
    // so their order must stay the same.
    xCUIPicture** const appCursors[4] = {&m_pHorzLine, &m_pVertLine, &m_pMainMark, &m_pAlphaMark};
    xCInt2 const ai2Sizes[4] = {{256, 1}, {1, 256}, {16, 1}, {16, 1}};
    xCInt2 const ai2At[4] = {{0, 0}, {0, 0}, {256, 0}, {272, 0}};
    for (int i = 0; i < 4; ++i)
    {
        xCUIPicture* const pCursor = new xCUIPicture();
        pCursor->SetTexture(m_hCursor);
        // The cursors lie over the gradient and the sliders; without this they could take the
        // mouse events meant for the picture beneath.
        pCursor->SetFlags(eFlagHittable, false);
        Place(*pCursor, ai2At[i].m_iX, ai2At[i].m_iY, ai2Sizes[i].m_iX, ai2Sizes[i].m_iY);
        *appCursors[i] = pCursor;
    }

    // Gets no colour, so it stays at the zone's default opaque white beside the preview.
    m_pWhiteZone = new xCUIColorZoneWindow();
    Place(*m_pWhiteZone, 0, 260, 32, 16);
    m_pCurrentZone = new xCUIColorZoneWindow();
    Place(*m_pCurrentZone, 32, 260, 32, 16);

    m_pHexa = new xCUIEdit();
    Place(*m_pHexa, 68, 256, 104, 24);
    m_pHexa->m_oOnValueChanged = xTValue(this, &xCColorPickWindow::OnEditValueChanged);
    m_pAlpha = new xCUISpinner();
    m_pAlpha->SetInteger(true);
    m_pAlpha->SetRange(0.0f, 255.0f);
    Place(*m_pAlpha, 68 + 104 + 4, 256, 40, 24);
    m_pAlpha->m_oOnValueChanged = xTValue(this, &xCColorPickWindow::OnEditAlphaValueChanged);
    m_pMultiplier = new xCUISpinner();
    Place(*m_pMultiplier, 68 + 104 + 4 + 40 + 4, 256, 40, 24);
    m_pMultiplier->m_oOnValueChanged = xTValue(this, &xCColorPickWindow::OnEditMultiplierValueChanged);

    for (xInt32 iRow = 0; iRow < 3; ++iRow)
    {
        // The greys need 17 entries to run from 0 / 16 to 16 / 16, black and white included. The
        // hues stop at 15 / 16, as hue 1 is hue 0 again.
        xInt32 const iCount = iRow == 0 ? c_iPaletteGreys : c_iPaletteHues;
        for (xInt32 j = 0; j < iCount; ++j)
        {
            xCUIColorZoneWindow* const pZone = new xCUIColorZoneWindow();
            float const f = float(j) / 16.0f;
            pZone->SetColor(iRow == 0 ? xCColor(f, f, f, 1.0f) : Hsl(f, 1.0f, iRow == 1 ? 0.5f : 0.25f));
            // Zones of 14 on a grid of 16 leave a gap of 2. The rows start at 280, 296 and 312, so
            // the last ends at 326, just above the buttons.
            Place(*pZone, j * 16, 280 + iRow * 16, 14, 14);
            pZone->m_oOnMouse = xTMouse(this, &xCColorPickWindow::OnMouseOnColorPalette);
            m_apPalette[iRow][j] = pZone;
        }
    }

    xCUIButton* const pOk = new xCUIButton();
    pOk->SetTitle("Ok"_xs);
    Place(*pOk, 64, 328, 104, 24);
    pOk->m_oOnClick = xTMouse(this, &xCColorPickWindow::OnOk);
    xCUIButton* const pCancel = new xCUIButton();
    pCancel->SetTitle("Cancel"_xs);
    Place(*pCancel, 168, 328, 104, 24);
    pCancel->m_oOnClick = xTMouse(this, &xCColorPickWindow::OnCancel);

    // Must come last: it writes to the cursors, the fields and the preview, which are null until
    // created above.
    SetCurrentColor(m_oCurrentColor, true, false);
}

xCColorPickWindow::~xCColorPickWindow() = default;

xIMetaClass* xCColorPickWindow::GetMetaClass() const
{
    return xCTRegisterClass<xCColorPickWindow>::ms_pMetaClass;
}

xUInt32 xCColorPickWindow::GetClassId() const
{
    return c_u32MetaClassId;
}

xCUIColorZoneWindow* xCColorPickWindow::GetPaletteZone(xInt32 row, xInt32 index) const
{
    // The limit depends on the row: index 16 of a hue row lies inside the array, but no zone was
    // ever stored there.
    if (row < 0 || row > 2 || index < 0 || index >= (row == 0 ? c_iPaletteGreys : c_iPaletteHues))
        return nullptr;
    return m_apPalette[row][index];
}

void xCColorPickWindow::ComputeHsl(xCColor const& c, float& hue, float& saturation, float& lightness)
{
    float const fMax = std::max({c.m_fR, c.m_fG, c.m_fB});
    float const fMin = std::min({c.m_fR, c.m_fG, c.m_fB});
    lightness = (fMax + fMin) * 0.5f;
    // A grey would make d zero and the divisions below meaningless. Comparing exactly is enough,
    // as both values are copies of channels.
    if (fMax == fMin)
    {
        hue = 0.0f;
        saturation = 0.0f;
        lightness = fMax;
        return;
    }
    float const d = fMax - fMin;
    saturation = lightness < 0.5f ? d / (fMax + fMin) : d / (2.0f - fMax - fMin);
    float h;
    // The largest channel picks the third of the colour circle, with red winning ties: yellow (1,
    // 1, 0) takes the red branch, h = 1, and ends at hue 1 / 6.
    if (fMax == c.m_fR)
        h = (c.m_fG - c.m_fB) / d;
    else if (fMax == c.m_fG)
        h = (c.m_fB - c.m_fR) / d + 2.0f;
    else
        h = (c.m_fR - c.m_fG) / d + 4.0f;
    h /= 6.0f;
    // Brings negative hues back into the range from 0 to 1: (1, 0, 0.5) gives h = -0.5, then
    // -0.083, and less its floor of -1 that is 0.917.
    hue = h - std::floor(h);
}

void xCColorPickWindow::SetInitialColor(xCColor const& colour)
{
    // Kept whole, before the scale is split off, because OnCancel gives back exactly this colour.
    m_oInitialColor = colour;
    xCColor oNormal;
    float fScale = 1.0f;
    colour.NormalizeTo(oNormal, fScale);
    // Set before SetCurrentColor, which copies the multiplier into its field.
    m_fMultiplier = fScale;
    SetCurrentColor(oNormal, true, false);
}

void xCColorPickWindow::SetCurrentColor(xCColor const& colour, bool cursors, bool notify)
{
    m_oCurrentColor = colour;
    // The drag handlers pass false and move their own cursor. Placing the cursors from the colour
    // would disturb a drag in hue mode: a grey has hue 0, so the main mark would jump to the top
    // and the gradient turn red.
    if (cursors)
        ReplaceCursors(colour);
    m_pMultiplier->SetValue(m_fMultiplier);
    ComputeHsl(colour, m_fHue, m_fSaturation, m_fLightness);
    m_pCurrentZone->SetColor(colour);
    xCTString<char> sHexa;
    colour.ToHexa(sHexa);
    m_pHexa->SetTitle(sHexa);
    // The field shows whole steps, cut and not rounded: alpha 0.5 is 127.5 and shows as 127.
    m_pAlpha->SetValue(float(xInt32(colour.m_fA * 255.0f)));
    if (notify)
        _Notify(false);
}

void xCColorPickWindow::_Notify(bool final)
{
    if (m_oOnResult.IsEmpty())
        return;
    // The event is built from the window and the flag alone; a receiver can read the colour
    // through the window's getters.
    xCUIValueEvent oEvent(this, final);
    m_oOnResult(oEvent);
}

void xCColorPickWindow::ReplaceCursors(xCColor const& colour)
{
    float h, s, l;
    ComputeHsl(colour, h, s, l);
    xCInt2 const m = _Margin();
    // In hue mode lightness runs down, saturation across and hue along the slider; otherwise
    // saturation, hue and lightness do. Pure red (hue 0, saturation 1, lightness 0.5) in hue mode
    // puts the lines at row 127 and column 255 and the main mark at row 0.
    m_pHorzLine->SetPosition(xCInt2(m.m_iX, m.m_iY + xInt32(255.0f * (m_bHueMode ? l : s))));
    m_pVertLine->SetPosition(xCInt2(m.m_iX + xInt32(255.0f * (m_bHueMode ? s : h)), m.m_iY));
    m_pMainMark->SetPosition(xCInt2(m.m_iX + 256, m.m_iY + xInt32(255.0f * (m_bHueMode ? h : l))));
    m_pAlphaMark->SetPosition(xCInt2(m.m_iX + 272, m.m_iY + xInt32(255.0f * colour.m_fA)));
    // The gradient is a slice of the colour space at the slider's value, so it is repainted along
    // with the mark.
    RecomputeColorPalette(m_bHueMode ? h : l);
}

void xCColorPickWindow::RecomputeColorPalette(float value)
{
    xCTexture* const pTexture = m_hGradient.Get();
    if (!pTexture)
        return;
    pTexture->Lock();
    // The size is not set again here: the constructor made the texture 256 × 256, and c_iGradient
    // must agree with that.
    if (xUInt8* const pPixels = pTexture->GetOrAllocPixelsRaw(4, 4))
        for (xInt32 r = 0; r < c_iGradient; ++r)
            for (xInt32 k = 0; k < c_iGradient; ++k)
            {
                float const fk = float(k) / 255.0f;
                float const fr = float(r) / 255.0f;
                // The axes must match those of ReplaceCursors, or the lines would cross at another
                // colour than the current one.
                xCColor const c = m_bHueMode ? Hsl(value, fk, fr) : Hsl(fk, fr, value);
                xUInt8* const p = pPixels + (r * c_iGradient + k) * 4;
                p[0] = Byte(c.m_fR);
                p[1] = Byte(c.m_fG);
                p[2] = Byte(c.m_fB);
                // The gradient stays opaque; the colour's alpha is handled by its own slider and
                // field.
                p[3] = 255;
            }
    pTexture->Unlock();
}

bool xCColorPickWindow::_DragStep(xCUIEvent& event, bool& dragging, xCInt2& clamped)
{
    xCUISingleMouseBtnStatus const& rLeft = event.m_oButtons.m_aButtons[xCUIMouseBtnStatus::Left];
    xCUIWindow* const pPicture = event.m_pWindow;
    if (rLeft.m_bPressed && pPicture)
    {
        // Holding the mouse lets the drag go on outside the picture, which is why the position is
        // clamped below.
        pPicture->StealMouse();
        dragging = true;
    }
    // A release only ends the drag; its position changes nothing.
    if (rLeft.m_bReleased)
    {
        if (pPicture && dragging)
            pPicture->UnStealMouse();
        dragging = false;
        return false;
    }
    // A press gets this far too, so a plain click can already apply a colour. Without a result
    // callback no step applies.
    if (!dragging || !rLeft.m_bDown || m_oOnResult.IsEmpty())
        return false;
    // Keeps both values valid as texture indices: x = -12 becomes 0 and x = 300 becomes 255.
    clamped = xCInt2(std::clamp(event.m_i2Position.m_iX, 0, 255), std::clamp(event.m_i2Position.m_iY, 0, 255));
    return true;
}

void xCColorPickWindow::OnMouseOnColorGradient(xCUIEvent& event)
{
    xCInt2 p;
    if (!_DragStep(event, m_bDragGradient, p))
        return;
    xCTexture const* const pTexture = m_hGradient.Get();
    xUInt8 const* const pPixels = pTexture ? pTexture->GetPixels() : nullptr;
    // The index below relies on this exact size: the last pixel starts at (255 * 256 + 255) * 4 =
    // 262140, and its four bytes end the buffer.
    if (!pPixels || pTexture->GetWidth() != xUInt(c_iGradient) || pTexture->GetHeight() != xUInt(c_iGradient))
        return;
    xUInt8 const* const px = pPixels + (p.m_iY * c_iGradient + p.m_iX) * 4;
    // The alpha comes from the current colour, as the gradient's own alpha byte is a constant 255.
    xCColor const oColour(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, m_oCurrentColor.m_fA);
    SetCurrentColor(oColour, false, true);
    xCInt2 const m = _Margin();
    // Each line moves along one axis only and keeps its other coordinate.
    m_pHorzLine->SetPosition(xCInt2(m_pHorzLine->GetPosition().m_iX, m.m_iY + p.m_iY));
    m_pVertLine->SetPosition(xCInt2(m.m_iX + p.m_iX, m_pVertLine->GetPosition().m_iY));
}

void xCColorPickWindow::OnMouseOnMainSlider(xCUIEvent& event)
{
    xCInt2 p;
    if (!_DragStep(event, m_bDragMain, p))
        return;
    float const v = float(p.m_iY) / 255.0f;
    // Works on copies, since SetCurrentColor computes the members afresh from the new colour. In
    // hue mode row 85 gives v = 1 / 3, which is green.
    float fHue = m_fHue;
    float fLightness = m_fLightness;
    (m_bHueMode ? fHue : fLightness) = v;
    // Needed here because SetCurrentColor repaints the gradient only when it is asked to place the
    // cursors.
    RecomputeColorPalette(v);
    SetCurrentColor(Hsl(fHue, m_fSaturation, fLightness, m_oCurrentColor.m_fA), false, true);
    xCInt2 const m = _Margin();
    m_pMainMark->SetPosition(xCInt2(m.m_iX + 256, m.m_iY + p.m_iY));
}

void xCColorPickWindow::OnMouseOnAlphaSlider(xCUIEvent& event)
{
    xCInt2 p;
    if (!_DragStep(event, m_bDragAlpha, p))
        return;
    xCColor oColour = m_oCurrentColor;
    oColour.m_fA = float(p.m_iY) / 255.0f;
    SetCurrentColor(oColour, false, true);
    xCInt2 const m = _Margin();
    m_pAlphaMark->SetPosition(xCInt2(m.m_iX + 272, m.m_iY + p.m_iY));
}

void xCColorPickWindow::OnMouseOnColorPalette(xCUIEvent& event)
{
    // Reacts to the press alone, so there is no capture and no drag flag.
    if (!event.m_oButtons.m_aButtons[xCUIMouseBtnStatus::Left].m_bPressed || m_oOnResult.IsEmpty())
        return;
    // The cast relies on this handler being bound to colour zones only. The zone's alpha replaces
    // the current one as well, while the multiplier stays.
    if (xCUIColorZoneWindow const* const pZone = static_cast<xCUIColorZoneWindow const*>(event.m_pWindow))
        SetCurrentColor(pZone->GetColor(), true, true);
}

void xCColorPickWindow::OnEditValueChanged(xCUIValueEvent& event)
{
    // Changes that are not final are ignored, so a half-typed value does not alter the colour.
    if (!event.m_bFinal)
        return;
    // Starts from opaque white, so whatever FromHexa leaves untouched stays at 1.
    xCColor oColour(1.0f, 1.0f, 1.0f, 1.0f);
    oColour.FromHexa(m_pHexa->GetTitle().Sz());
    SetCurrentColor(oColour, true, true);
}

void xCColorPickWindow::OnEditAlphaValueChanged(xCUIValueEvent& event)
{
    if (!event.m_bFinal)
        return;
    xCColor oColour = m_oCurrentColor;
    // Text that did not parse counts as alpha 0; a value of 51 gives 51 / 255 = 0.2.
    oColour.m_fA = m_pAlpha->GetLastCommitParsed() ? std::clamp(m_pAlpha->GetValue() / 255.0f, 0.0f, 1.0f) : 0.0f;
    SetCurrentColor(oColour, false, true);
}

void xCColorPickWindow::OnEditMultiplierValueChanged(xCUIValueEvent& event)
{
    // Unlike in the alpha field, text that did not parse leaves the old value in force.
    if (!event.m_bFinal || !m_pMultiplier->GetLastCommitParsed())
        return;
    m_fMultiplier = m_pMultiplier->GetValue();
    // The multiplier is not part of the current colour, so fields and cursors need no refresh;
    // only the receiver has to know.
    _Notify(false);
}

void xCColorPickWindow::_Close(xCUIEvent& event)
{
    // The final notification goes out while the window still exists. The manager is then told to
    // destroy it, so no member should be used after that call.
    _Notify(true);
    if (xCUIWindowMgr* const pMgr = GetMgr())
        pMgr->DoDestroyModalWindowOnClick(event);
}

void xCColorPickWindow::OnOk(xCUIEvent& event)
{
    _Close(event);
}

void xCColorPickWindow::OnCancel(xCUIEvent& event)
{
    m_oCurrentColor = m_oInitialColor;
    // The initial colour still contains its scale, so a multiplier of 1 makes GetFinalCurrentColor
    // return it unchanged to the receiver of the final event.
    m_fMultiplier = 1.0f;
    _Close(event);
}

xCColor xCColorPickWindow::GetFinalCurrentColor() const
{
    // Alpha is not scaled: (1, 0.5, 0) with alpha 0.5 and multiplier 2 gives (2, 1, 0) with alpha
    // 0.5.
    return xCColor(m_oCurrentColor.m_fR * m_fMultiplier, m_oCurrentColor.m_fG * m_fMultiplier,
                   m_oCurrentColor.m_fB * m_fMultiplier, m_oCurrentColor.m_fA);
}
