// The ramp editors: key picking and editing shared by both, the colour
// ramp's gradients and picker, the float ramp's curve, range and spinner.
#include "Common/UI/Values/xUIRamp.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Values/xGfxAlign.h"
#include "Common/Render/Text/xFont.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/Editor/xUIColorPickWindow.h"
#include "Common/UI/Editor/xUIEdit.h"
#include "Common/UI/Widgets/xUIMenu.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Edits a ramp of keyed values over times 0 to 1. The shared template turns mouse and key input
// into selecting, dragging, inserting and deleting keys, while the two concrete controls draw the
// ramp and edit the selected value, one in a modal colour picker and the other in a modal spinner.
// The selection is the key's time in m_fSelected, with FLT_MAX for none, so moving or removing
// that key must update it too. The input and editor handlers change m_oDisplayed first and then
// call _NotifyChanged. Open editor windows hold callbacks into the ramp, so OnDestroying unhooks
// them before the base teardown.
xREGISTER_CLASS(xCUIColorRamp);
xREGISTER_CLASS(xCUIFloatRamp);

namespace
{
// Used for the colour strip and the key markers, where transparency must not show; alpha has a
// strip of its own.
xCColor Opaque(xCColor c)
{
    c.m_fA = 1.0f;
    return c;
}
// Maps alpha to a grey level: 0 is black, 0.25 a dark grey, 1 white.
xCColor GreyOf(float alpha)
{
    return xCColor(alpha, alpha, alpha, 1.0f);
}
// Drops the intensity scale that NormalizeTo splits off and puts the source alpha back.
xCColor FullIntensity(xCColor const& colour)
{
    xCColor oOut;
    float fScale = 1.0f;
    colour.NormalizeTo(oOut, fScale);
    oOut.m_fA = colour.m_fA;
    return oOut;
}
void DrawHorizontalGradient(xCUiDrawer& drawer, xCVec2 const& pos, xCVec2 const& size, xCColor const& a,
                            xCColor const& b)
{
    // The corners run round the rectangle, left, right, right, left, so both left corners get a
    // and both right ones b.
    xCColor const aoColours[4] = {a, b, b, a};
    drawer.Draw2DGradientRect(pos, size, aoColours);
}
xCTString<char> FormatFloat(float value)
{
    char acText[48];
    // %g keeps six significant digits, so 0.1234567 becomes 0.123457. Text read back through
    // ParseFloat can therefore differ slightly from the stored value.
    std::snprintf(acText, sizeof(acText), "%g", double(value));
    return xCTString<char>(xCTStr<char>(acText));
}
// Unparsable text reads as 0.
float ParseFloat(xCTStr<char> const& text)
{
    // strtod needs a terminated string, hence the copy by length. It stops at the first character
    // that does not fit: "12abc" gives 12.
    std::string const sText(text.Sz(), text.GetLength());
    return float(std::strtod(sText.c_str(), nullptr));
}
} // namespace

template <class T>
xCTUiRamp<T>::xCTUiRamp()
{
    SetMinClientSize(xCInt2(100, 40));
}

template <class T>
void xCTUiRamp<T>::SetDisplayed(T const& ramp)
{
    // Refreshes derived state without raising OnValueChanged. m_fSelected is left as it was and
    // may name a time without a key, which the drag and Delete paths test with HasKeyAt.
    m_oDisplayed = ramp;
    EditedValueChanged();
}

template <class T>
void xCTUiRamp<T>::_NotifyChanged(bool final)
{
    xCUIValueEvent oEvent(this, final);
    // Listeners run before the refresh: they see the new ramp but still the old derived state,
    // such as the float ramp's range. If a listener replaces the ramp, the refresh below works on
    // the replacement.
    OnValueChanged(oEvent);
    EditedValueChanged();
}

template <class T>
float xCTUiRamp<T>::_KeyX(xCUiDrawer const& drawer, float time) const
{
    // Cut to a whole pixel so that markers and gradient edges share a column. With origin 10,
    // width 101 and time 0.5, 60.5 becomes 60.
    return float(xInt32(float(drawer.m_i2ClientOrigin.m_iX) + float(GetClientSize().m_iX) * time));
}

template <class T>
void xCTUiRamp<T>::OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status)
{
    xCUIWindow::OnMouseOver(position, status);
    xCInt2 const oSize = GetClientSize();
    // The width is a divisor below.
    if (oSize.m_iX <= 0)
        return;
    xCUISingleMouseBtnStatus const& rLeft = status.m_aButtons[xCUIMouseBtnStatus::Left];
    xCUISingleMouseBtnStatus const& rRight = status.m_aButtons[xCUIMouseBtnStatus::Right];
    xCUISingleMouseBtnStatus const& rMiddle = status.m_aButtons[xCUIMouseBtnStatus::Middle];
    // Keys are handled only in the strip at the bottom; above it a right press opens the copy and
    // paste menu. Because of the return, a drag that leaves the strip upwards pauses until the
    // pointer is back.
    if (position.m_iY < oSize.m_iY - c_iKeyStrip)
    {
        if (rRight.m_bPressed && GetDesktop())
        {
            xCUIMenu* const pMenu = new xCUIMenu();
            xCUIMenuItem* const pCopy = pMenu->AddItem("Copy values"_xs);
            pCopy->m_hIcon = xCTexture::RequestFromFilePath(xIcons::UiCopy, *xCRscRequest::UiIcon);
            pCopy->m_oCall = xCTCall1<xCUIMenuEvent&>(this, &xCTUiRamp::MenuCopyValues);
            xCUIMenuItem* const pPaste = pMenu->AddItem("Paste values"_xs);
            pPaste->m_hIcon = xCTexture::RequestFromFilePath(xIcons::UiPaste, *xCRscRequest::UiIcon);
            pPaste->m_oCall = xCTCall1<xCUIMenuEvent&>(this, &xCTUiRamp::MenuPasteValues);
            pMenu->ShowAtMousePosition(*GetDesktop(), *this);
        }
        return;
    }
    float const fWidth = float(oSize.m_iX);
    // In a ramp 100 pixels wide, pixel 49 gives time 0.5. The clamp keeps positions beyond the
    // edges within 0 to 1.
    float fTime = float(position.m_iX + 1) / fWidth;
    fTime = fTime < 0.0f ? 0.0f : fTime > 1.0f ? 1.0f : fTime;
    // Two pixels expressed as time, 0.01 for a width of 200, so picking feels the same at any
    // size.
    float const fTolerance = 2.0f / fWidth;
    float fNear = 0.0f;
    bool const bNear = m_oDisplayed.FindNearestKey(fTime, fTolerance, &fNear);
    xPlatform::SetCursorType(xPlatform::xCursor::EType(bNear ? 1 : 0));

    // Opens the editor for the key already selected, not for the one under the pointer; a middle
    // press does not select by itself.
    if (rLeft.m_bDoubleClick || rMiddle.m_bPressed)
    {
        if (HasSelectedVal())
            EditCurrent();
    }
    else if (rLeft.m_bPressed)
    {
        // A press away from any key clears the selection. The anchor is where a following drag
        // measures from, and the focus lets the Delete key reach this control.
        m_fSelected = bNear ? fNear : FLT_MAX;
        m_i2DragAnchor = position;
        SetFocus();
    }
    else if (rLeft.m_bDown && position.m_iX != m_i2DragAnchor.m_iX)
    {
        // Keys at exactly 0 and 1 stay put, so only inner keys can be dragged.
        if (!HasSelectedVal() || !(m_fSelected > 0.0f && m_fSelected < 1.0f) || !m_oDisplayed.HasKeyAt(m_fSelected))
            return;
        float const fNew = m_fSelected + float(position.m_iX - m_i2DragAnchor.m_iX) / fWidth;
        // A refused move leaves the anchor alone, so the distance adds up over later events. The
        // dragged key is still in the ramp and is found too: at width 200, one pixel from 0.5
        // gives 0.505, within 0.01 of itself, while three pixels give 0.515 and pass if no other
        // key is near.
        if (!(fNew > 0.0f && fNew < 1.0f) || m_oDisplayed.FindNearestKey(fNew, fTolerance) ||
            _PassesAKey(m_fSelected, fNew))
            return;
        // Moving a key means removing it and inserting it again, so its value must be read before
        // RemoveAt.
        xTValue const oValue = m_oDisplayed.GetValueAtKey(m_fSelected);
        m_oDisplayed.RemoveAt(m_fSelected);
        m_oDisplayed.SetOrInsertAt(fNew, oValue);
        // Anchor and selection advance together, since the next step is computed from both.
        m_i2DragAnchor = position;
        m_fSelected = fNew;
        m_bDragging = true;
        _NotifyChanged(true);
    }
    else if (rLeft.m_bReleased)
    {
        m_bDragging = false;
    }
    else if (rRight.m_bPressed)
    {
        // No key is added close to an existing one, as the two could hardly be picked apart.
        if (m_oDisplayed.FindNearestKey(fTime, fTolerance))
            return;
        // The new key takes the value the ramp already has at that time.
        xTValue const oValue = m_oDisplayed.EvalAt(fTime);
        m_oDisplayed.SetOrInsertAt(fTime, oValue);
        m_fSelected = fTime;
        _NotifyChanged(true);
    }
}

template <class T>
bool xCTUiRamp<T>::_PassesAKey(float from, float to) const
{
    // The bounds are exclusive, so the dragged key at the start does not count. With keys at 0.2,
    // 0.5 and 0.8, moving 0.5 to 0.85 is refused because of 0.8. A fast mouse can jump over a key
    // in one event, which the test for a near key at the landing point alone would miss.
    float const fLow = from < to ? from : to;
    float const fHigh = from < to ? to : from;
    typename T::xTKeys const& rKeys = m_oDisplayed.GetData();
    for (unsigned u = 0; u < rKeys.GetCount(); ++u)
        if (rKeys[u].m_tKey > fLow && rKeys[u].m_tKey < fHigh)
            return true;
    return false;
}

template <class T>
void xCTUiRamp<T>::OnKeyEvent(xCUIKeyEvent& event)
{
    if (event.m_bUp || event.m_eKey == xSInputKey::KEY_None)
        return;
    // Without a selection m_fSelected is FLT_MAX and fails this test; the negated form also turns
    // away NaN.
    if (!(m_fSelected >= 0.0f && m_fSelected <= 1.0f))
        return;
    if (event.m_eKey != xSInputKey::KEY_Delete)
        return;
    // Set before the next test, so Delete counts as handled even on an end key, which is not
    // removed.
    event.m_bHandled = true;
    if (!(m_fSelected > 0.0f && m_fSelected < 1.0f) || !m_oDisplayed.HasKeyAt(m_fSelected))
        return;
    m_oDisplayed.RemoveAt(m_fSelected);
    // Cleared before notifying, so that listeners do not find a selection pointing at the removed
    // key.
    m_fSelected = FLT_MAX;
    _NotifyChanged(true);
}

template <class T>
void xCTUiRamp<T>::DrawBg(xCUiDrawer& drawer, bool banded)
{
    xCInt2 const& o = drawer.m_i2ClientOrigin;
    xCInt2 const oSize = GetClientSize();
    float const fX = float(o.m_iX);
    float const fW = float(oSize.m_iX);
    if (banded)
    {
        // The bands lie between margins of 10 pixels at top and bottom. For a height of 60 each is
        // 13 high, starting at 10, 23 and 36; the integer division can leave up to two rows
        // unpainted.
        xInt32 const iBand = (oSize.m_iY - 20) / 3;
        for (xInt32 i = 0; i < 3; ++i)
            drawer.Draw2DRect(xCVec2(fX, float(o.m_iY + 10 + i * iBand)), xCVec2(fW, float(iBand)),
                              i == 1 ? xColors::Black : xColors::White);
    }
    else
    {
        drawer.Draw2DRect(xCVec2(fX, float(o.m_iY + 10)), xCVec2(fW, float(oSize.m_iY - 20)), xColors::White);
    }
    drawer.Draw2DLineRect(xCVec2(fX, float(o.m_iY + 9)), xCVec2(fW + 1.0f, float(oSize.m_iY - 19)), 1.0f,
                          xColors::Black);
}

// The template's bodies are in this file, so a ramp of another type needs its own instantiation
// here.
template class xCTUiRamp<xCColorRamp>;
template class xCTUiRamp<xCFloatRamp>;

// The colour ramp.

void xCUIColorRamp::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Color ramp"_xs);
}

xIMetaClass* xCUIColorRamp::GetMetaClass() const
{
    return xCTRegisterClass<xCUIColorRamp>::ms_pMetaClass;
}

xUInt32 xCUIColorRamp::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCUIColorRamp::Draw(xCUiDrawer& drawer)
{
    DrawBg(drawer, true);
    xCInt2 const& o = drawer.m_i2ClientOrigin;
    xCInt2 const oSize = GetClientSize();
    // The alpha strip sits above the colour strip, which takes the remaining height. With origin 0
    // and height 60, alpha starts at 9 and is 13 high, and colour runs from 22 to 49, leaving room
    // below for the key markers.
    float const fAlphaTop = float(o.m_iY + 9);
    float const fAlphaHeight = float((oSize.m_iY - 20) / 3);
    float const fColourTop = fAlphaTop + fAlphaHeight;
    float const fColourHeight = float(o.m_iY + oSize.m_iY - 11) - fColourTop;
    xCColorRamp::xTKeys const& rKeys = m_oDisplayed.GetData();
    unsigned const uCount = rKeys.GetCount();
    float const fRight = float(o.m_iX + oSize.m_iX);
    // A lone key has no neighbour to blend with, so it fills the whole width.
    if (uCount == 1)
    {
        xCColor const& c = rKeys[0].m_tValue;
        drawer.Draw2DRect(xCVec2(float(o.m_iX), fColourTop), xCVec2(float(oSize.m_iX), fColourHeight), Opaque(c));
        drawer.Draw2DRect(xCVec2(float(o.m_iX), fAlphaTop), xCVec2(float(oSize.m_iX), fAlphaHeight), GreyOf(c.m_fA));
    }
    else if (uCount > 1)
    {
        for (unsigned u = 0; u + 1 < uCount; ++u)
        {
            float const fA = _KeyX(drawer, rKeys[u].m_tKey);
            float const fB = _KeyX(drawer, rKeys[u + 1].m_tKey);
            xCColor const& a = rKeys[u].m_tValue;
            xCColor const& b = rKeys[u + 1].m_tValue;
            DrawHorizontalGradient(drawer, xCVec2(fA, fColourTop), xCVec2(fB - fA, fColourHeight),
                                   Opaque(FullIntensity(a)), Opaque(FullIntensity(b)));
            DrawHorizontalGradient(drawer, xCVec2(fA, fAlphaTop), xCVec2(fB - fA, fAlphaHeight), GreyOf(a.m_fA),
                                   GreyOf(b.m_fA));
        }
        xCColorRamp::xTKey const& rLast = rKeys[uCount - 1];
        // The last key's value holds up to the right edge. A key at 1 leaves nothing to fill.
        if (rLast.m_tKey < 1.0f)
        {
            float const fA = _KeyX(drawer, rLast.m_tKey);
            drawer.Draw2DRect(xCVec2(fA, fColourTop), xCVec2(fRight - fA, fColourHeight),
                              Opaque(FullIntensity(rLast.m_tValue)));
            drawer.Draw2DRect(xCVec2(fA, fAlphaTop), xCVec2(fRight - fA, fAlphaHeight), GreyOf(rLast.m_tValue.m_fA));
        }
    }
    for (unsigned u = 0; u < uCount; ++u)
    {
        float const fX = _KeyX(drawer, rKeys[u].m_tKey);
        // Exact comparison works because m_fSelected holds the time the key was found or stored
        // with, not a value computed again from pixels.
        bool const bSelected = HasSelectedVal() && rKeys[u].m_tKey == m_fSelected;
        drawer.Draw2DRect(xCVec2(fX - 2.0f, float(o.m_iY + oSize.m_iY - 9)), xCVec2(4.0f, 6.0f),
                          bSelected ? xColors::Red : xColors::Black);
        drawer.Draw2DRect(xCVec2(fX - 1.0f, float(o.m_iY + oSize.m_iY - 8)), xCVec2(2.0f, 4.0f),
                          Opaque(rKeys[u].m_tValue));
    }
}

void xCUIColorRamp::EditCurrent()
{
    // One picker at a time: a second would overwrite m_pPicker and leave the first with callbacks
    // nobody clears.
    if (!HasSelectedVal() || !GetDesktop() || m_pPicker)
        return;
    xCColor const oColour = m_oDisplayed.EvalAt(m_fSelected);
    xCColor oNormal;
    float fFactor = 1.0f;
    oColour.NormalizeTo(oNormal, fFactor);
    oNormal.m_fA = oColour.m_fA;
    xCColorPickWindow* const pPicker = new xCColorPickWindow();
    pPicker->SetInitialColor(oColour);
    // The picker takes its multiplier from its field's commit.
    pPicker->GetMultiplierField()->SetValue(fFactor);
    pPicker->GetMultiplierField()->Commit();
    pPicker->SetCurrentColor(oNormal, true, true);
    // Hooked only after the picker is loaded, so that loading it is not taken for a pick.
    pPicker->m_oOnResult = xCTCall1<xCUIValueEvent&>(this, &xCUIColorRamp::OnColorPicked);
    pPicker->m_oOnDestroy = xCTCall1<xCUIEvent&>(this, &xCUIColorRamp::OnColorPickerDestroying);
    // Set before the window is shown, because OnColorPicked ignores results while this is null.
    m_pPicker = pPicker;
    GetMgr()->_ShowModalWindow(*pPicker, true, false, *GetDesktop());
}

void xCUIColorRamp::OnColorPicked(xCUIValueEvent& event)
{
    if (!HasSelectedVal() || !m_pPicker)
        return;
    // Writes to the selected time, replacing the key there. Interim picks change the ramp as well;
    // only the flag passed on tells them from the final one.
    m_oDisplayed.SetOrInsertAt(m_fSelected, m_pPicker->GetFinalCurrentColor());
    _NotifyChanged(event.m_bFinal);
    if (event.m_bFinal)
        SetFocus();
}

void xCUIColorRamp::OnColorPickerDestroying(xCUIEvent&)
{
    m_pPicker = nullptr;
}

void xCUIColorRamp::OnDestroying()
{
    if (m_pPicker)
    {
        xCColorPickWindow* const pPicker = m_pPicker;
        // The member is nulled and both callbacks are cleared before the picker is queued for
        // deletion, so nothing it raises later reaches this ramp.
        m_pPicker = nullptr;
        pPicker->m_oOnResult = xCTCall1<xCUIValueEvent&>();
        pPicker->m_oOnDestroy = xCTCall1<xCUIEvent&>();
        if (xCUIWindowMgr* const pMgr = pPicker->GetMgr())
            pMgr->DelayDeleteWindow(*pPicker);
    }
    xCTUiRamp<xCColorRamp>::OnDestroying();
}

// The float ramp.

void xCUIFloatRamp::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Float ramp"_xs);
}

xIMetaClass* xCUIFloatRamp::GetMetaClass() const
{
    return xCTRegisterClass<xCUIFloatRamp>::ms_pMetaClass;
}

xUInt32 xCUIFloatRamp::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCUIFloatRamp::EditedValueChanged()
{
    xCFloatRamp::xTKeys const& rKeys = m_oDisplayed.GetData();
    if (rKeys.IsEmpty())
    {
        m_fMin = 0.0f;
        m_fMax = -FLT_MAX;
        return;
    }
    float fMin = rKeys[0].m_tValue;
    float fMax = fMin;
    for (unsigned u = 1; u < rKeys.GetCount(); ++u)
    {
        fMin = rKeys[u].m_tValue < fMin ? rKeys[u].m_tValue : fMin;
        fMax = rKeys[u].m_tValue > fMax ? rKeys[u].m_tValue : fMax;
    }
    m_fMax = fMax;
    // The lower bound never lies above 0, so a ramp of positive values is drawn from a zero line.
    // Keys 2 and 5 give the range 0 to 5, keys -1 and 3 give -1 to 3.
    m_fMin = fMin > 0.0f ? 0.0f : fMin;
}

xCVec2 xCUIFloatRamp::_CurvePoint(xCInt2 const& origin, float time, float value) const
{
    xCInt2 const oSize = GetClientSize();
    float const fRange = m_fMax - m_fMin;
    // The range is zero when all keys share one value that is not above 0. The curve then lies on
    // the bottom line instead of dividing by zero.
    float const fUnit = fRange != 0.0f ? (value - m_fMin) / fRange : 0.0f;
    float const fX = float(xInt32(float(origin.m_iX) + float(oSize.m_iX) * time));
    // Screen y grows downwards, so the scaled value is subtracted from the bottom line. With
    // origin 0 and height 61, the minimum is at 50, the maximum at 10 and the middle at 30.
    return xCVec2(fX, float(origin.m_iY + oSize.m_iY - 11) - float(oSize.m_iY - 21) * fUnit);
}

void xCUIFloatRamp::Draw(xCUiDrawer& drawer)
{
    DrawBg(drawer, false);
    xCInt2 const& o = drawer.m_i2ClientOrigin;
    xCInt2 const oSize = GetClientSize();
    xCFloatRamp::xTKeys const& rKeys = m_oDisplayed.GetData();
    unsigned const uCount = rKeys.GetCount();
    for (unsigned u = 0; u < uCount; ++u)
    {
        float const fX = _KeyX(drawer, rKeys[u].m_tKey);
        bool const bSelected = HasSelectedVal() && rKeys[u].m_tKey == m_fSelected;
        drawer.Draw2DRect(xCVec2(fX - 2.0f, float(o.m_iY + oSize.m_iY - 9)), xCVec2(4.0f, 6.0f),
                          bSelected ? xColors::Red : xColors::Black);
        drawer.Draw2DRect(xCVec2(fX - 1.0f, float(o.m_iY + oSize.m_iY - 8)), xCVec2(2.0f, 4.0f), xColors::White);
    }
    // A line needs two keys; a single one shows only its marker in the strip.
    if (uCount >= 2)
    {
        for (unsigned u = 0; u + 1 < uCount; ++u)
        {
            xCVec2 const a = _CurvePoint(o, rKeys[u].m_tKey, rKeys[u].m_tValue);
            xCVec2 const b = _CurvePoint(o, rKeys[u + 1].m_tKey, rKeys[u + 1].m_tValue);
            drawer.Draw2DLine(a, b, 1.0f, xColors::DarkBlue);
            drawer.Draw2DRect(xCVec2(a.m_fX - 2.0f, a.m_fY - 2.0f), xCVec2(4.0f, 4.0f), xColors::Black);
        }
    }
    xCTResourcePtr<xCFont> const hFont = GetFont();
    // Without a font only the texts are left out; everything above is already drawn.
    if (!hFont.Get())
        return;
    float const fLine = hFont.Get()->GetLineHeightF();
    drawer.Draw2DText(FormatFloat(m_fMax), xCVec2(float(o.m_iX), float(o.m_iY + 10)), xColors::Black, hFont, 1.0f);
    // Raised by one line height so that the text ends at the bottom of the curve area.
    drawer.Draw2DText(FormatFloat(m_fMin), xCVec2(float(o.m_iX), float(o.m_iY + oSize.m_iY - 11) - fLine),
                      xColors::Black, hFont, 1.0f);
    if (HasSelectedVal())
    {
        xCTString<char> sText;
        xStringBlindFormat(sText, "x={0} y={1}", m_fSelected, float(m_oDisplayed.EvalAt(m_fSelected)));
        // Shares its row with the maximum label, which starts at the left edge, and is therefore
        // set to the right.
        drawer.Draw2DTextInRect(sText, xCVec2(float(o.m_iX), float(o.m_iY + 10)),
                                xCVec2(float(oSize.m_iX), fLine), xEGfxAlign::Right, xEGfxAlign::Left, xColors::Black,
                                hFont, 1.0f, false);
    }
}

void xCUIFloatRamp::EditCurrent()
{
    if (!HasSelectedVal() || !GetDesktop() || m_pSpinner)
        return;
    xCUISpinner* const pSpinner = new xCUISpinner();
    GetDesktop()->AddChild(*pSpinner);
    // The starting text is set before the callbacks are hooked, so it does not come back as an
    // edit.
    pSpinner->SetTitle(FormatFloat(m_oDisplayed.EvalAt(m_fSelected)));
    pSpinner->SetSize(100, 20, true);
    pSpinner->m_oOnValueChanged = xCTCall1<xCUIValueEvent&>(this, &xCUIFloatRamp::OnEditedValueChanged);
    pSpinner->m_oOnFocus = xCTCall1<xCUIFocusEvent&>(this, &xCUIFloatRamp::OnEditedFocusChanged);
    pSpinner->m_oOnKey = xCTCall1<xCUIKeyEvent&>(this, &xCUIFloatRamp::OnEditedKey);
    pSpinner->m_oOnDestroy = xCTCall1<xCUIEvent&>(this, &xCUIFloatRamp::OnSpinnerDestroying);
    // Must be set before the modal call, since the value and focus handlers do nothing while it is
    // null.
    m_pSpinner = pSpinner;
    GetMgr()->_ShowModalWindow(*pSpinner, false, false, *GetDesktop());
}

void xCUIFloatRamp::OnEditedValueChanged(xCUIValueEvent& event)
{
    if (!m_pSpinner || !HasSelectedVal())
        return;
    // strtod gives 0 for text that does not read as a number.
    float const fValue = ParseFloat(m_pSpinner->GetTitle());
    // Typing changes the ramp at once; there is no separate step that applies the value.
    m_oDisplayed.SetOrInsertAt(m_fSelected, fValue);
    _NotifyChanged(event.m_bFinal);
}

void xCUIFloatRamp::OnEditedKey(xCUIKeyEvent& event)
{
    if (event.m_bUp)
        return;
    // Both keys only take the focus back. The spinner's loss of focus then releases it through
    // OnEditedFocusChanged, and values already written stay, after Esc too.
    if (event.m_eKey == xSInputKey::KEY_Esc || event.m_eKey == xSInputKey::KEY_Return)
        SetFocus();
}

void xCUIFloatRamp::OnEditedFocusChanged(xCUIFocusEvent& event)
{
    // The pointer test matters because _ReleaseSpinner() dereferences it unchecked, and focus can
    // also be lost after the release.
    if (!event.m_bGained && m_pSpinner)
        _ReleaseSpinner();
}

void xCUIFloatRamp::OnSpinnerDestroying(xCUIEvent&)
{
    m_pSpinner = nullptr;
}

void xCUIFloatRamp::_ReleaseSpinner()
{
    xCUISpinner* const pSpinner = m_pSpinner;
    // Nulled first, so that a focus event raised during the release finds no spinner and does not
    // release it twice.
    m_pSpinner = nullptr;
    pSpinner->m_oOnValueChanged = xCTCall1<xCUIValueEvent&>();
    pSpinner->m_oOnFocus = xCTCall1<xCUIFocusEvent&>();
    pSpinner->m_oOnKey = xCTCall1<xCUIKeyEvent&>();
    pSpinner->m_oOnDestroy = xCTCall1<xCUIEvent&>();
    // This can run inside the spinner's own focus callback, so the deletion is left to the manager
    // instead of being done here.
    if (xCUIWindowMgr* const pMgr = pSpinner->GetMgr())
        pMgr->DelayDeleteWindow(*pSpinner);
}

void xCUIFloatRamp::OnDestroying()
{
    // The spinner calls into this ramp: it must not outlive it.
    if (m_pSpinner)
        _ReleaseSpinner();
    xCTUiRamp<xCFloatRamp>::OnDestroying();
}
